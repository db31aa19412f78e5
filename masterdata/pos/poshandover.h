#pragma once

#include <QDate>

namespace zd {

class TBaseDataModule;

enum class PosHandOverResult { Done, NoDevice, StateChanged, Failed };

// Hands the device over to the customer on the day: the movement, the device's holder,
// the customer's device number and the audit row in one write transaction. A device no
// longer in stock by then is left as it is ("Cihazın durumu değişmiş"); a failing
// statement leaves everything as it was.
PosHandOverResult HandOverPosDevice(TBaseDataModule& dm, int deviceId, int customer, const QDate& day);

}  // namespace zd
