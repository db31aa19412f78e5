/*
 * Builds the SQL that pairs an invoice with the documents that settle it, and writes such a pair
 * as a TBLFATURAKAPAT row. What remains of a document is summed from those rows each time instead
 * of being read from a stored balance. The list queries and KapatSecim share the same subquery
 * builders, so the amount offered to the user and the amount written follow the same arithmetic. A
 * closing number passes through Tip before it picks a table, and the kind tables below are indexed
 * by that result. KapatSecim alone touches the database; the other functions just return text or a
 * number.
 */
#include "documents/faturakapatsql.h"

#include "framework/data/basetable.h"
#include "platform/db/connection.h"
#include "platform/text/displayformat.h"

#include <QList>
#include <QStringList>
#include <algorithm>

namespace zd {

namespace {

// A kind of document that can pay an invoice. A payment is identified by islemTip and KARTNO
// together, because documents in two tables can carry the same KARTNO.
struct OdemeKind {
    int islemTip;  // KAPATBELGETIPI written
    const char* caption;
    const char* table;
    int ownIslem;  // an invoice used as payment is also settled as this closing number; -1 none
};

// Per closing number, in the order the payments are listed.
const OdemeKind kOdemeKinds[2][3] = {
    {{4, "TAHSİLAT", "TBLCARIGIRIS", -1}, {2, "SATIŞ İADE", "TBLSATFATIADEBASLIK", -1}, {1, "ALIŞ FATURASI", "TBLALFATBASLIK", 1}},
    {{5, "ÖDEME", "TBLCARICIKIS", -1}, {3, "ALIŞ İADE", "TBLALFATIADEBASLIK", -1}, {0, "SATIŞ FATURASI", "TBLSATFATBASLIK", 0}},
};

// The invoice header table for each closing number; it must stay in the same order as the rows of
// kOdemeKinds.
const char* const kFaturaTables[2] = {"TBLSATFATBASLIK", "TBLALFATBASLIK"};

// Any number other than 1 counts as 0, so the result is a valid index into the two-entry tables
// above.
int Tip(int tip)
{
    return tip == 1 ? 1 : 0;
}

// SUM over no rows gives NULL. COALESCE turns it into 0, without which an invoice with no closings
// would get a NULL balance and fall out of every comparison.
QString Sum(const QString& condition)
{
    return QStringLiteral("COALESCE((Select SUM(TUTAR) From TBLFATURAKAPAT WHERE ") + condition + QStringLiteral("), 0)");
}

// What has been paid on a document in its role as an invoice. The subquery is correlated, so the
// alias must be the one the enclosing query gives the invoice table.
QString Odenen(int tip, const QString& alias)
{
    return Sum(QStringLiteral("ISLEM = ") + QString::number(Tip(tip)) + QStringLiteral(" AND BELGENO = ") + alias +
               QStringLiteral(".KARTNO"));
}

// Only rows where an invoice of the same table paid: the return kinds carry KARTNOs of
// other tables, which may equal this invoice's.
QString Kullanilan(int tip, const QString& alias)
{
    // An invoice's number as a payment kind equals its closing number (0 sales, 1 purchase), which
    // is why Tip serves for KAPATBELGETIPI here.
    return Sum(QStringLiteral("KAPATBELGETIPI = ") + QString::number(Tip(tip)) + QStringLiteral(" AND KAPATBELGENO = ") +
               alias + QStringLiteral(".KARTNO"));
}

// How much of a payment document is already spent; the enclosing query must alias its table as C.
// The text can be a sum of two terms, so a caller that subtracts it needs brackets: with 1000 in
// total, 300 used and 200 settled, 1000 - (300 + 200) leaves 500, while the bare text would give
// 900.
QString OdemeUsed(const OdemeKind& kind)
{
    QString used = Sum(QStringLiteral("KAPATBELGETIPI = ") + QString::number(kind.islemTip) +
                       QStringLiteral(" AND KAPATBELGENO = C.KARTNO"));
    // A purchase invoice can pay a sales invoice and can also be paid itself, and both reduce what
    // it still has to give.
    if (kind.ownIslem >= 0)
        used += QStringLiteral(" + ") + Odenen(kind.ownIslem, QStringLiteral("C"));
    return used;
}

// Null when the kind cannot pay this closing number, such as kind 5 under closing number 0. The
// pointer leads into the static table and stays valid.
const OdemeKind* FindOdemeKind(int tip, int islemTip)
{
    for (const OdemeKind& kind : kOdemeKinds[Tip(tip)])
        if (kind.islemTip == islemTip)
            return &kind;
    return nullptr;
}

}  // namespace

int FaturaKapatModul(int tip)
{
    return Tip(tip) == 0 ? 12 : 13;
}

QString KapatBelgeTipiCaption(int kind)
{
    switch (kind) {
    case 0: return QStringLiteral("Satış Faturası");
    case 1: return QStringLiteral("Alış Faturası");
    case 2: return QStringLiteral("Satış İade Faturası");
    case 3: return QStringLiteral("Alış İade Faturası");
    case 4: return QStringLiteral("Cari Giriş");
    case 5: return QStringLiteral("Cari Çıkış");
    // Kind 12 is not in kOdemeKinds, so KapatSecim does not write it, but the detail query can
    // still name and look up such rows.
    case 12: return QStringLiteral("Gelen Havale");
    default: return QString();
    }
}

QString FaturaKapatFaturaSQL(int tip, int cariId)
{
    // The inner select computes ODENEN and KULLANILAN so that the outer one can filter on them by
    // name. An invoice of 1000 with 400 paid and 100 used as a payment shows KALAN 500. Rounding
    // to two decimals in the conditions keeps a remainder such as 0.001 from holding an invoice
    // open.
    return QStringList{
        QStringLiteral("Select"),
        QStringLiteral("  KARTNO, BELGENO, CARIDOVIZTUTARI, VADE, ODENEN, CARIDOVIZTUTARI - ODENEN - KULLANILAN AS KALAN From"),
        QStringLiteral("(Select"),
        QStringLiteral("  KARTNO, TARIH, BELGENO, CARIDOVIZTUTARI, VADE,"),
        QStringLiteral("  ") + Odenen(tip, QStringLiteral("B")) + QStringLiteral(" AS ODENEN,"),
        QStringLiteral("  ") + Kullanilan(tip, QStringLiteral("B")) + QStringLiteral(" AS KULLANILAN from ") +
            QLatin1String(kFaturaTables[Tip(tip)]) + QStringLiteral(" B"),
        QStringLiteral("WHERE B.DELETED = 0 AND CARIDOVIZTUTARI > 0 AND CARIID = ") + QString::number(cariId) +
            QStringLiteral(") AS A"),
        QStringLiteral("WHERE Round(A.ODENEN, 2) < Round(A.CARIDOVIZTUTARI, 2) AND "
                       "Round(CARIDOVIZTUTARI - ODENEN - KULLANILAN, 2) > 0"),
        QStringLiteral("ORDER BY VADE"),
    }.join(u'\n');
}

QString FaturaKapatOdemeSQL(const TBaseTable& d, int tip, int cariId)
{
    QStringList selects;
    // A UNION takes its column names from its first select, so ISLEMTIP is named just there. UNION
    // ALL is enough because the kind number differs between the branches.
    for (const OdemeKind& kind : kOdemeKinds[Tip(tip)])
        selects << QStringLiteral("Select ") + QString::number(kind.islemTip) +
                       (selects.isEmpty() ? QStringLiteral(" AS ISLEMTIP") : QString()) +
                       QStringLiteral(", KARTNO, TARIH, ") + d.TextLiteral(QString::fromUtf8(kind.caption)) +
                       QStringLiteral(" AS ISLEM, BELGENO, CARIDOVIZTUTARI, ") + OdemeUsed(kind) +
                       QStringLiteral(" AS ODENEN from ") + QLatin1String(kind.table) +
                       QStringLiteral(" C WHERE DELETED = 0 AND CARIID = ") + QString::number(cariId);
    return QStringLiteral("Select ISLEMTIP, KARTNO, TARIH, ISLEM, BELGENO, CARIDOVIZTUTARI, CARIDOVIZTUTARI - ODENEN AS KALAN from\n"
                          "(") +
           selects.join(QStringLiteral("\nUNION ALL\n")) +
           QStringLiteral("\n) AS A\nWHERE A.ODENEN < A.CARIDOVIZTUTARI\nOrder By TARIH");
}

QString KapatmaDetayBaslikSQL(int tip, int kartNo)
{
    // The outer join keeps the invoice when its account row is missing. DELETED is not tested, so
    // a cancelled invoice is found too.
    return QStringLiteral("Select C.FIRMAKODU, C.FIRMAADI, C.FIRMAUNVANI, BELGENO, TARIH, TUTARI, VADE, CARIDOVIZTUTARI, ") +
           Odenen(tip, QStringLiteral("B")) + QStringLiteral(" AS ODENEN from ") + QLatin1String(kFaturaTables[Tip(tip)]) +
           QStringLiteral(" B LEFT OUTER JOIN TBLCARI C ON B.CARIID = C.KARTNO Where B.KARTNO = ") + QString::number(kartNo);
}

QString KapatmaDetaySQL(const TBaseTable& d)
{
    struct Source {
        int kind;
        const char* table;
    };
    static const Source kSources[] = {{0, "TBLSATFATBASLIK"}, {1, "TBLALFATBASLIK"}, {2, "TBLSATFATIADEBASLIK"},
                                      {3, "TBLALFATIADEBASLIK"}, {4, "TBLCARIGIRIS"}, {5, "TBLCARICIKIS"}};
    // KAPATBELGENO points into a different table for each kind, so a column is fetched by a CASE
    // with one subquery per kind. A kind outside the list matches no branch and gives NULL.
    const auto lookup = [&](const char* column) {
        QString text = QStringLiteral("CASE K.KAPATBELGETIPI");
        for (const Source& s : kSources) {
            const QString table = QLatin1String(s.table);
            const QString hint = d.WithIndex(table + QStringLiteral("_KARTNO"));
            text += QStringLiteral(" WHEN ") + QString::number(s.kind) + QStringLiteral(" THEN (Select X.") +
                    QLatin1String(column) + QStringLiteral(" From ") + table + QStringLiteral(" X") +
                    (hint.isEmpty() ? QString() : u' ' + hint) + QStringLiteral(" Where X.KARTNO = K.KAPATBELGENO)");
        }
        // For kind 12 the number is the ID of a transfer's detail row; document number and date
        // come from its header, reached through BASLIKID.
        return text + QStringLiteral(" WHEN 12 THEN (Select X.") + QLatin1String(column) +
               QStringLiteral(" From TBLBANKAGELENHAVALEDETAY DT LEFT OUTER JOIN TBLBANKAGELENHAVALE X ON X.KARTNO = "
                              "DT.BASLIKID Where DT.ID = K.KAPATBELGENO) END");
    };
    QString caption = QStringLiteral("CASE K.KAPATBELGETIPI");
    // These must be the same kinds that the lookup handles, or a row would show a number without a
    // caption or the reverse.
    for (int kind : {0, 1, 2, 3, 4, 5, 12})
        caption += QStringLiteral(" WHEN ") + QString::number(kind) + QStringLiteral(" THEN ") +
                   d.TextLiteral(KapatBelgeTipiCaption(kind));
    caption += QStringLiteral(" END");
    return QStringLiteral("Select ") + caption + QStringLiteral(" AS BELGETIPI, ") + lookup("BELGENO") +
           QStringLiteral(" AS BELGENO, ") + d.DateFieldToStr(lookup("TARIH")) +
           QStringLiteral(" AS BELGETARIHI, TUTAR AS TUTAR from TBLFATURAKAPAT K WHERE ISLEM = :ISLEM AND BELGENO = :BELGENO "
                          "ORDER BY K.ID");
}

double KapatSecim(Connection& conn, const TBaseTable& d, int tip, int faturaKartNo, int odemeTip, int odemeKartNo)
{
    const OdemeKind* kind = FindOdemeKind(tip, odemeTip);
    if (!kind)
        return 0;
    // Opened before both reads, so that the balances and the row based on them belong to one
    // transaction. The early returns below leave without Commit, having only read.
    TransactionScope scope(conn);
    const QString fatura = QStringLiteral("Select B.CARIDOVIZTUTARI - ") + Odenen(tip, QStringLiteral("B")) +
                           QStringLiteral(" - ") + Kullanilan(tip, QStringLiteral("B")) + QStringLiteral(" From ") +
                           QLatin1String(kFaturaTables[Tip(tip)]) + QStringLiteral(" B") + d.WithReadLock() +
                           QStringLiteral(" Where B.DELETED = 0 AND B.KARTNO = ") + QString::number(faturaKartNo);
    const QString odeme = QStringLiteral("Select C.CARIDOVIZTUTARI - (") + OdemeUsed(*kind) + QStringLiteral(") From ") +
                          QLatin1String(kind->table) + QStringLiteral(" C") + d.WithReadLock() +
                          QStringLiteral(" Where C.DELETED = 0 AND C.KARTNO = ") + QString::number(odemeKartNo);
    const ResultSet faturaRows = conn.Fetch(fatura);
    const ResultSet odemeRows = conn.Fetch(odeme);
    // An empty result means that the document was deleted or is gone since the lists were loaded.
    if (faturaRows.rows.empty() || odemeRows.rows.empty())
        return 0;
    // With 250.00 open on the invoice and 100.00 left in the payment, 100.00 is written: the
    // payment is used up and the invoice keeps 150.00.
    const double amount = RoundHalfAwayFromZero(
        std::min(faturaRows.rows[0].value(0).toDouble(), odemeRows.rows[0].value(0).toDouble()), 2);
    // Tested after rounding, so a remainder of 0.004 becomes 0.00 and writes no row.
    if (amount <= 0)
        return 0;
    // QString::number ignores the locale and writes a decimal point; a decimal comma would split
    // the amount into two columns of the SELECT.
    conn.Execute(QStringLiteral("INSERT INTO TBLFATURAKAPAT(ISLEM, BELGENO, KAPATBELGETIPI, KAPATBELGENO, TUTAR)  SELECT ") +
                 QStringList{QString::number(Tip(tip)), QString::number(faturaKartNo), QString::number(odemeTip),
                             QString::number(odemeKartNo), QString::number(amount, 'f', 2)}
                     .join(QStringLiteral(", ")));
    scope.Commit();
    return amount;
}

}  // namespace zd
