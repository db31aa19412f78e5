#pragma once

#include <QIcon>
#include <QList>
#include <QWidget>

class QAction;
class QToolButton;
class QVBoxLayout;

namespace zd {

// Stacked groups, each with a caption and a picture on a header that expands and
// collapses it, holding link items (picture and caption running an action) or one
// control that fills the room left.
class TNavBar : public QWidget {
    Q_OBJECT
public:
    explicit TNavBar(QWidget* parent = nullptr);

    int AddGroup(const QString& caption, const QIcon& icon = QIcon());  // the new group's index
    int GroupCount() const { return static_cast<int>(FGroups.size()); }
    QString GroupCaption(int group) const;
    QToolButton* GroupHeader(int group) const;
    void AddLink(int group, QAction* action);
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
        QList<QToolButton*> links;
    };
    void UpdateStretch();

    QList<Group> FGroups;
    QVBoxLayout* FLayout;
};

}  // namespace zd
