#pragma once

#include <QString>
#include <QUrl>

namespace zd {

// The card's web address as the launcher may open it: http or https only, "http://" put
// before an address without a scheme; invalid for anything else ("file:", a program path).
QUrl CariWebUrl(const QString& url);
// "mailto:" + the address, invalid when the text is not one mail address.
QUrl CariMailUrl(const QString& email);

}  // namespace zd
