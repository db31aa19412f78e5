/*
 * Builds a form with two date boxes and a read-only pick box, and runs it for a caller. The button
 * in the pick box calls the virtual picker of the derived class, which reports a choice through
 * SetPicked; that stores the id, fills the box and sets OK. RunDateRangePick then reads the id and
 * both dates back from the same dialog object.
 */
#include "reports/scriptdialogs/daterangepick.h"

#include "framework/messages/presenter.h"
#include "framework/messages/zdcomp.h"
#include "platform/ui/buttonedit.h"
#include "reports/scriptdialogs/dialogfields.h"

#include <QAction>
#include <QDateEdit>
#include <QLabel>
#include <QPushButton>

namespace zd {

TDateRangePickDialog::TDateRangePickDialog(QWidget* parent, const QString& name, int headerImage,
                                           const QString& pickCaption, int noPick)
    : TminiDialog(parent), FPickedID(noPick)
{
    const QString caption = QStringLiteral("Rapor Bilgilerini Girin");
    setObjectName(name);
    setWindowTitle(caption);
    myPanel->SetHeader(caption);
    myPanel->SetRemark(caption);
    SetHeaderImageIndex(headerImage);
    QWidget* client = ClientArea();
    lblDate1 = FieldLabel(client, "lblDate1", QStringLiteral("Başlangıç Tarihi"), 4);
    date1 = TodayDateBox(client, "date1", 4);
    lblDate2 = FieldLabel(client, "lblDate2", QStringLiteral("Bitiş Tarihi"), 36);
    date2 = TodayDateBox(client, "date2", 36);
    lblPick = FieldLabel(client, "lblPick", pickCaption, 68);
    stokEdit = new TcxButtonEdit(client);
    stokEdit->setObjectName(QStringLiteral("stokEdit"));
    stokEdit->setReadOnly(true);
    stokEdit->setGeometry(120, 68, 250, 24);
    connect(stokEdit, &TcxButtonEdit::ButtonClick, this, [this](int) { stokEditPropertiesButtonClick(); });
    // The button only follows cmdOK through this signal, so the connection has to stand before the
    // setEnabled(false) below, or the button would miss that first change.
    connect(cmdOK, &QAction::changed, okButton, [this] { okButton->setEnabled(cmdOK->isEnabled()); });
    cmdOK->setEnabled(false);
    resize(400, 60 + 100 + 45 + 12);
}

void TDateRangePickDialog::SetPicked(int id, const QString& code, const QString& name)
{
    FPickedID = id;
    stokEdit->setText(code + QStringLiteral(" (") + name + QStringLiteral(")"));
    cmdOK->setEnabled(FPickedID > 0);
}

bool RunDateRangePick(TDateRangePickDialog& dialog, int& id, QDate& start, QDate& end)
{
    // Acceptance alone is not enough, because accept() can be called while cmdOK is disabled; the
    // id is tested again before an output is touched.
    if (Presenter().RunDialog(dialog) != QDialog::Accepted || dialog.PickedID() <= 0)
        return false;
    id = dialog.PickedID();
    start = dialog.date1->date();
    end = dialog.date2->date();
    return true;
}

}  // namespace zd
