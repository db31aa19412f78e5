#pragma once

#include "finance/portfolio/siralievrak.h"
#include "framework/forms/minidialog.h"

#include <QDateTime>
#include <QStringList>

class QComboBox;
class QDateEdit;
class QFormLayout;
class QLabel;
class QLineEdit;

namespace zd {

class TQuery;
class TcxCalcEdit;

// The lookup lists of the detail dialogs. The local currency's row is appended to the
// live currencies under key 0; the cheque and bond dialogs write that key as a text.
QString CurrencyListSQL(const QString& localSymbol, bool textKey);
QString ChequeBankListSQL(const QString& liveCondition);
QString CardBankListSQL();

// A list of keyed rows shown in a combo box: several columns drop down as a table, the
// shown column is the combo's text. Keys compare as numbers, so 0 and '0' are one key.
void FillKeyedCombo(QComboBox& combo, TQuery& rows, const QString& keyField, const QStringList& columns,
                    const QStringList& captions, int shownColumn);
int ComboKey(const QComboBox& combo);
void SelectComboKey(QComboBox& combo, int key);
// A column of the combo's chosen row; empty when none is chosen.
QString ComboColumn(const QComboBox& combo, int column);

// The frame of the cheque, bond, card and series dialogs: captioned rows, an amount entry
// shown through a display pattern, dates where "no date" shows today, and the read-only
// mode of a document that can no longer change.
class TportfoyDialog : public TminiDialog {
    Q_OBJECT
public:
    explicit TportfoyDialog(QWidget* parent = nullptr);
    ~TportfoyDialog() override;

protected:
    QWidget* AddRow(const QString& caption, QWidget* editor);
    // A text entry of the stored columns' length.
    QLineEdit* NewTextEdit(const QString& name);
    // A text of the same length that also offers a list.
    QComboBox* NewTextCombo(const QString& name);
    TcxCalcEdit* NewAmountEdit(const QString& name, const QString& pattern, double* value);
    void ShowAmount(TcxCalcEdit* edit, double value);
    QDateEdit* NewDateEdit(const QString& name);
    // A value before the first day of the calendar the suite counts from shows today.
    static void ShowDateOrToday(QDateEdit* edit, const QDateTime& value);
    static QDateTime DateOf(const QDateEdit* edit);
    QComboBox* NewCurrencyCombo(const QString& name);
    // Opens the currency list into the combo, positioned on the key.
    void OpenCurrencyList(QComboBox* combo, bool textKey, int key);
    // OK hidden, Cancel reads "Kapat".
    void ShowAsViewOnly();

    TQuery* listQ;
    QFormLayout* FForm;
};

// Today's buying rate of the currency; 1 when none is found.
double TodaysBuyingRate(int dovizId);

}  // namespace zd
