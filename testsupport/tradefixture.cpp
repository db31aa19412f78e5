/*
 * Extends the office fixture with tables built from the SQLite schema and a small set of linked
 * rows. Set-up runs the base first, because the tables are created on its connection, and inserts
 * only once they exist. Rights and record pages are left to each test, which turns them on through
 * two helpers that change the global active user and the main window. Tear-down resets the rights
 * before the base is taken down.
 */
#include "testsupport/tradefixture.h"

#include "framework/core/userrights.h"
#include "framework/records/userfields.h"
#include "platform/db/databasename.h"
#include "schema/builder/dbschemaconnection.h"
#include "schema/builder/sqlitetables.h"
#include "schema/tables/tablegroups.h"

void TradeDataTest::SetUp()
{
    OfficeMainTest::SetUp();
    zd::TDbSchemaConnection conn(Conn());
    zd::TSQLiteTables schema;
    zd::TSQLiteTable builder;
    for (const char* table : {"TBLSATFATBASLIK", "TBLSATFATHAREKET", "TBLCARI", "TBLPERSONEL", "TBLDOVIZLER", "TBLKURLAR",
                              "TBLDEPOLAR", "TBLSTOKLAR", "TBLBIRIMLEREX", "IDRESERV", "TBLBELGEBASLIKLARI", "TBLLOG",
                              "TBLKULLANICITANIMLIALANLAR", "TBLKULLANICITANIMLIDEGERLER", "TBLFATURAKAPAT",
                              "TBLTEVKIFATORANLARI", "TBLRENKLER", "TBLBEDENLER", "TBLAMBALAJ", "TBLSTOKHAREKETTANIMLAR",
                              "TBLPROTOKOLBASLIK", "TBLPROTOKOLCARI", "TBLPROTOKOLSTOK", "TBLPROTOKOLKAMPANYA"})
        schema.CreateTable(conn, builder, QLatin1String(table));
    Insert("TBLDOVIZLER", {{"ID", 1}, {"KARTNO", 1}, {"SEMBOL", "USD"}, {"DELETED", 0}});
    // All four rates differ, so a result shows which day and side was used: 30 or 31 on the first
    // day, 32 or 33 on the second.
    Insert("TBLKURLAR", {{"TARIH", Day1().toString("yyyy-MM-dd 00:00:00")}, {"DOVIZID", 1}, {"ALIS", 30.0}, {"SATIS", 31.0}});
    Insert("TBLKURLAR", {{"TARIH", Day2().toString("yyyy-MM-dd 00:00:00")}, {"DOVIZID", 1}, {"ALIS", 32.0}, {"SATIS", 33.0}});
    Insert("TBLPERSONEL", {{"ID", 1}, {"KARTNO", 7}, {"AD", "Ali"}, {"SOYAD", "Veli"}, {"PERSONELTIP", 1}, {"DEPO", 1}});
    Insert("TBLCARI", {{"KARTNO", 1}, {"FIRMAKODU", "C001"}, {"FIRMAADI", "Deniz Gıda"}, {"FIRMAUNVANI", "Deniz Gıda Ltd."},
                       {"FIRMATIPI", 0}, {"DOVIZID", 0}, {"BAKIYE", 1234.5}, {"TLBAKIYE", 1234.5}, {"DELETED", 0}});
    // The two balances agree at the first day's buying rate: -1234.5 × 30.0 = -37035.0. A change
    // to one of these numbers needs the others changed too.
    Insert("TBLCARI", {{"KARTNO", 2}, {"FIRMAKODU", "C002"}, {"FIRMAADI", "Atlas Export"}, {"FIRMAUNVANI", "Atlas Export Inc."},
                       {"FIRMATIPI", 0}, {"DOVIZID", 1}, {"KURUYGULAMATIPI", 1}, {"BAKIYE", -1234.5}, {"TLBAKIYE", -37035.0},
                       {"DELETED", 0}});
    Insert("TBLDEPOLAR", {{"ID", 1}, {"KARTNO", 1}, {"KOD", "MERKEZ"}, {"ACIKLAMA", "Merkez Depo"}, {"DELETED", 0}});
    Insert("TBLDEPOLAR", {{"ID", 2}, {"KARTNO", 2}, {"KOD", "ARAC"}, {"ACIKLAMA", "Araç Deposu"}, {"DELETED", 0}});
    Insert("TBLSTOKLAR", {{"KARTNO", 1}, {"STOKKODU", "S001"}, {"CINSI", "Su 0,5 lt"}, {"ANABIRIM", "ADET"}, {"KDV", 10},
                          {"GIREN", 0}, {"CIKAN", 0}, {"DELETED", 0}});
    Insert("TBLBIRIMLEREX", {{"KARTNO", 1}, {"STOKID", 1}, {"BIRIMADI", "ADET"}, {"CARPAN", 1}, {"SATISFIYATI1", 5.0}});
    // The unit of 12 has its own price, 55.0 and not 12 × 5.0 = 60.0, so a price read from this
    // row can be told from one multiplied out.
    Insert("TBLBIRIMLEREX", {{"KARTNO", 2}, {"STOKID", 1}, {"BIRIMADI", "KOLİ"}, {"CARPAN", 12}, {"SATISFIYATI1", 55.0}});
}

void TradeDataTest::TearDown()
{
    // GoogleTest runs TearDown even after a fatal failure in SetUp, so there may be no active user
    // yet.
    if (zd::App().activeUser)
        zd::App().activeUser->RightList().Reset();
    OfficeMainTest::TearDown();
}

void TradeDataTest::SetRight(int modul, int right)
{
    // Needs a signed-in user, so call it after SetUp has succeeded.
    zd::App().activeUser->RightList().AddRight(modul, right);
}

void TradeDataTest::EnableRecordPages()
{
    main->HaveUserFields = true;
    main->HaveUserTables = true;
    main->HaveUserBelge = true;
    const zd::TUserFieldNames names;
    main->UserFieldsTableName = names.fieldsTable;
    main->UserFieldsIndexName = names.fieldsIndex;
    main->UserFieldsDataTableName = names.dataTable;
    main->UserFieldsDataIndexName = names.dataIndex;
    // The attachments live in a database file of their own, so they need a connection besides the
    // fixture's.
    zd::Connection belgeler;
    belgeler.Settings().driver = zd::DbDriver::SQLite;
    belgeler.Settings().database = zd::SqliteDatabaseFile(QStringLiteral("DONEMBELGELER"));
    // One list serves both as the schema's definitions and as the tables to create, so the two
    // cannot drift apart.
    const QList<zd::schema::TableDef> tables = zd::schema::AttachmentTables();
    zd::TSQLiteTables schema(tables);
    zd::TDbSchemaConnection target(belgeler);
    zd::TSQLiteTable builder;
    schema.CreateTableList(target, builder, tables);
    belgeler.Close();
}
