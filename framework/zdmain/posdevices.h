#pragma once

#include <QString>

namespace zd {

class TBaseTable;

// The POS devices handed to an account, with the account's code and name, in the dialect
// of the builder.
QString IssuedPosDevicesSQL(const TBaseTable& builder);

}  // namespace zd
