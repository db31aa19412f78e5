#pragma once

#include <QByteArray>
#include <QString>

namespace zd {

// The 8-bit code pages of files written for outside programs and devices.
enum class CodePage { Cp1254, Iso8859_9 };

// A character the code page cannot hold becomes '?'.
QByteArray EncodeText(const QString& text, CodePage page);
QString DecodeText(const QByteArray& bytes, CodePage page);
bool CanEncode(const QString& text, CodePage page);

bool IsValidUtf8(const QByteArray& bytes);
// Files of the suite were written in cp1254 before they were written in UTF-8.
QString DecodeUtf8OrCp1254(const QByteArray& bytes);

} // namespace zd
