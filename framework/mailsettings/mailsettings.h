#pragma once

#include "framework/commands/stdconst.h"

namespace zd {

// Writes the sender and server settings of the record to [RAPOR] of the options file in
// the forms ReadMailData reads: names and addresses plain, user name and server as hex
// text, the password protected, each signature line followed by "#&#&#". False when a
// value could not be written; the password is then not written at all, never in clear.
bool WriteMailData(const TMailData& data);

// ReadMailData that survives a damaged hex value: what could be read stays, the rest
// keeps its default, and the damage is logged.
void ReadMailSettings(TMailData& data);

}  // namespace zd
