/*
 * Compares generated SQL texts with expected ones for fourteen period views, and checks the
 * statements CreateView sends. ViewCases holds the SQL Server heading and the column list per
 * view; the first two tests walk it and ask PeriodViewText for the text, once with the SQL Server
 * builder and once with the SQLite one. FirstBranchColumns reads the names back out of the text,
 * so it relies on the one-value-per-line layout that ViewSelect writes. The last test has its own
 * list of names in build order, which must change together with ViewCases when a view is added.
 */
#include "schema/builder/sqlitetables.h"
#include "schema/views/periodviews.h"
#include "schema/views/tests/recordingconnection.h"

#include <QRegularExpression>
#include <gtest/gtest.h>

using namespace zd;

namespace {

// name is both the key given to PeriodViewText and the bare name in the SQLite heading. serverHead
// is stored separately because the server spellings differ: plain, dbo. or [dbo].[...].
struct TViewCase {
    const char* name;
    const char* serverHead; // first line of the SQL Server text
    // In SELECT order and compared case-sensitively: EvrakTipi in TUMEVRAKLAR would not match
    // EVRAKTIPI.
    QStringList columns;
};

const QList<TViewCase>& ViewCases()
{
    static const QList<TViewCase> cases = {
        {"STOKHAREKET", "CREATE VIEW STOKHAREKET AS",
         {"ACIKLAMA", "ISLEMTIPI", "ISLEMID", "ISLEM", "BELGENO", "CARIID", "TARIH", "KAYITTARIHI", "STOKID", "BIRIMID",
          "PERSONELID", "FIYATI", "NETFIYATI", "GIREN", "CIKAN", "GIRISDEPO", "CIKISDEPO", "KALAN", "ISKONTOTOPLAMI",
          "KDVTUTARI", "MALIYET", "KUR", "DOVIZID"}},
        {"STOKDURUMU", "CREATE VIEW STOKDURUMU AS",
         {"ID", "CARIID", "DEPOID", "KARTNO", "FIRMAKODU", "FIRMAADI", "DEPOKODU", "DEPOADI", "KAYITTARIHI", "TARIH",
          "BELGENO", "ISLEM", "ISLEMTIPI", "AY", "YIL", "DURUM", "STOKKARTNO", "GIREN", "CIKAN", "NETFIYATI", "BORC",
          "ALACAK"}},
        {"BANKAHAREKET", "CREATE VIEW [dbo].[BANKAHAREKET] AS",
         {"ISLEM", "ISLEMADI", "BANKAID", "BELGENO", "KARTNO", "KAYITTARIHI", "TARIH", "YIL", "AY", "ACIKLAMA", "GIREN",
          "CIKAN", "DURUM"}},
        {"URETIMGIRISCIKIS", "CREATE VIEW URETIMGIRISCIKIS AS",
         {"ISLEM", "ID", "MUSTERINO", "TARIH", "BARKOD", "SERINOBARKOD", "SERINO", "GIREN", "CIKAN", "KALITEID",
          "EBATID", "DESENID", "RENKID", "M2", "OYMALI"}},
        {"DEPOSTOKDURUMU", "CREATE VIEW DEPOSTOKDURUMU AS", {"STOKID", "DEPOID", "DEPO"}},
        {"TUMEVRAKLAR", "CREATE VIEW TUMEVRAKLAR AS",
         {"BANKA", "ISLEM", "EvrakTipi", "STATUS", "DURUM", "GFIRMAKODU", "GFIRMAADI", "GFIRMAUNVANI", "GIRISTARIHI",
          "KESIDEEDEN", "KESIDETARIHI", "EVRAKID", "GCARIID", "PORTFOYNO", "VADE", "TUTARI", "PARABIRIMI", "GISLEMNO",
          "DOVIZID", "CFIRMAKODU", "CFIRMAADI", "CFIRMAUNVANI", "CCARIID", "TARIH", "CISLEMNO", "VADEAY", "VADEYIL",
          "TAKASTARIHI", "TAKASKARTNO", "TAKASBELGENO", "TAKASBANKAADI", "TAKASBANKAKODU", "TAHSILKARTNO",
          "TAHSILTARIH", "TAHSILBELGENO", "CIKISTAHSILKARTNO", "CIKISTAHSILTARIH", "CIKISTAHSILBELGENO",
          "BANKATAHSILKARTNO", "BANKATAHSILTARIH", "BANKATAHSILBELGENO"}},
        {"KASAHAREKET", "CREATE VIEW [dbo].[KASAHAREKET] AS",
         {"ID", "EVRAKTIPI", "TARIH", "KAYITTARIHI", "KASA", "ISLEMTIPI", "ISLEM", "ACIKLAMA", "ISLEMADI", "CIKAN",
          "GIREN", "PARABIRIMI"}},
        {"CARIDOKUM", "CREATE VIEW CARIDOKUM AS",
         {"ID", "CARIID", "DEPOID", "VADE", "KAYITTARIHI", "KARTNO", "PERSONEL", "TUTARI", "TARIH", "ACIKLAMA",
          "BELGENO", "ISLEM", "ISLEMTIPI", "KUR", "DOVIZ", "ALACAK", "BORC", "TLALACAK", "TLBORC", "CARIALACAK",
          "CARIBORC", "KDV", "AY", "YIL", "TLDURUM", "CARIDURUM", "OZELKOD1", "OZELKOD2", "OZELKOD3", "OZELKOD4",
          "OZELKOD5", "TOPLAMKG"}},
        {"CIHAZBAKIMVIEW", "CREATE VIEW CIHAZBAKIMVIEW AS",
         {"ID", "CIHAZID", "ADI", "ACIKLAMA", "MINBAKIMSURESI", "PERSONELKARTNO", "PERSONEL", "BASLAMA", "BITIS",
          "TARIH", "SAAT", "SURE", "TAVSIYELER", "BAKIMTIPI", "SBAKIMTIPI"}},
        {"ZIMMET", "CREATE VIEW ZIMMET AS", {"PERSONELID", "EVRAKTIPI", "PORTFOYNO", "ACIKLAMA", "VADE", "TUTAR"}},
        {"URETIMBEKLEYENSIPARIS", "CREATE VIEW [dbo].[URETIMBEKLEYENSIPARIS] AS",
         {"KARTNO", "KALITEID", "EBATID", "DESENID", "RENKID", "OYMALI", "KALAN"}},
        {"URETIMDEPODURUMU", "CREATE VIEW [dbo].[URETIMDEPODURUMU] AS",
         {"ISLEM", "ID", "MUSTERINO", "TARIH", "GIREN", "CIKAN", "KALITEID", "EBATID", "DESENID", "RENKID", "M2",
          "OYMALI", "KAYITTARIHI"}},
        {"DEPOIPLIKHAREKET", "CREATE VIEW dbo.DEPOIPLIKHAREKET AS",
         {"ISLEMTIPI", "ISLEMID", "CIKISTIPI", "ISLEM", "BELGENO", "TARIH", "STOKID", "RENKID", "BIRIMID", "CARIID",
          "PERSONELID", "GIREN", "CIKAN", "LOTNO", "AMBALAJID", "KALAN"}},
        {"FINANSMANHAREKET", "CREATE VIEW FINANSMANHAREKET AS",
         {"ACIKLAMA", "ISLEMID", "KARTNO", "CARIID", "ISLEM", "TARIH", "BELGENO", "ISLEMACIKLAMA", "GIREN", "CIKAN"}},
    };
    return cases;
}

// The column names of the first SELECT of a view text: every value line ends in " AS NAME".
QStringList FirstBranchColumns(const QString& text)
{
    QStringList names;
    // The $ anchor picks the column name and not a type inside a cast: "  CAST(X AS INTEGER) AS
    // YIL," gives YIL, because INTEGER is followed by a bracket and not by the line end.
    static const QRegularExpression alias(QStringLiteral(" AS (\\w+),?$"));
    for (const QString& line : text.split(QLatin1Char('\n')).mid(1)) {
        // Only a line that begins with FROM ends the scan; the FROM of a sub-query in the middle
        // of a value line does not. Stopping here keeps the names of later UNION ALL branches out
        // of the result.
        if (line.startsWith(QLatin1String("FROM ")))
            break;
        const QRegularExpressionMatch m = alias.match(line);
        if (m.hasMatch())
            names << m.captured(1);
    }
    return names;
}

} // namespace

TEST(PeriodViewTexts, ServerTextsNameEachViewAndItsColumnsInOrder)
{
    const TMSSQLTable builder;
    const TBaseTable& d = builder;
    for (const TViewCase& c : ViewCases()) {
        SCOPED_TRACE(c.name);
        const QString text = PeriodViewText(QLatin1String(c.name), d);
        EXPECT_EQ(text.section(QLatin1Char('\n'), 0, 0), QLatin1String(c.serverHead));
        // List equality covers count, spelling and order at once, so a missing, extra or swapped
        // column fails. EXPECT lets the loop go on to the remaining views, and the trace names the
        // one that failed.
        EXPECT_EQ(FirstBranchColumns(text), c.columns);
    }
}

TEST(PeriodViewTexts, SqliteTextsUseBareNamesAndNoServerFragments)
{
    const TSQLiteTable builder;
    const TBaseTable& d = builder;
    for (const TViewCase& c : ViewCases()) {
        SCOPED_TRACE(c.name);
        const QString text = PeriodViewText(QLatin1String(c.name), d);
        EXPECT_EQ(text.section(QLatin1Char('\n'), 0, 0), QStringLiteral("CREATE VIEW %1 AS").arg(c.name));
        // The spaces in " TOP " keep column names such as TOPLAMKG from matching, and "ISNULL("
        // does not match IS NULL. The bracketed [dbo]. does not contain "dbo.", so in the first
        // line it is the heading check above that catches it.
        for (const char* fragment : {"ISNULL(", "WITH(INDEX", "dbo.", "CONVERT(", "DATEPART(", "GETDATE", " TOP "})
            EXPECT_FALSE(text.contains(QLatin1String(fragment))) << fragment;
    }
}

TEST(PeriodViewTexts, ServerTextsUseServerFragments)
{
    const TMSSQLTable builder;
    const TBaseTable& d = builder;
    const QString stock = PeriodViewText("STOKHAREKET", d);
    EXPECT_TRUE(stock.contains("dbo.ISKONTODUS(dbo.ISKONTODUS("));
    EXPECT_TRUE(stock.contains("dbo.ISKONTOTUTARI("));
    EXPECT_TRUE(stock.contains("TBLBIRIMLEREX B WITH(INDEX=TBLBIRIMLEREX_KARTNO)"));
    // The match is exact, including the two spaces before TOP, so a change of spacing in the
    // generated text fails here.
    EXPECT_TRUE(stock.contains("SELECT  TOP 1 K.SATIS"));
    EXPECT_TRUE(stock.contains("(SELECT MAX(KARTNO) FROM TBLDEVIR WHERE MODULID = -99999)"));
    EXPECT_TRUE(PeriodViewText("KASAHAREKET", d).contains("CONVERT(VARCHAR(10), B.TARIH, 104)"));
    // The end comes first in the subtraction; swapped operands would still be valid SQL but give a
    // wrong duration.
    EXPECT_TRUE(PeriodViewText("CIHAZBAKIMVIEW", d).contains("CONVERT(VARCHAR(8), B.BITIS - B.BASLAMA, 108)"));
}

TEST(PeriodViewTexts, CreateViewDropsByBareNameThenCreatesInBuildOrder)
{
    TSQLiteTables schema;
    QStringList messages;
    // The lambda holds messages by reference, so the list must stay alive while CreateView reports
    // its progress.
    schema.SetOnMessage([&messages](TTablolarDatabase&, const QString& msg) { messages << msg; });
    RecordingConnection conn;
    const TMSSQLTable builder;
    CreateView(schema, conn, builder);

    const QStringList order = {"STOKHAREKET", "STOKDURUMU", "BANKAHAREKET", "URETIMGIRISCIKIS", "DEPOSTOKDURUMU",
                               "TUMEVRAKLAR", "KASAHAREKET", "CARIDOKUM", "CIHAZBAKIMVIEW", "ZIMMET",
                               "URETIMBEKLEYENSIPARIS", "URETIMDEPODURUMU", "DEPOIPLIKHAREKET", "FINANSMANHAREKET"};
    // Every view takes two statements, a drop at 2 * i and a create at 2 * i + 1, so 14 views give
    // 28 statements and 14 messages. ASSERT is needed here because the loop below indexes with
    // at(), which must not run past the end.
    ASSERT_EQ(conn.executed.size(), 2 * order.size());
    ASSERT_EQ(messages.size(), order.size());
    for (int i = 0; i < order.size(); ++i) {
        EXPECT_EQ(messages.at(i), order.at(i) + QStringLiteral(" Viewi Oluşturuluyor..."));
        EXPECT_EQ(conn.executed.at(2 * i), "Drop View " + order.at(i));
        EXPECT_TRUE(conn.executed.at(2 * i + 1).startsWith("CREATE VIEW ")) << conn.executed.at(2 * i + 1).toStdString();
        // contains() is used because the server heading may put dbo. or brackets around the name,
        // while the drop above must use the bare name exactly.
        EXPECT_TRUE(conn.executed.at(2 * i + 1).section('\n', 0, 0).contains(order.at(i)));
    }
}
