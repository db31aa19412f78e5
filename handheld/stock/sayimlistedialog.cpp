/*
 * Drives a voucher dialog whose list on screen mirrors m_satirlar row for row. Saved lines from
 * LoadSatirlar and new readings from the barcode dialog both pass through Add, which merges them
 * by the rule given at construction. Tamam hands the whole list to Kaydet. Derived classes supply
 * the loading and the saving. Each change to m_satirlar must reach the list at the same index,
 * because row numbers are used for both.
 */
#include "handheld/stock/sayimlistedialog.h"

#include "handheld/core/listekontrol.h"
#include "handheld/core/localdatabaseerror.h"
#include "handheld/core/messagesink.h"
#include "handheld/core/printftext.h"
#include "handheld/stock/sayimbarkoddialog.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace zd {

namespace {

QString MiktarText(double miktar)
{
    return HandheldFormat("%.03f", miktar);
}

} // namespace

CSayimListeDialog::CSayimListeDialog(const Kimlikler& kimlikler, const QString& caption, int okumaModu,
                                     CBirlestirme kural, QWidget* parent)
    : CHandheldDialog(kimlikler.templateId, caption, parent)
    , m_okumaModu(okumaModu)
    , m_kural(kural)
    , m_liste(AddControl(kimlikler.liste, new CListeKontrol(this)))
    , m_toplam(AddControl(kimlikler.toplam, new QLabel(this)))
{
    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(3);
    auto* barkodOku = AddControl(kimlikler.barkodOku, new QPushButton(QString::fromUtf8(kimlikler.barkodOkuYazisi), this));
    connect(barkodOku, &QPushButton::clicked, this, &CSayimListeDialog::BarkodOku);
    buttons->addWidget(barkodOku);
    if (kimlikler.satirSil != 0) {
        auto* satirSil = AddControl(kimlikler.satirSil, new QPushButton(QString::fromUtf8(kimlikler.satirSilYazisi), this));
        connect(satirSil, &QPushButton::clicked, this, &CSayimListeDialog::SatirSil);
        buttons->addWidget(satirSil);
    }

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(3, 3, 3, 3);
    layout->setSpacing(3);
    layout->addWidget(m_liste, 1);
    layout->addWidget(m_toplam);
    layout->addLayout(buttons);
    layout->addWidget(CreateOkCancelButtons());
}

void CSayimListeDialog::InsertAboveList(QWidget* widget)
{
    // The cast relies on the constructor having installed a QVBoxLayout. Each call inserts at
    // index 0, so a later widget stands above an earlier one.
    static_cast<QVBoxLayout*>(layout())->insertWidget(0, widget);
}

void CSayimListeDialog::OnInitDialog()
{
    m_liste->SetColumns(QStringLiteral("Cinsi, 150;Miktarı, 65, 2"));
    m_liste->EnableEdit(false);
    // Saved lines do not count here: the total starts at zero and grows in BarkodOku.
    m_toplamParca = 0.0;
    ShowToplam();
    // Loading waits until this step because LoadSatirlar is pure virtual and cannot be reached
    // from the base constructor. On failure the zero timer postpones the reject until the event
    // loop runs again.
    try {
        for (const SayimSatiri& satir : LoadSatirlar())
            Add(satir);
    } catch (const CLocalDatabaseError&) {
        // shown by the layer; a voucher that could not be read is not offered for saving
        QTimer::singleShot(0, this, &QDialog::reject);
    }
}

void CSayimListeDialog::Add(const SayimSatiri& satir)
{
    // The returned index tells a merge from a new line. With 3 rows shown, a merge into the second
    // line returns 1 and just rewrites its quantity, while an appended line returns 3, equal to
    // the item count, and gets a row first.
    const int row = AddSayimSatiri(m_satirlar, satir, m_kural);
    if (row == m_liste->GetItemCount())
        m_liste->InsertItem(row, m_satirlar[row].Cinsi);
    m_liste->SetItemText(row, 1, MiktarText(m_satirlar[row].Miktar));
}

void CSayimListeDialog::ShowToplam()
{
    m_toplam->setText(HandheldFormat("Toplam: %.03f Parça", m_toplamParca));
}

void CSayimListeDialog::BarkodOku()
{
    CSayimBarkodDialog okuma(this);
    okuma.SetMode(m_okumaModu);
    if (RunHandheldDialog(okuma) != QDialog::Accepted)
        return;
    // Readings were already merged by barcode and name; here they merge again with the voucher's
    // lines under m_kural.
    for (const SayimSatiri& satir : okuma.Okunanlar().Satirlar())
        Add(satir);
    // A weighed reading adds 1, so the total can differ from the sum of the quantity column.
    m_toplamParca += okuma.Okunanlar().ToplamParca();
    ShowToplam();
}

void CSayimListeDialog::SatirSil()
{
    if (m_liste->GetItemCount() == 0)
        return;
    if (HandheldMessage(QStringLiteral("Dikkat\r\nKayıt Silinecektir\r\nEmin misiniz?"), CMessageButtons::YesNo,
                        QStringLiteral("Danışma"), this)
        != CMessageAnswer::Yes)
        return;
    // The selection is looked up after the question, so a Yes without a selected row deletes
    // nothing.
    const int row = m_liste->GetNextRow(kRowSelected, -1);
    if (row < 0)
        return;
    // Both removals use the same index to keep lines and rows aligned. The total stays, as it
    // counts pieces read.
    m_satirlar.removeAt(row);
    m_liste->DeleteItem(row, false);
}

void CSayimListeDialog::accept()
{
    try {
        Kaydet(m_satirlar);
    } catch (const CLocalDatabaseError&) {
        HandheldMessage(QStringLiteral("Kayıt yapılamadı. Hiçbir değişiklik yazılmadı."), CMessageButtons::Ok,
                        HandheldCaption(), this);
        return;
    }
    CHandheldDialog::accept();
}

} // namespace zd
