#pragma once

#include "exchange/online/onlineconnection.h"

#include <QString>

namespace zd {

// PrintEvrak(type, number, salesman): a handheld's request to print one of its documents in the
// office, kept with its time in ONLINEYAZDIR of the server file for the office's queue.
TOnlineServerFunction PrintEvrakFunction();

} // namespace zd
