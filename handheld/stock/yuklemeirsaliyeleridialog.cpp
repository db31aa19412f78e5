/*
 * Shows the saved load notes in a list without editing and prints the selected one. OnInitDialog
 * hands the list each note's ID as item data; Yazdir takes the ID from there and the date from
 * column 1, opens the port, prints and closes it again.
 */
#include "handheld/stock/yuklemeirsaliyeleridialog.h"

#include "handheld/core/listekontrol.h"
#include "handheld/core/localdatabaseerror.h"
#include "handheld/stock/yuklemeirsaliyeleri.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace zd {

CYuklemeIrsaliyeleri::CYuklemeIrsaliyeleri(QWidget* parent)
    : CHandheldDialog(kTemplateId, QStringLiteral("Yükleme İrsaliyeleri"), parent)
    , m_liste(AddControl(kIdListe, new CListeKontrol(this)))
{
    auto* kapat = AddControl(kIdOk, new QPushButton(QStringLiteral("Kapat"), this));
    kapat->setDefault(true);
    connect(kapat, &QPushButton::clicked, this, &QDialog::accept);
    auto* yazdir = AddControl(kIdYazdir, new QPushButton(QStringLiteral("Yazdır"), this));
    connect(yazdir, &QPushButton::clicked, this, &CYuklemeIrsaliyeleri::Yazdir);
    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(3);
    buttons->addWidget(kapat);
    buttons->addWidget(yazdir);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(3, 3, 3, 3);
    layout->setSpacing(3);
    layout->addWidget(m_liste, 1);
    layout->addLayout(buttons);
}

void CYuklemeIrsaliyeleri::OnInitDialog()
{
    m_liste->SetColumns(QStringLiteral("Çık. Depo, 85;Tarih, 125"));
    m_liste->EnableEdit(false);
    // If the read fails, the exception skips AppendItems and the list stays empty.
    try {
        const CYuklemeNotlari notlar = YuklemeNotlari();
        m_liste->AppendItems(notlar.satirlar, notlar.idler);
    } catch (const CLocalDatabaseError&) {
        // shown by the layer
    }
}

void CYuklemeIrsaliyeleri::Yazdir()
{
    const int row = m_liste->GetNextRow(kRowSelected, -1);
    if (row < 0)
        return;
    try {
        m_yazici.Open(YuklemePortu());
        YazdirYuklemeIrsaliyesi(m_liste->GetItemData(row), m_liste->GetItemText(row, 1), m_yazici, m_sayfa);
    } catch (const CLocalDatabaseError&) {
        // shown by the layer; a half-printed note is not reported as printed
        m_yazici.Close();
        // Returning here skips ShowPrintResult. The port has been closed on this path too, so it
        // does not stay open after a failed read.
        return;
    }
    m_yazici.Close();
    ShowPrintResult(m_yazici);
}

} // namespace zd
