/*
 * Edits quantity, price and the four discount rates of one document row that the caller owns.
 * SetSatir has to come before the dialog initialises, because OnInitDialog copies the row into the
 * fields. While the user types, OnKillFocus keeps price and amount in step, and nothing reaches
 * the row before accept copies the fields back.
 */
#include "handheld/sales/faturafiatdegisdialog.h"

#include "handheld/core/sayiedit.h"
#include "handheld/core/settings.h"
#include "handheld/sales/faturatoplamlari.h"

#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace zd {

CFaturaFiatDegisDialog::CFaturaFiatDegisDialog(QWidget* parent)
    : CHandheldDialog(kTemplateId, QStringLiteral("Ürün Fiat / Miktar Değişikliği"), parent)
    , m_stokKodu(AddControl(kIdStokKodu, new QLineEdit(this)))
    , m_cinsi(AddControl(kIdCinsi, new QLineEdit(this)))
    , m_miktar(AddControl(kIdMiktar, new CSayiEdit(this)))
    , m_fiyat(AddControl(kIdFiyat, new CSayiEdit(this)))
    , m_tutar(AddControl(kIdTutar, new CSayiEdit(this)))
{
    m_stokKodu->setReadOnly(true);
    m_cinsi->setReadOnly(true);
    auto* form = new QFormLayout;
    form->setVerticalSpacing(2);
    form->addRow(new QLabel(QStringLiteral("Stok Kodu"), this), m_stokKodu);
    form->addRow(new QLabel(QStringLiteral("Cinsi"), this), m_cinsi);
    form->addRow(new QLabel(QStringLiteral("Miktarı"), this), m_miktar);
    form->addRow(new QLabel(QStringLiteral("Fiyatı"), this), m_fiyat);
    form->addRow(new QLabel(QStringLiteral("Tutarı"), this), m_tutar);
    // The IDs run on from kIdIskonto1, so i = 3 gives 10082, while the labels count from 1.
    for (int i = 0; i < 4; ++i) {
        m_iskonto[size_t(i)] = AddControl(kIdIskonto1 + i, new CSayiEdit(this));
        form->addRow(new QLabel(QStringLiteral("İskonto %1").arg(i + 1), this), m_iskonto[size_t(i)]);
    }
    // The discount fields are left out because the amount is gross: changing a rate does not move
    // it.
    for (CSayiEdit* alan : {m_miktar, m_fiyat, m_tutar})
        connect(alan, &CSayiEdit::SayiEditKillFocus, this, &CFaturaFiatDegisDialog::OnKillFocus);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(3, 3, 3, 3);
    layout->addLayout(form);
    layout->addStretch();
    layout->addWidget(CreateOkCancelButtons());
}

void CFaturaFiatDegisDialog::OnInitDialog()
{
    m_miktar->SetFormat(3, true);
    m_fiyat->SetFormat(4, true);
    m_tutar->SetFormat(2, true);
    for (CSayiEdit* iskonto : m_iskonto)
        iskonto->SetFormat(2, true);
    if (m_satir) {
        m_stokKodu->setText(m_satir->StokKodu);
        m_cinsi->setText(m_satir->Cinsi);
        m_miktar->SetValue(m_satir->Miktari);
        m_fiyat->SetValue(m_satir->Fiati);
        // The amount has no field in the row, so it is derived before discounts: 3 pieces at 2.50
        // show 7.50.
        m_tutar->SetValue(m_satir->Fiati * m_satir->Miktari);
        const std::array<double, 4> oranlar = IskontoOranlari(*m_satir);
        for (size_t i = 0; i < m_iskonto.size(); ++i)
            m_iskonto[i]->SetValue(oranlar[i]);
    }
    const std::optional<int> fiatDegis = AyarIntOfRow(CAyar::FiatDegis);
    // With no value in this setting, both groups of fields keep the state they have. With one,
    // anything but 1 locks price and amount, and the discounts follow their own setting. The
    // quantity stays editable either way.
    if (fiatDegis) {
        m_fiyat->setEnabled(*fiatDegis == 1);
        m_tutar->setEnabled(*fiatDegis == 1);
        const bool iskontoAcik = AyarInt(CAyar::Iskonto) == 1;
        for (CSayiEdit* iskonto : m_iskonto)
            iskonto->setEnabled(iskontoAcik);
    }
}

void CFaturaFiatDegisDialog::OnKillFocus(int id)
{
    if (id == kIdTutar) {
        // Without a quantity the amount says nothing of the price.
        if (m_miktar->GetValue() != 0.0)
            m_fiyat->SetValue(m_tutar->GetValue() / m_miktar->GetValue());
        return;
    }
    // Leaving the quantity keeps the price and moves the amount. Only a typed amount works
    // backwards: 10 for a quantity of 4 gives a price of 2.5.
    m_tutar->SetValue(m_fiyat->GetValue() * m_miktar->GetValue());
}

void CFaturaFiatDegisDialog::accept()
{
    if (m_satir) {
        m_satir->Fiati = m_fiyat->GetValue();
        m_satir->Miktari = m_miktar->GetValue();
        m_satir->Iskonto1 = m_iskonto[0]->GetValue();
        m_satir->Iskonto2 = m_iskonto[1]->GetValue();
        m_satir->Iskonto3 = m_iskonto[2]->GetValue();
        m_satir->Iskonto4 = m_iskonto[3]->GetValue();
    }
    CHandheldDialog::accept();
}

} // namespace zd
