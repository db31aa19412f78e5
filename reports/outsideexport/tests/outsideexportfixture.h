/*
 * Prepares both sides of an export for the tests: source tables with accounts, stock cards and
 * units in the period database, and an SQLite outside database with empty movement tables. SetUp
 * also writes the option that names the outside database, so a test can construct an exporter
 * straight away. Tests then add documents through AddInvoice and AddLine, run the export, and read
 * the result back through m_outside or Entegre.
 */
#pragma once

#include "framework/core/appoptions.h"
#include "platform/db/connection.h"
#include "platform/db/databasename.h"
#include "platform/text/clock.h"
#include "reports/outsideexport/mikrocolumns.h"
#include "schema/builder/dbschemaconnection.h"
#include "schema/builder/sqlitetables.h"
#include "testsupport/officefixture.h"

#include <QVariantList>

// A period database with two accounts, two stock cards with units, and the outside
// database "MIKRODB" whose tables the test makes (the export never creates them).
class OutsideExportFixture : public OfficeMainTest {
protected:
    void SetUp() override
    {
        // Must come first: the lines below already use Conn() and main.
        OfficeMainTest::SetUp();
        // A fixed time makes the "today" columns predictable. The 14:30 also shows that the time
        // of day is dropped, since the tests expect 2024-05-20 00:00:00.
        zd::Clock::SetFixed(QDateTime(QDate(2024, 5, 20), QTime(14, 30)));
        zd::TDbSchemaConnection conn(Conn());
        zd::TSQLiteTables schema;
        zd::TSQLiteTable builder;
        for (const char* table : {"TBLCARI", "TBLSTOKLAR", "TBLBIRIMLEREX", "TBLSATFATBASLIK", "TBLSATFATHAREKET",
                                  "TBLSATIRSBASLIK", "TBLSATIRSHAREKET", "TBLALIRSBASLIK", "TBLALIRSHAREKET",
                                  "TBLDEPOHAREKETBASLIK", "TBLDEPOHAREKETHAREKET"})
            schema.CreateTable(conn, builder, QLatin1String(table));
        // The export builds a document's series from the account name: "ABC Gıda Ltd" becomes
        // "ABCGıd", the first six characters without the space. The second account gives "BozukF",
        // by which a test's trigger picks out its document.
        Conn().Execute("INSERT INTO TBLCARI(KARTNO, FIRMAKODU, FIRMAADI, DELETED) VALUES(1, 'C001', 'ABC Gıda Ltd', 0)");
        Conn().Execute("INSERT INTO TBLCARI(KARTNO, FIRMAKODU, FIRMAADI, DELETED) VALUES(2, 'C002', 'Bozuk Firma', 0)");
        Conn().Execute("INSERT INTO TBLSTOKLAR(KARTNO, STOKKODU, CINSI) VALUES(10, 'S10', 'Çay')");
        Conn().Execute("INSERT INTO TBLSTOKLAR(KARTNO, STOKKODU, CINSI) VALUES(11, 'S11', 'Şeker')");
        Conn().Execute("INSERT INTO TBLBIRIMLEREX(KARTNO, STOKID, BIRIMADI) VALUES(100, 10, 'KOLI')");
        Conn().Execute("INSERT INTO TBLBIRIMLEREX(KARTNO, STOKID, BIRIMADI) VALUES(110, 11, 'ADET')");
        // Has to be written before an exporter is constructed, because the constructor reads the
        // options.
        main->Options().ReaderWriter()->WriteString("MIKRO", "DATABASE", "MIKRODB");
        m_outside.Settings().driver = zd::DbDriver::SQLite;
        // Names the same file the exporter derives from the option, so the tests look at what it
        // wrote through a connection of their own.
        m_outside.Settings().database = zd::SqliteDatabaseFile(QStringLiteral("MIKRODB"));
        // The tables take their columns from the lists the export itself uses, so they follow a
        // change there. They have no declared types, and SQLite then stores values as they are
        // bound.
        for (bool stock : {true, false}) {
            QStringList columns;
            for (const zd::OutsideColumn& column : stock ? zd::StokHareketColumns(false) : zd::CariHareketColumns())
                columns << column.name;
            m_outside.Execute(QStringLiteral("CREATE TABLE %1(%2)")
                                  .arg(stock ? "STOK_HAREKETLERI" : "CARI_HESAP_HAREKETLERI", columns.join(", ")));
        }
        // Only S10 is known outside, with KOLI as its second unit. S11 is left out on purpose, to
        // reach the fallback to unit 1.
        m_outside.Execute("CREATE TABLE STOKLAR(sto_kod, sto_birim1_ad, sto_birim2_ad, sto_birim3_ad, sto_birim4_ad)");
        m_outside.Execute("INSERT INTO STOKLAR VALUES('S10', 'ADET', 'KOLI', 'PAKET', '')");
    }
    void TearDown() override
    {
        m_outside.Close();
        OfficeMainTest::TearDown();
    }
    // The amounts are chosen for their results: 118.005 less 18 tax is a net of 100.005, exported
    // as 100.01, and the discounts 1, 2 and 3 add up to 6. The table name is put into the text
    // because SQL cannot bind one. ENTEGRE starts at 0, not yet exported.
    void AddInvoice(const char* header, int kartNo, int cariId, const char* belgeNo)
    {
        Conn().Execute(QStringLiteral("INSERT INTO %1(KARTNO, CARIID, OZELKOD1, KAYITTARIHI, TARIH, KDV, BELGENO, TUTARI, "
                                      "SATIRISKONTOSU, ALTISKONTO1, ALTISKONTO2, PERSONELID, DEPOID, ENTEGRE) "
                                      "VALUES(:K, :C, 'Özel', '2024-05-02 09:15:00', '2024-05-01 00:00:00', 18, :B, 118.005, "
                                      "1, 2, 3, 7, 3, 0)")
                           .arg(header),
                       {{"K", kartNo}, {"C", cariId}, {"B", belgeNo}});
    }
    // Quantity comes before price in the arguments but after it in the column list; the named
    // parameters keep them apart. FATURAID holds the header's KARTNO, for waybills and transfers
    // too.
    void AddLine(const char* lines, int faturaId, int stokId, int birimId, double miktar, double fiyat)
    {
        Conn().Execute(QStringLiteral("INSERT INTO %1(FATURAID, STOKID, BIRIMID, KDV, FIYATI, MIKTARI) "
                                      "VALUES(:F, :S, :B, 18, :P, :M)")
                           .arg(lines),
                       {{"F", faturaId}, {"S", stokId}, {"B", birimId}, {"P", fiyat}, {"M", miktar}});
    }
    // Collects the first column of each row, so a query should select one value.
    QVariantList OutsideValues(const QString& sql)
    {
        QVariantList values;
        for (const QVariantList& row : m_outside.Fetch(sql).rows)
            values << row.value(0);
        return values;
    }
    // The row must exist, since the first one is read without a check. A NULL mark would read as
    // 0.
    int Entegre(const char* table, int kartNo)
    {
        return Conn().Fetch(QStringLiteral("Select ENTEGRE From %1 Where KARTNO = %2").arg(table).arg(kartNo)).rows.at(0).value(0).toInt();
    }

    zd::Connection m_outside;
};
