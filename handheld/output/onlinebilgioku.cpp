/*
 * Reads chosen groups of office data from the online server into the local database. OnOku frames
 * a run: it locks the fields, calls Run, shows the text Run returns and drops the connection. Run
 * goes through connection, login and database in that order, leaves at the first failure with a
 * text for the user, and otherwise hands the ticked steps to COnlineOkuma, which does the reading.
 * The program path and depot come from the settings row when the dialog opens.
 */
#include "handheld/output/onlinebilgioku.h"

#include "exchange/online/socketlayer.h"
#include "handheld/core/localdatabase.h"
#include "handheld/output/onlineayarlari.h"
#include "handheld/output/onlinelogin.h"
#include "handheld/output/onlineokuma.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

namespace zd {

COnlineBilgiOku::COnlineBilgiOku(QWidget* parent)
    : CHandheldDialog(kTemplateId, QStringLiteral("Online Bilgi Güncelleme"), parent)
    , m_adres(AddControl(kIdAdres, new QLineEdit(this)))
    , m_port(AddControl(kIdPort, new QLineEdit(this)))
    , m_bakiyeler(AddControl(kIdBakiyeler, new QCheckBox(QStringLiteral("Müşteri Bakiyeleri"), this)))
    , m_envanterler(AddControl(kIdEnvanterler, new QCheckBox(QStringLiteral("Stok Envanterleri"), this)))
    , m_fiatlar(AddControl(kIdFiatlar, new QCheckBox(QStringLiteral("Fiatları Al"), this)))
    , m_depoHareketleri(AddControl(kIdDepoHareketleri, new QCheckBox(QStringLiteral("Depo Hareket Fişleri"), this)))
    , m_siparisler(AddControl(kIdSiparisler, new QCheckBox(QStringLiteral("Alınan Siparişler"), this)))
    , m_seriNumaralari(AddControl(kIdSeriNumaralari, new QCheckBox(QStringLiteral("Seri Numaraları"), this)))
    , m_oku(AddControl(kIdOku, new QPushButton(QStringLiteral("Oku"), this)))
    , m_kapat(AddControl(kIdKapat, new QPushButton(QStringLiteral("Kapat"), this)))
    , m_durum(AddControl(kIdDurum, new QLabel(this)))
{
    SocketStartup();
    // Read once here and passed to each run, so a change of the flag shows only in a newly opened
    // dialog.
    m_netsis = ReadNetsisFlag();
    m_port->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,5}")), m_port));

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(3, 3, 3, 3);
    layout->setSpacing(3);
    auto* sunucu = new QHBoxLayout;
    sunucu->addWidget(m_adres, 3);
    sunucu->addWidget(m_port, 1);
    layout->addLayout(sunucu);
    for (QCheckBox* box : {m_bakiyeler, m_envanterler, m_fiatlar, m_depoHareketleri, m_siparisler, m_seriNumaralari})
        layout->addWidget(box);
    layout->addStretch();
    auto* dugmeler = new QHBoxLayout;
    dugmeler->addWidget(m_oku);
    dugmeler->addWidget(m_kapat);
    layout->addLayout(dugmeler);
    m_durum->setFrameShape(QFrame::Panel);
    m_durum->setFrameShadow(QFrame::Sunken);
    layout->addWidget(m_durum);

    connect(m_oku, &QPushButton::clicked, this, &COnlineBilgiOku::OnOku);
    connect(m_kapat, &QPushButton::clicked, this, &QDialog::accept);
}

COnlineBilgiOku::~COnlineBilgiOku()
{
    // The connection goes before the socket layer it uses; the member's own destructor would run
    // only after SocketCleanup.
    m_istemci.Disconnect();
    SocketCleanup();
}

void COnlineBilgiOku::OnInitDialog()
{
    // The depot is asked for here because COnlineOkuma needs it.
    const std::optional<COnlineAyarlari> ayarlar = ReadOnlineAyarlari(true);
    if (ayarlar && ayarlar->online) {
        m_appPath = ayarlar->appPath;
        m_depoId = ayarlar->depoId;
        m_adres->setText(ayarlar->serverIp);
        m_port->setText(ayarlar->serverPort);
        EnableControls(true);
    }
    SetDurum(QStringLiteral("Hazır"));
}

void COnlineBilgiOku::SetDurum(const QString& text)
{
    m_durum->setText(text);
    // A run blocks the event loop, so the new text would not be painted until the run was over.
    m_durum->repaint();
}

void COnlineBilgiOku::EnableControls(bool enabled)
{
    for (QWidget* control : QList<QWidget*>{m_adres, m_port, m_bakiyeler, m_envanterler, m_fiatlar, m_depoHareketleri,
                                            m_siparisler, m_oku, m_kapat})
        control->setEnabled(enabled);
}

void COnlineBilgiOku::OnOku()
{
    SetDurum(QStringLiteral("Gönderim Başlıyor"));
    EnableControls(false);
    // Run sets the texts of its stages itself; the one it returns replaces the last of them.
    SetDurum(Run());
    // Run may return with the connection still open, for instance after a refused login or a
    // missing database. Closing it here covers each of its exits, and the next press starts with a
    // new connection.
    if (m_istemci.IsConnected())
        m_istemci.Disconnect();
    EnableControls(true);
}

// Opens the connection itself but leaves closing it to OnOku. The order matters: the login needs
// the connection, and the database is opened only once the login has succeeded.
QString COnlineBilgiOku::Run()
{
    SetDurum(QStringLiteral("Server'e Bağlanıyor"));
    if (!m_istemci.Open(m_adres->text(), OnlinePort(m_port->text())))
        return QStringLiteral("Bağlantı Hatası");
    SetDurum(QStringLiteral("Yetki Kontrolü Yapılıyor"));
    if (!LoginOnline(m_istemci))
        return QStringLiteral("Yetki Hatası");
    SetDurum(QStringLiteral("Server Version: %1").arg(m_istemci.GetVersion()));
    if (!m_istemci.OpenDatabase(OnlineDatabasePath(m_appPath)))
        return QStringLiteral("Data Dosyası Bulunamadı...");
    COnlineOkumaAdimlari adimlar;
    adimlar.bakiyeler = m_bakiyeler->isChecked();
    adimlar.envanterler = m_envanterler->isChecked();
    adimlar.fiatlar = m_fiatlar->isChecked();
    adimlar.depoHareketleri = m_depoHareketleri->isChecked();
    adimlar.siparisler = m_siparisler->isChecked();
    adimlar.seriNumaralari = m_seriNumaralari->isChecked();
    // The reader gets the local database and reports its progress through the callback, while this
    // call waits for it.
    COnlineOkuma okuma(m_istemci, LocalDatabase(), m_netsis, m_depoId, [this](const QString& text) { SetDurum(text); });
    const bool yazildi = okuma.Oku(adimlar);
    // The database is closed whether or not the data was written, and before OnOku drops the
    // connection.
    m_istemci.CloseDatabase();
    return yazildi ? QStringLiteral("Hazır") : QStringLiteral("Bağlantı Kesildi, Bilgiler Yazılmadı...");
}

} // namespace zd
