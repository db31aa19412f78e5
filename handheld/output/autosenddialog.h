#pragma once

#include "handheld/core/handhelddialog.h"
#include "handheld/output/onlineistemci.h"

class QLabel;

namespace zd {

// The send after a saved document or collection: without a caption or a choice, it starts
// 500 ms after it opens, sends everything but the depot movements with the settings' address
// and port, and closes; the salesman watches its status line.
class CAutoSendDialog : public CHandheldDialog {
    Q_OBJECT
public:
    static constexpr int kTemplateId = 10307;
    static constexpr int kIdDurum = 1002;
    static constexpr int kStartMs = 500;

    explicit CAutoSendDialog(QWidget* parent = nullptr);
    ~CAutoSendDialog() override;

    void Calistir();
    COnlineIstemci& Istemci() { return m_istemci; }

protected:
    void OnInitDialog() override;
    void timerEvent(QTimerEvent* event) override;

private:
    void SetDurum(const QString& durum);

    COnlineIstemci m_istemci;
    QLabel* m_durum;
    int m_timer = 0;
};

// With the online exchange on, runs dialog 10307 and returns when it has closed; otherwise does
// nothing. A database error has been shown and ends it: the save that called it stands.
void StartAutoSend();

} // namespace zd
