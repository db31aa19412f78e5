#include "handheld/core/handheldart.h"

#include <QString>

// The resources live in a static library: nothing would pull them in unless asked.
static void InitHandheldArt()
{
    Q_INIT_RESOURCE(handheldart);
}

namespace zd {

QPixmap HandheldPixmap(int id)
{
    static const bool initialised = (InitHandheldArt(), true);
    Q_UNUSED(initialised);
    return QPixmap(QStringLiteral(":/handheld/%1.png").arg(id));
}

} // namespace zd
