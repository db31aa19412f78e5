#include "reports/exports/exportwriters.h"
#include "reports/exports/textcells.h"

#include "platform/report/reportpainter.h"
#include "platform/text/codepage.h"

#include <QBuffer>
#include <QDataStream>
#include <QDate>
#include <QImageWriter>

namespace zd {

namespace {

// Little-endian record writer.
class Bytes {
public:
    QByteArray data;
    Bytes& u8(int v) { data.append(char(v)); return *this; }
    Bytes& u16(int v) { return u8(v & 0xff).u8((v >> 8) & 0xff); }
    Bytes& u32(quint32 v) { return u16(int(v & 0xffff)).u16(int(v >> 16)); }
    Bytes& raw(const QByteArray& b) { data.append(b); return *this; }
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
    stream.u16(id).u16(int(body.data.size())).raw(body.data);
}

void Bof(Bytes& stream, int kind)
{
    Record(stream, 0x0809, Bytes().u16(0x0600).u16(kind).u16(0x0DBB).u16(0x07CC).u32(0).u32(0x06));
}

Bytes UnicodeString16(const QString& text)
{
    return Bytes().u16(int(text.size())).u8(1).utf16(text);
}

// Excel keeps at most 32 characters in a sheet name and wants no []:*?/\ in it.
QString SheetName(int page)
{
    return QStringLiteral("Sayfa%1").arg(page);
}

// Empty, with the reason, when a page does not fit on an Excel 97 sheet.
QByteArray BiffStream(const PreparedReport& prepared, QString* error)
{
    constexpr int kMaxRows = 65536, kMaxColumns = 256, kMaxText = 4000;
    std::vector<TextTable> sheets;
    for (const PreparedPage& page : prepared.pages) {
        sheets.push_back(BuildTextTable({&page}));
        const TextTable& table = sheets.back();
        if (table.rows.size() > size_t(kMaxRows) || table.ColumnCount() > kMaxColumns) {
            *error = QStringLiteral("Raporun %1. sayfası bir Excel sayfasına sığmıyor: %2 satır, %3 sütun "
                                    "(en çok %4 satır, %5 sütun)")
                         .arg(sheets.size())
                         .arg(table.rows.size())
                         .arg(table.ColumnCount())
                         .arg(kMaxRows)
                         .arg(kMaxColumns);
            return {};
        }
    }

    Bytes globals;
    Bof(globals, 0x0005);
    Record(globals, 0x0042, Bytes().u16(1200));  // texts are UTF-16
    Record(globals, 0x003D, Bytes().u16(0).u16(0).u16(0x4000).u16(0x2000).u16(0x0038).u16(0).u16(0).u16(1).u16(0x0258));
    for (int i = 0; i < 5; ++i)  // font 4 is never used: Excel skips that index
        Record(globals, 0x0031, Bytes().u16(200).u16(0).u16(0x7FFF).u16(400).u16(0).u8(0).u8(0).u8(0).u8(0)
                                    .u8(5).u8(0).raw("Arial"));
    for (int i = 0; i < 16; ++i)  // 15 style formats, then the one cell format
        Record(globals, 0x00E0, Bytes().u16(0).u16(0).u16(i < 15 ? 0xFFF5 : 0x0001).u8(0x20).u8(0).u8(0)
                                    .u8(i < 15 ? 0 : 0xF8).u32(0).u32(0).u16(0x20C0));
    Record(globals, 0x0293, Bytes().u16(0x8000).u8(0).u8(0xFF));
    std::vector<qsizetype> offsetPositions;
    for (size_t s = 0; s < sheets.size(); ++s) {
        offsetPositions.push_back(globals.data.size() + 4);
        Bytes sheet;
        sheet.u32(0).u8(0).u8(0);
        const QString name = SheetName(int(s) + 1);
        sheet.u8(int(name.size())).u8(1).utf16(name);
        Record(globals, 0x0085, sheet);
    }
    Record(globals, 0x000A, Bytes());

    Bytes stream = globals;
    for (size_t s = 0; s < sheets.size(); ++s) {
        const quint32 offset = quint32(stream.data.size());
        for (int b = 0; b < 4; ++b)
            stream.data[offsetPositions[s] + b] = char((offset >> (8 * b)) & 0xff);
        const TextTable& table = sheets[s];
        const int rows = int(table.rows.size());
        const int columns = table.ColumnCount();
        Bof(stream, 0x0010);
        Record(stream, 0x0200, Bytes().u32(0).u32(quint32(rows)).u16(0).u16(columns).u16(0));
        for (int c = 0; c < columns; ++c)
            Record(stream, 0x007D, Bytes().u16(c).u16(c).u16(std::clamp(int(table.columnWidths[size_t(c)] / 7 * 256), 256, 65535))
                                       .u16(15).u16(0).u16(0));
        for (int r = 0; r < rows; ++r)
            for (int c = 0; c < columns; ++c) {
                const QString& cell = table.rows[size_t(r)][size_t(c)];
                if (!cell.isEmpty())
                    Record(stream, 0x0204, Bytes().u16(r).u16(c).u16(15).raw(UnicodeString16(cell.left(kMaxText)).data));
            }
        Record(stream, 0x023E, Bytes().u16(s == 0 ? 0x06B6 : 0x00B6).u16(0).u16(0).u16(64).u16(0).u16(0).u16(0).u32(0));
        Record(stream, 0x000A, Bytes());
    }
    return stream.data;
}

// A compound file (the container of Excel 97 workbooks) with the one stream "Workbook",
// kept at 4096 bytes or more so that it needs no mini stream.
QByteArray CompoundFile(QByteArray stream, QString* error)
{
    constexpr quint32 kFree = 0xFFFFFFFF, kEnd = 0xFFFFFFFE, kFatSect = 0xFFFFFFFD, kNoStream = 0xFFFFFFFF;
    const quint32 streamSize = quint32(std::max<qsizetype>(stream.size(), 4096));
    stream.append(QByteArray(qsizetype(streamSize) - stream.size(), '\0'));
    stream.append(QByteArray((512 - stream.size() % 512) % 512, '\0'));
    const quint32 streamSectors = quint32(stream.size() / 512);
    quint32 fatSectors = 1;
    while (fatSectors * 128 < fatSectors + 1 + streamSectors)
        ++fatSectors;
    if (fatSectors > 109) {
        *error = QStringLiteral("Rapor bu Excel dosyası için çok büyük");
        return {};
    }
    const quint32 directorySector = fatSectors;
    const quint32 firstStreamSector = fatSectors + 1;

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
    for (quint32 i = 0; i < streamSectors; ++i)
        fat.u32(i + 1 < streamSectors ? firstStreamSector + i + 1 : kEnd);
    while (fat.data.size() < qsizetype(fatSectors) * 512)
        fat.u32(kFree);

    auto entry = [&](Bytes& dir, const QString& name, int type, quint32 child, quint32 start, quint32 size) {
        Bytes e;
        e.utf16(name).u16(0);
        e.raw(QByteArray(64 - e.data.size(), '\0'));
        e.u16(name.isEmpty() ? 0 : int(name.size() + 1) * 2).u8(type).u8(1).u32(kNoStream).u32(kNoStream).u32(child);
        e.raw(QByteArray(16 + 4 + 16, '\0')).u32(start).u32(size).u32(0);
        dir.raw(e.data);
    };
    Bytes directory;
    entry(directory, QStringLiteral("Root Entry"), 5, 1, kEnd, 0);
    entry(directory, QStringLiteral("Workbook"), 2, kNoStream, firstStreamSector, streamSize);
    entry(directory, QString(), 0, kNoStream, 0, 0);
    entry(directory, QString(), 0, kNoStream, 0, 0);
    return header.data + fat.data + directory.data + stream;
}

}  // namespace

QByteArray BiffWorkbook(const PreparedReport& prepared, QString* error)
{
    const QByteArray stream = BiffStream(prepared, error);
    return stream.isEmpty() ? QByteArray() : CompoundFile(stream, error);
}

// dBase III: one character field per column, the texts in cp1254.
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
    std::vector<int> widths(size_t(columns), 1);
    for (const auto& row : table.rows) {
        std::vector<QByteArray> encoded;
        for (int c = 0; c < columns; ++c) {
            encoded.push_back(EncodeText(QString(row[size_t(c)]).replace(u'\n', u' '), CodePage::Cp1254).left(254));
            widths[size_t(c)] = std::max(widths[size_t(c)], int(encoded.back().size()));
        }
        rows.push_back(std::move(encoded));
    }
    int recordSize = 1;
    for (int w : widths)
        recordSize += w;
    const QDate today = QDate::currentDate();
    Bytes dbf;
    dbf.u8(0x03).u8(today.year() - 1900).u8(today.month()).u8(today.day()).u32(quint32(rows.size()));
    dbf.u16(32 + 32 * columns + 1).u16(recordSize).raw(QByteArray(17, '\0')).u8(0xCA).u16(0);  // 0xCA: cp1254
    for (int c = 0; c < columns; ++c) {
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
        if (!writer.write(RenderPreparedPage(page, 96).convertToFormat(QImage::Format_RGB32))) {
            *error = QStringLiteral("JPEG resmi oluşturulamadı: ") + writer.errorString();
            return {};
        }
        pictures << bytes;
    }
    return pictures;
}

}  // namespace zd
