#pragma once

#include <QString>
#include <QStringList>
#include <vector>

namespace zd {

// One line of a count file.
struct TSayimData {
    QString Barkod;
    double Miktar = 0;
};

// The lines of a count file: a barcode, a separator (the first ";" of the line, else its
// first blank) and a quantity with "." as decimal separator. A line without a separator or
// whose quantity is no such number is skipped; a barcode may come on several lines.
class TSayimList {
public:
    // False when the file cannot be read (a missing one too); the list is then empty.
    bool LoadFromFile(const QString& fileName);
    void LoadFromLines(const QStringList& lines);
    void Reset() { m_items.clear(); }

    int Count() const { return static_cast<int>(m_items.size()); }
    const TSayimData& Items(int index) const { return m_items.at(static_cast<size_t>(index)); }

private:
    std::vector<TSayimData> m_items;
};

}  // namespace zd
