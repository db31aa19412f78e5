/*
 * Creates the one QApplication on first call and decodes raw input as text.
 */
#include "fuzz/fuzzapp.h"

#include <QApplication>

void EnsureFuzzApplication()
{
    if (QCoreApplication::instance())
        return;
    // Qt reads this while the application is constructed, so it must be set first.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
    // Static because QApplication keeps references to argc and argv.
    static int argc = 1;
    static char name[] = "zd_fuzz";
    static char* argv[] = {name, nullptr};
    new QApplication(argc, argv);
}

QString FuzzText(const uint8_t* data, size_t size)
{
    return QString::fromUtf8(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
}
