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

// A period database with every table and view (copied for each test from one built per
// suite), a route "R1" of salesman 7 with the van warehouse 2, its two customers, stock
// counted into the warehouses, the shared handheld file and a device folder bound as the
// handheld.
class RouteSendTest : public TerminalTest {
protected:
    static void SetUpTestSuite()
    {
        s_template = std::make_unique<QTemporaryDir>();
        zd::Connection connection;
        connection.Settings().driver = zd::DbDriver::SQLite;
        connection.Settings().database = TemplateFile();
        zd::TDbSchemaConnection conn(connection);
        zd::TSQLiteTables schema;
        zd::TSQLiteTable builder;
        zd::CreateFunctions(conn, builder, zd::TFunctionSet::Before);
        schema.CreateTableList(conn, builder, schema.Tables());
        zd::CreateView(schema, conn, builder);
        zd::CreateFunctions(conn, builder, zd::TFunctionSet::After);
        connection.Close();
    }
    static void TearDownTestSuite() { s_template.reset(); }
    static QString TemplateFile() { return s_template->filePath(QStringLiteral("DONEM.db")); }

    void SetUp() override
    {
        OfficeMainTest::SetUp();
        Conn().Close();
        const QString period = zd::SqliteDatabaseFile(QStringLiteral("DONEM"));
        QFile::remove(period);
        ASSERT_TRUE(QFile::copy(TemplateFile(), period));
        Conn().Open();
        savedDevice = zd::DeviceTransfer();
        BindDevice([this] { return std::make_unique<zd::TDeviceFolder>(device.path()); });

        Insert(QStringLiteral("TBLDEPOLAR"), {{"ID", 1}, {"KARTNO", 1}, {"KOD", "MERKEZ"}, {"ACIKLAMA", "Merkez Depo"}, {"DELETED", 0}});
        Insert(QStringLiteral("TBLDEPOLAR"), {{"ID", 2}, {"KARTNO", 2}, {"KOD", "ARAC"}, {"ACIKLAMA", "Araç Deposu"}, {"DELETED", 0}});
        Insert(QStringLiteral("TBLDOVIZLER"), {{"ID", 1}, {"KARTNO", 1}, {"SEMBOL", "USD"}, {"DELETED", 0}});
        AddSalesman(7, {});
        AddRoute(1, QStringLiteral("R1"), {{"PLASIYER", 7}});
        AddCari(1, QStringLiteral("C1"), {{"KOD1", "a"}, {"KOD2", "b"}, {"KOD3", "c"}, {"SATISISKONTO", "10+5"}});
        AddCari(2, QStringLiteral("C2"), {{"DOVIZID", 1}, {"BAKIYE", 250.5}, {"RISKLIMITI", 1000}});
        AddCari(3, QStringLiteral("C3"));
        AddRouteCustomer(1, 1, QStringLiteral("0000000000019"));
        AddRouteCustomer(1, 2, QStringLiteral("0000000000026"));
        // Stock 1 has 5 in the van, 2 nothing, 3 less than nothing; 4 lies in the main warehouse.
        for (int s = 1; s <= 4; ++s)
            AddStock(s);
        Count(1, 2, 5);
        Count(2, 2, 0);
        Count(3, 2, -3);
        Count(4, 1, 8);
    }
    void TearDown() override
    {
        zd::DeviceTransfer() = savedDevice;
        TerminalTest::TearDown();
    }

    void BindDevice(std::function<std::unique_ptr<zd::TDeviceFolder>()> device)
    {
        zd::DeviceTransfer().device = std::move(device);
    }
    void AddSalesman(int kartNo, const QVariantMap& extra)
    {
        QVariantMap row{{"KARTNO", kartNo}, {"AD", "Ali"}, {"SOYAD", "O'Brien"}, {"PERSONELTIP", 1}, {"DEPO", 2},
                        {"DEPOKARTNO", 1}, {"DELETED", 0}};
        row.insert(extra);
        Insert(QStringLiteral("TBLPERSONEL"), row);
    }
    // Stock s with its main unit 10 s (factor 1, priced s) and a box 10 s + 1 of twelve.
    void AddStock(int s)
    {
        Insert(QStringLiteral("TBLSTOKLAR"), {{"KARTNO", s}, {"STOKKODU", QStringLiteral("S%1").arg(s)},
                                              {"CINSI", QStringLiteral("Stok %1").arg(s)}, {"KDV", 18}, {"KDVDAHIL", 1},
                                              {"ANABIRIM", 10 * s}, {"KOD1", "k1"}, {"DELETED", 0}});
        Insert(QStringLiteral("TBLBIRIMLEREX"), {{"KARTNO", 10 * s}, {"STOKID", s}, {"BIRIMADI", "ADET"}, {"CARPAN", 1},
                                                 {"BARKOD", QStringLiteral("869%1").arg(s)}, {"SATISFIYATI1", double(s)}});
        Insert(QStringLiteral("TBLBIRIMLEREX"), {{"KARTNO", 10 * s + 1}, {"STOKID", s}, {"BIRIMADI", "KOLI"}, {"CARPAN", 12}});
    }
    // A count of the stock's main unit in the warehouse.
    void Count(int stock, int depo, double quantity)
    {
        Insert(QStringLiteral("TBLSAYIM"),
               {{"BIRIMID", 10 * stock}, {"MIKTAR", quantity}, {"TARIH", "2024-03-04 00:00:00"}, {"DEPOID", depo}});
    }

    static zd::TTerminalEdition Edition(zd::TTerminalAppType appType = zd::appFerunmak)
    {
        return {appType, QStringLiteral("ZANDREL.LUM"), QStringLiteral("ZANDREL"), QStringLiteral("/Flash Disk")};
    }
    QString OnDevice() const { return device.filePath(QStringLiteral("Flash Disk/ZANDREL/ZANDREL.LUM")); }
    // The shared file, made once.
    void PrepareShared(zd::TTerminalAppType appType = zd::appFerunmak)
    {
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
    static inline std::unique_ptr<QTemporaryDir> s_template;
};
