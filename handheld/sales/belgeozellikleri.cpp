/*
 * Lets the user pick a document's currency and enter its dollar and euro rates. OnInitDialog fills
 * the controls, taking the rates from ReadKurlar, and accept copies the controls into the public
 * members once CheckKurlar has passed. Callers read those members after an accepted run; a refused
 * or cancelled one leaves them as they were.
 */
#include "handheld/sales/belgeozellikleri.h"

#include "handheld/core/messagesink.h"
#include "handheld/core/sayiedit.h"
#include "handheld/core/settings.h"

#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace zd {

// The list is emptied first, so a second call does not double the entries. TL has to stay at index
// 0, which OnInitDialog preselects.
void FillBelgeDovizleri(QComboBox* liste)
{
    liste->clear();
    liste->addItems({QStringLiteral("TL"), QStringLiteral("USD($)"), QStringLiteral("EURO(€)")});
}

bool CheckKurlar(double dolarKuru, double euroKuru, QWidget* parent)
{
    // Both rates count whatever currency is chosen: TL with a euro rate of 0 is refused too.
    if (dolarKuru > 0 && euroKuru > 0)
        return true;
    HandheldMessage(QStringLiteral("Kur 0 olamaz..."), CMessageButtons::Ok, HandheldCaption(), parent);
    return false;
}

CBelgeOzellikleri::CBelgeOzellikleri(QWidget* parent)
    : CHandheldDialog(kTemplateId, QStringLiteral("Belge Özellikleri"), parent)
    , m_paraBirimi(AddControl(kIdParaBirimi, new QComboBox(this)))
    , m_dolar(AddControl(kIdDolar, new CSayiEdit(this)))
    , m_euro(AddControl(kIdEuro, new CSayiEdit(this)))
{
    auto* baslik = new QLabel(QStringLiteral("Belge Özellikleri"), this);
    baslik->setAlignment(Qt::AlignCenter);
    auto* form = new QFormLayout;
    form->addRow(new QLabel(QStringLiteral("Para Birimi"), this), m_paraBirimi);
    form->addRow(new QLabel(QStringLiteral("USD ($)"), this), m_dolar);
    form->addRow(new QLabel(QStringLiteral("EURO (€)"), this), m_euro);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(baslik);
    layout->addLayout(form);
    layout->addStretch();
    layout->addWidget(CreateOkCancelButtons());
}

void CBelgeOzellikleri::OnInitDialog()
{
    FillBelgeDovizleri(m_paraBirimi);
    m_paraBirimi->setCurrentIndex(0);
    m_paraBirimi->setFocus();
    const CKurlar kurlar = ReadKurlar();
    m_dolar->SetFormat(4, true);
    m_euro->SetFormat(4, true);
    m_dolar->SetValue(kurlar.dolar);
    m_euro->SetValue(kurlar.euro);
}

void CBelgeOzellikleri::accept()
{
    // Returning before the base call keeps the dialog open, with the entered values still in the
    // fields.
    if (!CheckKurlar(m_dolar->GetValue(), m_euro->GetValue(), this))
        return;
    m_doviz = m_paraBirimi->currentText();
    m_dolarKuru = m_dolar->GetValue();
    m_euroKuru = m_euro->GetValue();
    CHandheldDialog::accept();
}

} // namespace zd
