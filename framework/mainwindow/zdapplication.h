#pragma once

#include <QApplication>
#include <QString>
#include <functional>

namespace zd {

// Logged, then shown as "Uygulama Hatası": what the program does with an error that no
// command caught. An error the data module has already logged and shown is not repeated.
void ShowApplicationError(const QString& message);

// Runs one delivery of an event; an error escaping it goes to the main window's
// application-error routine (ShowApplicationError while there is no main window) and
// the event counts as not handled.
bool DeliverGuarded(const std::function<bool()>& deliver);

// The program's application object: every event goes through DeliverGuarded, so no
// error escapes an event handler unlogged and unshown.
class TZdApplication : public QApplication {
    Q_OBJECT
public:
    TZdApplication(int& argc, char** argv);
    bool notify(QObject* receiver, QEvent* event) override;

    // The application title ("BRUMELKA"): captions of the message boxes, the program name
    // the period connection announces. The main window hands it on to the framework.
    const QString& Title() const { return FTitle; }
    void SetTitle(const QString& title) { FTitle = title; }

private:
    QString FTitle = QStringLiteral("BRUMELKA");
};

}  // namespace zd
