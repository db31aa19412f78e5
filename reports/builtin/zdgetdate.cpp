/*
 * Asks for a date range and one employee in a small dialog and hands the answers to the report
 * code. The constructor builds the fields and fills the employee box from the database, keeping
 * the key as item data beside the name. SetDateRange switches between one date and two, and
 * InputPersonelDateRange runs the dialog and copies the answers out after OK.
 */
#include "reports/builtin/zdgetdate.h"

#include "framework/data/basedatamod.h"
#include "framework/data/basetable.h"
#include "framework/mainwindow/commonmain.h"
#include "framework/messages/presenter.h"
#include "framework/messages/zdcomp.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/text/clock.h"
#include "reports/builtin/raporsql.h"
#include "reports/scriptdialogs/dialogfields.h"

#include <QAction>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QPushButton>

namespace zd {

namespace {

constexpr int kHeaderImage = 135;

}  // namespace

TzdGetDateForm::TzdGetDateForm(QWidget* parent) : TminiDialog(parent)
{
    setObjectName(QStringLiteral("zdGetDateForm"));
    SetHeaderImageIndex(kHeaderImage);
    QWidget* client = ClientArea();
    lbl1 = FieldLabel(client, "lbl1", QString(), 4);
    date1 = TodayDateBox(client, "date1", 4);
    lbl2 = FieldLabel(client, "lbl2", QString(), 36);
    date2 = TodayDateBox(client, "date2", 36);
    lblPersonel = FieldLabel(client, "lblPersonel", QStringLiteral("Personel"), 68);
    personelCB = new QComboBox(client);
    personelCB->setObjectName(QStringLiteral("personelCB"));
    personelCB->setGeometry(120, 68, 250, 24);

    // Without a main window or data module the box stays empty, and OK with it stays disabled.
    if (TCommonMainForm* main = MainForm(); main && main->DataMod()) {
        personelQ = std::make_unique<TQuery>(&main->DataMod()->conn());
        main->DataMod()->openQuery(LivePersonelSQL(*main->CreateTableBuilder()), personelQ.get());
        // The columns are looked up once; the loop then reads by row and column number.
        const int kart = personelQ->FieldByName(QStringLiteral("KARTNO")).Index();
        const int name = personelQ->FieldByName(QStringLiteral("ADSOYAD")).Index();
        for (int row = 0; row < personelQ->RecordCount(); ++row)
            personelCB->addItem(personelQ->RawValueAt(row, name).toString(), personelQ->RawValueAt(row, kart));
    }
    const auto enableOk = [this] { cmdOK->setEnabled(personelCB->currentIndex() >= 0); };
    connect(personelCB, &QComboBox::currentIndexChanged, this, enableOk);
    // The button's state is copied from the action whenever the action changes.
    connect(cmdOK, &QAction::changed, okButton, [this] { okButton->setEnabled(cmdOK->isEnabled()); });
    personelCB->setCurrentIndex(personelCB->count() > 0 ? 0 : -1);
    // The items were added before the connection, and setting an unchanged index emits no signal,
    // so the first state is set by hand.
    enableOk();
    SetDateRange(true);
    resize(400, 60 + 100 + 45 + 12);
}

// Defined here because unique_ptr needs the complete TQuery to delete it, and the header only
// declares it.
TzdGetDateForm::~TzdGetDateForm()
{
    if (personelQ)
        personelQ->Close();
}

// A call puts both dates back to today, so dates of one's own must be set afterwards.
void TzdGetDateForm::SetDateRange(bool range)
{
    const QString caption = range ? QStringLiteral("Tarihleri giriniz") : QStringLiteral("Tarihi giriniz");
    setWindowTitle(caption);
    myPanel->SetRemark(caption);
    lbl1->setText(range ? QStringLiteral("Başlangıç Tarihi") : QStringLiteral("Tarih"));
    lbl2->setText(QStringLiteral("Bitiş Tarihi"));
    lbl2->setVisible(range);
    date2->setVisible(range);
    date1->setDate(Clock::Now().date());
    date2->setDate(Clock::Now().date());
}

// 0 stands for no employee.
int TzdGetDateForm::PersonelKartNo() const
{
    return personelCB->currentIndex() >= 0 ? personelCB->currentData().toInt() : 0;
}

QString TzdGetDateForm::PersonelAdi() const
{
    return personelCB->currentIndex() >= 0 ? personelCB->currentText() : QString();
}

// On cancel the output arguments keep their values. The end is the chosen day itself; callers add
// a day for their queries.
bool InputPersonelDateRange(const QString& header, QDate& start, QDate& end, QString& personelAdi, int& personelKartNo)
{
    TzdGetDateForm dialog(MainForm());
    dialog.SetDateRange(true);
    dialog.myPanel->SetHeader(header);
    if (Presenter().RunDialog(dialog) != QDialog::Accepted || dialog.personelCB->currentIndex() < 0)
        return false;
    start = dialog.date1->date();
    end = dialog.date2->date();
    personelAdi = dialog.PersonelAdi();
    personelKartNo = dialog.PersonelKartNo();
    return true;
}

}  // namespace zd
