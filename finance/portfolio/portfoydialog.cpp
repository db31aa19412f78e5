/*
 * Supplies the widgets and lookup lists that the document dialogs are built from. A list travels
 * from an SQL text through the shared listQ into FillKeyedCombo, which copies it into the combo's
 * own model; ComboKey, SelectComboKey and ComboColumn then work on that copy. Amounts live in a
 * double owned by the dialog, with the edit as its view: typing updates the double, while code
 * sets the double and calls ShowAmount.
 */
#include "finance/portfolio/portfoydialog.h"

#include "framework/operations/pickers.h"
#include "masterdata/currency/kurlar.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/text/clock.h"
#include "platform/text/displayformat.h"
#include "platform/text/sqltext.h"
#include "platform/ui/calcedit.h"

#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTableView>

namespace zd {

namespace {

constexpr int kKeyRole = Qt::UserRole + 1;
constexpr int kTextLength = 32;
const QDate kNoDate(1899, 12, 30);

}  // namespace

// With textKey the local row's key is the literal '0', joined with UNION ALL; without it the key
// is the number 0, joined with UNION, which also drops duplicate rows. FillKeyedCombo reads either
// as the integer 0.
QString CurrencyListSQL(const QString& localSymbol, bool textKey)
{
    return QStringLiteral("Select KARTNO AS ID, SEMBOL FROM TBLDOVIZLER WHERE DELETED = 0") +
           (textKey ? QStringLiteral(" UNION ALL SELECT '0', ") : QStringLiteral(" UNION SELECT 0, ")) +
           QuotedStr(localSymbol);
}

// liveCondition is an expression, not a finished condition, because = 0 is appended to it.
QString ChequeBankListSQL(const QString& liveCondition)
{
    return QStringLiteral("Select ID, KARTNO, BANKAKODU, BANKAADI AS BANKA, SUBE, HESAPNO From TBLBANKALAR WHERE ") +
           liveCondition + QStringLiteral(" = 0");
}

QString CardBankListSQL()
{
    return QStringLiteral("Select KARTNO, BANKAKODU, BANKAADI From TBLBANKALAR  WHERE DELETED = 0");
}

void FillKeyedCombo(QComboBox& combo, TQuery& rows, const QString& keyField, const QStringList& columns,
                    const QStringList& captions, int shownColumn)
{
    auto* model = new QStandardItemModel(0, int(columns.size()), &combo);
    model->setHorizontalHeaderLabels(captions);
    for (rows.First(); !rows.Eof(); rows.Next()) {
        QList<QStandardItem*> items;
        for (const QString& column : columns) {
            auto* item = new QStandardItem(rows.FieldByName(column).AsString());
            // The key goes on every cell of the row because itemData and findData look in the
            // combo's model column, whichever one is shown.
            item->setData(rows.FieldByName(keyField).AsInteger(), kKeyRole);
            items << item;
        }
        model->appendRow(items);
    }
    combo.setModel(model);
    combo.setModelColumn(shownColumn);
    if (columns.size() > 1) {
        auto* view = new QTableView(&combo);
        view->setSelectionBehavior(QAbstractItemView::SelectRows);
        view->verticalHeader()->hide();
        view->horizontalHeader()->setStretchLastSection(true);
        combo.setView(view);
        view->setMinimumWidth(320);
    }
    // Setting the model may select the first row, so the choice is cleared until SelectComboKey
    // makes one.
    combo.setCurrentIndex(-1);
}

// No selection reads as 0, the same value as the local currency's key.
int ComboKey(const QComboBox& combo)
{
    return combo.currentIndex() < 0 ? 0 : combo.itemData(combo.currentIndex(), kKeyRole).toInt();
}

// findData returns -1 for an unknown key, which leaves nothing selected.
void SelectComboKey(QComboBox& combo, int key)
{
    combo.setCurrentIndex(combo.findData(key, kKeyRole));
}

QString ComboColumn(const QComboBox& combo, int column)
{
    const auto* model = qobject_cast<const QStandardItemModel*>(combo.model());
    if (!model || combo.currentIndex() < 0)
        return QString();
    const QStandardItem* item = model->item(combo.currentIndex(), column);
    return item ? item->text() : QString();
}

TportfoyDialog::TportfoyDialog(QWidget* parent)
    : TminiDialog(parent), listQ(new TQuery(nullptr, this)), FForm(new QFormLayout(ClientArea()))
{
    listQ->setObjectName(QStringLiteral("listQ"));
    FForm->setContentsMargins(0, 0, 0, 0);
    FForm->setVerticalSpacing(4);
}

TportfoyDialog::~TportfoyDialog() = default;

QWidget* TportfoyDialog::AddRow(const QString& caption, QWidget* editor)
{
    FForm->addRow(caption, editor);
    return editor;
}

QLineEdit* TportfoyDialog::NewTextEdit(const QString& name)
{
    auto* edit = new QLineEdit(ClientArea());
    edit->setObjectName(name);
    edit->setMaxLength(kTextLength);
    return edit;
}

QComboBox* TportfoyDialog::NewTextCombo(const QString& name)
{
    auto* combo = new QComboBox(ClientArea());
    combo->setObjectName(name);
    combo->setEditable(true);
    combo->lineEdit()->setMaxLength(kTextLength);
    return combo;
}

TcxCalcEdit* TportfoyDialog::NewAmountEdit(const QString& name, const QString& pattern, double* value)
{
    auto* edit = new TcxCalcEdit(ClientArea());
    edit->setObjectName(name);
    edit->setProperty("displayPattern", pattern);
    edit->setAlignment(Qt::AlignRight);
    // textEdited fires for typing only, not for setText. This handler is connected first, and Qt
    // calls slots in connection order, so handlers a dialog adds later already see the new value.
    // Text that yields no number counts as 0.
    connect(edit, &QLineEdit::textEdited, this, [edit, value] { *value = edit->Value().value_or(0); });
    return edit;
}

// Leaves the bound double alone; the caller sets that itself.
void TportfoyDialog::ShowAmount(TcxCalcEdit* edit, double value)
{
    edit->setText(FormatFloat(edit->property("displayPattern").toString(), value));
}

QDateEdit* TportfoyDialog::NewDateEdit(const QString& name)
{
    auto* edit = new QDateEdit(ClientArea());
    edit->setObjectName(name);
    edit->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
    edit->setCalendarPopup(true);
    return edit;
}

// An invalid date and 30.12.1899 or earlier show today; 31.12.1899 is the first date shown as it
// is.
void TportfoyDialog::ShowDateOrToday(QDateEdit* edit, const QDateTime& value)
{
    edit->setDate(value.isValid() && value.date() > kNoDate ? value.date() : Clock::Today());
}

QDateTime TportfoyDialog::DateOf(const QDateEdit* edit)
{
    return QDateTime(edit->date(), QTime(0, 0));
}

QComboBox* TportfoyDialog::NewCurrencyCombo(const QString& name)
{
    auto* combo = new QComboBox(ClientArea());
    combo->setObjectName(name);
    return combo;
}

void TportfoyDialog::OpenCurrencyList(QComboBox* combo, bool textKey, int key)
{
    if (!GetDataMod())
        return;
    SetConnection(listQ);
    OpenSQL(CurrencyListSQL(LocalCurrencySymbol(), textKey), listQ);
    FillKeyedCombo(*combo, *listQ, QStringLiteral("ID"), {QStringLiteral("SEMBOL")}, {QStringLiteral("Sembol")}, 0);
    // The rows are copied by now, and the next list opened in this dialog uses the same listQ.
    listQ->Close();
    SelectComboKey(*combo, key);
}

void TportfoyDialog::ShowAsViewOnly()
{
    okButton->hide();
    cmdOK->setEnabled(false);
    cancelButton->setText(QStringLiteral("Kapat"));
}

double TodaysBuyingRate(int dovizId)
{
    TKurBilgisi kur;
    GetKur(dovizId, kur);
    return kur.Alis;
}

}  // namespace zd
