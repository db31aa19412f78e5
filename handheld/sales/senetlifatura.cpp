/*
 * Passes an amount and a date through a small form: opening turns the caller's members into
 * control values, and OK writes the edited amount and date text back into the same members.
 */
#include "handheld/sales/senetlifatura.h"

#include "exchange/datafile/datetext.h"
#include "handheld/core/sayiedit.h"
#include "platform/text/clock.h"

#include <QDateEdit>
#include <QFormLayout>
#include <QVBoxLayout>

namespace zd {

CSenetliFatura::CSenetliFatura(QWidget* parent)
    : CHandheldDialog(kTemplateId, QStringLiteral("Senetli Fatura Bilgileri"), parent)
    , m_tutarEdit(AddControl(kIdTutar, new CSayiEdit(this)))
    , m_vade(AddControl(kIdVade, new QDateEdit(this)))
{
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Tutarı"), m_tutarEdit);
    form->addRow(QStringLiteral("Vade"), m_vade);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addStretch();
    layout->addWidget(CreateOkCancelButtons());
}

void CSenetliFatura::OnInitDialog()
{
    m_tutarEdit->SetFormat(2, true);
    m_tutarEdit->SetValue(m_tutar);
    // The handheld writes only dates that read; anything else starts from today.
    QDate tarih = ParseHandheldDate(m_tarih);
    if (!tarih.isValid())
        tarih = Clock::Today();
    // accept() returns the control's own text, so this display format is also the format of the
    // due date handed to the caller.
    m_vade->setDisplayFormat(QStringLiteral("dd-MM-yyyy"));
    // The option days are added to the base date here: 20-01 with 30 days opens as 19-02, and the
    // user can still change it.
    m_vade->setDate(tarih.addDays(m_opsiyonGun));
}

void CSenetliFatura::accept()
{
    m_tarih = m_vade->text();
    m_tutar = m_tutarEdit->GetValue();
    CHandheldDialog::accept();
}

} // namespace zd
