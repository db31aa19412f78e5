/*
 * Lets the user pick a payment kind from radio buttons. The constructor registers them by ID,
 * OnInitDialog sets the start state, and accept turns the checked button into the result.
 */
#include "handheld/sales/tahsilatseklidialog.h"

#include "handheld/core/featuregates.h"

#include <QRadioButton>
#include <QVBoxLayout>

namespace zd {

CTahsilatSekliDialog::CTahsilatSekliDialog(QWidget* parent)
    : CHandheldDialog(kTemplateId, QStringLiteral("Tahsilat Şekli"), parent)
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
    for (auto [id, text] : {std::pair{kIdNakit, "Nakit"}, {kIdCek, "Çek"}, {kIdSenet, "Senet"}, {kIdVisa, "Visa"}})
        layout->addWidget(AddControl(id, new QRadioButton(QString::fromUtf8(text), this)));
    layout->addStretch(1);
    layout->addWidget(CreateOkCancelButtons());
}

void CTahsilatSekliDialog::OnInitDialog()
{
    Control<QRadioButton>(kIdNakit)->setChecked(true);
    // Cash is checked just above, so hiding the card button still leaves a valid choice.
    Control<QRadioButton>(kIdVisa)->setVisible(IsModulFeatureAllowed(kVisaOzelligi, kTahsilatBelgeTipi));
}

void CTahsilatSekliDialog::accept()
{
    // Read before the base class closes the dialog. Card is what remains when none of the other
    // three is checked.
    m_sekli = Control<QRadioButton>(kIdNakit)->isChecked() ? kSekliNakit
        : Control<QRadioButton>(kIdCek)->isChecked()       ? kSekliCek
        : Control<QRadioButton>(kIdSenet)->isChecked()     ? kSekliSenet
                                                           : kSekliVisa;
    CHandheldDialog::accept();
}

} // namespace zd
