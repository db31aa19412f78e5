/*
 * Keeps exceptions thrown by event handlers from leaving Qt's event delivery. notify hands the
 * base class call to DeliverGuarded, which turns an exception into a text and passes it to the
 * main form, or to ShowApplicationError when there is no form.
 */
#include "framework/mainwindow/zdapplication.h"

#include "framework/core/logfile.h"
#include "framework/mainwindow/commonmain.h"
#include "framework/messages/glyphs.h"
#include "framework/messages/messages.h"
#include "platform/db/dberror.h"

#include <exception>

namespace zd {

namespace {

void Report(const QString& message)
{
    if (TCommonMainForm* form = MainForm())
        form->ApplicationEventsException(message);
    else
        ShowApplicationError(message);
}

}  // namespace

void ShowApplicationError(const QString& message)
{
    ProgramLog().Add(QStringLiteral("Hata: "), message);
    ShowMessageBox(QStringLiteral("Hata"), QStringLiteral("Uygulama Hatası"), glyph::kApplicationError, message);
}

bool DeliverGuarded(const std::function<bool()>& deliver)
{
    try {
        return deliver();
    } catch (const DbError& error) {
        // A reported error is dropped without a second box, but the event still ends as not
        // handled.
        if (!error.Reported())
            Report(error.Message());
    } catch (const std::exception& error) {
        Report(QString::fromUtf8(error.what()));
    } catch (...) {
        // A thrown value outside std::exception carries no readable text.
        Report(QStringLiteral("Bilinmeyen bir hata oluştu"));
    }
    return false;
}

TZdApplication::TZdApplication(int& argc, char** argv)
    : QApplication(argc, argv)
{
}

bool TZdApplication::notify(QObject* receiver, QEvent* event)
{
    return DeliverGuarded([&] { return QApplication::notify(receiver, event); });
}

}  // namespace zd
