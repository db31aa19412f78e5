/*
 * Collects counted products into m_okunanlar, one reading after another, until the dialog is
 * closed. A reading starts from the barcode field or from the product search; both end in
 * AcceptUrun, which adds the line and lets NextReading reset the fields. A product picked without
 * a barcode waits in m_secilen until its quantity is entered. Enter in either input field and
 * leaving a filled barcode field trigger AcceptUrun, so it can be called again while still running
 * and guards against that with m_accepting.
 */
#include "handheld/stock/sayimbarkoddialog.h"

#include "handheld/core/localdatabaseerror.h"
#include "handheld/core/messagesink.h"
#include "handheld/core/printftext.h"
#include "handheld/core/utilities.h"
#include "handheld/sales/urunsecdialog.h"

#include <QCheckBox>
#include <QEvent>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace zd {

namespace {

QString ToplamText(double toplamParca)
{
    return HandheldFormat("Toplam: %.03f Parça", toplamParca);
}

// Returns the edit so that the constructor can wrap it in the initializer list. Without a focus
// policy, Tab passes these fields by.
QLineEdit* ReadOnly(QLineEdit* edit)
{
    edit->setReadOnly(true);
    edit->setFocusPolicy(Qt::NoFocus);
    return edit;
}

} // namespace

CSayimBarkodDialog::CSayimBarkodDialog(QWidget* parent)
    : CHandheldDialog(kTemplateId, QStringLiteral("Ürün Oku"), parent)
    , m_barkod(AddControl(kIdBarkod, new QLineEdit(this)))
    , m_miktar(AddControl(kIdMiktar, new QLineEdit(this)))
    , m_cinsi(ReadOnly(AddControl(kIdCinsi, new QLineEdit(this))))
    , m_stokKodu(ReadOnly(AddControl(kIdStokKodu, new QLineEdit(this))))
    , m_birim(ReadOnly(AddControl(kIdBirim, new QLineEdit(this))))
    , m_tekSayim(AddControl(kIdTekSayim, new QCheckBox(QStringLiteral("Tek Sayım"), this)))
    , m_toplam(AddControl(kIdToplam, new QLabel(ToplamText(0.0), this)))
{
    auto* urunSec = AddControl(kIdUrunSec, new QPushButton(QStringLiteral("..."), this));
    urunSec->setFixedWidth(28);
    auto* tamam = AddControl(kIdOk, new QPushButton(QStringLiteral("Tamam"), this));
    connect(urunSec, &QPushButton::clicked, this, &CSayimBarkodDialog::SelectUrun);
    connect(tamam, &QPushButton::clicked, this, &QDialog::accept);
    // Single count fixes the quantity at 1 and locks the field; switching it off unlocks the field
    // but leaves the 1 in it.
    connect(m_tekSayim, &QCheckBox::toggled, this, [this](bool on) {
        if (on)
            m_miktar->setText(QStringLiteral("1"));
        m_miktar->setEnabled(!on);
    });

    auto* grid = new QGridLayout;
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setHorizontalSpacing(3);
    grid->setVerticalSpacing(2);
    grid->addWidget(new QLabel(QStringLiteral("Barkod"), this), 0, 0);
    grid->addWidget(m_barkod, 0, 1);
    grid->addWidget(urunSec, 0, 2);
    grid->addWidget(new QLabel(QStringLiteral("Miktar"), this), 1, 0);
    grid->addWidget(m_miktar, 1, 1);
    grid->addWidget(m_tekSayim, 2, 1, 1, 2);
    grid->addWidget(new QLabel(QStringLiteral("Cinsi"), this), 3, 0);
    grid->addWidget(m_cinsi, 3, 1, 1, 2);
    grid->addWidget(new QLabel(QStringLiteral("Stok Kodu"), this), 4, 0);
    grid->addWidget(m_stokKodu, 4, 1, 1, 2);
    grid->addWidget(new QLabel(QStringLiteral("Birim"), this), 5, 0);
    grid->addWidget(m_birim, 5, 1, 1, 2);
    grid->setColumnStretch(1, 1);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(3, 3, 3, 3);
    layout->setSpacing(3);
    layout->addLayout(grid);
    layout->addWidget(m_toplam);
    layout->addStretch();
    layout->addWidget(tamam);
}

void CSayimBarkodDialog::ShowUrun(const QString& stokKodu, const QString& cinsi, const QString& birim)
{
    m_stokKodu->setText(stokKodu);
    m_cinsi->setText(cinsi);
    m_birim->setText(birim);
}

void CSayimBarkodDialog::AcceptUrun()
{
    // A message box shown during the lookup can take the focus from the barcode field, whose
    // FocusOut would otherwise start the same reading again.
    if (m_accepting)
        return;
    m_accepting = true;
    const bool tekSayim = m_tekSayim->isChecked();
    QString barkod = m_barkod->text();
    try {
        if (!barkod.isEmpty()) {
            // A scale barcode carries its own quantity: the weight replaces what was typed, and
            // the decoded code is what the line stores.
            const std::optional<CTeraziBarkodu> terazi = DecodeTeraziBarkodu(barkod);
            if (terazi) {
                barkod = terazi->kod;
                m_miktar->setText(terazi->agirlik);
            }
            const std::optional<CBulunanUrun> urun = FindUrun(m_mode, m_barkod->text());
            // An unknown barcode is added as well, with an empty name and the default IDs, and it
            // blanks the product shown before.
            const CBulunanUrun bulunan = urun.value_or(CBulunanUrun{});
            ShowUrun(bulunan.stokKodu, bulunan.cinsi, bulunan.birimAdi);
            // The weight from a scale barcode wins over single count.
            if (tekSayim && !terazi)
                m_miktar->setText(QStringLiteral("1"));
            m_okunanlar.Add(m_cinsi->text(), barkod, bulunan.stokId, bulunan.birimExId,
                            TextAsDouble(m_miktar->text()), terazi.has_value());
            NextReading();
        } else if (!m_miktar->text().isEmpty() && !m_secilen.cinsi.isEmpty()) {
            // With no barcode the line takes the IDs the search left in m_secilen; the name is
            // still on display from ShowUrun.
            m_okunanlar.Add(m_cinsi->text(), QString(), m_secilen.stokId, m_secilen.birimExId,
                            TextAsDouble(m_miktar->text()), false);
            NextReading();
        }
    } catch (const CLocalDatabaseError&) {
        // shown by the layer; the fields stay for another try
    }
    m_accepting = false;
}

void CSayimBarkodDialog::NextReading()
{
    // Forgetting the pick keeps the next Enter from adding it twice. The name fields stay and show
    // the last product.
    m_secilen = {};
    m_toplam->setText(ToplamText(m_okunanlar.ToplamParca()));
    m_barkod->clear();
    m_miktar->setText(m_tekSayim->isChecked() ? QStringLiteral("1") : QString());
    m_barkod->setFocus();
}

void CSayimBarkodDialog::SelectUrun()
{
    CUrunSecDialog search(this);
    // Only code, name, unit and DBIND of the result are used here, so the customer's prices do not
    // matter.
    search.SetMusteriDBIND(QStringLiteral("-1"));
    search.SetFaturaTipi(FaturaTipiOfOkuma(m_mode));
    if (RunHandheldDialog(search) != QDialog::Accepted)
        return;
    const CUrunSecimi& secim = search.Secim();
    try {
        const QString barkod = FirstBarcodeOf(m_mode, secim.stokDBIND);
        m_barkod->setText(barkod);
        if (!barkod.isEmpty()) {
            // AcceptUrun looks the product up by this barcode and adds it with the quantity
            // already in the field.
            AcceptUrun();
            return;
        }
        // Without a barcode the line keeps the product's own unit row, so that a saved voucher
        // still knows which stock it carries.
        m_secilen = {secim.stokKodu, secim.cinsi, secim.birimi, secim.stokDBIND,
                     BirimExIdOf(secim.stokDBIND, secim.birimi)};
    } catch (const CLocalDatabaseError&) {
        return;
    }
    ShowUrun(secim.stokKodu, secim.cinsi, secim.birimi);
    m_miktar->setFocus();
}

bool CSayimBarkodDialog::eventFilter(QObject* watched, QEvent* event)
{
    const bool field = watched == m_barkod || watched == m_miktar;
    if (field && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            AcceptUrun();
            // The key is consumed here; passed on, Enter could reach the dialog and press its
            // default button.
            return true;
        }
    }
    // The quantity counts as it stands when the focus leaves, so a typed one has to be there
    // before the barcode. The event still goes on, as the field itself must handle losing the
    // focus.
    if (watched == m_barkod && event->type() == QEvent::FocusOut && !m_barkod->text().isEmpty())
        AcceptUrun();
    return CHandheldDialog::eventFilter(watched, event);
}

} // namespace zd
