// Language files (LANG/*.lng): any bytes a translator's editor may leave.
#include "framework/messages/xmltree.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const std::optional<zd::XmlFileContent> content = zd::ParseXmlFile(bytes);
    if (!content)
        return 0;
    content->root.Child(QStringLiteral("STRINGS"));
    // A file the program saves must open again.
    if (!zd::ParseXmlFile(zd::WriteXmlFile(*content)))
        std::abort();
    return 0;
}
