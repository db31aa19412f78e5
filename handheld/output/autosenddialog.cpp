/*
 * Sends the stored data online from a small status window that needs no input. StartAutoSend opens
 * it just when the settings have the online bit; the window starts a timer, and its first tick
 * runs Calistir, which reads the address and port and hands them to COnlineGonderim together with
 * the choice of what to send. The window then closes, also after a database error.
 */
#include "handheld/output/autosenddialog.h"

#include "exchange/online/socketlayer.h"
#include "handheld/core/localdatabase.h"
#include "handheld/core/localdatabaseerror.h"
#include "handheld/core/messagesink.h"
#include "handheld/core/settings.h"
#include "handheld/output/onlinegonderim.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTimerEvent>
#include <QVBoxLayout>

namespace zd {

CAutoSendDialog::CAutoSendDialog(QWidget* parent)
    : CHandheldDialog(kTemplateId, QString(), parent)
    , m_durum(AddControl(kIdDurum, new QLabel(this)))
{
    auto* iptal = AddControl(kIdCancel, new QPushButton(QStringLiteral("İptal"), this));
    iptal->hide();
    m_durum->setWordWrap(true);
    m_durum->setAlignment(Qt::AlignCenter);
    auto* layout = new QVBoxLayout(this);
    layout->addStretch();
    layout->addWidget(m_durum);
    layout->addStretch();
    layout->addWidget(iptal);
}

CAutoSendDialog::~CAutoSendDialog()
{
    // The connection is closed while the socket layer is still up.
    m_istemci.Disconnect();
    SocketCleanup();
}

void CAutoSendDialog::OnInitDialog()
{
    m_timer = startTimer(kStartMs);
}

void CAutoSendDialog::timerEvent(QTimerEvent* event)
{
    if (event->timerId() != m_timer) {
        CHandheldDialog::timerEvent(event);
        return;
    }
    // A Qt timer repeats until it is killed, so it is stopped first: one opening gives one send.
    killTimer(m_timer);
    m_timer = 0;
    try {
        Calistir();
    } catch (const CLocalDatabaseError&) {
        // shown by the layer; what was sent stays marked
    }
    accept();
}

void CAutoSendDialog::Calistir()
{
    SetDurum(QStringLiteral("Online Bilgi Gönderimi Başlıyor"));
    const COnlineAyarlari ayarlar = ReadOnlineAyarlari().value_or(COnlineAyarlari{});
    const COnlineGonderimSecimi secim{.faturalar = true,
                                      .tahsilatlar = true,
                                      .harcamalar = true,
                                      .ziyaretler = true,
                                      .depoHareketleri = false,
                                      .ziyaretIslemZamani = false};
    COnlineGonderim gonderim(m_istemci, ayarlar, [this](const QString& durum) { SetDurum(durum); });
    gonderim.Calistir(ayarlar.serverIp, ayarlar.serverPort, secim);
}

void CAutoSendDialog::SetDurum(const QString& durum)
{
    m_durum->setText(durum);
    // Draws the text at once; setText alone would wait for control to return to the event loop.
    m_durum->repaint();
}

void StartAutoSend()
{
    try {
        // A setting without a value counts the same as a bit that is off.
        const std::optional<int> programData = AyarIntOfRow(CAyar::ProgramData);
        if (!programData || !HasBit(*programData, kProgramDataOnline))
            return;
        CAutoSendDialog dialog(QApplication::activeWindow());
        RunHandheldDialog(dialog);
    } catch (const CLocalDatabaseError&) {
        // shown by the layer
    }
}

} // namespace zd
