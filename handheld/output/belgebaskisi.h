#pragma once

#include <QString>
#include <optional>

namespace zd {

struct CDizaynAlani;
class CYaziciPort;
class CYaziciSayfa;
class FaturaDizaynKaydi;

// What a document print places above its lines and on the note: the document's header, its
// customer's row and two settings, read once before the page is set up.
struct CYazdirmaBasligi {
    int musteriId = -1;
    QString tarih;
    QString ozelKod1;
    QString faturaNo;
    QString ozelKod2;
    QString unvani;
    QString vergiDairesi;
    QString vergiNosu;
    QString adres; // the customer's stored address
    QString firmaKodu;
    QString web;
    QString email;
    QString firmaAdi;
    QString irsaliyeNo; // AYARLAR
    QString plasiyer;   // AYARLAR OzelKod1
    double parcaAdedi = 0.0; // the sum of the lines' quantities
};

// The header of the document in the customer table of its type and the off-route flag; none
// when the document is not there.
std::optional<CYazdirmaBasligi> ReadYazdirmaBasligi(int faturaId, int faturaTipi, bool araIslem);

// One document being printed on the layout's pages.
struct CBelgeBaskisi {
    CYaziciSayfa& sayfa;
    CYaziciPort& yazici;
    const FaturaDizaynKaydi& dizayn;
    int faturaId = -1;
    int faturaTipi = 0;
    const CYazdirmaBasligi& baslik;
    QString adres; // the address printed at ADRES
};

// A text cut as the amounts are, to width + decimals + 1; whole without a width.
QString CutAsAmount(const CDizaynAlani& alan, const QString& text);

// Sizes the page by FATURASATIR and GENISLIK (66 by 80 when they are off) and clears it.
void SetUpBelgeSayfasi(CYaziciSayfa& sayfa, const FaturaDizaynKaydi& dizayn);

// The header fields, placed again on every page.
void PlaceBaslik(const CBelgeBaskisi& baski);

// The document's lines and its coupon document's, HAREKETSATIR's first number of page lines a
// page; every page that fills is printed with the carried total and the next one opens with it.
// The last page is left for the totals.
void PlaceSatirlar(const CBelgeBaskisi& baski);

} // namespace zd
