#pragma once

#include <QGuiApplication>

namespace zd {

// The wait cursor while a long step runs on the screen's thread; the old one returns however
// the step ends.
class CBeklemeImleci {
public:
    CBeklemeImleci() { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }
    ~CBeklemeImleci() { QGuiApplication::restoreOverrideCursor(); }
    CBeklemeImleci(const CBeklemeImleci&) = delete;
    CBeklemeImleci& operator=(const CBeklemeImleci&) = delete;
};

} // namespace zd
