/*
 * Shows a port field with a print and a close button for one saved collection. Opening loads the
 * layout and proposes its port; a press prints with that layout and whatever port the field then
 * holds.
 */
#include "handheld/sales/tahsilatyazdirdialog.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace zd {

CTahsilatYazdirDialog::CTahsilatYazdirDialog(int tahsilatId, QWidget* parent)
    : CHandheldDialog(kTemplateId, QStringLiteral("Yazdır"), parent)
    , m_port(AddControl(kIdPort, new QLineEdit(this)))
    , m_tahsilatId(tahsilatId)
{
    auto* yazdir = AddControl(kIdYazdir, new QPushButton(QStringLiteral("Yazdır"), this));
    auto* kapat = AddControl(kIdOk, new QPushButton(QStringLiteral("Kapat"), this));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("Port"), this));
    layout->addWidget(m_port);
    layout->addWidget(yazdir);
    layout->addStretch();
    layout->addWidget(kapat);
    connect(yazdir, &QPushButton::clicked, this, &CTahsilatYazdirDialog::OnYazdir);
    connect(kapat, &QPushButton::clicked, this, &QDialog::accept);
}

void CTahsilatYazdirDialog::OnInitDialog()
{
    // Kept for the life of the dialog, so a press does not query the layout again.
    m_dizayn = ReadTahsilatDizayni();
    m_port->setText(m_dizayn.port);
}

void CTahsilatYazdirDialog::OnYazdir()
{
    // An edited port is used for this print and is not written back to the layout.
    PrintTahsilatMakbuzu(m_yazici, m_sayfa, m_dizayn, m_port->text(), m_tahsilatId);
}

} // namespace zd
