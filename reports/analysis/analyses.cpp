/*
 * Builds the text of Pascal-style report scripts and hands it to the script dialog. For a given
 * analysis an SQL function writes the query in the builder's dialect, a script function wraps it
 * with Header and Body into one Execute procedure, and a Show function runs that on the main
 * window's database. A query may carry the mark ##WHERE##, which survives the quoting and is
 * replaced by Filled once the script is assembled, so what a caller's condition must begin with
 * depends on where the mark stands in that query. Field names in the scripts have to match the
 * column aliases of the queries. No state is kept between calls.
 */
#include "reports/analysis/analyses.h"

#include "framework/data/basetable.h"
#include "framework/mainwindow/commonmain.h"
#include "reports/analysis/scriptdlg.h"

namespace zd {

namespace {

// Doubles the single quotes so that text can stand between quotes in the script: KOD1 = 'A'
// becomes KOD1 = ''A'', which the script reads back as the first form. The parameter is taken by
// value because replace changes it in place.
QString InLiteral(QString text)
{
    return text.replace(QLatin1Char('\''), QLatin1String("''"));
}

// Use this for text that needs its own quotes, and InLiteral alone where the quotes are already in
// the script, as in Filled. Applying both to one text would double its quotes twice.
QString Quoted(const QString& text)
{
    return QLatin1Char('\'') + InLiteral(text) + QLatin1Char('\'');
}

// One total under the grid. Both members point at string literals here, so nothing is owned or
// freed.
struct Summary {
    const char* field;
    // Written into the script without quotes, as an identifier such as skSum, whereas the field is
    // written as a quoted string.
    const char* kind;
};

// What sets the dialog up: its title (the window's caption and the header's), remark and
// icon; the Execute procedure's first lines.
QString Header(const QString& title, const QString& remark, int icon)
{
    // Leaves the procedure open after its begin; Body has to follow to close it. The title is
    // written twice, so a placeholder given as title occurs twice and both are replaced later.
    return QStringLiteral("procedure Execute;\nbegin\n  Self.Caption := ") + Quoted(title) +
           QStringLiteral(";\n  SetPanelCaption(") + Quoted(title) + QStringLiteral(");\n  SetPanelRemarks(") +
           Quoted(remark) + QStringLiteral(");\n  SetIconIndex(") + QString::number(icon) + QStringLiteral(");\n");
}

// The rest of the procedure: the grid of the query with its fields and captions, kind
// `tip` written as given (a placeholder or a number), then the summaries.
QString Body(const QString& sql, const char* fields, const char* captions, const QString& tip,
             std::initializer_list<Summary> summaries)
{
    // Fields and captions are parallel lists split by semicolons: the third caption belongs to the
    // third field, so adding or moving a column means changing both. They are read as UTF-8
    // because the captions hold Turkish letters. The query goes through Quoted, since it becomes a
    // string argument of CreateGrid.
    QString text = QStringLiteral("  CreateGrid('', ") + Quoted(sql) + QStringLiteral(",\n    ") +
                   Quoted(QString::fromUtf8(fields)) + QStringLiteral(",\n    ") + Quoted(QString::fromUtf8(captions)) +
                   QStringLiteral(", ") + tip + QStringLiteral(");\n");
    // These calls come after CreateGrid in the script; an empty list simply adds none.
    for (const Summary& summary : summaries)
        text += QStringLiteral("  CreateSummary('") + QLatin1String(summary.field) + QStringLiteral("', ") +
                QLatin1String(summary.kind) + QStringLiteral(");\n");
    // Ends the procedure that Header opened. The main block is empty, so nothing in the script
    // text itself calls Execute.
    return text + QStringLiteral("end;\n\nbegin\nend.\n");
}

// Shared by the single-stock and the list script. It still holds ##WHERE## and ##TIP##, so it has
// to pass through Filled before it is shown.
QString StokFiatAnaliziTemplate(const TBaseTable& d)
{
    return Header(QStringLiteral("Stok Fiat Analizi"), QStringLiteral("Stok Alış/Satış Fiat ve Miktar Analizi"), 28) +
           Body(StokFiatAnaliziSQL(d),
                "STOKKODU:0;CINSI;ILKSATTARIH:0;SONSATTARIH:0;SATMIKTAR;MALIYET;MINSATF;MAXSATF;  ORTSATF;SONSATF;"
                "ILKALTARIH:0;SONALTARIH:0;ALMIKTAR;MINALF;MAXALF;ORTALF;SONALF",
                "Stok Kodu;Cinsi;İlk Satış Tarihi;Son Satış Tarihi;Satılan Miktar;Maliyet;Min. Sat. F.;Max. Sat. F;  "
                "Ort. Sat. F.;Son Sat. F.;İlk Alış Tarihi;Son Alış Tarihi;Alım Miktarı;Min. Al. F.;Max. Al. F.;Ort. Al. "
                "F;Son Al. F.",
                QStringLiteral("##TIP##"), {});
}

// The placeholders replaced as plain text; the condition and the caption stand inside
// script literals.
QString Filled(QString text, const QString& where, const QString& tip = QString(), const QString& caption = QString())
{
    // The condition lands inside the quoted query and the caption inside quoted titles, so their
    // quotes are doubled; the tip is a bare argument and goes in as it is. An argument left out
    // replaces its mark with nothing, and a mark the text lacks is no error.
    return text.replace(QLatin1String("##WHERE##"), InLiteral(where))
        .replace(QLatin1String("##TIP##"), tip)
        .replace(QLatin1String("##CAPTION##"), InLiteral(caption));
}

// " LEFT OUTER JOIN " the table and alias with the index hint, " ON " the condition, " ".
QString Join(const TBaseTable& d, const char* tableAndAlias, const char* index, const char* condition)
{
    // The outer join keeps rows of the left side that have no partner, with NULL in the joined
    // columns. The spaces at both ends let calls be chained without running words together.
    return QStringLiteral(" LEFT OUTER JOIN ") + QLatin1String(tableAndAlias) + u' ' + d.WithIndex(QLatin1String(index)) +
           QStringLiteral(" ON ") + QLatin1String(condition) + u' ';
}

// The analyses run on the main window's database, in its builder's dialect.
void Show(const std::function<QString(const TBaseTable&)>& script)
{
    TCommonMainForm* main = MainForm();
    // Without a main window, or when it gives no builder, the request ends silently and no dialog
    // opens. The builder is owned here and lives until the dialog call returns. The callback runs
    // before Show returns, which is why callers can capture their arguments by reference.
    const std::unique_ptr<TBaseTable> builder = main ? main->CreateTableBuilder() : nullptr;
    if (builder)
        ShowScriptText(script(*builder));
}

}  // namespace

QString StokFiatAnaliziSQL(const TBaseTable& d)
{
    // The mark stands after the ON condition with no WHERE before it, so its replacement must
    // bring the keyword itself or be empty. A condition can use the aliases A and S.
    return QStringLiteral("Select   S.STOKKODU, S.CINSI, A.*  from ") + d.TableFunctionName(QStringLiteral("STOKANALIZ")) +
           QStringLiteral(" A  LEFT OUTER JOIN TBLSTOKLAR S ") + d.WithIndex(QStringLiteral("TBLSTOKLAR_KARTNO")) +
           QStringLiteral(" ON A.STOKNO = S.KARTNO   ##WHERE##");
}

QString FirmaBazliKarlilikSQL(const TBaseTable& d)
{
    // Net price per unit: line amount less its discount, divided by the quantity, then passed
    // through the discount function once for each of the two discounts of the invoice header. With
    // price 10, quantity 4 and discount 4, the value entering those calls is (40 - 4) / 4 = 9.
    const QString iskontoDus = d.FunctionName(QStringLiteral("ISKONTODUS"));
    // A line of quantity 0 has no unit price to discount: its net price is 0, as the stock
    // movement view gives it, instead of a division by zero that fails the whole query.
    const QString netFiyati = QStringLiteral("CASE WHEN MIKTARI = 0 THEN 0 ELSE ") + iskontoDus + u'(' + iskontoDus +
                              QStringLiteral("((") +
                              d.Quotient(QStringLiteral("(FIYATI * MIKTARI - ISKONTOTOPLAMI)"), QStringLiteral("MIKTARI")) +
                              QStringLiteral("), SB.ALTISKONTO1Y), SB.ALTISKONTO2Y) END AS NETFIYATI ");
    // Two levels are needed because the outer columns calculate with NETFIYATI and MALIYET,
    // aliases that the select list defining them cannot use. The inner MALIYET is multiplied by
    // CARPAN and the outer query divides it out again: cost 0.5 with CARPAN 12 gives 6, and 4
    // units cost 6 * 4 / 12 = 2. A cost of 0 or less yields a rate of 100, which avoids dividing
    // by zero; cost 6, CARPAN 1 and net price 9 yield 50. The mark is inside the inner WHERE, so a
    // condition starts with AND and may name SB, H, S, B or C.
    return QStringLiteral(" SELECT "
                          "   TARIH, BELGENO, FIRMAKODU, FIRMAADI, STOKKODU, CINSI, MIKTARI, BIRIMADI, CARPAN, FIYATI, "
                          "A.MALIYET, NETFIYATI, "
                          "   (FIYATI - NETFIYATI) * MIKTARI AS ISKONTO, NETFIYATI * MIKTARI AS NETTUTARI, "
                          "   FIYATI * MIKTARI AS TUTARI, A.MALIYET * MIKTARI / CARPAN AS MALIYETTUTARI, "
                          "   (NETFIYATI * MIKTARI) - (A.MALIYET * MIKTARI / CARPAN) AS KAR, "
                          "   CASE WHEN A.MALIYET <= 0 THEN 100 ELSE (100 * (NETFIYATI - A.MALIYET / CARPAN)) / "
                          "(A.MALIYET  / CARPAN) END AS GERKARORANI "
                          " FROM( "
                          " Select "
                          "   FIRMAKODU, FIRMAADI, B.CARPAN, B.BIRIMADI, S.STOKKODU, S.CINSI, SB.TARIH, SB.BELGENO, "
                          "   H.MIKTARI, H.FIYATI, ") +
           d.WithIsNull(QStringLiteral("H.MALIYET"), QStringLiteral("S.MALIYET")) +
           QStringLiteral(" * B.CARPAN AS MALIYET, "
                          "   ") +
           netFiyati + QStringLiteral(" FROM TBLSATFATHAREKET H ") + d.WithIndex(QStringLiteral("TBLSATFATHAREKET_FATURAID")) +
           u' ' + Join(d, "TBLSATFATBASLIK SB", "TBLSATFATBASLIK_KARTNO", "H.FATURAID = SB.KARTNO") +
           Join(d, "TBLSTOKLAR S", "TBLSTOKLAR_KARTNO", "H.STOKID = S.KARTNO") +
           Join(d, "TBLBIRIMLEREX B", "TBLBIRIMLEREX_KARTNO", "H.BIRIMID = B.KARTNO") +
           Join(d, "TBLCARI C", "TBLCARI_KARTNO", "C.KARTNO = SB.CARIID") + QStringLiteral(" WHERE ") +
           d.WithIsNull(QStringLiteral("SB.DELETED"), QStringLiteral("0")) + QStringLiteral(" = 0  ##WHERE## ) AS A ");
}

QString CariStokIliskisiSQL(const TBaseTable& d)
{
    // The WHERE admits just four movement types, and each fills one amount column: 2 and 5 give
    // ALACAK from the outgoing quantity, 3 and 4 give BORC from the incoming one. Type 2 with
    // CIKAN 3 and NETFIYATI 10 gives ALACAK 30 and BORC 0. A type added to one list must be added
    // to the WHERE as well. The mark ends the query, so its replacement can add both AND
    // conditions and an ORDER BY.
    return QStringLiteral(" Select "
                          "   BELGENO, ISLEM, TARIH, C.FIRMAKODU, C.FIRMAADI, S.STOKKODU, S.CINSI, H.GIREN, H.CIKAN, "
                          "   FIYATI, ISKONTOTOPLAMI, KDVTUTARI, "
                          "   CASE WHEN ISLEMTIPI IN(2, 5) THEN H.CIKAN * NETFIYATI ELSE 0 END AS ALACAK, "
                          "   CASE WHEN ISLEMTIPI IN(3, 4) THEN H.GIREN * NETFIYATI ELSE 0 END AS BORC "
                          " from STOKHAREKET H ") +
           Join(d, "TBLCARI C", "TBLCARI_KARTNO", "C.KARTNO = H.CARIID") +
           Join(d, "TBLSTOKLAR S", "TBLSTOKLAR_KARTNO", "S.KARTNO = H.STOKID") +
           QStringLiteral(" WHERE H.ISLEMTIPI IN(2, 3, 4, 5) ##WHERE## ");
}

QString DepoEnvanterSQL(const TBaseTable& d)
{
    // Sums the quantities per stock and depot: rows of 5 and 7 for the same pair become one row of
    // 12. A column added to the select list without an aggregate must also go into GROUP BY. The
    // mark stands before GROUP BY with no WHERE of its own, so a condition brings the keyword and
    // filters rows before they are summed.
    return QStringLiteral(" Select "
                          "   A.STOKID, A.DEPOID, D.KOD AS DEPOKODU, D.ACIKLAMA AS DEPOADI, S.STOKKODU, S.CINSI, "
                          "SUM(A.DEPO) AS DEPO, S.ETKENMADDE AS ANAGRUP, "
                          "   S.GRUPADI AS ALTGRUP, S.KOD1, S.KOD2, S.KOD3, S.KOD4, S.KOD5, B.BIRIMADI "
                          " FROM DEPOSTOKDURUMU A "
                          " LEFT OUTER JOIN TBLDEPOLAR D ON A.DEPOID = D.KARTNO ") +
           Join(d, "TBLSTOKLAR S", "TBLSTOKLAR_KARTNO", "A.STOKID = S.KARTNO") +
           Join(d, "TBLBIRIMLEREX B", "TBLBIRIMLEREX_KARTNO", "B.KARTNO = S.ANABIRIM") +
           QStringLiteral("##WHERE##  GROUP BY A.STOKID, A.DEPOID, ACIKLAMA, STOKKODU, CINSI, "
                          "BIRIMADI, CARPAN, ETKENMADDE, GRUPADI, "
                          " S.KOD1, S.KOD2, S.KOD3, S.KOD4, S.KOD5, B.BIRIMADI, D.KOD "
                          " ORDER BY STOKKODU, DEPOKODU ");
}

QString StokDegerRaporuSQL(const TBaseTable& d)
{
    // Has no ##WHERE## mark, so the report covers whatever the table function returns. ETKENMADDE
    // comes out as GRUPADI and the table's own GRUPADI as ALTGRUP; the script's field list refers
    // to these aliases, not to the table's columns.
    return QStringLiteral(" Select "
                          "   S.STOKKODU, S.CINSI, S.ETKENMADDE AS GRUPADI, S.GRUPADI AS ALTGRUP, "
                          "   S.KOD1, S.KOD2, S.KOD3, S.KOD4, S.KOD5, SA.DEPO, SA.MALIYET, B.SATISFIYATI1, "
                          "   SA.MALIYET * SA.DEPO * B.CARPAN AS MALIYETTUTARI, SA.DEPO * B.SATISFIYATI1 AS "
                          "SATISFIYATI1TUTARI, "
                          " (B.SATISFIYATI1 - SA.MALIYET) * SA.DEPO AS KAR "
                          " from ") +
           d.TableFunctionName(QStringLiteral("STOKANALIZ")) + QStringLiteral(" SA ") +
           Join(d, "TBLSTOKLAR S", "TBLSTOKLAR_KARTNO", "S.KARTNO = SA.STOKNO") +
           Join(d, "TBLBIRIMLEREX B", "TBLBIRIMLEREX_KARTNO", "S.ANABIRIM = B.KARTNO");
}

QString StokFiatAnaliziScript(const TBaseTable& d, int stokId)
{
    // Id 42 gives " WHERE A.STOKNO = 42"; zero or a negative id leaves the condition out, so every
    // stock is listed.
    return Filled(StokFiatAnaliziTemplate(d), stokId > 0 ? QStringLiteral(" WHERE A.STOKNO = ") + QString::number(stokId) : QString(),
                  QStringLiteral("1"));
}

// The list is put between the brackets of IN as it comes, so it must be comma-separated ids
// without brackets: "3,7" gives IN(3,7). A blank list means no condition and thus every stock, not
// an empty result.
QString StokFiatAnaliziListScript(const TBaseTable& d, const QString& stokIdList)
{
    return Filled(StokFiatAnaliziTemplate(d),
                  stokIdList.trimmed().isEmpty() ? QString() : QStringLiteral(" WHERE A.STOKNO IN(") + stokIdList + u')',
                  QStringLiteral("0"));
}

QString FirmaBazliKarlilikScript(const TBaseTable& d, int cariId)
{
    // The summary fields are aliases of the outer select, so renaming a column there means
    // changing it here in both the field list and the summaries.
    const QString body =
        Body(FirmaBazliKarlilikSQL(d),
             "FIRMAKODU:0;FIRMAADI;STOKKODU:0;CINSI;TARIH;BELGENO;MIKTARI;FIYATI;MALIYET;NETFIYATI;TUTARI;MALIYETTUTARI;"
             "NETTUTARI;KAR;GERKARORANI",
             "Firma Kodu;Firma Adı;Stok Kodu;Cinsi;Tarih;Belge No;Miktar;Fiyatı;Maliyet F.;İskontolu Fiyatı;Tutarı;Maliyet "
             "T.;İskontolu Toplam;Kar;Kar %",
             QStringLiteral("0"),
             {{"FIRMAADI", "skCount"}, {"TUTARI", "skSum"}, {"MALIYETTUTARI", "skSum"}, {"NETTUTARI", "skSum"},
              {"MIKTARI", "skSum"}, {"KAR", "skSum"}});
    // Only the body is filled, as this header holds no marks. The condition begins with AND
    // because the query already has a WHERE; id 15 gives " AND SB.CARIID = 15", and an id of 0 or
    // less takes in all firms.
    return Header(QStringLiteral("Firma Bazlı Karlılık"), QStringLiteral("Firma Bazlı Karlılık"), 489) +
           Filled(body, cariId > 0 ? QStringLiteral(" AND SB.CARIID = ") + QString::number(cariId) : QString());
}

QString CariStokIliskisiScript(const TBaseTable& d, const QString& filter, const QString& caption)
{
    // The title is passed as a mark rather than as the caption itself; Filled puts the caption in
    // afterwards and doubles its quotes there. Calling Filled on an already quoted caption would
    // double them again.
    const QString text =
        Header(QStringLiteral("##CAPTION##"),
               QStringLiteral("Firmalardan Alınan, Firmalara Satılan Ürünlerin Miktar ve Fiatları"), 28) +
        Body(CariStokIliskisiSQL(d),
             "ISLEM;FIRMAKODU:0;FIRMAADI;STOKKODU:0;CINSI;TARIH;BELGENO;GIREN;CIKAN;FIYATI;KDVTUTARI:0;ISKONTOTOPLAMI;"
             "BORC;ALACAK",
             "İşlem;Firma Kodu;Firma Adı;Stok Kodu;Cinsi;Tarih;Belge No;Giren;Çıkan;Fiyatı;KDV;İskonto;Borç;Alacak",
             QStringLiteral("0"),
             {{"FIRMAKODU", "skCount"}, {"CIKAN", "skSum"}, {"GIREN", "skSum"}, {"ISKONTOTOPLAMI", "skSum"},
              {"BORC", "skSum"}, {"ALACAK", "skSum"}});
    // The ORDER BY is added even when the filter is blank, and must stay last because it ends the
    // statement. The filter comes without a leading AND: "H.CARIID = 5" becomes " AND H.CARIID = 5
    // ORDER BY TARIH, STOKKODU".
    const QString where = (filter.trimmed().isEmpty() ? QString() : QStringLiteral(" AND ") + filter) +
                          QStringLiteral(" ORDER BY TARIH, STOKKODU");
    return Filled(text, where, QString(), caption);
}

QString DepoEnvanterScript(const TBaseTable& d, const QString& filter, int kind)
{
    const QString text =
        Header(QStringLiteral("Depo Envanter"), QStringLiteral("Ürünün Depo Bazlı Envanter Dağılım Raporu"), 79) +
        Body(DepoEnvanterSQL(d),
             "DEPOKODU:0;DEPOADI;STOKKODU:0;CINSI;ANAGRUP:0;ALTGRUP:0;KOD1:0;KOD2:0;KOD3:0;KOD4:0;KOD5:0;DEPO;BIRIMADI",
             "Depo Kodu;Depo Adı;Stok Kodu;Cinsi;Ana Grup;Alt Grup;Özel Kod 1;Özel Kod 2;Özel Kod 3;Özel Kod 4;Özel "
             "Kod 5;Miktar;Birim Adı",
             QStringLiteral("##TIP##"), {{"DEPOADI", "skCount"}, {"DEPO", "skSum"}});
    // The filter comes without the keyword WHERE, which is added only when it is not blank. Kinds
    // 0 to 2 are written as given and others fall back to 0, so -1 and 5 both give "0".
    return Filled(text, filter.trimmed().isEmpty() ? QString() : QStringLiteral(" WHERE ") + filter,
                  kind >= 0 && kind <= 2 ? QString::number(kind) : QStringLiteral("0"));
}

QString StokDegerRaporuScript(const TBaseTable& d)
{
    // Needs no Filled call, since neither the query nor the header holds a mark and the tip is the
    // fixed 0.
    return Header(QStringLiteral("Stok Değer Raporu"),
                  QStringLiteral("Depodaki Ürünlerin Maliyet ve 1. Satıf Fiyatları ile Tahmini Kar Toplamları"), 48) +
           Body(StokDegerRaporuSQL(d),
                "STOKKODU:0;CINSI;GRUPADI;ALTGRUP:0;KOD1;KOD2:0;KOD3:0;KOD4:0;KOD5:0;DEPO;MALIYET;SATISFIYATI1;"
                "MALIYETTUTARI;SATISFIYATI1TUTARI;KAR",
                "Stok Kodu;Cinsi;Grup Adı;Alt Grup;Ö.K.1;Ö.K.2;Ö.K.3;Ö.K.4;Ö.K.5;Depo M.;Maliyet F.;1. Sat.F;Maliyet "
                "Toplamı;1. Satış F. Tpl.; Tah. Kar.",
                QStringLiteral("0"),
                {{"CINSI", "skCount"}, {"DEPO", "skSum"}, {"MALIYETTUTARI", "skSum"}, {"SATISFIYATI1TUTARI", "skSum"},
                 {"KAR", "skSum"}});
}

void ShowStokFiatAnalizi(int stokId)
{
    Show([stokId](const TBaseTable& d) { return StokFiatAnaliziScript(d, stokId); });
}

void ShowStokFiatAnaliziList(const QString& stokIdList)
{
    // Capturing the list by reference is enough, as the callback is run within this call and is
    // not kept.
    Show([&stokIdList](const TBaseTable& d) { return StokFiatAnaliziListScript(d, stokIdList); });
}

void ShowFirmaBazliKarlilik(int cariId)
{
    Show([cariId](const TBaseTable& d) { return FirmaBazliKarlilikScript(d, cariId); });
}

void ShowCariStokIliskisi(const QString& filter, const QString& caption)
{
    Show([&](const TBaseTable& d) { return CariStokIliskisiScript(d, filter, caption); });
}

void ShowDepoEnvanter(const QString& filter, int kind)
{
    // The kind is passed on unchecked, because the script function maps values outside its range
    // to 0.
    Show([&](const TBaseTable& d) { return DepoEnvanterScript(d, filter, kind); });
}

void ShowStokDegerRaporu()
{
    Show([](const TBaseTable& d) { return StokDegerRaporuScript(d); });
}

}  // namespace zd
