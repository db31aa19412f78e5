#include "exchange/terminal/verisabitleri.h"

#include "exchange/terminal/constantdata.h"
#include "exchange/terminal/stepprogress.h"
#include "framework/data/basedatamod.h"
#include "framework/forms/baseeditdialog.h"
#include "framework/mainwindow/commonmain.h"
#include "framework/messages/messages.h"
#include "framework/messages/presenter.h"
#include "framework/messages/zdcomp.h"
#include "framework/operations/operationrights.h"
#include "framework/operations/zdislemler.h"

#include <QCheckBox>
#include <QPushButton>
#include <QVBoxLayout>

namespace zd {

TveriSabitleriFrm::TveriSabitleriFrm(QWidget* parent) : TminiDialog(parent)
{
    setObjectName(QStringLiteral("TveriSabitleriFrm"));
    setWindowTitle(QStringLiteral("Veri Hazırla"));
    myPanel->SetHeader(QStringLiteral("Veri Hazırla"));
    myPanel->SetRemark(QStringLiteral("Daha Hızlı Yükleme Yapabilmek  İçin İlk Verilerin Hazırlanması"));
    SetHeaderImageIndex(14);
    okButton->setText(QStringLiteral("Başla"));
    auto* layout = new QVBoxLayout(ClientArea());
    const auto check = [&](const char* name, const char* caption) {
        return AddStepCheck(*layout, ClientArea(), name, caption);
    };
    crcheck = check("crcheck", "Bilgi dosyası oluşturuluyor");
    depoCheck = check("depoCheck", "Depolar okunuyor");
    stokCheck = check("stokCheck", "Stoklar okunuyor");
    birimCheck = check("birimCheck", "2. Birimler okunuyor");
    musteriCheck = check("musteriCheck", "Müşteriler okunuyor");
    layout->addStretch(1);
    resize(480, 320);
}

void TveriSabitleriFrm::EnableButtons(bool enable)
{
    okButton->setEnabled(enable);
    cancelButton->setEnabled(enable);
}

int TveriSabitleriFrm::RightModul() const
{
    return FAppType == appFerunmak ? 20 : 19;
}

QCheckBox* TveriSabitleriFrm::StepCheck(int step) const
{
    const QList<QCheckBox*> checks{crcheck, depoCheck, stokCheck, birimCheck, musteriCheck};
    return checks.value(step);
}

void TveriSabitleriFrm::cmdOKExecute()
{
    TBaseDataModule* dm = GetDataMod();
    if (!dm)
        return;
    if (!HasModulRight(RightModul(), 1)) {
        TZdIslemler::YetkiHatasi();
        return;
    }
    EnableButtons(false);
    try {
        const TWaitCursor cursor;
        PrepareConstantFile(*dm, FAppType, [this](TConstantDataStep step, bool done) {
            ShowStep(StepCheck(step), done);
        });
    } catch (const std::exception& error) {
        ShowErrorBox(QStringLiteral("Veri Hazırlanırken Hata Oluştu."),
                     QStringLiteral("Veriler Olışturulmadı\r\n\r\n") + ErrorText(error) + QStringLiteral("\r\n"));
        reject();
        return;
    }
    EnableButtons(true);
    ShowMessageBox(QStringLiteral("Veriler Hazır"), QStringLiteral("İşlem Tamamlandı."), 140,
                   QStringLiteral("Verileriniz Terminal İçin Hazırlandı\r\n\r\n\r\n"));
    accept();
}

void ShowVeriSabitleri(TTerminalAppType appType)
{
    TveriSabitleriFrm dialog(MainForm());
    dialog.SetAppType(appType);
    Presenter().RunDialog(dialog);
}

}  // namespace zd
