#pragma once

#include "reports/mail/smtpmailer.h"

#include <QObject>
#include <functional>
#include <memory>

namespace zd {

// Sends one mail at a time off the window's thread; the result arrives on the
// sender's own thread. Destroying the sender while a mail is on its way lets the mail
// go on, and its result goes nowhere.
class TMailSender : public QObject {
    Q_OBJECT
public:
    explicit TMailSender(QObject* parent = nullptr);
    ~TMailSender() override;

    bool Busy() const { return FBusy; }
    // False when a mail is already on its way. whenSent runs on the sending thread after
    // the attempt, whatever its result (to remove what was written for it).
    bool Start(const TMailData& data, const QList<MailAttachment>& attachments, const MailTransport& transport,
               std::function<void()> whenSent = {});

signals:
    void Finished(const zd::MailResult& result);

protected:
    bool event(QEvent* event) override;

private:
    struct Channel;
    std::shared_ptr<Channel> FChannel;
    bool FBusy = false;
};

}  // namespace zd
