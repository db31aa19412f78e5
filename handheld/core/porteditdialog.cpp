/*
 * Asks for the printer port, starting from the one in Ayarlar. OnInitDialog fills the field,
 * accept takes its text into m_port, and OnOk then decides whether the dialog closes.
 */
#include "handheld/core/porteditdialog.h"

#include "handheld/core/localdatabase.h"

#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace zd {

CPortEditDialog::CPortEditDialog(QWidget* parent)
    : CHandheldDialog(kTemplateId, QStringLiteral("Portu Seçin"), parent)
    , m_portEdit(AddControl(kIdPort, new QLineEdit(this)))
{
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("Yazıcı Portunu Seçin"), this));
    layout->addWidget(m_portEdit);
    layout->addStretch();
    layout->addWidget(CreateOkCancelButtons());
}

void CPortEditDialog::OnInitDialog()
{
    // coalesce covers a NULL DEfPort, the Eof test below a table without rows; both give COM4.
    CLocalQuery query = LocalDatabase().ExecQuery(QStringLiteral("Select coalesce(DEfPort, 'COM4') As Port from Ayarlar"));
    m_port = query.Eof() ? QStringLiteral("COM4") : query.GetText(0);
    query.Finalize();
    m_portEdit->setText(m_port);
    m_portEdit->setFocus(Qt::OtherFocusReason);
}

void CPortEditDialog::accept()
{
    // Stored before OnOk, so an override can already use Port().
    m_port = m_portEdit->text();
    OnOk();
}

void CPortEditDialog::OnOk()
{
    CHandheldDialog::accept();
}

} // namespace zd
