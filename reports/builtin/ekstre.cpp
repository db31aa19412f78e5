/*
 * Builds an account statement and hands it, with running balances, to the query of a report
 * layout. The dated form creates a work table, inserts one carry-over row and then the movements
 * of the period, and reads both back in date order; the undated form selects the account's
 * movements directly. Both let TSQLBase compute the balances on a fetched query before the layout
 * gets the rows. The two INSERTs name no columns, so their select lists must keep the column order
 * of DescribeEkstreTable.
 */
#include "reports/builtin/ekstre.h"

#include "framework/data/basedatamod.h"
#include "framework/data/basetable.h"
#include "masterdata/sqlbase/dbsqls.h"
#include "platform/db/query.h"
#include "platform/report/reportdataset.h"
#include "reports/builtin/raporsql.h"

#include <QStringList>
#include <atomic>

namespace zd {

namespace {

// Every statement gets a table name of its own, so that two windows never drop each
// other's rows.
QString NextEkstreName()
{
    // Shared by the whole process and atomic, so calls from different threads get different
    // numbers too; the first name is EKSTRE_1.
    static std::atomic<int> counter{0};
    return QStringLiteral("EKSTRE_") + QString::number(++counter);
}

// The default is SQL text, not a value: a string column needs its quotes inside ("'0'"), a number
// goes bare ("0").
void Column(TBaseTable& d, const char* name, TFieldType type, int size = 0, const QString& def = QString())
{
    d.FieldList().AddField(QLatin1String(name), type, fkData, size, 0, def, true, true);
}

// The layout's query shows the rows the data module's query fetched, balances included,
// under the same select, so the designer still offers its SQL.
void OpenWithBalances(ReportQuery& target, TQuery& q)
{
    target.SetSql(q.SQLText());
    target.OpenWith(q);
}

}  // namespace

void DescribeEkstreTable(TBaseTable& d)
{
    // Each call takes a new name, so describe a builder once and use that same builder for the
    // create, insert, select and drop texts.
    d.SetTableName(NextEkstreName());
    d.SetTempTable(true);
    d.FieldList().Reset();
    Column(d, "FIRMAADI", ftString, 64);
    Column(d, "ID", ftInteger);
    Column(d, "CARIID", ftInteger);
    Column(d, "KAYITTARIHI", ftDateTime);
    Column(d, "KARTNO", ftInteger);
    Column(d, "TARIH", ftDateTime);
    Column(d, "BELGENO", ftString, 64);
    Column(d, "ACIKLAMA", ftString, 64);
    Column(d, "ISLEM", ftString, 64);
    Column(d, "DOVIZ", ftString, 8);
    Column(d, "AY", ftInteger);
    Column(d, "YIL", ftInteger);
    Column(d, "TLDURUM", ftString, 64, QStringLiteral("'0'"));
    Column(d, "CARIDURUM", ftString, 64, QStringLiteral("'0'"));
    Column(d, "TUTARI", ftFloat, 0, QStringLiteral("0"));
    Column(d, "ISLEMTIPI", ftInteger);
    // These seven close the column order: KUR is filled with 1 in the carry-over row, the other
    // six with its sums.
    for (const char* amount : {"KUR", "BORC", "ALACAK", "TLBORC", "TLALACAK", "CARIBORC", "CARIALACAK"})
        Column(d, amount, ftFloat, 0, QStringLiteral("0"));
}

// An aggregate without GROUP BY gives one row even when nothing matches, so an account without
// earlier movements still gets its carry-over, with the six debit and credit sums turned from null
// to 0. The bound is exclusive: with a start of 4 March, a movement of 3 March is summed here and
// one of 4 March is left to EkstreDonemInsert. The row carries the start date in both columns
// EkstreSelect sorts by.
QString EkstreNakilInsert(const TBaseTable& d, int cariKartNo, const QDate& start)
{
    const QString day = QuotedDialectDate(d, start, false);
    QStringList sums;
    for (const char* amount : {"BORC", "ALACAK", "TLBORC", "TLALACAK", "CARIBORC", "CARIALACAK"})
        sums << d.WithIsNull(QStringLiteral("SUM(%1)").arg(QLatin1String(amount)), QStringLiteral("0"));
    return QStringLiteral("INSERT INTO ") + d.QualifiedTableName() + QStringLiteral(" SELECT 'NAKİL', -1, -1, ") + day +
           QStringLiteral(", -1, ") + day + QStringLiteral(", 'NAKİL', 'NAKİL', 'NAKİL', '', 0, 0, 0, 0, ") +
           QStringLiteral(" SUM(TUTARI), -1, 1, ") + sums.join(QLatin1Char(',')) +
           QStringLiteral(" FROM CARIDOKUM Where CARIID = ") + QString::number(cariKartNo) + QStringLiteral(" and TARIH < ") +
           QuotedDialectDate(d, start, true);
}

// The start date itself belongs to the period, which joins up with the carry-over without counting
// a day twice. The outer join keeps movements whose account has no row in TBLCARI; their FIRMAADI
// is null.
QString EkstreDonemInsert(const TBaseTable& d, int cariKartNo, const QDate& start, const QDate& end)
{
    return QStringLiteral("INSERT INTO ") + d.QualifiedTableName() +
           QStringLiteral(" SELECT TBLCARI.FIRMAADI, CARIDOKUM.ID, CARIDOKUM.CARIID, CARIDOKUM.KAYITTARIHI, "
                          "CARIDOKUM.KARTNO, ") +
           QStringLiteral("   CARIDOKUM.TARIH, CARIDOKUM.BELGENO, CARIDOKUM.ACIKLAMA, CARIDOKUM.ISLEM, CARIDOKUM.DOVIZ, ") +
           QStringLiteral("   CARIDOKUM.AY, CARIDOKUM.YIL,  CARIDOKUM.TLDURUM, CARIDOKUM.CARIDURUM, ") +
           QStringLiteral("   TUTARI,  ISLEMTIPI, KUR, BORC, ALACAK, TLBORC, TLALACAK, CARIBORC, CARIALACAK ") +
           QStringLiteral(" FROM CARIDOKUM ") + QStringLiteral(" LEFT OUTER JOIN TBLCARI ON TBLCARI.KARTNO = CARIDOKUM.CARIID ") +
           QStringLiteral(" Where CARIID = ") + QString::number(cariKartNo) + QStringLiteral(" and TARIH >= ") +
           QuotedDialectDate(d, start, false) + QStringLiteral(" and TARIH <= ") + QuotedDialectDate(d, end, false);
}

QString EkstreSelect(const TBaseTable& d)
{
    return QStringLiteral("Select * from ") + d.QualifiedTableName() + QStringLiteral(" ORDER BY TARIH, KAYITTARIHI");
}

bool BuildDatedStatement(TBaseDataModule& dm, ReportQuery& ekstreQ, int cariKartNo, const QDate& start,
                         const QDate& end)
{
    const std::unique_ptr<TBaseTable> d = CreateTableBuilder(dm.ServerType());
    DescribeEkstreTable(*d);
    // Only writes the statement into the builder; Text() below hands it to the connection.
    d->CreateTableSQL(false);
    // Leaves before the guard below exists, as there is no table to drop yet.
    if (!dm.ExecQuery(d->Text()))
        return false;
    // Drops the work table on every way out: a failed insert, an exception or success. A
    // destructor must not let an exception escape, least of all while another one unwinds, hence
    // the catch.
    struct Dropped {
        TBaseDataModule& dm;
        const QString text;
        ~Dropped()
        {
            try {
                dm.ExecQuery(text);
            } catch (...) {  // the failure that unwinds here is the one to report
            }
        }
    } dropped{dm, d->DropTableText()};
    // The period is not inserted once the carry-over has failed.
    if (!dm.ExecQuery(EkstreNakilInsert(*d, cariKartNo, start)) ||
        !dm.ExecQuery(EkstreDonemInsert(*d, cariKartNo, start, end)))
        return false;
    // Declared after the guard and so destroyed before it: the query is gone by the time its table
    // is dropped.
    TQuery q(&dm.conn());
    dm.openQuery(EkstreSelect(*d), &q);
    TSQLBase().CalcCariHesapDetay(q);
    OpenWithBalances(ekstreQ, q);
    return true;
}

// Needs no work table and no carry-over, since it starts from the account's first movement.
void BuildStatement(TBaseDataModule& dm, ReportQuery& ekstreQ, int cariKartNo)
{
    TQuery q(&dm.conn());
    TSQLBase sqlBase;
    sqlBase.CreateCariHesapQuery(q, QStringLiteral("CARIID = ") + QString::number(cariKartNo));
    sqlBase.CalcCariHesapDetay(q);
    OpenWithBalances(ekstreQ, q);
}

}  // namespace zd
