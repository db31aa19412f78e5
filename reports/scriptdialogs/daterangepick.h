#pragma once

#include "framework/forms/minidialog.h"

#include <QDate>

class QDateEdit;
class QLabel;

namespace zd {

class TcxButtonEdit;

// A report's input of a date range and one record picked through the box's button. OK
// stays disabled until a record is chosen; the two dates are passed on as the user left them.
class TDateRangePickDialog : public TminiDialog {
    Q_OBJECT
public:
    TDateRangePickDialog(QWidget* parent, const QString& name, int headerImage, const QString& pickCaption, int noPick);

    // The picker; a cancelled pick keeps the earlier choice.
    virtual void stokEditPropertiesButtonClick() = 0;

    int PickedID() const { return FPickedID; }

    QLabel* lblDate1;
    QDateEdit* date1;
    QLabel* lblDate2;
    QDateEdit* date2;
    QLabel* lblPick;
    TcxButtonEdit* stokEdit;

protected:
    // The chosen record's id and its text in the box: code + " (" + name + ")".
    void SetPicked(int id, const QString& code, const QString& name);

private:
    int FPickedID;
};

// Runs the dialog; true only on OK with a record, and only then are the outputs written.
bool RunDateRangePick(TDateRangePickDialog& dialog, int& id, QDate& start, QDate& end);

}  // namespace zd
