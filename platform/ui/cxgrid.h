#pragma once

#include "platform/db/dataset.h"
#include "platform/ui/gridexport.h"
#include "platform/ui/gridfilter.h"
#include "platform/ui/gridlayout.h"
#include "platform/ui/gridmodel.h"
#include "platform/ui/gridrows.h"

#include <QAbstractItemModel>
#include <QColor>
#include <QElapsedTimer>
#include <QHash>
#include <QPointer>
#include <QSet>
#include <QStyledItemDelegate>
#include <QTreeView>
#include <QWidget>
#include <memory>

class QLabel;
class QLineEdit;
class QSettings;

namespace zd {

class TDataSet;
class TcxGrid;
class TGridCardView;
class TGridBandHeader;

// The grid's rows as a Qt tree: group rows holding records and group footers.
class TGridViewModel : public QAbstractItemModel {
    Q_OBJECT
public:
    explicit TGridViewModel(TcxGrid& grid);

    void Rebuild();
    const GridNode* Node(const QModelIndex& index) const;
    const GridNode& Root() const { return *m_root; }
    QModelIndex IndexOfRecord(int record) const;
    QModelIndex IndexOfNode(const GridNode* node, int column = 0) const;
    int ColumnOfSection(int section) const; // index into the view's columns
    const QList<int>& Sections() const { return m_sections; }

    QModelIndex index(int row, int column, const QModelIndex& parent = QModelIndex()) const override;
    QModelIndex parent(const QModelIndex& child) const override;
    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;

    const QString& LastError() const { return m_lastError; }
    void SetLastError(const QString& error) { m_lastError = error; }

private:
    TcxGrid& m_grid;
    std::unique_ptr<GridNode> m_root;
    QList<int> m_sections;
    QHash<int, const GridNode*> m_records;
    QString m_lastError;
};

// The cell editors of the columns that name one (text, image combo, combo, memo); the rest
// keep Qt's.
class TGridCellDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    explicit TGridCellDelegate(TcxGrid& grid);

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;
    void destroyEditor(QWidget* editor, const QModelIndex& index) const override;

protected:
    bool eventFilter(QObject* editor, QEvent* event) override;

private:
    const GridColumn* ColumnOf(const QModelIndex& index) const;
    TcxGrid& m_grid;
};

// How the grid shows its view's records: rows of a table, or a card per record.
enum class GridViewKind { Table, Card };

// The area of the grid a context menu was asked for.
enum class GridHitArea { Header, Footer, GroupBox, Data };

// A grid over a dataset with one table view: bound columns (visible, hidden or grouped),
// group rows with group footers, a footer with summaries, a filter, a find panel, saved
// layouts and exports. The view's current record follows the dataset's and back.
class TcxGrid : public QWidget {
    Q_OBJECT
public:
    explicit TcxGrid(QWidget* parent = nullptr);
    ~TcxGrid() override;

    TGridTableView& View() { return m_view; }
    const TGridTableView& View() const { return m_view; }
    // The card view shows the view's visible columns and records, without footer or group
    // box; exports and print walk the same view.
    GridViewKind ViewKind() const { return m_viewKind; }
    void SetViewKind(GridViewKind kind);
    TGridCardView* CardView() const { return m_cardView; }

    // Binds the dataset; a view without columns gets one per field.
    void SetDataSet(TDataSet* dataSet);
    TDataSet* DataSet() const { return m_dataSet; }
    void CreateAllColumns();
    GridColumn& AddColumn(const QString& fieldName, const QString& caption, int width = 80);
    // A band header over the columns given its index (GridColumn::band); the band's index.
    int AddBand(const QString& caption);
    TGridBandHeader* BandHeader() const { return m_bandHeader; }
    int ColumnIndex(const QString& fieldName) const { return GridColumnIndex(m_view, fieldName); }
    // Whether the column of the field may be edited and take the cursor, as the focused row
    // allows; an editor open in a column that may no longer be edited is closed unsaved.
    void SetColumnEditing(const QString& fieldName, bool editable, bool focusable);
    // Call after changing the view's columns, grouping or summaries directly.
    void LayoutChanged();

    void GroupByColumn(int column);  // appended as the innermost grouping
    void UngroupColumn(int column);
    void ClearGrouping();
    // The footer summary of a field: replaced, or removed with None.
    void SetFooterSummary(const QString& fieldName, GridSummaryKind kind, const QString& format = QString());
    GridSummaryKind FooterSummaryKind(const QString& fieldName) const;
    // The footer's text under the column of the field.
    QString FooterText(const QString& fieldName) const;

    TGridFilter& Filter() { return m_filter; }
    const TGridFilter& Filter() const { return m_filter; }
    void ApplyFilter();  // after changing the filter or the find text

    void ShowFindPanel();
    void HideFindPanel();
    bool FindPanelVisible() const;
    QLineEdit* FindEdit() const { return m_findEdit; }
    QString FindText() const;
    void SetFindText(const QString& text);

    bool ColumnAutoWidth() const { return m_options.columnAutoWidth; }
    void SetColumnAutoWidth(bool on);
    bool ShowFooter() const { return m_options.showFooter; }
    void SetShowFooter(bool on);
    bool ShowGroupBox() const { return m_options.showGroupBox; }
    void SetShowGroupBox(bool on);
    void SetGroupBoxHint(const QString& hint);
    // Cells write through the dataset at once; off by default.
    bool Editable() const { return m_editable; }
    void SetEditable(bool on) { m_editable = on; }
    // In an editable grid, Insert and Down on the last row append a row to the dataset.
    // Off by default.
    bool Appendable() const { return m_appendable; }
    void SetAppendable(bool on) { m_appendable = on; }
    // A new row is posted when the grid leaves it, so a check can see the whole row; with
    // this on, its first value posts it and every later value is saved at once.
    bool PostsNewRowByCell() const { return m_postNewRowByCell; }
    void SetPostNewRowByCell(bool on) { m_postNewRowByCell = on; }
    // Appends a row and focuses its first editable cell (with FocusFirstCellOnNewRecord off,
    // the focused column when it can be edited); false when the dataset refused.
    bool AppendRecord();
    // View options. A focused cell that can be edited opens its editor at once.
    bool AlwaysShowEditor() const { return m_alwaysShowEditor; }
    void SetAlwaysShowEditor(bool on);
    // Enter takes the value and moves to the next cell: from a row's last cell to the next
    // row's first, from the last row of an appendable grid to a new row.
    bool GoToNextCellOnEnter() const { return m_goToNextCellOnEnter; }
    void SetGoToNextCellOnEnter(bool on) { m_goToNextCellOnEnter = on; }
    bool FocusFirstCellOnNewRecord() const { return m_focusFirstCellOnNewRecord; }
    void SetFocusFirstCellOnNewRecord(bool on) { m_focusFirstCellOnNewRecord = on; }
    // The move Enter makes with GoToNextCellOnEnter; false when there is nowhere to go.
    bool MoveToNextCell();
    // Typing on a cell that is not edited moves to the first shown row whose text in the
    // focused column starts with what was typed (a pause of a second starts over).
    bool IncSearch() const { return m_incSearch; }
    void SetIncSearch(bool on) { m_incSearch = on; }
    const QString& IncSearchText() const { return m_incSearchText; }
    // A filter button on every column header; its menu filters the column by one of the
    // values it shows.
    bool HeaderFilterButtons() const { return m_headerFilterButtons; }
    void SetHeaderFilterButtons(bool on);
    // The header section's rectangle of the filter button of a column (index into the view).
    QRect HeaderFilterButtonRect(int column) const;
    // The values the filter menu of a column offers, in Turkish order.
    QStringList HeaderFilterValues(int column) const;
    // Filters the column by one shown value; an empty value shows every row again.
    void FilterColumnByValue(int column, const QString& value);
    // The background of one cell (record, index into the view's columns); an invalid
    // colour leaves the cell as it is.
    std::function<QColor(int record, int column)> CellColor;
    // A key on the focused cell (the column is an index into the view's columns), pressed
    // in its editor (the text as edited) or while browsing (the text shown), before the grid
    // acts on it; true swallows the key.
    std::function<bool(int column, int key, const QString& text)> CellKeyDown;
    // Toggles a check-box column on the focused row, as Space does.
    bool ToggleCheckBox(int column);

    void BestFit(int column);  // -1: every visible column
    void ExpandAll();
    void CollapseAll();

    // The layout in the settings' current group (columns, summaries, filter, options).
    void StoreLayout(QSettings& settings) const;
    bool RestoreLayout(QSettings& settings);
    bool ExportToFile(GridExportKind kind, const QString& fileName, QString* error = nullptr) const;

    QTreeView* Site() const { return m_site; }
    TGridViewModel& Model() const { return *m_model; }
    QWidget* FooterPanel() const { return m_footer; }
    QLabel* GroupBoxPanel() const { return m_groupBox; }
    // The record of the focused row, -1 on a group row or without rows.
    int FocusedRecord() const;
    // The column (index into the view) of the header section under a point of the site's header.
    int ColumnAtHeader(const QPoint& pos) const;

signals:
    void ContextMenuRequested(zd::GridHitArea area, int column, const QPoint& globalPos);
    void FocusedRecordChanged(int record);
    void RecordDoubleClicked(int record);
    void HeaderFilterClicked(int column, const QPoint& globalPos);
    void LayoutApplied();
    // A cell's value was refused by the dataset (its post failed); the row is as it was.
    void EditFailed(const QString& message);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Rebuild();
    void ApplyColumnWidths();
    void UpdateGroupBox();
    void SectionMoved(int logical, int oldVisual, int newVisual);
    void SectionResized(int logical, int oldSize, int newSize);
    void CurrentChanged(const QModelIndex& current);
    void DataSetScrolled(int row);
    QString GroupPath(const GridNode* node) const;
    bool IncrementalSearch(const QString& typed, bool backspace);
    void ShowHeaderFilterMenu(int column, const QPoint& globalPos);

    TGridTableView m_view;
    GridViewKind m_viewKind = GridViewKind::Table;
    TGridCardView* m_cardView = nullptr;
    TGridFilter m_filter;
    TGridFoldedTexts m_foldedTexts;
    GridLayoutOptions m_options;
    QPointer<TDataSet> m_dataSet;
    bool m_editable = false;
    bool m_appendable = false;
    bool m_postNewRowByCell = false;
    bool m_incSearch = false;
    bool m_headerFilterButtons = false;
    bool m_alwaysShowEditor = false;
    bool m_goToNextCellOnEnter = false;
    bool m_focusFirstCellOnNewRecord = true;
    QString m_incSearchText;
    QElapsedTimer m_incSearchTyped;
    bool m_applying = false;
    bool m_syncing = false;
    QString m_groupBoxHint;
    QSet<QString> m_collapsed;
    QLabel* m_groupBox;
    QWidget* m_findPanel;
    QLineEdit* m_findEdit;
    QTreeView* m_site;
    QWidget* m_footer;
    TGridBandHeader* m_bandHeader;
    TGridViewModel* m_model;
    // The key an open editor offered to CellKeyDown and let through to the grid.
    const QEvent* m_keyOfferedByEditor = nullptr;

    friend class TGridCellDelegate;
};

} // namespace zd
