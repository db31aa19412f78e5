/*
 * Lists the users on the left and shows the selected one's names, password placeholder and rights
 * beside them. mainQ feeds both the user grid and the vertical grid, and each move in it runs
 * ShowSelectedUser, which reopens detailQ for that user's ID. New and changed users are handled by
 * the dialog class named in the constructor, deletions by DeleteRecordData.
 */
#include "admin/users/kullanicilist.h"

#include "admin/users/rightsgrid.h"
#include "admin/users/userstore.h"
#include "framework/data/basedatamod.h"
#include "platform/db/query.h"
#include "platform/ui/cxgrid.h"
#include "platform/ui/navbar.h"
#include "platform/ui/verticalgrid.h"

#include <QLabel>
#include <QTabWidget>
#include <QVBoxLayout>

namespace zd {

namespace {

// What the "Şifre" row shows for a user with a password: never the stored value.
const QString kPassPlaceholder = QStringLiteral("••••••••");

}  // namespace

TkullaniciListFrm::TkullaniciListFrm(QWidget* parent) : TBaseListForm(parent), userGrid(new TcxGrid)
{
    setObjectName(QStringLiteral("kullaniciListFrm"));
    setWindowTitle(QStringLiteral("Kullanıcılar"));
    SetEditDialogClass(QStringLiteral("TkullanciEditFrm"));
    SetActionCaption(QStringLiteral("Kullanıcı"));
    SetTableName(QStringLiteral("TBLKULLANICILAR"));
    SetKeyField(QStringLiteral("ID"));
    SetIndexField(QStringLiteral("ID"));
    mainQ->SetSQLText(QStringLiteral("Select * from TBLKULLANICILAR"));

    auto* pane = new QWidget;
    pane->setObjectName(QStringLiteral("userPane"));
    auto* paneLayout = new QVBoxLayout(pane);
    paneLayout->setContentsMargins(0, 0, 0, 0);
    // The grid was created without a parent; from here on the pane owns it.
    userGrid->setParent(pane);
    userGrid->setObjectName(QStringLiteral("userGrid"));
    userGrid->SetDataSet(mainQ);
    userGrid->AddColumn(QStringLiteral("USERNAME"), QStringLiteral("Kullanıcı Adı"), 110);
    userGrid->AddColumn(QStringLiteral("FULLNAME"), QStringLiteral("Adı-Soyadı"), 140);
    userGrid->SetShowGroupBox(false);
    paneLayout->addWidget(userGrid, 1);
    CreateFastSearchPanel(pane, Qt::TopEdge, userGrid, QStringLiteral("Kullanıcı Adı/Adı-Soyadı"),
                          QStringLiteral("USERNAME;FULLNAME"));
    CreateCommandPanel(pane, Qt::BottomEdge);
    myNavBar->SetControl(myNavBar->AddGroup(QStringLiteral("Kullanıcılar")), pane);
    myNavBar->setFixedWidth(270);

    masterGrid->SetDataSet(mainQ);
    masterGrid->ClearRows();
    masterGrid->AddRow(QStringLiteral("FULLNAME"), QStringLiteral("Adı-Soyadı"))->SetFieldName(QStringLiteral("FULLNAME"));
    masterGrid->AddRow(QStringLiteral("USERNAME"), QStringLiteral("Kullanıcı Adı"))->SetFieldName(QStringLiteral("USERNAME"));
    // Unlike the two rows above, this one gets no field name, so the stored PASS is not bound to
    // it; ShowSelectedUser sets its text.
    sifreRow = masterGrid->AddRow(QStringLiteral("PASS"), QStringLiteral("Şifre"));
    // Runs after the last AddRow, or a row added later would stay editable.
    for (TcxEditorRow* row : masterGrid->Rows())
        row->SetReadOnly(true);

    detailQ->SetSQLText(QStringLiteral("Select USERID, MODULID, YETKI FROM TBLYETKILER WHERE USERID = :ID"));
    AddRightsColumns(*detayGrid);
    mainPage->setTabText(mainPage->indexOf(detayGrid), QStringLiteral("Yetkiler"));
    for (QAction* action : {cmdBelgeIncele, cmdBelgeIptal, cmdYazdir})
        HideAction(action);
    mainQ->AfterScroll = [this](TDataSet&) { ShowSelectedUser(); };
}

// Fills the right side once on showing, without waiting for a move in the list.
void TkullaniciListFrm::FormShow()
{
    TBaseListForm::FormShow();
    ShowSelectedUser();
}

void TkullaniciListFrm::ShowSelectedUser()
{
    const bool selected = mainQ->Active() && !mainQ->IsEmpty();
    mainLabel->setText(selected ? mainQ->FieldByName(QStringLiteral("FULLNAME")).AsString() : QString());
    // The placeholder has a fixed length, so it tells that a password exists but nothing about it.
    sifreRow->SetValue(selected && !mainQ->FieldByName(QStringLiteral("PASS")).AsString().isEmpty() ? kPassPlaceholder
                                                                                                    : QString());
    if (!detailQ->GetConnection())
        return;
    const ControlsGuard guard(*detailQ);
    detailQ->Close();
    // SaveRecord accepts just positive numbers for new users, so -1 finds no rights and the grid
    // opens empty instead of keeping the last user's rows.
    detailQ->ParamByName(QStringLiteral("ID")) = selected ? mainQ->FieldByName(QStringLiteral("ID")).AsInteger() : -1;
    detailQ->Open();
}

void TkullaniciListFrm::ShowDetailDocument() {}

// True means the row is gone; a failing DeleteUser leaves by exception, not by a false result.
bool TkullaniciListFrm::DeleteRecordData(const QVariant& keyValue)
{
    DeleteUser(GetDataMod()->conn(), keyValue.toInt());
    return true;
}

}  // namespace zd
