/*
 * Edits the cards of cash boxes and of movement kinds on top of the general edit dialog. The
 * shared base prepares the record after loading, allows saving only with a filled name and gives
 * the audit row its card number. The two descendants supply the table, module and name field, and
 * build the bound controls; the movement kind also sets a starting value through NewRecordValues.
 */
#include "finance/cash/kasaedit.h"

#include "finance/cash/kasakayit.h"
#include "framework/data/basedatamod.h"
#include "framework/messages/zdcomp.h"
#include "platform/db/connection.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/text/clock.h"
#include "platform/ui/dbcontrols.h"

#include <QFormLayout>
#include <QPushButton>

namespace zd {

TkasaKartEditFrm::TkasaKartEditFrm(const QString& table, int modul, const QString& nameField, QWidget* parent)
    : TbaseEditDialog(parent), FNameField(nameField)
{
    SetTableName(table);
    SetModulID(modul);
    SetIndexField(QStringLiteral("ID"));
    // Both signals lead to the same check, so the save buttons follow an edit of the row as well
    // as a reopened query.
    connect(mainQ, &TDataSet::RowChanged, this, &TkasaKartEditFrm::mainDSDataChange);
    connect(mainQ, &TDataSet::LayoutReset, this, &TkasaKartEditFrm::mainDSDataChange);
}

void TkasaKartEditFrm::LoadRecord()
{
    TbaseEditDialog::LoadRecord();
    if (!mainQ->Active())
        return;
    // Only a card that already exists has a number at this point; a new or copied one gets its
    // number in SaveLog.
    if (EditType() == edEdit || EditType() == edView)
        SetKartNo(IndexValue().toInt());
    // A copy gets its own creation time but keeps the other values it was loaded with, so the
    // defaults below are for a new card alone.
    if (EditType() == edAdd || EditType() == edCopy)
        SetField(QStringLiteral("KAYITTARIHI"), Clock::Now());
    if (EditType() == edAdd) {
        SetField(QStringLiteral("DELETED"), 0);
        NewRecordValues();
    }
    mainDSDataChange();
}

void TkasaKartEditFrm::SaveLog()
{
    // The number is set before the base writes the log. Any type other than an edit takes the ID
    // of the last insert on this connection, so no other insert may come between saving the card
    // and this line.
    SetKartNo(EditType() == edEdit ? IndexValue().toInt() : int(GetDataMod()->conn().LastInsertId()));
    TbaseEditDialog::SaveLog();
}

bool TkasaKartEditFrm::CheckRecord()
{
    return NameFilled();
}

bool TkasaKartEditFrm::NameFilled() const
{
    // A closed query or a missing field counts as an unfilled name, and so does a name made of
    // spaces.
    const TField* name = mainQ->Active() ? mainQ->FindField(FNameField) : nullptr;
    return name && !name->AsString().trimmed().isEmpty();
}

void TkasaKartEditFrm::mainDSDataChange()
{
    // With neither save button visible the states are left as they are. Qt also reports a button
    // as not visible while its window is hidden.
    if (!okButton->isVisible() && !saveAndNewBtn->isVisible())
        return;
    const bool canSave = NameFilled();
    cmdOK->setEnabled(canSave);
    okButton->setEnabled(canSave);
    saveAndNewBtn->setEnabled(canSave && saveAndNewBtn->isVisible());
}

TkasaEditFrm::TkasaEditFrm(QWidget* parent)
    : TkasaKartEditFrm(QStringLiteral("TBLKASALAR"), kKasaModul, QStringLiteral("KASAADI"), parent),
      kasaAdiEdit(CreateBoundControl<TcxDBTextEdit>(ClientArea(), mainQ, QStringLiteral("KASAADI"), QStringLiteral("KASAADI"))),
      aciklamaEdit(
          CreateBoundControl<TcxDBTextEdit>(ClientArea(), mainQ, QStringLiteral("ACIKLAMA"), QStringLiteral("ACIKLAMA")))
{
    setObjectName(QStringLiteral("kasaEditFrm"));
    setWindowTitle(QStringLiteral("Kasa Bilgileri"));
    myPanel->SetHeader(QStringLiteral("Kasa Bilgileri"));
    myPanel->SetRemark(QStringLiteral("Kasa Bilgilerini Girin"));
    auto* layout = new QFormLayout(ClientArea());
    layout->addRow(QStringLiteral("Kasa Adı"), kasaAdiEdit);
    layout->addRow(QStringLiteral("Açıklama"), aciklamaEdit);
    resize(420, 240);
}

TkasaIslemEditFrm::TkasaIslemEditFrm(QWidget* parent)
    : TkasaKartEditFrm(QStringLiteral("TBLKASAISLEMLER"), kKasaIslemModul, QStringLiteral("ISLEMADI"), parent),
      tipCB(CreateBoundControl<TcxDBImageComboBox>(ClientArea(), mainQ, QStringLiteral("TIP"), QStringLiteral("TIP"))),
      islemAdiEdit(
          CreateBoundControl<TcxDBTextEdit>(ClientArea(), mainQ, QStringLiteral("ISLEMADI"), QStringLiteral("ISLEMADI")))
{
    setObjectName(QStringLiteral("kasaIslemEditFrm"));
    setWindowTitle(QStringLiteral("İşlem Detayları"));
    myPanel->SetHeader(QStringLiteral("İşlem Detayları"));
    myPanel->SetRemark(QStringLiteral("İşlem Detaylarını Girin"));
    // The numbers are the values stored in TIP: 0 for income, 1 for expense.
    tipCB->AddItem({QStringLiteral("Gelir"), 0});
    tipCB->AddItem({QStringLiteral("Gider"), 1});
    auto* layout = new QFormLayout(ClientArea());
    layout->addRow(QStringLiteral("İşlem Tipi"), tipCB);
    layout->addRow(QStringLiteral("Açıklama"), islemAdiEdit);
    resize(420, 240);
}

void TkasaIslemEditFrm::NewRecordValues()
{
    SetField(QStringLiteral("TIP"), 1);
}

}  // namespace zd
