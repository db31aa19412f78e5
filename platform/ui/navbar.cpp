/*
 * Builds a vertical bar of collapsible groups, each a checkable header button followed by a body
 * widget, in one box layout that ends in a stretch item. The header's checked state is the record
 * of a group being open: a click or SetExpanded changes it, shows or hides the body and then
 * shares out the spare height again. Pictures are fetched by number from two lists held by
 * pointer, so the lists must outlive their use here. A group index must be one that AddGroup
 * returned.
 */
#include "platform/ui/navbar.h"

#include "platform/ui/imagelist.h"

#include <QAction>
#include <QToolButton>
#include <QVBoxLayout>

namespace zd {

TNavBar::TNavBar(QWidget* parent) : QWidget(parent), FLayout(new QVBoxLayout(this))
{
    setObjectName(QStringLiteral("NavBar"));
    FLayout->setContentsMargins(0, 0, 0, 0);
    FLayout->setSpacing(1);
    // Must stay the last layout item: AddGroup inserts in front of it and UpdateStretch addresses
    // it as count() - 1.
    FLayout->addStretch(1);
}

void TNavBar::SetImages(const TImageList* small, const TImageList* large)
{
    FSmallImages = small;
    FLargeImages = large;
    for (const Group& g : std::as_const(FGroups)) {
        ShowGroupImage(g);
        for (qsizetype i = 0; i < g.links.size(); ++i)
            ShowLinkImage(g.links[i], g.linkImages[i]);
    }
}

void TNavBar::ShowGroupImage(const Group& group) const
{
    if (group.imageIndex < 0 || !FLargeImages)
        return;
    group.header->setIconSize(QSize(FLargeImages->Width(), FLargeImages->Height()));
    group.header->setIcon(FLargeImages->Icon(group.imageIndex));
}

void TNavBar::ShowLinkImage(QToolButton* link, int imageIndex) const
{
    // without a number or a list the link keeps its action's own picture
    if (imageIndex < 0 || !FSmallImages)
        return;
    link->setIconSize(QSize(FSmallImages->Width(), FSmallImages->Height()));
    link->setIcon(FSmallImages->Icon(imageIndex));
}

int TNavBar::AddGroup(const QString& caption, int imageIndex)
{
    Group group;
    group.imageIndex = imageIndex;
    group.header = new QToolButton(this);
    group.header->setObjectName(QStringLiteral("NavBarGroupHeader"));
    group.header->setText(caption);
    group.header->setCheckable(true);
    group.header->setChecked(true);
    group.header->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    group.header->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    group.body = new QWidget(this);
    group.body->setObjectName(QStringLiteral("NavBarGroupBody"));
    group.bodyLayout = new QVBoxLayout(group.body);
    group.bodyLayout->setContentsMargins(2, 2, 2, 2);
    group.bodyLayout->setSpacing(0);
    const int index = static_cast<int>(FGroups.size());
    // With one group present count() is 3, so the header goes in at 2 and the body at 3, both
    // ahead of the closing stretch.
    FLayout->insertWidget(FLayout->count() - 1, group.header);
    FLayout->insertWidget(FLayout->count() - 1, group.body);
    // Connected after setChecked(true), as SetExpanded would otherwise run for an index FGroups
    // does not hold yet. The captured index stays right because groups are appended and not
    // reordered.
    connect(group.header, &QToolButton::toggled, this, [this, index](bool on) { SetExpanded(index, on); });
    ShowGroupImage(group);
    FGroups << group;
    UpdateStretch();
    return index;
}

QString TNavBar::GroupCaption(int group) const
{
    return FGroups.at(group).header->text();
}

QToolButton* TNavBar::GroupHeader(int group) const
{
    return FGroups.at(group).header;
}

void TNavBar::AddLink(int group, QAction* action, int imageIndex)
{
    auto* link = new QToolButton(FGroups[group].body);
    link->setObjectName(QStringLiteral("NavBarLink"));
    link->setDefaultAction(action);
    link->setAutoRaise(true);
    link->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    link->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    FGroups[group].bodyLayout->addWidget(link);
    FGroups[group].links << link;
    FGroups[group].linkImages << imageIndex;
    ShowLinkImage(link, imageIndex);
    // a changed action puts its own picture back on the button
    if (imageIndex >= 0)
        connect(action, &QAction::changed, link, [this, link, imageIndex] { ShowLinkImage(link, imageIndex); });
}

QList<QToolButton*> TNavBar::Links(int group) const
{
    return FGroups.at(group).links;
}

void TNavBar::SetControl(int group, QWidget* control)
{
    // Changing the parent hides a widget, so show() has to follow. The body now owns the control.
    control->setParent(FGroups[group].body);
    control->show();
    FGroups[group].bodyLayout->addWidget(control, 1);
    FGroups[group].control = control;
    UpdateStretch();
}

QWidget* TNavBar::Control(int group) const
{
    return FGroups.at(group).control;
}

bool TNavBar::Expanded(int group) const
{
    return FGroups.at(group).header->isChecked();
}

void TNavBar::SetExpanded(int group, bool expanded)
{
    Group& g = FGroups[group];
    // When the state differs, setChecked emits toggled and this method runs once more inside the
    // call with the states equal; the lines below then repeat to the same effect.
    if (g.header->isChecked() != expanded)
        g.header->setChecked(expanded);  // comes back here through toggled
    g.body->setVisible(expanded);
    UpdateStretch();
}

void TNavBar::UpdateStretch()
{
    // An open group with a control takes the room; with none open the groups stay on top.
    bool anyFills = false;
    for (const Group& g : std::as_const(FGroups)) {
        const bool fills = g.control && g.header->isChecked();
        FLayout->setStretchFactor(g.body, fills ? 1 : 0);
        anyFills = anyFills || fills;
    }
    // Two open groups with controls have factor 1 each and share the room equally, while the
    // closing stretch drops to 0.
    FLayout->setStretch(FLayout->count() - 1, anyFills ? 0 : 1);
}

}  // namespace zd
