/*
 * Provides the common part of the stock reports: a list filled from a row-producing function, and
 * printing through a function given at construction. A derived class lays out the buttons with
 * AddButtons and fills the list with Doldur.
 */
#include "handheld/stock/stokraporudialog.h"

#include "handheld/core/listekontrol.h"
#include "handheld/core/localdatabaseerror.h"
#include "handheld/core/messagesink.h"
#include "handheld/core/porteditdialog.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace zd {

CStokRaporuDialog::CStokRaporuDialog(int templateId, const QString& caption, int listeId, int yazdirId,
                                     CYazdirma yazdirma, QWidget* parent)
    : CHandheldDialog(templateId, caption, parent)
    , m_liste(AddControl(listeId, new CListeKontrol(this)))
    , m_kapat(AddControl(kIdOk, new QPushButton(QStringLiteral("Kapat"), this)))
    , m_yazdir(AddControl(yazdirId, new QPushButton(QStringLiteral("Yazdır"), this)))
    , m_yazdirma(yazdirma)
{
    connect(m_kapat, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_yazdir, &QPushButton::clicked, this, &CStokRaporuDialog::Yazdir);
}

// Call it once, as it installs the dialog's layout. The close and print buttons must be in the
// list passed in, since nothing else places them.
void CStokRaporuDialog::AddButtons(const QList<QPushButton*>& buttons)
{
    auto* row = new QHBoxLayout;
    row->setSpacing(3);
    for (QPushButton* button : buttons)
        row->addWidget(button);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(3, 3, 3, 3);
    layout->setSpacing(3);
    layout->addWidget(m_liste, 1);
    layout->addLayout(row);
}

void CStokRaporuDialog::Doldur(QList<QStringList> (*satirlar)())
{
    try {
        // The rows are fetched completely before the list is touched, so a failed read adds none
        // of them.
        const QList<QStringList> rows = satirlar();
        m_liste->AppendItems(rows, QList<int>(rows.size(), 0));
    } catch (const CLocalDatabaseError&) {
        // shown by the layer
    }
}

void CStokRaporuDialog::Yazdir()
{
    CPortEditDialog portDialog(this);
    if (RunHandheldDialog(portDialog) != QDialog::Accepted || portDialog.Port().isEmpty())
        return;
    m_yazici.Open(portDialog.Port());
    // Composing works from the list's stored texts and does not depend on Open having succeeded;
    // the outcome is shown after closing.
    m_yazdirma(m_liste->Store(), m_yazici, m_sayfa);
    m_yazici.Close();
    ShowPrintResult(m_yazici);
}

} // namespace zd
