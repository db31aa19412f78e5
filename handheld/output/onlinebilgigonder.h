#pragma once

#include "handheld/core/handhelddialog.h"
#include "handheld/output/onlinegonderim.h"
#include "handheld/output/onlineistemci.h"

#include <QList>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace zd {

// "Online Bilgi Gönderimi": the server's address and port, what to send beside the new customers
// and stocks, "Gönder" and one status line that follows the run. Everything stays disabled
// while the settings have the online exchange off.
class COnlineBilgiGonder : public CHandheldDialog {
    Q_OBJECT
public:
    static constexpr int kTemplateId = 10052;
    static constexpr int kIdAdres = 10236;
    static constexpr int kIdPort = 10239;
    static constexpr int kIdFaturalar = 10139;
    static constexpr int kIdTahsilatlar = 10228;
    static constexpr int kIdHarcamalar = 10231;
    static constexpr int kIdZiyaretler = 10234;
    static constexpr int kIdDepoHareketleri = 10136;
    static constexpr int kIdGonder = 10213;
    static constexpr int kIdDurum = 10241;

    explicit COnlineBilgiGonder(QWidget* parent = nullptr);
    ~COnlineBilgiGonder() override;

    // The run of "Gönder".
    void Gonder();
    COnlineIstemci& Istemci() { return m_istemci; }

protected:
    void OnInitDialog() override;

private:
    void SetDurum(const QString& durum);
    void EnableControls(bool enabled);

    COnlineAyarlari m_ayarlar;
    COnlineIstemci m_istemci;
    QLineEdit* m_adres;
    QLineEdit* m_port;
    QCheckBox* m_faturalar;
    QCheckBox* m_tahsilatlar;
    QCheckBox* m_harcamalar;
    QCheckBox* m_ziyaretler;
    QCheckBox* m_depoHareketleri;
    QPushButton* m_gonder;
    QPushButton* m_kapat;
    QLabel* m_durum;
    QList<QWidget*> m_controls; // the nine that the online setting and a run switch
};

} // namespace zd
