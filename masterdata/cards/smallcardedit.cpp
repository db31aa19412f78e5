/*
 * Builds a card editor from its SmallCardKind on top of TbaseEditDialog. The constructor passes
 * table, key and module to the base class and creates the bound controls; LoadRecord then writes
 * the first values of a new card, and signals of mainQ keep the save buttons in step with the
 * required field. CheckRecord applies the same rule as the buttons, so a save that does not come
 * from a button is refused too. m_readOnly holds the controls that must neither become editable
 * nor take the first focus.
 */
#include "masterdata/cards/smallcardedit.h"

#include "framework/data/basedatamod.h"
#include "framework/messages/zdcomp.h"
#include "masterdata/cards/smallcards.h"
#include "masterdata/sqlbase/cardpages.h"
#include "platform/db/connection.h"
#include "platform/db/field.h"
#include "platform/db/query.h"

#include <QPushButton>

namespace zd {

TsmallCardEditForm::TsmallCardEditForm(const SmallCardKind& kind, QWidget* parent)
    : TbaseEditDialog(parent), m_kind(kind)
{
    // The object name is the class name without its first letter: "TdepoEditForm" becomes
    // "depoEditForm". Dialogs are looked up by it.
    setObjectName(QString::fromLatin1(kind.editClass).mid(1));
    setWindowTitle(QString::fromUtf8(kind.editCaption));
    myPanel->SetHeader(QString::fromUtf8(kind.header));
    myPanel->SetRemark(QString::fromUtf8(kind.remark));
    SetHeaderImageIndex(kind.headerImage);
    SetModulID(kind.module);
    SetTableName(QLatin1String(kind.table));
    SetIndexField(QLatin1String(kind.keyField));
    auto* layout = new QVBoxLayout(ClientArea());
    layout->setContentsMargins(0, 0, 0, 0);
    QFormLayout* rows = nullptr;
    QWidget* fieldsParent = ClientArea();
    if (*kind.pageCaption) {
        auto* pages = new QTabWidget(ClientArea());
        pages->setObjectName(QStringLiteral("pages"));
        layout->addWidget(pages);
        rows = FormPage(pages, QString::fromUtf8(kind.pageCaption), &fieldsParent);
        const RecordPageGrids grids = AddRecordPages(pages);
        // The page has no pointer of its own here, so its tab is found through the parent of the
        // grid placed on it.
        pages->setTabText(pages->indexOf(grids.userTable->parentWidget()), QStringLiteral("Kullanıcı Tanımlı Tablo"));
        SetRecordPages(grids.userFields, grids.userTable, grids.attachments);
        pages->setCurrentIndex(0);
    } else {
        rows = new QFormLayout;
        layout->addLayout(rows);
    }
    for (const CardField& field : kind.fields)
        rows->addRow(QString::fromUtf8(field.caption), AddFieldEditor(fieldsParent, field));
    if (kind.requiredField) {
        connect(mainQ, &TDataSet::RowChanged, this, &TsmallCardEditForm::UpdateSaveButtons);
        connect(mainQ, &TDataSet::LayoutReset, this, &TsmallCardEditForm::UpdateSaveButtons);
    }
    resize(460, kind.fields.size() > 4 ? 520 : 320);
}

QWidget* TsmallCardEditForm::AddFieldEditor(QWidget* parent, const CardField& field)
{
    const QString name = QLatin1String(field.field);
    QWidget* editor = nullptr;
    switch (field.kind) {
    case CardFieldKind::Date:
        editor = Bound<TcxDBDateEdit>(parent, mainQ, name);
        break;
    case CardFieldKind::Memo:
        editor = Bound<TcxDBMemo>(parent, mainQ, name);
        break;
    case CardFieldKind::Text:
    case CardFieldKind::UpperText:
    case CardFieldKind::ReadOnlyNumber: {
        auto* text = Bound<TcxDBTextEdit>(parent, mainQ, name);
        text->SetUpperCase(field.kind == CardFieldKind::UpperText);
        if (field.kind == CardFieldKind::ReadOnlyNumber) {
            text->SetDisplayFormat(QStringLiteral("#,#0"));
            m_readOnly.append(text);
        }
        editor = text;
        break;
    }
    }
    // Keyed by field name, which is how FieldEditor and FormShow find the control again.
    m_editors.insert(name, editor);
    return editor;
}

void TsmallCardEditForm::LoadRecord()
{
    // The base class loads first, because the first values can be written only into an open
    // working copy. A copied card is not edAdd and so keeps the values of its source.
    TbaseEditDialog::LoadRecord();
    if (EditType() == edAdd && mainQ->Active())
        for (const auto& [field, value] : m_kind.newValues)
            SetField(QLatin1String(field), value);
    UpdateSaveButtons();
}

bool TsmallCardEditForm::RequiredFieldFilled() const
{
    if (!m_kind.requiredField)
        return true;
    // A closed query, a field absent from it and a text of blanks alone count as not filled.
    const TField* field = mainQ->Active() ? mainQ->FindField(QLatin1String(m_kind.requiredField)) : nullptr;
    return field && !field->AsString().trimmed().isEmpty();
}

bool TsmallCardEditForm::CheckRecord()
{
    return RequiredFieldFilled();
}

void TsmallCardEditForm::SaveLog()
{
    // Without a KARTNO column the row's ID stands in for the card number. An edit knows it already
    // as its index value; a new or copied card takes the last ID the connection assigned, so no
    // other insert may come between the card's own and this call.
    if (!mainQ->FindField(QStringLiteral("KARTNO")))
        SetKartNo(EditType() == edEdit ? IndexValue().toInt() : int(GetDataMod()->conn().LastInsertId()));
    TbaseEditDialog::SaveLog();
}

void TsmallCardEditForm::FormShow()
{
    TbaseEditDialog::FormShow();
    // The first control the user can type in gets the focus: on a warehouse KARTNO is passed over
    // and KOD takes it.
    for (const CardField& field : m_kind.fields)
        if (QWidget* editor = m_editors.value(QLatin1String(field.field)); !m_readOnly.contains(editor)) {
            editor->setFocus();
            break;
        }
}

void TsmallCardEditForm::SetComponentEditMode(QObject* component, bool editable)
{
    // Whatever the base class asks for, a control in m_readOnly is passed on as not editable.
    TbaseEditDialog::SetComponentEditMode(component, editable && !m_readOnly.contains(qobject_cast<QWidget*>(component)));
}

void TsmallCardEditForm::UpdateSaveButtons()
{
    // isVisible() is also false while the dialog itself is hidden, so a call made before it is
    // shown leaves the buttons alone.
    if (!m_kind.requiredField || !okButton->isVisible())
        return;
    const bool canSave = RequiredFieldFilled();
    cmdOK->setEnabled(canSave);
    okButton->setEnabled(canSave);
    saveAndNewBtn->setEnabled(canSave && saveAndNewBtn->isVisible());
}

}  // namespace zd
