#pragma once

#include "framework/forms/baseeditdialog.h"

#include <QHash>

namespace zd {

struct SmallCardKind;

// The editor of one small card type: the type's fields over the card's working copy. A
// new card takes the type's first values; a type with a required field is saved only
// with it filled.
class TsmallCardEditForm : public TbaseEditDialog {
    Q_OBJECT
public:
    explicit TsmallCardEditForm(const SmallCardKind& kind, QWidget* parent = nullptr);

    const SmallCardKind& Kind() const { return m_kind; }
    // The control bound to the field; nullptr when the type has no such field.
    QWidget* FieldEditor(const QString& field) const { return m_editors.value(field); }

    void LoadRecord() override;
    bool CheckRecord() override;
    // Cards without a number are logged under their ID.
    void SaveLog() override;

protected:
    void FormShow() override;
    void SetComponentEditMode(QObject* component, bool editable) override;

private:
    QWidget* AddFieldEditor(QWidget* parent, const struct CardField& field);
    bool RequiredFieldFilled() const;
    void UpdateSaveButtons();

    const SmallCardKind& m_kind;
    QHash<QString, QWidget*> m_editors;
    QList<QWidget*> m_readOnly;
};

}  // namespace zd
