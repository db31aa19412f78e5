/*
 * Dialog for one income or expense entry on a customer card, with its exchange rate.
 * EditCariGelirGider sets FID and runs it; FormShow fills the lookups and loads an existing
 * record, and cmdOKExecute gathers the fields, saves them and refreshes the lists that show the
 * result.
 */
#include "finance/cash/carigelirgider.h"

#include "finance/cash/cashlookup.h"
#include "finance/cash/kasakayit.h"
#include "framework/core/userrights.h"
#include "framework/data/basedatamod.h"
#include "framework/data/basetable.h"
#include "framework/forms/listbaseform.h"
#include "framework/mainwindow/commonmain.h"
#include "framework/messages/messages.h"
#include "framework/messages/zdcomp.h"
#include "framework/operations/operationrights.h"
#include "framework/operations/zdislemler.h"
#include "masterdata/currency/kurlar.h"
#include "platform/db/query.h"
#include "platform/ui/calcedit.h"

#include <QComboBox>
#include <QFormLayout>

namespace zd {

TcariGelirGiderFrm::TcariGelirGiderFrm(QWidget* parent)
    : TkasaBelgeDialog(parent), cariLB(new QComboBox(ClientArea())), kurEdt(new TcxCalcEdit(ClientArea())),
      cariQ(new TQuery(nullptr, this))
{
    setObjectName(QStringLiteral("cariGelirGiderFrm"));
    setWindowTitle(QStringLiteral("Cari Gelir / Gider"));
    myPanel->SetHeader(QStringLiteral("Cari Gelir / Gider"));
    myPanel->SetRemark(QStringLiteral("Cari Kartlardan Gelen Gelir / Gider"));
    cariLB->setObjectName(QStringLiteral("cariLB"));
    kurEdt->setObjectName(QStringLiteral("kurEdt"));
    // Stays at 1 when FormShow finds no rate for the selected currency.
    kurEdt->SetValue(1);
    FRows->addRow(QStringLiteral("Cari"), cariLB);
    FRows->addRow(QStringLiteral("Kur"), kurEdt);
    SetOkEnabled(false);
    resize(440, 400);
}

void TcariGelirGiderFrm::OpenLookup(const QString& sql, TQuery& query, QComboBox& box, const QString& keyField,
                                    const QStringList& listFields)
{
    // The zd:: prefix is needed: the member of the same name hides the free function, and an
    // unqualified call would look only at the member.
    zd::OpenLookup(*GetDataMod(), query, box, sql, keyField, listFields);
}

// The order matters: the currency is read from PBCB after the base class has run, and a stored
// record is loaded last so that its own rate replaces the current buying rate. Without a data
// module the dialog opens with no customers and no record.
void TcariGelirGiderFrm::FormShow()
{
    if (GetDataMod())
        OpenLookup(QStringLiteral("Select KARTNO, FIRMAKODU, FIRMAADI From TBLCARI WHERE DELETED = 0"), *cariQ,
                   *cariLB, QStringLiteral("KARTNO"), {QStringLiteral("FIRMAKODU"), QStringLiteral("FIRMAADI")});
    TkasaBelgeDialog::FormShow();
    if (!GetDataMod())
        return;
    TKurBilgisi kur;
    if (GetKur(LookupValue(*PBCB).toInt(), kur))
        kurEdt->SetValue(kur.Alis);
    if (FID > 0)
        LoadRecord();
}

void TcariGelirGiderFrm::LoadRecord()
{
    TCariGelirGider g;
    // A record that cannot be loaded leaves the defaults in the fields.
    if (!LoadCariGelirGider(*GetDataMod(), FID, g))
        return;
    ShowBelge(g);
    SetLookupValue(*cariLB, g.cari);
    kurEdt->SetValue(g.kur);
}

TCariGelirGider TcariGelirGiderFrm::Kayit() const
{
    TCariGelirGider g;
    ReadBelge(g);
    g.cari = LookupValue(*cariLB).toInt();
    // An empty rate field counts as 0 before StoredKur turns it into the value to be stored.
    g.kur = StoredKur(kurEdt->Value().value_or(0));
    return g;
}

void TcariGelirGiderFrm::cmdOKExecute()
{
    TCariGelirGider g = Kayit();
    // Shows the rate as it will be stored, so the field agrees with the record even if the save
    // fails and the dialog stays open.
    kurEdt->SetValue(g.kur);
    try {
        // Computed inside the try block, so a failure here is reported like a failed save and
        // nothing is written.
        g.cariDovizTutari = CariDovizTutari(*GetDataMod(), g);
        SaveCariGelirGider(*GetDataMod(), *GetMainForm()->CreateTableBuilder(), g);
    } catch (const std::exception& error) {
        ShowErrorBox(QStringLiteral("Hata"), QStringLiteral("Kayıt Saklanamadı\r\n") + ErrorText(error));
        return;
    }
    // The id comes from the save, so a new entry has one before the lists are refreshed.
    FID = g.id;
    RefreshHostedList({QStringLiteral("zd::TkasaIslemListFrm"), QStringLiteral("zd::TcariKartlarFrm"),
                       QStringLiteral("zd::TcariKartlarOzetFrm")},
                      edEdit);
    accept();
}

bool EditCariGelirGider(int id)
{
    // An id below 1 means a new entry, and only that needs the right to add. Without it the
    // function returns false, as it does when the dialog is cancelled.
    if (id < 1 && !HasModulRight(kCariGelirGiderModul, RightNew)) {
        TZdIslemler::YetkiHatasi();
        return false;
    }
    TcariGelirGiderFrm form(MainForm());
    // Must be set before the dialog runs, because FormShow decides from it whether to load a
    // record.
    form.FID = id;
    return Presenter().RunDialog(form) == QDialog::Accepted;
}

}  // namespace zd
