/*
 * Holds one collection while the user works on it: its lines, a total per payment kind, the
 * currency and rates, and the link to a document or route. The opener passes the request, modes
 * and IDs through the setters before the dialog runs, because the save later books the amount by
 * them. Kayit packs this state into a CTahsilatKaydi, the record that KaydetTahsilat takes.
 */
#pragma once

#include "handheld/core/handhelddialog.h"
#include "handheld/core/menuflows.h"
#include "handheld/sales/faturadialog.h"
#include "handheld/sales/tahsilatkaydi.h"
#include "handheld/sales/tahsilatsatiri.h"

class QComboBox;
class QDateEdit;
class QLineEdit;
class QPushButton;

namespace zd {

class CListeKontrol;

// "Müşteri Tahsilatı": one collection of cash, cheque, bond and card lines from one customer,
// new, viewed or edited; normal, against one assigned document or of an old balance.
class CTahsilatDialog : public CHandheldDialog {
    Q_OBJECT
public:
    static constexpr int kTemplateId = 10023;
    static constexpr int kIdMusteri = 10068;
    static constexpr int kIdMusteriBul = 10075;
    static constexpr int kIdTarih = 10168;
    static constexpr int kIdToplam = 10126;
    static constexpr int kIdNotlar = 10170;
    static constexpr int kIdListe = 10172;
    static constexpr int kIdBakiye = 10205;
    static constexpr int kIdNakit = 10175;
    static constexpr int kIdCek = 10179;
    static constexpr int kIdSenet = 10194;
    static constexpr int kIdVisa = 10200;
    static constexpr int kIdEkle = 10001;
    static constexpr int kIdSil = 10002;
    static constexpr int kIdTamam = 10249;
    static constexpr int kCmdNormalTahsilat = 32815;
    static constexpr int kCmdRootDisiTahsilat = 32816;
    static constexpr int kCmdEskiEvrakTahsilati = 32817;
    static constexpr int kCmdEskiBakiyeTahsilati = 32829;

    // KaydetTahsilat compares the opening mode with a plain 1 to decide whether a stored
    // collection must be undone first, so renumbering Duzelt would make an edit book its amount a
    // second time.
    enum CAcilisModu { Goruntule = 0, Duzelt = 1, Yeni = 2 };

    explicit CTahsilatDialog(QWidget* parent = nullptr);

    // Set by the opener before the dialog runs.
    void SetIstek(const CTahsilatIstegi& istek);
    void SetAcilisModu(int acilisModu) { m_acilisModu = acilisModu; }
    void SetTahsilatID(int tahsilatId) { m_tahsilatId = tahsilatId; }
    void SetTahsilatModu(int tahsilatModu) { m_tahsilatModu = tahsilatModu; }
    // The meaning of the ID follows the collection mode: in mode 1 the save takes it as a Zimmet
    // row, otherwise it is written to FaturaID.
    void SetEvrakID(int evrakId) { m_evrakId = evrakId; }
    void SetMusteriUnvani(const QString& unvan) { m_musteriUnvani = unvan; }
    void SetRootKaydi(const RootKaydi& root);
    void SetDoviz(const QString& doviz, double dolarKuru, double euroKuru);

    double CekToplami() const { return m_cekToplami; }
    double NakitToplami() const { return m_nakitToplami; }
    double SenetToplami() const { return m_senetToplami; }
    double VisaToplami() const { return m_visaToplami; }
    double Kalan() const { return m_kalan; }
    int TahsilatModu() const { return m_tahsilatModu; }
    bool RootDisi() const { return m_rootDisi; }
    // Hands out the live list by reference, so it changes as lines come and go and must not
    // outlive the dialog.
    const CTahsilatSatirDizisi& Satirlar() const { return m_satirlar; }
    CListeKontrol* Liste() const { return m_liste; }
    CMusteriAnahtari Musteri() const;

    double SatirTutari(const TahsilatSatiri& satir) const;
    // Shows a line appended to Satirlar; false when it was refused and taken out again.
    bool ListeyeEkle(const TahsilatSatiri& satir);
    // Appends the line and shows it.
    bool AddSatir(const TahsilatDetayi& detay);
    void ShowBakiye();
    void OnMusteriBul();
    void OnEkle();
    void OnSil();
    void OnSatirDetay();

    void accept() override; // OnTamam
    void reject() override; // OnIptal

protected:
    void OnInitDialog() override;

private:
    void FillMusteriler();
    void LoadZimmet();
    void LoadTahsilat();
    void LoadSatirlar();
    void InitGoruntule();
    void InitDuzelt();
    void UpdateToplamlar();
    void ShowTutar(double tutar);
    // Gives a reference, so the caller can raise or lower the total of one payment kind in place.
    double& ToplamOf(TahsilatSekli sekli);
    CTahsilatKaydi Kayit() const;
    QString MusteriTablosu() const;

    double m_kalan = 0.0;
    double m_cekToplami = 0.0;
    double m_nakitToplami = 0.0;
    double m_senetToplami = 0.0;
    double m_visaToplami = 0.0;
    CTahsilatSatirDizisi m_satirlar;
    CBelgeDoviz m_doviz;
    int m_evrakId = -1;
    int m_tahsilatModu = 0;
    // Outside mode 1 the save looks the customer up in TumMusteriler when this is true and in
    // Musteri when false; it is also stored as AraIslem, so a later undo reads the same table.
    bool m_rootDisi = false;
    RootKaydi m_root;
    QString m_musteriUnvani;
    int m_acilisModu = Yeni;
    // An edit needs the real ID here, because the undo reads and deletes the stored rows by it.
    int m_tahsilatId = -1;

    QComboBox* m_musteri;
    QPushButton* m_musteriBul;
    QDateEdit* m_tarih;
    QLineEdit* m_toplam;
    QLineEdit* m_notlar;
    CListeKontrol* m_liste;
    QLineEdit* m_bakiye;
    QLineEdit* m_nakit;
    QLineEdit* m_cek;
    QLineEdit* m_senet;
    QLineEdit* m_visa;
    QPushButton* m_tamam;
    QPushButton* m_iptal;
};

} // namespace zd
