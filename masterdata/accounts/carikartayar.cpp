/*
 * Shows a card's two balances and lets a user with the edit right block sales to it.
 * ShowCariKartAyar sets FCariID and runs the dialog; FormShow then applies the rights, reads the
 * card into ayarQ and fills the labels. The check box edits the field in ayarQ's row, but that row
 * serves as a buffer: cmdOKExecute writes the value with its own UPDATE, and FormClose cancels
 * whatever is pending. Leaving without OK therefore changes nothing in the table.
 */
#include "masterdata/accounts/carikartayar.h"

#include "framework/core/userrights.h"
#include "framework/data/basedatamod.h"
#include "framework/mainwindow/commonmain.h"
#include "framework/messages/presenter.h"
#include "framework/messages/zdcomp.h"
#include "framework/operations/pickers.h"
#include "masterdata/accounts/istihbarat.h"
#include "platform/db/query.h"
#include "platform/text/displayformat.h"
#include "platform/ui/dbcontrols.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace zd {

namespace {

constexpr int kAyarImage = 64;
constexpr int kCariModul = 1;

}  // namespace

// The sign becomes a letter: positive values end in B, negative ones in A with the minus removed,
// so -1250.5 is formatted as 1250.5 with A. Zero gets a fixed text without a letter. The symbol
// replaces %s after formatting, so its characters are never read as part of the number format.
QString AyarBakiyeText(double value, const QString& symbol)
{
    QString text;
    if (value > 0)
        text = FormatFloat(QStringLiteral("#,##0.#0 %s B"), value);
    else if (value < 0)
        text = FormatFloat(QStringLiteral("#,##0.#0 %s A"), -value);
    else
        text = QStringLiteral("0.00 %s");
    return text.replace(QStringLiteral("%s"), symbol);
}

// The query takes its connection here if a data module exists; otherwise it stays null, which
// FormShow checks before it builds the select.
TcariKartAyarForm::TcariKartAyarForm(QWidget* parent)
    : TminiDialog(parent), ayarQ(new TQuery(GetDataMod() ? &GetDataMod()->conn() : nullptr, this)),
      bakiyeLabel(new QLabel(ClientArea())), tlBakiyeLabel(new QLabel(ClientArea())),
      ayarlarGroup(new QGroupBox(QStringLiteral("Ayarlar"), ClientArea())),
      satisYapilmasinCB(new TcxDBCheckBox(ayarlarGroup)),
      istihbaratButton(new QPushButton(QStringLiteral("İstihbarat"), ClientArea()))
{
    setObjectName(QStringLiteral("cariKartAyarForm"));
    setWindowTitle(QStringLiteral("Cari Kart Ayarları"));
    myPanel->SetHeader(QStringLiteral("Cari Kart Ayarları"));
    myPanel->SetRemark(QStringLiteral("Müşteri Kart Ayarları"));
    SetHeaderImageIndex(kAyarImage);
    ayarQ->setObjectName(QStringLiteral("ayarQ"));
    bakiyeLabel->setObjectName(QStringLiteral("bakiyeLabel"));
    tlBakiyeLabel->setObjectName(QStringLiteral("tlBakiyeLabel"));
    ayarlarGroup->setObjectName(QStringLiteral("ayarlarGroup"));
    satisYapilmasinCB->setObjectName(QStringLiteral("satisYapilmasinCB"));
    satisYapilmasinCB->setText(QStringLiteral("Satış Yapılmasın"));
    // Ties the box to the field, so a click changes ayarQ's row. The state and Modified tests in
    // cmdOKExecute depend on this binding.
    satisYapilmasinCB->DataBinding().SetDataSet(ayarQ);
    satisYapilmasinCB->DataBinding().SetDataField(QStringLiteral("SATISYAPILMASIN"));
    istihbaratButton->setObjectName(QStringLiteral("istihbaratButton"));
    istihbaratButton->setAutoDefault(false);
    // The lambda reads FCariID at the click and not now, as the card number is assigned after
    // construction.
    connect(istihbaratButton, &QPushButton::clicked, this, [this] { ShowIstihbarat(FCariID, this); });

    auto* form = new QFormLayout;
    QFont bold = bakiyeLabel->font();
    bold.setBold(true);
    bakiyeLabel->setFont(bold);
    tlBakiyeLabel->setFont(bold);
    form->addRow(QStringLiteral("Hesap Bakiyesi"), bakiyeLabel);
    form->addRow(QStringLiteral("TL Bakiyesi"), tlBakiyeLabel);
    auto* group = new QVBoxLayout(ayarlarGroup);
    group->addWidget(satisYapilmasinCB);
    auto* layout = new QVBoxLayout(ClientArea());
    layout->addLayout(form);
    layout->addWidget(ayarlarGroup);
    layout->addWidget(istihbaratButton, 0, Qt::AlignLeft);
    layout->addStretch();
    resize(400, 300);
}

void TcariKartAyarForm::FormShow()
{
    TminiDialog::FormShow();
    // A missing data module counts as having no edit right, so the box is locked in that case too.
    TBaseDataModule* dm = GetDataMod();
    // Stopping sales changes the card: the same right as editing it.
    const bool mayEdit = dm && (dm->ReadModulRight(kCariModul) & RightEdit) != 0;
    satisYapilmasinCB->SetReadOnly(!mayEdit);
    satisYapilmasinCB->setEnabled(mayEdit);
    // A card number of -1 stands for no card: the button is disabled and nothing is read, which
    // leaves both balance labels empty.
    istihbaratButton->setEnabled(FCariID != -1);
    if (FCariID == -1 || !ayarQ->GetConnection())
        return;
    // The outer join keeps the card's row even when DOVIZID matches no currency. An inner join
    // would drop it, and the dialog would show neither balances nor setting.
    ayarQ->SetSQLText(QStringLiteral("Select BAKIYE, TLBAKIYE, SATISYAPILMASIN, TBLDOVIZLER.SEMBOL AS DOVIZ From TBLCARI "
                                     "LEFT OUTER JOIN TBLDOVIZLER ON TBLDOVIZLER.KARTNO = TBLCARI.DOVIZID "
                                     "Where TBLCARI.KARTNO = :KARTNO"));
    ayarQ->ParamByName(QStringLiteral("KARTNO")) = FCariID;
    ayarQ->SetUpdateTableName(QStringLiteral("TBLCARI"));
    ayarQ->Open();
    if (ayarQ->IsEmpty())
        return;
    // A card without a currency symbol is shown with the local one. The second balance is always
    // labelled TL, whatever the card's currency.
    const QString symbol = ayarQ->FieldByName(QStringLiteral("DOVIZ")).AsString();
    bakiyeLabel->setText(AyarBakiyeText(ayarQ->FieldByName(QStringLiteral("BAKIYE")).AsFloat(),
                                        symbol.isEmpty() ? LocalCurrencySymbol() : symbol));
    tlBakiyeLabel->setText(AyarBakiyeText(ayarQ->FieldByName(QStringLiteral("TLBAKIYE")).AsFloat(), QStringLiteral("TL")));
}

void TcariKartAyarForm::cmdOKExecute()
{
    // Writes when the row is being edited, was changed and the box is not read-only, so a plain OK
    // sends no statement. For card 7 with the box storing 1, the text ends in "SATISYAPILMASIN = 1
    // WHERE KARTNO = 7". It must run before the base method, while ayarQ is still open to supply
    // the value.
    if (ayarQ->Active() && ayarQ->State() == dsEdit && ayarQ->Modified() && !satisYapilmasinCB->DataBinding().ReadOnly()) {
        const int value = ayarQ->FieldByName(QStringLiteral("SATISYAPILMASIN")).AsInteger();
        ExecSQL(QStringLiteral("UPDATE TBLCARI SET SATISYAPILMASIN = %1 WHERE KARTNO = %2").arg(value).arg(FCariID));
    }
    TminiDialog::cmdOKExecute();
}

void TcariKartAyarForm::FormClose()
{
    // The query is never posted: OK wrote the one column itself.
    if (ayarQ->Active()) {
        // Cancel goes first so that the edit left in the row is dropped explicitly before the
        // query closes. This applies after OK as well, since the separate UPDATE does not end the
        // edit state.
        ayarQ->Cancel();
        ayarQ->Close();
    }
    TminiDialog::FormClose();
}

// The card number must be set before RunDialog, because FormShow reads it to choose the row. The
// form is a local object and is destroyed once the dialog returns.
void ShowCariKartAyar(int cariId)
{
    TcariKartAyarForm form(MainForm());
    form.FCariID = cariId;
    Presenter().RunDialog(form);
}

}  // namespace zd
