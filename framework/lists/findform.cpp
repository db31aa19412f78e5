/*
 * Runs the record search dialog. The constructor creates a temporary table for the criteria rows,
 * and the first FormShow fills it through PrepareData, which also copies the searched data into a
 * second table for value suggestions. OK goes to RunSearch: BuildStatement makes the SQL of the
 * current page, and the result is either a chosen key in FResult or, for ftWhere, just the
 * condition in FGeneratedSQL. The search settings must be assigned before the form is shown.
 * DropTables removes the tables on closing or destruction. GetSearchCondition wraps the whole run
 * for callers that want only a condition.
 */
#include "framework/lists/findform.h"

#include "framework/data/basedatamod.h"
#include "framework/data/basetable.h"
#include "framework/forms/baseeditdialog.h"
#include "framework/lists/findcondition.h"
#include "framework/mainwindow/commonmain.h"
#include "framework/mainwindow/formclasses.h"
#include "framework/messages/messages.h"
#include "framework/messages/presenter.h"
#include "framework/messages/zdcomp.h"
#include "framework/operations/selectform.h"
#include "platform/db/query.h"
#include "platform/ui/cxgrid.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCompleter>
#include <QDateEdit>
#include <QDoubleSpinBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QStyledItemDelegate>
#include <QTabWidget>
#include <QVBoxLayout>

namespace zd {

namespace {

// The base names of the two temporary tables, used both to define and to drop them. The names that
// go into SQL are kept in FFindTable and FFindTableData.
const QString kFindTable = QStringLiteral("FINDTABLE");
const QString kFindTableData = QStringLiteral("FINDTABLEDATA");
const QString kIcerir = QStringLiteral("İçerir");

// Splits a semicolon list. Empty entries at the end are dropped, but those in the middle stay,
// because fields and captions are paired by position: "A; ;B;" gives A, an empty entry and B.
QStringList Entries(const QString& list)
{
    QStringList entries;
    for (const QString& entry : list.split(u';'))
        entries << entry.trimmed();
    while (!entries.isEmpty() && entries.last().isEmpty())
        entries.removeLast();
    return entries;
}

// Index 0 is AND and index 1 is OR; BuildStatement tests for 1.
QComboBox* JoinBox(QWidget* parent, int current)
{
    auto* box = new QComboBox(parent);
    box->addItems({QStringLiteral("VE"), QStringLiteral("VEYA")});
    box->setCurrentIndex(current);
    return box;
}

// The operator column: the fixed list only.
class TOperandDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex&) const override
    {
        auto* box = new QComboBox(parent);
        box->addItems(FindOperators());
        return box;
    }
    void setEditorData(QWidget* editor, const QModelIndex& index) const override
    {
        // The cast relies on createEditor above returning a combo box. The box is not editable, so
        // a text outside the list leaves its selection unchanged.
        static_cast<QComboBox*>(editor)->setCurrentText(index.data(Qt::EditRole).toString());
    }
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override
    {
        model->setData(index, static_cast<QComboBox*>(editor)->currentText());
    }
};

}  // namespace

// The value column: the editor of the row's field kind.
class TFindValueDelegate : public QStyledItemDelegate {
public:
    TFindValueDelegate(TFindForm& form) : QStyledItemDelegate(&form), m_form(form) {}

    // Moves filterQ to the record of the cell as a side effect, which FieldOf depends on. Node
    // records count from 0 and SetRecNo from 1, hence the + 1. An index without a data record
    // counts as text and moves nothing.
    int KindOf(const QModelIndex& index) const
    {
        const auto* model = qobject_cast<const TGridViewModel*>(index.model());
        const GridNode* node = model ? model->Node(index) : nullptr;
        if (!node || node->record < 0)
            return fkText;
        m_form.filterQ->SetRecNo(node->record + 1);
        return m_form.filterQ->FieldByName(QStringLiteral("FIELDTYPE")).AsInteger();
    }
    QString FieldOf(const QModelIndex& index) const
    {
        // Called for its move to the right record; the kind is not needed here.
        KindOf(index);
        return m_form.filterQ->FieldByName(QStringLiteral("FIELDNAME")).AsString();
    }
    // Memo fields and fields of other kinds share the plain line editor.
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex& index) const override
    {
        switch (KindOf(index)) {
        case fkText: {
            auto* box = new QComboBox(parent);
            box->setEditable(true);
            // The stored values are suggestions only; the box is editable, so other text can be
            // entered.
            box->addItems(m_form.FieldValues(FieldOf(index)));
            // An editable combo box has a completer of its own, so this must follow setEditable.
            box->completer()->setCompletionMode(QCompleter::InlineCompletion);
            box->completer()->setCaseSensitivity(Qt::CaseInsensitive);
            return box;
        }
        case fkNumber: {
            auto* box = new QDoubleSpinBox(parent);
            // The defaults of a spin box, 0 to 99.99 with two decimals, would clip ordinary
            // amounts and negative numbers.
            box->setRange(-1e12, 1e12);
            box->setDecimals(4);
            return box;
        }
        case fkDate: {
            auto* box = new QDateEdit(parent);
            box->setCalendarPopup(true);
            box->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
            return box;
        }
        case fkBoolean:
            return new QCheckBox(parent);
        default:
            return new QLineEdit(parent);
        }
    }
    void setEditorData(QWidget* editor, const QModelIndex& index) const override
    {
        const QString text = index.data(Qt::EditRole).toString();
        if (auto* box = qobject_cast<QComboBox*>(editor))
            box->setCurrentText(text);
        else if (auto* number = qobject_cast<QDoubleSpinBox*>(editor))
            number->setValue(QString(text).replace(u',', u'.').toDouble());
        else if (auto* date = qobject_cast<QDateEdit*>(editor))
            date->setDate(text.isEmpty() ? QDate::currentDate() : QDate::fromString(text, QStringLiteral("dd.MM.yyyy")));
        else if (auto* check = qobject_cast<QCheckBox*>(editor))
            check->setChecked(text == u"1");
        else if (auto* line = qobject_cast<QLineEdit*>(editor))
            line->setText(text);
    }
    // The texts written here must stay readable for setEditorData and MakeCondition: dates as
    // dd.MM.yyyy, check boxes as 1 or 0. A whole number is written without decimals and others
    // with four, so 5 gives "5" and 2.5 gives "2.5000".
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override
    {
        QString text;
        if (auto* box = qobject_cast<QComboBox*>(editor))
            text = box->currentText();
        else if (auto* number = qobject_cast<QDoubleSpinBox*>(editor))
            text = QString::number(number->value(), 'f', number->value() == qint64(number->value()) ? 0 : 4);
        else if (auto* date = qobject_cast<QDateEdit*>(editor))
            text = date->date().toString(QStringLiteral("dd.MM.yyyy"));
        else if (auto* check = qobject_cast<QCheckBox*>(editor))
            text = check->isChecked() ? QStringLiteral("1") : QStringLiteral("0");
        else if (auto* line = qobject_cast<QLineEdit*>(editor))
            text = line->text();
        model->setData(index, text);
    }

private:
    // The form is also the QObject parent of the delegate and so owns it.
    TFindForm& m_form;
};

TFindForm::TFindForm(QWidget* parent) : TminiDialog(parent)
{
    setObjectName(QStringLiteral("FindForm"));
    setWindowTitle(QStringLiteral("Kayıt Bul"));
    myPanel->SetHeader(QStringLiteral("Kayıt Bul"));
    myPanel->SetRemark(QStringLiteral("Aradığınız kaydın bilgilerini girin"));
    auto* layout = new QVBoxLayout(ClientArea());
    layout->setContentsMargins(0, 0, 0, 0);
    pages = new QTabWidget(ClientArea());
    layout->addWidget(pages);

    auto* filterPage = new QWidget;
    auto* filterLayout = new QVBoxLayout(filterPage);
    // Both queries start without a connection; CreateFindTable assigns it once the data module is
    // known to exist.
    filterQ = new TQuery(nullptr, this);
    dataQ = new TQuery(nullptr, this);
    filterGrid = new TcxGrid(filterPage);
    filterGrid->setObjectName(QStringLiteral("filterGrid"));
    filterGrid->SetShowGroupBox(false);
    filterGrid->SetEditable(true);
    filterGrid->AddColumn(QStringLiteral("CAPTION"), QStringLiteral("Alan"), 150).readOnly = true;
    filterGrid->AddColumn(QStringLiteral("OPERAND"), QStringLiteral("Koşul"), 100);
    filterGrid->AddColumn(QStringLiteral("RETVALUE"), QStringLiteral("Değer"), 200);
    // Delegates are set by column position: 1 is OPERAND and 2 is RETVALUE in the order added
    // above. A column inserted before them must shift these numbers.
    filterGrid->Site()->setItemDelegateForColumn(1, new TOperandDelegate(this));
    filterGrid->Site()->setItemDelegateForColumn(2, new TFindValueDelegate(*this));
    filterJoin = JoinBox(filterPage, 0);
    filterLayout->addWidget(filterGrid);
    filterLayout->addWidget(filterJoin);
    pages->addTab(filterPage, QStringLiteral("Filtre"));

    auto* advancedPage = new QWidget;
    auto* advancedLayout = new QVBoxLayout(advancedPage);
    advancedText = new QPlainTextEdit(advancedPage);
    // Starts at OR, so a hit in one column is enough, while the filter page starts at AND.
    advancedJoin = JoinBox(advancedPage, 1);
    advancedLayout->addWidget(advancedText);
    advancedLayout->addWidget(advancedJoin);
    pages->addTab(advancedPage, QStringLiteral("Gelişmiş Arama"));

    sqlText = new QPlainTextEdit;
    sqlText->setObjectName(QStringLiteral("sqlText"));
    // Lets eventFilter keep Enter in this editor.
    sqlText->installEventFilter(this);
    // The tab order is fixed by its users: BuildStatement switches on the page index, and FormShow
    // hides page 2.
    pages->addTab(sqlText, QStringLiteral("SQL"));
    resize(520, 440);
    CreateFindTable();
}

TFindForm::~TFindForm()
{
    // Covers a form destroyed without FormClose. The grid and queries used there are still alive,
    // as child objects are deleted only after this body.
    DropTables();
}

void TFindForm::CreateFindTable()
{
    TBaseDataModule* dm = GetDataMod();
    // Without a table builder or data module FFindTable stays empty, and PrepareData then does
    // nothing.
    if (!Table() || !dm)
        return;
    filterQ->SetConnection(&dm->conn());
    dataQ->SetConnection(&dm->conn());
    GetTempTableName(kFindTable);
    TBaseFieldList& fields = Table()->FieldList();
    fields.AddField(QStringLiteral("FIELDNAME"), ftString, fkData, 32, 0, QString(), true, true);
    fields.AddField(QStringLiteral("FIELDTYPE"), ftInteger, fkData, 0, 0, QString(), true, true);
    fields.AddField(QStringLiteral("CAPTION"), ftString, fkData, 32, 0, QString(), true, true);
    fields.AddField(QStringLiteral("RETVALUE"), ftString, fkData, 128, 0, QString(), true, true);
    fields.AddField(QStringLiteral("OPERAND"), ftString, fkData, 32, 0, QString(), true, true);
    // Kept in a member because Table() is used again in PrepareData to define the second table.
    FFindTable = Table()->QualifiedTableName();
    Table()->CreateTableSQL(false);
    // Until this is set, DropTables returns at once.
    FTablesMade = true;
    ExecSQL(Table()->Text());
    // Empties the shared definition so that the criteria columns do not end up in the data table.
    Table()->Clear();
    Table()->SetTempTable(false);
}

void TFindForm::FormShow()
{
    TminiDialog::FormShow();
    sqlText->setPlainText(FSelectSQL);
    // Free SQL is offered for ftAll only. A caller wanting a bare condition could not use it,
    // since that page leaves FGeneratedSQL empty.
    pages->setTabVisible(2, FFindType == ftAll);
    // A second show must not insert the criteria rows again. Without captions or fields the filter
    // page stays without data.
    if (FPrepared || FFilteredCaptions.isEmpty() || FFilteredFields.isEmpty())
        return;
    PrepareData();
    filterGrid->Site()->setFocus();
}

// The order is fixed: the criteria rows go in first, the query's columns then supply their field
// kinds, the data table is created and filled, and only then is filterQ opened, so that the grid
// sees complete rows.
void TFindForm::PrepareData()
{
    TBaseDataModule* dm = GetDataMod();
    if (!dm || FFindTable.isEmpty())
        return;
    FPrepared = true;
    const QStringList fields = Entries(FFilteredFields);
    const QStringList captions = Entries(FFilteredCaptions);
    // Each searched field becomes one row, starting with "İçerir" and no value. A caption list
    // shorter than the field list gives empty captions.
    for (qsizetype i = 0; i < fields.size(); ++i)
        dm->conn().Execute(QStringLiteral("INSERT INTO ") + FFindTable
                               + QStringLiteral("(FIELDNAME, CAPTION, OPERAND) VALUES(:F, :C, :O)"),
                           {{QStringLiteral("F"), fields[i]}, {QStringLiteral("C"), captions.value(i)},
                            {QStringLiteral("O"), kIcerir}});
    // A given SELECT takes precedence; otherwise one is put together from the field list and
    // FTableName.
    FFilteredSQL = !FSelectSQL.isEmpty()
                       ? FSelectSQL
                       : QStringLiteral("Select ") + fields.join(QStringLiteral(", ")) + QStringLiteral(" From ") + FTableName;
    DefineTempTableFrom(kFindTableData, FFilteredSQL, dataQ);
    QStringList columns;
    for (int i = 0; i < dataQ->FieldCount(); ++i) {
        const TField& field = dataQ->Fields(i);
        columns << field.FieldName();
        // Only now are the column types known, so each criteria row receives its kind by field
        // name. It decides the cell editor and the form of the condition.
        dm->conn().Execute(QStringLiteral("UPDATE ") + FFindTable + QStringLiteral(" SET FIELDTYPE = :T WHERE FIELDNAME = :F"),
                           {{QStringLiteral("T"), GetFieldKind(field.DataType())}, {QStringLiteral("F"), field.FieldName()}});
    }
    TBaseFieldList& list = Table()->FieldList();
    for (int i = 0; i < list.Count(); ++i)
        if (list.Items(i)->fType == ftUnknown) {
            // A column whose type could not be determined, such as an expression, is stored as
            // wide text so that the table can still be created.
            list.Items(i)->fType = ftWideString;
            list.Items(i)->fSize = 4000;
        }
    FFindTableData = Table()->QualifiedTableName();
    CreateTempTable();
    // The columns are named in the order in which the query returns them, so each value lands in
    // its own column.
    ExecSQL(QStringLiteral("INSERT INTO ") + FFindTableData + u'(' + columns.join(QStringLiteral(", ")) + QStringLiteral(") ")
            + FFilteredSQL);
    // The query becomes a derived table, so a Where can follow even if it has one of its own, and
    // conditions use its result column names. It reads the live data, not the temporary copy, so a
    // card added during the search can be found.
    FSearchSQL = QStringLiteral("Select * from (") + FFilteredSQL + QStringLiteral(") AS FINDDB");
    // Key and update table are set before opening; they name the row and the table that edits in
    // the grid belong to.
    filterQ->SetKeyFields(QStringLiteral("FIELDNAME"));
    filterQ->SetUpdateTableName(FFindTable);
    OpenSQL(QStringLiteral("Select * from ") + FFindTable, filterQ);
    filterGrid->SetDataSet(filterQ);
}

// Remembers the values of the last field, so reopening its cell runs no query. The copied table is
// filled once and not changed afterwards, so the list does not go stale. The field name enters the
// SQL as it stands, but only after dataQ was found to have such a column.
QStringList TFindForm::FieldValues(const QString& field)
{
    if (field == FLastField || FFindTableData.isEmpty() || !dataQ->FindField(field))
        return FLastValues;
    FLastField = field;
    FLastValues.clear();
    TBaseDataModule* dm = GetDataMod();
    const ResultSet rows = dm->conn().Fetch(QStringLiteral("Select Distinct(") + field + QStringLiteral(") As SrcValue from ")
                                            + FFindTableData + QStringLiteral(" Order By ") + field);
    for (const QVariantList& row : rows.rows)
        FLastValues << row.value(0).toString();
    return FLastValues;
}

// An empty result means there is nothing to search, and RunSearch then closes the form as
// cancelled. FGeneratedSQL holds the bare condition of the first two pages and stays empty for the
// SQL page. A TFindRefusal from the condition builders passes through to RunSearch.
QString TFindForm::BuildStatement()
{
    const std::unique_ptr<TBaseTable> builder = CreateTableBuilder(GetDataMod()->ServerType());
    FGeneratedSQL.clear();
    switch (pages->currentIndex()) {
    case 0: {
        // Not open when PrepareData did not run.
        if (!filterQ->Active())
            return QString();
        // A value just typed may still be pending in the row; it is posted so that the loop reads
        // it.
        if (filterQ->State() != dsBrowse)
            filterQ->Post();
        QList<TFindCriterion> rows;
        for (filterQ->First(); !filterQ->Eof(); filterQ->Next())
            rows << TFindCriterion{filterQ->FieldByName(QStringLiteral("FIELDNAME")).AsString(),
                                   filterQ->FieldByName(QStringLiteral("FIELDTYPE")).AsInteger(),
                                   filterQ->FieldByName(QStringLiteral("RETVALUE")).AsString(),
                                   filterQ->FieldByName(QStringLiteral("OPERAND")).AsString()};
        FGeneratedSQL = FilterCondition(*builder, rows, filterJoin->currentIndex() == 1);
        // With no values entered the condition is empty and the statement returns the whole list;
        // the advanced page returns no statement in that case.
        return FindStatement(FSearchSQL, FGeneratedSQL, FSearchOrderBy);
    }
    case 1: {
        QList<TFindColumn> columns;
        // Limits the search to columns of the picker's field list. Both sides are in upper case,
        // so the spelling of the list may differ in case.
        const QString listed = FSelectListFields.toUpper();
        for (int i = 0; i < dataQ->FieldCount(); ++i)
            if (listed.contains(dataQ->Fields(i).FieldName().toUpper()))
                columns << TFindColumn{dataQ->Fields(i).FieldName(), GetFieldKind(dataQ->Fields(i).DataType())};
        FGeneratedSQL = AdvancedCondition(*builder, columns, advancedText->toPlainText().split(u'\n'),
                                          advancedJoin->currentIndex() == 1);
        return FGeneratedSQL.isEmpty() ? QString() : FindStatement(FSearchSQL, FGeneratedSQL, QString());
    }
    default: {
        QString sql = sqlText->toPlainText().trimmed();
        if (sql.isEmpty())
            return QString();
        CheckReadOnlyQuery(GetDataMod()->conn(), GetDataMod()->ServerType() == ssSQLite, sql);
        // The check accepts closing semicolons; they are removed before the text is handed to the
        // picker.
        while (sql.endsWith(u';'))
            sql.chop(1);
        return sql;
    }
    }
}

// True tells RunSearch to search again, even when the editor was cancelled; FNewValueAdded records
// whether a card was accepted. False means the user declined or the class gave no dialog.
bool TFindForm::AddNewCard()
{
    if (!AskYesNo(QStringLiteral("Hatalı Seçim"), QStringLiteral("Kriterlere Uygun Kayıt Bulunamadı\r\n\r\nYeni Kayıt Eklensin mi")))
        return false;
    std::unique_ptr<QWidget> editor(CreateFormOfClass(FEditFormClass, MainForm()));
    auto* dialog = qobject_cast<QDialog*>(editor.get());
    if (!dialog)
        return false;
    // Only editors of this base have an edit type; another dialog is run as created.
    if (auto* card = qobject_cast<TbaseEditDialog*>(dialog))
        card->SetEditType(edAdd);
    if (Presenter().RunDialog(*dialog) == QDialog::Accepted)
        FNewValueAdded = true;
    return true;
}

// Returns true once the form has been closed by accept or reject, and false when it stays open for
// another try. The loop repeats only after AddNewCard, so that a new card can be found by the same
// criteria.
bool TFindForm::RunSearch()
{
    for (;;) {
        QString sql;
        try {
            sql = BuildStatement();
        } catch (const TFindRefusal& refusal) {
            // Wrong input is shown and the form stays open with the criteria kept.
            ShowErrorBox(QStringLiteral("Hatalı Giriş"), refusal.Message());
            return false;
        }
        if (sql.isEmpty()) {
            reject();
            return true;
        }
        // The caller wants only the condition, so the statement is not run.
        if (FFindType == ftWhere) {
            accept();
            return true;
        }
        TselectForm picker(this);
        picker.setWindowTitle(QStringLiteral("Uygun Kaydı Seçin"));
        picker.SelectSQL = sql;
        picker.SelectListCaptions = FSelectListCaptions;
        picker.SelectListFields = FSelectListFields;
        picker.IndexField = FIndexField;
        picker.QuickSearch = !FSelectListFields.isEmpty();
        picker.QuickSearchFields = FSelectListFields;
        picker.QuickSearchCaption = Entries(FSelectListCaptions).join(QStringLiteral(" / "));
        // The statement first runs here, so errors from the server appear at this point, above all
        // for SQL typed by hand.
        try {
            picker.CreateData();
        } catch (const std::exception& error) {
            ShowErrorBox(QStringLiteral("Hata"), ErrorText(error));
            return false;
        }
        // With several matches the user chooses; cancelling the picker returns to the criteria.
        if (picker.RecordCount() >= 2) {
            if (Presenter().RunDialog(picker) != QDialog::Accepted)
                return false;
            FResult = picker.Result();
            accept();
            return true;
        }
        // A single match is taken without showing the picker.
        if (picker.RecordCount() == 1) {
            FResult = picker.Query().FieldByName(FIndexField).Value();
            accept();
            return true;
        }
        // Adding needs both the permission and an editor class; otherwise the user is only told to
        // try again.
        if (!FAddNewValue || FEditFormClass.isEmpty()) {
            AskYesNo(QStringLiteral("Hatalı Seçim"), QStringLiteral("Kriterlere Uygun Kayıt Bulunamadı\r\n\r\nTekrar Deneyin"));
            return false;
        }
        if (!AddNewCard())
            return false;
    }
}

void TFindForm::cmdOKExecute()
{
    // The result is not needed, as RunSearch closes the form itself.
    RunSearch();
}

bool TFindForm::eventFilter(QObject* watched, QEvent* event)
{
    // Enter on the SQL page is a new line of the statement.
    if (watched == sqlText && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        // False lets the key reach the editor, and returning here keeps it from the base dialog's
        // filter.
        if (key == Qt::Key_Return || key == Qt::Key_Enter)
            return false;
    }
    return TminiDialog::eventFilter(watched, event);
}

// Called from FormClose and again from the destructor; clearing the flag first makes the second
// call do nothing.
void TFindForm::DropTables()
{
    if (!FTablesMade)
        return;
    FTablesMade = false;
    // The grid is detached and both queries are closed before the drop, because a table still
    // being read can be locked, as on SQLite.
    filterGrid->SetDataSet(nullptr);
    filterQ->Close();
    dataQ->Close();
    DropTempTable(kFindTable);
    // The data table exists only if PrepareData got as far as naming it.
    if (!FFindTableData.isEmpty())
        DropTempTable(kFindTableData);
}

void TFindForm::FormClose()
{
    DropTables();
    TminiDialog::FormClose();
}

// Returns false with an empty where when the dialog is cancelled. True can also come with an empty
// where, when the filter page was confirmed without values, so callers must handle a missing
// condition. The text has no leading Where and names the result columns of the search query.
bool GetSearchCondition(const QString& tableName, const QString& selectSQL, const QString& searchFilter, QString& where,
                        const QString& indexField, const QString& orderBy, const QString& filteredCaptions,
                        const QString& filteredFields, const QString& selectListFields,
                        const QString& selectListCaptions)
{
    where.clear();
    // Lives on the stack, so the temporary tables are dropped on every way out, at the latest by
    // the destructor.
    TFindForm form(MainForm());
    form.FFindType = ftWhere;
    form.FTableName = tableName;
    form.FSelectSQL = selectSQL;
    form.FSearchFilter = searchFilter;
    form.FIndexField = indexField;
    form.FSearchOrderBy = orderBy;
    form.FFilteredCaptions = filteredCaptions;
    form.FFilteredFields = filteredFields;
    form.FSelectListFields = selectListFields;
    form.FSelectListCaptions = selectListCaptions;
    // The settings above must be complete by now, as FormShow and PrepareData read them while the
    // dialog opens.
    if (Presenter().RunDialog(form) != QDialog::Accepted)
        return false;
    where = form.FGeneratedSQL;
    return true;
}

}  // namespace zd
