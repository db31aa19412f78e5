/*
 * Builds the binary exports in memory: Excel 97 workbooks, DBF tables and JPEG pictures. A
 * workbook goes through two layers: BiffStream turns the sheets into one stream of records, and
 * CompoundFile wraps that stream in the container Excel expects. BiffWorkbook makes a sheet of
 * each page and hands them to XlsWorkbook, while DbfDocument puts all pages into one table. The
 * Bytes writer is shared by the formats that are laid out by hand. Failures give an empty result
 * and a message in error, which the code writes to without a null check.
 */
#include "reports/exports/exportwriters.h"
#include "reports/exports/textcells.h"
#include "reports/exports/workbook.h"

#include "platform/report/reportpainter.h"
#include "platform/script/scriptvalue.h"
#include "platform/text/codepage.h"

#include <QBuffer>
#include <QDataStream>
#include <QDate>
#include <QImageWriter>
#include <cstring>

namespace zd {

namespace {

// Little-endian record writer.
class Bytes {
public:
    QByteArray data;
    Bytes& u8(int v) { data.append(char(v)); return *this; }
    // Only the low 16 bits are kept: 0x0809 is written as 09 08.
    Bytes& u16(int v) { return u8(v & 0xff).u8((v >> 8) & 0xff); }
    Bytes& u32(quint32 v) { return u16(int(v & 0xffff)).u16(int(v >> 16)); }
    Bytes& raw(const QByteArray& b) { data.append(b); return *this; }
    // Writes one unit per QChar, so a surrogate pair takes two units, which agrees with the
    // lengths taken from QString::size.
    Bytes& utf16(const QString& s)
    {
        for (QChar c : s)
            u16(c.unicode());
        return *this;
    }
};

// ---- BIFF8 -----------------------------------------------------------------------

void Record(Bytes& stream, int id, const Bytes& body)
{
    // Each record is its id, the body's length and the body. The length field has 16 bits, so
    // callers must keep bodies short.
    stream.u16(id).u16(int(body.data.size())).raw(body.data);
}

void Bof(Bytes& stream, int kind)
{
    Record(stream, 0x0809, Bytes().u16(0x0600).u16(kind).u16(0x0DBB).u16(0x07CC).u32(0).u32(0x06));
}

// A 16-bit character count, then a flag byte of 1 for two-byte characters. Sheet names have an
// 8-bit count and are written separately.
Bytes UnicodeString16(const QString& text)
{
    return Bytes().u16(int(text.size())).u8(1).utf16(text);
}

// A BIFF8 record body may hold 8224 bytes. A text of 4000 characters takes 6 + 3 + 8000 = 8009, so
// it needs no continuation record.
constexpr int kMaxRows = 65536, kMaxColumns = 256, kMaxText = 4000;
// Indexes into the 17 cell formats that BiffStream writes; they must follow the order of that
// loop.
constexpr int kTextFormat = 15, kDateFormat = 16;

// Shifts the bits out one byte at a time, so the result is little-endian on any machine. 1.0 ends
// in F0 3F.
QByteArray Double(double value)
{
    QByteArray bytes(8, '\0');
    quint64 bits = 0;
    std::memcpy(&bits, &value, 8);
    for (int b = 0; b < 8; ++b)
        bytes[b] = char((bits >> (8 * b)) & 0xff);
    return bytes;
}

// The value's type picks the record: numbers and dates share one, with the date told apart by its
// cell format alone. An invalid value writes nothing, which leaves the cell blank. Row and column
// fit in 16 bits because BiffStream has checked the sheet's size.
void WriteBiffCell(Bytes& stream, int row, int column, const WorkbookCell& cell)
{
    const QVariant& value = cell.value;
    switch (value.typeId()) {
    case QMetaType::Double:
    case QMetaType::Int:
    case QMetaType::LongLong:
        Record(stream, 0x0203, Bytes().u16(row).u16(column).u16(kTextFormat).raw(Double(value.toDouble())));
        break;
    case QMetaType::QDateTime:
    case QMetaType::QDate:
        Record(stream, 0x0203, Bytes().u16(row).u16(column).u16(kDateFormat)
                                   .raw(Double(ScriptValue::DaysFromDateTime(value.toDateTime()))));
        break;
    case QMetaType::Bool:
        // The last byte is 0 for a truth value; the same record can also carry an error code.
        Record(stream, 0x0205, Bytes().u16(row).u16(column).u16(kTextFormat).u8(value.toBool() ? 1 : 0).u8(0));
        break;
    default:
        if (value.isValid())
            Record(stream, 0x0204, Bytes().u16(row).u16(column).u16(kTextFormat)
                                       .raw(UnicodeString16(value.toString().left(kMaxText)).data));
    }
}

// Empty, with the reason, when a sheet does not fit on an Excel 97 sheet.
QByteArray BiffStream(const Workbook& workbook, QString* error)
{
    // All sheets are checked before anything is written. Exactly 65536 rows still pass, as their
    // indexes end at 65535.
    for (size_t s = 0; s < workbook.sheets.size(); ++s) {
        const WorkbookSheet& sheet = workbook.sheets[s];
        if (sheet.rows.size() > size_t(kMaxRows) || sheet.ColumnCount() > kMaxColumns) {
            *error = QStringLiteral("Raporun %1. sayfası bir Excel sayfasına sığmıyor: %2 satır, %3 sütun "
                                    "(en çok %4 satır, %5 sütun)")
                         .arg(s + 1)
                         .arg(sheet.rows.size())
                         .arg(sheet.ColumnCount())
                         .arg(kMaxRows)
                         .arg(kMaxColumns);
            return {};
        }
    }
    // With no sheets the upper bound would be -1, below the lower one, which std::clamp does not
    // allow; the inner max keeps it at 0.
    const int active = std::clamp(workbook.activeSheet, 0, std::max(0, int(workbook.sheets.size()) - 1));

    Bytes globals;
    Bof(globals, 0x0005);
    Record(globals, 0x0042, Bytes().u16(1200));  // texts are UTF-16
    Record(globals, 0x003D, Bytes().u16(0).u16(0).u16(0x4000).u16(0x2000).u16(0x0038).u16(active).u16(0).u16(1).u16(0x0258));
    for (int i = 0; i < 5; ++i)  // font 4 is never used: Excel skips that index
        Record(globals, 0x0031, Bytes().u16(200).u16(0).u16(0x7FFF).u16(400).u16(0).u8(0).u8(0).u8(0).u8(0)
                                    .u8(5).u8(0).raw("Arial"));
    for (int i = 0; i < 17; ++i)  // 15 style formats, then the text and the date cell formats
        Record(globals, 0x00E0, Bytes().u16(0).u16(i == kDateFormat ? 14 : 0).u16(i < 15 ? 0xFFF5 : 0x0001).u8(0x20)
                                    .u8(0).u8(0).u8(i < 15 ? 0 : 0xF8).u32(0).u32(0).u16(0x20C0));
    Record(globals, 0x0293, Bytes().u16(0x8000).u8(0).u8(0xFF));
    std::vector<qsizetype> offsetPositions;
    for (const WorkbookSheet& sheet : workbook.sheets) {
        // The sheet's offset is not known yet, so its place is remembered. The 4 skips the
        // record's id and length, since the offset is the first field of the body.
        offsetPositions.push_back(globals.data.size() + 4);
        Bytes entry;
        entry.u32(0).u8(0).u8(0);
        // Excel allows 31 characters in a sheet name.
        const QString name = sheet.name.left(31);
        entry.u8(int(name.size())).u8(1).utf16(name);
        Record(globals, 0x0085, entry);
    }
    Record(globals, 0x000A, Bytes());

    Bytes stream = globals;
    for (size_t s = 0; s < workbook.sheets.size(); ++s) {
        // The sheet starts at the current end of the stream; that position is patched into the
        // four zero bytes reserved for it. Patching keeps the size, so earlier offsets stay right.
        const quint32 offset = quint32(stream.data.size());
        for (int b = 0; b < 4; ++b)
            stream.data[offsetPositions[s] + b] = char((offset >> (8 * b)) & 0xff);
        const WorkbookSheet& sheet = workbook.sheets[s];
        const int rows = int(sheet.rows.size());
        const int columns = sheet.ColumnCount();
        Bof(stream, 0x0010);
        Record(stream, 0x0200, Bytes().u32(0).u32(quint32(rows)).u16(0).u16(columns).u16(0));
        // Widths are in 1/256 of a character of about 7 pixels: 70 pixels give 10 characters,
        // written as 2560. The clamp keeps at least one character and fits the 16-bit field.
        for (size_t c = 0; c < sheet.columnWidths.size(); ++c)
            Record(stream, 0x007D, Bytes().u16(int(c)).u16(int(c)).u16(std::clamp(int(sheet.columnWidths[c] / 7 * 256), 256, 65535))
                                       .u16(kTextFormat).u16(0).u16(0));
        for (int r = 0; r < rows; ++r)
            for (size_t c = 0; c < sheet.rows[size_t(r)].size(); ++c)
                WriteBiffCell(stream, r, int(c), sheet.rows[size_t(r)][c]);
        Record(stream, 0x023E, Bytes().u16(int(s) == active ? 0x06B6 : 0x00B6).u16(0).u16(0).u16(64).u16(0).u16(0).u16(0).u32(0));
        Record(stream, 0x000A, Bytes());
    }
    return stream.data;
}

// A compound file (the container of Excel 97 workbooks) with the one stream "Workbook",
// kept at 4096 bytes or more so that it needs no mini stream.
QByteArray CompoundFile(QByteArray stream, QString* error)
{
    constexpr quint32 kFree = 0xFFFFFFFF, kEnd = 0xFFFFFFFE, kFatSect = 0xFFFFFFFD, kNoStream = 0xFFFFFFFF;
    // Padding to 4096 bytes keeps the stream out of the mini stream. The recorded size includes
    // the padding, but not the zeros that fill the last sector below.
    const quint32 streamSize = quint32(std::max<qsizetype>(stream.size(), 4096));
    stream.append(QByteArray(qsizetype(streamSize) - stream.size(), '\0'));
    stream.append(QByteArray((512 - stream.size() % 512) % 512, '\0'));
    const quint32 streamSectors = quint32(stream.size() / 512);
    // Each FAT sector describes 128 sectors, including the FAT itself and the directory. With 126
    // stream sectors one is enough (128 entries); with 127 the need is 129, so a second is added.
    quint32 fatSectors = 1;
    while (fatSectors * 128 < fatSectors + 1 + streamSectors)
        ++fatSectors;
    // The header has room for 109 FAT sectors, which limits the stream to 13842 sectors, about 7
    // MB.
    if (fatSectors > 109) {
        *error = QStringLiteral("Rapor bu Excel dosyası için çok büyük");
        return {};
    }
    // Sector numbers start after the header: first the FAT, then one directory sector, then the
    // stream. The return statement must join the parts in this order.
    const quint32 directorySector = fatSectors;
    const quint32 firstStreamSector = fatSectors + 1;

    // The fields must add up to exactly 512 bytes: 40 up to the reserved zeros, 36 for the nine
    // numbers and 436 for the FAT list.
    Bytes header;
    header.raw(QByteArray::fromHex("D0CF11E0A1B11AE1")).raw(QByteArray(16, '\0'));
    header.u16(0x003E).u16(0x0003).u16(0xFFFE).u16(9).u16(6).raw(QByteArray(6, '\0'));
    header.u32(0).u32(fatSectors).u32(directorySector).u32(0).u32(4096).u32(kEnd).u32(0).u32(kEnd).u32(0);
    for (quint32 i = 0; i < 109; ++i)
        header.u32(i < fatSectors ? i : kFree);

    Bytes fat;
    for (quint32 i = 0; i < fatSectors; ++i)
        fat.u32(kFatSect);
    fat.u32(kEnd);
    // Each entry names the next sector of the stream. With one FAT sector the stream starts at 2,
    // so its first entry holds 3, and the last holds the end mark.
    for (quint32 i = 0; i < streamSectors; ++i)
        fat.u32(i + 1 < streamSectors ? firstStreamSector + i + 1 : kEnd);
    while (fat.data.size() < qsizetype(fatSectors) * 512)
        fat.u32(kFree);

    // Appends one entry of 128 bytes, so four of them fill the directory sector. The name length
    // counts bytes with the terminator: "Workbook" gives 18, an unused entry 0.
    auto entry = [&](Bytes& dir, const QString& name, int type, quint32 child, quint32 start, quint32 size) {
        Bytes e;
        e.utf16(name).u16(0);
        e.raw(QByteArray(64 - e.data.size(), '\0'));
        e.u16(name.isEmpty() ? 0 : int(name.size() + 1) * 2).u8(type).u8(1).u32(kNoStream).u32(kNoStream).u32(child);
        e.raw(QByteArray(16 + 4 + 16, '\0')).u32(start).u32(size).u32(0);
        dir.raw(e.data);
    };
    Bytes directory;
    // Child 1 is the index of the "Workbook" entry that follows.
    entry(directory, QStringLiteral("Root Entry"), 5, 1, kEnd, 0);
    entry(directory, QStringLiteral("Workbook"), 2, kNoStream, firstStreamSector, streamSize);
    entry(directory, QString(), 0, kNoStream, 0, 0);
    entry(directory, QString(), 0, kNoStream, 0, 0);
    return header.data + fat.data + directory.data + stream;
}

}  // namespace

QByteArray XlsWorkbook(const Workbook& workbook, QString* error)
{
    const QByteArray stream = BiffStream(workbook, error);
    return stream.isEmpty() ? QByteArray() : CompoundFile(stream, error);
}

QByteArray BiffWorkbook(const PreparedReport& prepared, QString* error)
{
    Workbook workbook;
    for (const PreparedPage& page : prepared.pages)
        workbook.sheets.push_back(SheetOf(BuildTextTable({&page}), QStringLiteral("Sayfa%1").arg(workbook.sheets.size() + 1)));
    return XlsWorkbook(workbook, error);
}

QByteArray DbfDocument(const PreparedReport& prepared, QString* error)
{
    constexpr int kMaxColumns = 254;
    const TextTable table = BuildTextTable(AllPages(prepared));
    const int columns = table.ColumnCount();
    if (columns == 0) {
        *error = QStringLiteral("Raporda DBF dosyasına yazılacak metin yok");
        return {};
    }
    if (columns > kMaxColumns) {
        *error = QStringLiteral("Rapor bir DBF dosyasına sığmıyor: %1 sütun (en çok %2)").arg(columns).arg(kMaxColumns);
        return {};
    }
    std::vector<std::vector<QByteArray>> rows;
    // A width of at least 1, so a column without text still gets a field.
    std::vector<int> widths(size_t(columns), 1);
    // Encodes all rows first, because the header needs the widest value of each column before any
    // record is written.
    for (const auto& row : table.rows) {
        std::vector<QByteArray> encoded;
        for (int c = 0; c < columns; ++c) {
            // Cut after encoding, so the limit counts bytes; the field length is a single byte.
            encoded.push_back(EncodeText(QString(row[size_t(c)]).replace(u'\n', u' '), CodePage::Cp1254).left(254));
            widths[size_t(c)] = std::max(widths[size_t(c)], int(encoded.back().size()));
        }
        rows.push_back(std::move(encoded));
    }
    // Starts at 1 for the deletion mark that opens each record: widths 10 and 5 give 16.
    int recordSize = 1;
    for (int w : widths)
        recordSize += w;
    const QDate today = QDate::currentDate();
    Bytes dbf;
    dbf.u8(0x03).u8(today.year() - 1900).u8(today.month()).u8(today.day()).u32(quint32(rows.size()));
    dbf.u16(32 + 32 * columns + 1).u16(recordSize).raw(QByteArray(17, '\0')).u8(0xCA).u16(0);  // 0xCA: cp1254
    for (int c = 0; c < columns; ++c) {
        // The name field is 11 bytes padded with zeros; the longest name, ALAN254, takes 7.
        QByteArray name = QByteArray("ALAN") + QByteArray::number(c + 1);
        name.append(QByteArray(11 - name.size(), '\0'));
        dbf.raw(name).u8('C').u32(0).u8(widths[size_t(c)]).u8(0).raw(QByteArray(14, '\0'));
    }
    dbf.u8(0x0D);
    for (const auto& row : rows) {
        dbf.u8(' ');
        for (int c = 0; c < columns; ++c)
            dbf.raw(row[size_t(c)] + QByteArray(widths[size_t(c)] - row[size_t(c)].size(), ' '));
    }
    dbf.u8(0x1A);
    return dbf.data;
}

// Each page as a picture of the page's size at the screen's 96 dots per inch.
QList<QByteArray> JpegPages(const PreparedReport& prepared, QString* error)
{
    QList<QByteArray> pictures;
    for (const PreparedPage& page : prepared.pages) {
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        QImageWriter writer(&buffer, "jpeg");
        writer.setQuality(90);
        // JPEG has no transparency, hence the conversion. One page that fails drops the pages
        // already made.
        if (!writer.write(RenderPreparedPage(page, 96).convertToFormat(QImage::Format_RGB32))) {
            *error = QStringLiteral("JPEG resmi oluşturulamadı: ") + writer.errorString();
            return {};
        }
        pictures << bytes;
    }
    return pictures;
}

}  // namespace zd
