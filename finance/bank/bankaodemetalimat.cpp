/*
 * Gathers a bank, an amount, a description and one of the payee's bank accounts, and hands them to
 * the report as variables. The caller sets FBanka and FCariKart and then runs the dialog; FormShow
 * turns the bank number into FBankaData and fills the combo box. Picking another current account
 * refills that list, while picking another bank changes FBankaData and its text. SetVariables
 * finally reads the controls and the two chosen records.
 */
#include "finance/bank/bankaodemetalimat.h"

#include "framework/data/basedatamod.h"
#include "framework/data/basetable.h"
#include "framework/mainwindow/commonmain.h"
#include "framework/messages/presenter.h"
#include "framework/messages/zdcomp.h"
#include "framework/operations/pickers.h"
#include "framework/operations/readers.h"
#include "platform/db/query.h"
#include "platform/text/sqltext.h"
#include "platform/ui/calcedit.h"

#include <QComboBox>
#include <QFormLayout>
#include <QLineEdit>

namespace zd {

TbankaOdemeTalimatFrm::TbankaOdemeTalimatFrm(QWidget* parent)
    : TcariRaporDialog(parent), bankaEdit(new QLineEdit(FieldsArea())), tutarEdit(new TcxCalcEdit(FieldsArea())),
      aciklamaEdit(new QLineEdit(FieldsArea())), cariBankaCB(new QComboBox(FieldsArea()))
{
    setObjectName(QStringLiteral("TbankaOdemeTalimatFrm"));
    setWindowTitle(QStringLiteral("Banka Ödeme Talimatı"));
    myPanel->SetHeader(QStringLiteral("Banka Ödeme Talimatı"));
    myPanel->SetRemark(QStringLiteral("Ödeme Yapılacak Banka ve Cari Kart Seçin"));
    bankaEdit->setObjectName(QStringLiteral("bankaEdit"));
    // The text can't be typed over, so what is shown changes together with FBankaData.
    bankaEdit->setReadOnly(true);
    AddEditButton(bankaEdit, -1, [this] { SelectBankaKart(); });
    tutarEdit->setObjectName(QStringLiteral("tutarEdit"));
    tutarEdit->SetValue(0);
    aciklamaEdit->setObjectName(QStringLiteral("aciklamaEdit"));
    cariBankaCB->setObjectName(QStringLiteral("cariBankaCB"));
    auto* form = new QFormLayout(FieldsArea());
    form->setContentsMargins(0, 0, 0, 0);
    form->addRow(QStringLiteral("Banka"), bankaEdit);
    form->addRow(QStringLiteral("Tutar"), tutarEdit);
    form->addRow(QStringLiteral("Açıklama"), aciklamaEdit);
    form->addRow(QStringLiteral("Cari Kart Bankası"), cariBankaCB);
    resize(480, 320);
}

void TbankaOdemeTalimatFrm::FormShow()
{
    TcariRaporDialog::FormShow();
    // Starts from an empty record, so with FBanka 0 the lookup is skipped and no earlier bank
    // remains.
    FBankaData = TSelectBanka();
    if (FBanka > 0)
        ReadBanka(FBanka, QStringLiteral("KARTNO"), FBankaData);
    bankaEdit->setText(FBankaData.BankaAdi);
    LoadCariBankalar();
}

void TbankaOdemeTalimatFrm::SelectCariKart()
{
    // The base class picks the account first, because the list is read by FCariData.KartNo. The
    // reload also puts the choice back on the first entry.
    TcariRaporDialog::SelectCariKart();
    LoadCariBankalar();
}

void TbankaOdemeTalimatFrm::SelectBankaKart()
{
    if (SelectBanka(QString(), FBankaData, false))
        bankaEdit->setText(FBankaData.BankaAdi);
}

void TbankaOdemeTalimatFrm::LoadCariBankalar()
{
    // Cleared before the checks, so that without an account the list stays empty instead of
    // showing the previous one's banks.
    cariBankaCB->clear();
    TBaseDataModule* dm = GetDataMod();
    TCommonMainForm* main = GetMainForm();
    if (!dm || !main || FCariData.KartNo <= 0)
        return;
    const std::unique_ptr<TBaseTable> builder = main->CreateTableBuilder();
    TQuery q(&dm->conn());
    // The ordering by ID makes the preselected entry the account's oldest ID on every server. The
    // number is an int, so it can be joined to the text unquoted.
    q.SetSQLText(QStringLiteral("Select * from TBLCARIBANKALAR ") +
                 builder->WithIndex(QStringLiteral("TBLCARIBANKALAR_CARIKARTNO")) +
                 QStringLiteral("  WHERE CARIKARTNO = ") + QString::number(FCariData.KartNo) +
                 QStringLiteral(" ORDER BY ID"));
    q.Open();
    for (; !q.Eof(); q.Next()) {
        const auto text = [&q](const char* field) { return q.FieldByName(QLatin1String(field)).AsString(); };
        cariBankaCB->addItem(text("BANKAADI") + QStringLiteral(" / ") + text("SUBE") + QStringLiteral(" / ") +
                                 text("HESAPNO"),
                             q.FieldByName(QStringLiteral("ID")).AsInteger());
    }
    cariBankaCB->setCurrentIndex(cariBankaCB->count() > 0 ? 0 : -1);
}

QString TbankaOdemeTalimatFrm::LayoutName() const
{
    return QStringLiteral("BANKAODEMETALIMATI.FR3");
}

void TbankaOdemeTalimatFrm::SetVariables()
{
    TBaseDataModule* dm = GetDataMod();
    dm->AddVariableToReport(QStringLiteral("CARIKARTNO"), FCariData.KartNo);
    dm->AddVariableToReport(QStringLiteral("BANKAKARTNO"), FBankaData.KartNo);
    // An empty amount goes to the report as 0.
    dm->AddVariableToReport(QStringLiteral("TUTAR"), tutarEdit->Value().value_or(0));
    // A string literal of the report's expressions, its quotes doubled: the text stays text.
    dm->AddVariableToReport(QStringLiteral("ACIKLAMA"), QuotedStr(aciklamaEdit->text()));
    // The ID stored with the entry is passed, not its text; an empty list has index -1 and gives
    // 0.
    dm->AddVariableToReport(QStringLiteral("CARIBANKA"),
                            cariBankaCB->currentIndex() >= 0 ? cariBankaCB->currentData().toInt() : 0);
}

void ShowBankaOdemeTalimat(int bankaKartNo, int cariKartNo)
{
    TbankaOdemeTalimatFrm form(MainForm());
    // Both numbers must be set before the dialog runs, as FormShow reads FBanka.
    form.FBanka = bankaKartNo;
    form.FCariKart = cariKartNo;
    Presenter().RunDialog(form);
}

}  // namespace zd
