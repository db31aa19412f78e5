#include "handheld/output/tarihsecdialog.h"

#include "platform/text/clock.h"

#include <QDateTimeEdit>
#include <QFormLayout>
#include <QVBoxLayout>

namespace zd {

namespace {

QDateTimeEdit* TarihSecici(const QDateTime& value, QWidget* parent)
{
    auto* edit = new QDateTimeEdit(value, parent);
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
    m_ilkEdit = AddControl(kIdIlkTarih, TarihSecici(m_ilk, this));
    m_sonEdit = AddControl(kIdSonTarih, TarihSecici(m_son, this));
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
    m_ilk = m_ilkEdit->dateTime();
    m_son = m_sonEdit->dateTime();
    CHandheldDialog::accept();
}

} // namespace zd
