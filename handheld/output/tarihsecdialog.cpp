#include "handheld/output/tarihsecdialog.h"

#include "platform/text/clock.h"

#include <QDateEdit>
#include <QFormLayout>
#include <QVBoxLayout>

namespace zd {

namespace {

QDateEdit* TarihSecici(const QDate& value, QWidget* parent)
{
    auto* edit = new QDateEdit(value, parent);
    edit->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
    edit->setCalendarPopup(true);
    return edit;
}

} // namespace

CTarihSecDialog::CTarihSecDialog(QWidget* parent)
    : CHandheldDialog(kTemplateId, QStringLiteral("Tarihleri Seçin"), parent)
    , m_ilk(Clock::Now())
    , m_son(m_ilk)
{
    m_ilkEdit = AddControl(kIdIlkTarih, TarihSecici(m_ilk.date(), this));
    m_sonEdit = AddControl(kIdSonTarih, TarihSecici(m_son.date(), this));
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("İlk Tarih"), m_ilkEdit);
    form->addRow(QStringLiteral("Son Tarih"), m_sonEdit);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addStretch();
    layout->addWidget(CreateOkCancelButtons());
}

void CTarihSecDialog::accept()
{
    m_ilk.setDate(m_ilkEdit->date());
    m_son.setDate(m_sonEdit->date());
    CHandheldDialog::accept();
}

} // namespace zd
