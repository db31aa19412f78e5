#pragma once

#include <QString>
#include <cstddef>
#include <cstdint>

// What every fuzz target shares: an offscreen application for the parts that need one
// (fonts, widgets), with Qt's messages silenced so the fuzzer's own output stays readable.
void EnsureFuzzApplication();

// The input as UTF-8 text (invalid sequences become replacement characters).
QString FuzzText(const uint8_t* data, size_t size);
