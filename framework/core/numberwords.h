#pragma once

#include <QString>

namespace zd {

// Turkish words of a whole number, joined without spaces (2345: "İkiBinÜçYüzKırkBeş");
// zero gives the empty text, a negative number the words of its size.
QString SayiYaziyla(qint64 value);

// A money amount in words: lira words + " TL ", then kuruş words + " KR". The kuruş
// come from the same rounding as the printed amount.
QString TutarYaziyla(double amount);

}  // namespace zd
