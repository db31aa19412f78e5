#pragma once

#include "handheld/core/handhelddialog.h"
#include "handheld/sales/fiyatdegerleri.h"
#include "handheld/sales/urunsatirekleme.h"

#include <QString>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace zd {

class CFiyatEdit;
class CSayiEdit;

// "Ürün Detayları": puts goods on a document one product after another, by scan, serial
// number, code, name or special code, with the proposed price; after "Tamam" the opener takes
// the lines added (none after "İptal").
class CUrunDetayDialog : public CHandheldDialog {
    Q_OBJECT
public:
    static constexpr int kTemplateId = 10005;
    static constexpr int kIdBarkod = 10261;
    static constexpr int kIdSeriNo = 10262;
    static constexpr int kIdOzelKodNo = 10086;
    static constexpr int kIdOzelKod = 1012;
    static constexpr int kIdOzelKodAra = 1011;
    static constexpr int kIdStokKodu = 10113;
    static constexpr int kIdUrunSec = 10111;
    static constexpr int kIdCinsi = 10103;
    static constexpr int kIdCinsiAra = 1024;
    static constexpr int kIdFiyat = 10106;
    static constexpr int kIdParaBirimi = 10176;
    static constexpr int kIdKdv = 10112;
    static constexpr int kIdKdvDahil = 10278;
    static constexpr int kIdMiktar = 10108;
    static constexpr int kIdBirim = 10273;
    static constexpr int kIdIskonto1 = 10264;
    static constexpr int kIdIskonto2 = 10124;
    static constexpr int kIdIskonto3 = 10127;
    static constexpr int kIdIskonto4 = 10131;
    static constexpr int kIdOpsiyon = 10182;
    static constexpr int kIdDepoMiktari = 10134;
    static constexpr int kIdTLFiyat = 10263;
    static constexpr int kIdDuzenlenebilir = 10121;
    static constexpr int kIdMalFazlasi = 10137;
    static constexpr int kIdParcaSayisi = 10152;
    static constexpr int kIdDepo = 1003;
    static constexpr int kIdEkle = 10265;

    explicit CUrunDetayDialog(QWidget* parent = nullptr);

    // Set by the opener before the dialog runs.
    void SetFaturaTipi(int faturaTipi) { m_belge.faturaTipi = faturaTipi; }
    void SetMusteriDBIND(const QString& musteriDBIND) { m_musteriDBIND = musteriDBIND; }
    void SetVarsayilanIskonto(const QString& iskonto) { m_varsayilanIskonto = iskonto; }
    void SetVarsayilanOpsiyon(const QString& opsiyon) { m_varsayilanOpsiyon = opsiyon; }
    void SetKurlar(double dolarKuru, double euroKuru);
    int FaturaTipi() const { return m_belge.faturaTipi; }
    const QString& MusteriDBIND() const { return m_musteriDBIND; }
    double DolarKuru() const { return m_dolarKuru; }
    double EuroKuru() const { return m_euroKuru; }
    // Once for each line the document already holds, with its StokKodu and ToplamAdet.
    void AddBelgeMiktari(const QString& stokKodu, double toplamAdet);
    double GetBelgeMiktari(const QString& stokKodu) const;

    // The lines added, in order; emptied when the dialog is cancelled.
    const CUrunSatirDizisi& Satirlar() const { return m_belge.satirlar; }

    void FindFiyat();
    void ShowTLFiyat();
    void ShowDepoMiktari();
    void ShowParcaSayisi();
    void FillBirimler();
    void AdjustBirim();
    void OnStokKoduSecildi();
    void OnCinsiSecildi();
    void OnCinsiAra();
    void OnOzelKodAra();
    void OnUrunSec();
    void OnDepo();
    void OnEkle();
    void ReadBarkod();
    void ReadSeriNo();
    // Plain or serial-field add of the fields; false when nothing was added.
    bool AddSatirlar(CEklemeModu mod);
    // The free line of a promotion, then the fields cleared for the next product.
    void ApplyPromosyon();

    void reject() override;

protected:
    void OnInitDialog() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void SetUp();
    CSatirAlanlari Alanlar() const;
    bool Duzenlenebilir() const;
    void AddVePromosyon(CEklemeModu mod);
    void FillUrunListeleri(const QString& filtre, const QVariantList& degerler);
    void SelectUrun(const QString& stokKodu, const QString& cinsi);
    std::optional<double> SelectFiyatListesi(const QString& kod);
    QString StokKodu() const;
    QString Cinsi() const;
    QString Birim() const;

    CBelgeSatirlari m_belge;
    QString m_musteriDBIND;
    QString m_varsayilanIskonto;
    QString m_varsayilanOpsiyon;
    double m_dolarKuru = 1.0;
    double m_euroKuru = 1.0;
    bool m_stokListesiDolu = false;
    bool m_birimUyarla = false;
    bool m_dovizAcik = false;
    CFiyatDegerleri m_degerler;

    QLineEdit* m_barkod;
    QLineEdit* m_seriNo;
    QWidget* m_sonOkumaAlani;
    QComboBox* m_ozelKodNo;
    QLineEdit* m_ozelKod;
    QComboBox* m_stokKodu;
    QComboBox* m_cinsi;
    CFiyatEdit* m_fiyat;
    QLineEdit* m_paraBirimi;
    CSayiEdit* m_kdv;
    QCheckBox* m_kdvDahil;
    CSayiEdit* m_miktar;
    QComboBox* m_birim;
    CSayiEdit* m_iskonto[4];
    CSayiEdit* m_opsiyon;
    QLineEdit* m_depoMiktari;
    QLineEdit* m_tlFiyat;
    QCheckBox* m_duzenlenebilir;
    QCheckBox* m_malFazlasi;
    QLabel* m_parcaSayisi;
    QPushButton* m_depo;
};

} // namespace zd
