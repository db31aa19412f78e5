/*
 * Holds the parts that reports share for paper and for data. ListeSayfasiniDoldur turns a page
 * description and a list into placed lines of text. CRaporTablosu ties the temporary table Rapor
 * to a scope. OdemeToplamlari, OdemeBaglantilari and OdemeKolonlari are pieces of one SQL
 * statement and work only together, with the collection table under the alias T.
 */
#include "handheld/output/raporyazdirma.h"

#include "handheld/core/listestore.h"
#include "handheld/core/localdatabase.h"
#include "handheld/core/localdatabaseerror.h"
#include "handheld/core/printftext.h"
#include "handheld/core/utilities.h"
#include "handheld/core/yazicisayfa.h"

namespace zd {

namespace {

// The temp prefix limits the drop to the temporary table; a permanent one of that name stays.
const QString kDropRapor = QStringLiteral("Drop Table If Exists temp.Rapor");

} // namespace

QString RaporPersoneli()
{
    CLocalQuery query = LocalDatabase().ExecQuery(QStringLiteral("Select  coalesce(OzelKod1, '') As Personel from Ayarlar"));
    return query.Eof() ? QString() : query.GetText(0);
}

CRaporAyarlari ReadRaporAyarlari()
{
    // coalesce replaces null only, so an empty DefPort comes back empty.
    CLocalQuery query = LocalDatabase().ExecQuery(
        QStringLiteral("Select coalesce(DefPort, 'COM4') As Port, coalesce(OzelKod1, '') As Personel from Ayarlar"));
    // Here the name is nullopt, unlike the empty text given for a settings row whose OzelKod1 is
    // null.
    if (query.Eof())
        return {QStringLiteral("COM4"), std::nullopt};
    return {query.GetText(0), query.GetText(1)};
}

QString PersonelBasligi(const QString& personel)
{
    return HandheldFormat("Personel: %s                     Tarih: %s\r\n\r\n", personel, GetDateTimeText());
}

QString Cizgi(int uzunluk)
{
    return QString(uzunluk, QLatin1Char('-'));
}

void SatiraYaz(CYaziciSayfa& sayfa, int y, const QList<CSayfaYazisi>& yazilar)
{
    for (const auto& [x, text] : yazilar)
        sayfa.PutText(x, y, text);
}

void BaslikSatirlari(CYaziciSayfa& sayfa, const QList<CSayfaYazisi>& basliklar)
{
    SatiraYaz(sayfa, 1, basliklar);
    sayfa.PutText(1, 2, Cizgi(80));
}

void ListeSayfasiniDoldur(const CListeSayfasi& duzen, const CListeDeposu& liste, CYaziciSayfa& sayfa)
{
    BaslikSatirlari(sayfa, duzen.basliklar);
    int satir = 3;
    for (int row = 0; row < liste.GetItemCount(); ++row, ++satir) {
        for (const CSayfaAlani& alan : duzen.alanlar) {
            const QString text = liste.GetItemText(row, alan.listeKolonu);
            sayfa.PutText(alan.x, satir, alan.uzunluk < 0 ? text : TruncateText(text, alan.uzunluk));
        }
    }
    sayfa.PutText(1, satir + 1, Cizgi(80));
    SatiraYaz(sayfa, satir + 2, duzen.toplamlar);
}

CRaporTablosu::CRaporTablosu(const QString& createSql)
{
    ExecLocalSQL(kDropRapor);
    ExecLocalSQL(createSql);
}

CRaporTablosu::~CRaporTablosu()
{
    // An exception leaving a destructor would end the program, so the error stops here.
    try {
        ExecLocalSQL(kDropRapor);
    } catch (const CLocalDatabaseError&) {
        // shown by the layer; the next opening drops it first
    }
}

QString OdemeToplamlari()
{
    // Summed per collection before the join. Joined line by line, 2 cash and 3 cheque lines would
    // give 6 rows and count each cash line three times. Card lines are summed without a rate.
    return QStringLiteral(
        "With Nakitler As (Select TahsilatID, Sum(Tutari * Kur) As Tutar From Nakit Group By TahsilatID), "
        "Cekler As (Select TahsilatID, Sum(Tutari * Kur) As Tutar From Cek Group By TahsilatID), "
        "Senetler As (Select TahsilatID, Sum(Tutari * Kur) As Tutar From Senet Group By TahsilatID), "
        "Kartlar As (Select TahsilatID, Sum(Tutari) As Tutar From VISA Group By TahsilatID) ");
}

QString OdemeBaglantilari()
{
    // Outer joins keep a collection that lacks a kind of payment, and the grouping means each join
    // adds at most one match.
    return QStringLiteral(" Left Outer Join Nakitler N On N.TahsilatID = T.ID Left Outer Join Cekler C On C.TahsilatID = T.ID "
                          "Left Outer Join Senetler S On S.TahsilatID = T.ID Left Outer Join Kartlar V On V.TahsilatID = T.ID ");
}

QString OdemeKolonlari()
{
    // A kind without lines joins as null and becomes 0. The order must match Nakit, Cek, Senet,
    // VISA in the insert's column list.
    return QStringLiteral("Coalesce(N.Tutar, 0), Coalesce(C.Tutar, 0), Coalesce(S.Tutar, 0), Coalesce(V.Tutar, 0)");
}

} // namespace zd
