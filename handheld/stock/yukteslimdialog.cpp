/*
 * Collects products for a load delivery voucher and saves them. m_satirlar holds the records and
 * m_liste shows them; row n of one is row n of the other, so UrunSec and SatirSil change both
 * together. Both end in ShowToplam after a change, which refreshes the total and enables the OK
 * button only when there are rows. accept saves and closes, while reject asks first if rows would
 * be lost.
 */
#include "handheld/stock/yukteslimdialog.h"

#include "handheld/core/listekontrol.h"
#include "handheld/core/localdatabaseerror.h"
#include "handheld/core/messagesink.h"
#include "handheld/core/printftext.h"
#include "handheld/sales/urundetaydialog.h"
#include "handheld/stock/depokutusu.h"
#include "handheld/stock/yukteslim.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace zd {

namespace {

constexpr int kFaturaTipiSatis = 0;

QString MiktarText(double miktar)
{
    return HandheldFormat("%10.03f", miktar);
}

QString KoliText(int koli)
{
    return HandheldFormat("%d", koli);
}

} // namespace

CYukTeslimDialog::CYukTeslimDialog(QWidget* parent)
    : CHandheldDialog(kTemplateId, QStringLiteral("Yük Teslim Fişi"), parent)
    , m_girisDepo(AddControl(kIdGirisDepo, new QComboBox(this)))
    , m_liste(AddControl(kIdListe, new CListeKontrol(this)))
    , m_toplam(AddControl(kIdToplam, new QLabel(this)))
{
    auto* urunSec = AddControl(kIdUrunSec, new QPushButton(QStringLiteral("Ürün Seç"), this));
    connect(urunSec, &QPushButton::clicked, this, &CYukTeslimDialog::UrunSec);
    auto* satirSil = AddControl(kIdSatirSil, new QPushButton(QStringLiteral("Satır Sil"), this));
    connect(satirSil, &QPushButton::clicked, this, &CYukTeslimDialog::SatirSil);
    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(3);
    buttons->addWidget(urunSec);
    buttons->addWidget(satirSil);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(3, 3, 3, 3);
    layout->setSpacing(3);
    layout->addWidget(CreateDepoKutusu(m_girisDepo, QStringLiteral("Giriş Deposu"), this));
    layout->addWidget(m_liste, 1);
    layout->addWidget(m_toplam);
    layout->addLayout(buttons);
    layout->addWidget(CreateOkCancelButtons());
    // The pointer can be fetched only after CreateOkCancelButtons has made the button, and
    // ShowToplam needs it from OnInitDialog on.
    m_ok = Control<QPushButton>(kIdOk);
}

void CYukTeslimDialog::OnInitDialog()
{
    m_liste->SetColumns(QStringLiteral("Cinsi, 150;Miktarı, 65, 2;Birimi, 65, 2;Koli, 65, 2"));
    m_liste->EnableEdit(false);
    m_parcaSayisi = 0;
    ShowToplam();
}

void CYukTeslimDialog::ShowToplam()
{
    m_toplam->setText(HandheldFormat("Toplam: %d Parça", m_parcaSayisi));
    m_ok->setEnabled(!m_satirlar.isEmpty()); // an empty voucher is not saved
}

void CYukTeslimDialog::UrunSec()
{
    CUrunDetayDialog detay(this);
    detay.SetFaturaTipi(kFaturaTipiSatis);
    detay.SetMusteriDBIND(QStringLiteral("-1"));
    detay.SetKurlar(1.0, 1.0);
    // The product dialog is told the quantities already on this voucher, so an opening after 3.5
    // ADET starts from a tally of 3.5.
    for (const FaturaSatiri& satir : m_satirlar)
        detay.AddBelgeMiktari(satir.StokKodu, satir.ToplamAdet);
    if (RunHandheldDialog(detay) == QDialog::Accepted) {
        // As the paper voucher counts: one piece per line chosen, less a deleted row's Koli.
        m_parcaSayisi += detay.Satirlar().Count();
        // The count above is taken before merging: two lines that fall into one row still add 2.
        for (const FaturaSatiri& satir : detay.Satirlar()) {
            const int row = AddYukTeslimSatiri(m_satirlar, satir);
            const FaturaSatiri& kayit = m_satirlar[row];
            // An index equal to the list's count means the record was appended, so the list needs
            // a new row. Merging leaves name and unit as they are, so otherwise only quantity and
            // Koli are written again.
            if (row == m_liste->GetItemCount()) {
                m_liste->InsertItem(row, kayit.Cinsi);
                m_liste->SetItemText(row, 2, kayit.Birimi);
            }
            m_liste->SetItemText(row, 1, MiktarText(kayit.Miktari));
            m_liste->SetItemText(row, 3, KoliText(kayit.KoliAdedi));
        }
    }
    ShowToplam();
}

void CYukTeslimDialog::SatirSil()
{
    const int row = m_liste->GetNextRow(kRowSelected, -1);
    if (row < 0)
        return;
    if (HandheldMessage(QStringLiteral("Dikkat\r\nBu Satır Silinecektir\r\nEmin misiniz"), CMessageButtons::YesNo,
                        QStringLiteral("Dikkat"), this)
        != CMessageAnswer::Yes)
        return;
    // The Koli count has to be read before removeAt takes the record away. Removing the same index
    // from both lists keeps them aligned.
    m_parcaSayisi -= m_satirlar[row].KoliAdedi;
    m_satirlar.removeAt(row);
    m_liste->DeleteItem(row, false);
    ShowToplam();
}

void CYukTeslimDialog::accept()
{
    if (m_girisDepo->currentIndex() < 0) {
        HandheldMessage(QStringLiteral("Giriş Deposu seçilmedi."), CMessageButtons::Ok, HandheldCaption(), this);
        return;
    }
    try {
        KaydetYukTeslim(m_girisDepo->currentText(), m_satirlar);
    } catch (const CLocalDatabaseError&) {
        // The dialog stays open with its rows, so the user can try again or choose another
        // warehouse.
        HandheldMessage(QStringLiteral("Kayıt yapılamadı. Hiçbir değişiklik yazılmadı."), CMessageButtons::Ok,
                        HandheldCaption(), this);
        return;
    }
    CHandheldDialog::accept();
}

void CYukTeslimDialog::reject()
{
    // The question is skipped when there are no rows. Escape leads here too, as QDialog maps it to
    // reject.
    if (!m_satirlar.isEmpty()
        && HandheldMessage(QStringLiteral("Dikkat\r\nKayıt yapmadan çıkıyorsunuz\r\nEmin misiniz"),
                           CMessageButtons::YesNo, QStringLiteral("Dikkat"), this)
               != CMessageAnswer::Yes)
        return;
    CHandheldDialog::reject();
}

} // namespace zd
