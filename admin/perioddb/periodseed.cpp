/*
 * Turns fixed tables of currencies and operations, plus three literal rows, into INSERT statements
 * and runs them in one transaction. The order of the entries matters, because the currency numbers
 * are counted from it.
 */
#include "admin/perioddb/periodseed.h"

#include "platform/db/connection.h"

namespace zd {

namespace {

struct TCurrencySeed {
    const char* sembol;
    const char* aciklama;
    const char* ulke;
};

// The position in this table becomes the KARTNO: USD is first and gets 1, EUR is eleventh and gets
// 11. Inserting or moving an entry renumbers those after it, so a new currency belongs at the end.
constexpr TCurrencySeed kCurrencies[] = {
    {"USD", "AMERİKAN DOLARI", "A.B.D."},      {"CAD", "KANADA DOLARI", "KANADA"},
    {"DKK", "DANİMARKA KRONU", "DANİMARKA"},   {"SEK", "İSVEÇ KRONU", "İSVEÇ"},
    {"CHF", "İSVİÇRE FRANGI", "İSVİÇRE"},      {"NOK", "NORVEÇ KRONU", "NORVEÇ"},
    {"JPY", "JAPON YENİ", "JAPONYA"},          {"SAR", "SUUDİ ARAB. RİYALİ", "SUUDİ ARABİSTAN"},
    {"KWD", "KUVEYT DİNARI", "KUVEYT"},        {"AUD", "AVUSTRALYA DOLARI", "AVUSTRALYA"},
    {"EUR", "EURO", "AVRUPA BİRLİĞİ"},         {"GBP", "STERLİN", "İNGİLTERE"},
    {"RUB", "RUS RUBLESİ", "RUSYA"},           {"RON", "YENİ RUMEN LEYİ", "ROMANYA"},
    {"PKR", "PAKİSTAN RUPİSİ", "PAKİSTAN"},    {"IRR", "İRAN RİYALİ", "İRAN"},
    {"CNY", "ÇİN YUANI", "ÇİN"},               {"BGN", "BULGAR LEVASI", "BULGARİSTAN"},
};

// Each pair is KOD and ACIKLAMA. No number is written for operations, so only the insert order
// follows the table.
constexpr const char* kOperations[][2] = {
    {"DOKUMA", "TEZGAH DOKUMA"},       {"ÇİTİ", "ÇİTİ KONTROL"},
    {"LARK", "HALI LARKLAMA"},         {"TRAŞ", "YÜZEY TRAŞLAMA"},
    {"TERZİ", "OVERLOK/SAÇAK/BANT DİKİMİ"}, {"SUFLE", "KENAR BANDI DÜZENLEME"},
    {"YAPIŞTIRMA", "BANT YAPIŞTIRMA"}, {"OYMA", "HALI OYMASI"},
    {"ŞİRİNK", "POŞETLEME"},
};

}  // namespace

QStringList PeriodSeedStatements()
{
    QStringList statements{
        QStringLiteral("INSERT INTO TBLKASALAR(KASAADI, ACIKLAMA, DELETED) VALUES('MERKEZ', 'Merkez Kasa', 0)"),
        QStringLiteral("INSERT INTO TBLDEPOLAR(KOD, ACIKLAMA, KARTNO, DELETED) VALUES('MERKEZ', 'MERKEZ  DEPO', 1, 0)"),
        QStringLiteral("INSERT INTO TBLDEPOLAR(KOD, ACIKLAMA, KARTNO, DELETED) VALUES('HURDA', 'HURDA  DEPOSU', 2, 0)"),
    };
    int kartNo = 0;
    // The texts are placed between single quotes as they stand, so a table entry must not contain
    // a single quote.
    for (const TCurrencySeed& c : kCurrencies)
        statements << QStringLiteral("INSERT INTO TBLDOVIZLER(SEMBOL, ACIKLAMA, ULKE, KARTNO, DELETED) "
                                     "VALUES('%1', '%2', '%3', %4, 0)")
                          .arg(QString::fromUtf8(c.sembol), QString::fromUtf8(c.aciklama),
                               QString::fromUtf8(c.ulke))
                          .arg(++kartNo);
    for (const auto& op : kOperations)
        statements << QStringLiteral("INSERT INTO TBLOPERASYONLAR(KOD, ACIKLAMA, ISLEMSURESI) VALUES('%1', '%2', 0)")
                          .arg(QString::fromUtf8(op[0]), QString::fromUtf8(op[1]));
    return statements;
}

void WritePeriodSeedRows(Connection& conn)
{
    TransactionScope scope(conn);
    for (const QString& statement : PeriodSeedStatements())
        conn.Execute(statement);
    // Reached only when every insert has succeeded; an exception from Execute leaves the scope
    // uncommitted.
    scope.Commit();
}

}  // namespace zd
