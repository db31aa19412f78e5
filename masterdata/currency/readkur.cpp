/*
 * Builds the dialog that refreshes stored rates over a range of dates and runs that refresh when
 * OK is pressed. Both date boxes start at the clock's today, and the status label is filled
 * through a callback while the refresh runs.
 */
#include "masterdata/currency/readkur.h"

#include "framework/mainwindow/commonmain.h"
#include "framework/messages/zdcomp.h"
#include "masterdata/currency/kurlar.h"
#include "platform/text/clock.h"

#include <QCoreApplication>
#include <QDateEdit>
#include <QFormLayout>
#include <QLabel>

namespace zd {

namespace {
constexpr int kKurImage = 44;
}  // namespace

TreadKurForm::TreadKurForm(QWidget* parent)
    : TminiDialog(parent), ilkTarih(new QDateEdit(ClientArea())), sonTarih(new QDateEdit(ClientArea())),
      durumLabel(new QLabel(ClientArea()))
{
    setObjectName(QStringLiteral("readKurForm"));
    setWindowTitle(QStringLiteral("Kur Güncelle"));
    myPanel->SetHeader(QStringLiteral("Kur Güncelle"));
    myPanel->SetRemark(QStringLiteral("Verilen Tarihler Arasındaki Kurları Günceller"));
    SetHeaderImageIndex(kKurImage);
    ilkTarih->setObjectName(QStringLiteral("ilkTarih"));
    sonTarih->setObjectName(QStringLiteral("sonTarih"));
    durumLabel->setObjectName(QStringLiteral("durumLabel"));
    for (QDateEdit* edit : {ilkTarih, sonTarih}) {
        edit->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
        edit->setCalendarPopup(true);
        edit->setDate(Clock::Today());
    }
    auto* layout = new QFormLayout(ClientArea());
    layout->addRow(QStringLiteral("İlk Tarih"), ilkTarih);
    layout->addRow(QStringLiteral("Son Tarih"), sonTarih);
    layout->addRow(durumLabel);
    resize(360, 240);
}

void TreadKurForm::ReadKurlar()
{
    // Without a main window, or without its data module, nothing is fetched and no message
    // appears.
    TBaseDataModule* dm = MainForm() ? MainForm()->DataMod() : nullptr;
    if (!dm)
        return;
    KurlariGuncelle(*dm, ilkTarih->date(), sonTarih->date(), [this](const QString& text) {
        durumLabel->setText(text);
        // The refresh runs inside the OK click, so the label can repaint between days only because
        // pending events are processed here.
        QCoreApplication::processEvents();
    });
}

void TreadKurForm::cmdOKExecute()
{
    // The refresh has to finish first, because the base handler then closes the dialog as
    // accepted.
    ReadKurlar();
    TminiDialog::cmdOKExecute();
}

}  // namespace zd
