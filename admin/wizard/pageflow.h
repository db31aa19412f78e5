#pragma once

#include <QString>

namespace zd {

// The set-up wizard's pages by index.
enum TWizardPage { wpGiris = 0, wpServerType = 1, wpMSSQL = 2, wpSQLite = 3, wpIslem = 4, wpBasla = 5 };
inline constexpr int kWizardLastPage = wpBasla;

// The server-type list's items.
enum TWizardServerType { wsMSSQL = 0, wsSQLite = 1 };

// The page entered when page requested is asked for from page current: forward from the
// server-type page to the page of the selected type, from either server page to the
// operation page; backward from a server page to the server-type page, from the operation
// page to the page of the selected type; otherwise requested.
int WizardTargetPage(int current, int requested, int serverType);

// The header's subtitle on the page.
QString WizardSubtitle(int page);

}  // namespace zd
