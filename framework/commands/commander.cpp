/*
 * Keeps an application's commands in nested groups, plus loose commands outside any group, and
 * builds trees, popup menus and an edit box from them. The table is filled by code or from an XML
 * menu file; the views then copy captions, icons and tags, so a view must be built again after the
 * table changes. Whatever the user picks ends in Execute, which hands the command's tag to
 * OnExecuteCommand. The views' handlers hold a pointer to the commander, so it must outlive them.
 */
#include "framework/commands/commander.h"

#include "framework/commands/stdconst.h"
#include "framework/messages/xmltree.h"
#include "platform/text/turkish.h"
#include "platform/ui/imagelist.h"
#include "platform/ui/treelist.h"

#include <QAction>
#include <QComboBox>
#include <QEvent>
#include <QFile>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>

namespace zd {

namespace {

// Stored in group nodes in place of a command tag. A command carrying this number could not be
// told from a group.
constexpr int kGroupNodeData = -99999;
const char* const kHookName = "zdCommanderHook";

// Views are built again and again; the handlers of the last build replace the earlier ones.
QObject* NewHook(QObject* view)
{
    // Deleting the old hook also cuts the connections made with it as context. On the first build
    // findChild returns null and the delete does nothing.
    delete view->findChild<QObject*>(QLatin1String(kHookName), Qt::FindDirectChildrenOnly);
    auto* hook = new QObject(view);
    hook->setObjectName(QLatin1String(kHookName));
    return hook;
}

// Runs the focused node of a tree when Enter is released.
class TreeKeyHook : public QObject {
public:
    TreeKeyHook(TcxTreeList* tree, std::function<void()> run) : QObject(tree), FRun(std::move(run))
    {
        setObjectName(QLatin1String(kHookName));
        // The tree is both parent and watched object, so the filter goes away with it and needs no
        // separate removal.
        tree->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::KeyRelease) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            // Qt reports the main Enter as Key_Return and the keypad's as Key_Enter.
            if (key == Qt::Key_Return || key == Qt::Key_Enter)
                FRun();
        }
        // The key is not consumed; the tree still handles it after the command has run.
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> FRun;
};

// With duplicate tags the command added first wins; null means none was found.
PCommand FindByTag(const TCommandArray& commands, int tag)
{
    for (int i = 0; i < commands.Count(); ++i)
        if (commands[i]->Tag == tag)
            return commands[i];
    return nullptr;
}

// Depth first: a group's own commands are tried before its subgroups, and both before the next
// group. The search function is a parameter so that names and tags share this walk.
template <class Find, class Key>
PCommand SearchGroups(const TGroupArray& groups, Find find, const Key& key)
{
    for (int i = 0; i < groups.Count(); ++i) {
        if (PCommand found = find(groups[i]->Commands, key))
            return found;
        if (PCommand found = SearchGroups(groups[i]->Groups, find, key))
            return found;
    }
    return nullptr;
}

// Upper case of the ASCII letters only: a Turkish letter must match as written.
QString AsciiUpper(const QString& text)
{
    QString result = text;
    // Subtracting 32 turns 'a' (97) into 'A' (65). Thus "iş" becomes "Iş": the i does not become
    // İ, and ş is untouched.
    for (QChar& c : result)
        if (c >= u'a' && c <= u'z')
            c = QChar(c.unicode() - 32);
    return result;
}

// Blanks around the number are accepted, but a missing, empty, non-numeric or overflowing value
// throws instead of becoming 0, which would pass for a real tag or image index.
int RequiredInteger(const XmlElement& element, const char* attribute)
{
    const QString name = QLatin1String(attribute);
    bool ok = false;
    const int value = element.Attribute(name).trimmed().toInt(&ok);
    if (!element.HasAttribute(name) || !ok)
        throw EConvertError(QStringLiteral("'%1' geçerli bir tamsayı değil (%2 özelliği, %3 öğesi)")
                                .arg(element.Attribute(name), name, element.name));
    return value;
}

// Adds the elements to the parent group, or to the table itself when parent is null. Commands and
// groups go to separate arrays, so their relative order in the XML is not kept.
void ReadMenuElements(const QList<XmlElement>& elements, TCommander& table, PCommandGroup parent)
{
    for (const XmlElement& element : elements) {
        if (AsciiSameText(element.name, QStringLiteral("SUBMENU"))) {
            const int image = RequiredInteger(element, "IMAGE");
            const QString caption = element.Attribute(QStringLiteral("CAPTION"));
            // Nested groups are flagged inSubMenu and top-level ones are not.
            // CreatedxBarPopupMenuGroup starts inside a top-level group, so it never tests that
            // group's own flag.
            PCommandGroup group = parent ? parent->Groups.AddGroup(caption, image, QString(), true)
                                         : table.AddGroup(caption, image, QString(), false);
            ReadMenuElements(element.children, table, group);
            continue;
        }
        // Any element other than SUBMENU is taken as a command, whatever its name, and must have
        // both numbers.
        const int tag = RequiredInteger(element, "TAG");
        const int image = RequiredInteger(element, "IMAGE");
        TCommandArray& target = parent ? parent->Commands : table.Commands();
        target.AddCommand(QString(), element.Attribute(QStringLiteral("CAPTION")), tag, image, QString());
        // Children of a command stand beside it.
        ReadMenuElements(element.children, table, parent);
    }
}

}  // namespace

// User commands are those with a negative tag; 0 stays. Only this array is searched, not any
// groups, and pointers to the removed commands become invalid.
void TCommandArray::RemoveUserCommands()
{
    std::erase_if(FItems, [](const std::unique_ptr<TCommand>& command) { return command->Tag < 0; });
}

PCommand TCommandArray::AddCommand(const QString& cmdName, const QString& Caption, int Tag, int ImageIndex,
                                   const QString& Aciklama, bool InTree, bool InMenu, bool InEdit, bool inSubMenu)
{
    // Each command has its own allocation, so the returned pointer stays valid while the vector
    // grows. The array remains the owner.
    FItems.push_back(std::make_unique<TCommand>(
        TCommand{cmdName, Caption, Aciklama, ImageIndex, Tag, InTree, InMenu, InEdit, inSubMenu}));
    return FItems.back().get();
}

// Names are not checked for duplicates. The returned group is empty and owned by the array, and
// callers fill it through the pointer.
PCommandGroup TGroupArray::AddGroup(const QString& GroupName, int ImageIndex, const QString& Aciklama,
                                    bool inSubMenu)
{
    FItems.push_back(std::make_unique<TCommandGroup>(TCommandGroup{GroupName, Aciklama, inSubMenu, ImageIndex, {}, {}}));
    return FItems.back().get();
}

void TGroupArray::Reset()
{
    // Frees the nested groups and their commands too, so no pointer obtained from AddGroup or a
    // search may be used afterwards.
    FItems.clear();
}

void TCommander::Reset()
{
    // The qualified name is needed: a plain Reset() would call this method again without end.
    TGroupArray::Reset();
    FCommands.Reset();
}

// Appends to whatever the table already holds; call Reset first for a fresh load. If an element
// has a bad number, the exception leaves those read before it in the table.
void TCommander::LoadFromXML(const QString& FN)
{
    QFile file(FN);
    if (!file.open(QIODevice::ReadOnly))
        throw EConvertError(QStringLiteral("Dosya açılamadı: %1").arg(file.errorString()));
    QString error;
    const std::optional<XmlFileContent> content = ParseXmlFile(file.readAll(), &error);
    if (!content)
        throw EConvertError(error);
    // A well-formed file with another root is ignored without an error. This name must match
    // exactly, while SUBMENU is accepted in any ASCII case.
    if (content->root.name != QLatin1String("BRUMELKA"))
        return;
    ReadMenuElements(content->root.children, *this, nullptr);
}

// Ignores case for ASCII letters only. Loose commands are tried before grouped ones, which decides
// between equal names.
PCommand TCommander::CommandByName(const QString& CmdName) const
{
    const QString key = AsciiUpper(CmdName);
    const auto find = [](const TCommandArray& commands, const QString& name) {
        for (int i = 0; i < commands.Count(); ++i)
            if (AsciiUpper(commands[i]->CommandName) == name)
                return commands[i];
        // The explicit type keeps both returns of the lambda alike; a bare nullptr would not
        // compile.
        return PCommand(nullptr);
    };
    if (PCommand found = find(FCommands, key))
        return found;
    return SearchGroups(*this, find, key);
}

PCommand TCommander::CommandByTag(int Tag) const
{
    if (PCommand found = FindByTag(FCommands, Tag))
        return found;
    return SearchGroups(*this, FindByTag, Tag);
}

PCommandGroup TCommander::GroupByName(const QString& grpName) const
{
    // Only top-level groups are looked at, and the first match is returned.
    for (int i = 0; i < Count(); ++i)
        if (AsciiSameText((*this)[i]->GroupName, grpName))
            return (*this)[i];
    return nullptr;
}

void TCommander::Execute(int tag) const
{
    if (OnExecuteCommand)
        OnExecuteCommand(tag);
}

void TCommander::CreateCxTreeMenu(TcxTreeList* tree, bool AciklamaKolonVisible)
{
    // Repainting is held back until the tree is filled.
    tree->setUpdatesEnabled(false);
    tree->clear();
    tree->SetColumns(AciklamaKolonVisible
                         ? QStringList{QStringLiteral("Komut"), QStringLiteral("Kısa Komut"), QStringLiteral("Açıklama")}
                         : QStringList{QStringLiteral("Komut")});
    const auto icon = [this](int index) { return Images ? Images->Icon(index) : QIcon(); };
    const auto addCommands = [&](QTreeWidgetItem* parent, const TCommandArray& commands) {
        for (int i = 0; i < commands.Count(); ++i) {
            const TCommand& c = *commands[i];
            // InTree hides single commands only; a group gets its node even if nothing in it is
            // shown.
            if (!c.InTree)
                continue;
            QStringList texts{c.Caption};
            if (AciklamaKolonVisible)
                texts << c.CommandName << c.Aciklama;
            tree->AddNode(parent, texts, c.Tag)->setIcon(0, icon(c.ImageIndex));
        }
    };
    // A std::function, because a lambda held in auto cannot call itself by name.
    std::function<void(QTreeWidgetItem*, const TGroupArray&)> addGroups = [&](QTreeWidgetItem* parent,
                                                                              const TGroupArray& groups) {
        for (int i = 0; i < groups.Count(); ++i) {
            const TCommandGroup& g = *groups[i];
            QStringList texts{g.GroupName};
            if (AciklamaKolonVisible)
                texts << g.Aciklama;
            QTreeWidgetItem* node = tree->AddNode(parent, texts, kGroupNodeData);
            node->setIcon(0, icon(g.ImageIndex));
            addCommands(node, g.Commands);
            addGroups(node, g.Groups);
        }
    };
    // At the top level groups come before loose commands; inside a group its commands come first.
    addGroups(nullptr, *this);
    addCommands(nullptr, FCommands);
    tree->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tree->header()->setStretchLastSection(true);
    tree->setUpdatesEnabled(true);

    // The earlier hook holds both the key filter and the double-click connection. Left in place,
    // it would run a command twice after a rebuild.
    delete tree->findChild<QObject*>(QLatin1String(kHookName), Qt::FindDirectChildrenOnly);
    const auto run = [this, tree] {
        // The command list dialog shows headers: there a node only selects.
        if (tree->isHeaderHidden() && tree->FocusedNode())
            Execute(TcxTreeList::NodeValue(tree->FocusedNode()).toInt());
    };
    auto* hook = new TreeKeyHook(tree, run);
    QObject::connect(tree, &QTreeWidget::itemDoubleClicked, hook, run);
}

// A separator is only noted when met and drawn before the next visible command, so none doubles up
// or ends the menu. In an empty menu the captions -, A, -, -, B, - give A, separator, B. In
// Flagged mode a skipped command starts a new section as well.
void TCommander::AdddxBarSub(QMenu* menu, const TCommandArray& commands, SubMenuMode mode)
{
    bool newSection = false;
    for (int i = 0; i < commands.Count(); ++i) {
        const TCommand& c = *commands[i];
        if (c.Caption == QLatin1String("-") || (mode == SubMenuMode::Flagged && !c.inSubMenu)) {
            newSection = true;
            continue;
        }
        if (newSection && !menu->isEmpty())
            menu->addSeparator();
        newSection = false;
        QAction* action = menu->addAction(Images ? Images->Icon(c.ImageIndex) : QIcon(), c.Caption);
        action->setData(c.Tag);
        // The tag is copied so that the handler does not refer to the command, which may be
        // removed while the menu still exists.
        const int tag = c.Tag;
        QObject::connect(action, &QAction::triggered, action, [this, tag] { Execute(tag); });
    }
}

void TCommander::AdddxBarGroup(QMenu* menu, const TGroupArray& groups, SubMenuMode mode)
{
    for (int i = 0; i < groups.Count(); ++i) {
        const TCommandGroup& g = *groups[i];
        // An unflagged group is left out with all its contents, even flagged commands.
        if (mode == SubMenuMode::Flagged && !g.inSubMenu)
            continue;
        QMenu* sub = menu->addMenu(Images ? Images->Icon(g.ImageIndex) : QIcon(), g.GroupName);
        AdddxBarSub(sub, g.Commands, mode);
        AdddxBarGroup(sub, g.Groups, mode);
    }
}

void TCommander::CreatedxBarPopupMenu(QMenu* menu)
{
    menu->clear();
    // clear() removes the actions, but the submenus are child widgets of the menu and would pile
    // up with each rebuild.
    qDeleteAll(menu->findChildren<QMenu*>(Qt::FindDirectChildrenOnly));
    AdddxBarSub(menu, FCommands, SubMenuMode::All);
    AdddxBarGroup(menu, *this, SubMenuMode::All);
}

// Adds to the entries already in the menu instead of replacing them; an unknown group name changes
// nothing.
void TCommander::CreatedxBarPopupMenuGroup(QMenu* Item, const QString& grpName)
{
    const PCommandGroup group = GroupByName(grpName);
    if (!group)
        return;
    AdddxBarSub(Item, group->Commands, SubMenuMode::Flagged);
    AdddxBarGroup(Item, group->Groups, SubMenuMode::Flagged);
}

void TCommander::CreatedxBarMRUEdit(QComboBox* edt)
{
    if (!edt)
        return;
    edt->clear();
    // Must come before lineEdit() is used below, which returns null for a box that is not
    // editable.
    edt->setEditable(true);
    edt->setInsertPolicy(QComboBox::NoInsert);
    QStringList names;
    const auto addNames = [&names](const TCommandArray& commands) {
        for (int i = 0; i < commands.Count(); ++i)
            if (commands[i]->InEdit)
                names << commands[i]->CommandName;
    };
    std::function<void(const TGroupArray&)> addGroups = [&](const TGroupArray& groups) {
        for (int i = 0; i < groups.Count(); ++i) {
            addNames(groups[i]->Commands);
            addGroups(groups[i]->Groups);
        }
    };
    addNames(FCommands);
    addGroups(*this);
    edt->addItems(names);
    // addItems selects the first entry of an empty box; this leaves the edit blank.
    edt->setCurrentIndex(-1);
    QObject* hook = NewHook(edt);
    // A picked entry and a text confirmed by Enter count; each keystroke does not. The box
    // itself reports Enter on a text that one of its entries matches.
    QObject::connect(edt, &QComboBox::activated, hook, [this, edt] { ExecuteDxMRUEdit(edt); });
    if (QLineEdit* line = edt->lineEdit())
        QObject::connect(line, &QLineEdit::returnPressed, hook, [this, edt] {
            // MatchFixedString ignores case by default, as the box's own matching does. Without
            // this test a fully typed command name would run twice, once from each signal.
            if (edt->findText(edt->currentText(), Qt::MatchFixedString) < 0)
                ExecuteDxMRUEdit(edt);
        });
}

void TCommander::ExecuteDxMRUEdit(QComboBox* edt)
{
    if (!OnExecuteCommand || !edt)
        return;
    const QString text = edt->currentText();
    // Menu-file commands have no name: an empty text would find the first of them.
    if (text.isEmpty())
        return;
    // The lookup covers the whole table, so a typed name runs even if InEdit keeps it off the
    // list. Unknown text is ignored.
    if (const PCommand command = CommandByName(text))
        Execute(command->Tag);
}

}  // namespace zd
