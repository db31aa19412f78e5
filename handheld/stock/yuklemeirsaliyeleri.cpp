/*
 * Lists the saved load notes and prints one of them through a layout read from the database. The
 * print reads the layout once, fills the page buffer with the header and one line per detail row,
 * and sends the page to the port whenever the next row would not fit. The caller opens the port
 * first and closes it afterwards.
 */
#include "handheld/stock/yuklemeirsaliyeleri.h"

#include "handheld/core/dizayn.h"
#include "handheld/core/localdatabase.h"
#include "handheld/core/settings.h"
#include "handheld/core/yazicisayfa.h"

#include <algorithm>
#include <array>

namespace zd {

namespace {

constexpr int kSayfaSatiri = 66;
constexpr int kSayfaKolonu = 80;
constexpr int kAlanSayisi = 7;
constexpr int kBaslik = 0;
constexpr int kTarih = 1;
constexpr int kIlkSatirAlani = 3;

using CDizayn = std::array<CDizaynAlani, kAlanSayisi>;

// Fields without a row keep their default state. If a field number occurs twice, the row read last
// wins, and numbers outside 0 to 6 are ignored.
CDizayn ReadDizayn()
{
    CDizayn dizayn;
    CLocalQuery query =
        LocalDatabase().ExecQuery(QStringLiteral("Select FIELDNO, DEGER from GENELDIZAYN WHERE DIZAYNTIP = 1"));
    for (; !query.Eof(); query.NextRow()) {
        const int alan = query.GetInt(0, -1);
        if (alan >= 0 && alan < kAlanSayisi)
            dizayn[size_t(alan)] = DizaynAlaniCoz(query.GetText(1));
    }
    return dizayn;
}

// Caption and value run together, cut to the field's width when it has one.
void Put(CYaziciSayfa& sayfa, const CDizaynAlani& alan, int satir, const QString& value)
{
    if (!alan.on)
        return;
    // The caption counts towards the width: caption "Ad: " with value "Elma" and width 6 gives
    // "Ad: El".
    const QString text = alan.caption + value;
    sayfa.PutText(alan.a, alan.b + satir, alan.c >= 0 ? text.left(alan.c) : text);
}

void Baslik(CYaziciSayfa& sayfa, const CDizayn& dizayn, const QString& tarih)
{
    sayfa.Clear();
    Put(sayfa, dizayn[kBaslik], 0, QString());
    Put(sayfa, dizayn[kTarih], 0, tarih);
}

// The lowest line field of the line fields: where the row index counts from.
int SonSatirAlani(const CDizayn& dizayn)
{
    int son = 0;
    for (int alan = kIlkSatirAlani; alan < kAlanSayisi; ++alan) {
        if (dizayn[size_t(alan)].on)
            son = std::max(son, dizayn[size_t(alan)].b);
    }
    return son;
}

} // namespace

CYuklemeNotlari YuklemeNotlari()
{
    // The two lists grow in step, so an index into satirlar is also valid in idler.
    CYuklemeNotlari notlar;
    CLocalQuery query = LocalDatabase().ExecQuery(QStringLiteral(
        "Select Y.ID, CIKISDEPO, TARIH, D.DEPOADI from YUKLEMEBASLIK Y  LEFT OUTER JOIN DEPOLAR D ON D.DBIND = Y.CIKISDEPO"));
    for (; !query.Eof(); query.NextRow()) {
        notlar.satirlar.append({query.GetText(3), query.GetText(2)});
        notlar.idler.append(query.GetInt(0));
    }
    return notlar;
}

QString YuklemePortu()
{
    const QString port = AyarTextOfRow(CAyar::DefPort).value_or(QString());
    return port.isEmpty() ? QStringLiteral("COM4") : port;
}

void YazdirYuklemeIrsaliyesi(int id, const QString& tarih, CYaziciPort& yazici, CYaziciSayfa& sayfa)
{
    sayfa.SetSize(kSayfaSatiri, kSayfaKolonu);
    const CDizayn dizayn = ReadDizayn();
    Baslik(sayfa, dizayn, tarih);
    const int sonAlan = SonSatirAlani(dizayn);
    CLocalQuery query = LocalDatabase().ExecQuery(
        QStringLiteral("Select S.StokKodu, S.Cinsi, D.MIKTAR, B.BIRIMADI from YUKLEMEDETAY D LEFT OUTER JOIN BIRIMLEREX B "
                       "ON D.BIRIMEXID = B.DBIND LEFT OUTER JOIN STOK S ON B.STOKNO = S.DBIND WHERE BASLIKID = ? "),
        {id});
    int satir = 0;
    for (; !query.Eof(); query.NextRow(), ++satir) {
        if (satir > 0 && sonAlan + satir > sayfa.My()) {
            sayfa.Print(yazici, true);
            Baslik(sayfa, dizayn, tarih);
            satir = 0;
        }
        // Fields 3 to 6 take columns 0 to 3 of the Select, so its column order must not change on
        // its own.
        for (int alan = kIlkSatirAlani; alan < kAlanSayisi; ++alan)
            Put(sayfa, dizayn[size_t(alan)], satir, query.GetText(alan - kIlkSatirAlani));
    }
    sayfa.Print(yazici, true);
}

} // namespace zd
