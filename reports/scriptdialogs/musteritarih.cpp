#include "reports/scriptdialogs/musteritarih.h"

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

constexpr int kHeaderImage = 371;

}  // namespace

TmusteriTarihFrm::TmusteriTarihFrm(QWidget* parent) : TminiDialog(parent)
{
    const QString caption = QStringLiteral("Rapor Bilgilerini Girin");
    setObjectName(QStringLiteral("musteriTarihFrm"));
    setWindowTitle(caption);
    myPanel->SetHeader(caption);
    myPanel->SetRemark(caption);
    SetHeaderImageIndex(kHeaderImage);
    QWidget* client = ClientArea();
    lblDate1 = FieldLabel(client, "lblDate1", QStringLiteral("Başlangıç Tarihi"), 4);
    date1 = TodayDateBox(client, "date1", 4);
    lblDate2 = FieldLabel(client, "lblDate2", QStringLiteral("Bitiş Tarihi"), 36);
    date2 = TodayDateBox(client, "date2", 36);
    lblFirma = FieldLabel(client, "lblFirma", QStringLiteral("Firma"), 68);
    stokEdit = new TcxButtonEdit(client);
    stokEdit->setObjectName(QStringLiteral("stokEdit"));
    stokEdit->setReadOnly(true);
    stokEdit->setGeometry(120, 68, 250, 24);
    connect(stokEdit, &TcxButtonEdit::ButtonClick, this, [this](int) { stokEditPropertiesButtonClick(); });
    connect(cmdOK, &QAction::changed, okButton, [this] { okButton->setEnabled(cmdOK->isEnabled()); });
    cmdOK->setEnabled(false);
    resize(400, 60 + 100 + 45 + 12);
}

void TmusteriTarihFrm::stokEditPropertiesButtonClick()
{
    TSelectCari cari;
    if (!SelectCari(QString(), cari))
        return;
    FMusteriID = cari.KartNo;
    stokEdit->setText(cari.FirmaKodu + QStringLiteral(" (") + cari.FirmaAdi + QStringLiteral(")"));
    cmdOK->setEnabled(FMusteriID > 0);
}

bool ReadMusteriTarih(int& musteriID, QDate& Tarih1, QDate& Tarih2)
{
    TmusteriTarihFrm dialog(MainForm());
    if (Presenter().RunDialog(dialog) != QDialog::Accepted || dialog.MusteriID() <= 0)
        return false;
    musteriID = dialog.MusteriID();
    Tarih1 = dialog.date1->date();
    Tarih2 = dialog.date2->date();
    return true;
}

}  // namespace zd
