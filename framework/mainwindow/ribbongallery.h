#pragma once

#include <QIcon>
#include <QList>
#include <QString>
#include <QWidget>
#include <functional>

class QListWidget;
class QListWidgetItem;

namespace zd {

// A gallery of picture items in captioned groups, as the ribbon shows it; the main
// window fills it with the skins.
class TRibbonGallery : public QWidget {
    Q_OBJECT
public:
    struct Item {
        QString caption;
        int tag = 0;
        int imageIndex = -1;
        QIcon glyph;       // 16 pixels
        QIcon largeGlyph;  // 48 pixels
    };
    struct Group {
        QString caption;
        QList<Item> items;
    };

    explicit TRibbonGallery(QWidget* parent = nullptr);

    // Changes between the two are shown at once when EndUpdate is called.
    void BeginUpdate();
    void EndUpdate();

    void Clear();
    int AddGroup(const QString& caption);  // the new group's index
    void AddItem(int group, const Item& item);

    const QList<Group>& Groups() const { return FGroups; }

    // Selects the item as a click would: OnItemClick runs.
    void SelectItem(int group, int index);
    // The selected item's group and index; -1, -1 when none.
    QPair<int, int> Selected() const { return FSelected; }

    std::function<void(const Item&)> OnItemClick;

private:
    void Rebuild();
    void Clicked(QListWidgetItem* row);

    QList<Group> FGroups;
    QPair<int, int> FSelected{-1, -1};
    int FUpdateCount = 0;
    QListWidget* FView;
};

}  // namespace zd
