#pragma once

#include <QString>

namespace zd {

// Read by the documents and cards: the currency and VAT rate a new one starts with. The
// main window sets them from [GENEL] DEFAULTPB and DEFAULTKDV when it is created.
inline QString DefaultParaBirimi = QStringLiteral("TL");
inline int DefaultKDV = 8;

}  // namespace zd
