/*
 * Enters or changes one manual cash movement in the shared cash dialog. EditKasaHareket checks the
 * right, sets FID and runs the form; FormShow loads the movement when FID names one, and OK saves
 * the boxes' values, refreshes the open cash list and closes. A failed check or save leaves the
 * dialog open with its entries.
 */
#include "finance/cash/kasahareketfrm.h"

#include "finance/cash/cashlookup.h"
#include "finance/cash/kasakayit.h"
#include "framework/core/userrights.h"
#include "framework/data/basedatamod.h"
#include "framework/data/basetable.h"
#include "framework/forms/listbaseform.h"
#include "framework/mainwindow/basemain.h"
#include "framework/messages/messages.h"
#include "framework/messages/zdcomp.h"
#include "framework/operations/operationrights.h"

#include <QComboBox>

namespace zd {

namespace {
constexpr int kLogRightsModule = 45;  // "İşlem Geçmişi"
constexpr int kIkonHata = 140;
}  // namespace

TkasaHareketFrm::TkasaHareketFrm(QWidget* parent) : TkasaBelgeDialog(parent)
{
    setObjectName(QStringLiteral("kasaHareketFrm"));
    setWindowTitle(QStringLiteral("Kasa İşlemi"));
    myPanel->SetHeader(QStringLiteral("Kasa İşlemi"));
    myPanel->SetRemark(QStringLiteral("İşlem Bilgilerini Girin"));
    resize(420, 330);
}

void TkasaHareketFrm::FormShow()
{
    TkasaBelgeDialog::FormShow();
    // The base must run first: it fills the lists the stored keys are looked up in, and its
    // starting values would otherwise replace the loaded ones.
    if (GetDataMod() && FID > 0)
        LoadKasaHareket();
}

void TkasaHareketFrm::LoadKasaHareket()
{
    TKasaHareket h;
    // The namespace is needed because the member of the same name hides the free function. When
    // nothing is loaded the boxes keep their starting values.
    if (zd::LoadKasaHareket(*GetDataMod(), FID, h))
        ShowBelge(h);
}

TKasaHareket TkasaHareketFrm::Hareket() const
{
    TKasaHareket h;
    ReadBelge(h);
    return h;
}

void TkasaHareketFrm::cmdOKExecute()
{
    // ReadBelge turns a missing choice into 0, which for the currency is a real key, so the
    // choices are checked here while the difference can still be seen.
    if (!LookupValue(*kasaCB).isValid() || !LookupValue(*islemCB).isValid() || !LookupValue(*PBCB).isValid()) {
        ShowMessageBox(QStringLiteral("Hatalı İşlem"), QStringLiteral("Eksik Bilgi Girdiniz"), kIkonHata,
                       QStringLiteral("Kasa, İşlem ve Para Birimi Seçilmelidir"));
        return;
    }
    TKasaHareket h = Hareket();
    try {
        SaveKasaHareket(*GetDataMod(), *GetMainForm()->CreateTableBuilder(), h);
    } catch (const std::exception& error) {
        ShowErrorBox(QStringLiteral("Hata"), QStringLiteral("Kayıt Saklanamadı\r\n") + ErrorText(error));
        return;
    }
    // FID takes the movement's id after the save, so from here on the form stands for the stored
    // row.
    FID = h.id;
    RefreshHostedList({QStringLiteral("zd::TkasaIslemListFrm")}, edEdit);
    accept();
}

void TkasaHareketFrm::ShowLog()
{
    // A movement not yet saved has FID -1 and therefore no history to show.
    if (FID <= 0)
        return;
    if (auto* main = qobject_cast<TBaseMainForm*>(GetMainForm()))
        main->ShowRecordLog(kLogRightsModule, kKasaHareketModul, FID);
}

bool EditKasaHareket(int id)
{
    if (!HasModulRight(kKasaHareketModul, RightNew)) {
        ShowErrorBox(QStringLiteral("Yetki Hatası"),
                     QStringLiteral("Bu Modülü Görmeye Yetkili Değilsiniz\r\nLütfen Sistem Yöneticinize Başvurun"));
        return false;
    }
    TkasaHareketFrm form(MainForm());
    form.FID = id;
    return Presenter().RunDialog(form) == QDialog::Accepted;
}

}  // namespace zd
