/*
 * Builds the data file for one route or depot and copies it to the connected device.
 * SendToTerminal calls PrepareRouteFile, which reads the salesman, starts from a copy of the
 * shared constant file and lets TRouteFileWriter fill the remaining tables one step at a time. The
 * writer reads from the office database and writes to the target, and its steps share the
 * personnel record and the depot number found by ReadPlasiyer, so that must run first. Failures
 * while building travel as exceptions and become an error box only in SendToTerminal.
 */
#include "exchange/terminal/sendtoterminal.h"

#include "exchange/datafile/datafiledef.h"
#include "exchange/terminal/batchwriter.h"
#include "exchange/terminal/constantdata.h"
#include "exchange/terminal/terminaldm.h"
#include "exchange/terminal/stepprogress.h"
#include "framework/core/tools.h"
#include "framework/data/basedatamod.h"
#include "framework/data/basetable.h"
#include "framework/forms/baseeditdialog.h"
#include "framework/messages/messages.h"
#include "framework/mainwindow/basemain.h"
#include "framework/operations/terminalcopy.h"
#include "framework/zdmain/zdmain.h"
#include "platform/db/dberror.h"
#include "platform/device/devicefolder.h"
#include "platform/text/paths.h"

#include <QFile>
#include <QFileInfo>
#include <QUuid>

namespace zd {

namespace {

// A null becomes an empty string, so that text columns of the file receive text in either case.
QString Text(const QVariant& value)
{
    return value.isNull() ? QString() : value.toString();
}

// The file's columns of a table, without its key and the columns named.
QStringList FileColumns(const QString& table, const QStringList& skipped = {})
{
    QStringList names;
    for (const DataFileColumn& column : FindDataFileTable(table)->columns)
        if (column.type != DataFileType::Key && !skipped.contains(column.name, Qt::CaseInsensitive))
            names << column.name;
    return names;
}

// Placeholders carry the column names: table T with A and B gives "INSERT INTO T(A, B) VALUES(:A,
// :B)". Parameters can thus be named after columns, and value lists must follow the order of the
// columns. At least one column is needed for a valid statement.
QString InsertSQL(const QString& table, const QStringList& columns)
{
    return QStringLiteral("INSERT INTO ") + table + u'(' + columns.join(QStringLiteral(", ")) + QStringLiteral(") VALUES(:") +
           columns.join(QStringLiteral(", :")) + u')';
}

}  // namespace

TTerminalEdition MainWindowEdition()
{
    // The names set on the main window win. The fixed ones serve when the main form is absent or
    // of another type; the application type is the same in both cases.
    if (auto* main = qobject_cast<TzdMainForm*>(MainForm()))
        return {appFerunmak, main->TerminalDataFile, main->GetTerminalFolderName(), main->TerminalRoot};
    return {appFerunmak, QStringLiteral("ZANDREL.LUM"), QStringLiteral("ZANDREL"), QStringLiteral("/Flash Disk")};
}

QString RouteFilePath(const TTerminalEdition& edition)
{
    return ProgramFilePath(QStringLiteral("Terminal/") + edition.dataFileName);
}

QString DeviceDataFile(const TTerminalEdition& edition)
{
    return DeviceProgramFolder(edition.root, edition.folderName) + u'/' + edition.dataFileName;
}

// The choice is kept as the writer's own copy, because ReadPlasiyer replaces its personnel and
// depot numbers. The caller's choice stays as it was.
TRouteFileWriter::TRouteFileWriter(TBaseDataModule& office, TterminalDM& target, TTerminalAppType appType,
                                   const TSendChoice& choice)
    : m_office(office), m_target(target), m_appType(appType), m_choice(choice)
{
}

// Finds the personnel card behind the send and stops it early when the card or its depot is
// missing. The result goes to m_plasiyer, which WriteAyarlar reads, and to m_choice, from which
// WriteStok takes the depot.
void TRouteFileWriter::ReadPlasiyer()
{
    const std::unique_ptr<TBaseTable> b = CreateTableBuilder(m_office.ServerType());
    // The route edition starts from the route and reaches the salesman through it; otherwise the
    // person is chosen directly. The depot also sits in another column in each case, but the alias
    // DEPOKARTNO lets the code below treat both alike.
    const bool route = m_appType == appFerunmak;
    const QString columns =
        QStringLiteral("Select P.KARTNO AS PLASIYERID, P.MUSTERIDOLDUR, P.STOKDOLDUR, P.MUSTERISIRALAMA, P.COMPORT, "
                       "P.RAFKONTROL, P.ROOTAUY, ") +
        b->ConcatText({QStringLiteral("P.AD"), QStringLiteral("' '"), QStringLiteral("P.SOYAD")}) +
        QStringLiteral(" AS ADISOYADI, P.ISKONTOYAPAR, P.FIATDEGISTIRIR, P.EKSISATISYAPAR, ") +
        (route ? QStringLiteral("P.DEPO") : QStringLiteral("P.DEPOKARTNO")) +
        QStringLiteral(" AS DEPOKARTNO, P.ROOTDISITAHSILAT, P.ROOTDISISIPARIS, P.OPSIYONDEGISTIRIR, P.ILKFATURANO, "
                       "P.ILKIRSALIYENO, P.SILME, P.FIATGRUBU, P.PRINTER, ") +
        b->WithIsNull(QStringLiteral("P.TURKCEPRINTER"), QStringLiteral("0")) + QStringLiteral(" As TURKCEPRN");
    const ResultSet result =
        route ? m_office.conn().Fetch(columns + QStringLiteral(" from TBLBOLGELER B left outer join TBLPERSONEL P on "
                                                               "B.PLASIYER = P.KARTNO where B.ID = :ID"),
                                      {{QStringLiteral("ID"), m_choice.bolgeID}})
              : m_office.conn().Fetch(columns + QStringLiteral(" from TBLPERSONEL P where P.KARTNO = :KARTNO"),
                                      {{QStringLiteral("KARTNO"), m_choice.personelID}});
    m_plasiyer.clear();
    // Keys are stored in upper case so that lookups do not depend on how the database driver
    // reports column names. Only the first row counts.
    if (!result.rows.empty())
        for (int i = 0; i < result.columns.size(); ++i)
            m_plasiyer.insert(result.columns[i].name.toUpper(), result.rows.front().value(i));
    // One test covers two cases: no row at all leaves the map empty, and a route without a
    // salesman gives a row of nulls through the outer join. Both make PLASIYERID null.
    if (m_plasiyer.value(QStringLiteral("PLASIYERID")).isNull())
        throw DbError(route ? QStringLiteral("Bölgenin plasiyer kartı bulunamadı.")
                            : QStringLiteral("Depo görevlisinin personel kartı bulunamadı."));
    // A null depot converts to 0, so unset, zero and negative numbers are all refused here, before
    // a file is built.
    if (m_plasiyer.value(QStringLiteral("DEPOKARTNO")).toInt() <= 0)
        throw DbError(route ? QStringLiteral("Plasiyerin araç deposu tanımlı değil.")
                            : QStringLiteral("Depo görevlisinin deposu tanımlı değil."));
    // For a route the person is known only now, so the number in the choice is replaced by the one
    // read. The depot always comes from the card.
    m_choice.personelID = m_plasiyer.value(QStringLiteral("PLASIYERID")).toInt();
    m_choice.depoID = m_plasiyer.value(QStringLiteral("DEPOKARTNO")).toInt();
}

// Writes the single settings row, combining the personnel card with fixed values. Each entry of
// the list gives both a column and the parameter bound to it.
void TRouteFileWriter::WriteAyarlar()
{
    // An empty flag is 0, so that every integer column holds a number.
    const auto number = [this](const char* column) { return m_plasiyer.value(QLatin1String(column)).toInt(); };
    // A value of spaces counts as empty and gives the default. Other values are passed on as they
    // are, with their spaces.
    const auto text = [this](const char* column, const QString& whenEmpty) {
        const QString value = Text(m_plasiyer.value(QLatin1String(column)));
        return value.trimmed().isEmpty() ? whenEmpty : value;
    };
    // Taken apart from the other numbers because its default is 1: a null gives 1, while a stored
    // 0 stays 0.
    const QVariant irsaliyeNo = m_plasiyer.value(QStringLiteral("ILKIRSALIYENO"));
    const QList<std::pair<QString, QVariant>> values{
        {QStringLiteral("DEPOID"), m_choice.depoID},
        {QStringLiteral("DOLARKURU"), 1.0},
        {QStringLiteral("EUROKURU"), 1.0},
        {QStringLiteral("VERSION"), QStringLiteral("LUMAK")},
        {QStringLiteral("MUSTERIDOLDUR"), number("MUSTERIDOLDUR")},
        {QStringLiteral("STOKDOLDUR"), number("STOKDOLDUR")},
        {QStringLiteral("MUSTERISIRALAMA"), text("MUSTERISIRALAMA", QStringLiteral("Unvani"))},
        {QStringLiteral("DEFPORT"), text("COMPORT", QStringLiteral("COM4"))},
        {QStringLiteral("RAFKONTROL"), number("RAFKONTROL")},
        {QStringLiteral("ROOTDISITAHSILAT"), number("ROOTDISITAHSILAT")},
        {QStringLiteral("ROOTDISISIPARIS"), number("ROOTDISISIPARIS")},
        {QStringLiteral("ROOTAUY"), number("ROOTAUY")},
        {QStringLiteral("OzelKod1"), Text(m_plasiyer.value(QStringLiteral("ADISOYADI")))},
        {QStringLiteral("OPSIYON"), number("OPSIYONDEGISTIRIR")},
        {QStringLiteral("FIATDEGIS"), number("FIATDEGISTIRIR")},
        {QStringLiteral("ILKFATNO"), number("ILKFATURANO")},
        {QStringLiteral("PLASIYER"), m_choice.personelID},
        {QStringLiteral("PERSONELID"), m_choice.personelID},
        {QStringLiteral("ISKONTO"), number("ISKONTOYAPAR")},
        {QStringLiteral("EKSISATIS"), number("EKSISATISYAPAR")},
        {QStringLiteral("IRSALIYENO"), irsaliyeNo.isNull() ? 1 : irsaliyeNo.toInt()},
        {QStringLiteral("PROGRAMDATA"), 4},
        {QStringLiteral("APPPATH"), Exedir()},
        {QStringLiteral("SERVERIP"), QStringLiteral("127.0.0.1")},
        {QStringLiteral("SERVERPORT"), 1278},
        {QStringLiteral("FIATGRUBU"), number("FIATGRUBU")},
        {QStringLiteral("SILME"), number("SILME")},
        {QStringLiteral("PRINTERTYPE"), number("PRINTER")},
        // Each send its own id: the read-back knows by it the rows it has already taken.
        {QStringLiteral("YUKLEMEID"), QUuid::createUuid().toString(QUuid::WithoutBraces)},
        {QStringLiteral("Module"), 5},
        {QStringLiteral("TurkcePrinter"), number("TURKCEPRN")}};
    // Column names and parameters are gathered in the same pass, so a new entry in the list needs
    // no change to the SQL.
    QStringList columns;
    SqlParams params;
    for (const auto& [column, value] : values) {
        columns << column;
        params << SqlParam{column, value};
    }
    m_target.conn().Execute(InsertSQL(QStringLiteral("AYARLAR"), columns), params);
}

// Reads the whole office result, then lets the callback turn each row into the values to insert.
// These must come in the order of the placeholders in the insert text.
void TRouteFileWriter::CopyRows(const QString& select, const QString& insert,
                                const std::function<QVariantList(const QVariantList&)>& row)
{
    const ResultSet source = m_office.conn().Fetch(select);
    TBatchWriter writer(m_target.conn(), insert);
    for (const QVariantList& r : source.rows)
        writer.Add(row(r));
    // Must follow the last Add, for rows the writer may still be holding.
    writer.Flush();
}

// Copies the columns that the office table and the file's table have in common, matched by name
// without regard to case. A column missing from the office table, or listed in skipped, is left
// out of the insert and so takes the file's default. The table must be one that the data file
// definition knows.
void TRouteFileWriter::CopyDesign(const QString& officeTable, const QString& table, const QStringList& skipped)
{
    const ResultSet source = m_office.conn().Fetch(QStringLiteral("Select * from ") + officeTable);
    // An empty office table ends the copy before anything is written, so whatever the file already
    // holds in that table stays.
    if (source.rows.empty())
        return;
    const DataFileTable& definition = *FindDataFileTable(table);
    QStringList columns;
    QList<std::pair<int, bool>> sources;  // office column, written as a number
    // The file's definition sets the column order. Each match is added to columns and sources
    // together, which keeps every value under its own column, and the break stops at the first
    // office column of that name.
    for (const QString& name : FileColumns(table, skipped))
        for (int i = 0; i < source.columns.size(); ++i)
            if (source.columns[i].name.compare(name, Qt::CaseInsensitive) == 0) {
                columns << name;
                // Find succeeds here because the name was taken from this same definition.
                sources.append({i, definition.Find(name)->type == DataFileType::Integer});
                break;
            }
    TBatchWriter writer(m_target.conn(), InsertSQL(table, columns));
    for (const QVariantList& r : source.rows) {
        QVariantList row;
        // Integer columns get a number, with null becoming 0; the others get text, with null
        // becoming an empty string.
        for (const auto& [index, isNumber] : sources)
            row << (isNumber ? QVariant(r.value(index).toInt()) : QVariant(Text(r.value(index))));
        writer.Add(std::move(row));
    }
    writer.Flush();
}

void TRouteFileWriter::WriteBankalar()
{
    // The office query supplies only the name; MUSBANKA is a constant 0 in the statement, so the
    // callback returns one value.
    CopyRows(QStringLiteral("Select BANKAADI From TBLBANKALAR"),
             QStringLiteral("INSERT INTO BANKALAR(BANKAADI, MUSBANKA) VALUES(:BANKAADI, 0)"),
             [](const QVariantList& r) { return QVariantList{Text(r.value(0))}; });
}

void TRouteFileWriter::WriteBayrakKod()
{
    CopyRows(QStringLiteral("Select KOD From TBLBAYRAKKODLARI"), QStringLiteral("INSERT INTO BAYRAKKOD(KOD) VALUES(:KOD)"),
             [](const QVariantList& r) { return QVariantList{Text(r.value(0))}; });
}

void TRouteFileWriter::WriteFaturaDizayn()
{
    CopyDesign(QStringLiteral("TBLFATURAPRINTDIZAYN"), QStringLiteral("FATURADIZAYN"), {});
}

void TRouteFileWriter::WriteTahsilatDizayn()
{
    // The texts written before and after a receipt keep the file's defaults.
    CopyDesign(QStringLiteral("TBLTAHSILATDIZAYN"), QStringLiteral("TAHSILATDIZAYN"),
               {QStringLiteral("BASLARKENYAZ"), QStringLiteral("BITERKENYAZ")});
}

// The route edition passes its route on to the customer query. For others, -1 is passed in its
// place.
void TRouteFileWriter::WriteMusteri()
{
    WriteCustomerRows(m_office, m_target.conn(), m_appType, QStringLiteral("Musteri"),
                      m_appType == appFerunmak ? m_choice.bolgeID : -1, true);
}

// Takes the stock of the depot found by ReadPlasiyer, limited to rows whose DEPO is above zero.
// The outer joins keep a stock row even when its card or main unit is missing.
void TRouteFileWriter::WriteStok()
{
    WriteStockRows(m_office, m_target.conn(), QStringLiteral("Stok"), QStringLiteral("D.STOKID"),
                   QStringLiteral("DEPOSTOKDURUMU D LEFT OUTER JOIN TBLSTOKLAR S ON D.STOKID = S.KARTNO LEFT OUTER JOIN "
                                  "TBLBIRIMLEREX B ON S.ANABIRIM = B.KARTNO WHERE D.DEPO > 0 AND D.DEPOID = :DEPOID"),
                   {{QStringLiteral("DEPOID"), m_choice.depoID}}, QStringLiteral("D.DEPO"));
}

// Both tables named in the query are in the target file, and the filter reads Stok, so this step
// must come after WriteStok. Run earlier, it would find no stock there and copy no units.
void TRouteFileWriter::WriteBirimlerEx()
{
    // The same list serves the insert and the select, which keeps the columns aligned.
    // FIYATDEGISTIRMETARIHI is left to the file's own default.
    const QString columns =
        FileColumns(QStringLiteral("BIRIMLEREX"), {QStringLiteral("FIYATDEGISTIRMETARIHI")}).join(QStringLiteral(", "));
    m_target.conn().Execute(QStringLiteral("INSERT INTO BIRIMLEREX(") + columns + QStringLiteral(") SELECT ") + columns +
                            QStringLiteral(" FROM TumBirimlerEx WHERE StokNo IN (SELECT DBIND FROM Stok)"));
}

void TRouteFileWriter::WriteDepolar()
{
    // The file began as a copy of the shared one, so depots that came with it are cleared first;
    // otherwise they would remain beside the rows read now.
    m_target.conn().Execute(QStringLiteral("DELETE FROM DEPOLAR"));
    TConstantDataReader(m_office, m_target, m_appType).ReadDepolar();
}

void TRouteFileWriter::WriteHarcamaBilgi()
{
    CopyRows(QStringLiteral("Select ID, ISLEMADI FROM TBLKASAISLEMLER"),
             QStringLiteral("INSERT INTO HARCAMABILGI(DBIND, ACIKLAMA) VALUES(:DBIND, :ACIKLAMA)"),
             [](const QVariantList& r) { return QVariantList{Text(r.value(0)), Text(r.value(1))}; });
}

// Returns the path of the finished file or throws. The shared file and the personnel card are
// checked before building starts, so a missing one is reported without touching the target.
QString PrepareRouteFile(TBaseDataModule& office, const TTerminalEdition& edition, const TSendChoice& choice,
                         const TSendProgress& progress)
{
    // The progress callback is optional; an empty one is skipped, so the steps can report without
    // testing it.
    const auto report = [&](TSendStep step, bool done) {
        if (progress)
            progress(step, done);
    };
    const QString shared = ConstantFilePath();
    if (!QFileInfo::exists(shared))
        throw DbError(QStringLiteral("Sabit veri dosyası bulunamadı: ") + shared +
                      QStringLiteral("\r\nÖnce \"Veri Hazırla\" ile hazırlayın."));
    const QString target = RouteFilePath(edition);
    // The writer works on this data module by reference, so dm is declared first and outlives it.
    TterminalDM dm;
    TRouteFileWriter writer(office, dm, edition.appType, choice);
    writer.ReadPlasiyer();

    report(tsPrepareDataFile, false);
    // Creates the starting point at the path handed in by BuildDataFile. QFile::copy does not
    // overwrite, so a file already at that path ends in the same error as a failed copy.
    const auto copyShared = [&shared](const QString& building) {
        if (!QFile::copy(shared, building))
            throw DbError(QStringLiteral("Veri dosyası oluşturulamadı: ") + building);
        // Balances and risk limits travel in clear to the device; the desktop copy is the owner's.
        QFile::setPermissions(building, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    };
    BuildDataFile(dm, target, copyShared, [&] {
        // The first step is done only when this callback runs, since the copying happens before
        // it.
        report(tsPrepareDataFile, true);
        // The order matters for Stok and BirimlerEx, as the units are chosen by the stock already
        // written. The other writers take nothing from each other's tables.
        const QList<std::pair<TSendStep, void (TRouteFileWriter::*)()>> steps{
            {tsAyarlar, &TRouteFileWriter::WriteAyarlar},
            {tsBankalar, &TRouteFileWriter::WriteBankalar},
            {tsBayrakKod, &TRouteFileWriter::WriteBayrakKod},
            {tsFaturaDizayn, &TRouteFileWriter::WriteFaturaDizayn},
            {tsTahsilatDizayn, &TRouteFileWriter::WriteTahsilatDizayn},
            {tsMusteri, &TRouteFileWriter::WriteMusteri},
            {tsStok, &TRouteFileWriter::WriteStok},
            {tsBirimlerEx, &TRouteFileWriter::WriteBirimlerEx},
            {tsDepolar, &TRouteFileWriter::WriteDepolar},
            {tsHarcamaBilgi, &TRouteFileWriter::WriteHarcamaBilgi}};
        // Each step is reported before and after it runs. An exception skips the second report, so
        // a failed step is never shown as done.
        for (const auto& [step, write] : steps) {
            report(step, false);
            (writer.*write)();
            report(step, true);
        }
        // Indexes are created after the tables are filled, so the inserts do not have to maintain
        // them row by row.
        dm.CreateIndexes();
    });
    return target;
}

// Returns true only when the file was both built and copied to the device. The success message
// therefore comes last.
bool SendToTerminal(TBaseDataModule& office, const TTerminalEdition& edition, const TSendChoice& choice,
                    const TSendProgress& progress)
{
    QString file;
    try {
        // The wait cursor lives only inside the try block, so it is gone before the error box
        // opens or the copy to the device begins.
        const TWaitCursor cursor;
        file = PrepareRouteFile(office, edition, choice, progress);
    } catch (const std::exception& error) {
        ShowErrorBox(QStringLiteral("Dosyalar Gönderilirken Hata Oluştu."),
                     QStringLiteral("Dosyalarınız Cihazınıza Gönderilemedi\r\n\r\n") + ErrorText(error) +
                         QStringLiteral("\r\n"));
        return false;
    }
    // A failed copy returns false with no further message from here; the prepared file is not
    // removed.
    if (!CopyFileToTerminal(DeviceDataFile(edition), file))
        return false;
    ShowMessageBox(QStringLiteral("Gönderme Tamamlandı"), QStringLiteral("Dosyalar Gönderildi."), 140,
                   QStringLiteral("Dosyalarınız Cihazınıza Gönderildi\r\n\r\nSistem Çalışmaya Hazır"));
    return true;
}

}  // namespace zd
