/*
 * Lets the user choose what to send and runs the transfer in the same thread. The settings row
 * fills the address and port fields and stays in m_ayarlar; a press of the send button combines it
 * with the fields and boxes as they stand and hands both to a COnlineGonderim made for that one
 * run. The connection object belongs to the dialog, and the run reports back through SetDurum.
 */
#include "handheld/output/onlinebilgigonder.h"

#include "exchange/online/socketlayer.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

namespace zd {

COnlineBilgiGonder::COnlineBilgiGonder(QWidget* parent)
    : CHandheldDialog(kTemplateId, QStringLiteral("Online Bilgi Gönderimi"), parent)
    , m_adres(AddControl(kIdAdres, new QLineEdit(this)))
    , m_port(AddControl(kIdPort, new QLineEdit(this)))
    , m_faturalar(AddControl(kIdFaturalar, new QCheckBox(QStringLiteral("Faturaları Gönder"), this)))
    , m_tahsilatlar(AddControl(kIdTahsilatlar, new QCheckBox(QStringLiteral("Tahsilatları Gönder"), this)))
    , m_harcamalar(AddControl(kIdHarcamalar, new QCheckBox(QStringLiteral("Harcamaları Gönder"), this)))
    , m_ziyaretler(AddControl(kIdZiyaretler, new QCheckBox(QStringLiteral("Ziyaret Bilgilerini Gönder"), this)))
    , m_depoHareketleri(AddControl(kIdDepoHareketleri, new QCheckBox(QStringLiteral("Depo Hareket Fişleri"), this)))
    , m_gonder(AddControl(kIdGonder, new QPushButton(QStringLiteral("Gönder"), this)))
    , m_kapat(AddControl(kIdOk, new QPushButton(QStringLiteral("Kapat"), this)))
    , m_durum(AddControl(kIdDurum, new QLabel(this)))
{
    SocketStartup();
    // This limits the length and the characters only: an empty field or 99999 still passes, and
    // OnlinePort turns such a text into 0 when the run starts.
    m_port->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,5}")), this));
    m_durum->setWordWrap(true);
    m_durum->setFrameShape(QFrame::StyledPanel);

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Server"), m_adres);
    form->addRow(QStringLiteral("Port"), m_port);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_gonder);
    buttons->addWidget(m_kapat);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    for (QCheckBox* box : {m_faturalar, m_tahsilatlar, m_harcamalar, m_ziyaretler, m_depoHareketleri})
        layout->addWidget(box);
    layout->addStretch();
    layout->addLayout(buttons);
    layout->addWidget(m_durum);

    // The list has to be filled before EnableControls, which walks it. The close button is in it,
    // so it cannot be pressed during a run; the status label is not, so it stays readable.
    m_controls = {m_adres, m_port, m_faturalar, m_tahsilatlar, m_harcamalar, m_ziyaretler, m_gonder, m_depoHareketleri,
                  m_kapat};
    EnableControls(false);
    connect(m_gonder, &QPushButton::clicked, this, &COnlineBilgiGonder::Gonder);
    connect(m_kapat, &QPushButton::clicked, this, &QDialog::accept);
}

COnlineBilgiGonder::~COnlineBilgiGonder()
{
    // m_istemci is destroyed only after this body, when the socket layer has already been
    // released, so the connection is closed explicitly first.
    m_istemci.Disconnect();
    SocketCleanup();
}

void COnlineBilgiGonder::OnInitDialog()
{
    const std::optional<COnlineAyarlari> ayarlar = ReadOnlineAyarlari();
    if (!ayarlar || !ayarlar->online)
        return; // the online exchange is off
    // Kept for the run, which takes the program path and the salesman code from here. Address and
    // port are read from the fields instead, so a change typed by the user applies to the next
    // run.
    m_ayarlar = *ayarlar;
    m_adres->setText(m_ayarlar.serverIp);
    m_port->setText(m_ayarlar.serverPort);
    EnableControls(true);
}

void COnlineBilgiGonder::Gonder()
{
    SetDurum(QStringLiteral("Gönderim Başlıyor"));
    EnableControls(false);
    COnlineGonderimSecimi secim;
    secim.faturalar = m_faturalar->isChecked();
    secim.tahsilatlar = m_tahsilatlar->isChecked();
    secim.harcamalar = m_harcamalar->isChecked();
    secim.ziyaretler = m_ziyaretler->isChecked();
    secim.depoHareketleri = m_depoHareketleri->isChecked();
    // The callback captures this, which is sound because the object lives no longer than this
    // call. The result of Calistir is not used: the user learns the outcome from the last status
    // text.
    COnlineGonderim gonderim(m_istemci, m_ayarlar, [this](const QString& durum) { SetDurum(durum); });
    gonderim.Calistir(m_adres->text(), m_port->text(), secim);
    EnableControls(true);
}

void COnlineBilgiGonder::SetDurum(const QString& durum)
{
    m_durum->setText(durum);
    m_durum->repaint(); // the dialog is blocked while it sends
}

void COnlineBilgiGonder::EnableControls(bool enabled)
{
    for (QWidget* control : std::as_const(m_controls))
        control->setEnabled(enabled);
}

} // namespace zd
