/*
 * Shows a list of rows as a two-column table, captions on the left and values on the right, where
 * a value is the row's own or the current record's field. RowsModel answers the view from the
 * grid's rows, RowDelegate makes the editors, and both store through TcxEditorRow::SetValue. There
 * are two ways to refresh. RowsChanged resets the model and rebuilds the placed widgets when rows,
 * layout or record change; RowValueChanged and RecordValuesChanged update what is there, so that
 * an open editor survives. Widgets may be placed only after the model reset, because the reset
 * drops them.
 */
#include "platform/ui/verticalgrid.h"

#include "platform/db/dataset.h"
#include "platform/text/displayformat.h"
#include "platform/ui/calcedit.h"
#include "platform/ui/gridcolumnkinds.h"

#include <QComboBox>
#include <QDateEdit>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

namespace zd {

namespace {

const QColor kCaptionBackground(0xEE, 0xF1, 0xF6);
const QColor kCategoryBackground(0xD8, 0xE0, 0xEC);
// Taken off the column width when a picture is scaled, and added to its height in the size hint.
constexpr int kPictureMargin = 4;
constexpr int kButtonWidth = 22;

// Table model over the rows that are shown at the moment. It keeps no list of its own, so a model
// row is just a place in Shown(); a change to the set of shown rows must be followed by Reset, or
// the view's indexes point at other rows.
class RowsModel : public QAbstractTableModel {
public:
    explicit RowsModel(TcxVerticalGrid& grid) : QAbstractTableModel(&grid), m_grid(grid) {}

    QList<TcxEditorRow*> Shown() const
    {
        QList<TcxEditorRow*> rows;
        for (TcxEditorRow* row : m_grid.Rows())
            if (row->Shown())
                rows << row;
        return rows;
    }
    // Nothing happens between the two calls because the rows have already changed by then. The
    // reset makes the view drop its indexes, open editors and placed widgets.
    void Reset()
    {
        beginResetModel();
        endResetModel();
    }
    // A row that is hidden or edited as a partner is not found in Shown(), and no signal is sent
    // for it.
    void ValueChanged(TcxEditorRow* row)
    {
        if (const int i = static_cast<int>(Shown().indexOf(row)); i >= 0)
            emit dataChanged(index(i, 0), index(i, 1));
    }
    // Gives null for a number outside the list, including the -1 of an invalid index.
    TcxEditorRow* RowAt(int row) const { return Shown().value(row, nullptr); }

    int rowCount(const QModelIndex& parent) const override { return parent.isValid() ? 0 : static_cast<int>(Shown().size()); }
    int columnCount(const QModelIndex& parent) const override { return parent.isValid() ? 0 : 2; }

    QVariant data(const QModelIndex& index, int role) const override
    {
        TcxEditorRow* row = RowAt(index.row());
        if (!row)
            return QVariant();
        // Category rows are answered completely here: the arrow and caption in column 0, a bold
        // font and a background, and nothing for other roles.
        if (row->Kind() == TcxEditorRow::Category) {
            if (role == Qt::DisplayRole && index.column() == 0)
                return (row->Expanded() ? QStringLiteral("▾ ") : QStringLiteral("▸ ")) + row->Caption();
            if (role == Qt::FontRole) {
                QFont font = m_grid.font();
                font.setBold(true);
                return font;
            }
            return role == Qt::BackgroundRole ? QVariant(kCategoryBackground) : QVariant();
        }
        if (index.column() == 0) {
            if (role == Qt::DisplayRole)
                return row->Partner() ? row->Caption() + QStringLiteral(" / ") + row->Partner()->Caption() : row->Caption();
            return role == Qt::BackgroundRole ? QVariant(kCaptionBackground) : QVariant();
        }
        if (row->Highlighted() && role == Qt::FontRole) {
            QFont font = m_grid.font();
            font.setBold(true);
            return font;
        }
        if (row->Highlighted() && role == Qt::BackgroundRole)
            return m_grid.palette().color(QPalette::Highlight).lighter(170);
        if (row->Kind() == TcxEditorRow::Picture) {
            if (role == Qt::DecorationRole) {
                // The picture is scaled to the present width of the value column, so it is worked
                // out again at each request.
                const int width = m_grid.View()->columnWidth(1) - kPictureMargin;
                const QPixmap picture = ScaledPicture(row->Value(), QSize(width, row->PictureHeight()));
                return picture.isNull() ? QVariant() : QVariant(picture);
            }
            // With rows sized to their contents this hint sets the line height: a picture height
            // of 80 gives 84.
            if (role == Qt::SizeHintRole)
                return QSize(-1, row->PictureHeight() + kPictureMargin);
            return QVariant();
        }
        // Only the swatch is answered here; the hex text of a colour comes from the common display
        // and edit roles below.
        if (row->Kind() == TcxEditorRow::Color && role == Qt::DecorationRole) {
            const QColor color = row->Value().value<QColor>();
            if (!color.isValid())
                return QVariant();
            QPixmap swatch(14, 14);
            swatch.fill(color);
            return swatch;
        }
        if (row->Kind() == TcxEditorRow::CheckBox) {
            if (role == Qt::CheckStateRole)
                return row->Value().toBool() ? Qt::Checked : Qt::Unchecked;
            return QVariant();
        }
        if (role == Qt::DisplayRole)
            return row->DisplayText();
        // A colour is edited as text such as #ff0000, which setData turns back into a colour.
        if (role == Qt::EditRole)
            return row->Kind() == TcxEditorRow::Color ? QVariant(row->DisplayText()) : row->Value();
        if (role == Qt::TextAlignmentRole && (row->Kind() == TcxEditorRow::Integer || row->Kind() == TcxEditorRow::Float || row->Kind() == TcxEditorRow::Calc))
            return QVariant::fromValue(Qt::Alignment(Qt::AlignRight | Qt::AlignVCenter));
        return QVariant();
    }

    // Decides what the view may do with a cell. A row that takes no focus is merely enabled, which
    // also keeps it from being selected. Categories, pictures, fonts and double rows are never
    // edited by the delegate: a font changes through its part rows and a double row through its
    // placed editors.
    Qt::ItemFlags flags(const QModelIndex& index) const override
    {
        TcxEditorRow* row = RowAt(index.row());
        if (!row)
            return Qt::NoItemFlags;
        if (!row->Focusable())
            return Qt::ItemIsEnabled;
        Qt::ItemFlags result = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
        const bool shownOnly = row->Kind() == TcxEditorRow::Category || row->Kind() == TcxEditorRow::Picture
                               || row->Kind() == TcxEditorRow::Font || row->Partner();
        if (index.column() == 1 && !row->ReadOnly() && !shownOnly)
            result |= row->Kind() == TcxEditorRow::CheckBox ? Qt::ItemIsUserCheckable : Qt::ItemIsEditable;
        return result;
    }

    // Stores an edit of the value column and answers false for captions, read-only rows and rows
    // without focus. The check repeats part of flags() because code can call the model directly,
    // without asking for the flags first.
    bool setData(const QModelIndex& index, const QVariant& value, int role) override
    {
        TcxEditorRow* row = RowAt(index.row());
        if (!row || index.column() != 1 || row->ReadOnly() || !row->Focusable())
            return false;
        if (role == Qt::CheckStateRole)
            return row->SetValue(value.toInt() == Qt::Checked);
        if (role == Qt::EditRole && row->Kind() == TcxEditorRow::Color) {
            const QString text = value.toString().trimmed();
            if (!text.isEmpty() && !QColor::isValidColorName(text))
                return false;
            // Empty text means no colour and is stored as an invalid QColor; unknown names were
            // refused above, so the old value stays.
            return row->SetValue(text.isEmpty() ? QColor() : QColor(text));
        }
        return role == Qt::EditRole && row->SetValue(value);
    }

private:
    TcxVerticalGrid& m_grid;
};

// A row whose value is the key of an item it shows by text.
bool IsKeyed(const TcxEditorRow& row)
{
    return row.Kind() == TcxEditorRow::Lookup || row.Kind() == TcxEditorRow::ImageCombo;
}

// Dates edit in a calendar box, pick lists in a combo box; the rest as Qt edits them.
class RowDelegate : public QStyledItemDelegate {
public:
    RowDelegate(RowsModel& model, QObject* parent) : QStyledItemDelegate(parent), m_model(model) {}

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        TcxEditorRow* row = m_model.RowAt(index.row());
        if (row && row->Kind() == TcxEditorRow::PickList) {
            auto* combo = new QComboBox(parent);
            // The list is only an offer: a text that is not in it can be typed and is stored as it
            // is.
            combo->setEditable(true);
            combo->addItems(row->Items());
            return combo;
        }
        if (row && row->Kind() == TcxEditorRow::Lookup) {
            auto* combo = new QComboBox(parent);
            for (const auto& [key, text] : row->LookupItems())
                combo->addItem(text, key);
            return combo;
        }
        if (row && row->Kind() == TcxEditorRow::ImageCombo) {
            auto* combo = new TcxImageComboBox(parent);
            for (const auto& [key, text] : row->LookupItems())
                combo->AddItem({text, key, -1});
            return combo;
        }
        if (row && row->Kind() == TcxEditorRow::Calc)
            return new TcxCalcEdit(parent);
        if (row && row->Kind() == TcxEditorRow::Date) {
            auto* edit = new QDateEdit(parent);
            edit->setCalendarPopup(true);
            edit->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
            return edit;
        }
        return QStyledItemDelegate::createEditor(parent, option, index);
    }

    void setEditorData(QWidget* editor, const QModelIndex& index) const override
    {
        TcxEditorRow* row = m_model.RowAt(index.row());
        // Keyed rows must be handled before the general combo box branch, which works with the
        // visible text and would ignore the key.
        if (auto* combo = qobject_cast<QComboBox*>(editor); combo && row && IsKeyed(*row)) {
            const QVariant key = index.data(Qt::EditRole);
            int found = -1;
            // Keys are compared as text, as DisplayText does it. The loop stops at the first
            // match; with none, found stays -1 and the box shows no choice.
            for (int i = 0; i < combo->count() && found < 0; ++i)
                if (combo->itemData(i).toString() == key.toString())
                    found = i;
            combo->setCurrentIndex(found);
            return;
        }
        if (auto* combo = qobject_cast<QComboBox*>(editor)) {
            combo->setCurrentText(index.data(Qt::EditRole).toString());
            return;
        }
        if (auto* calc = qobject_cast<TcxCalcEdit*>(editor)) {
            const QVariant value = index.data(Qt::EditRole);
            // An empty value leaves the editor blank instead of showing 0.
            if (value.isNull() || !value.isValid())
                calc->clear();
            else
                calc->SetValue(value.toDouble());
            return;
        }
        if (auto* date = qobject_cast<QDateEdit*>(editor)) {
            const QVariant value = index.data(Qt::EditRole);
            // QDateEdit cannot be empty, so a missing value starts at today.
            date->setDate(value.isNull() ? QDate::currentDate() : value.toDate());
            return;
        }
        QStyledItemDelegate::setEditorData(editor, index);
    }

    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override
    {
        TcxEditorRow* row = m_model.RowAt(index.row());
        if (auto* combo = qobject_cast<QComboBox*>(editor); combo && row && IsKeyed(*row)) {
            // With nothing chosen the model is left alone, so a key that has no entry in the list
            // is not overwritten.
            if (combo->currentIndex() >= 0)
                model->setData(index, combo->currentData());
            return;
        }
        if (auto* combo = qobject_cast<QComboBox*>(editor)) {
            model->setData(index, combo->currentText());
            return;
        }
        // A text that is no number or sum is not stored.
        if (auto* calc = qobject_cast<TcxCalcEdit*>(editor)) {
            if (const std::optional<double> value = calc->Value())
                model->setData(index, *value);
            return;
        }
        if (auto* date = qobject_cast<QDateEdit*>(editor)) {
            // The calendar box edits a day; the value is stored as a date-time at midnight.
            model->setData(index, QDateTime(date->date(), QTime(0, 0)));
            return;
        }
        QStyledItemDelegate::setModelData(editor, model, index);
    }

private:
    RowsModel& m_model;
};

// One editor of a double row (a date or a number), storing into its row when the user
// leaves it changed.
// Puts the row's value into its double-row editor.
void ShowPartValue(TcxEditorRow& row, QWidget* editor)
{
    // A null editor fails both casts and is passed over, which covers an editor that a caller did
    // not find by its name.
    if (auto* date = qobject_cast<QDateEdit*>(editor)) {
        const QVariant value = row.Value();
        date->setDate(value.isNull() ? QDate::currentDate() : value.toDate());
    } else if (auto* calc = qobject_cast<TcxCalcEdit*>(editor)) {
        // The text must be exactly DisplayText, because PartEditor compares with it to tell
        // whether the user changed anything.
        calc->setText(row.DisplayText());
    }
}

// Makes one of the two editors of a double row: a calendar box for dates, a calculator box for the
// other kinds. The editor stores straight into its row, past the model and the delegate, so
// read-only has to be set on it here.
QWidget* PartEditor(TcxEditorRow& row, QWidget* parent)
{
    QWidget* editor = nullptr;
    if (row.Kind() == TcxEditorRow::Date || row.Kind() == TcxEditorRow::DateTime) {
        auto* date = new QDateEdit(parent);
        date->setCalendarPopup(true);
        date->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
        date->setReadOnly(row.ReadOnly());
        QObject::connect(date, &QDateEdit::editingFinished, &row, [&row, date] {
            // editingFinished also comes when the user leaves the editor without a change; the
            // comparison keeps that from opening an edit and reporting a value.
            if (date->date() != row.Value().toDate())
                row.SetValue(QDateTime(date->date(), QTime(0, 0)));
        });
        editor = date;
    } else {
        auto* calc = new TcxCalcEdit(parent);
        calc->setAlignment(Qt::AlignRight);
        calc->setReadOnly(row.ReadOnly());
        QObject::connect(calc, &TcxCalcEdit::editingFinished, &row, [&row, calc] {
            // Text that gives no number is not stored, and neither is unchanged text. With 3 shown
            // and 12 typed, "12" differs from "3" and 12 is stored, as a double even for an
            // integer row.
            if (const std::optional<double> typed = calc->Value(); typed && calc->text() != row.DisplayText())
                row.SetValue(*typed);
        });
        editor = calc;
    }
    ShowPartValue(row, editor);
    // ShowCellValues finds the editor by this name, so the two must build it in the same way.
    editor->setObjectName(row.objectName() + QStringLiteral("Editor"));
    return editor;
}

// Chooses the row kind for a field's type. ftDate is tested before IsDateTimeType, so a plain date
// becomes a Date row whatever the second test answers; a type that matches nothing is shown as
// text.
TcxEditorRow::EditorKind KindOfField(const TField& field)
{
    const TFieldType type = field.DataType();
    if (type == ftBoolean)
        return TcxEditorRow::CheckBox;
    if (IsIntegerType(type))
        return TcxEditorRow::Integer;
    if (IsFloatType(type))
        return TcxEditorRow::Float;
    if (type == ftDate)
        return TcxEditorRow::Date;
    if (IsDateTimeType(type))
        return TcxEditorRow::DateTime;
    return TcxEditorRow::Text;
}

} // namespace

// The grid is the QObject parent and is also held by reference, so a row must not outlive it. A
// setter that emits Changed leads to a full RowsChanged; code that sets several things at once
// blocks the signals meanwhile.
TcxEditorRow::TcxEditorRow(TcxVerticalGrid& grid, const QString& name) : QObject(&grid), m_grid(grid)
{
    setObjectName(name);
    connect(this, &TcxEditorRow::Changed, &grid, &TcxVerticalGrid::RowsChanged);
}

void TcxEditorRow::SetCaption(const QString& caption)
{
    m_caption = caption;
    emit Changed();
}

void TcxEditorRow::SetKind(EditorKind kind)
{
    m_kind = kind;
    emit Changed();
}

void TcxEditorRow::SetFieldName(const QString& fieldName)
{
    m_fieldName = fieldName;
    emit Changed();
}

void TcxEditorRow::SetItems(const QStringList& items)
{
    // No Changed is needed: the items are read when the delegate makes an editor.
    m_items = items;
}

void TcxEditorRow::SetDisplayFormat(const QString& format)
{
    m_displayFormat = format;
    emit Changed();
}

void TcxEditorRow::SetReadOnly(bool readOnly)
{
    m_readOnly = readOnly;
    emit Changed();
}

void TcxEditorRow::SetVisible(bool visible)
{
    m_visible = visible;
    emit Changed();
}

void TcxEditorRow::SetCategoryRow(TcxEditorRow* category)
{
    m_category = category;
    emit Changed();
}

void TcxEditorRow::SetExpanded(bool expanded)
{
    m_expanded = expanded;
    emit Changed();
}

void TcxEditorRow::SetHighlighted(bool highlighted)
{
    m_highlighted = highlighted;
    emit Changed();
}

void TcxEditorRow::SetFocusable(bool focusable)
{
    m_focusable = focusable;
    emit Changed();
}

void TcxEditorRow::SetHasButton(bool hasButton)
{
    m_hasButton = hasButton;
    emit Changed();
}

void TcxEditorRow::SetPictureHeight(int height)
{
    m_pictureHeight = height;
    emit Changed();
}

// Joins two rows into one line. The partner must not be null. The back link set here makes the
// partner's Shown() false, while this row draws both captions and both editors. The widths are
// stretch factors and not pixels: 25 and 55 share the cell in that ratio.
void TcxEditorRow::SetPartner(TcxEditorRow* partner, int width, int partnerWidth)
{
    m_partner = partner;
    partner->m_partnerOf = this;
    m_width = width;
    m_partnerWidth = partnerWidth;
    emit Changed();
}

// A partner has no line of its own, whatever its other settings. Otherwise the whole chain of
// categories is walked, so folding an outer category also hides the rows of an inner one that is
// still open.
bool TcxEditorRow::Shown() const
{
    if (m_partnerOf)
        return false;
    for (const TcxEditorRow* category = m_category; category; category = category->m_category)
        if (!category->m_expanded || !category->m_visible)
            return false;
    return m_visible;
}

QVariant TcxEditorRow::Value() const
{
    TDataSet* dataSet = m_grid.DataSet();
    // A row without a field name keeps its own value; a bound one reads the current record at each
    // call and has nothing to go stale.
    if (m_fieldName.isEmpty())
        return m_value;
    // Without a dataset, a record or a field of that name the value is invalid, which DisplayText
    // shows as empty.
    const TField* field = dataSet && dataSet->Active() && !dataSet->IsEmpty() ? dataSet->FindField(m_fieldName) : nullptr;
    return field ? field->Value() : QVariant();
}

// Stores a value in the row or in its field and reports it. False means that nothing was reported:
// the field is missing, the dataset is closed, or it refused the value with an exception. A bound
// value goes into the dataset's edit; posting is left to the caller.
bool TcxEditorRow::SetValue(const QVariant& value)
{
    if (m_fieldName.isEmpty()) {
        m_value = value;
    } else {
        TDataSet* dataSet = m_grid.DataSet();
        TField* field = dataSet && dataSet->Active() ? dataSet->FindField(m_fieldName) : nullptr;
        if (!field)
            return false;
        try {
            // A dataset already editing or inserting is left in that state; calling Edit is for
            // one that is browsing.
            if (dataSet->State() == dsBrowse)
                dataSet->Edit();
            field->SetValue(value);
        } catch (const std::exception&) {
            return false;
        }
    }
    if (m_kind == Font)
        ShowFontParts();
    // The cells are refreshed before the signal, so a handler that looks at the grid, or writes
    // the row back, finds the new value in place.
    m_grid.RowValueChanged(this);
    emit m_grid.ValueChanged(this);
    // A changed font part passes the change on to its font row. Setting the size to 12.5 therefore
    // reports the size row first and the font second. It ends there, because ShowFontParts writes
    // the parts without calling SetValue.
    if (m_category && m_category->m_kind == Font && m_category->m_fontParts.contains(this))
        m_category->SetValue(m_category->FontOfParts());
    return true;
}

QFont TcxEditorRow::FontOfParts() const
{
    // Starting from the present font keeps the properties that have no part row.
    QFont font = m_value.value<QFont>();
    font.setFamily(m_fontParts[0]->Value().toString());
    // An empty or zero size is passed over, so the font keeps the size it had.
    if (const double size = m_fontParts[1]->Value().toDouble(); size > 0)
        font.setPointSizeF(size);
    font.setBold(m_fontParts[2]->Value().toBool());
    font.setItalic(m_fontParts[3]->Value().toBool());
    font.setUnderline(m_fontParts[4]->Value().toBool());
    return font;
}

// The parts follow the font without reporting it back as their own change.
void TcxEditorRow::ShowFontParts()
{
    const QFont font = m_value.value<QFont>();
    // The order must match the one in which AddFontRow adds the parts and FontOfParts reads them.
    // A font sized in pixels gives -1 as its point size, which FontOfParts passes over.
    const QVariantList parts = {font.family(), font.pointSizeF(), font.bold(), font.italic(), font.underline()};
    for (int i = 0; i < m_fontParts.size(); ++i)
        m_fontParts[i]->m_value = parts[i];
}

void TcxEditorRow::SetLookup(TDataSet* listSource, const QString& keyField, const QString& listField)
{
    m_kind = Lookup;
    m_listSource = listSource;
    m_keyField = keyField;
    m_listField = listField;
    emit Changed();
}

void TcxEditorRow::SetImageComboItems(const QList<TcxImageComboBoxItem>& items)
{
    m_kind = ImageCombo;
    m_imageItems = items;
    emit Changed();
}

// Gives pairs of key and shown text: from the fixed items of an image combo, or else from the list
// dataset. The list is read again at each call, so changes in it are seen without a signal. A
// closed list or an unknown field gives no pairs.
QList<QPair<QVariant, QString>> TcxEditorRow::LookupItems() const
{
    QList<QPair<QVariant, QString>> items;
    if (m_kind == ImageCombo) {
        for (const TcxImageComboBoxItem& item : m_imageItems)
            items.append({item.Value, item.Description});
        return items;
    }
    const TField* key = m_listSource && m_listSource->Active() ? m_listSource->FindField(m_keyField) : nullptr;
    const TField* shown = key ? m_listSource->FindField(m_listField) : nullptr;
    if (!shown)
        return items;
    // Records are read by number, so the loop does not step the list's current record along.
    for (int row = 0; row < m_listSource->RecordCount(); ++row)
        items.append({m_listSource->RawValueAt(row, key->Index()), m_listSource->RawValueAt(row, shown->Index()).toString()});
    return items;
}

QString TcxEditorRow::DisplayText() const
{
    const QVariant value = Value();
    if (value.isNull() || !value.isValid())
        return QString();
    if (m_kind == Lookup || m_kind == ImageCombo) {
        // Keys compare as their text, so 1 and 1.0 from two drivers find the same row.
        for (const auto& [key, text] : LookupItems())
            if (key.toString() == value.toString())
                return text;
        return QString();
    }
    // The row's own pattern comes first. Without one an integer shows no decimals, while other
    // numbers are grouped with two decimals, as 1250.5 appears as 1.250,50 in a Turkish format.
    if (m_kind == Integer || m_kind == Float || m_kind == Calc)
        return FormatFloat(m_displayFormat.isEmpty() ? (m_kind == Integer ? QStringLiteral("0") : QStringLiteral("#,#0.#0"))
                                                     : m_displayFormat,
                           value.toDouble());
    if (m_kind == Color)
        return value.value<QColor>().isValid() ? value.value<QColor>().name(QColor::HexRgb) : QString();
    if (m_kind == Font) {
        const QFont font = value.value<QFont>();
        QString text = font.family() + QStringLiteral(", ") + QString::number(font.pointSizeF());
        if (font.bold())
            text += QStringLiteral(", Kalın");
        if (font.italic())
            text += QStringLiteral(", İtalik");
        if (font.underline())
            text += QStringLiteral(", Altı Çizili");
        return text;
    }
    if (m_kind == Date || m_kind == DateTime) {
        // FormatDateTime takes mm for the month and nn for the minutes, unlike the Qt patterns
        // given to the calendar boxes, where MM is the month. The two kinds of pattern cannot be
        // exchanged.
        const QString pattern = !m_displayFormat.isEmpty() ? m_displayFormat
                                : m_kind == Date           ? QStringLiteral("dd.mm.yyyy")
                                                           : QStringLiteral("dd.mm.yyyy hh:nn");
        return FormatDateTime(pattern, value.typeId() == QMetaType::QDate ? value.toDate().startOfDay() : value.toDateTime());
    }
    return value.toString();
}

TcxVerticalGrid::TcxVerticalGrid(QWidget* parent) : QWidget(parent), m_view(new QTableView(this))
{
    // The model is a child of the grid, because setModel does not make the view its owner. The
    // delegate needs the same model to get from an index to a row.
    auto* model = new RowsModel(*this);
    m_model = model;
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_view);
    m_view->setModel(model);
    m_view->setItemDelegate(new RowDelegate(*model, m_view));
    m_view->horizontalHeader()->hide();
    m_view->verticalHeader()->hide();
    m_view->horizontalHeader()->setStretchLastSection(true);
    // Picture rows depend on this: it is what applies their size hint to the line height.
    m_view->verticalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    m_view->setSelectionMode(QAbstractItemView::SingleSelection);
    // A cell opens its editor as soon as it becomes current, without a double click or key.
    m_view->setEditTriggers(QAbstractItemView::AllEditTriggers);
    connect(m_view, &QTableView::clicked, this, [model](const QModelIndex& index) {
        if (TcxEditorRow* row = model->RowAt(index.row()); row && row->Kind() == TcxEditorRow::Category)
            row->SetExpanded(!row->Expanded());
    });
    // Comes after setModel, since the view has no column to size before that.
    SetCaptionWidth(140);
    m_view->installEventFilter(this);
}

TcxEditorRow* TcxVerticalGrid::FocusedRow() const
{
    const QModelIndex current = m_view->currentIndex();
    return current.isValid() ? static_cast<RowsModel*>(m_model)->RowAt(current.row()) : nullptr;
}

void TcxVerticalGrid::FocusRow(TcxEditorRow* row)
{
    // The place is looked up before the row is touched, so null, hidden rows and rows of another
    // grid end at the test for a negative index.
    const int index = static_cast<RowsModel*>(m_model)->Shown().indexOf(row);
    if (index < 0 || !row->Focusable())
        return;
    m_view->setCurrentIndex(m_model->index(index, 1));
    m_view->setFocus();
}

// Watches the keys without taking them: the event goes on to the view after EditKey is sent.
bool TcxVerticalGrid::eventFilter(QObject* watched, QEvent* event)
{
    // While a value is edited its editor takes the keys, so the view sees none of them.
    if (watched == m_view && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space)
            if (TcxEditorRow* row = FocusedRow())
                emit EditKey(row, key);
    }
    return QWidget::eventFilter(watched, event);
}

TcxEditorRow* TcxVerticalGrid::AddCategory(const QString& name, const QString& caption, bool expanded)
{
    TcxEditorRow* row = AddRow(name, caption, TcxEditorRow::Category);
    row->SetExpanded(expanded);
    return row;
}

TcxEditorRow* TcxVerticalGrid::AddRow(const QString& name, const QString& caption, TcxEditorRow::EditorKind kind)
{
    auto* row = new TcxEditorRow(*this, name);
    // The setters would each rebuild the grid before the row is in the list. With the signals
    // blocked, one RowsChanged follows once it has been added.
    row->blockSignals(true);
    row->SetCaption(caption);
    row->SetKind(kind);
    row->blockSignals(false);
    m_rows << row;
    RowsChanged();
    return row;
}

TcxEditorRow* TcxVerticalGrid::AddFontRow(const QString& name, const QString& caption)
{
    TcxEditorRow* font = AddRow(name, caption, TcxEditorRow::Font);
    // These places are fixed: FontOfParts and ShowFontParts address the parts by number. The
    // suffix completes the row name, so a row "font" gets "fontFamily", "fontSize" and so on.
    const struct {
        const char* suffix;
        const char* caption;
        TcxEditorRow::EditorKind kind;
    } parts[] = {{"Family", "Yazı Tipi", TcxEditorRow::PickList}, {"Size", "Boyut", TcxEditorRow::Float},
                 {"Bold", "Kalın", TcxEditorRow::CheckBox}, {"Italic", "İtalik", TcxEditorRow::CheckBox},
                 {"Underline", "Altı Çizili", TcxEditorRow::CheckBox}};
    for (const auto& part : parts) {
        TcxEditorRow* row = AddRow(name + QLatin1String(part.suffix), QString::fromUtf8(part.caption), part.kind);
        row->blockSignals(true);
        row->SetCategoryRow(font);
        row->blockSignals(false);
        font->m_fontParts << row;
    }
    font->m_fontParts[0]->SetItems(QFontDatabase::families());
    font->m_fontParts[1]->SetDisplayFormat(QStringLiteral("0.#"));
    // Written directly, so that setting up the row does not report ValueChanged.
    font->m_value = QFont();
    font->ShowFontParts();
    // Needed because the parts were tied to the font with signals blocked and their values were
    // filled in silently.
    RowsChanged();
    return font;
}

// Case does not matter, and the first of several rows with the same name is returned.
TcxEditorRow* TcxVerticalGrid::RowByName(const QString& name) const
{
    for (TcxEditorRow* row : m_rows)
        if (row->objectName().compare(name, Qt::CaseInsensitive) == 0)
            return row;
    return nullptr;
}

void TcxVerticalGrid::ClearRows()
{
    qDeleteAll(m_rows);
    m_rows.clear();
    // Must follow at once: until then the model's indexes and m_cells still refer to the deleted
    // rows.
    RowsChanged();
}

void TcxVerticalGrid::SetDataSet(TDataSet* dataSet)
{
    // Without this the old dataset would go on refreshing a grid that no longer shows it.
    if (m_dataSet)
        disconnect(m_dataSet, nullptr, this, nullptr);
    m_dataSet = dataSet;
    if (dataSet) {
        connect(dataSet, &TDataSet::LayoutReset, this, &TcxVerticalGrid::RowsChanged);
        // A changed value takes the light path, which keeps placed widgets and open editors; a new
        // layout or current record takes the full rebuild.
        connect(dataSet, &TDataSet::RowChanged, this, &TcxVerticalGrid::RecordValuesChanged);
        connect(dataSet, &TDataSet::CurrentChanged, this, &TcxVerticalGrid::RowsChanged);
    }
    RowsChanged();
}

void TcxVerticalGrid::CreateAllRows()
{
    if (!m_dataSet || !m_dataSet->Active())
        return;
    // Rows are added to those already there, so a second call gives a second row for each field;
    // call ClearRows first to start over.
    for (int i = 0; i < m_dataSet->FieldCount(); ++i) {
        const TField& field = m_dataSet->Fields(i);
        TcxEditorRow* row = AddRow(field.FieldName() + QStringLiteral("Row"), field.DisplayLabel(), KindOfField(field));
        row->SetFieldName(field.FieldName());
        row->SetDisplayFormat(field.DisplayFormat());
        row->SetReadOnly(field.ReadOnly() || field.DataType() == ftAutoInc);
    }
}

void TcxVerticalGrid::SetCaptionWidth(int width)
{
    m_view->setColumnWidth(0, width);
}

void TcxVerticalGrid::RowsChanged()
{
    // Remembers which state of the data is on show, so RecordValuesChanged can skip a report that
    // brings nothing new.
    m_shownGeneration = m_dataSet ? m_dataSet->Generation() : 0;
    // The reset sets up the header sections anew, so the caption width is saved and put back.
    const int width = m_view->columnWidth(0);
    static_cast<RowsModel*>(m_model)->Reset();
    m_view->setColumnWidth(0, width);
    PlaceRowWidgets();
}

// A new value changes only the row's cells and the widgets placed in them, so an editor
// still committing into it stays valid.
void TcxVerticalGrid::RowValueChanged(TcxEditorRow* row)
{
    static_cast<RowsModel*>(m_model)->ValueChanged(row);
    // A partner's editor sits in the cell of the row it belongs to, and m_cells knows only that
    // row.
    ShowCellValues(row->m_partnerOf ? row->m_partnerOf : row);
}

// Setting a field of the record must neither build the rows' widgets anew nor walk every
// cell: a document's save sets several. The cells are read again when painted.
void TcxVerticalGrid::RecordValuesChanged()
{
    // A post that stored the record as it was shows nothing new: a save posts before it runs.
    const quint64 generation = m_dataSet ? m_dataSet->Generation() : 0;
    // A generation of 0 is not taken as unchanged, so in that case the grid refreshes each time.
    if (generation != 0 && generation == m_shownGeneration)
        return;
    m_shownGeneration = generation;
    m_view->viewport()->update();
    // An editor open on the current cell shows the new value.
    if (const QModelIndex current = m_view->currentIndex(); current.isValid())
        emit m_model->dataChanged(current, current);
    // m_cells holds just the rows with placed widgets. Those keep a copy of their text, while the
    // other cells ask the model when they are painted.
    for (auto it = m_cells.cbegin(); it != m_cells.cend(); ++it)
        ShowCellValues(it.key());
}

void TcxVerticalGrid::ShowCellValues(TcxEditorRow* row)
{
    QWidget* cell = m_cells.value(row);
    if (!cell)
        return;
    if (TcxEditorRow* partner = row->Partner()) {
        // The names match those given in PartEditor. Each editor is filled from its own row, since
        // the two rows may show different fields.
        ShowPartValue(*row, cell->findChild<QWidget*>(row->objectName() + QStringLiteral("Editor")));
        ShowPartValue(*partner, cell->findChild<QWidget*>(partner->objectName() + QStringLiteral("Editor")));
    } else if (auto* text = cell->findChild<QLabel*>()) {
        text->setText(row->DisplayText());
    }
}

// Category headings span both columns; a row with a button shows its text beside it.
void TcxVerticalGrid::PlaceRowWidgets()
{
    auto* model = static_cast<RowsModel*>(m_model);
    m_view->clearSpans();
    // The pointers must go because the reset before this call released the old widgets. Spans are
    // cleared too, since categories may now stand at other row numbers.
    m_cells.clear();
    const QList<TcxEditorRow*> shown = model->Shown();
    for (int i = 0; i < shown.size(); ++i) {
        TcxEditorRow* row = shown[i];
        if (row->Kind() == TcxEditorRow::Category)
            m_view->setSpan(i, 0, 1, 2);
        if (TcxEditorRow* partner = row->Partner()) {
            auto* cell = new QWidget;
            auto* layout = new QHBoxLayout(cell);
            layout->setContentsMargins(0, 0, 0, 0);
            layout->setSpacing(2);
            layout->addWidget(PartEditor(*row, cell), row->m_width);
            layout->addWidget(PartEditor(*partner, cell), row->m_partnerWidth);
            // The view takes over the widget and drops it at the next reset; m_cells only points
            // to it.
            m_view->setIndexWidget(model->index(i, 1), cell);
            m_cells.insert(row, cell);
            // A double row ends here, so its cell gets no button even if HasButton is set.
            continue;
        }
        if (!row->HasButton())
            continue;
        auto* cell = new QWidget;
        auto* layout = new QHBoxLayout(cell);
        layout->setContentsMargins(3, 0, 0, 0);
        layout->setSpacing(2);
        auto* text = new QLabel(row->DisplayText(), cell);
        auto* button = new QToolButton(cell);
        button->setObjectName(row->objectName() + QStringLiteral("Button"));
        button->setText(QStringLiteral("…"));
        button->setFixedWidth(kButtonWidth);
        // The label takes the space that the fixed button leaves, and ShowCellValues later
        // replaces its text in place.
        layout->addWidget(text, 1);
        layout->addWidget(button);
        connect(button, &QToolButton::clicked, this, [this, row] { emit ButtonClicked(row); });
        m_view->setIndexWidget(model->index(i, 1), cell);
        m_cells.insert(row, cell);
    }
}

} // namespace zd
