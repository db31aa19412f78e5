#pragma once

#include <QFrame>
#include <QList>
#include <QToolButton>

class QAction;
class QGridLayout;
class QHBoxLayout;
class QLabel;
class QMenu;
class QStackedWidget;
class QTabBar;

namespace zd {

// A button standing for one action: it follows the action's caption, picture, hint and
// enabled state, and drops the action's menu down when it has one. Enter presses it as
// Space does.
class TRibbonButton : public QToolButton {
    Q_OBJECT
public:
    enum class Kind { Large, Small, IconOnly };
    TRibbonButton(QAction* action, Kind kind, QWidget* parent = nullptr);
    QAction* Action() const { return FAction; }
    Kind ButtonKind() const { return FKind; }

protected:
    void keyPressEvent(QKeyEvent* event) override;
    bool event(QEvent* event) override;

private:
    void Update();
    void FitCaption();

    QAction* FAction;
    Kind FKind;
};

// A framed group of a ribbon tab, its caption centred at its foot: the first shown actions
// (two unless set) as large buttons, the rest as small ones three to a column, or one
// control filling it. A hidden action leaves no gap; a separator is a group line.
class TRibbonGroup : public QFrame {
    Q_OBJECT
public:
    TRibbonGroup(const QString& caption, QWidget* parent = nullptr);

    QString Caption() const;
    void AddAction(QAction* action);
    // A group line before the next action.
    void AddSeparator();
    void SetControl(QWidget* control);
    int LargeCount() const { return FLargeCount; }
    void SetLargeCount(int count);
    const QList<QAction*>& Actions() const { return FActions; }
    // The buttons of the shown actions, in order.
    QList<TRibbonButton*> Buttons() const { return FButtons; }
    // A shown action or a control.
    bool HasContent() const;

signals:
    void ContentChanged();
    // One of its commands was chosen.
    void Chosen();

private:
    void Relayout();
    void Rebuild();

    QList<QAction*> FActions;
    QList<QAction*> FShown;
    QList<TRibbonButton*> FButtons;
    QList<QWidget*> FLines;
    QWidget* FControl = nullptr;
    int FLargeCount;
    QGridLayout* FGrid;
    QLabel* FCaption;
};

class TRibbonTab : public QWidget {
    Q_OBJECT
public:
    TRibbonTab(const QString& caption, QWidget* parent = nullptr);
    QString Caption() const { return FCaption; }
    void SetCaption(const QString& caption);
    TRibbonGroup* AddGroup(const QString& caption);
    const QList<TRibbonGroup*>& Groups() const { return FGroups; }
    TRibbonGroup* GroupByCaption(const QString& caption) const;
    // Hidden by the program; a tab without content is not shown either.
    bool Hidden() const { return FHidden; }
    void SetHidden(bool hidden);
    bool HasContent() const;

signals:
    void ContentChanged();
    void Chosen();

private:
    QString FCaption;
    bool FHidden = false;
    QList<TRibbonGroup*> FGroups;
    QHBoxLayout* FLayout;
};

// The ribbon: a top row with the application button, the quick-access bar and the tabs,
// and under it the band of the active tab.
class TRibbon : public QWidget {
    Q_OBJECT
public:
    // Shown; hidden with its bar and button; only the top row, a tab's band dropping over
    // the window until a command is chosen.
    enum class ShowMode { Full = 0, Hidden = 1, TabsOnly = 2 };

    explicit TRibbon(QWidget* parent = nullptr);

    QToolButton* ApplicationButton() const { return FAppButton; }
    QMenu* ApplicationMenu() const { return FAppMenu; }
    void AddQuickAccess(QAction* action);
    QList<TRibbonButton*> QuickAccessButtons() const { return FQuick; }

    TRibbonTab* AddTab(const QString& caption);
    const QList<TRibbonTab*>& Tabs() const { return FTabs; }
    TRibbonTab* TabByCaption(const QString& caption) const;
    // Shown tabs in order.
    QList<TRibbonTab*> VisibleTabs() const;
    TRibbonTab* ActiveTab() const;
    void SetActiveTab(TRibbonTab* tab);

    ShowMode Mode() const { return FMode; }
    void SetMode(ShowMode mode);
    QTabBar* TabBar() const { return FTabBar; }
    // The band of the active tab; in TabsOnly mode it drops down as a popup.
    QWidget* Band() const;
    // In TabsOnly mode: drops the band of the tab down.
    void DropDown(TRibbonTab* tab);

private:
    void UpdateTabs();
    void PlaceBand();

    QToolButton* FAppButton;
    QMenu* FAppMenu;
    QHBoxLayout* FQuickLayout;
    QList<TRibbonButton*> FQuick;
    QTabBar* FTabBar;
    QStackedWidget* FStack;
    QFrame* FPopup;
    QList<TRibbonTab*> FTabs;
    ShowMode FMode = ShowMode::Full;
};

}  // namespace zd
