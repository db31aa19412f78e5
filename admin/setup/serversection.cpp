/*
 * Stores a connection's settings as keys of the options file, stopping at the first write that
 * fails.
 */
#include "admin/setup/serversection.h"

#include "framework/core/readerwriter.h"

namespace zd {

bool WriteServerSection(TBaseReaderWriter& options, const TServerSection& section)
{
    const QString key = QStringLiteral("SERVER");
    bool ok = true;
    if (section.serverType == ssMSSQL) {
        ok = options.WriteString(key, QStringLiteral("USER"), section.user)
          && options.WritePassword(key, QStringLiteral("PASSWORD"), section.password)
          && options.WriteString(key, QStringLiteral("SERVER"), section.server);
    }
    // The file keeps the enum value less one, so ssMSSQL is written as 0 and ssSQLite as 2.
    return ok && options.WriteString(key, QStringLiteral("DATABASE"), section.database)
        && options.WriteInteger(key, QStringLiteral("SERVERTYPE"), int(section.serverType) - 1);
}

}  // namespace zd
