/*
 * Runs SendReportMail on a detached thread and brings the result back as an event posted to the
 * sender. Start sets FBusy and event() clears it, both on the sender's thread, so the flag needs
 * no lock; the worker reaches the sender only through the shared Channel.
 */
#include "reports/mail/mailsender.h"

#include <QCoreApplication>
#include <QEvent>
#include <mutex>
#include <thread>

namespace zd {

namespace {

const QEvent::Type kMailResultEvent = QEvent::Type(QEvent::registerEventType());

struct MailResultEvent : QEvent {
    explicit MailResultEvent(MailResult r) : QEvent(kMailResultEvent), result(std::move(r)) {}
    MailResult result;
};

}  // namespace

// The worker posts through this; the sender's destructor cuts it off.
struct TMailSender::Channel {
    std::mutex mutex;
    TMailSender* receiver = nullptr;
};

TMailSender::TMailSender(QObject* parent) : QObject(parent), FChannel(std::make_shared<Channel>())
{
    FChannel->receiver = this;
}

TMailSender::~TMailSender()
{
    std::lock_guard lock(FChannel->mutex);
    FChannel->receiver = nullptr;
}

bool TMailSender::Start(const TMailData& data, const QList<MailAttachment>& attachments, const MailTransport& transport,
                        std::function<void()> whenSent)
{
    if (FBusy)
        return false;
    FBusy = true;
    std::thread([channel = FChannel, data, attachments, transport, whenSent = std::move(whenSent)] {
        MailResult result = SendReportMail(data, attachments, transport);
        if (whenSent)
            whenSent();
        // Held over both the check and the post, so the destructor cannot finish between them and
        // leave a dangling receiver.
        std::lock_guard lock(channel->mutex);
        if (channel->receiver)
            QCoreApplication::postEvent(channel->receiver, new MailResultEvent(std::move(result)));
    }).detach();
    return true;
}

bool TMailSender::event(QEvent* event)
{
    if (event->type() != kMailResultEvent)
        return QObject::event(event);
    // Cleared before the signal, so a slot connected to Finished can start the next mail at once.
    FBusy = false;
    emit Finished(static_cast<MailResultEvent*>(event)->result);
    return true;
}

}  // namespace zd
