/*
 * Runs the set-up command on the console and then copies the shipped report layouts. A non-zero
 * command result becomes the exit code and skips the copying.
 */
#include "admin/setup/embeddedsetup.h"
#include "platform/text/localzone.h"
#include "reports/builtin/shippedlayouts.h"

#include <QCoreApplication>
#include <QTextStream>

int main(int argc, char** argv)
{
    zd::CacheLocalZone();
    QCoreApplication application(argc, argv);
    QTextStream out(stdout);
    QTextStream err(stderr);
    const int result = zd::RunSetupCommand(out, err);
    if (result != 0)
        return result;
    QString error;
    const QStringList copied = zd::CopyShippedLayouts(zd::ShippedLayoutFolder(), zd::ReportFolderOfOptions(), &error);
    if (!copied.isEmpty())
        out << "Rapor dosyaları kopyalandı: " << copied.size() << Qt::endl;
    // Checked apart from copied, so a count and an error can both be printed.
    if (!error.isEmpty()) {
        err << error << Qt::endl;
        return 1;
    }
    return 0;
}
