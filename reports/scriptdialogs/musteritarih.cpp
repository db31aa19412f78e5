#include "reports/scriptdialogs/musteritarih.h"

#include "framework/mainwindow/commonmain.h"
#include "framework/messages/presenter.h"
#include "framework/messages/zdcomp.h"
#include "framework/operations/pickers.h"
#include "platform/text/clock.h"
#include "platform/ui/buttonedit.h"

#include <QAction>
#include <QDateEdit>
#include <QLabel>
#include <QPushButton>

namespace zd {

namespace {

constexpr int kHeaderImage = 371;

QLabel* Label(QWidget* parent, const char* name, const QString& text, int top)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setGeometry(8, top + 4, 110, 18);
    return label;
}

QDateEdit* DateBox(QWidget* parent, const char* name, int top)
{
    auto* edit = new QDateEdit(Clock::Now().date(), parent);
    edit->setObjectName(QString::fromLatin1(name));
    edit->setCalendarPopup(true);
    edit->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
    edit->setGeometry(120, top, 130, 24);
    return edit;
}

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
    lblDate1 = Label(client, "lblDate1", QStringLiteral("Başlangıç Tarihi"), 4);
    date1 = DateBox(client, "date1", 4);
    lblDate2 = Label(client, "lblDate2", QStringLiteral("Bitiş Tarihi"), 36);
    date2 = DateBox(client, "date2", 36);
    lblFirma = Label(client, "lblFirma", QStringLiteral("Firma"), 68);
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
