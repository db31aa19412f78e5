/*
 * Joins the lines into one cp1254 buffer and hands it over whole to the owner-only file writer; an
 * empty list gives zero bytes and so an empty file.
 */
#include "reports/textexport/textlines.h"

#include "platform/text/codepage.h"
#include "reports/exports/exportfile.h"

namespace zd {

QByteArray TextLinesBytes(const QStringList& lines)
{
    QByteArray bytes;
    for (const QString& line : lines) {
        bytes += EncodeText(line, CodePage::Cp1254);
        bytes += "\r\n";
    }
    return bytes;
}

bool WriteTextLines(const QString& fileName, const QStringList& lines, QString* error)
{
    return WriteOwnerOnlyFile(fileName, TextLinesBytes(lines), error);
}

}  // namespace zd
