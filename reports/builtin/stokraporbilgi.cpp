#include "reports/builtin/stokraporbilgi.h"

#include "framework/mainwindow/commonmain.h"
#include "framework/messages/presenter.h"
#include "framework/messages/zdcomp.h"
#include "framework/operations/pickers.h"
#include "platform/ui/buttonedit.h"
#include "reports/scriptdialogs/dialogfields.h"

#include <QAction>
#include <QDateEdit>
#include <QLabel>
#include <QPushButton>

namespace zd {

namespace {

constexpr int kHeaderImage = 45;
constexpr int kStokModul = 12;
constexpr int kPriceLevel = 1;

}  // namespace

TstokRaporBilgiFrm::TstokRaporBilgiFrm(QWidget* parent) : TminiDialog(parent)
{
    const QString caption = QStringLiteral("Rapor Bilgilerini Girin");
    setObjectName(QStringLiteral("stokRaporBilgiFrm"));
    setWindowTitle(caption);
    myPanel->SetHeader(caption);
    myPanel->SetRemark(caption);
    SetHeaderImageIndex(kHeaderImage);
    QWidget* client = ClientArea();
    lblDate1 = FieldLabel(client, "lblDate1", QStringLiteral("Başlangıç Tarihi"), 4);
    date1 = TodayDateBox(client, "date1", 4);
    lblDate2 = FieldLabel(client, "lblDate2", QStringLiteral("Bitiş Tarihi"), 36);
    date2 = TodayDateBox(client, "date2", 36);
    lblStok = FieldLabel(client, "lblStok", QStringLiteral("Stok"), 68);
    stokEdit = new TcxButtonEdit(client);
    stokEdit->setObjectName(QStringLiteral("stokEdit"));
    stokEdit->setReadOnly(true);
    stokEdit->setGeometry(120, 68, 250, 24);
    connect(stokEdit, &TcxButtonEdit::ButtonClick, this, [this](int) { stokEditPropertiesButtonClick(); });
    connect(cmdOK, &QAction::changed, okButton, [this] { okButton->setEnabled(cmdOK->isEnabled()); });
    cmdOK->setEnabled(false);
    resize(400, 60 + 100 + 45 + 12);
}

void TstokRaporBilgiFrm::stokEditPropertiesButtonClick()
{
    TSelectStok stok;
    if (!SelectStok(QString(), stok, true, kPriceLevel, 0, kStokModul))
        return;
    FStokID = stok.KartNo;
    stokEdit->setText(stok.StokKodu + QStringLiteral(" (") + stok.Cinsi + QStringLiteral(")"));
    cmdOK->setEnabled(FStokID > 0);
}

bool InputStokDateRange(int& stokKartNo, QDate& start, QDate& end)
{
    TstokRaporBilgiFrm dialog(MainForm());
    if (Presenter().RunDialog(dialog) != QDialog::Accepted || dialog.StokID() <= 0)
        return false;
    stokKartNo = dialog.StokID();
    start = dialog.date1->date();
    end = dialog.date2->date();
    return true;
}

}  // namespace zd
