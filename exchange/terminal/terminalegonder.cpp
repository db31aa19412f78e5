/*
 * Lets the user pick whom a handheld file is for and starts the send. The edition decides the
 * picker: a route for appFerunmak, a warehouse clerk otherwise. Either picker fills the ID fields
 * and ends in SetChosen, which opens the way to cmdOKExecute; that checks the right and passes the
 * IDs to SendToTerminal. Progress comes back by step number and is shown on the matching box.
 */
#include "exchange/terminal/terminalegonder.h"

#include "exchange/terminal/stepprogress.h"
#include "framework/core/tools.h"
#include "framework/data/basedatamod.h"
#include "framework/data/basetable.h"
#include "framework/mainwindow/commonmain.h"
#include "framework/messages/presenter.h"
#include "framework/messages/zdcomp.h"
#include "framework/operations/operationrights.h"
#include "framework/operations/pickers.h"
#include "framework/operations/selectform.h"
#include "framework/operations/zdislemler.h"
#include "platform/db/query.h"
#include "platform/ui/buttonedit.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace zd {

TterminalegonderFrm::TterminalegonderFrm(QWidget* parent) : TminiDialog(parent)
{
    setObjectName(QStringLiteral("TterminalegonderFrm"));
    setWindowTitle(QStringLiteral("Terminale Veri Gönder"));
    myPanel->SetHeader(QStringLiteral("Terminale Veri Gönder"));
    myPanel->SetRemark(QStringLiteral("Bilgilerin Terminale Gönderilmesi"));
    SetHeaderImageIndex(318);
    okButton->setText(QStringLiteral("Gönder"));
    cancelButton->setText(QStringLiteral("Kapat"));

    auto* layout = new QVBoxLayout(ClientArea());
    auto* choiceRow = new QHBoxLayout;
    Label1 = new QLabel(ClientArea());
    Label1->setObjectName(QStringLiteral("Label1"));
    bolgeEdit = new TcxButtonEdit(ClientArea());
    bolgeEdit->setObjectName(QStringLiteral("bolgeEdit"));
    bolgeEdit->setReadOnly(true);
    connect(bolgeEdit, &TcxButtonEdit::ButtonClick, this, [this] { yuklemeEditPropertiesButtonClick(); });
    choiceRow->addWidget(Label1);
    choiceRow->addWidget(bolgeEdit, 1);
    layout->addLayout(choiceRow);
    const auto check = [&](const char* name, const char* caption) {
        return AddStepCheck(*layout, ClientArea(), name, caption);
    };
    backupCheck = check("backupCheck", "Bilgi dosyası oluşturuluyor");
    ayarlarCheck = check("ayarlarCheck", "Çalışma ayarları yazılıyor");
    bankaCheck = check("bankaCheck", "Bankalar yazılıyor");
    bayrakKodCheck = check("bayrakKodCheck", "Bayrak Kodları yazılıyor");
    fatDizaynCheck = check("fatDizaynCheck", "Fatura Dizayn yazılıyor");
    tahDizaynCheck = check("tahDizaynCheck", "Tahsilat Dizayn yazılıyor");
    musteriCheck = check("musteriCheck", "Müşteri Bilgileri yazılıyor");
    stokCheck = check("stokCheck", "Stoklar yazılıyor");
    birimCheck = check("birimCheck", "2. Brimler yazılıyor");
    depoCheck = check("depoCheck", "Depolar yazılıyor");
    cbHarcama = check("cbHarcama", "Harcama Bilgileri Yazılıyor");
    layout->addStretch(1);
    resize(480, 460);

    // Has to follow the creation of the controls, since SetAppType writes to Label1 and SetChosen
    // to bolgeEdit.
    FEdition = MainWindowEdition();
    SetAppType(FEdition.appType);
    SetChosen(false);
}

// Changes the edition's type and the label only; the data file and folder names stay as they were.
// Use SetEdition to replace those too.
void TterminalegonderFrm::SetAppType(TTerminalAppType appType)
{
    FEdition.appType = appType;
    Label1->setText(appType == appSevkiyat ? QStringLiteral("Depo Görevlisi") : QStringLiteral("Root"));
}

void TterminalegonderFrm::SetEdition(const TTerminalEdition& edition)
{
    FEdition = edition;
    SetAppType(edition.appType);
}

int TterminalegonderFrm::RightModul() const
{
    // appFerunmak needs the right on module 20, every other edition on 19.
    return FEdition.appType == appFerunmak ? 20 : 19;
}

QList<QCheckBox*> TterminalegonderFrm::StepChecks() const
{
    // The position must equal the TSendStep value, because cmdOKExecute looks the box up by it:
    // tsMusteri is 6 and finds musteriCheck. A step added to the enum needs its box at the same
    // place.
    return {backupCheck, ayarlarCheck, bankaCheck, bayrakKodCheck, fatDizaynCheck, tahDizaynCheck,
            musteriCheck, stokCheck, birimCheck, depoCheck, cbHarcama};
}

// Keeps the flag, the text and both OK controls in step. Called without text, it also empties the
// edit.
void TterminalegonderFrm::SetChosen(bool chosen, const QString& text)
{
    FChosen = chosen;
    bolgeEdit->setText(text);
    okButton->setEnabled(chosen);
    cmdOK->setEnabled(chosen);
}

void TterminalegonderFrm::yuklemeEditPropertiesButtonClick()
{
    // The old choice is dropped before the picker opens, so cancelling leaves nothing chosen and
    // "Gönder" disabled. The salesman and warehouse numbers may keep their old values, but FChosen
    // stops them from being sent.
    FBolgeID = -1;
    SetChosen(false);
    if (FEdition.appType == appFerunmak)
        ChooseRoute();
    else
        ChooseClerk();
}

void TterminalegonderFrm::ChooseRoute()
{
    TBaseDataModule* dm = GetDataMod();
    if (!dm)
        return;
    // Joining text differs between database servers, so the builder for the connected one writes
    // the name expression.
    const std::unique_ptr<TBaseTable> b = CreateTableBuilder(dm->ServerType());
    TselectForm form(this);
    // The outer join keeps routes that have no salesman card in the list; building the file
    // refuses such a route later. Deleted routes are left out.
    form.SelectSQL = QStringLiteral("select B.ID, BOLGEKODU, ACIKLAMA, ") +
                     b->ConcatText({QStringLiteral("P.AD"), QStringLiteral("' '"), QStringLiteral("P.SOYAD")}) +
                     QStringLiteral(" AS PLASIYER, P.DEPO, P.KARTNO AS PERSONELID from TBLBOLGELER B left outer join "
                                    "TBLPERSONEL P on B.PLASIYER = P.KARTNO where B.DELETED = 0");
    form.MultiSelect = false;
    form.AddNewValue = false;
    form.QuickSearch = true;
    form.QuickSearchCaption = QStringLiteral("Bölge Kodu / Açıklama / Plasiyer");
    form.QuickSearchFields = QStringLiteral("BOLGEKODU;ACIKLAMA;PLASIYER");
    form.SelectListFields = QStringLiteral("BOLGEKODU; ACIKLAMA; PLASIYER");
    form.SelectListCaptions = QStringLiteral("Bölge Kodu; Açıklama; Plasiyer");
    form.IndexField = QStringLiteral("ID");
    if (!RunSelectForm(form))
        return;
    // The fields are read from the form's own query, so this must happen while the form is still
    // alive.
    TQuery& row = form.Query();
    FBolgeID = row.FieldByName(QStringLiteral("ID")).AsInteger();
    FDepoID = row.FieldByName(QStringLiteral("DEPO")).AsInteger();
    FPersonelID = row.FieldByName(QStringLiteral("PERSONELID")).AsInteger();
    SetChosen(true, row.FieldByName(QStringLiteral("BOLGEKODU")).AsString() + QStringLiteral(", ") +
                        row.FieldByName(QStringLiteral("ACIKLAMA")).AsString() + u',' +
                        row.FieldByName(QStringLiteral("PLASIYER")).AsString());
}

// Leaves FBolgeID at the -1 set by the caller, so a clerk's choice carries no route.
void TterminalegonderFrm::ChooseClerk()
{
    TSelectID plasiyer;
    if (!SelectPlasiyer(QString(), plasiyer))
        return;
    FPersonelID = plasiyer.ID;
    // "name&&warehouse number&&warehouse label"
    QString data = plasiyer.InternalData;
    // Each cut takes one part off the front and leaves the rest in data. "Clerk&&3&&Merkez" gives
    // the name "Clerk", then warehouse 3, and the remaining "Merkez" makes the text "Clerk
    // (Merkez)". A warehouse part that is not a number becomes 0.
    const QString name = CutToken(data, QStringLiteral("&&"));
    FDepoID = CutToken(data, QStringLiteral("&&")).toInt();
    SetChosen(true, name + QStringLiteral(" (") + data + u')');
}

void TterminalegonderFrm::cmdOKExecute()
{
    TBaseDataModule* dm = GetDataMod();
    // Checked here as well as through the disabled button, so a call by another path sends nothing
    // without a choice.
    if (!FChosen || !dm)
        return;
    if (!HasModulRight(RightModul(), 1)) {
        TZdIslemler::YetkiHatasi();
        return;
    }
    // ShowStep processes events during the send, so a click on an enabled button would be acted on
    // in the middle of it.
    okButton->setEnabled(false);
    cancelButton->setEnabled(false);
    const QList<QCheckBox*> checks = StepChecks();
    // The callback holds checks by reference, so the list has to outlive the call. The IDs go in
    // the field order of TSendChoice: route, salesman, warehouse.
    SendToTerminal(*dm, FEdition, {FBolgeID, FPersonelID, FDepoID},
                   [&checks](TSendStep step, bool done) { ShowStep(checks.value(step), done); });
    // A send runs once: the dialog closes whatever its outcome.
    accept();
}

void ShowTerminaleGonder(TTerminalAppType appType)
{
    TterminalegonderFrm dialog(MainForm());
    // The constructor has already taken the main window's edition; this replaces only its type,
    // and with it the picker, the label and the right needed.
    dialog.SetAppType(appType);
    Presenter().RunDialog(dialog);
}

}  // namespace zd
