#pragma once

#include <QString>
#include <functional>
#include <memory>
#include <vector>

class QComboBox;
class QMenu;

namespace zd {

class TImageList;
class TcxTreeList;

// One user command: what the views show of it and the tag they hand to the table's
// execute event.
struct TCommand {
    QString CommandName;  // key of the type-ahead box; empty for menu-file and user commands
    QString Caption;
    QString Aciklama;  // description; a user command's program or template path
    int ImageIndex = -1;
    int Tag = 0;
    bool InTree = true;
    bool InMenu = true;
    bool InEdit = true;
    bool inSubMenu = true;  // shown in a group popup
};
using PCommand = TCommand*;

// Owns its commands; insertion order is display and search order.
class TCommandArray {
public:
    PCommand AddCommand(const QString& cmdName, const QString& Caption, int Tag, int ImageIndex,
                        const QString& Aciklama, bool InTree = true, bool InMenu = true, bool InEdit = true,
                        bool inSubMenu = true);
    void Reset() { FItems.clear(); }
    // User commands (negative tags) go; the built-in ones stay.
    void RemoveUserCommands();
    int Count() const { return static_cast<int>(FItems.size()); }
    PCommand operator[](int i) const { return FItems[static_cast<size_t>(i)].get(); }

private:
    std::vector<std::unique_ptr<TCommand>> FItems;
};

struct TCommandGroup;
using PCommandGroup = TCommandGroup*;

// Owns its groups and, through them, their whole subtrees.
class TGroupArray {
public:
    PCommandGroup AddGroup(const QString& GroupName, int ImageIndex, const QString& Aciklama, bool inSubMenu);
    void Reset();
    int Count() const { return static_cast<int>(FItems.size()); }
    PCommandGroup operator[](int i) const { return FItems[static_cast<size_t>(i)].get(); }

private:
    std::vector<std::unique_ptr<TCommandGroup>> FItems;
};

struct TCommandGroup {
    QString GroupName;
    QString Aciklama;
    bool inSubMenu = false;  // a sub-group with it is shown in a group popup
    int ImageIndex = -1;
    TGroupArray Groups;
    TCommandArray Commands;
};

using TExecuteCommand = std::function<void(int tag)>;

// The table of user commands: top-level groups (this list), their nested groups and
// commands, and top-level commands. The views built from it are copies of captions,
// pictures and tags; every one reports a chosen command through OnExecuteCommand.
class TCommander : public TGroupArray {
public:
    TCommander() = default;
    virtual ~TCommander() = default;
    TCommander(const TCommander&) = delete;
    TCommander& operator=(const TCommander&) = delete;

    TCommandArray& Commands() { return FCommands; }
    const TCommandArray& Commands() const { return FCommands; }
    TExecuteCommand OnExecuteCommand;
    // Pictures of the views' entries; none: no pictures.
    const TImageList* Images = nullptr;

    // Every group, sub-group and command goes; the execute event stays.
    void Reset();

    // Appends the groups and commands of a menu file. A file that cannot be read, or an
    // element whose TAG or IMAGE is missing or not a number, raises EConvertError;
    // what was read before it stays.
    void LoadFromXML(const QString& FN);

    // Top-level commands first, then each group depth first; the first match or none.
    // Names compare with ASCII letters folded only.
    PCommand CommandByName(const QString& CmdName) const;
    PCommand CommandByTag(int Tag) const;
    PCommandGroup GroupByName(const QString& grpName) const;

    // Group nodes carry -99999. With the description columns the tree shows headers and
    // runs nothing on double-click or Enter; without them it runs the node's tag.
    void CreateCxTreeMenu(TcxTreeList* tree, bool AciklamaKolonVisible);
    // Every command and group; "-" captions are not shown but start a new section.
    void CreatedxBarPopupMenu(QMenu* menu);
    // Appends the named group's commands and sub-groups that carry inSubMenu; a command
    // left out starts a new section as "-" does.
    void CreatedxBarPopupMenuGroup(QMenu* Item, const QString& grpName);
    // The names of the commands offered to the type-ahead box; a picked entry, or the
    // text that Enter confirms, runs its command.
    void CreatedxBarMRUEdit(QComboBox* edt);
    void ExecuteDxMRUEdit(QComboBox* edt);

private:
    enum class SubMenuMode { All, Flagged };
    void AdddxBarSub(QMenu* menu, const TCommandArray& commands, SubMenuMode mode);
    void AdddxBarGroup(QMenu* menu, const TGroupArray& groups, SubMenuMode mode);
    void Execute(int tag) const;

    TCommandArray FCommands;
};

}  // namespace zd
