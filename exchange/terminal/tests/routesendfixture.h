/*
 * Prepares an office with one route and sends it to a temporary folder that plays the handheld. A
 * full period database is built once for the suite and copied over each test's own, which is then
 * filled with AddRouteData. Send makes the shared file if it is missing and runs the transfer, and
 * OnDevice names the file to look for afterwards. AlterShared changes the shared file beforehand,
 * so a test can make a step fail.
 */
#pragma once

#include "exchange/terminal/constantdata.h"
#include "exchange/terminal/sendtoterminal.h"
#include "exchange/terminal/tests/terminalfixture.h"
#include "framework/operations/terminalcopy.h"
#include "platform/db/databasename.h"
#include "platform/device/devicefolder.h"
#include "schema/functions/periodfunctions.h"
#include "schema/views/periodviews.h"

#include <QFile>
#include <QTemporaryDir>
#include <memory>

// A period database with every table, view and function, built once into `path`.
inline void BuildFullPeriod(const QString& path)
{
    zd::Connection connection;
    connection.Settings().driver = zd::DbDriver::SQLite;
    connection.Settings().database = path;
    zd::TDbSchemaConnection conn(connection);
    zd::TSQLiteTables schema;
    zd::TSQLiteTable builder;
    // Functions go in as two sets around the tables and views; keep this order, since the After
    // set may count on both being there.
    zd::CreateFunctions(conn, builder, zd::TFunctionSet::Before);
    schema.CreateTableList(conn, builder, schema.Tables());
    zd::CreateView(schema, conn, builder);
    zd::CreateFunctions(conn, builder, zd::TFunctionSet::After);
    // Closing the last connection lets SQLite bring a WAL file back into the database, so the file
    // can then be copied alone.
    connection.Close();
}

inline QByteArray ReadAll(const QString& path)
{
    QFile file(path);
    // A file that cannot be opened gives the same empty result as an empty file, so check
    // existence separately where that matters.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

inline bool WriteAll(const QString& path, const QByteArray& data)
{
    QFile file(path);
    // True only if the file opened and every byte was accepted; empty data therefore succeeds and
    // leaves an empty file.
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(data) == data.size();
}

// Puts the built period database in place of the connection's file.
inline void ReplacePeriod(zd::Connection& conn, const QString& built)
{
    conn.Open();  // names its file
    const QString period = conn.Settings().database;
    // The file is swapped while the connection is closed, and the old one is removed first because
    // QFile::copy does not overwrite. Whatever was in the old database is lost, so test data goes
    // in after this call.
    conn.Close();
    QFile::remove(period);
    QFile::copy(built, period);
    conn.Open();
}

inline void AddSalesman(zd::Connection& conn, int kartNo, const QVariantMap& extra = {})
{
    // The apostrophe in the surname breaks any SQL that pastes the name in unescaped. Keys in
    // extra replace the defaults.
    QVariantMap row{{"KARTNO", kartNo}, {"AD", "Ali"}, {"SOYAD", "O'Brien"}, {"PERSONELTIP", 1}, {"DEPO", 2},
                    {"DEPOKARTNO", 1}, {"DELETED", 0}};
    row.insert(extra);
    InsertValues(conn, QStringLiteral("TBLPERSONEL"), row);
}

// Stock s with its main unit 10 s (factor 1, priced s) and a box 10 s + 1 of twelve, counted
// into the warehouse.
inline void AddCountedStock(zd::Connection& conn, int s, int depo, double quantity)
{
    // For s = 3 this gives units 30 and 31, barcode "8693" and price 3, so the numbers of
    // different stocks do not collide. The count is booked on the main unit, so quantity is in
    // pieces and not in boxes.
    InsertValues(conn, QStringLiteral("TBLSTOKLAR"),
              {{"KARTNO", s}, {"STOKKODU", QStringLiteral("S%1").arg(s)}, {"CINSI", QStringLiteral("Stok %1").arg(s)},
               {"KDV", 18}, {"KDVDAHIL", 1}, {"ANABIRIM", 10 * s}, {"KOD1", "k1"}, {"DELETED", 0}});
    InsertValues(conn, QStringLiteral("TBLBIRIMLEREX"), {{"KARTNO", 10 * s}, {"STOKID", s}, {"BIRIMADI", "ADET"}, {"CARPAN", 1},
                                                      {"BARKOD", QStringLiteral("869%1").arg(s)}, {"SATISFIYATI1", double(s)}});
    InsertValues(conn, QStringLiteral("TBLBIRIMLEREX"), {{"KARTNO", 10 * s + 1}, {"STOKID", s}, {"BIRIMADI", "KOLI"}, {"CARPAN", 12}});
    InsertValues(conn, QStringLiteral("TBLSAYIM"),
              {{"BIRIMID", 10 * s}, {"MIKTAR", quantity}, {"TARIH", "2024-03-04 00:00:00"}, {"DEPOID", depo}});
}

// The warehouses 1 (main) and 2 (the van), the dollar, salesman 7 on route 1 "R1" with the
// customers 1 and 2 (3 is on no route), and stock: 1 has 5 in the van, 2 nothing, 3 less than
// nothing, 4 lies in the main warehouse.
inline void AddRouteData(zd::Connection& conn)
{
    InsertValues(conn, QStringLiteral("TBLDEPOLAR"), {{"ID", 1}, {"KARTNO", 1}, {"KOD", "MERKEZ"}, {"ACIKLAMA", "Merkez Depo"}, {"DELETED", 0}});
    InsertValues(conn, QStringLiteral("TBLDEPOLAR"), {{"ID", 2}, {"KARTNO", 2}, {"KOD", "ARAC"}, {"ACIKLAMA", "Araç Deposu"}, {"DELETED", 0}});
    InsertValues(conn, QStringLiteral("TBLDOVIZLER"), {{"ID", 1}, {"KARTNO", 1}, {"SEMBOL", "USD"}, {"DELETED", 0}});
    AddSalesman(conn, 7);
    InsertValues(conn, QStringLiteral("TBLBOLGELER"),
              {{"ID", 1}, {"BOLGEKODU", "R1"}, {"ACIKLAMA", "R1 bölgesi"}, {"PLASIYER", 7}, {"DELETED", 0}});
    // extra is merged last, so it can override a default as well as add a column.
    const auto cari = [&conn](int kartNo, const QVariantMap& extra) {
        const QString kod = QStringLiteral("C%1").arg(kartNo);
        QVariantMap row{{"KARTNO", kartNo}, {"FIRMAKODU", kod}, {"FIRMAADI", kod + QStringLiteral(" Adı")},
                        {"FIRMAUNVANI", kod + QStringLiteral(" Ünvanı")}, {"DELETED", 0}};
        row.insert(extra);
        InsertValues(conn, QStringLiteral("TBLCARI"), row);
    };
    // The three accounts differ on purpose: 1 has codes and a chained discount, 2 a foreign
    // currency, a balance and a risk limit, and 3 only the defaults.
    cari(1, {{"KOD1", "a"}, {"KOD2", "b"}, {"KOD3", "c"}, {"SATISISKONTO", "10+5"}});
    cari(2, {{"DOVIZID", 1}, {"BAKIYE", 250.5}, {"RISKLIMITI", 1000}});
    cari(3, {});
    InsertValues(conn, QStringLiteral("TBLBOLGECARILER"), {{"BOLGEID", 1}, {"CARIKARTNO", 1}, {"BARKOD", "0000000000019"}, {"EKSTRE", 0}});
    InsertValues(conn, QStringLiteral("TBLBOLGECARILER"), {{"BOLGEID", 1}, {"CARIKARTNO", 2}, {"BARKOD", "0000000000026"}, {"EKSTRE", 0}});
    AddCountedStock(conn, 1, 2, 5);
    AddCountedStock(conn, 2, 2, 0);
    AddCountedStock(conn, 3, 2, -3);
    AddCountedStock(conn, 4, 1, 8);
}

// The office main window on that period database with the route's data, the shared
// handheld file and a device folder bound as the handheld.
class RouteSendTest : public TerminalTest {
protected:
    static void SetUpTestSuite()
    {
        // Building the whole schema is done once per suite; each test works on its own copy, so
        // changes do not reach the next test.
        s_template = std::make_unique<QTemporaryDir>();
        BuildFullPeriod(TemplateFile());
    }
    static void TearDownTestSuite() { s_template.reset(); }
    static QString TemplateFile() { return s_template->filePath(QStringLiteral("DONEM.db")); }

    void SetUp() override
    {
        // Calls OfficeMainTest's SetUp directly and so skips what TerminalTest's own adds; the
        // tables come from the template instead.
        OfficeMainTest::SetUp();
        ReplacePeriod(Conn(), TemplateFile());
        // The binding is shared by the whole process, so it is saved before BindDevice changes it.
        // The new factory captures this fixture and must not outlive it, which is why TearDown
        // puts the old one back.
        savedDevice = zd::DeviceTransfer();
        BindDevice([this] { return std::make_unique<zd::TDeviceFolder>(device.path()); });
        AddRouteData(Conn());
    }
    void TearDown() override
    {
        zd::DeviceTransfer() = savedDevice;
        TerminalTest::TearDown();
    }

    void BindDevice(std::function<std::unique_ptr<zd::TDeviceFolder>()> device)
    {
        // Replaces only the device factory; the other parts of the binding stay as they were.
        zd::DeviceTransfer().device = std::move(device);
    }
    static zd::TTerminalEdition Edition(zd::TTerminalAppType appType = zd::appFerunmak)
    {
        return {appType, QStringLiteral("ZANDREL.LUM"), QStringLiteral("ZANDREL"), QStringLiteral("/Flash Disk")};
    }
    // The path has no leading slash, unlike the one in Edition, because QTemporaryDir::filePath
    // takes only relative names.
    QString OnDevice() const { return device.filePath(QStringLiteral("Flash Disk/ZANDREL/ZANDREL.LUM")); }
    // The shared file, made once.
    void PrepareShared(zd::TTerminalAppType appType = zd::appFerunmak)
    {
        // An existing file is kept, so within a test the first call decides the appType and later
        // ones have no effect on it.
        if (!QFile::exists(zd::ConstantFilePath()))
            zd::PrepareConstantFile(*main->DataMod(), appType);
    }
    bool Send(const zd::TSendChoice& choice = {1, 0, 0}, zd::TTerminalAppType appType = zd::appFerunmak)
    {
        PrepareShared(appType);
        return zd::SendToTerminal(*main->DataMod(), Edition(appType), choice);
    }
    // Runs statements on the shared file, to make a step fail.
    void AlterShared(const QString& sql)
    {
        // Making the file first ensures there is something to alter, and a later Send finds it
        // present and does not build it again over the change.
        PrepareShared();
        zd::Connection shared;
        shared.Settings().driver = zd::DbDriver::SQLite;
        shared.Settings().database = zd::ConstantFilePath();
        shared.Settings().rollbackJournal = true;
        shared.Execute(sql);
    }

    QTemporaryDir device;
    zd::DeviceTransferBinding savedDevice;

private:
    // Held by pointer so that TearDownTestSuite can delete the folder at the end of the suite
    // instead of at program exit.
    static inline std::unique_ptr<QTemporaryDir> s_template;
};
