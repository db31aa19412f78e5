/*
 * Shows a widget, lets Qt work through its pending events, then saves what the widget paints as a
 * PNG.
 */
#include "testsupport/screenshot.h"

#include "platform/text/paths.h"

#include <QApplication>
#include <QDir>
#include <QPixmap>
#include <QWidget>

QString SaveScreenshot(QWidget& widget, const QString& name)
{
    QString folder = qEnvironmentVariable("ZD_SCREENSHOT_DIR");
    if (folder.isEmpty())
        folder = zd::ProgramFolder();
    if (!QDir().mkpath(folder))
        return {};
    widget.show();
    // The grab comes after the events queued by show() are handled.
    QApplication::processEvents();
    const QString path = QDir(folder).filePath(zd::CleanFileName(name) + QStringLiteral(".png"));
    return widget.grab().save(path, "PNG") ? path : QString();
}
