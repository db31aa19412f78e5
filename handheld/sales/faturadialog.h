#pragma once

#include "handheld/core/handhelddialog.h"
#include "handheld/core/rootkaydi.h"
#include "handheld/sales/faturatoplamlari.h"

#include <QHash>
#include <QList>
#include <QString>
#include <functional>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;

namespace zd {

class CFaturaDialog;
class CListeKontrol;

// What later parts of the program do inside the document entry dialog.
struct CFaturaDialogHooks {
    std::function<void(CFaturaDialog&)> acilis; // the set-up of the opening mode (view, edit, new)
    std::function<bool(CFaturaDialog&)> kaydet; // the save, after the checks passed; false keeps the dialog open
    std::function<void(CFaturaDialog&)> kaydedildi; // after the commit: the automatic send, the print
};
CFaturaDialogHooks& FaturaDialogHooks();

// The customer a combo entry stands for: its row in the table it was listed from.
struct CMusteriAnahtari {
    QString tablo;
    int id = -1;
    QString dbind;
};

// The one entry dialog of every handheld document kind: customer, number, date, lines from
// the line dialog and the totals; "Tamam" checks the customer's limits and the number first.
class CFaturaDialog : public CHandheldDialog {
    Q_OBJECT
public:
    static constexpr int kTemplateId = 10004;
    static constexpr int kIdMusteri = 10068;
    static constexpr int kIdTarih = 10133;
    static constexpr int kIdBelgeNo = 10135;
    static constexpr int kIdMusteriBul = 10075;
    static constexpr int kIdListe = 10071;
    static constexpr int kIdBakiye = 10205;
    static constexpr int kIdParaBirimi = 10176;
    static constexpr int kIdAraToplam = 10120;
    static constexpr int kIdKdv = 10123;
    static constexpr int kIdToplam = 10126;
    static constexpr int kIdIskonto = 10130;
    static constexpr int kIdParcaSayisi = 10152;
    static constexpr int kIdTLToplam = 10190;
    static constexpr int kIdAraIslem = 10154;
    static constexpr int kIdKapali = 10155;
    static constexpr int kIdEkle = 10001;
    static constexpr int kIdSil = 10002;
    static constexpr int kIdOzelKod = 10279;
    static constexpr int kIdOdemeIskonto = 10267;
    static constexpr int kIdDepo = 10282;
    static constexpr int kIdStokEkle = 10157;
    static constexpr int kIdSiparisler = 10159;
    static constexpr int kIdKupon = 10212;
    static constexpr int kIdRisk = 10218;
    static constexpr int kIdIade = 1000;
    static constexpr int kIdInase = 10257;
    static constexpr int kCmdAracEnvanteri = 32800; // "Depo": the vehicle inventory

    enum CAcilisModu { Goruntule = 0, Duzelt = 1, Yeni = 2 };

    explicit CFaturaDialog(QWidget* parent = nullptr);

    // Set by the opener before the dialog runs.
    void SetFaturaTipi(int faturaTipi) { m_faturaTipi = faturaTipi; }
    void SetAcilisModu(int acilisModu) { m_acilisModu = acilisModu; }
    void SetRootKaydi(const RootKaydi& root);
    void SetDoviz(const QString& doviz, double dolarKuru, double euroKuru);
    void SetAraIslem(bool araIslem) { m_araIslem = araIslem; }
    void SetYeniMusteriSatisi(bool yeniMusteri) { m_yeniMusteriSatisi = yeniMusteri; }
    void SetBelgeNo(const QString& belgeNo) { m_belgeNo = belgeNo; }
    // The stored document an edit or a view opens, as its list hands it.
    void SetFaturaId(int faturaId) { m_faturaId = faturaId; }
    int FaturaId() const { return m_faturaId; }

    int FaturaTipi() const { return m_faturaTipi; }
    int AcilisModu() const { return m_acilisModu; }
    const RootKaydi& Root() const { return m_root; }
    const CBelgeKurlari& Kurlar() const { return m_baslik.kurlar; }
    const CBelgeBasligi& Baslik() const { return m_baslik; }
    const CBelgeToplamlari& Toplamlar() const { return m_toplamlar; }
    bool AraIslem() const { return m_araIslem; }
    const QString& BelgeNo() const { return m_belgeNo; }
    const QString& OzelKod1() const { return m_ozelKod1; }
    const QString& OzelKod2() const { return m_ozelKod2; }
    const QString& MusteriDBIND() const { return m_musteriDBIND; }
    const QString& MusteriIskonto() const { return m_musteriIskonto; }
    const QString& MusteriOpsiyon() const { return m_musteriOpsiyon; }
    const QString& SiralamaKolonu() const { return m_siralama; }
    // The chosen entry's customer; table empty when the combo has none.
    CMusteriAnahtari Musteri() const;
    QString Unvan() const;
    // The fields as the user sees them.
    QString TarihText() const;
    QString BelgeNoText() const;
    QString ToplamAlani() const;
    bool KapaliSecili() const;
    bool AraIslemSecili() const;
    double OrijinalTutar() const { return m_orijinalTutar; }
    void SetOrijinalTutar(double tutar) { m_orijinalTutar = tutar; }
    int ParcaSayisi() const { return m_parcaSayisi; }
    int KoliToplami() const { return m_koliToplami; }
    // The rows in list order.
    QList<FaturaSatirKaydi> Satirlar() const;
    FaturaSatirKaydi* SatirKaydi(int row);
    CListeKontrol* Liste() const { return m_liste; }
    static QString BaslikOf(int faturaTipi);

    void AddSatir(const FaturaSatiri& satir);
    // A stored row as it was loaded, appended without merging.
    void AddKayit(const FaturaSatirKaydi& kayit);

    // The opening modes, run by the opening hook: a stored document shown read-only or
    // opened for editing (by FaturaId), or a new one with the shelf proposals.
    void InitGoruntule();
    void InitDuzelt();
    void InitYeniBelge();
    void LoadFatura();
    void SetTarih(const QString& tarih);
    // The row the line merges into, or -1.
    int FindSatir(const FaturaSatiri& satir) const;
    double SatirNetFiati(int row) const;
    double SatirBelgeFiati(int row) const;
    double GetBelgeDovizi() const { return BelgeKuru(m_baslik.kurlar); }
    void RecalcToplamlar();
    void ShowToplamlar();
    void ShowTLToplam();

    void FillMusteriler();
    void OnMusteriDegisti();
    void OnMusteriBul();
    void OnBelgeNoKillFocus();
    void OnEkle();
    void OnKupon(); // coupon lines bought back within the sale
    void OnIade();  // return lines within the sale
    void OnSil();
    void OnStokEkle(); // lines from the bulk add
    void OnSiparisler(); // the customer's old orders
    void OnSatirDegis(int row);
    void OnOdemeIskonto();
    void OnOzelKod();
    void OnRisk();
    bool CheckFaturaNo();
    bool CheckLimitler();
    void WriteIptalZiyareti();

    void accept() override; // OnOK
    void reject() override; // OnCancel

protected:
    void OnInitDialog() override;

private:
    void FillMusteriListesi();
    void SetTamamEnabled(bool enabled);
    void ShowAlanlar(); // subtotal, VAT, discounts and total fields of the current amounts
    void ShowSatirMetinleri(int row, const FaturaSatirKaydi& kayit);
    void HideForGoruntule();
    enum class SatirBayragi { Yok, Kupon, Iade };
    void RunSatirDetayi(int detayTipi, SatirBayragi bayrak);
    // The lines of a line or bulk add dialog; coupons and returns come with their prices turned negative.
    void TakeSatirlar(const CUrunSatirDizisi& satirlar, SatirBayragi bayrak);
    static constexpr int kSatisIadesi = 1;
    static constexpr int kKuponAlisi = 13;
    int KayitAnahtari(int row) const;

    int m_faturaTipi = 0;
    int m_acilisModu = Yeni;
    RootKaydi m_root;
    bool m_araIslem = false;
    bool m_yeniMusteriSatisi = false;
    QString m_belgeNo;
    int m_faturaId = -1;
    int m_eksikSatir = 0; // stored lines whose stock row is gone
    QString m_ozelKod1;
    QString m_ozelKod2;
    QString m_musteriDBIND = QStringLiteral("0");
    QString m_musteriIskonto = QStringLiteral("0");
    QString m_musteriOpsiyon = QStringLiteral("0");
    QString m_siralama = QStringLiteral("Unvani");
    CBelgeBasligi m_baslik;
    CBelgeToplamlari m_toplamlar;
    int m_parcaSayisi = 0;
    int m_koliToplami = 0;
    double m_orijinalTutar = 0.0;
    QHash<int, FaturaSatirKaydi> m_kayitlar; // by the list row's item data
    int m_sonAnahtar = 0;

    QComboBox* m_musteri;
    QDateEdit* m_tarih;
    QLineEdit* m_belgeNoAlani;
    QPushButton* m_musteriBul;
    CListeKontrol* m_liste;
    QLineEdit* m_bakiye;
    QLineEdit* m_paraBirimi;
    QLineEdit* m_araToplam;
    QLineEdit* m_kdv;
    QLineEdit* m_toplam;
    QLineEdit* m_iskonto;
    QLabel* m_parcaSayisiEtiketi;
    QLabel* m_tlToplam;
    QCheckBox* m_araIslemKutusu;
    QCheckBox* m_kapali;
    QPushButton* m_tamam;
    QPushButton* m_iptal;
};

} // namespace zd
