/*
 * Builds the SQL text of the two log histories and runs nothing itself. RecordLogSQL is a short
 * select on one module and record; ModuleLogSQL adds a CASE that looks up, for each log row, a
 * readable description of the record it points at. DescriptionLines makes the branches of that
 * CASE from four tables of module numbers plus three branches written out by hand, and FirstOf
 * wraps a lookup as a sub-select tied to the outer row. That sub-select names the alias L, so it
 * works only inside a statement that reads TBLLOG as L.
 */
#include "framework/lists/logstatements.h"

#include "framework/data/basetable.h"

#include <QStringList>
#include <algorithm>

namespace zd {

namespace {

// The separator of the description's parts: a literal of two backslashes.
const QString kSeparator = QStringLiteral("'\\\\'");

// One lookup that several module numbers can share: modules 1 and 11 both read TBLCARI, and each
// gets its own WHEN branch with the same sub-select.
struct TLogSource {
    QList<int> modules;
    QString table;
    QStringList columns;   // joined with the separator
    // Also decides the index hint: by KARTNO the lookup asks for the index named after the table,
    // by ID it asks for none.
    bool byKartNo = true;  // else by ID
};

// Built on the first call and kept for later ones. A number added here must be absent from the
// other module tables, because a simple CASE stops at the first WHEN that matches.
const QList<TLogSource>& CardSources()
{
    static const QList<TLogSource> sources = {
        {{1, 11}, QStringLiteral("TBLCARI"), {QStringLiteral("FIRMAKODU"), QStringLiteral("FIRMAADI"), QStringLiteral("FIRMAUNVANI")}},
        {{2}, QStringLiteral("TBLSTOKLAR"), {QStringLiteral("STOKKODU"), QStringLiteral("STOKKODU")}},
        {{3}, QStringLiteral("TBLBANKALAR"), {QStringLiteral("BANKAKODU"), QStringLiteral("BANKAADI")}},
        {{5}, QStringLiteral("TBLDEPOLAR"), {QStringLiteral("KOD"), QStringLiteral("ACIKLAMA")}},
        {{6}, QStringLiteral("TBLDOVIZLER"), {QStringLiteral("SEMBOL"), QStringLiteral("ACIKLAMA")}},
        {{20}, QStringLiteral("TBLBOLGELER"), {QStringLiteral("BOLGEKODU"), QStringLiteral("ACIKLAMA")}, false},
        {{33}, QStringLiteral("TBLKASALAR"), {QStringLiteral("KASAADI"), QStringLiteral("ACIKLAMA")}, false},
        {{34}, QStringLiteral("TBLKASAISLEMLER"), {QStringLiteral("ISLEMADI")}, false},
    };
    return sources;
}

// Modules described by KOD alone, found by ID. Module 51, for instance, becomes SELECT KOD FROM
// TBLRENKLER WHERE ID = L.KAYITNO, limited to one row by the builder.
const QList<QPair<int, QString>>& CodeTables()
{
    static const QList<QPair<int, QString>> tables = {
        {49, QStringLiteral("TBLKALITELER")}, {50, QStringLiteral("TBLEBATLAR")},     {51, QStringLiteral("TBLRENKLER")},
        {52, QStringLiteral("TBLDESENLER")},  {53, QStringLiteral("TBLTEZGAHLAR")},   {54, QStringLiteral("TBLOPERASYONLAR")},
        {55, QStringLiteral("TBLIPLIK")},     {60, QStringLiteral("TBLURUNAGACI")},
    };
    return tables;
}

// Modules described by the BELGENO of the row whose KARTNO was logged. A table listed here needs
// both columns and, where the builder writes the hint, an index named like TBLZIMMET_KARTNO.
const QList<QPair<int, QString>>& DocumentTables()
{
    static const QList<QPair<int, QString>> tables = {
        {9, QStringLiteral("TBLCARIGIRIS")}, {10, QStringLiteral("TBLCARICIKIS")}, {12, QStringLiteral("TBLSATFATBASLIK")},
        {13, QStringLiteral("TBLALFATBASLIK")}, {14, QStringLiteral("TBLSATFATIADEBASLIK")},
        {15, QStringLiteral("TBLALFATIADEBASLIK")}, {16, QStringLiteral("TBLSERVISBASLIK")},
        {17, QStringLiteral("TBLBAKIMBASLIK")}, {18, QStringLiteral("TBLDEPOHAREKETBASLIK")}, {21, QStringLiteral("TBLZIMMET")},
        {22, QStringLiteral("TBLCARIGIRISTAHSIL")}, {23, QStringLiteral("TBLCARIGIRISIADE")},
        {24, QStringLiteral("TBLCARICIKISTAHSIL")}, {25, QStringLiteral("TBLCARICIKISIADE")},
        {37, QStringLiteral("TBLBANKANAKITGIRIS")}, {38, QStringLiteral("TBLBANKANAKITCIKIS")},
        {39, QStringLiteral("TBLBANKAGELENHAVALE")}, {40, QStringLiteral("TBLBANKAGIDENHAVALE")},
        {43, QStringLiteral("TBLALSIPBASLIK")}, {44, QStringLiteral("TBLVERSIPBASLIK")},
        {46, QStringLiteral("TBLURETIMSATFATBASLIK")}, {47, QStringLiteral("TBLURETIMSATFATIADEBASLIK")},
        {48, QStringLiteral("TBLURETIMALSIPBASLIK")}, {56, QStringLiteral("TBLURETIMECIKISBASLIK")},
        {57, QStringLiteral("TBLIPLIKALFATBASLIK")}, {58, QStringLiteral("TBLIPLIKALFATIADEBASLIK")},
        {59, QStringLiteral("TBLSEVKIYATEMRIBASLIK")}, {62, QStringLiteral("TBLPCPOSBASLIK")},
        {63, QStringLiteral("TBLURETIMALFATBASLIK")}, {64, QStringLiteral("TBLURETIMALFATIADEBASLIK")},
        {68, QStringLiteral("TBLURETIMVERSIPBASLIK")}, {69, QStringLiteral("TBLBANKAVIRMAN")},
    };
    return tables;
}

// Modules whose description is the same for every record, so no table is read. DescriptionLines
// passes the words through TextLiteral to make them an SQL literal.
const QList<QPair<int, QString>>& FixedTexts()
{
    static const QList<QPair<int, QString>> texts = {
        {7, QStringLiteral("Kur Girişi")}, {8, QStringLiteral("Stok 2. Birim Girişi")}, {26, QStringLiteral("Alış Fiyatları")},
        {27, QStringLiteral("Maliyet Fiyatları")}, {28, QStringLiteral("Depo Durumu")}, {29, QStringLiteral("Portföyler")},
        {30, QStringLiteral("Şahsi Portföyler")}, {31, QStringLiteral("Ürün Bakım")}, {32, QStringLiteral("Zimmet İade")},
        {36, QStringLiteral("Kasa Hareketleri Listesi")}, {41, QStringLiteral("Banka Tahsilat")},
        {42, QStringLiteral("Banka Ödeme")}, {45, QStringLiteral("İşlemler Log")}, {65, QStringLiteral("Larktan Giriş")},
        {66, QStringLiteral("Fiyat Listesi")}, {67, QStringLiteral("Halı Seviyeleri")},
    };
    return texts;
}

// Puts the separator between the parts, not before the first or after the last: KOD and ACIKLAMA
// become the three parts KOD, '\\' and ACIKLAMA. A part may itself be an expression, as the name
// of a person is.
QString Joined(const TBaseTable& builder, const QStringList& columns)
{
    QStringList parts;
    for (const QString& column : columns) {
        if (!parts.isEmpty())
            parts << kSeparator;
        parts << column;
    }
    // A single column, such as ISLEMADI, is returned as it stands, without a concatenation around
    // it.
    return parts.size() == 1 ? parts.front() : builder.ConcatText(parts);
}

// The first row's value of the sub-select, with the KARTNO index hint when by KARTNO.
QString FirstOf(const TBaseTable& builder, const QString& expr, const QString& from, const QString& keyColumn,
                const QString& hint)
{
    // The builder may answer with an empty text; the statement then gets neither a hint nor an
    // extra space.
    const QString withIndex = hint.isEmpty() ? QString() : builder.WithIndex(hint);
    QString select = QStringLiteral("SELECT ") + expr + QStringLiteral(" FROM ") + from;
    if (!withIndex.isEmpty())
        select += u' ' + withIndex;
    // The comparison with the outer log row makes the sub-select correlated. The limit of one row
    // keeps it a single value even if the key matches twice; a key that matches nothing gives
    // null.
    select += QStringLiteral(" WHERE ") + keyColumn + QStringLiteral(" = L.KAYITNO");
    return u'(' + builder.LimitedSelect(select, 1) + u')';
}

QString When(int modul, const QString& value)
{
    // The number is filled in before the value is appended, so a percent sign inside the value is
    // not taken for a placeholder.
    return QStringLiteral("    WHEN %1 THEN ").arg(modul) + value;
}

// Collects pairs of module number and expression, sorts them and turns each into a WHEN line.
// ModuleLogSQL adds no ELSE, so a module without a line, such as 61, gets a null description.
QStringList DescriptionLines(const TBaseTable& builder)
{
    QList<QPair<int, QString>> lines;
    for (const TLogSource& source : CardSources()) {
        const QStringList& columns = source.columns;
        const QString value = source.byKartNo
                                  ? FirstOf(builder, Joined(builder, columns), source.table, QStringLiteral("KARTNO"),
                                            source.table + QStringLiteral("_KARTNO"))
                                  : FirstOf(builder, Joined(builder, columns), source.table, QStringLiteral("ID"), QString());
        for (int modul : source.modules)
            lines << qMakePair(modul, value);
    }
    // The name is joined with a space first and then counts as one part, so the separator stands
    // only between the full name and GOREVI.
    const QString person = builder.ConcatText({QStringLiteral("AD"), QStringLiteral("' '"), QStringLiteral("SOYAD")});
    const QString personnel = FirstOf(builder, Joined(builder, {person, QStringLiteral("GOREVI")}),
                                      QStringLiteral("TBLPERSONEL"), QStringLiteral("KARTNO"),
                                      QStringLiteral("TBLPERSONEL_KARTNO"));
    lines << qMakePair(4, personnel) << qMakePair(19, personnel);
    // Two tables are read here, so columns and key carry aliases. The outer join keeps the
    // movement row even when no TBLKASAISLEMLER row matches its ISLEM.
    lines << qMakePair(35, FirstOf(builder, Joined(builder, {QStringLiteral("I.ISLEMADI"), QStringLiteral("H.ACIKLAMA")}),
                                   QStringLiteral("TBLKASAHAREKET H LEFT OUTER JOIN TBLKASAISLEMLER I ON I.ID = H.ISLEM"),
                                   QStringLiteral("H.ID"), QString()));
    for (const auto& [modul, table] : CodeTables())
        lines << qMakePair(modul, FirstOf(builder, QStringLiteral("KOD"), table, QStringLiteral("ID"), QString()));
    for (const auto& [modul, table] : DocumentTables())
        lines << qMakePair(modul, FirstOf(builder, QStringLiteral("BELGENO"), table, QStringLiteral("KARTNO"),
                                          table + QStringLiteral("_KARTNO")));
    for (const auto& [modul, text] : FixedTexts())
        lines << qMakePair(modul, builder.TextLiteral(text));
    // The numbers are distinct, so the order changes only how the statement reads. Were one listed
    // twice, the stable sort would leave the pair collected first in front, and CASE would use
    // that one.
    std::stable_sort(lines.begin(), lines.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    QStringList result;
    for (const auto& [modul, value] : lines)
        result << When(modul, value);
    return result;
}

// The outer join keeps log rows whose USERID has no user row; their FULLNAME is null.
QString UserJoin(const TBaseTable& builder, const QString& mainDatabase)
{
    return QStringLiteral("LEFT OUTER JOIN ") + builder.OtherDatabaseTable(mainDatabase, QStringLiteral("TBLKULLANICILAR"))
           + QStringLiteral(" K ON K.ID = L.USERID");
}

// Sorts by the stored time through L. ModuleLogSQL also names its formatted text TARIH, and
// day-first text would put the 2nd of one month before the 31st of the month before.
const QString kOrder = QStringLiteral("ORDER BY L.TARIH, L.ID");

}  // namespace

// TARIH is selected unconverted, because the record viewer formats the one value twice, as day and
// as clock time.
QString RecordLogSQL(const TBaseTable& builder, const QString& mainDatabase, int modul, int kartNo)
{
    return QStringList{
        QStringLiteral("Select"),
        QStringLiteral("L.TARIH, K.FULLNAME, CASE L.ISLEM WHEN 1 THEN 'KAYIT EKLEDİ' WHEN 2 THEN 'KAYDI DEĞİŞTİRDİ' END AS ISLEM"),
        QStringLiteral("from TBLLOG L"),
        UserJoin(builder, mainDatabase),
        QStringLiteral("WHERE MODUL = %1 AND KAYITNO = %2").arg(modul).arg(kartNo),
        kOrder,
    }.join(u'\n');
}

QString ModuleLogSQL(const TBaseTable& builder, bool msSQL, const QString& mainDatabase, int modul)
{
    QStringList lines{QStringLiteral("Select")};
    if (msSQL) {
        // Style 104 gives dd.mm.yyyy and 108 gives hh:mm:ss, so one stored time becomes two text
        // columns. Both branches must yield the same column names, since the grid binds to them.
        lines << QStringLiteral("  L.MODUL, L.KAYITNO, Convert(VarChar(10), L.TARIH, 104) AS TARIH,")
              << QStringLiteral("  Convert(VarChar(10), L.TARIH, 108) AS SAAT, K.FULLNAME,  CASE L.ISLEM WHEN 1 THEN "
                                "'KAYIT EKLEDİ' WHEN 2 THEN 'KAYDI DEĞİŞTİRDİ' WHEN 3 THEN 'KAYDI SİLDİ' END AS ISLEM,");
    } else {
        lines << QStringLiteral("  L.MODUL, L.KAYITNO, ") + builder.DateFieldToStr(QStringLiteral("L.TARIH"))
                     + QStringLiteral(" AS TARIH,")
              << QStringLiteral("  ") + builder.TimeFieldToStr(QStringLiteral("L.TARIH"))
                     + QStringLiteral(" AS SAAT, K.FULLNAME,  CASE L.ISLEM WHEN 1 THEN 'KAYIT EKLEDİ' WHEN 2 THEN "
                                      "'KAYDI DEĞİŞTİRDİ' WHEN 3 THEN 'KAYDI SİLDİ' END AS ISLEM,");
    }
    // The CASE is the last column, so its closing line has no comma, while the column lines before
    // it end with one.
    lines << QStringLiteral("   CASE L.MODUL") << DescriptionLines(builder) << QStringLiteral("  END AS ACIKLAMA")
          << QStringLiteral("from TBLLOG L") << UserJoin(builder, mainDatabase);
    if (modul != -1)
        lines << QStringLiteral("WHERE MODUL = %1").arg(modul);
    lines << kOrder;
    return lines.join(u'\n');
}

}  // namespace zd
