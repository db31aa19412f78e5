/*
 * Supplies what the list reports share: the window, the filling of the list and the printing. The
 * base constructor makes the controls but no layout, so a derived class calls Yerlestir in its own
 * constructor. Doldur keeps the totals in a member, from which the derived Sayfa can describe the
 * page when Yazdir asks for it. Database errors end in RaporListesiniDoldur, which turns them into
 * false.
 */
#include "handheld/output/raporlistesidialog.h"

#include "handheld/core/listekontrol.h"
#include "handheld/core/localdatabaseerror.h"
#include "handheld/core/messagesink.h"
#include "handheld/core/porteditdialog.h"

#include <QFormLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QPushButton>
#include <QScopeGuard>
#include <QVBoxLayout>

namespace zd {

CRaporListesiDialog::CRaporListesiDialog(int templateId, const QString& caption, int listeId, QWidget* parent)
    : CHandheldDialog(templateId, caption, parent)
    , m_liste(AddControl(listeId, new CListeKontrol(this)))
    , m_yazdir(AddControl(kIdYazdir, new QPushButton(QStringLiteral("Yazdır"), this)))
    , m_kapat(AddControl(kIdOk, new QPushButton(QStringLiteral("Kapat"), this)))
{
    m_kapat->setDefault(true);
    connect(m_kapat, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_yazdir, &QPushButton::clicked, this, &CRaporListesiDialog::Yazdir);
}

void CRaporListesiDialog::Yerlestir(QWidget* alt)
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(3, 3, 3, 3);
    layout->setSpacing(3);
    // The stretch of 1 lets the list take the spare height.
    layout->addWidget(m_liste, 1);
    if (alt)
        layout->addWidget(alt);
    auto* row = new QHBoxLayout;
    row->setSpacing(3);
    row->addWidget(m_yazdir);
    row->addWidget(m_kapat);
    layout->addLayout(row);
}

void AlanlarVeDugmeler(QWidget* dialog, const QList<std::pair<QString, QWidget*>>& alanlar,
                       const QList<QPushButton*>& dugmeler)
{
    auto* form = new QFormLayout;
    for (const auto& [etiket, alan] : alanlar)
        form->addRow(etiket, alan);
    auto* row = new QHBoxLayout;
    for (QPushButton* dugme : dugmeler)
        row->addWidget(dugme);
    auto* layout = new QVBoxLayout(dialog);
    layout->addLayout(form);
    // Keeps the fields at the top and the buttons at the bottom edge.
    layout->addStretch();
    layout->addLayout(row);
}

bool RaporListesiniDoldur(CListeKontrol& liste, const std::function<QList<QStringList>()>& satirlar)
{
    try {
        // The rows are read in full before the list is touched, so an error part way adds nothing.
        const QList<QStringList> rows = satirlar();
        liste.AppendItems(rows, QList<int>(rows.size(), 0));
        return true;
    } catch (const CLocalDatabaseError&) {
        return false; // shown by the layer
    }
}

bool CRaporListesiDialog::Doldur(const std::function<CRaporSonucu()>& satirlar)
{
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    // Restores the cursor on every way out, also when an exception other than the database error
    // passes through.
    const auto restore = qScopeGuard([] { QGuiApplication::restoreOverrideCursor(); });
    return RaporListesiniDoldur(*m_liste, [&] {
        CRaporSonucu sonuc = satirlar();
        // Reached only after the rows were read without an exception; otherwise the earlier totals
        // stay.
        m_toplamlar = sonuc.toplamlar;
        return sonuc.satirlar;
    });
}

void CRaporListesiDialog::Yazdir()
{
    CPortEditDialog portDialog(this);
    if (RunHandheldDialog(portDialog) != QDialog::Accepted || portDialog.Port().isEmpty())
        return;
    m_yazici.Open(portDialog.Port());
    m_sayfa.SetSize(66, 80);
    // The page object outlives one print, so it is cleared before it is filled again.
    m_sayfa.Clear();
    // Goes straight to the port ahead of the page, so it takes none of the page's 66 lines.
    m_yazici.Write(PersonelBasligi(RaporPersoneli()));
    ListeSayfasiniDoldur(Sayfa(), m_liste->Store(), m_sayfa);
    m_sayfa.Print(m_yazici, true);
    m_yazici.Close();
    ShowPrintResult(m_yazici);
}

} // namespace zd
