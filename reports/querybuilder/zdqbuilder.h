#pragma once

#include "framework/forms/miniform.h"
#include "platform/report/report.h"
#include "reports/querybuilder/querybuilder.h"

#include <QString>
#include <memory>

class QAction;
class QPushButton;
class QTabWidget;
class QToolBar;
class QTreeWidget;

namespace zd {

class TQueryDiagram;
class TSynSQLEdit;

// "Sorgu Oluşturucu": a SELECT put together on the diagram from the tree's tables, views
// and functions, or written as SQL; run into the result grid or without a result, kept
// in ".sql" and ".dgr" files, and made into a report layout for the designer.
class TzdQBuilderFrm : public TminiForm {
    Q_OBJECT
public:
    explicit TzdQBuilderFrm(QWidget* parent = nullptr);
    ~TzdQBuilderFrm() override;

    // The builder's SQL on page 0, the editor's text on page 1, nothing on page 2.
    QString CurrentSql() const;
    TQueryBuilder& Builder() { return *m_builder; }
    TReport& Report() { return frxR; }

    void BuildObjectTree();
    // On a page change the page switched to takes the other's text; before a command the
    // page shown gives its text to the other.
    void SynchronizePages(int page);
    void SynchronizeShownPage();
    void AddDroppedObject(const QString& name, int kind, const QPoint& position);

    void cmdExecuteExecute();
    void cmdExecuteOnlyExecute();
    void cmdSaveExecute();
    void cmdLoadExecute();
    void cmdSaveDiagramExecute();
    void cmdLoadDiagramExecute();
    void cmdShowReportExecute();
    void btnDuzenleClick();

    QTreeWidget* objNames;
    QTabWidget* qbPage;
    TQueryDiagram* qBuilder;
    TSynSQLEdit* SynSQLEdit;
    TcxGrid* resultGrid;
    QPushButton* btnDuzenle;
    QPushButton* btnKapat;
    QToolBar* barQuery;
    QAction* cmdExecute;
    QAction* cmdExecuteOnly;
    QAction* cmdSave;
    QAction* cmdLoad;
    QAction* cmdSaveDiagram;
    QAction* cmdLoadDiagram;
    QAction* cmdShowReport;
    TQuery* qbQ;
    TQuery* qbSP;
    TQuery* resQ;

protected:
    void FormShow() override;

private:
    QAction* AddCommand(const char* name, const QString& caption, const QKeySequence& shortcut,
                        void (TzdQBuilderFrm::*handler)());
    void PageChanged(int page);
    void CopyBuilderToEditor();
    // False (the error shown, the token selected) when the builder cannot read the text.
    bool ReadEditorIntoBuilder();
    void DiagramChanged();
    void ShowSyntaxError(const QuerySyntaxError& error);
    void ShowResultReadOnly();

    TReport frxR;
    std::unique_ptr<TQueryBuilder> m_builder;
    bool m_loading = true;
    bool m_editorUnread = false;
};

// Opens the query builder modally.
void ShowQueryBuilder();

}  // namespace zd
