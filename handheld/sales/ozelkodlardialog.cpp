/*
 * Edits two free text codes: the caller sets the public members, OnInitDialog shows them, and
 * accept reads the fields back exactly as typed.
 */
#include "handheld/sales/ozelkodlardialog.h"

#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace zd {

COzelKodlarDialog::COzelKodlarDialog(QWidget* parent)
    : CHandheldDialog(kTemplateId, QStringLiteral("Özel Kodlar"), parent)
    , m_kod1(AddControl(kIdOzelKod1, new QLineEdit(this)))
    , m_kod2(AddControl(kIdOzelKod2, new QLineEdit(this)))
{
    auto* form = new QFormLayout;
    form->addRow(new QLabel(QStringLiteral("Özel Kod 1"), this), m_kod1);
    form->addRow(new QLabel(QStringLiteral("Özel Kod 2"), this), m_kod2);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addStretch();
    layout->addWidget(CreateOkCancelButtons());
}

void COzelKodlarDialog::OnInitDialog()
{
    m_kod1->setText(m_ozelKod1);
    m_kod2->setText(m_ozelKod2);
}

void COzelKodlarDialog::accept()
{
    // The members are updated before the base class accepts, so the caller finds the new texts as
    // soon as the dialog has ended.
    m_ozelKod1 = m_kod1->text();
    m_ozelKod2 = m_kod2->text();
    CHandheldDialog::accept();
}

} // namespace zd
