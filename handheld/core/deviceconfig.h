#pragma once

#include <QString>

namespace zd {

// The device's configuration file "Lumak.ini" of the program folder: the printer ports' devices
// ([Portlar]) and the online login ([Online]), values that belong to the device, not to the data file.
QString DeviceConfigFileName();

} // namespace zd
