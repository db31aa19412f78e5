/*
 * Lists products with stock and price for one document and turns typed quantities into its lines.
 * SetBelge and ReadOdemePlani come first, because the listing query binds the customer and the
 * payment plan they set. Listele builds the display texts and, at the same index, a record with
 * the values the texts do not show; Ekle joins the two into a line. The quantities already on the
 * document are kept in m_miktarlar, which both methods use, so a new listing takes earlier adds
 * into account.
 */
#include "handheld/sales/topluurunekleme.h"

#include "handheld/core/documenthelpers.h"
#include "handheld/core/localdatabase.h"
#include "handheld/core/printftext.h"
#include "handheld/core/settings.h"
#include "handheld/core/utilities.h"

#include <algorithm>

namespace zd {

namespace {

// The column's default 0 (and anything below) would make the quantities infinite.
double GecerliCarpan(double carpan)
{
    return carpan > 0.0 ? carpan : 1.0;
}

// A protocol's price of 0 asks for a list price, and so does its "not set" -1.
bool IsFiyatBelirsiz(double fiyat)
{
    return fiyat == 0.0 || fiyat == -1.0;
}

QString DepoText(double depo)
{
    return HandheldFormat(QStringLiteral("%.03f"), depo);
}

// The listing's columns by position.
enum Kolon {
    // The order must match the column list built in ListelemeSql, since the values are read by
    // position; a column added in one place has to be added at the same place in the other.
    kStokKodu, kCinsi, kSatisFiati, kSatisFiati1, kSatisFiati2, kSatisFiati3, kDepo, kId, kKdvDahil, kKdv, kPro,
    kProFiyat, kProKdv, kProIsk1, kProIsk2, kProIsk3, kProIsk4, kProOpsiyon, kProFiatStr, kBirimi, kBirimId,
    kProKdvDahil, kCarpan, kPb
};

// The protocol rows of a product: for the customer or for everyone, for this stock or for
// every stock, in the customer's payment plan (?1 the customer, ?2 the plan); the first by ID
// gives the single values. The product's unit row is the first of its own unit's name.
QString ListelemeSql(int faturaTipi, CTopluUrunEkleme::CSira sira)
{
    // This fragment is repeated in many subqueries. The numbered placeholders let one bound value
    // serve all the repeats, so the caller binds just three values.
    const QString protokol = QStringLiteral(
        "From PROTOKOL P Where P.DBIND In ('-1', ?1) And P.StokNo In ('-1', S.DBIND) And P.OdemePlani = ?2");
    // Coalesce gives the fallback both when no protocol row matches and when the row found holds
    // NULL in that column.
    const auto ilk = [&](const QString& kolon, const QString& bos, const QString& kosul = {}) {
        return QStringLiteral("Coalesce((Select %1 %2%3 Order By P.ID Limit 1), %4)").arg(kolon, protokol, kosul, bos);
    };
    // The protocol price is the highest of the matching rows, not the first by ID like the values
    // taken through ilk.
    QStringList kolonlar{QStringLiteral("S.StokKodu"), QStringLiteral("S.Cinsi"), QStringLiteral("A.SATISFIYATI"),
                         QStringLiteral("A.SATISFIYATI1"), QStringLiteral("A.SATISFIYATI2"),
                         QStringLiteral("A.SATISFIYATI3"),
                         QStringLiteral("Coalesce(S.Yukleme, 0) + Coalesce(S.Miktar, 0) - Coalesce(S.Satis, 0)"),
                         QStringLiteral("S.ID"), QStringLiteral("A.KDVDAHIL"), QStringLiteral("A.KDV"),
                         QStringLiteral("(Select Count(*) %1)").arg(protokol),
                         QStringLiteral("Coalesce((Select Max(P.Fiyat) %1), 0)").arg(protokol),
                         ilk(QStringLiteral("P.KDV"), QStringLiteral("0"))};
    // Each discount is looked up on its own among rows where it is above 0, so the four can come
    // from different rows: with Iskonto1 = 0 and Iskonto2 = 5 in the first row and Iskonto1 = 10
    // in the second, the result is 10 and 5.
    for (int i = 1; i <= 4; ++i) {
        const QString iskonto = QStringLiteral("P.Iskonto%1").arg(i);
        kolonlar.append(ilk(iskonto, QStringLiteral("0"), QStringLiteral(" And ") + iskonto + QStringLiteral(" > 0")));
    }
    const QString birimTablosu = GetBirimTableName(faturaTipi);
    // KDVDahil is -1 when the row leaves it NULL and 0 when there is no row; Listele compares with
    // 1, so both count as tax not included.
    kolonlar << ilk(QStringLiteral("P.OpsiyonGun"), QStringLiteral("0")) << ilk(QStringLiteral("P.FiatStr"), QStringLiteral("'0'"))
             << QStringLiteral("S.Birimi")
             << QStringLiteral("(Select U.DBIND From %1 U Where U.STOKNO In ('-1', S.DBIND) And U.BIRIMADI = S.Birimi "
                               "Order By U.ID Limit 1)")
                    .arg(birimTablosu)
             << ilk(QStringLiteral("Coalesce(P.KDVDahil, -1)"), QStringLiteral("0")) << QStringLiteral("A.CARPAN")
             << QStringLiteral("A.SATISFIYATIPARABIRIMI");
    const QString sirala = sira == CTopluUrunEkleme::CSira::StokKodu ? QStringLiteral("S.StokKodu") : QStringLiteral("S.Cinsi");
    // The join takes the lowest-ID unit row of the product's own unit, which keeps a product with
    // several such rows from being listed once per row. The Where on A.BIRIMADI then drops
    // products that have no such row, despite the outer join. One column serves as both filter and
    // sort key.
    return QStringLiteral("Select Distinct %1 From %2 S Left Outer Join %3 A On A.ID = "
                          "(Select Min(ID) From %3 Where STOKNO = S.DBIND And BIRIMADI = S.Birimi) "
                          "Where A.BIRIMADI = S.Birimi And %4 Like ?3 Order By %4")
        .arg(kolonlar.join(QStringLiteral(", ")), GetStokTableName(faturaTipi), birimTablosu, sirala);
}

double ListeFiyati(const CLocalQuery& query)
{
    // The protocol's FiatStr picks the list price; a product without a protocol has '0' here and
    // gets SATISFIYATI.
    const QString fiatStr = query.GetText(kProFiatStr);
    if (fiatStr == QStringLiteral("2"))
        return query.GetFloat(kSatisFiati2);
    if (fiatStr == QStringLiteral("3"))
        return query.GetFloat(kSatisFiati3);
    return query.GetFloat(kSatisFiati);
}

} // namespace

void CTopluUrunEkleme::SetBelge(int faturaTipi, const QString& musteriDBIND, const QString& musteriIskonto)
{
    m_faturaTipi = faturaTipi;
    m_musteriDBIND = musteriDBIND;
    m_musteriIskonto = musteriIskonto;
}

void CTopluUrunEkleme::ReadOdemePlani()
{
    CLocalQuery query = LocalDatabase().ExecQuery(
        QStringLiteral("Select Coalesce(odemeplani, -1) As OdemePlani from %1 Where DBIND = ?")
            .arg(GetMusteriTableName(m_faturaTipi)),
        {m_musteriDBIND});
    // Without a customer row the member keeps the value it had, which is -1 on a new object.
    if (!query.Eof())
        m_odemePlani = query.GetInt(0, -1);
}

void CTopluUrunEkleme::AddBelgeMiktari(const QString& stokKodu, double toplamAdet)
{
    m_miktarlar.AddBelgeMiktari(stokKodu, toplamAdet);
}

QList<QStringList> CTopluUrunEkleme::Listele(CSira sira, const QString& metin)
{
    // Records and rows are filled in step, so a row's index is also its record's index. A new
    // listing drops the old records, and references obtained from Kayit must not be kept across
    // it.
    m_kayitlar.clear();
    QList<QStringList> satirlar;
    const double musteriIskontosu = TextAsDouble(m_musteriIskonto);
    // The values are bound in the order ?1, ?2, ?3. An empty search text becomes a lone %, which
    // matches every code or name that is not NULL.
    CLocalQuery query = LocalDatabase().ExecQuery(ListelemeSql(m_faturaTipi, sira),
                                                  {m_musteriDBIND, m_odemePlani, metin + u'%'});
    for (; !query.Eof(); query.NextRow()) {
        const bool protokollu = query.GetInt(kPro) > 0;
        const bool kdvDahil = (protokollu ? query.GetInt(kProKdvDahil) : query.GetInt(kKdvDahil)) == 1;
        double kdv = protokollu ? query.GetFloat(kProKdv) : query.GetFloat(kKdv);
        double fiyat = protokollu ? query.GetFloat(kProFiyat) : ListeFiyati(query);
        // A protocol tax of -1 means not set, so the unit row's own rate is used.
        if (kdv == -1.0)
            kdv = query.GetFloat(kKdv);
        if (IsFiyatBelirsiz(fiyat))
            fiyat = ListeFiyati(query);
        // Takes the tax out of the price, so it must come after the rate and the price are
        // settled: 118 at 18 percent is divided by 1.18 and gives 100.
        if (kdvDahil)
            fiyat /= (kdv + 100.0) * 0.01;

        FaturaSatirKaydi kayit;
        kayit.StokID = query.GetInt(kId, -1);
        kayit.StokKodu = query.GetText(kStokKodu);
        kayit.Cinsi = query.GetText(kCinsi);
        kayit.OpsiyonGun = query.GetInt(kProOpsiyon);
        kayit.BirimExID = query.GetText(kBirimId);
        kayit.Birimi = query.GetText(kBirimi);
        kayit.ParaBirimi = query.GetText(kPb);
        kayit.Carpan = GecerliCarpan(query.GetFloat(kCarpan));
        // The customer's discount is the line's first one unless the protocol gives one, as in
        // the line dialog; the price shown is before the discounts.
        kayit.Iskonto1 = query.GetFloat(kProIsk1) > 0.0 ? query.GetFloat(kProIsk1) : musteriIskontosu;
        kayit.Iskonto2 = query.GetFloat(kProIsk2);
        kayit.Iskonto3 = query.GetFloat(kProIsk3);
        kayit.Iskonto4 = query.GetFloat(kProIsk4);
        kayit.KDV = kdv;
        kayit.Fiati = fiyat;

        const double belgede = m_miktarlar.GetBelgeMiktari(kayit.StokKodu, m_faturaTipi);
        const double depo = query.GetFloat(kDepo) * kayit.Carpan - (belgede != 0.0 ? belgede / kayit.Carpan : 0.0);
        // The texts stand in the order of the kKolon constants; the first, empty one is the
        // quantity to be typed.
        satirlar.append({QString(), kayit.StokKodu, kayit.Cinsi, DepoText(depo),
                         HandheldFormat(QStringLiteral("%10.04f"), fiyat)});
        m_kayitlar.append(kayit);
    }
    return satirlar;
}

bool CTopluUrunEkleme::IsMiktarSinirli() const
{
    if (m_faturaTipi != 0 && m_faturaTipi != 3 && m_faturaTipi != 6)
        return false;
    // A missing settings row gives no value, which is treated as unlimited, the same as the
    // setting 1.
    const std::optional<int> eksiSatis = AyarIntOfRow(CAyar::EksiSatis);
    return eksiSatis && *eksiSatis != 1;
}

bool CTopluUrunEkleme::Ekle(int kayitNo, QStringList& metinler, bool sinirli)
{
    // These checks guard the at() calls below, which need a valid index and texts reaching up to
    // the price column.
    if (kayitNo < 0 || kayitNo >= m_kayitlar.size() || metinler.size() <= kKolonFiat
        || metinler.at(kKolonMiktar).isEmpty())
        return false;
    const FaturaSatirKaydi& kayit = m_kayitlar.at(kayitNo);
    double miktar = TextAsDouble(metinler.at(kKolonMiktar));
    const double depo = TextAsDouble(metinler.at(kKolonDepo));
    // Nothing is left to cut to when the vehicle holds nothing: a negative line is no sale.
    if (sinirli && miktar > depo)
        miktar = std::max(depo, 0.0);
    if (miktar == 0.0)
        return false;

    FaturaSatiri satir;
    satir.StokKodu = metinler.at(kKolonStokKodu);
    satir.Cinsi = metinler.at(kKolonCinsi);
    // The price is read back from the list text, so the line gets the four decimals shown there,
    // not the unrounded value in the record.
    satir.Fiati = TextAsDouble(metinler.at(kKolonFiat));
    satir.Miktari = miktar;
    satir.Carpan = kayit.Carpan;
    // The total is in base units: 3 of a unit with factor 12 makes 36.
    satir.ToplamAdet = miktar * kayit.Carpan;
    satir.KoliAdedi = 1;
    satir.UrunTipi = 0;
    satir.StokID = kayit.StokID;
    satir.OpsiyonGun = kayit.OpsiyonGun;
    satir.BirimExID = kayit.BirimExID;
    satir.Birimi = kayit.Birimi;
    satir.ParaBirimi = kayit.ParaBirimi;
    satir.KDV = kayit.KDV;
    satir.Iskonto1 = kayit.Iskonto1;
    satir.Iskonto2 = kayit.Iskonto2;
    satir.Iskonto3 = kayit.Iskonto3;
    satir.Iskonto4 = kayit.Iskonto4;
    m_yeniSatirlar.Add(satir);
    // Counts the new line as part of the document, so the next Listele shows correspondingly less
    // stock.
    m_miktarlar.AddBelgeMiktari(satir.StokKodu, satir.ToplamAdet);
    // With 10 in stock and 4 added, the row now shows 6.000, and the next Ekle on the same row is
    // limited by that figure.
    metinler[kKolonDepo] = DepoText(depo - miktar);
    // An empty quantity makes a repeated call on the same texts return false instead of adding the
    // line twice.
    metinler[kKolonMiktar].clear();
    return true;
}

} // namespace zd
