/*
 * Turns one or more stored documents into a new one of another kind, by building the SQL that
 * copies them into the work tables. A fixed table of allowed paths drives everything:
 * FindDonusumYolu picks the path, and DonusumCopySQL takes the source tables and the origin of the
 * cost from it. The header comes from one source document, while the lines of all listed ones are
 * merged. OpenSourcesCountSQL counts the sources still open and SourceMarksSQL closes them, so the
 * flags set by one must stay those tested by the other.
 */
#include "documents/donusum.h"

#include "documents/belgebaglanti.h"
#include "framework/data/basetable.h"
#include "platform/text/sqltext.h"

#include <QList>
#include <QPair>
#include <array>

namespace zd {

namespace {

using enum TMaliyetKaynagi;

// Each row is one direction, and its pair of module numbers must stay unique because
// FindDonusumYolu returns the first match. Paths can be chained: 43 goes to 12 directly, or to 72
// and from there to 12. The last flag is true for the rows whose source also carries KAPANDI. The
// cost comes from the stock card for targets 13 and 73 and from the source line for the others.
const std::array<TDonusumYolu, 8> kYollar{{
    {"TsatisFaturasiFrm", false, "TBLALSIPBASLIK", "TBLALSIPHAREKET", 43, 12, "TBLSATFATBASLIK", SourceLine, true},
    {"TsatisFaturasiFrm", true, "TBLSATIRSBASLIK", "TBLSATIRSHAREKET", 72, 12, "TBLSATFATBASLIK", SourceLine, false},
    {"TalisFaturasiFrm", true, "TBLALIRSBASLIK", "TBLALIRSHAREKET", 73, 13, "TBLALFATBASLIK", StockCard, false},
    {"TalisFaturasiFrm", false, "TBLVERSIPBASLIK", "TBLVERSIPHAREKET", 44, 13, "TBLALFATBASLIK", StockCard, true},
    {"TsatisIadeFrm", true, "TBLSATIRSIADEBASLIK", "TBLSATIRSIADEHAREKET", 112, 14, "TBLSATFATIADEBASLIK", SourceLine, false},
    {"TalisIadeFrm", true, "TBLALIRSIADEBASLIK", "TBLALIRSIADEHAREKET", 111, 15, "TBLALFATIADEBASLIK", SourceLine, false},
    {"TsatisIrsaliyesiFrm", false, "TBLALSIPBASLIK", "TBLALSIPHAREKET", 43, 72, "TBLSATIRSBASLIK", SourceLine, true},
    {"TalisIrsaliyesiFrm", false, "TBLVERSIPBASLIK", "TBLVERSIPHAREKET", 44, 73, "TBLALIRSBASLIK", StockCard, true},
}};

using Columns = QList<QPair<QString, QString>>;  // work-table column, value

// Names and Values walk the same list of pairs, which keeps each column level with its value in
// the INSERT and its SELECT.
QString Names(const Columns& columns)
{
    QStringList names;
    for (const auto& c : columns)
        names << c.first;
    return names.join(QStringLiteral(", "));
}

QString Values(const Columns& columns)
{
    QStringList values;
    for (const auto& c : columns)
        values << c.second;
    return values.join(QStringLiteral(", "));
}

QString Hinted(const TBaseTable& d, const QString& table, const QString& alias, const QString& index)
{
    const QString hint = d.WithIndex(index);
    return table + u' ' + alias + (hint.isEmpty() ? QString() : u' ' + hint);
}

// The hint always names the table's _KARTNO index, so this suits only joins that look the table up
// by KARTNO.
QString Join(const TBaseTable& d, const QString& table, const QString& alias, const QString& on)
{
    return QStringLiteral("LEFT OUTER JOIN ") + Hinted(d, table, alias, table + QStringLiteral("_KARTNO")) +
           QStringLiteral(" ON ") + on;
}

// Only a NULL symbol is replaced, as an outer join leaves it when the currency has no row; an
// empty stored symbol stays empty.
QString OrLocal(const TBaseTable& d, const QString& symbol, const QString& local)
{
    return d.WithIsNull(symbol, QuotedStr(local));
}

QString Personel(const TBaseTable& d)
{
    return d.ConcatText({QStringLiteral("P.AD"), QStringLiteral("' '"), QStringLiteral("P.SOYAD")});
}

// belgeNo and today are SQL expressions placed in the text as they are, so a literal must arrive
// already quoted. The aliases B, C, D, P and DP have to match the joins in DonusumCopySQL.
Columns HeaderColumns(const TBaseTable& d, const QString& belgeNo, const QString& today, const QString& local)
{
    Columns columns;
    const auto same = [&](std::initializer_list<const char*> names) {
        for (const char* name : names)
            columns << qMakePair(QLatin1String(name), QStringLiteral("B.") + QLatin1String(name));
    };
    same({"CARIID", "TUTARI"});
    columns << qMakePair(QStringLiteral("BELGENO"), belgeNo);
    same({"ACIKLAMA"});
    columns << qMakePair(QStringLiteral("TARIH"), today);
    same({"ISKONTOTIP", "ALTISKONTO1Y", "ALTISKONTO2Y", "ALTISKONTO1", "ALTISKONTO2", "SATIRISKONTOSU", "OZELKOD1",
          "OZELKOD2", "OZELKOD3", "OZELKOD4", "OZELKOD5", "DOVIZID", "KUR", "DEPOID", "PERSONELID", "CARIDOVIZTUTARI", "KDV",
          "AY", "YIL"});
    // These are set rather than copied, so the new document does not inherit the source's deletion
    // mark or registration time; ENTEGRE below is reset for the same reason.
    columns << qMakePair(QStringLiteral("DELETED"), QStringLiteral("0"))
            << qMakePair(QStringLiteral("KAYITTARIHI"), d.NowString());
    same({"VADE", "SENDSERVER"});
    columns << qMakePair(QStringLiteral("ENTEGRE"), QStringLiteral("0"));
    same({"MASRAF", "NOTLAR"});
    columns << qMakePair(QStringLiteral("FIRMAKODU"), QStringLiteral("C.FIRMAKODU"))
            << qMakePair(QStringLiteral("FIRMAADI"), QStringLiteral("C.FIRMAADI"))
            << qMakePair(QStringLiteral("FIRMAUNVANI"), QStringLiteral("C.FIRMAUNVANI"))
            << qMakePair(QStringLiteral("PARABIRIMI"), OrLocal(d, QStringLiteral("D.SEMBOL"), local))
            << qMakePair(QStringLiteral("PERSONELADI"), Personel(d))
            << qMakePair(QStringLiteral("BAKIYE"), QStringLiteral("C.BAKIYE"))
            << qMakePair(QStringLiteral("DEPOADI"), QStringLiteral("DP.KOD"));
    return columns;
}

// The merged line's columns, numbered by stock and then by the first source line; grouped holds every column the lines are merged over.
Columns LineColumns(const TBaseTable& d, const TDonusumYolu& yol, const QString& local, QStringList& grouped)
{
    const bool sourceCost = yol.maliyet == SourceLine;
    // Every column selected outside an aggregate must be listed here, or SQL Server rejects the
    // statement. The list also decides what merges: two lines alike in all of these, with
    // quantities 3 and 5, become one of 8, but at prices 10 and 12 they stay apart. The cost entry
    // has to follow the same sourceCost choice as MALIYET below.
    grouped = {"H.STOKID", "H.BIRIMID", "H.KDV", "H.ISKONTO1", "H.ISKONTO2", "H.ISKONTO3", "H.ISKONTO4", "H.FIYATI",
               "H.DOVIZID", "H.KUR", "H.SERINO", "H.KOD1", "H.KOD2", "H.KOD3", "H.KOD4", "H.KOD5", "H.DEPOID",
               "H.PERSONEL", "H.ACIKLAMA", sourceCost ? "H.MALIYET" : "S.MALIYET", "D.SEMBOL", "BX.BARKOD",
               "BX.BIRIMADI", "BX.CARPAN", "BX.EN", "BX.BOY", "BX.YUKSEKLIK", "S.STOKKODU", "S.CINSI", "S.ALTSEVIYE",
               "S.USTSEVIYE", "S.KARORANI", "S.GIREN", "S.CIKAN", "ABX.BIRIMADI", "ABX.KARTNO", "ABX.CARPAN",
               "ABX.SATISFIYATI1"};
    const QString miktar = QStringLiteral("SUM(H.MIKTARI)");
    const QString onHand = u'(' + d.WithIsNull(QStringLiteral("S.GIREN"), QStringLiteral("0")) + QStringLiteral(" - ") +
                           d.WithIsNull(QStringLiteral("S.CIKAN"), QStringLiteral("0")) + u')';
    Columns columns;
    const auto line = [&](std::initializer_list<const char*> names) {
        for (const char* name : names)
            columns << qMakePair(QLatin1String(name), QStringLiteral("H.") + QLatin1String(name));
    };
    line({"STOKID", "BIRIMID"});
    columns << qMakePair(QStringLiteral("MIKTARI"), miktar);
    line({"KDV"});
    columns << qMakePair(QStringLiteral("KDVTUTARI"), QStringLiteral("SUM(H.KDVTUTARI)"));
    line({"ISKONTO1", "ISKONTO2", "ISKONTO3", "ISKONTO4", "FIYATI", "DOVIZID", "KUR"});
    // Amounts are summed while the rates stay in the grouping. ROW_NUMBER runs after the grouping,
    // so MIN(H.ID) can order merged lines of one stock: with stock 5 first seen at ID 20 and stock
    // 7 at IDs 10 and 12, they get 1, 2 and 3.
    columns << qMakePair(QStringLiteral("ISKONTOTOPLAMI"), QStringLiteral("SUM(H.ISKONTOTOPLAMI)"))
            << qMakePair(QStringLiteral("SIRANO"), QStringLiteral("ROW_NUMBER() OVER (ORDER BY H.STOKID, MIN(H.ID))"));
    line({"SERINO", "KOD1", "KOD2", "KOD3", "KOD4", "KOD5", "DEPOID", "PERSONEL", "ACIKLAMA"});
    // A source line's cost is multiplied by KUR for MALIYETTL, so 4 at 30 gives 120; the stock
    // card's cost goes into MALIYET and MALIYETTL alike, without a rate.
    columns << qMakePair(QStringLiteral("PARABIRIMI"), OrLocal(d, QStringLiteral("D.SEMBOL"), local))
            << qMakePair(QStringLiteral("CARIDOVIZTUTARI"), QStringLiteral("0"))
            << qMakePair(QStringLiteral("EDITSTATUS"), QStringLiteral("1"))
            << qMakePair(QStringLiteral("BARKOD"), QStringLiteral("BX.BARKOD"))
            << qMakePair(QStringLiteral("STOKKODU"), QStringLiteral("S.STOKKODU"))
            << qMakePair(QStringLiteral("CINSI"), QStringLiteral("S.CINSI"))
            << qMakePair(QStringLiteral("BIRIMADI"), QStringLiteral("BX.BIRIMADI"))
            << qMakePair(QStringLiteral("DEPO"), d.SafeDivide(onHand, QStringLiteral("BX.CARPAN")))
            << qMakePair(QStringLiteral("CARPAN"), QStringLiteral("BX.CARPAN"))
            << qMakePair(QStringLiteral("ALTSEVIYE"), QStringLiteral("S.ALTSEVIYE"))
            << qMakePair(QStringLiteral("USTSEVIYE"), QStringLiteral("S.USTSEVIYE"))
            << qMakePair(QStringLiteral("KDVDAHILFIAT"), QStringLiteral("H.FIYATI + H.FIYATI * H.KDV / 100.0"))
            << qMakePair(QStringLiteral("MALIYET"), sourceCost ? QStringLiteral("H.MALIYET") : QStringLiteral("S.MALIYET"))
            << qMakePair(QStringLiteral("MALIYETTL"),
                         sourceCost ? QStringLiteral("H.MALIYET * H.KUR") : QStringLiteral("S.MALIYET"))
            << qMakePair(QStringLiteral("ANABIRIM"), QStringLiteral("ABX.BIRIMADI"))
            << qMakePair(QStringLiteral("ANABIRIMID"), QStringLiteral("ABX.KARTNO"))
            << qMakePair(QStringLiteral("ANABIRIMCARPAN"), QStringLiteral("ABX.CARPAN"))
            << qMakePair(QStringLiteral("ANABIRIMFIYAT"), QStringLiteral("ABX.SATISFIYATI1"))
            << qMakePair(QStringLiteral("EN"), QStringLiteral("BX.EN"))
            << qMakePair(QStringLiteral("BOY"), QStringLiteral("BX.BOY"))
            << qMakePair(QStringLiteral("YUKSEKLIK"), QStringLiteral("BX.YUKSEKLIK"))
            << qMakePair(QStringLiteral("M3"), QStringLiteral("BX.EN * BX.BOY * BX.YUKSEKLIK * ") + miktar)
            << qMakePair(QStringLiteral("KARORANI"), QStringLiteral("S.KARORANI"))
            << qMakePair(QStringLiteral("M2"), QStringLiteral("BX.EN * BX.BOY * ") + miktar);
    return columns;
}

}  // namespace

// The span views a constant of static lifetime, so callers may keep it, as they may the pointer
// FindDonusumYolu returns.
std::span<const TDonusumYolu> DonusumYollari()
{
    return kYollar;
}

// Direction counts: 43 to 12 is found, 12 to 43 gives nullptr, so the result has to be tested
// before use.
const TDonusumYolu* FindDonusumYolu(int sourceModul, int targetModul)
{
    for (const TDonusumYolu& yol : kYollar)
        if (yol.sourceModul == sourceModul && yol.targetModul == targetModul)
            return &yol;
    return nullptr;
}

// Returns a single batch for SQL Server and separate statements in running order for other
// servers. Either way the work tables are emptied first, and the last query reads back the new
// header's CARIID.
QStringList DonusumCopySQL(const TBaseTable& d, const TDonusumYolu& yol, const TDonusumCopy& copy)
{
    const QString list = KartNoListItems(copy.kartNoList).join(u',');
    const QString header = QLatin1String(yol.sourceHeader);
    const QString lines = QLatin1String(yol.sourceLines);
    // The list must yield at least one number, since an empty one would leave IN(), which SQL
    // Server rejects.
    const QString inList = QStringLiteral(" IN(") + list + u')';
    const QString where = QStringLiteral("WHERE B.KARTNO") + inList;
    // SQL Server runs the whole copy as one batch with the number in a variable.
    const bool batch = d.ServerType() == ssMSSQL;
    QStringList sql;
    // Comes first so that date texts later in the batch are read day first; the setting stays on
    // the connection afterwards.
    if (batch)
        sql << QStringLiteral("Set DateFormat DMY");
    for (const QString& table : {copy.baslikTemp, copy.detayTemp})
        sql << (batch ? QStringLiteral("TRUNCATE TABLE ") : QStringLiteral("DELETE FROM ")) + table;
    // The number must fit 32 characters, because assigning a longer text to the variable cuts it
    // without an error.
    if (batch)
        sql << QStringLiteral("DECLARE @BelgeNo VARCHAR(32)") << QStringLiteral("  ")
            << QStringLiteral("SET @BelgeNo = ") + copy.belgeNoLiteral;
    const QString today = batch ? d.DateFieldToStr(d.TodayString()) : d.TodayString();
    const Columns headerColumns =
        HeaderColumns(d, batch ? QStringLiteral("@BelgeNo") : copy.belgeNoLiteral, today, copy.localCurrency);
    // With several sources the ordering makes the choice definite: of documents 15, 9 and 12, the
    // limit of one row below keeps 9 as the header.
    const QString headerSelect =
        QStringLiteral("SELECT ") + Values(headerColumns) + QStringLiteral(" FROM ") +
        Hinted(d, header, QStringLiteral("B"), header + QStringLiteral("_KARTNO")) + u' ' +
        Join(d, QStringLiteral("TBLCARI"), QStringLiteral("C"), QStringLiteral("C.KARTNO = B.CARIID")) + u' ' +
        Join(d, QStringLiteral("TBLDOVIZLER"), QStringLiteral("D"), QStringLiteral("D.KARTNO = B.DOVIZID")) + u' ' +
        Join(d, QStringLiteral("TBLPERSONEL"), QStringLiteral("P"), QStringLiteral("P.KARTNO = B.PERSONELID")) +
        QStringLiteral(" LEFT OUTER JOIN TBLDEPOLAR DP ON DP.KARTNO = B.DEPOID ") + where +
        QStringLiteral(" ORDER BY B.KARTNO");
    sql << QStringLiteral("INSERT INTO ") + copy.baslikTemp + QStringLiteral(" (") + Names(headerColumns) + u')'
        << d.LimitedSelect(headerSelect, 1);
    QStringList grouped;
    const Columns lineColumns = LineColumns(d, yol, copy.localCurrency, grouped);
    // The empty entry only spaces out the batch text and is skipped when the statements are split.
    // INSERT and SELECT are two neighbouring entries, and the loop at the end relies on nothing
    // standing between them.
    sql << QString() << QStringLiteral("INSERT INTO ") + copy.detayTemp + QStringLiteral(" (") + Names(lineColumns) + u')'
        << QStringLiteral("SELECT ") + Values(lineColumns) + QStringLiteral(" FROM ") +
               Hinted(d, lines, QStringLiteral("H"), lines + QStringLiteral("_FATURAID")) + u' ' +
               Join(d, header, QStringLiteral("B"), QStringLiteral("H.FATURAID = B.KARTNO")) + u' ' +
               Join(d, QStringLiteral("TBLDOVIZLER"), QStringLiteral("D"), QStringLiteral("D.KARTNO = H.DOVIZID")) + u' ' +
               Join(d, QStringLiteral("TBLPERSONEL"), QStringLiteral("P"), QStringLiteral("P.KARTNO = H.PERSONEL")) + u' ' +
               Join(d, QStringLiteral("TBLSTOKLAR"), QStringLiteral("S"), QStringLiteral("S.KARTNO = H.STOKID")) + u' ' +
               Join(d, QStringLiteral("TBLBIRIMLEREX"), QStringLiteral("BX"), QStringLiteral("BX.KARTNO = H.BIRIMID")) + u' ' +
               Join(d, QStringLiteral("TBLBIRIMLEREX"), QStringLiteral("ABX"), QStringLiteral("ABX.KARTNO = S.ANABIRIM")) +
               // The lines' own condition lets the server find them by their FATURAID index.
               QStringLiteral(" WHERE H.FATURAID") + inList + QStringLiteral(" AND B.KARTNO") + inList +
               QStringLiteral(" GROUP BY ") +
               grouped.join(QStringLiteral(", "));
    sql << QStringLiteral("Select CARIID FROM ") + copy.baslikTemp;
    // The variable lives only within its batch, so splitting this text would leave @BelgeNo
    // undeclared for the header's INSERT.
    if (batch)
        return {sql.join(u'\n')};
    // Each statement runs by itself: an INSERT's SELECT stays with its INSERT.
    QStringList statements;
    // The eight entries come out as five statements: two DELETEs, the header's INSERT with its
    // SELECT, the lines' INSERT with its SELECT, and the CARIID query. The extra step of i keeps a
    // joined SELECT from being returned a second time on its own.
    for (int i = 0; i < sql.size(); ++i) {
        if (sql[i].isEmpty())
            continue;
        if (sql[i].startsWith(QLatin1String("INSERT INTO ")) && i + 1 < sql.size()) {
            statements << sql[i] + u'\n' + sql[i + 1];
            ++i;
        } else {
            statements << sql[i];
        }
    }
    return statements;
}

// Sets exactly the flags OpenSourceCondition tests, so a marked source no longer counts as open.
// KAPANDI is touched only for order paths, in step with that condition.
QString SourceMarksSQL(const TDonusumYolu& yol, const QString& kartNoList)
{
    return QStringLiteral("UPDATE ") + QLatin1String(yol.sourceHeader) + QStringLiteral(" SET FATURALASTI = 1") +
           (yol.siparis ? QStringLiteral(", KAPANDI = 1") : QString()) + QStringLiteral(" WHERE KARTNO  IN(") +
           KartNoListItems(kartNoList).join(u',') + u')';
}

// NULL flags count as not yet set, so a document never marked is open. The column names carry no
// alias, so the text suits a query on one table; a join with another DELETED column would make it
// ambiguous.
QString OpenSourceCondition(const TBaseTable& d, bool siparis)
{
    QString text = QStringLiteral("DELETED = 0 AND ") + d.WithIsNull(QStringLiteral("FATURALASTI"), QStringLiteral("0")) +
                   QStringLiteral(" = 0");
    if (siparis)
        text += QStringLiteral(" AND ") + d.WithIsNull(QStringLiteral("KAPANDI"), QStringLiteral("0")) + QStringLiteral(" = 0");
    return text;
}

// Meant to be compared with the number of documents listed: with three chosen and one already
// marked the count is 2. A number repeated in the list is still counted once, because IN tests
// each row a single time.
QString OpenSourcesCountSQL(const TBaseTable& d, const TDonusumYolu& yol, const QString& kartNoList)
{
    return QStringLiteral("SELECT COUNT(*) FROM ") + QLatin1String(yol.sourceHeader) + d.WithReadLock() +
           QStringLiteral(" WHERE KARTNO IN(") + KartNoListItems(kartNoList).join(u',') + QStringLiteral(") AND ") +
           OpenSourceCondition(d, yol.siparis);
}

QString SourcesTakenText()
{
    return QStringLiteral("Seçilen belgelerden biri başka bir işlemde belgelendirilmiş\r\nKontrol Edip Tekrar Deneyin");
}

}  // namespace zd
