/*
 * Edits a report's datasets and variables through one widget: a page of draggable boxes on one
 * side, and on the other the dataset list, the form for the chosen dataset and the variable table.
 * The list row is the shared selection and doubles as the index into the report's datasets, so the
 * list has to be reloaded when they change. Form and table entries stay in the widgets until an
 * apply method reads them back. That method hands the document an edit made of a forward and a
 * reverse step. Reading a query's fields applies the form first, then opens the query for its
 * columns alone.
 */
#include "reports/designer/datapage.h"

#include "framework/messages/glyphs.h"
#include "framework/messages/messages.h"
#include "platform/db/dberror.h"
#include "platform/report/report.h"
#include "platform/ui/synsqledit.h"
#include "reports/designer/designdocument.h"
#include "reports/designer/designedits.h"

#include <QComboBox>
#include <QDateTime>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QSplitter>
#include <QTableWidget>
#include <QVBoxLayout>

namespace zd {

namespace {

// The order matters: ShowCurrent turns a parameter's binding into an index here, and ApplyDataset
// casts the chosen index back to the binding.
const QStringList kBindings = {QStringLiteral("Değer"), QStringLiteral("İfade"), QStringLiteral("Ana Alan")};
// The positions are the type numbers that VariableType returns and VariableValue takes, so a new
// type has to be added in all three places.
const QStringList kVariableTypes = {QStringLiteral("İfade"), QStringLiteral("Tam Sayı"), QStringLiteral("Ondalık"),
                                    QStringLiteral("Mantıksal"), QStringLiteral("Tarih")};
// Stands in while the report's data page has no name. It is written to the report only when a box
// is first moved.
const TReport::DataPage kDefaultDataPage{QStringLiteral("Veri"), 1000, 1000};
constexpr double kBoxWidth = 150;

// Captions are decoded as UTF-8 because some hold Turkish letters; the object names are plain
// ASCII.
QPushButton* Button(QWidget* parent, const char* name, const char* caption)
{
    auto* button = new QPushButton(QString::fromUtf8(caption), parent);
    button->setObjectName(QLatin1String(name));
    return button;
}

QTableWidget* Table(QWidget* parent, const char* name, const QStringList& headers)
{
    auto* table = new QTableWidget(0, static_cast<int>(headers.size()), parent);
    table->setObjectName(QLatin1String(name));
    table->setHorizontalHeaderLabels(headers);
    table->horizontalHeader()->setStretchLastSection(true);
    table->verticalHeader()->hide();
    return table;
}

// Made without a parent, since setCellWidget gives the table ownership of the combo.
QComboBox* Combo(const QStringList& items, int index)
{
    auto* combo = new QComboBox;
    combo->addItems(items);
    combo->setCurrentIndex(index);
    return combo;
}

// A cell that was never given an item has a null item and reads as empty text, the same as a blank
// one.
QString Cell(const QTableWidget* table, int row, int column)
{
    const QTableWidgetItem* item = table->item(row, column);
    return item ? item->text() : QString();
}

// A cell without a combo counts as index 0, the first choice of its list.
int ComboIndex(const QTableWidget* table, int row, int column)
{
    const auto* combo = qobject_cast<const QComboBox*>(table->cellWidget(row, column));
    return combo ? combo->currentIndex() : 0;
}

// Picks the combo index from the type the value holds, as no separate type is read. Text, empty
// values and types not listed here come out as 0, "İfade".
int VariableType(const QVariant& value)
{
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::LongLong: return 1;
    case QMetaType::Double: return 2;
    case QMetaType::Bool: return 3;
    case QMetaType::QDate:
    case QMetaType::QDateTime: return 4;
    default: return 0;
    }
}

// The reverse of VariableText for the type chosen in the combo. Text that does not parse raises no
// error: numbers become 0 and dates an invalid QDateTime.
QVariant VariableValue(int type, const QString& text)
{
    switch (type) {
    case 1: return text.toLongLong();
    case 2: return QString(text).replace(QLatin1Char(','), QLatin1Char('.')).toDouble();
    // "1" is what VariableText writes for true, and "evet" may be typed in any case. Other text
    // means false.
    case 3: return text == QLatin1String("1") || text.compare(QStringLiteral("evet"), Qt::CaseInsensitive) == 0;
    case 4: return QDateTime::fromString(text, QStringLiteral("dd.MM.yyyy"));
    default: return text;
    }
}

// Writes dates and booleans in the form VariableValue parses, so a table that is loaded and
// applied unchanged keeps them. A time of day is dropped: 5 March 2024 14:30 shows as
// "05.03.2024".
QString VariableText(const QVariant& value)
{
    if (value.typeId() == QMetaType::QDateTime || value.typeId() == QMetaType::QDate)
        return value.toDateTime().toString(QStringLiteral("dd.MM.yyyy"));
    if (value.typeId() == QMetaType::Bool)
        return value.toBool() ? QStringLiteral("1") : QStringLiteral("0");
    return value.toString();
}

// What "Uygula" changes of a dataset, taken before and after for undo.
struct DatasetState {
    QString name, userName, sql;
    QList<ReportParam> params;
    QList<ReportField> fields;
    static DatasetState Of(const ReportDataset& ds)
    {
        const auto* q = dynamic_cast<const ReportQuery*>(&ds);
        // A user name equal to the name is recorded as empty, which is also how ShowCurrent
        // displays it. An untouched empty box therefore compares equal in ApplyDataset.
        return {ds.Name(), ds.UserName() == ds.Name() ? QString() : ds.UserName(), q ? q->SqlText() : QString(),
                ds.Params(), ds.Fields()};
    }
    void ApplyTo(ReportDataset& ds) const
    {
        // Name, user name and parameters are written for each kind of dataset, SQL only to a query
        // and fields only to a memory table. A query's field list is thus left alone by both apply
        // and undo.
        ds.SetName(name);
        ds.SetUserName(userName);
        ds.Params() = params;
        if (auto* q = dynamic_cast<ReportQuery*>(&ds))
            q->SetSql(sql);
        else if (auto* t = dynamic_cast<ReportMemTable*>(&ds))
            t->SetFields(fields);
    }
};

} // namespace

// The datasets as boxes on the data page, moved with the mouse.
class DataPage::PlacesView : public QWidget {
public:
    // Only stores the references: the owner is still being constructed when it creates this view,
    // so nothing may be called on it here.
    PlacesView(DataPage& owner, DesignDocument& doc) : QWidget(&owner), m_owner(owner), m_doc(doc)
    {
        setObjectName(QStringLiteral("dataPlaces"));
    }

    QRectF BoxOf(const ReportDataset* ds) const
    {
        // A title strip of 22 plus 14 for each field, with at most 12 fields counted: 3 fields
        // give a height of 64, and 12 or more give 190. paintEvent has to use the same limit and
        // step.
        return QRectF(ds->left, ds->top, kBoxWidth, 22 + 14 * std::min<qsizetype>(ds->Fields().size(), 12));
    }
    TReport::DataPage Page() const
    {
        // Supplies the default size without writing to the report, so that merely showing the page
        // does not change the document.
        return m_doc.Report().dataPage.name.isEmpty() ? kDefaultDataPage : m_doc.Report().dataPage;
    }
    QSize sizeHint() const override { return QSize(qCeil(Page().width), qCeil(Page().height)); }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.fillRect(rect(), QColor(0x90, 0x98, 0xA4));
        p.fillRect(QRectF(0, 0, Page().width, Page().height), Qt::white);
        // Drawn in list order, so where boxes overlap the later dataset lies on top.
        // mousePressEvent relies on this.
        for (const ReportDataset* ds : m_doc.Report().Datasets()) {
            const QRectF box = BoxOf(ds);
            p.fillRect(box, ds == m_owner.Current() ? QColor(0xC8, 0xDC, 0xF0) : QColor(0xF0, 0xF0, 0xF0));
            p.setPen(Qt::darkGray);
            p.drawRect(box);
            p.setPen(Qt::black);
            p.drawText(QRectF(box.left() + 4, box.top(), box.width() - 8, 20), Qt::AlignVCenter,
                       ds->UserName() + QStringLiteral(" (") + ds->KindName() + QLatin1Char(')'));
            const QStringList names = ds->FieldNames();
            // The text baselines start 34 below the top of the box, so the twelfth name sits at 34
            // + 14 * 11 = 188, just inside the full height of 190.
            for (int i = 0; i < std::min<qsizetype>(names.size(), 12); ++i)
                p.drawText(QPointF(box.left() + 8, box.top() + 34 + 14 * i), names[i]);
        }
    }
    void mousePressEvent(QMouseEvent* event) override
    {
        m_drag = nullptr;
        const QList<ReportDataset*>& list = m_doc.Report().Datasets();
        // Searched from the end because the last box is painted on top, so a click on overlapping
        // boxes takes the one the user sees.
        for (auto it = list.rbegin(); it != list.rend(); ++it) {
            if (BoxOf(*it).contains(event->position())) {
                m_drag = *it;
                m_startPlace = QPointF((*it)->left, (*it)->top);
                // The distance from the box corner to the pointer, kept through the drag so the
                // box does not jump. A box at (100, 50) pressed at (110, 65) gives (10, 15); with
                // the pointer at (210, 115) its corner is then at (200, 100).
                m_grab = event->position() - m_startPlace;
                // A change of row makes the form show this dataset, and entries not yet applied to
                // the previous one are lost.
                m_owner.SelectDataset(*it);
                return;
            }
        }
    }
    void mouseMoveEvent(QMouseEvent* event) override
    {
        if (!m_drag)
            return;
        const QPointF at = event->position() - m_grab;
        // Places are whole numbers and not below 0. They are written straight to the dataset for a
        // live picture; mouseReleaseEvent takes them back before making the edit.
        m_drag->left = std::max(0.0, std::round(at.x()));
        m_drag->top = std::max(0.0, std::round(at.y()));
        update();
    }
    void mouseReleaseEvent(QMouseEvent*) override
    {
        // Ends the drag first, so that none of the exits below leaves a dataset held.
        ReportDataset* ds = std::exchange(m_drag, nullptr);
        if (!ds)
            return;
        const QPointF after(ds->left, ds->top);
        const QPointF before = m_startPlace;
        // The starting place is put back so that the whole drag becomes one edit, going from the
        // old place to the new one.
        ds->left = before.x();
        ds->top = before.y();
        // A plain click, or a drag that returns to its start, selects the box without adding an
        // undo step.
        if (after == before)
            return;
        TReport* report = &m_doc.Report();
        // Copied before the edit so that undo can also restore a data page without a name, after
        // the forward step has filled in the default one.
        const TReport::DataPage page = report->dataPage;
        // Both steps hold plain pointers, so the report and the dataset have to stay alive for as
        // long as the edit can be undone or redone.
        m_doc.Edit(QStringLiteral("Veri Kümesi Taşı"),
                   [report, ds, after] {
                       if (report->dataPage.name.isEmpty())
                           report->dataPage = kDefaultDataPage;
                       ds->left = after.x();
                       ds->top = after.y();
                   },
                   [report, ds, before, page] {
                       report->dataPage = page;
                       ds->left = before.x();
                       ds->top = before.y();
                   });
    }

private:
    DataPage& m_owner;
    DesignDocument& m_doc;
    // Set only between a press on a box and the release; null means that mouse moves are ignored.
    ReportDataset* m_drag = nullptr;
    QPointF m_grab;
    // The corner of the box at the press: the place that undo returns to and the measure of
    // whether it moved at all.
    QPointF m_startPlace;
};

DataPage::DataPage(DesignDocument& doc, QWidget* parent)
    : QWidget(parent), m_doc(doc), m_places(new PlacesView(*this, doc)), m_list(new QListWidget(this)),
      m_name(new QLineEdit(this)), m_userName(new QLineEdit(this)), m_sql(new TSynSQLEdit(this)),
      m_params(Table(this, "paramTable", {QStringLiteral("Ad"), QStringLiteral("Bağlantı"), QStringLiteral("Değer / İfade"), QStringLiteral("Ana Veri Kümesi")})),
      m_fields(Table(this, "fieldTable", {QStringLiteral("Alan"), QStringLiteral("Tür"), QStringLiteral("Uzunluk")})),
      m_variables(Table(this, "variableTable", {QStringLiteral("Ad"), QStringLiteral("Tür"), QStringLiteral("Değer / İfade")}))
{
    m_list->setObjectName(QStringLiteral("datasetList"));
    m_name->setObjectName(QStringLiteral("datasetName"));
    m_userName->setObjectName(QStringLiteral("datasetUserName"));
    m_sql->setObjectName(QStringLiteral("datasetSql"));

    auto* scroll = new QScrollArea(this);
    scroll->setWidget(m_places);
    // A scroll area leaves its widget's size alone by default, so the view is sized by hand here
    // and again in Reload.
    m_places->resize(m_places->sizeHint());

    auto* datasetButtons = new QHBoxLayout;
    // The three slots share one signature, which the list needs because its tuples must be of one
    // type. ReadFields and ApplyDataset return bool and are connected separately.
    for (auto [name, caption, slot] : {std::tuple{"addQuery", "Sorgu Ekle", &DataPage::AddQuery},
                                       std::tuple{"addTable", "Tablo Ekle", &DataPage::AddTable},
                                       std::tuple{"deleteDataset", "Sil", &DataPage::DeleteDataset}}) {
        QPushButton* button = Button(this, name, caption);
        connect(button, &QPushButton::clicked, this, slot);
        datasetButtons->addWidget(button);
    }
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Ad"), m_name);
    form->addRow(QStringLiteral("Kullanıcı Adı"), m_userName);
    form->addRow(QStringLiteral("SQL"), m_sql);
    form->addRow(QStringLiteral("Parametreler"), m_params);
    form->addRow(QStringLiteral("Alanlar"), m_fields);
    auto* formButtons = new QHBoxLayout;
    QPushButton* addParam = Button(this, "addParam", "Parametre Ekle");
    QPushButton* addField = Button(this, "addField", "Alan Ekle");
    QPushButton* readFields = Button(this, "fieldsButton", "Alanları Oku");
    QPushButton* apply = Button(this, "applyDataset", "Uygula");
    connect(addParam, &QPushButton::clicked, this, &DataPage::AddParam);
    connect(addField, &QPushButton::clicked, this, &DataPage::AddField);
    connect(readFields, &QPushButton::clicked, this, &DataPage::ReadFields);
    connect(apply, &QPushButton::clicked, this, &DataPage::ApplyDataset);
    for (QPushButton* button : {addParam, addField, readFields, apply})
        formButtons->addWidget(button);

    auto* datasets = new QGroupBox(QStringLiteral("Veri Kümeleri"), this);
    auto* datasetsLayout = new QVBoxLayout(datasets);
    datasetsLayout->addWidget(m_list);
    datasetsLayout->addLayout(datasetButtons);
    datasetsLayout->addLayout(form);
    datasetsLayout->addLayout(formButtons);

    auto* variables = new QGroupBox(QStringLiteral("Değişkenler"), this);
    auto* variablesLayout = new QVBoxLayout(variables);
    variablesLayout->addWidget(m_variables);
    auto* variableButtons = new QHBoxLayout;
    QPushButton* addVariable = Button(this, "addVariable", "Değişken Ekle");
    QPushButton* deleteVariable = Button(this, "deleteVariable", "Değişken Sil");
    QPushButton* applyVariables = Button(this, "applyVariables", "Uygula");
    connect(addVariable, &QPushButton::clicked, this, &DataPage::AddVariable);
    // Takes the row out of the table only; the report keeps the variable until ApplyVariables
    // runs.
    connect(deleteVariable, &QPushButton::clicked, this, [this] { m_variables->removeRow(m_variables->currentRow()); });
    connect(applyVariables, &QPushButton::clicked, this, &DataPage::ApplyVariables);
    for (QPushButton* button : {addVariable, deleteVariable, applyVariables})
        variableButtons->addWidget(button);
    variablesLayout->addLayout(variableButtons);

    auto* side = new QWidget(this);
    auto* sideLayout = new QVBoxLayout(side);
    sideLayout->setContentsMargins(0, 0, 0, 0);
    sideLayout->addWidget(datasets, 3);
    sideLayout->addWidget(variables, 1);
    auto* split = new QSplitter(this);
    split->addWidget(scroll);
    split->addWidget(side);
    split->setStretchFactor(0, 2);
    split->setStretchFactor(1, 1);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(split);
    // Covers both ways of selecting, by list and by box: the form is refilled and the boxes are
    // repainted to move the highlight.
    connect(m_list, &QListWidget::currentRowChanged, this, [this] {
        ShowCurrent();
        m_places->update();
    });
    Reload();
}

// Null when no row is selected or the row lies past the report's datasets, so callers have to test
// the result.
ReportDataset* DataPage::Current() const
{
    const int row = m_list->currentRow();
    const QList<ReportDataset*>& list = m_doc.Report().Datasets();
    return row >= 0 && row < list.size() ? list[row] : nullptr;
}

// The dataset's row has to be in the list already. One that is not in the report gives index -1,
// which clears the selection.
void DataPage::SelectDataset(ReportDataset* dataset)
{
    m_list->setCurrentRow(static_cast<int>(m_doc.Report().Datasets().indexOf(dataset)));
}

// Rebuilds the list, the form and the variable table from the report, so entries that were not
// applied are discarded. The selection is kept by position, not by dataset.
void DataPage::Reload()
{
    const int row = m_list->currentRow();
    // Clearing and filling would otherwise signal row changes and run ShowCurrent against a
    // half-built list. It is called once afterwards instead.
    m_list->blockSignals(true);
    m_list->clear();
    for (const ReportDataset* ds : m_doc.Report().Datasets())
        m_list->addItem(ds->UserName() == ds->Name() ? ds->Name() : ds->Name() + QStringLiteral(" - ") + ds->UserName());
    // If the last of four rows was selected and one dataset went, min(3, 2) selects the new last
    // row. With no selection or an empty list the result is -1.
    m_list->setCurrentRow(std::min(row, m_list->count() - 1));
    m_list->blockSignals(false);
    ShowCurrent();
    const ReportVariables& variables = m_doc.Report().Variables();
    m_variables->setRowCount(0);
    for (int i = 0; i < variables.Count(); ++i) {
        m_variables->insertRow(i);
        m_variables->setItem(i, 0, new QTableWidgetItem(variables.At(i).name));
        m_variables->setCellWidget(i, 1, Combo(kVariableTypes, VariableType(variables.At(i).value)));
        m_variables->setItem(i, 2, new QTableWidgetItem(VariableText(variables.At(i).value)));
    }
    m_places->resize(m_places->sizeHint());
    m_places->update();
}

// Fills the form from the selected dataset. With none selected the casts of a null pointer give
// null too, so the same lines blank the boxes and disable the SQL editor and both tables.
void DataPage::ShowCurrent()
{
    const ReportDataset* ds = Current();
    const auto* query = dynamic_cast<const ReportQuery*>(ds);
    m_name->setText(ds ? ds->Name() : QString());
    m_userName->setText(ds && ds->UserName() != ds->Name() ? ds->UserName() : QString());
    m_sql->setPlainText(query ? query->SqlText() : QString());
    // SQL and parameters can be edited only for a query, fields only for a memory table. A query's
    // fields are still listed, but read-only.
    m_sql->setEnabled(query);
    m_params->setEnabled(query);
    m_fields->setEnabled(dynamic_cast<const ReportMemTable*>(ds));
    // Emptied before the early return, so rows of the previous dataset do not remain when nothing
    // is selected.
    m_params->setRowCount(0);
    m_fields->setRowCount(0);
    if (!ds)
        return;
    for (const ReportParam& p : ds->Params()) {
        const int row = m_params->rowCount();
        m_params->insertRow(row);
        m_params->setItem(row, 0, new QTableWidgetItem(p.name));
        m_params->setCellWidget(row, 1, Combo(kBindings, static_cast<int>(p.binding)));
        m_params->setItem(row, 2, new QTableWidgetItem(p.value.toString()));
        m_params->setItem(row, 3, new QTableWidgetItem(p.master));
    }
    for (const ReportField& f : ds->Fields()) {
        const int row = m_fields->rowCount();
        m_fields->insertRow(row);
        m_fields->setItem(row, 0, new QTableWidgetItem(f.name));
        m_fields->setItem(row, 1, new QTableWidgetItem(QString::number(f.type)));
        m_fields->setItem(row, 2, new QTableWidgetItem(QString::number(f.size)));
    }
}

void DataPage::AddQuery()
{
    auto query = std::make_unique<ReportQuery>(m_doc.NewName(QStringLiteral("Sorgu")));
    // Starts from the report's default connection, as ReadFields refuses a query that has none.
    query->SetConnection(m_doc.Report().defaultConnection);
    // The plain pointer is taken before the move, which leaves the unique_ptr empty; it is needed
    // to select the new dataset.
    ReportDataset* raw = query.get();
    edits::InsertDataset(m_doc, std::move(query));
    SelectDataset(raw);
}

void DataPage::AddTable()
{
    auto table = std::make_unique<ReportMemTable>(m_doc.NewName(QStringLiteral("Tablo")));
    ReportDataset* raw = table.get();
    edits::InsertDataset(m_doc, std::move(table));
    SelectDataset(raw);
}

void DataPage::DeleteDataset()
{
    if (ReportDataset* ds = Current())
        edits::RemoveDataset(m_doc, ds);
}

// Finds a query's columns by opening a wrapped form of its SQL that returns no rows. The wrapped
// SQL and the temporary parameter values are set directly on the query, not through an edit, so
// they add no undo step and must be put back before returning.
bool DataPage::ReadFields()
{
    auto* query = dynamic_cast<ReportQuery*>(Current());
    if (!query)
        return false;
    // The query is opened from its stored SQL, so what is in the form has to be stored first. A
    // refused name stops the reading here.
    if (!ApplyDataset())
        return false;
    if (!query->GetConnection()) {
        ShowError(QStringLiteral("Alanlar okunamadı"), QStringLiteral("Sorgunun bağlantısı yok."));
        return false;
    }
    // Copies taken after the apply, so the restore below brings back what the user has just
    // entered.
    const QString sql = query->SqlText();
    const QList<ReportParam> params = query->Params();
    // No rows are needed, only the columns; parameters not given by value are null here.
    for (ReportParam& p : query->Params())
        p.current = p.binding == ReportParam::Value ? p.value : QVariant();
    // The line breaks around the SQL matter: if it ends in a "--" comment, the closing bracket
    // would otherwise become part of that comment.
    query->SetSql(QStringLiteral("SELECT * FROM (\n%1\n) ZDALANLAR WHERE 1 = 0").arg(sql));
    QString error;
    try {
        // Closed first, so that a result left open from earlier SQL is not taken for the new one.
        query->Close();
        query->Open();
    } catch (const DbError& e) {
        error = e.Message();
    }
    // Reached after success and after a database error alike, so the query has its own SQL and
    // parameters back before any message is shown.
    query->Close();
    query->SetSql(sql);
    query->Params() = params;
    if (!error.isEmpty()) {
        ShowError(QStringLiteral("Sorgu açılamadı"), error);
        return false;
    }
    emit DatasetsChanged();
    ShowCurrent();
    m_places->update();
    return true;
}

// Returns false when no dataset is selected or the name is refused, and true when the form matches
// the dataset, even if no edit was needed. ReadFields depends on that to go on with an unchanged
// query.
bool DataPage::ApplyDataset()
{
    ReportDataset* ds = Current();
    if (!ds)
        return false;
    // Starting from the current state keeps what the form cannot change, such as a query's fields,
    // equal in the comparison below.
    DatasetState after = DatasetState::Of(*ds);
    after.name = m_name->text().trimmed();
    after.userName = m_userName->text().trimmed();
    after.sql = m_sql->toPlainText();
    // The dataset itself is passed along so that keeping its present name does not count as a
    // clash.
    if (after.name.isEmpty() || m_doc.NameInUse(after.name, ds)) {
        ShowMsg(QStringLiteral("Uyarı"), QStringLiteral("Ad kullanılamaz"),
                after.name.isEmpty() ? QStringLiteral("Ad boş olamaz.") : QStringLiteral("\"%1\" adı raporda zaten kullanılıyor.").arg(after.name),
                glyph::kWarning);
        return false;
    }
    after.params.clear();
    for (int row = 0; row < m_params->rowCount(); ++row) {
        ReportParam p;
        p.name = Cell(m_params, row, 0).trimmed();
        // Rows without a name are skipped, so blanking the name is how a parameter is removed. The
        // same holds for fields below.
        if (p.name.isEmpty())
            continue;
        // The table has no column for the type, so it is carried over from the parameter of the
        // same name. A renamed parameter starts with the default type.
        if (const ReportParam* old = ds->FindParam(p.name))
            p.type = old->type;
        p.binding = static_cast<ReportParam::Binding>(ComboIndex(m_params, row, 1));
        p.value = Cell(m_params, row, 2);
        p.master = Cell(m_params, row, 3).trimmed();
        after.params << p;
    }
    if (dynamic_cast<ReportMemTable*>(ds)) {
        after.fields.clear();
        for (int row = 0; row < m_fields->rowCount(); ++row) {
            const QString name = Cell(m_fields, row, 0).trimmed();
            // Type and length are typed as numbers; text that is not a number becomes 0.
            if (!name.isEmpty())
                after.fields << ReportField{name, static_cast<TFieldType>(Cell(m_fields, row, 1).toInt()), Cell(m_fields, row, 2).toInt(), false};
        }
    }
    const DatasetState before = DatasetState::Of(*ds);
    // Compares by position, so reordered parameters or fields count as a change. A parameter's
    // type is left out because it was only copied over.
    const auto same = [](const DatasetState& a, const DatasetState& b) {
        if (a.name != b.name || a.userName != b.userName || a.sql != b.sql || a.params.size() != b.params.size()
            || a.fields.size() != b.fields.size())
            return false;
        for (int i = 0; i < a.params.size(); ++i)
            if (a.params[i].name != b.params[i].name || a.params[i].binding != b.params[i].binding
                || a.params[i].value != b.params[i].value || a.params[i].master != b.params[i].master)
                return false;
        for (int i = 0; i < a.fields.size(); ++i)
            if (a.fields[i].name != b.fields[i].name || a.fields[i].type != b.fields[i].type || a.fields[i].size != b.fields[i].size)
                return false;
        return true;
    };
    if (same(before, after))
        return true;
    // Both states are captured by value, so later changes in the form or the dataset do not alter
    // what undo and redo write.
    m_doc.Edit(QStringLiteral("Veri Kümesi"), [ds, after] { after.ApplyTo(*ds); }, [ds, before] { before.ApplyTo(*ds); });
    return true;
}

// Adds a table row only. It has no name yet, so ApplyDataset passes over it until one is typed.
void DataPage::AddParam()
{
    const int row = m_params->rowCount();
    m_params->insertRow(row);
    m_params->setItem(row, 0, new QTableWidgetItem);
    m_params->setCellWidget(row, 1, Combo(kBindings, 0));
    m_params->setItem(row, 2, new QTableWidgetItem);
    m_params->setItem(row, 3, new QTableWidgetItem);
}

void DataPage::AddField()
{
    const int row = m_fields->rowCount();
    m_fields->insertRow(row);
    m_fields->setItem(row, 0, new QTableWidgetItem);
    m_fields->setItem(row, 1, new QTableWidgetItem(QString::number(ftString)));
    m_fields->setItem(row, 2, new QTableWidgetItem(QStringLiteral("0")));
}

void DataPage::AddVariable()
{
    // Names are taken from the table rather than the report, so variables added but not yet
    // applied count as used.
    QStringList names;
    for (int row = 0; row < m_variables->rowCount(); ++row)
        names << Cell(m_variables, row, 0);
    int n = 1;
    // Takes the lowest free number, ignoring case: with Degisken1 and Degisken3 present the new
    // one is Degisken2.
    while (names.contains(QStringLiteral("Degisken%1").arg(n), Qt::CaseInsensitive))
        ++n;
    const int row = m_variables->rowCount();
    m_variables->insertRow(row);
    m_variables->setItem(row, 0, new QTableWidgetItem(QStringLiteral("Degisken%1").arg(n)));
    m_variables->setCellWidget(row, 1, Combo(kVariableTypes, 0));
    m_variables->setItem(row, 2, new QTableWidgetItem);
}

// Builds a complete new set from the table and swaps it in as one edit. A variable whose row was
// deleted or has no name is therefore gone from the report afterwards.
bool DataPage::ApplyVariables()
{
    ReportVariables after;
    for (int row = 0; row < m_variables->rowCount(); ++row) {
        const QString name = Cell(m_variables, row, 0).trimmed();
        if (name.isEmpty())
            continue;
        // Stops before the edit is made, so a duplicate name leaves all the report's variables as
        // they were.
        if (after.Contains(name)) {
            ShowMsg(QStringLiteral("Uyarı"), QStringLiteral("Ad kullanılamaz"),
                    QStringLiteral("\"%1\" değişkeni iki kez tanımlanmış.").arg(name), glyph::kWarning);
            return false;
        }
        after.Set(name, VariableValue(ComboIndex(m_variables, row, 1), Cell(m_variables, row, 2)));
    }
    TReport* report = &m_doc.Report();
    const ReportVariables before = report->Variables();
    m_doc.Edit(QStringLiteral("Değişkenler"), [report, after] { report->Variables() = after; },
               [report, before] { report->Variables() = before; });
    return true;
}

} // namespace zd
