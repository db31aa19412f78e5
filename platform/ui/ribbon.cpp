/*
 * Keeps a band of tabs, groups and buttons in step with the QActions put into it, so callers
 * change an action and never touch its button. A changed action refreshes its own button, and its
 * group rebuilds only when the set of visible actions differs. The group then emits
 * ContentChanged, which passes through the tab to TRibbon::UpdateTabs, where a tab without
 * content, or one set hidden, loses its place in the tab bar. Chosen travels the same way up and
 * closes the popup band. Tab list, tab bar and page stack share one index, so tabs must be added
 * to all three in the same order.
 */
#include "platform/ui/ribbon.h"

#include <QAction>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QStackedWidget>
#include <QTabBar>
#include <QVBoxLayout>

namespace zd {

namespace {

constexpr int kBandHeight = 95;
// Small buttons stacked in one column; also the row span of large buttons, separator lines and a
// group's control, so that each of them fills the full height.
constexpr int kSmallRows = 3;
constexpr int kLargeCount = 2;

// A large button's caption on two lines, broken at the space nearest the middle.
QString TwoLines(const QString& text)
{
    // For "Save all files" (14 characters) the middle is 7; the spaces at 4 and 8 lie 3 and 1
    // away, so the break falls at 8: "Save all" over "files". On a tie the earlier space stays.
    const qsizetype middle = text.size() / 2;
    qsizetype best = -1;
    for (qsizetype i = 0; i < text.size(); ++i)
        if (text[i] == u' ' && (best < 0 || qAbs(i - middle) < qAbs(best - middle)))
            best = i;
    // A caption without a space still gets an empty second line, so it takes the same height as
    // its two-line neighbours.
    if (best < 0)
        return text + u'\n';
    return text.left(best) + u'\n' + text.mid(best + 1);
}

}  // namespace

TRibbonButton::TRibbonButton(QAction* action, Kind kind, QWidget* parent)
    : QToolButton(parent), FAction(action), FKind(kind)
{
    setObjectName(QStringLiteral("RibbonButton"));
    setAutoRaise(true);
    setFocusPolicy(Qt::StrongFocus);
    switch (kind) {
    case Kind::Large:
        setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
        setIconSize(QSize(32, 32));
        setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);
        break;
    case Kind::Small:
        setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        setIconSize(QSize(16, 16));
        setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
        break;
    case Kind::IconOnly:
        setToolButtonStyle(Qt::ToolButtonIconOnly);
        setIconSize(QSize(16, 16));
        break;
    }
    connect(action, &QAction::changed, this, &TRibbonButton::Update);
    // The menu is looked up at the click, not at construction, because the action may gain or lose
    // one later. With a menu the click opens it through InstantPopup and the action itself is not
    // triggered.
    connect(this, &QToolButton::clicked, this, [this] {
        if (!FAction->menu())
            FAction->trigger();
    });
    Update();
}

// These events can change the font, and with it the caption width measured earlier, so the minimum
// width is computed again.
bool TRibbonButton::event(QEvent* event)
{
    if (event->type() == QEvent::Polish || event->type() == QEvent::StyleChange
        || event->type() == QEvent::FontChange)
        FitCaption();
    return QToolButton::event(event);
}

void TRibbonButton::FitCaption()
{
    // The style elides a caption the layout gives too little room; a ribbon caption is
    // always shown whole.
    if (FKind == Kind::IconOnly)
        return;
    int textWidth = 0;
    for (const QString& line : text().split(u'\n'))
        textWidth = qMax(textWidth, fontMetrics().horizontalAdvance(line));
    const int beside = FKind == Kind::Small ? iconSize().width() + 4 : 0;
    const int arrow = menu() ? 12 : 0;
    // A small button with a 50 pixel caption gets max(16, 50 + 16 + 4) + 12 = 82, or 94 with a
    // menu arrow. For a large one the wider of icon and longest caption line counts.
    setMinimumWidth(qMax(iconSize().width(), textWidth + beside) + arrow + 12);
}

void TRibbonButton::Update()
{
    const QString text = FAction->text();
    setText(FKind == Kind::Large ? TwoLines(text) : text);
    setIcon(FAction->icon());
    setToolTip(FAction->toolTip());
    setEnabled(FAction->isEnabled());
    setMenu(FAction->menu());
    setPopupMode(FAction->menu() ? QToolButton::InstantPopup : QToolButton::DelayedPopup);
    // Has to come last: the width depends on the text and the menu set above.
    FitCaption();
}

void TRibbonButton::keyPressEvent(QKeyEvent* event)
{
    // Makes Return and Enter work like a click on the focused button. The key is consumed here and
    // does not reach the parent widget.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        if (menu())
            showMenu();
        else
            click();
        return;
    }
    QToolButton::keyPressEvent(event);
}

TRibbonGroup::TRibbonGroup(const QString& caption, QWidget* parent)
    : QFrame(parent), FLargeCount(kLargeCount), FGrid(new QGridLayout), FCaption(new QLabel(caption, this))
{
    setObjectName(QStringLiteral("RibbonGroup"));
    setFrameShape(QFrame::StyledPanel);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(3, 2, 3, 1);
    layout->setSpacing(0);
    FGrid->setSpacing(1);
    FGrid->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(FGrid, 1);
    FCaption->setObjectName(QStringLiteral("RibbonGroupCaption"));
    FCaption->setAlignment(Qt::AlignHCenter | Qt::AlignBottom);
    layout->addWidget(FCaption);
    // An empty group stays out of sight until Rebuild finds content.
    setVisible(false);
}

QString TRibbonGroup::Caption() const
{
    return FCaption->text();
}

void TRibbonGroup::AddAction(QAction* action)
{
    FActions << action;
    connect(action, &QAction::changed, this, &TRibbonGroup::Relayout);
    connect(action, &QAction::triggered, this, &TRibbonGroup::Chosen);
    // Entries of a menu are actions of their own, so their choice is not seen through the button's
    // action. The menu is read once, so it must be set on the action before the action is added
    // here.
    if (QMenu* menu = action->menu())
        connect(menu, &QMenu::triggered, this, &TRibbonGroup::Chosen);
    Relayout();
}

void TRibbonGroup::AddSeparator()
{
    // The separator is an action like the others, owned by the group, and so keeps its place in
    // the order of adding.
    auto* line = new QAction(this);
    line->setSeparator(true);
    AddAction(line);
}

void TRibbonGroup::SetLargeCount(int count)
{
    FLargeCount = count;
    // Relayout would return early here, since the visible actions are the same and only their
    // sizes differ.
    Rebuild();
}

void TRibbonGroup::SetControl(QWidget* control)
{
    FControl = control;
    control->setParent(this);
    // Changing the parent hides a widget, so it has to be shown again. It takes grid column 0, and
    // Rebuild starts the buttons at column 1.
    control->show();
    FGrid->addWidget(control, 0, 0, kSmallRows, 1);
    Rebuild();
}

bool TRibbonGroup::HasContent() const
{
    return FControl || !FShown.isEmpty();
}

void TRibbonGroup::Relayout()
{
    QList<QAction*> shown;
    for (QAction* action : FActions)
        if (action->isVisible())
            shown << action;
    // The changed signal also comes for a new text, icon or enabled state; the buttons handle
    // those themselves, and rebuilding would only throw them away.
    if (shown == FShown)
        return;
    FShown = shown;
    Rebuild();
}

void TRibbonGroup::Rebuild()
{
    // A button may be the one whose click hid its action: it goes once the click is over.
    for (TRibbonButton* button : std::as_const(FButtons)) {
        button->hide();
        button->deleteLater();
    }
    FButtons.clear();
    qDeleteAll(FLines);
    FLines.clear();
    // With two large buttons and actions A to F, A and B take columns 0 and 1, C, D and E the
    // three rows of column 2, and F the top of column 3.
    int column = FControl ? 1 : 0;
    int large = 0;
    int small = 0;
    for (QAction* action : std::as_const(FShown)) {
        if (action->isSeparator()) {
            // A partly filled column is closed first, or the line would land on top of its
            // buttons; after a full one the column has already moved on. The count restarts so
            // that the next small button begins at the top row.
            if (small % kSmallRows != 0)
                column += 1;
            small = 0;
            auto* line = new QFrame(this);
            line->setObjectName(QStringLiteral("RibbonGroupLine"));
            line->setFrameShape(QFrame::VLine);
            FGrid->addWidget(line, 0, column++, kSmallRows, 1);
            FLines << line;
            continue;
        }
        // Counted over the whole group and not reset by separators, so no large button follows a
        // small one.
        const bool isLarge = large < FLargeCount;
        auto* button = new TRibbonButton(action, isLarge ? TRibbonButton::Kind::Large : TRibbonButton::Kind::Small,
                                         this);
        if (isLarge) {
            ++large;
            FGrid->addWidget(button, 0, column++, kSmallRows, 1);
        } else {
            FGrid->addWidget(button, small % kSmallRows, column);
            if (++small % kSmallRows == 0)
                ++column;
        }
        FButtons << button;
    }
    setVisible(HasContent());
    emit ContentChanged();
}

TRibbonTab::TRibbonTab(const QString& caption, QWidget* parent)
    : QWidget(parent), FCaption(caption), FLayout(new QHBoxLayout(this))
{
    setObjectName(QStringLiteral("RibbonBand"));
    FLayout->setContentsMargins(2, 2, 2, 2);
    FLayout->setSpacing(3);
    FLayout->addStretch(1);
}

void TRibbonTab::SetCaption(const QString& caption)
{
    FCaption = caption;
    emit ContentChanged();
}

TRibbonGroup* TRibbonTab::AddGroup(const QString& caption)
{
    auto* group = new TRibbonGroup(caption, this);
    // Goes in before the trailing stretch, which keeps the groups packed to the left in the order
    // they were added.
    FLayout->insertWidget(FLayout->count() - 1, group);
    FGroups << group;
    connect(group, &TRibbonGroup::ContentChanged, this, &TRibbonTab::ContentChanged);
    connect(group, &TRibbonGroup::Chosen, this, &TRibbonTab::Chosen);
    return group;
}

TRibbonGroup* TRibbonTab::GroupByCaption(const QString& caption) const
{
    for (TRibbonGroup* group : FGroups)
        if (group->Caption() == caption)
            return group;
    return nullptr;
}

void TRibbonTab::SetHidden(bool hidden)
{
    FHidden = hidden;
    // The flag has no effect by itself; the ribbon reads it when this signal reaches UpdateTabs.
    emit ContentChanged();
}

bool TRibbonTab::HasContent() const
{
    for (const TRibbonGroup* group : FGroups)
        if (group->HasContent())
            return true;
    return false;
}

TRibbon::TRibbon(QWidget* parent)
    : QWidget(parent),
      FAppButton(new QToolButton(this)),
      FAppMenu(new QMenu(this)),
      FQuickLayout(new QHBoxLayout),
      FTabBar(new QTabBar(this)),
      FStack(new QStackedWidget(this)),
      FPopup(new QFrame(this, Qt::Popup))
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    auto* top = new QWidget(this);
    top->setObjectName(QStringLiteral("RibbonTopRow"));
    auto* row = new QHBoxLayout(top);
    row->setContentsMargins(2, 1, 2, 0);
    row->setSpacing(2);
    FAppButton->setObjectName(QStringLiteral("RibbonApplicationButton"));
    FAppButton->setMenu(FAppMenu);
    FAppButton->setPopupMode(QToolButton::InstantPopup);
    FAppButton->setIconSize(QSize(16, 16));
    FAppButton->setFocusPolicy(Qt::StrongFocus);
    row->addWidget(FAppButton);
    FQuickLayout->setSpacing(0);
    row->addLayout(FQuickLayout);
    FTabBar->setObjectName(QStringLiteral("RibbonTabBar"));
    FTabBar->setDrawBase(false);
    FTabBar->setExpanding(false);
    row->addSpacing(8);
    row->addWidget(FTabBar, 0, Qt::AlignBottom);
    row->addStretch(1);
    layout->addWidget(top);

    FStack->setObjectName(QStringLiteral("RibbonBandStack"));
    FStack->setFixedHeight(kBandHeight);
    layout->addWidget(FStack);

    FPopup->setObjectName(QStringLiteral("RibbonPopup"));
    auto* popupLayout = new QVBoxLayout(FPopup);
    popupLayout->setContentsMargins(0, 0, 0, 0);

    // The bar reports -1 when it has no current tab; the stack then keeps its page.
    connect(FTabBar, &QTabBar::currentChanged, this, [this](int index) {
        if (index >= 0)
            FStack->setCurrentIndex(index);
    });
    // Also emitted for a click on the tab that is already current, where currentChanged stays
    // silent, so the band can be dropped down again.
    connect(FTabBar, &QTabBar::tabBarClicked, this, [this](int index) {
        if (FMode == ShowMode::TabsOnly && index >= 0)
            DropDown(FTabs.value(index));
    });
}

void TRibbon::AddQuickAccess(QAction* action)
{
    auto* button = new TRibbonButton(action, TRibbonButton::Kind::IconOnly, this);
    FQuickLayout->addWidget(button);
    FQuick << button;
}

TRibbonTab* TRibbon::AddTab(const QString& caption)
{
    auto* tab = new TRibbonTab(caption, FStack);
    // The page goes in before the bar's tab, because the first tab added becomes current at once
    // and the handler then asks the stack for that index.
    FStack->addWidget(tab);
    FTabs << tab;
    FTabBar->addTab(caption);
    // A new tab has no groups yet; UpdateTabs shows it once one of them has content.
    FTabBar->setTabVisible(FTabBar->count() - 1, false);
    connect(tab, &TRibbonTab::ContentChanged, this, &TRibbon::UpdateTabs);
    connect(tab, &TRibbonTab::Chosen, this, [this] {
        if (FPopup->isVisible())
            FPopup->hide();
    });
    return tab;
}

TRibbonTab* TRibbon::TabByCaption(const QString& caption) const
{
    for (TRibbonTab* tab : FTabs)
        if (tab->Caption() == caption)
            return tab;
    return nullptr;
}

QList<TRibbonTab*> TRibbon::VisibleTabs() const
{
    QList<TRibbonTab*> tabs;
    for (int i = 0; i < FTabs.size(); ++i)
        if (FTabBar->isTabVisible(i))
            tabs << FTabs[i];
    return tabs;
}

TRibbonTab* TRibbon::ActiveTab() const
{
    // Null when the bar has no current tab, as value() accepts an index of -1.
    return FTabs.value(FTabBar->currentIndex());
}

void TRibbon::SetActiveTab(TRibbonTab* tab)
{
    const int index = static_cast<int>(FTabs.indexOf(tab));
    // A null, foreign or currently invisible tab is ignored and the active one stays.
    if (index >= 0 && FTabBar->isTabVisible(index))
        FTabBar->setCurrentIndex(index);
}

void TRibbon::UpdateTabs()
{
    for (int i = 0; i < FTabs.size(); ++i) {
        FTabBar->setTabText(i, FTabs[i]->Caption());
        FTabBar->setTabVisible(i, !FTabs[i]->Hidden() && FTabs[i]->HasContent());
    }
    // The bar does not tell the row that its height changed with the first visible tab.
    FTabBar->updateGeometry();
}

void TRibbon::SetMode(ShowMode mode)
{
    FMode = mode;
    setVisible(mode != ShowMode::Hidden);
    // Reads FMode, so the mode must be stored before this call.
    PlaceBand();
    // The window gives the ribbon its new height at once.
    layout()->activate();
    updateGeometry();
    if (parentWidget() && parentWidget()->layout())
        parentWidget()->layout()->activate();
}

QWidget* TRibbon::Band() const
{
    return FStack;
}

// Adding the stack to one layout takes it out of the other and changes its parent, which hides it,
// hence the show() in both branches. Hidden mode also puts the band back into the ribbon's own
// layout.
void TRibbon::PlaceBand()
{
    if (FMode == ShowMode::TabsOnly) {
        FPopup->layout()->addWidget(FStack);
        FStack->show();
    } else {
        FPopup->hide();
        static_cast<QVBoxLayout*>(layout())->addWidget(FStack);
        FStack->show();
    }
}

void TRibbon::DropDown(TRibbonTab* tab)
{
    if (FMode != ShowMode::TabsOnly || !tab)
        return;
    SetActiveTab(tab);
    FPopup->setFixedWidth(width());
    // In this mode the band is out of the layout, so height() covers just the top row and the
    // popup opens right below it. A popup is a window of its own and needs screen coordinates.
    FPopup->move(mapToGlobal(QPoint(0, height())));
    FPopup->show();
}

}  // namespace zd
