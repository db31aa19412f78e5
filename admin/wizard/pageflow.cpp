/*
 * Decides which wizard page follows a request and which subtitle it shows. Only the direction of
 * the request matters on the pages that branch, so the page for the other server type is skipped:
 * from page 2, a request for 3 leads to 4.
 */
#include "admin/wizard/pageflow.h"

#include <QStringList>

namespace zd {

int WizardTargetPage(int current, int requested, int serverType)
{
    const int serverPage = serverType == wsMSSQL ? wpMSSQL : wpSQLite;
    if (requested > current) {
        if (current == wpServerType)
            return serverPage;
        if (current == wpMSSQL || current == wpSQLite)
            return wpIslem;
    } else if (requested < current) {
        if (current == wpMSSQL || current == wpSQLite)
            return wpServerType;
        if (current == wpIslem)
            return serverPage;
    }
    return requested;
}

QString WizardSubtitle(int page)
{
    // The order must match TWizardPage; value() gives an empty string for an index outside the
    // list.
    static const QStringList subtitles{
        QStringLiteral("Database Kurulum Sihirbazına Hoşgeldiniz"),
        QStringLiteral("Server Tipini Seçin"),
        QStringLiteral("MS SQL Server İçin Login Bilgilerini Girin"),
        QStringLiteral("SQLite (Local) İçin Bilgileri Girin"),
        QStringLiteral("Yapmak İstediğiniz İşlemi Seçin"),
        QStringLiteral("Kurulum İçin Gerekli Bilgiler Hazır. Kurulum İçin Bekliyor"),
    };
    return subtitles.value(page);
}

}  // namespace zd
