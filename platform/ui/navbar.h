#pragma once

#include <QList>
#include <QWidget>

class QAction;
class QToolButton;
class QVBoxLayout;

namespace zd {

class TImageList;

// Stacked groups, each with a caption and a picture on a header that expands and
// collapses it, holding link items (picture and caption running an action) or one
// control that fills the room left. Pictures are numbers in the bar's image lists: a
// header shows its picture from the large list, a link from the small one; -1 is none.
class TNavBar : public QWidget {
    Q_OBJECT
public:
    explicit TNavBar(QWidget* parent = nullptr);

    // The lists stay the caller's; the bar's pictures follow a change of list.
    void SetImages(const TImageList* small, const TImageList* large);
    const TImageList* SmallImages() const { return FSmallImages; }
    const TImageList* LargeImages() const { return FLargeImages; }

    int AddGroup(const QString& caption, int imageIndex = -1);  // the new group's index
    int GroupCount() const { return static_cast<int>(FGroups.size()); }
    QString GroupCaption(int group) const;
    QToolButton* GroupHeader(int group) const;
    void AddLink(int group, QAction* action, int imageIndex = -1);
    QList<QToolButton*> Links(int group) const;
    void SetControl(int group, QWidget* control);
    QWidget* Control(int group) const;

    bool Expanded(int group) const;
    void SetExpanded(int group, bool expanded);

private:
    struct Group {
        QToolButton* header = nullptr;
        QWidget* body = nullptr;
        QVBoxLayout* bodyLayout = nullptr;
        QWidget* control = nullptr;
        int imageIndex = -1;
        QList<QToolButton*> links;
        QList<int> linkImages;
    };
    void UpdateStretch();
    void ShowGroupImage(const Group& group) const;
    void ShowLinkImage(QToolButton* link, int imageIndex) const;

    QList<Group> FGroups;
    QVBoxLayout* FLayout;
    const TImageList* FSmallImages = nullptr;
    const TImageList* FLargeImages = nullptr;
};

}  // namespace zd
