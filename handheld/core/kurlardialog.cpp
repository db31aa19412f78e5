/*
 * Lets the user view and change the day's two exchange rates. The rates are read through
 * ReadKurlar when the dialog is first shown and go back through WriteKurlar on accept, which
 * closes the dialog only if the write succeeds.
 */
#include "handheld/core/kurlardialog.h"

#include "handheld/core/localdatabaseerror.h"
#include "handheld/core/sayiedit.h"
#include "handheld/core/settings.h"

#include <QFormLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace zd {

CKurlarDialog::CKurlarDialog(QWidget* parent)
    : CHandheldDialog(kTemplateId, QStringLiteral("Günlük Döviz Kurları"), parent)
    , m_dolar(AddControl(kIdDolar, new CSayiEdit(this)))
    , m_euro(AddControl(kIdEuro, new CSayiEdit(this)))
{
    auto* form = new QFormLayout;
    form->addRow(new QLabel(QStringLiteral("USD ($)"), this), m_dolar);
    form->addRow(new QLabel(QStringLiteral("EURO (€)"), this), m_euro);
    m_dolar->setAlignment(Qt::AlignRight);
    m_euro->setAlignment(Qt::AlignRight);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addStretch();
    layout->addWidget(CreateOkCancelButtons());
}

void CKurlarDialog::OnInitDialog()
{
    const CKurlar kurlar = ReadKurlar();
    // Both fields use the same four-digit format, set before the values are filled in.
    m_dolar->SetFormat(4, true);
    m_euro->SetFormat(4, true);
    m_dolar->SetValue(kurlar.dolar);
    m_euro->SetValue(kurlar.euro);
}

void CKurlarDialog::accept()
{
    try {
        // The values are matched by position: the dollar rate first, then the euro rate.
        WriteKurlar({m_dolar->GetValue(), m_euro->GetValue()});
    } catch (const CLocalDatabaseError&) {
        return; // already shown; the rates stay on screen to try again
    }
    CHandheldDialog::accept();
}

} // namespace zd
