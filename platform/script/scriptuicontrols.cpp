// Script classes of the suite's own controls other than the grid: vertical grid, tree
// list, check and radio groups and the button edit.
#include "platform/script/scriptuicontrols.h"
#include "platform/script/scriptuimembers.h"

#include "platform/ui/buttonedit.h"
#include "platform/ui/groupbuttons.h"
#include "platform/ui/treelist.h"
#include "platform/ui/verticalgrid.h"

#include <QTreeWidgetItemIterator>
#include <mutex>

namespace zd {

namespace {

// ---- vertical grid ------------------------------------------------------------------

// A row of a vertical grid, or the properties of one; gone with the row.
class RowPart : public ScriptControlPart {
public:
    // The same C++ type stands behind two script classes, the row and its Properties; className
    // decides which members the script sees.
    RowPart(const char* className, TcxVerticalGrid& grid, TcxEditorRow* row)
        : ScriptControlPart(ClassNamed(className), &grid, QStringLiteral("Row")), m_row(row) {}
    // Both ends are watched: the base class for the grid, the pointer for the row, which can be
    // deleted while the grid lives on.
    bool Freed() const override { return ScriptControlPart::Freed() || !m_row; }
    TcxEditorRow& Row() const
    {
        if (!m_row)
            throw ScriptError(QStringLiteral("Satır artık yok"));
        return *m_row;
    }

private:
    // A QPointer turns null by itself when the row is destroyed, so no one has to tell the
    // script's wrappers.
    QPointer<TcxEditorRow> m_row;
};

// A null row becomes an empty value and not an error, which lets a script test the result of
// RowByName. Each call makes a new wrapper around the same row.
ScriptValue RowValue(TcxVerticalGrid& grid, TcxEditorRow* row, const char* className = "TcxEditorRow")
{
    return row ? ObjectValue(std::make_shared<RowPart>(className, grid, row)) : ScriptValue();
}

void RegisterVerticalGrid()
{
    MembersOf<RowPart>("TcxEditorRowProperties")
        .Property("Caption", "String", [](RowPart& p) { return ScriptValue(p.Row().Caption()); },
                  [](RowPart& p, const ScriptValue& v) { p.Row().SetCaption(v.ToString()); })
        .Property("Value", "Variant", [](RowPart& p) { return ScriptValue::FromVariant(p.Row().Value()); },
                  [](RowPart& p, const ScriptValue& v) {
                      // SetValue reports a refused value by returning false. Without this check
                      // the script would carry on as if the row had taken it.
                      if (!p.Row().SetValue(v.ToVariant()))
                          throw ScriptError(QStringLiteral("'%1' satırı değeri kabul etmedi").arg(p.Row().objectName()));
                  });
    MembersOf<RowPart>("TcxEditorRow")
        .Property("Name", "String", [](RowPart& p) { return ScriptValue(p.Row().objectName()); })
        .Property("Visible", "Boolean", [](RowPart& p) { return ScriptValue(p.Row().Visible()); },
                  [](RowPart& p, const ScriptValue& v) { p.Row().SetVisible(v.ToBool()); })
        .Property("Properties", "TcxEditorRowProperties", [](RowPart& p) {
            // Wraps the same row again under the other class name, so Row.Properties.Value reads
            // and writes the row itself and no copy.
            return RowValue(p.As<TcxVerticalGrid>(), &p.Row(), "TcxEditorRowProperties");
        });

    ControlClass<TcxVerticalGrid>("TcxVerticalGrid", "TControl")
        .Property("RowCount", "Integer", [](TcxVerticalGrid& g) { return ScriptValue(static_cast<int>(g.Rows().size())); })
        .Indexed("Rows", "TcxEditorRow", 1,
                 [](TcxVerticalGrid& g, const ScriptArgList& i) {
                     const qint64 index = i[0].ToInt();
                     // Checked as a 64-bit number before the cast to int, which could otherwise
                     // turn a huge index into a valid one. OutOfRange must not return, since the
                     // row is read right after it.
                     if (index < 0 || index >= g.Rows().size())
                         OutOfRange(QStringLiteral("Satır"), index);
                     return RowValue(g, g.Rows()[static_cast<int>(index)]);
                 })
        .Method("function RowByName(AName: String): TcxEditorRow",
                [](TcxVerticalGrid& g, ScriptArgList& a) { return RowValue(g, g.RowByName(a[0].ToString())); });
}

// ---- tree list ----------------------------------------------------------------------

// A node of a tree list; gone when the tree no longer holds it.
class NodePart : public ScriptControlPart {
public:
    // A QTreeWidgetItem is no QObject, so a QPointer cannot follow it. The plain pointer is kept
    // and looked up in the tree before each use.
    NodePart(TcxTreeList& tree, QTreeWidgetItem* item)
        : ScriptControlPart(ClassNamed("TcxTreeListNode"), &tree, QStringLiteral("Node")), m_item(item) {}
    bool Freed() const override { return ScriptControlPart::Freed() || !Held(); }
    QTreeWidgetItem& Item() const
    {
        // Every access to the item comes through here, so a script that kept a node after its
        // removal gets an error before the pointer is followed.
        if (!Held())
            throw ScriptError(QStringLiteral("Düğüm artık yok"));
        return *m_item;
    }

private:
    // Tells whether the node is still in the tree by walking it and comparing addresses; m_item is
    // not dereferenced, as it may point to a deleted item. Each use of a node thus costs time that
    // grows with the size of the tree.
    bool Held() const
    {
        // The tree has to be checked first, because the walk below needs a living widget.
        if (ScriptControlPart::Freed())
            return false;
        for (QTreeWidgetItemIterator it(&As<TcxTreeList>()); *it; ++it)
            if (*it == m_item)
                return true;
        return false;
    }
    QTreeWidgetItem* m_item;
};

// A null item becomes an empty value: the Parent of a top-level node, or FocusedNode when nothing
// is focused.
ScriptValue NodeValue(TcxTreeList& tree, QTreeWidgetItem* item)
{
    return item ? ObjectValue(std::make_shared<NodePart>(tree, item)) : ScriptValue();
}

// Serves Items of both the tree and a node: a null parent means the top level. The count and the
// child must come from the same level, so both choose by parent.
ScriptValue ChildValue(TcxTreeList& tree, QTreeWidgetItem* parent, qint64 index)
{
    const int count = parent ? parent->childCount() : tree.topLevelItemCount();
    if (index < 0 || index >= count)
        OutOfRange(QStringLiteral("Düğüm"), index);
    const int i = static_cast<int>(index);
    return NodeValue(tree, parent ? parent->child(i) : tree.topLevelItem(i));
}

int CheckedTextColumn(const TcxTreeList& tree, qint64 column)
{
    // A tree without columns still accepts column 0, as the count is taken as at least 1. With 3
    // columns the range is 0 to 2.
    if (column < 0 || column >= std::max(1, tree.columnCount()))
        OutOfRange(QStringLiteral("Sütun"), column);
    return static_cast<int>(column);
}

void RegisterTreeList()
{
    MembersOf<NodePart>("TcxTreeListNode")
        .Indexed("Texts", "String", 1,
                 [](NodePart& n, const ScriptArgList& i) {
                     return ScriptValue(n.Item().text(CheckedTextColumn(n.As<TcxTreeList>(), i[0].ToInt())));
                 },
                 [](NodePart& n, const ScriptArgList& i, const ScriptValue& v) {
                     n.Item().setText(CheckedTextColumn(n.As<TcxTreeList>(), i[0].ToInt()), v.ToString());
                 })
        .Property("Count", "Integer", [](NodePart& n) { return ScriptValue(n.Item().childCount()); })
        .Indexed("Items", "TcxTreeListNode", 1,
                 [](NodePart& n, const ScriptArgList& i) { return ChildValue(n.As<TcxTreeList>(), &n.Item(), i[0].ToInt()); })
        .Property("Parent", "TcxTreeListNode", [](NodePart& n) { return NodeValue(n.As<TcxTreeList>(), n.Item().parent()); })
        .Property("Level", "Integer",
                  [](NodePart& n) {
                      // Counts the steps up to the top: 0 for a top-level node, 2 for a child of
                      // its child.
                      int level = 0;
                      for (QTreeWidgetItem* p = n.Item().parent(); p; p = p->parent())
                          ++level;
                      return ScriptValue(level);
                  })
        .Property("Expanded", "Boolean", [](NodePart& n) { return ScriptValue(n.Item().isExpanded()); },
                  [](NodePart& n, const ScriptValue& v) { n.Item().setExpanded(v.ToBool()); });

    const auto connect = [](QWidget* widget) {
        auto* tree = static_cast<TcxTreeList*>(widget);
        // The tree is also the context object of the connection, so the connection ends with it
        // and the captured pointer is not used after that.
        QObject::connect(tree, &QTreeWidget::currentItemChanged, tree, [tree](QTreeWidgetItem* now, QTreeWidgetItem* before) {
            // Qt passes the new item first and the old one second, while the script event declares
            // the previous node first, so the two change places here. Either may be null, as when
            // the first node gets the focus, and then arrives as an empty value.
            ScriptControls::Fire(tree, QStringLiteral("OnFocusedNodeChanged"), {NodeValue(*tree, before), NodeValue(*tree, now)});
        });
    };
    ControlClass<TcxTreeList>("TcxTreeList", "TControl", connect)
        .Property("Count", "Integer", [](TcxTreeList& t) { return ScriptValue(t.topLevelItemCount()); })
        .Indexed("Items", "TcxTreeListNode", 1,
                 [](TcxTreeList& t, const ScriptArgList& i) { return ChildValue(t, nullptr, i[0].ToInt()); })
        .Property("FocusedNode", "TcxTreeListNode", [](TcxTreeList& t) { return NodeValue(t, t.FocusedNode()); })
        .Method("procedure FullExpand", [](TcxTreeList& t, ScriptArgList&) {
            t.expandAll();
            return ScriptValue();
        })
        .Method("procedure FullCollapse", [](TcxTreeList& t, ScriptArgList&) {
            t.collapseAll();
            return ScriptValue();
        })
        .Method("procedure Clear", [](TcxTreeList& t, ScriptArgList&) {
            // Deletes all the nodes. Wrappers a script still holds are no longer found in the tree
            // and count as freed.
            t.clear();
            return ScriptValue();
        })
        .Event("OnFocusedNodeChanged", "Sender: TObject; APrevFocusedNode, AFocusedNode: TcxTreeListNode");
}

// ---- edits and groups ---------------------------------------------------------------

const QString kPropertiesPart = QStringLiteral("Properties");

void RegisterEdits()
{
    ControlClass<TcxCheckGroup>("TcxCheckGroup", "TGroupBox")
        .Property("Checked", "Integer", [](TcxCheckGroup& g) { return ScriptValue(g.Checked()); });

    ControlClass<TcxRadioGroup>("TcxRadioGroup", "TGroupBox")
        .Property("ItemIndex", "Integer", [](TcxRadioGroup& g) { return ScriptValue(g.ItemIndex()); },
                  [](TcxRadioGroup& g, const ScriptValue& v) { g.SetItemIndex(v.ToInt32()); });

    // The plain ScriptControlPart is enough here, because the properties offer an event and no
    // values of their own.
    MembersOf<ScriptControlPart>("TcxButtonEditProperties")
        .Event("OnButtonClick", "Sender: TObject; AButtonIndex: Integer");
    // the edit is the Sender of its properties' event
    const auto connect = [](QWidget* widget) {
        auto* edit = static_cast<TcxButtonEdit*>(widget);
        QObject::connect(edit, &TcxButtonEdit::ButtonClick, edit, [edit](int index) {
            // The handler is looked up under the part's name, so it must be the same constant that
            // the Properties property uses below. The edit is wrapped and passed as Sender
            // explicitly, since the event belongs to the part.
            ScriptControls::FirePart(edit, kPropertiesPart, QStringLiteral("OnButtonClick"),
                                     ObjectValue(ScriptControls::Wrap(edit)), {ScriptValue(index)});
        });
    };
    ControlClass<TcxButtonEdit>("TcxButtonEdit", "TEdit", connect)
        .Property("Properties", "TcxButtonEditProperties", [](TcxButtonEdit& e) {
            // Asks for the part by name and passes a function that can make it, unlike RowValue,
            // which builds a new wrapper at each read. The name ties it to the part that FirePart
            // addresses on a click.
            return ObjectValue(ScriptControls::Part(&e, kPropertiesPart, [&e] {
                return std::make_shared<ScriptControlPart>(ClassNamed("TcxButtonEditProperties"), &e, kPropertiesPart);
            }));
        });
}

} // namespace

// Can be called from several places and threads: the first call registers the classes, calls made
// meanwhile wait for it to finish, and later ones do nothing. If a registration throws, the next
// call starts again from the first step.
void RegisterUiScriptControls()
{
    static std::once_flag once;
    std::call_once(once, [] {
        RegisterGridScriptClasses();
        RegisterVerticalGrid();
        RegisterTreeList();
        RegisterEdits();
    });
}

} // namespace zd
