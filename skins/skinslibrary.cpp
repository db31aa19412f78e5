// Library main of the skins library: the skin list is built when the library is loaded
// and freed when it is unloaded.
#include "skins/skins.h"

#include "platform/ui/imagecombobox.h"
#include "skins/resourcetable.h"

#include <QList>
#include <QString>

#include <algorithm>
#include <cstring>
#include <optional>
#include <string>

namespace {

using zd::skins::kResourceCount;
using zd::skins::kResources;
using zd::skins::ResourceEntry;

// Null becomes an empty string. The letters are mapped by hand, so the result does not depend on
// the locale and bytes outside a..z stay as they are.
std::string AsciiUpper(const char* text)
{
    std::string upper(text ? text : "");
    for (char& c : upper)
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    return upper;
}

// A binary search, which holds only while the table is sorted by type, then name, in strcmp order
// and in capitals. The key refers to t and n, which outlive the search.
const ResourceEntry* FindEntry(const char* type, const char* name)
{
    const std::string t = AsciiUpper(type);
    const std::string n = AsciiUpper(name);
    auto before = [](const ResourceEntry& e, const std::pair<const std::string&, const std::string&>& key) {
        const int byType = std::strcmp(e.type, key.first.c_str());
        return byType < 0 || (byType == 0 && std::strcmp(e.name, key.second.c_str()) < 0);
    };
    const ResourceEntry* end = kResources + kResourceCount;
    const ResourceEntry* it = std::lower_bound(kResources, end, std::pair<const std::string&, const std::string&>(t, n), before);
    // lower_bound gives the first entry not before the key, which may be a different one, so both
    // parts are compared again.
    return it != end && t == it->type && n == it->name ? it : nullptr;
}

// The skin named by the first line "/* skin: NAME */"; none for a resource that is no skin.
std::optional<QString> SkinNameOf(const ResourceEntry& entry)
{
    static const char prefix[] = "/* skin:";
    // Leaves out the terminating zero: 8 characters.
    const std::size_t prefixLength = sizeof prefix - 1;
    const char* data = reinterpret_cast<const char*>(entry.data);
    // The size is tested first so that memcmp stays inside the entry. The PNG pictures that share
    // the skin type drop out here.
    if (entry.size < prefixLength || std::memcmp(data, prefix, prefixLength) != 0)
        return std::nullopt;
    // The search is bounded by the entry's size; without a line break the whole entry is the line.
    const char* lineEnd = static_cast<const char*>(std::memchr(data, '\n', entry.size));
    const QString line = QString::fromUtf8(data, lineEnd ? lineEnd - data : qsizetype(entry.size));
    const qsizetype close = line.indexOf(QLatin1String("*/"));
    if (close < 0)
        return std::nullopt;
    const QString name = line.mid(prefixLength, close - prefixLength).trimmed();
    return name.isEmpty() ? std::nullopt : std::optional<QString>(name);
}

struct Skin {
    QString name;
    QString resource;
};

QList<Skin> BuildSkinList()
{
    QList<Skin> skins;
    for (std::size_t i = 0; i < kResourceCount; ++i) {
        const ResourceEntry& entry = kResources[i];
        if (std::strcmp(entry.type, zd::skins::kSkinResourceType) != 0)
            continue;
        const std::optional<QString> name = SkinNameOf(entry);
        if (!name)
            continue;
        const QString resource = QString::fromLatin1(entry.name);
        // On a repeated skin name, whatever its case, the entry that comes first in the table
        // wins.
        const bool listed = std::any_of(skins.cbegin(), skins.cend(), [&](const Skin& s) {
            return s.resource == resource || s.name.compare(*name, Qt::CaseInsensitive) == 0;
        });
        if (!listed)
            skins.append({*name, resource});
    }
    // Each skin keeps its own resource name: the pair is sorted, never the two lists apart.
    std::stable_sort(skins.begin(), skins.end(), [](const Skin& a, const Skin& b) {
        return a.name.compare(b.name, Qt::CaseInsensitive) < 0;
    });
    return skins;
}

// Reads kResources during static initialisation, so the table must not need run-time
// initialisation itself: the order between source files is not fixed.
const QList<Skin> gSkins = BuildSkinList();

}  // namespace

// Clearing first makes a repeated call give the same items instead of doubling them. A null combo
// is ignored.
extern "C" void AssignSkins(zd::TcxImageComboBox* combo)
{
    if (!combo)
        return;
    combo->ClearItems();
    for (const Skin& skin : gSkins)
        combo->AddItem({skin.name, skin.resource, -1});
}

// The pointer leads into the library's own data and is not for the caller to free. A miss sets the
// size to 0, and size itself may be null.
extern "C" const unsigned char* FindResourceData(const char* type, const char* name, std::size_t* size)
{
    const ResourceEntry* entry = FindEntry(type, name);
    if (size)
        *size = entry ? entry->size : 0;
    return entry ? entry->data : nullptr;
}
