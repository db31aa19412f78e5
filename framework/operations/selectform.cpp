/*
 * Lets the user pick one or several rows of a statement's result. CreateData copies the rows into
 * a temporary table, FQuery shows that table in the grid, and CollectResult turns the choice into
 * FResult, taken from the IndexField column. The caller sets SelectSQL and the other properties
 * before the data is created, as the table and columns are built once from them. The temporary
 * table lives until ReleaseData, which the destructor also calls.
 */
#include "framework/operations/selectform.h"

#include "framework/data/basedatamod.h"
#include "framework/data/basetable.h"
#include "framework/forms/baseeditdialog.h"
#include "framework/mainwindow/commonmain.h"
#include "framework/mainwindow/formclasses.h"
#include "framework/messages/presenter.h"
#include "framework/messages/zdcomp.h"
#include "platform/db/dberror.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/ui/cxgrid.h"

#include <QApplication>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace zd {

namespace {

const QString kTempTable = QStringLiteral("SELECTTEMPTABLE");
const QString kSelectField = QStringLiteral("SelectEkle");
const QString kIndexId = QStringLiteral("INDEXID");
constexpr QEvent::Type kSizeColumns = static_cast<QEvent::Type>(QEvent::User + 1);
constexpr int kSearchHeight = 45;

// Reading stops at the first blank entry: "A;B;;C" gives A and B only. A closing semicolon
// therefore adds no empty field.
QStringList Entries(const QString& list)
{
    QStringList result;
    for (const QString& entry : list.split(QLatin1Char(';'))) {
        if (entry.trimmed().isEmpty())
            break;
        result << entry.trimmed();
    }
    return result;
}

bool IsNumeric(TFieldType type)
{
    switch (type) {
    case ftSmallint: case ftInteger: case ftWord: case ftLongWord: case ftShortint: case ftLargeint:
    case ftAutoInc: case ftFloat: case ftCurrency: case ftBCD: case ftFMTBcd:
        return true;
    default:
        return false;
    }
}

}  // namespace

TselectForm::TselectForm(QWidget* parent)
    : TminiDialog(parent),
      FGrid(new TcxGrid(ClientArea())),
      FSearchLabel(new QLabel(ClientArea())),
      FSearchEdit(new QLineEdit(ClientArea())),
      FAddButton(new QPushButton(QStringLiteral("Kayıt Ekle"), okButton->parentWidget())),
      FCheckAllButton(new QPushButton(QStringLiteral("Hepsini Seç"), okButton->parentWidget())),
      FUncheckAllButton(new QPushButton(QStringLiteral("Hepsini Çıkart"), okButton->parentWidget()))
{
    setObjectName(QStringLiteral("selectForm"));
    setWindowTitle(QStringLiteral("Uygun Kaydı Seçin"));
    myPanel->SetHeader(QStringLiteral("Uygun Kaydı Seçin"));
    myPanel->SetRemark(QStringLiteral("Listeden Uygun Kaydı Seçin"));
    SetHeaderImageIndex(14);
    resize(640, 480);
    FGrid->setObjectName(QStringLiteral("grid"));
    FSearchEdit->setObjectName(QStringLiteral("edtSearch"));
    FSearchLabel->setGeometry(8, 4, 400, 16);
    FSearchEdit->setGeometry(8, 20, 300, 22);
    FSearchEdit->installEventFilter(this);
    FGrid->SetColumnAutoWidth(true);
    FGrid->SetShowGroupBox(false);
    FGrid->SetShowFooter(false);
    FGrid->SetIncSearch(true);
    FGrid->SetHeaderFilterButtons(true);
    for (QPushButton* button : {FAddButton, FCheckAllButton, FUncheckAllButton}) {
        // Without this, Qt makes a button in a dialog an auto-default one, and Enter could press
        // it.
        button->setAutoDefault(false);
        button->resize(100, okButton->height());
        button->hide();
    }
    connect(FAddButton, &QPushButton::clicked, this, &TselectForm::AddNewRecord);
    connect(FCheckAllButton, &QPushButton::clicked, this, [this] { SetShownChecked(true); });
    connect(FUncheckAllButton, &QPushButton::clicked, this, [this] { SetShownChecked(false); });
    connect(FGrid, &TcxGrid::RecordDoubleClicked, this, [this] {
        // With tick boxes a double click must not close the dialog, since the choice is made by
        // ticks and not by the current row.
        if (!MultiSelect)
            cmdOKExecute();
    });
    FQuery = std::make_unique<TQuery>();
    SetConnection(FQuery.get());
}

TselectForm::~TselectForm()
{
    ReleaseData();
}

// Turns a failed statement into an exception, so the steps after it never work on a table that was
// not filled.
void TselectForm::Run(const QString& sql)
{
    if (!ExecSQL(sql)) {
        DbError error(QStringLiteral("Seçim listesi hazırlanamadı"), sql);
        error.SetReported();
        throw error;
    }
}

void TselectForm::CreateData()
{
    // RunSelectForm creates the data before the dialog opens and FormShow asks for it again; the
    // flag makes the second call do nothing.
    if (FDataCreated || !Table())
        return;
    // Nothing is committed here: a picker may run inside the caller's transaction.
    DefineTempTableFrom(kTempTable, SelectSQL, FQuery.get());
    QStringList names;
    for (int i = 0; i < FQuery->FieldCount(); ++i)
        names << FQuery->Fields(i).FieldName();
    // The names are taken before the tick and key columns are added, so the insert lists just the
    // columns SelectSQL delivers and the other two get their values from the table.
    FInsertSQL = names.join(QStringLiteral(", "));
    FQuery->Close();
    TBaseFieldList& fields = Table()->FieldList();
    // A column the server could not type is written as text rather than left out.
    for (int i = 0; i < fields.Count(); ++i)
        if (fields.Items(i)->fType == ftUnknown) {
            fields.Items(i)->fType = ftWideString;
            fields.Items(i)->fSize = 4000;
        }
    if (MultiSelect)
        fields.AddField(kSelectField, ftBoolean, fkData, 0, 0, QStringLiteral("0"), true, true);
    // The counter gives each copied row a unique key, whatever SelectSQL returns; ticks are posted
    // by it, even when IndexField repeats.
    fields.AddField(kIndexId, ftAutoInc, fkData, 0, 0, QString(), false, false);
    GetTempTableName(kTempTable);
    FTempTable = Table()->QualifiedTableName();
    // Set before the table is created, so that when a later statement throws, the destructor still
    // drops it.
    FDataCreated = true;
    CreateTempTable();
    // OrderBy is added behind SelectSQL, so when it is set, SelectSQL must not end in an ORDER BY
    // of its own.
    Run(QStringLiteral("Insert Into ") + FTempTable + u'(' + FInsertSQL + QStringLiteral(") ") + SelectSQL +
        (OrderBy.isEmpty() ? QString() : QStringLiteral(" ORDER BY ") + OrderBy));
    FQuery->SetKeyFields(kIndexId);
    FQuery->SetUpdateTableName(FTempTable);
    OpenSQL(QStringLiteral("Select * from ") + FTempTable, FQuery.get());
    // The first row's key is the result from the start. RunSelectForm depends on this when there
    // is one row and no dialog is shown.
    FResult = QVariant();
    if (!FQuery->IsEmpty() && FQuery->FindField(IndexField))
        FResult = FQuery->FieldByName(IndexField).Value();
}

void TselectForm::ReleaseData()
{
    if (!FDataCreated)
        return;
    FDataCreated = false;
    // The grid lets go of the query, and the query is closed, before the table under them is
    // dropped.
    FGrid->SetDataSet(nullptr);
    FQuery->Close();
    DropTempTable(kTempTable);
}

int TselectForm::RecordCount() const
{
    return FQuery->Active() ? FQuery->RecordCount() : 0;
}

// Needs the open query, because the number format follows from the field types. Later calls keep
// the columns as they are.
void TselectForm::BuildColumns()
{
    if (FColumnsBuilt)
        return;
    FColumnsBuilt = true;
    TGridTableView& view = FGrid->View();
    view.columns.clear();
    GridColumn key;
    key.fieldName = IndexField;
    key.caption = IndexField;
    key.visible = false;
    key.readOnly = true;
    view.columns << key;
    if (MultiSelect) {
        GridColumn tick;
        tick.fieldName = kSelectField;
        tick.caption = QStringLiteral("Seç");
        tick.checkBox = true;
        tick.width = 40;
        view.columns << tick;
    }
    const QStringList fields = Entries(SelectListFields);
    const QStringList captions = SelectListCaptions.split(QLatin1Char(';'));
    for (qsizetype i = 0; i < fields.size(); ++i) {
        GridColumn column;
        column.fieldName = fields[i];
        // Captions pair with fields by position. With fields "KOD;AD" and the caption "Kod", the
        // second column is headed AD; surplus captions are ignored.
        const QString caption = i < captions.size() ? captions[i].trimmed() : QString();
        column.caption = caption.isEmpty() ? fields[i] : caption;
        column.readOnly = true;
        if (const TField* field = FQuery->FindField(fields[i]); field && IsNumeric(field->DataType()))
            column.displayFormat = QStringLiteral("#,#0.#0");
        view.columns << column;
    }
    // The grid is editable for the sake of the tick column alone; the others built here are
    // read-only.
    FGrid->SetEditable(MultiSelect);
    FGrid->SetDataSet(FQuery.get());
    FGrid->LayoutChanged();
    if (OnCheckColumns)
        OnCheckColumns(*FGrid);
}

void TselectForm::FormShow()
{
    TminiDialog::FormShow();
    if (!SelectSQL.isEmpty())
        CreateData();
    FAddButton->setVisible(AddNewValue && !EditFormClass.isEmpty() && !InsertIndexName.isEmpty());
    FCheckAllButton->setVisible(MultiSelect);
    FUncheckAllButton->setVisible(MultiSelect);
    // Comes after the visibility calls, because a hidden button takes no room in the row.
    PlaceButtons();
    BuildColumns();
    cmdOK->setEnabled(RecordCount() > 0);
    if (!IndexValue.isNull() && FQuery->FindField(IndexField))
        FQuery->Locate(IndexField, {IndexValue}, loPartialKey);
    FSearchLabel->setText(QuickSearchCaption);
    FSearchLabel->setVisible(QuickSearch);
    FSearchEdit->setVisible(QuickSearch);
    // With the search line the grid starts at 49, so a client area 300 high leaves it 300 - 49 - 4
    // = 247.
    const int top = QuickSearch ? kSearchHeight + 4 : 4;
    FGrid->setGeometry(4, top, ClientArea()->width() - 8, ClientArea()->height() - top - 4);
    if (QuickSearch)
        FSearchEdit->setFocus();
    else
        FGrid->Site()->setFocus();
    // Posted and not called directly, so the columns are fitted once control is back in the event
    // loop and the grid has its size.
    QCoreApplication::postEvent(this, new QEvent(kSizeColumns));
}

// Beside OK and Cancel, from the left: "Kayıt Ekle", then the two tick buttons.
void TselectForm::resizeEvent(QResizeEvent* event)
{
    TminiDialog::resizeEvent(event);
    PlaceButtons();
}

void TselectForm::PlaceButtons()
{
    int left = 12;
    for (QPushButton* button : {FAddButton, FCheckAllButton, FUncheckAllButton}) {
        button->move(left, okButton->y());
        // With buttons 100 wide they stand at 12, 116 and 220; if the first is hidden, the second
        // moves to 12. isHidden is asked because isVisible is also false while the dialog itself
        // isn't shown yet.
        if (!button->isHidden())
            left += button->width() + 4;
    }
}

void TselectForm::customEvent(QEvent* event)
{
    if (event->type() == kSizeColumns)
        FGrid->BestFit(-1);
    TminiDialog::customEvent(event);
}

bool TselectForm::eventFilter(QObject* watched, QEvent* event)
{
    // The release is used because by then the edit already holds the typed character. Down moves
    // on to the grid.
    if (watched == FSearchEdit && event->type() == QEvent::KeyRelease) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Down)
            FGrid->Site()->setFocus();
        else if (key != Qt::Key_Return && key != Qt::Key_Enter)
            ApplyQuickSearch(FSearchEdit->text());
    }
    if (watched == FSearchEdit && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter)
            return true;  // the dialog stays open
    }
    return TminiDialog::eventFilter(watched, event);
}

// Filters the rows where at least one of the search fields contains the text. A star stands for
// any characters: "ab*c" becomes "%ab%c%".
void TselectForm::ApplyQuickSearch(const QString& text)
{
    TGridFilter& filter = FGrid->Filter();
    // The old conditions must go first, or each key release would add its pattern to those before
    // it.
    if (!QuickSearchFields.isEmpty())
        filter.Clear();
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty()) {
        filter.active = false;
    } else {
        const QString pattern = u'%' + QString(trimmed).replace(QLatin1Char('*'), QLatin1Char('%')) + u'%';
        for (const QString& field : Entries(QuickSearchFields))
            if (FGrid->ColumnIndex(field) >= 0)
                filter.conditions << GridFilterCondition{field, GridFilterOperator::Like, pattern};
        filter.orJoin = true;
        filter.active = true;
    }
    FGrid->ApplyFilter();
}

// Ticks or unticks only the rows the filter leaves in view; hidden rows keep their state.
void TselectForm::SetShownChecked(bool checked)
{
    if (!MultiSelect || !FQuery->Active())
        return;
    const int current = FQuery->RecNo();
    {
        // Keeps the controls quiet while the loop walks the records. The block ends before
        // ApplyFilter, so the grid is live again when it filters.
        ControlsGuard guard(*FQuery);
        TField& tick = FQuery->FieldByName(kSelectField);
        for (int record : FGrid->View().ViewRecords()) {
            // View records count from 0, RecNo from 1. The tick field follows the current record,
            // so one reference serves the whole loop.
            FQuery->SetRecNo(record + 1);
            if ((tick.AsInteger() != 0) == checked)
                continue;
            FQuery->Edit();
            tick.SetValue(checked ? 1 : 0);
            FQuery->Post();
        }
        FQuery->SetRecNo(current);
    }
    FGrid->ApplyFilter();
}

// A single choice gives the value itself, or null without rows. With ticks the keys are joined as
// text, such as "3, 7", and no tick at all gives an empty text, not null. Raw values are read by
// row number, so the current record doesn't move.
void TselectForm::CollectResult()
{
    if (!FQuery->Active() || !FQuery->FindField(IndexField)) {
        FResult = QVariant();
        return;
    }
    if (!MultiSelect) {
        FResult = FQuery->IsEmpty() ? QVariant() : FQuery->FieldByName(IndexField).Value();
        return;
    }
    // Every ticked row counts, shown or filtered out, in the order the rows were loaded.
    const int key = FQuery->FieldByName(IndexField).Index();
    const int tick = FQuery->FieldByName(kSelectField).Index();
    QStringList values;
    for (int row = 0; row < FQuery->RecordCount(); ++row)
        if (FQuery->RawValueAt(row, tick).toInt() != 0)
            values << FQuery->RawValueAt(row, key).toString();
    FResult = values.join(QStringLiteral(", "));
}

void TselectForm::cmdOKExecute()
{
    if (RecordCount() == 0)
        return;
    CollectResult();
    accept();
}

void TselectForm::AddNewRecord()
{
    std::unique_ptr<QWidget> editor(CreateFormOfClass(EditFormClass, GetMainForm()));
    // When the class name gives no edit dialog, nothing is opened; the form, if there is one, is
    // freed with the pointer.
    auto* dialog = qobject_cast<TbaseEditDialog*>(editor.get());
    if (!dialog)
        return;
    dialog->SetEditType(edAdd);
    if (OnCreateEditDialog)
        OnCreateEditDialog(*dialog);
    if (Presenter().RunDialog(*dialog) != QDialog::Accepted)
        return;
    // The picker's rows wrapped, so the condition is valid whatever SelectSQL ends with.
    Run(QStringLiteral("Insert Into ") + FTempTable + u'(' + FInsertSQL + QStringLiteral(") Select * From (") + SelectSQL +
        QStringLiteral(") S WHERE S.") + IndexField + QStringLiteral(" NOT IN (Select ") + IndexField +
        QStringLiteral(" From ") + FTempTable + u')');
    FQuery->Refresh();
    FGrid->ApplyFilter();
    // The list may have been empty before, with OK disabled.
    cmdOK->setEnabled(RecordCount() > 0);
}

// No rows means false without a dialog, and a single row counts as chosen at once, with its key
// already in FResult. From two rows on, the user decides.
bool RunSelectForm(TselectForm& form)
{
    form.CreateData();
    if (form.RecordCount() == 0)
        return false;
    if (form.RecordCount() == 1)
        return true;
    return Presenter().RunDialog(form) == QDialog::Accepted;
}

}  // namespace zd
