#pragma once

#include "framework/forms/minidialog.h"

#include <QVariant>
#include <functional>
#include <memory>

class QLabel;
class QLineEdit;

namespace zd {

class TQuery;
class TcxGrid;

// "Uygun Kaydı Seçin": a grid over the rows of a SELECT, copied into a temporary table of
// its own, with an optional quick search, check-box multi-selection and "Kayıt Ekle". The
// caller sets the properties, then CreateData (or shows it).
class TselectForm : public TminiDialog {
    Q_OBJECT
public:
    explicit TselectForm(QWidget* parent = nullptr);
    ~TselectForm() override;

    QString SelectSQL;
    QString OrderBy;
    QString SelectListFields;    // ";"-separated
    QString SelectListCaptions;  // ";"-separated, by position; missing: the field name
    QString IndexField;
    QVariant IndexValue;         // the row to preselect
    bool MultiSelect = false;
    bool QuickSearch = false;
    QString QuickSearchFields;   // ";"-separated
    QString QuickSearchCaption;
    bool AddNewValue = false;
    QString EditFormClass;       // the card editor of "Kayıt Ekle", by registered class name
    QString InsertIndexName = QStringLiteral("TBLCARI.ID");
    int ModulID = -1;
    std::function<void(TcxGrid& grid)> OnCheckColumns;
    std::function<void(QWidget& editor)> OnCreateEditDialog;

    const QVariant& Result() const { return FResult; }
    // Copies the rows into the temporary table and opens them; runs once.
    void CreateData();
    int RecordCount() const;
    TQuery& Query() const { return *FQuery; }
    TcxGrid& Grid() const { return *FGrid; }
    QLineEdit* SearchEdit() const { return FSearchEdit; }
    // The temporary table as statements name it.
    const QString& TempTable() const { return FTempTable; }

    // The quick search's filter over the listed search fields shown as columns.
    void ApplyQuickSearch(const QString& text);
    // Ticks or clears every row the grid shows.
    void SetShownChecked(bool checked);
    // "Kayıt Ekle": the card editor in its add mode; on OK the new rows are listed.
    void AddNewRecord();

protected:
    void FormShow() override;
    void cmdOKExecute() override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void customEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void BuildColumns();
    void PlaceButtons();
    void CollectResult();
    void ReleaseData();
    void Run(const QString& sql);

    std::unique_ptr<TQuery> FQuery;
    TcxGrid* FGrid;
    QLabel* FSearchLabel;
    QLineEdit* FSearchEdit;
    QPushButton* FAddButton;
    QPushButton* FCheckAllButton;
    QPushButton* FUncheckAllButton;
    QVariant FResult;
    QString FTempTable;
    QString FInsertSQL;
    bool FDataCreated = false;
    bool FColumnsBuilt = false;
};

// Creates the data of a prepared picker and lets the user choose: fewer than two rows show
// no window (one row is taken as chosen); with more only OK counts. The chosen row is the
// query's current one afterwards.
bool RunSelectForm(TselectForm& form);

}  // namespace zd
