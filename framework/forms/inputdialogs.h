#pragma once

#include "framework/forms/minidialog.h"

#include <QDate>
#include <QList>

class QCheckBox;
class QDateEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QRadioButton;

namespace zd {

enum TDateInputType { diSingleDate, diMultipleDate, diSingleEvrak, diMultipleEvrak };

// A date or a date range, optionally with the kinds of portfolio documents.
class TgetDateForm : public TminiDialog {
    Q_OBJECT
public:
    explicit TgetDateForm(QWidget* parent = nullptr);

    TDateInputType InputType() const { return FInputType; }
    // Lays the dialog out for the type and puts today into the shown date boxes.
    void SetInputType(TDateInputType type);
    // The initial dates; one before the end of January 1900 (or none) stands for today.
    void SetDates(const QDate& first, const QDate& last);
    // The numbers 1, 2, 3 of the ticked "Çek", "Senet", "VİSA", joined by ",".
    QString EvrakStr() const;

    QLabel* lbl1;
    QDateEdit* date1;
    QLabel* lbl2;
    QDateEdit* date2;
    QGroupBox* evrakCB;
    QList<QCheckBox*> evrakItems;

protected:
    void FormShow() override;
    void cmdOKExecute() override;

private:
    TDateInputType FInputType = diSingleDate;
    QString FEvrakStr;
    QDate FTarih1;
    QDate FTarih2;
};

class TinputTextDlg : public TminiDialog {
    Q_OBJECT
public:
    explicit TinputTextDlg(QWidget* parent = nullptr);
    QLabel* Label1;
    QLineEdit* cxTextEdit1;
};

class TinputMemoDlg : public TminiDialog {
    Q_OBJECT
public:
    explicit TinputMemoDlg(QWidget* parent = nullptr);
    QLabel* Label1;
    QPlainTextEdit* cxMemo1;
};

// One check box per item of a ";"-separated list.
class TinputCheckBoxDlg : public TminiDialog {
    Q_OBJECT
public:
    explicit TinputCheckBoxDlg(QWidget* parent = nullptr);
    void SetCheckItem(const QString& items);  // the same list again changes nothing
    const QString& CheckItem() const { return FCheckItem; }
    // -1, or 2 shl i of each ticked box i OR-ed together (the first 30 boxes).
    int CheckMask() const;
    QGroupBox* cxCheckGroup1;
    QList<QCheckBox*> Items;

private:
    QString FCheckItem;
};

// One radio button per item of a ";"-separated list.
class TinputRadioBoxDlg : public TminiDialog {
    Q_OBJECT
public:
    explicit TinputRadioBoxDlg(QWidget* parent = nullptr);
    void SetCheckItem(const QString& items);
    const QString& CheckItem() const { return FCheckItem; }
    int ItemIndex() const;  // -1 when none is chosen
    QGroupBox* cxRadioGroup1;
    QList<QRadioButton*> Items;

private:
    QString FCheckItem;
};

// Each builds its dialog, runs it through the presenter and frees it; true on OK.
bool InputDate(const QString& header, QDate& date, bool withKinds, QString& kinds);
bool InputDateRange(const QString& header, QDate& first, QDate& last, QString& kinds, bool withKinds);
bool InputText(const QString& initial, const QString& caption, const QString& remark, const QString& label, QString& text);
bool InputMemo(const QString& initial, const QString& caption, const QString& remark, const QString& label, QString& text);
bool InputCheckBox(const QString& items, const QString& caption, const QString& remark, const QString& groupCaption, int& result);
bool InputRadioBox(const QString& items, const QString& caption, const QString& remark, const QString& groupCaption, int& result);

} // namespace zd
