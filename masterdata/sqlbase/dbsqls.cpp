/*
 * Builds the account, stock and bank statements with their running balances, and counts card
 * codes, invoice closings and document lines. Each statement has two steps: a Create method sets
 * the query's text and opens it, then the matching Calc method walks the open rows and writes the
 * balance so far into a status column. The balances depend on the ORDER BY set in the first step.
 * Columns that need a different expression or type on SQLite are written as {iif (SQLITE, ...,
 * ...)} switches inside the SQL text.
 */
#include "masterdata/sqlbase/dbsqls.h"

#include "framework/data/basedatamod.h"
#include "framework/data/basetable.h"
#include "framework/mainwindow/commonmain.h"
#include "framework/records/sqlnames.h"
#include "platform/db/dberror.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/text/displayformat.h"
#include "platform/text/sqltext.h"

#include <QStringList>
#include <functional>

namespace zd {

namespace {

// Turns a missing main window or data module into a DbError, so callers can use the reference
// without a test of their own.
TBaseDataModule& DataModule()
{
    TBaseDataModule* dm = MainForm() ? MainForm()->DataMod() : nullptr;
    if (!dm)
        throw DbError(QStringLiteral("Veritabanı bağlantısı yok"));
    return *dm;
}

std::unique_ptr<TBaseTable> Builder()
{
    return MainForm()->CreateTableBuilder();
}

void RebuildAndOpen(TQuery& q, const QString& select, const QString& whereStr, const QString& order)
{
    // Closed before its text changes, then reopened. whereStr is a finished condition without the
    // word Where; when it is empty the clause is left out and the query returns every row.
    q.Close();
    QString sql = select;
    if (!whereStr.isEmpty())
        sql += QStringLiteral("\nWhere ") + whereStr;
    q.SetSQLText(sql + u'\n' + order);
    q.Open();
}

// Walks the fetched rows from the first, writing into the held rows only, then returns to
// the row the caller was on.
void ForEachRow(TQuery& q, const std::function<void()>& perRow)
{
    if (!q.Active())
        return;
    // The guard lives until the function returns, so it also covers the step back to the
    // remembered row.
    const ControlsGuard guard(q);
    const int recNo = q.RecNo();
    for (q.First(); !q.Eof(); q.Next())
        perRow();
    q.SetRecNo(recNo);
}

// A column the query may lack counts 0, as a NULL value does (AsFloat reads it so);
// looked up once per query.
double Number(const TField* f)
{
    return f ? f->AsFloat() : 0;
}

int CountOf(const QString& sql)
{
    return DataModule().GetDBValue(sql).toInt();
}

bool KodMevcut(const QString& table, const QString& field, const QString& index, const QString& code,
               const QString& kartNo)
{
    return CountOf(KodSayimSql(*Builder(), table, field, index, code, kartNo)) > 0;
}

}  // namespace

// Gives the column one name on both databases, with the type written into the alias for SQLite.
// For TUTARI with type NUMERIC(50, 8) and 2 decimals, SQLite gets CARIDOKUM.TUTARI AS
// "TUTARI::NUMERIC(50, 8)" and the other side ROUND(CARIDOKUM.TUTARI, 2) AS TUTARI. Rounding
// happens on the other side only, and a negative decimals leaves it out.
QString TypedColumn(const QString& expr, const QString& alias, const QString& sqliteType, int decimals)
{
    const QString other = decimals < 0 ? expr : QStringLiteral("ROUND(%1, %2)").arg(expr).arg(decimals);
    return QStringLiteral("{iif (SQLITE, %1 AS \"%2::%3\", %4 AS %2)}").arg(expr, alias, sqliteType, other);
}

// Counts the undeleted cards that hold the code, leaving out the card being edited. Code B1 with
// card 7 ends in BANKAKODU = 'B1' And KARTNO <> 7. An empty kartNo, as for a card not yet stored,
// excludes nothing.
QString KodSayimSql(const TBaseTable& builder, const QString& table, const QString& field, const QString& index,
                    const QString& code, const QString& kartNo)
{
    const QString hint = index.isEmpty() ? QString() : builder.WithIndex(index);
    // One arg call fills all the places together, so a %1 inside the code itself isn't taken for a
    // placeholder.
    QString sql = QStringLiteral("Select COUNT(*) AS ADET FROM %1 %2 Where DELETED = 0 AND %3 = %4")
                      .arg(table, hint, field, QuotedStr(code));
    if (!kartNo.isEmpty()) {
        // The card number enters the text as a number only.
        bool ok = false;
        // Blanks around the number are accepted, so " 12 " gives 12, while "12a" ends in the
        // DbError below.
        const qint64 number = kartNo.trimmed().toLongLong(&ok);
        if (!ok)
            throw DbError(QStringLiteral("Geçersiz kart numarası: ") + kartNo);
        sql += QStringLiteral(" And KARTNO <> ") + QString::number(number);
    }
    return sql;
}

// True when an undeleted card other than kartNo already uses the code.
bool CariKoduMevcut(const QString& code, const QString& kartNo)
{
    return KodMevcut(QStringLiteral("TBLCARI"), QStringLiteral("FIRMAKODU"), QStringLiteral("TBLCARI_FIRMAKODU"), code,
                     kartNo);
}

bool StokKoduMevcut(const QString& code, const QString& kartNo)
{
    return KodMevcut(QStringLiteral("TBLSTOKLAR"), QStringLiteral("STOKKODU"), QStringLiteral("TBLSTOKLAR_STOKKODU"),
                     code, kartNo);
}

// No index name is passed here, so the text carries no index hint.
bool BankaKoduMevcut(const QString& code, const QString& kartNo)
{
    return KodMevcut(QStringLiteral("TBLBANKALAR"), QStringLiteral("BANKAKODU"), QString(), code, kartNo);
}

// Adds two counts from the closing table: rows where the document is the closed one and rows where
// it is the closing one. An islem of -1 replaces the first count with 0. With islem -1, type 2 and
// number 15, only rows with KAPATBELGETIPI = 2 and KAPATBELGENO = 15 count.
int GetFaturaKapatCount(int islem, int kapatBelgeTipi, int belgeNo)
{
    const auto builder = Builder();
    const QString hint = builder->WithIndex(QStringLiteral("TBLFATURAKAPAT_INDEX"));
    const QString first =
        islem == -1 ? QStringLiteral("0")
                    : builder->WithIsNull(QStringLiteral("(Select COUNT(*) FROM TBLFATURAKAPAT %1 Where ISLEM = %2 "
                                                         "AND BELGENO = %3)")
                                              .arg(hint)
                                              .arg(islem)
                                              .arg(belgeNo),
                                          QStringLiteral("0"));
    const QString second = builder->WithIsNull(
        QStringLiteral("(Select COUNT(*) FROM TBLFATURAKAPAT %1 Where KAPATBELGETIPI = %2 AND KAPATBELGENO = %3)")
            .arg(hint)
            .arg(kapatBelgeTipi)
            .arg(belgeNo),
        QStringLiteral("0"));
    return CountOf(QStringLiteral("Select %1 + %2 AS ADET").arg(first, second));
}

int GetDetayCount(const QString& tableName, int baslikId, const QString& condition)
{
    // Checked before use, because the name enters the text twice: as the table and, with _BASLIK
    // added, as the index. TBLSATFATHAREKET thus asks for TBLSATFATHAREKET_BASLIK. The condition
    // is appended as it stands, without a leading AND.
    CheckSqlName(tableName);
    QString sql = QStringLiteral("Select COUNT(*) AS ADET FROM %1 %2 Where BASLIKID = %3")
                      .arg(tableName, Builder()->WithIndex(tableName + QStringLiteral("_BASLIK")))
                      .arg(baslikId);
    if (!condition.isEmpty())
        sql += QStringLiteral(" AND ") + condition;
    return CountOf(sql);
}

// The letter carries the sign, so the number itself is written without one: -70 reads 70.00 A, 70
// reads 70.00 B, and zero gets a dash.
QString BakiyeToText(double value)
{
    if (value == 0)
        return FormatFloat(QStringLiteral(",0.00 -"), 0);
    return FormatFloat(value < 0 ? QStringLiteral(",0.00 A") : QStringLiteral(",0.00 B"), qAbs(value));
}

// Does nothing for a field the query lacks, so callers can pass a fixed list of names. Fields that
// are neither whole nor floating numbers keep their format.
void SetNumericDisplayFormat(TQuery& q, const QString& fieldName)
{
    TField* field = q.FindField(fieldName);
    if (!field)
        return;
    if (IsIntegerType(field->DataType()))
        field->SetDisplayFormat(QStringLiteral("#,#0"));
    else if (IsFloatType(field->DataType()))
        field->SetDisplayFormat(QStringLiteral("#,#0.#0"));
}

void TSQLBase::CreateCariHesapQuery(TQuery& q, const QString& whereStr)
{
    const QString numeric = QStringLiteral("NUMERIC(50, 8)");
    QStringList columns = {QStringLiteral("TBLCARI.FIRMAADI"),   QStringLiteral("CARIDOKUM.ID"),
                           QStringLiteral("CARIDOKUM.CARIID"),   QStringLiteral("CARIDOKUM.KAYITTARIHI"),
                           QStringLiteral("CARIDOKUM.KARTNO"),   QStringLiteral("CARIDOKUM.TARIH"),
                           QStringLiteral("CARIDOKUM.BELGENO"),  QStringLiteral("CARIDOKUM.ACIKLAMA"),
                           QStringLiteral("CARIDOKUM.ISLEM"),    QStringLiteral("CARIDOKUM.DOVIZ"),
                           QStringLiteral("CARIDOKUM.AY"),       QStringLiteral("CARIDOKUM.YIL"),
                           QStringLiteral("CARIDOKUM.TLDURUM"),  QStringLiteral("CARIDOKUM.CARIDURUM")};
    columns << TypedColumn(QStringLiteral("CARIDOKUM.TUTARI"), QStringLiteral("TUTARI"), numeric, 2)
            << TypedColumn(QStringLiteral("CARIDOKUM.ISLEMTIPI"), QStringLiteral("ISLEMTIPI"), QStringLiteral("Integer"))
            << TypedColumn(QStringLiteral("CARIDOKUM.KUR"), QStringLiteral("KUR"), numeric);
    for (const char* amount : {"BORC", "TLALACAK", "TLBORC", "CARIBORC", "CARIALACAK", "ALACAK"})
        columns << TypedColumn(QStringLiteral("CARIDOKUM.") + QLatin1String(amount), QLatin1String(amount), numeric, 2);
    // Splits one weight column in two by operation type. A row of type 175 with 12.3456 kg gives
    // GIRENKG 12.346 and CIKANKG 0; a type outside both lists gives 0 in each.
    const QString weight = QStringLiteral("CASE WHEN CARIDOKUM.ISLEMTIPI IN (%1) THEN ROUND(CARIDOKUM.TOPLAMKG, 3) ELSE 0 END");
    columns << TypedColumn(weight.arg(QStringLiteral("174, 177")), QStringLiteral("CIKANKG"), numeric)
            << TypedColumn(weight.arg(QStringLiteral("175, 176")), QStringLiteral("GIRENKG"), numeric);
    RebuildAndOpen(q,
                   QStringLiteral("Select ") + columns.join(QStringLiteral(", ")) +
                       QStringLiteral("\nFROM CARIDOKUM LEFT OUTER JOIN TBLCARI ON TBLCARI.KARTNO = CARIDOKUM.CARIID"),
                   whereStr, QStringLiteral("ORDER BY CARIDOKUM.TARIH, CARIDOKUM.KAYITTARIHI"));
}

void TSQLBase::CalcCariHesapDetay(TQuery& q)
{
    if (!q.Active())
        return;
    for (const char* field : {"TLALACAK", "TLBORC", "KUR", "BORC", "ALACAK", "CARIBORC", "CARIALACAK"})
        SetNumericDisplayFormat(q, QLatin1String(field));
    // Both totals start at 0 on the first fetched row, so rows shut out by whereStr don't count. A
    // TLBORC of 100 followed by a TLALACAK of 30 shows 100.00 B, then 70.00 B.
    double lira = 0;
    double account = 0;
    TField& tlDurum = q.FieldByName(QStringLiteral("TLDURUM"));
    TField& cariDurum = q.FieldByName(QStringLiteral("CARIDURUM"));
    const TField* tlAlacak = q.FindField(QStringLiteral("TLALACAK"));
    const TField* tlBorc = q.FindField(QStringLiteral("TLBORC"));
    const TField* cariAlacak = q.FindField(QStringLiteral("CARIALACAK"));
    const TField* cariBorc = q.FindField(QStringLiteral("CARIBORC"));
    ForEachRow(q, [&] {
        lira = lira - Number(tlAlacak) + Number(tlBorc);
        account = account - Number(cariAlacak) + Number(cariBorc);
        tlDurum.WriteBuffer(BakiyeToText(lira));
        cariDurum.WriteBuffer(BakiyeToText(account));
    });
}

// Converts quantities to the card's main unit by dividing by CARPAN: 30 with a CARPAN of 12 gives
// 2.5. A CARPAN of 0 gives 0 in the CASE branch; SQLite returns NULL for it, which the running
// total also counts as 0.
void TSQLBase::CreateStokDurumuQuery(TQuery& q, const QString& whereStr)
{
    const auto builder = Builder();
    // SQLite divides whole numbers as whole numbers: 30 / 12 would give 2.
    const QString quantity =
        QStringLiteral("{iif (SQLITE, S.%1 * 1.0 / B.CARPAN AS \"%1::Numeric(18, 4)\", "
                       "CASE WHEN B.CARPAN <> 0 THEN S.%1 / B.CARPAN ELSE 0 END AS %1)}");
    // For rows of the same date and entry time, the higher ISLEMTIPI comes first, and the running
    // stock follows that order.
    RebuildAndOpen(q,
                   QStringLiteral("Select S.ID, S.CARIID, S.KAYITTARIHI, S.KARTNO, S.TARIH, S.BELGENO, S.ISLEM, "
                                  "S.FIRMAADI, S.AY, S.YIL, S.DEPOKODU, S.BORC, S.ALACAK, S.NETFIYATI, %1, %2, "
                                  "S.ISLEMTIPI, S.DURUM\nFROM STOKDURUMU S LEFT OUTER JOIN TBLSTOKLAR ST %3 ON "
                                  "S.STOKKARTNO = ST.KARTNO LEFT OUTER JOIN TBLBIRIMLEREX B %4 ON ST.ANABIRIM = "
                                  "B.KARTNO")
                       .arg(quantity.arg(QStringLiteral("GIREN")), quantity.arg(QStringLiteral("CIKAN")),
                            builder->WithIndex(QStringLiteral("TBLSTOKLAR_KARTNO")),
                            builder->WithIndex(QStringLiteral("TBLBIRIMLEREX_KARTNO"))),
                   whereStr, QStringLiteral("ORDER BY TARIH, S.KAYITTARIHI, ISLEMTIPI DESC"));
}

void TSQLBase::CalcStokDurumu(TQuery& q)
{
    if (!q.Active())
        return;
    for (const char* field : {"GIREN", "CIKAN", "DURUM"})
        SetNumericDisplayFormat(q, QLatin1String(field));
    // Unlike the money balances, the stock is written as a number, which is why DURUM is among the
    // formatted columns. GIREN 10, then CIKAN 4, gives 10, then 6.
    double stock = 0;
    TField& durum = q.FieldByName(QStringLiteral("DURUM"));
    const TField* giren = q.FindField(QStringLiteral("GIREN"));
    const TField* cikan = q.FindField(QStringLiteral("CIKAN"));
    ForEachRow(q, [&] {
        stock = stock + Number(giren) - Number(cikan);
        durum.WriteBuffer(stock);
    });
}

void TSQLBase::CreateBankaHareketQuery(TQuery& q, const QString& whereStr)
{
    const QString numeric = QStringLiteral("NUMERIC(50, 8)");
    // ISLEM is selected twice, under its own name and as ISLEMTIPI, so the result can be read by
    // either.
    RebuildAndOpen(q,
                   QStringLiteral("Select ISLEMADI, KAYITTARIHI, TARIH, ACIKLAMA, KARTNO, YIL, AY, BELGENO, DURUM, "
                                  "%1, %2, %3, %4\nFROM BANKAHAREKET")
                       .arg(TypedColumn(QStringLiteral("ISLEM"), QStringLiteral("ISLEM"), QStringLiteral("Integer")),
                            TypedColumn(QStringLiteral("ISLEM"), QStringLiteral("ISLEMTIPI"), QStringLiteral("Integer")),
                            TypedColumn(QStringLiteral("GIREN"), QStringLiteral("GIREN"), numeric),
                            TypedColumn(QStringLiteral("CIKAN"), QStringLiteral("CIKAN"), numeric)),
                   whereStr, QStringLiteral("ORDER BY TARIH, KAYITTARIHI"));
}

void TSQLBase::CalcBankaHareketDetay(TQuery& q)
{
    if (!q.Active())
        return;
    for (const char* field : {"GIREN", "CIKAN"})
        SetNumericDisplayFormat(q, QLatin1String(field));
    // Money in adds and money out subtracts: 500 in, then 700 out, shows 500.00 B, then 200.00 A.
    // DURUM receives text here, so it gets no number format.
    double balance = 0;
    TField& durum = q.FieldByName(QStringLiteral("DURUM"));
    const TField* giren = q.FindField(QStringLiteral("GIREN"));
    const TField* cikan = q.FindField(QStringLiteral("CIKAN"));
    ForEachRow(q, [&] {
        balance = balance + Number(giren) - Number(cikan);
        durum.WriteBuffer(BakiyeToText(balance));
    });
}

}  // namespace zd
