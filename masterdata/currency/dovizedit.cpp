/*
 * Lets the user edit one currency card through four controls bound to the row in the base dialog's
 * mainQ. The constructor names the table, builds the controls and connects mainQ's signals to
 * UpdateSaveButtons, so both save buttons follow the symbol of the current row.
 */
#include "masterdata/currency/dovizedit.h"

#include "framework/messages/zdcomp.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/ui/dbcontrols.h"

#include <QFormLayout>
#include <QPushButton>

namespace zd {

namespace {
constexpr int kDovizModul = 6;
constexpr int kDovizImage = 43;

TcxDBTextEdit* BoundEdit(QWidget* parent, TQuery* query, const char* field)
{
    return CreateBoundControl<TcxDBTextEdit>(parent, query, QLatin1String(field), QLatin1String(field));
}
}  // namespace

TDovizEditForm::TDovizEditForm(QWidget* parent)
    : TbaseEditDialog(parent), sembolEdit(BoundEdit(ClientArea(), mainQ, "SEMBOL")),
      ulkeEdit(BoundEdit(ClientArea(), mainQ, "ULKE")),
      aciklamaEdit(BoundEdit(ClientArea(), mainQ, "ACIKLAMA")),
      kartNoEdit(BoundEdit(ClientArea(), mainQ, "KARTNO"))
{
    setObjectName(QStringLiteral("DovizEditForm"));
    setWindowTitle(QStringLiteral("Döviz Bilgileri"));
    myPanel->SetHeader(QStringLiteral("Dövizler"));
    myPanel->SetRemark(QStringLiteral("Çalışmak istediğiniz döviz bilgilerini girin"));
    SetHeaderImageIndex(kDovizImage);
    SetModulID(kDovizModul);
    SetTableName(QStringLiteral("TBLDOVIZLER"));
    kartNoEdit->SetDisplayFormat(QStringLiteral("#,#0"));
    auto* layout = new QFormLayout(ClientArea());
    layout->addRow(QStringLiteral("Döviz Sembolü"), sembolEdit);
    layout->addRow(QStringLiteral("Ülke"), ulkeEdit);
    layout->addRow(QStringLiteral("Açıklama"), aciklamaEdit);
    layout->addRow(QStringLiteral("Kart Nosu"), kartNoEdit);
    connect(mainQ, &TDataSet::RowChanged, this, &TDovizEditForm::UpdateSaveButtons);
    connect(mainQ, &TDataSet::LayoutReset, this, &TDovizEditForm::UpdateSaveButtons);
    resize(420, 300);
}

// Passes the request on for each control but kartNoEdit, for which editable is forced to false.
// Rates store a card's KARTNO as their DOVIZID, so a changed number would part the card from its
// rates.
void TDovizEditForm::SetComponentEditMode(QObject* component, bool editable)
{
    TbaseEditDialog::SetComponentEditMode(component, editable && component != kartNoEdit);
}

void TDovizEditForm::UpdateSaveButtons()
{
    // A closed query or a missing field leaves the pointer null, which disables both buttons. The
    // text is trimmed first, so a symbol made of blanks counts as empty.
    TField* sembol = mainQ->Active() ? mainQ->FindField(QStringLiteral("SEMBOL")) : nullptr;
    const bool canSave = sembol && !sembol->AsString().trimmed().isEmpty();
    okButton->setEnabled(canSave);
    saveAndNewBtn->setEnabled(canSave);
}

}  // namespace zd
