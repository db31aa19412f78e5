/*
 * Prepares a database for the cash tests and offers helpers that write movements straight into the
 * tables, past the saving routines and their audit rows. SetUp adds the cash tables, the view over
 * them and a few fixed records to the trade fixture. Each helper returns the ID of the line it
 * made, the one the view shows, and documents take their numbers from one shared counter.
 */
#include "finance/cash/tests/cashfixture.h"

#include "framework/data/basetable.h"
#include "schema/builder/dbschemaconnection.h"
#include "schema/builder/sqlitetables.h"
#include "schema/views/periodviews.h"

void CashTest::SetUp()
{
    // The base comes first: the schema builder below works on its connection.
    TradeDataTest::SetUp();
    zd::TDbSchemaConnection conn(Conn());
    zd::TSQLiteTables schema;
    zd::TSQLiteTable builder;
    for (const char* table :
         {"TBLKASALAR", "TBLKASAISLEMLER", "TBLKASAHAREKET", "TBLDEVIR", "TBLCARIGELIRGIDER", "TBLCARIGIRIS",
          "TBLCARIGIRISDETAY", "TBLCARICIKIS", "TBLCARICIKISDETAY", "TBLCARIGIRISTAHSIL", "TBLCARIGIRISTAHSILDETAY",
          "TBLCARICIKISTAHSIL", "TBLCARICIKISTAHSILDETAY", "TBLCEKGIRIS", "TBLSENETGIRIS", "TBLVISAGIRIS",
          "TBLBANKANAKITGIRIS", "TBLBANKANAKITGIRISDETAY", "TBLBANKANAKITCIKIS", "TBLBANKANAKITCIKISDETAY",
          "TBLBANKALAR", "TBLPERSONELHAREKET"})
        schema.CreateTable(conn, builder, QLatin1String(table));
    // Created after the tables, since reading the view fails while a table it names does not
    // exist.
    Conn().Execute(zd::PeriodViewText(QStringLiteral("KASAHAREKET"), builder));
    // Boxes and kinds get their IDs from the order of insertion, and tests use 1 and 2 as
    // literals, so keep this order.
    Insert("TBLKASALAR", {{"KASAADI", "Merkez"}, {"ACIKLAMA", "Merkez Kasa"}, {"DELETED", 0}});
    Insert("TBLKASALAR", {{"KASAADI", "Şube"}, {"ACIKLAMA", "Şube Kasası"}, {"DELETED", 0}});
    Insert("TBLKASAISLEMLER", {{"ISLEMADI", "Satış Geliri"}, {"TIP", 0}, {"DELETED", 0}});
    Insert("TBLKASAISLEMLER", {{"ISLEMADI", "Kira"}, {"TIP", 1}, {"DELETED", 0}});
    Insert("TBLDOVIZLER", {{"ID", 2}, {"KARTNO", 2}, {"SEMBOL", "EUR"}, {"DELETED", 0}});
    Insert("TBLBANKALAR", {{"KARTNO", 1}, {"BANKAADI", "Ziraat"}, {"SUBE", "Merkez"}, {"DOVIZID", 0}, {"DELETED", 0}});
}

// The amount is given without a sign; the kind decides the side, 1 into the box and 2 out of it.
int CashTest::Manual(int kasa, int islem, double tutar, const QDate& day, int paraBirimi, const QString& time)
{
    Insert("TBLKASAHAREKET", {{"TARIH", Stamp(day, time)}, {"KASA", kasa}, {"ISLEM", islem}, {"TUTAR", tutar},
                              {"PARABIRIMI", paraBirimi}, {"ACIKLAMA", "El ile"}});
    return int(Conn().LastInsertId());
}

int CashTest::VoucherLine(bool in, int kasa, int evrakTipi, double tutar, const QDate& day, int dovizId,
                          const QString& time)
{
    const QString header = in ? QStringLiteral("TBLCARIGIRIS") : QStringLiteral("TBLCARICIKIS");
    // The line refers to this number through BASLIKID, not to the header's ID.
    const int kartNo = m_nextHeader++;
    Insert(header, {{"KARTNO", kartNo}, {"CARIID", 1}, {"TARIH", Stamp(day, time)}, {"KAYITTARIHI", Stamp(day, time)},
                    {"KASA", kasa}, {"BELGENO", QStringLiteral("V%1").arg(kartNo)}, {"DELETED", 0}});
    Insert(header + QStringLiteral("DETAY"),
           {{"BASLIKID", kartNo}, {"ISLEM", evrakTipi}, {"TUTAR", tutar}, {"DOVIZID", dovizId}, {"VADE", Stamp(day)}});
    // Read after the second insert, so it is the ID of the line, as KasaHareketBelgesi expects it.
    return int(Conn().LastInsertId());
}

// The cash box stands on the line as KASAID, not on the header as with vouchers. Any type other
// than 13 is written as a withdrawal.
int CashTest::BankCash(int islemTipi, int kasa, double tutar, const QDate& day)
{
    const QString header = islemTipi == 13 ? QStringLiteral("TBLBANKANAKITGIRIS") : QStringLiteral("TBLBANKANAKITCIKIS");
    const int kartNo = m_nextHeader++;
    Insert(header, {{"KARTNO", kartNo}, {"BANKAID", 1}, {"TARIH", Stamp(day)}, {"KAYITTARIHI", Stamp(day)}, {"DELETED", 0}});
    Insert(header + QStringLiteral("DETAY"), {{"BASLIKID", kartNo}, {"KASAID", kasa}, {"TUTAR", tutar}});
    return int(Conn().LastInsertId());
}

QStringList CashTest::LogOf(int modul, int kayitNo)
{
    return Column(QStringLiteral("SELECT ISLEM FROM TBLLOG WHERE MODUL = %1 AND KAYITNO = %2 ORDER BY ID").arg(modul).arg(kayitNo));
}
