#pragma once

#include <QString>

namespace zd {

// The customer the user took: the row's own ID and DBIND and its title; ID -1 when none.
struct CMusteriSecimi {
    int id = -1;
    QString dbind;
    QString unvan;

    bool IsChosen() const { return id != -1; }
};

} // namespace zd
