/*
 * Gives the stock tests a database and a clean set of process-wide objects. SetUp registers the
 * stock windows and creates the basic tables, and TearDown empties the rights and hooks that would
 * otherwise outlive the fixture. In between, a test writes rows straight into the tables, scripts
 * dialog answers, or plants a trigger that makes inserts fail. Tests that open the card editor
 * also call CreateCardTables after SetUp, since the basic set leaves those tables out.
 */
#include "masterdata/stock/tests/stockfixture.h"

#include "framework/core/appoptions.h"
#include "framework/core/appservices.h"
#include "framework/core/readerwriter.h"
#include "framework/core/userrights.h"
#include "framework/forms/inputdialogs.h"
#include "framework/mainwindow/mainwindowhooks.h"
#include "framework/operations/operationhooks.h"
#include "masterdata/stock/registerstock.h"
#include "schema/builder/dbschemaconnection.h"
#include "schema/builder/sqlitetables.h"

#include <QLineEdit>

void StockTest::SetUp()
{
    OfficeMainTest::SetUp();
    zd::RegisterStock();
    zd::TDbSchemaConnection conn(Conn());
    zd::TSQLiteTables schema;
    zd::TSQLiteTable builder;
    for (const char* table : {"TBLSTOKLAR", "TBLBIRIMLEREX", "TBLDOVIZLER", "IDRESERV", "TBLYAZARKASAKDVDEPARTMANLAR"})
        schema.CreateTable(conn, builder, QLatin1String(table));
}

void StockTest::TearDown()
{
    // The user pointer may be null here, so the rights are reset only when somebody is signed in.
    if (zd::App().activeUser)
        zd::App().activeUser->RightList().Reset();
    // The hooks are reached through a global accessor and keep their targets after the fixture is
    // gone, so they are emptied before the next test starts.
    zd::OperationHooks().SelectBirim = nullptr;
    zd::OperationHooks().ShowYeniStok = nullptr;
    zd::OperationHooks().EditStokKart = nullptr;
    zd::OperationHooks().ShowTopluStok = nullptr;
    zd::OperationHooks().ShowTopluFiyatDegistir = nullptr;
    zd::OperationHooks().ShowDepoDurumuAnaliz = nullptr;
    zd::OperationHooks().ShowDepoDurumu = nullptr;
    zd::OperationHooks().ShowStokListesi = nullptr;
    zd::OperationHooks().ShowSatisFiyatGuncelle = nullptr;
    zd::MainHooks().createProductDM = nullptr;
    OfficeMainTest::TearDown();
}

void StockTest::AddStok(int kartNo, const QString& kod, int birimKartNo, const QString& barkod)
{
    // ANABIRIM refers to the unit row written just below, so both must carry the same birimKartNo.
    // The name is derived from the code: "CANLI" gives "CANLI cinsi".
    Insert("TBLSTOKLAR", {{"KARTNO", kartNo}, {"STOKKODU", kod}, {"CINSI", kod + " cinsi"}, {"ANABIRIM", birimKartNo},
                          {"DELETED", 0}, {"KDV", 8}, {"KDVDAHIL", 1}, {"MALIYET", 2.5}});
    AddBirim(birimKartNo, kartNo, "ADET", barkod);
}

void StockTest::AddBirim(int kartNo, int stokId, const QString& birimAdi, const QString& barkod, const QVariantMap& extra)
{
    QVariantMap row{{"KARTNO", kartNo}, {"STOKID", stokId}, {"BIRIMADI", birimAdi}, {"BARKOD", barkod}, {"CARPAN", 1}};
    // Inserting an existing key replaces its value, so an extra CARPAN of 12 overrides the default
    // 1.
    for (auto it = extra.begin(); it != extra.end(); ++it)
        row.insert(it.key(), it.value());
    Insert("TBLBIRIMLEREX", row);
}

void StockTest::AnswerInputText(const QString& text, bool ok)
{
    // The handler runs after this function has returned, so it captures its arguments by value.
    // The text is set even when the answer is a cancel.
    presenter.OnDialog("TinputTextDlg", [text, ok](QDialog& dialog) {
        static_cast<zd::TinputTextDlg&>(dialog).cxTextEdit1->setText(text);
        return ok ? int(QDialog::Accepted) : int(QDialog::Rejected);
    });
}

void StockTest::GiveRight(int modul, int mask)
{
    // Resetting first makes the given mask the only right the user holds; a second call replaces
    // the first.
    zd::App().activeUser->RightList().Reset();
    zd::App().activeUser->RightList().AddRight(modul, mask);
}

void StockTest::FailInsertsInto(const QString& table)
{
    // ABORT undoes the failing statement only and leaves an open transaction to the caller. The
    // trigger is named after the table, so a second call for the same table in one database fails.
    Conn().Execute("CREATE TRIGGER FAIL_" + table + " BEFORE INSERT ON " + table +
                   " BEGIN SELECT RAISE(ABORT, 'yazılamadı'); END");
}

QString StockTest::OnBaslik()
{
    // The default "<yok>" lets a test tell a missing key from one stored empty.
    return zd::App().options->ReaderWriter()->ReadString("GENEL", "BARKODONBASLIK", "<yok>");
}

void StockTest::CreateCardTables()
{
    zd::TDbSchemaConnection conn(Conn());
    zd::TSQLiteTables schema;
    zd::TSQLiteTable builder;
    for (const char* table : {"TBLCARI", "TBLSTOKGRUPLAR", "TBLBELGEBASLIKLARI", "TBLLOG"})
        schema.CreateTable(conn, builder, QLatin1String(table));
    // Being a plain table, STOKHAREKET takes rows directly, which is how a test gives a card its
    // movements.
    Conn().Execute("CREATE TABLE STOKHAREKET(ID INTEGER PRIMARY KEY, STOKID INTEGER, GIREN NUMERIC(18, 4), "
                   "CIKAN NUMERIC(18, 4), ISLEMTIPI INTEGER)");
    Conn().Execute("CREATE TABLE STOKDURUMU(ID INTEGER PRIMARY KEY, CARIID INTEGER, KAYITTARIHI DATETIME, KARTNO INTEGER, "
                   "TARIH DATETIME, BELGENO NVARCHAR(20), ISLEM NVARCHAR(40), FIRMAADI NVARCHAR(60), AY INTEGER, "
                   "YIL INTEGER, DEPOKODU NVARCHAR(20), BORC NUMERIC(18, 4), ALACAK NUMERIC(18, 4), "
                   "NETFIYATI NUMERIC(18, 4), GIREN NUMERIC(18, 4), CIKAN NUMERIC(18, 4), ISLEMTIPI INTEGER, "
                   "DURUM NUMERIC(18, 4), STOKKARTNO INTEGER)");
}
