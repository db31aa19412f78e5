#pragma once

#include "handheld/core/handhelddialog.h"
#include "handheld/output/belgeyazdirici.h"

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QRadioButton;

namespace zd {

// "Yazdırma Ayarları": after a document is saved the salesman prints it as often as he wants,
// as a receipt, an invoice (with or without a promissory note), a waybill, a stock or order
// voucher, or on the online server; "Tahsilat" takes a collection from the same customer.
class CYazdirmaAyarlariDialog : public CHandheldDialog {
    Q_OBJECT
public:
    static constexpr int kTemplateId = 10013;
    static constexpr int kIdPort = 10184;
    static constexpr int kIdAdres = 10086;
    static constexpr int kIdFis = 10271;
    static constexpr int kIdFatura = 10272;
    static constexpr int kIdIrsaliye = 10274;
    static constexpr int kIdStokFisi = 10277;
    static constexpr int kIdSiparisFisi = 10148;
    static constexpr int kIdSenetliFatura = 10244;
    static constexpr int kIdServer = 1017;
    static constexpr int kIdKdvYaz = 10278;
    static constexpr int kIdBakiyeYaz = 10140;
    static constexpr int kIdTahsilat = 10281;
    static constexpr int kIdYazdir = 10270;

    explicit CYazdirmaAyarlariDialog(QWidget* parent = nullptr);

    // The opening arguments, set before the dialog is shown.
    void SetFaturaID(int faturaId) { m_faturaId = faturaId; }
    void SetAraIslem(bool araIslem) { m_araIslem = araIslem; }
    void SetAdres(const QString& adres) { m_adres = adres; }

    void OnYazdir();
    void OnTahsilat();

protected:
    void OnInitDialog() override;

private:
    // The document record: its customer and its amounts less its coupon document's.
    struct CBelgeKaydi {
        int id = -1;
        int musteriId = -1;
        QString faturaNo;
        QString tarih;
        QString unvani;
        double tutari = 0.0;
        double kdv = 0.0;
    };

    void Yazdir();
    void ReadBelge();
    void FillAdresler();
    void ShowPort();
    // The note's amount and due date from the promissory-note dialog; none when it was cancelled.
    std::optional<CSenetBilgisi> AskSenet();
    QRadioButton* AddOption(int id, const char* text);

    int m_faturaId = -1;
    bool m_araIslem = false;
    QString m_adres;
    int m_faturaTipi = 0;
    CBelgeKaydi m_belge;
    CYazdirmaTipi m_yazdirmaTipi = CYazdirmaTipi::Fis;
    CBelgeYazdirici m_yazdirici;

    QLineEdit* m_port;
    QComboBox* m_adresBox;
    QButtonGroup* m_secenekler;
    QCheckBox* m_kdvYaz;
    QCheckBox* m_bakiyeYaz;
};

} // namespace zd
