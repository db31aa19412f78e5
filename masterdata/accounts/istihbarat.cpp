/*
 * Shows the intelligence note and the stop-sale flag of one account, both bound to the same
 * one-row query. ShowIstihbarat sets the account number and runs the dialog, FormShow opens the
 * query for that number, and FormClose cancels a pending edit before closing it. The constructor
 * binds the controls while the query is still closed, so they get their values when it opens.
 */
#include "masterdata/accounts/istihbarat.h"

#include "framework/data/basedatamod.h"
#include "framework/mainwindow/commonmain.h"
#include "framework/messages/presenter.h"
#include "framework/messages/zdcomp.h"
#include "platform/db/query.h"
#include "platform/ui/dbcontrols.h"

#include <QPushButton>
#include <QVBoxLayout>

namespace zd {

namespace {

constexpr int kIstihbaratImage = 65;

}  // namespace

TistihbaratForm::TistihbaratForm(QWidget* parent)
    : TminiDialog(parent), istihbaratQ(new TQuery(GetDataMod() ? &GetDataMod()->conn() : nullptr, this)),
      istihbaratMemo(new TcxDBMemo(ClientArea())), satisYapilmasinCB(new TcxDBCheckBox(ClientArea()))
{
    setObjectName(QStringLiteral("istihbaratForm"));
    setWindowTitle(QStringLiteral("Cari Kart İstihbaratı"));
    myPanel->SetHeader(QStringLiteral("Cari Kart İstihbaratı"));
    myPanel->SetRemark(QStringLiteral("Müşteri ödeme/istihbarat bilgileri"));
    SetHeaderImageIndex(kIstihbaratImage);
    okButton->setText(QStringLiteral("Kapat"));
    cmdOK->setText(QStringLiteral("Kapat"));
    cancelButton->setVisible(false);
    istihbaratQ->setObjectName(QStringLiteral("istihbaratQ"));
    istihbaratMemo->setObjectName(QStringLiteral("istihbaratMemo"));
    istihbaratMemo->DataBinding().SetDataSet(istihbaratQ);
    istihbaratMemo->DataBinding().SetDataField(QStringLiteral("ISTIHBARAT"));
    satisYapilmasinCB->setObjectName(QStringLiteral("satisYapilmasinCB"));
    satisYapilmasinCB->setText(QStringLiteral("Satış yapılmayacak"));
    satisYapilmasinCB->DataBinding().SetDataSet(istihbaratQ);
    satisYapilmasinCB->DataBinding().SetDataField(QStringLiteral("SATISYAPILMASIN"));
    auto* layout = new QVBoxLayout(ClientArea());
    layout->addWidget(istihbaratMemo, 1);
    layout->addWidget(satisYapilmasinCB);
    resize(460, 360);
}

void TistihbaratForm::FormShow()
{
    TminiDialog::FormShow();
    // With no account chosen or no data module to give a connection, the query stays closed and
    // the window opens with empty controls.
    if (FCariID == -1 || !istihbaratQ->GetConnection())
        return;
    istihbaratQ->SetSQLText(QStringLiteral("Select ISTIHBARAT, SATISYAPILMASIN From TBLCARI Where KARTNO = :KARTNO"));
    istihbaratQ->ParamByName(QStringLiteral("KARTNO")) = FCariID;
    istihbaratQ->Open();
}

void TistihbaratForm::FormClose()
{
    // Whatever was typed here is dropped: the note belongs to the card editor.
    if (istihbaratQ->Active()) {
        // An edit still pending in the dataset is cancelled first, so closing finds nothing left
        // to store.
        istihbaratQ->Cancel();
        istihbaratQ->Close();
    }
    TminiDialog::FormClose();
}

void ShowIstihbarat(int cariId, QWidget* owner)
{
    // Another window can pass itself as owner to keep the dialog above it; otherwise the main
    // window is the parent.
    TistihbaratForm form(owner ? owner : MainForm());
    form.FCariID = cariId;
    Presenter().RunDialog(form);
}

}  // namespace zd
