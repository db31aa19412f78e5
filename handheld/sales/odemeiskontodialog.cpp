/*
 * Lets the user edit a document's payment days, two successive sub-discounts, currency and
 * exchange rates. The caller sets the public members before the dialog runs, OnInitDialog copies
 * them into the fields, and accept copies the fields back, so cancelling leaves the members as
 * they were. In between, Recalc keeps the discount amounts and percentages in step. The first
 * discount is a share of m_bazTutar and the second a share of what the first leaves, so both sets
 * of fields depend on the base given by the caller.
 */
#include "handheld/sales/odemeiskontodialog.h"

#include "handheld/core/sayiedit.h"
#include "handheld/core/settings.h"
#include "handheld/core/utilities.h"
#include "handheld/sales/belgeozellikleri.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>
#include <cmath>

namespace zd {

namespace {

// The number the field shows right now, typed or formatted: ',' groups, '.' is the point.
double ShownValue(const CSayiEdit* alan)
{
    // Recalc runs while the user types, so it reads the text on screen. The grouping commas go
    // before the conversion: "1,250.50" is read as 1250.50.
    return TextAsDouble(alan->text().remove(u','));
}

// The second discount as a percentage of what the first one leaves. With a base of 1000, a first
// discount of 100 and a second of 90 this is 90 * 100 / 900 = 10. A first discount equal to the
// base leaves 0, which is caught before the division.
double Yuzde2(double tutar2, double baz, double tutar1)
{
    const double kalan = baz - tutar1;
    return tutar2 == 0.0 || kalan == 0.0 ? 0.0 : tutar2 * 100 / kalan;
}

} // namespace

COdemeIskontoDialog::COdemeIskontoDialog(QWidget* parent)
    : CHandheldDialog(kTemplateId, QStringLiteral("Fatura Ödeme / İskontoları"), parent)
    , m_opsiyon(AddControl(kIdOpsiyon, new CSayiEdit(this)))
    , m_tutar1(AddControl(kIdIskonto1, new CSayiEdit(this)))
    , m_yuzde1(AddControl(kIdYuzde1, new CSayiEdit(this)))
    , m_tutar2(AddControl(kIdIskonto2, new CSayiEdit(this)))
    , m_yuzde2(AddControl(kIdYuzde2, new CSayiEdit(this)))
    , m_paraBirimi(AddControl(kIdParaBirimi, new QComboBox(this)))
    , m_dolar(AddControl(kIdDolar, new CSayiEdit(this)))
    , m_euro(AddControl(kIdEuro, new CSayiEdit(this)))
{
    const auto iskontoSatiri = [this](CSayiEdit* tutar, CSayiEdit* yuzde) {
        auto* satir = new QHBoxLayout;
        satir->addWidget(tutar, 3);
        satir->addWidget(new QLabel(QStringLiteral("%"), this));
        satir->addWidget(yuzde, 2);
        return satir;
    };
    auto* form = new QFormLayout;
    form->setVerticalSpacing(2);
    form->addRow(new QLabel(QStringLiteral("Opsiyon Gün"), this), m_opsiyon);
    form->addRow(new QLabel(QStringLiteral("1. Alt İskonto"), this), iskontoSatiri(m_tutar1, m_yuzde1));
    form->addRow(new QLabel(QStringLiteral("2. Alt İskonto"), this), iskontoSatiri(m_tutar2, m_yuzde2));
    form->addRow(new QLabel(QStringLiteral("Para Birimi"), this), m_paraBirimi);
    form->addRow(new QLabel(QStringLiteral("USD ($)"), this), m_dolar);
    form->addRow(new QLabel(QStringLiteral("EURO (€)"), this), m_euro);
    // The four discount fields depend on one another, so each reruns the calculation both on a
    // typed character and on losing the focus.
    for (CSayiEdit* alan : {m_tutar1, m_yuzde1, m_tutar2, m_yuzde2}) {
        connect(alan, &CSayiEdit::SayiEditChar, this, &COdemeIskontoDialog::Recalc);
        connect(alan, &CSayiEdit::SayiEditKillFocus, this, &COdemeIskontoDialog::Recalc);
    }
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(3, 3, 3, 3);
    layout->addLayout(form);
    layout->addStretch();
    layout->addWidget(CreateOkCancelButtons());
}

void COdemeIskontoDialog::OnInitDialog()
{
    for (CSayiEdit* alan : {m_opsiyon, m_tutar1, m_yuzde1, m_tutar2, m_yuzde2})
        alan->SetFormat(2, true);
    m_dolar->SetFormat(4, true);
    m_euro->SetFormat(4, true);
    FillBelgeDovizleri(m_paraBirimi);
    // The list has to be filled before this search. A currency it lacks gives -1, which leaves the
    // combo without a selection.
    m_paraBirimi->setCurrentIndex(m_paraBirimi->findText(m_doviz, Qt::MatchExactly | Qt::MatchCaseSensitive));
    if (!IsDovizEnabled()) {
        m_dolar->SetValue(1.0);
        m_euro->SetValue(1.0);
        for (QWidget* alan : {static_cast<QWidget*>(m_paraBirimi), static_cast<QWidget*>(m_dolar),
                              static_cast<QWidget*>(m_euro)})
            alan->setEnabled(false);
    }
    m_opsiyon->SetValue(m_opsiyonGun);
    m_tutar1->SetValue(m_iskonto1);
    m_tutar2->SetValue(m_iskonto2);
    const std::optional<int> iskonto = AyarIntOfRow(CAyar::Iskonto);
    if (!iskonto)
        return;
    for (CSayiEdit* alan : {m_tutar1, m_yuzde1, m_tutar2, m_yuzde2})
        alan->setEnabled(*iskonto == 1);
    m_opsiyon->setEnabled(AyarInt(CAyar::Opsiyon) == 1);
    m_dolar->SetValue(m_dolarKuru);
    m_euro->SetValue(m_euroKuru);
    // The base is the divisor, so without a positive one both percentages start at 0.
    if (m_bazTutar > 0) {
        m_yuzde1->SetValue(m_iskonto1 / m_bazTutar * 100);
        m_yuzde2->SetValue(Yuzde2(m_iskonto2, m_bazTutar, m_iskonto1));
    } else {
        m_yuzde1->SetValue(0);
        m_yuzde2->SetValue(0);
    }
}

void COdemeIskontoDialog::Recalc()
{
    const QWidget* odak = focusWidget();
    const double tutar1 = ShownValue(m_tutar1);
    const double tutar2 = ShownValue(m_tutar2);
    // The focused field tells which side the user is editing. Only the other side is rewritten, so
    // the text being typed is not replaced under the cursor.
    if (odak == m_tutar1 || odak == m_tutar2) {
        m_yuzde1->SetValue(tutar1 == 0.0 || m_bazTutar == 0.0 ? 0.0 : tutar1 / m_bazTutar * 100);
        m_yuzde2->SetValue(Yuzde2(tutar2, m_bazTutar, tutar1));
    } else if (odak == m_yuzde1 || odak == m_yuzde2) {
        const double yuzde1 = ShownValue(m_yuzde1);
        const double yuzde2 = ShownValue(m_yuzde2);
        // The second amount is worked out from this new first amount, not from the full base. A
        // base of 200 with 10 % and 5 % gives 20 and then (200 - 20) * 5 * 0.01 = 9.
        const double yeniTutar1 = yuzde1 == 0.0 ? 0.0 : m_bazTutar * yuzde1 * 0.01;
        m_tutar1->SetValue(yeniTutar1);
        m_tutar2->SetValue(yuzde2 == 0.0 ? 0.0 : (m_bazTutar - yeniTutar1) * yuzde2 * 0.01);
    }
}

void COdemeIskontoDialog::accept()
{
    // Rates that fail this check keep the dialog open and leave the members untouched.
    if (!CheckKurlar(m_dolar->GetValue(), m_euro->GetValue(), this))
        return;
    // Part days are dropped toward zero, so 30.75 becomes 30.
    m_opsiyonGun = int(std::trunc(m_opsiyon->GetValue()));
    m_iskonto1 = m_tutar1->GetValue();
    m_iskonto2 = m_tutar2->GetValue();
    m_doviz = m_paraBirimi->currentText();
    m_dolarKuru = m_dolar->GetValue();
    m_euroKuru = m_euro->GetValue();
    CHandheldDialog::accept();
}

} // namespace zd
