#pragma once

#include "platform/report/reportobjects.h"

#include <QDialog>
#include <QHash>
#include <memory>
#include <vector>

class QAction;
class QComboBox;
class QLineEdit;
class QTabWidget;
class QToolBar;
class QTreeWidget;
class QTreeWidgetItem;

namespace zd {

class TReport;
class DesignDocument;
class DesignCanvas;
class DesignInspector;
class DataPage;
class DataTree;
class ScriptPage;

// The layout designer: the report's pages on paper with their bands and objects, the
// tree of the layout, the inspector, the data page and the script page. It edits the
// report it is given in place; the file is written only by "Kaydet".
class TReportDesigner : public QDialog {
    Q_OBJECT
public:
    explicit TReportDesigner(TReport& report, QWidget* parent = nullptr);
    ~TReportDesigner() override;

    DesignDocument& Document() const { return *m_doc; }
    // The actions by name: actSave, actUndo, actBandMasterData, toolMemo, actAlignLeft ...
    QAction* Action(const QString& name) const { return m_actions.value(name); }
    QTabWidget* Tabs() const { return m_tabs; }
    DesignCanvas* Canvas() const; // of the page in front, nullptr on the data and script pages
    DesignCanvas* CanvasOf(const ReportPage* page) const;
    DesignInspector* Inspector() const { return m_inspector; }
    DataPage* Data() const { return m_dataPage; }
    ScriptPage* Script() const { return m_scriptPage; }
    QTreeWidget* LayoutTree() const { return m_tree; }
    DataTree* Fields() const { return m_fields; }

    bool Save();
    bool SaveAs();
    bool Open();
    void NewLayout();
    void Preview();
    void EditMemoText(ReportMemo* memo);
    // Selects the object or band of that name (without regard to case); false when none.
    bool SelectByName(const QString& name);

    void reject() override;

private:
    QAction* AddAction(const QString& name, const QString& caption, const QKeySequence& key = {});
    void BuildActions();
    void BuildBandMenu(QToolBar* bar);
    void BuildPalette(QToolBar* bar);
    void RebuildPages();
    void DropLayout();
    void RebuildTree();
    void DocumentChanged();
    void SelectionChanged();
    void UpdateTitle();
    // False when the user stays (or a save failed).
    bool AskToKeepChanges();
    bool SaveTo(const QString& path);
    void InsertBand(ReportBand::Type type);
    void CopySelection();
    void Paste();
    void DeleteSelection();
    void Align(int alignment);
    void LoadPicture(ReportPicture* picture);
    void InspectorButton(const QString& key);

    TReport& m_report;
    std::unique_ptr<DesignDocument> m_doc;
    QHash<QString, QAction*> m_actions;
    QTabWidget* m_tabs;
    DesignInspector* m_inspector;
    DataPage* m_dataPage;
    ScriptPage* m_scriptPage;
    QTreeWidget* m_tree;
    DataTree* m_fields;
    QLineEdit* m_find;
    QComboBox* m_zoom;
    std::vector<DesignCanvas*> m_canvases;
    std::vector<std::unique_ptr<ReportObject>> m_clipboard;
    bool m_filling = false;
};

} // namespace zd
