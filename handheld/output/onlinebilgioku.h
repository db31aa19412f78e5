#pragma once

#include "handheld/core/handhelddialog.h"
#include "handheld/output/onlineistemci.h"

#include <QList>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace zd {

// "Online Bilgi Güncelleme": the office's balances, inventories, prices, depot transfers, orders
// and serial numbers, read from the online server into the data file, all or nothing.
class COnlineBilgiOku : public CHandheldDialog {
    Q_OBJECT
public:
    static constexpr int kTemplateId = 10055;
    static constexpr int kIdAdres = 10236;
    static constexpr int kIdPort = 10239;
    static constexpr int kIdBakiyeler = 10140;
    static constexpr int kIdEnvanterler = 10248;
    static constexpr int kIdFiatlar = 10256;
    static constexpr int kIdDepoHareketleri = 10136;
    static constexpr int kIdSiparisler = 1013;
    static constexpr int kIdSeriNumaralari = 1016;
    static constexpr int kIdOku = 10213;
    static constexpr int kIdKapat = 1;
    static constexpr int kIdDurum = 10241;

    explicit COnlineBilgiOku(QWidget* parent = nullptr);
    ~COnlineBilgiOku() override;

    void OnOku();
    COnlineIstemci& Istemci() { return m_istemci; }

protected:
    void OnInitDialog() override;

private:
    void SetDurum(const QString& text);
    void EnableControls(bool enabled);
    // Steps 2 to 6 of a run, on an open connection; the status it ends with.
    QString Run();

    QString m_appPath;
    QString m_depoId;
    bool m_netsis = false;
    COnlineIstemci m_istemci;

    QLineEdit* m_adres;
    QLineEdit* m_port;
    QCheckBox* m_bakiyeler;
    QCheckBox* m_envanterler;
    QCheckBox* m_fiatlar;
    QCheckBox* m_depoHareketleri;
    QCheckBox* m_siparisler;
    QCheckBox* m_seriNumaralari;
    QPushButton* m_oku;
    QPushButton* m_kapat;
    QLabel* m_durum;
};

} // namespace zd
