/*
 * Lists products by code or name, takes quantities typed into the list and turns the rows into new
 * document lines. The dialog handles the widgets, while the search and the new lines belong to
 * m_ekleme, which SetBelge prepares before the dialog runs. Listele stores each row's position in
 * the result as its item data, and OnEkle passes that number back to m_ekleme with the row's
 * texts, so the numbering must stay the same between the two.
 */
#include "handheld/sales/urunekledialog.h"

#include "handheld/core/beklemeimleci.h"
#include "handheld/sales/musterikombo.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace zd {

bool CGirisListesi::EditCell(int row, int column)
{
    return column == CTopluUrunEkleme::kKolonMiktar && CListeKontrol::EditCell(row, column);
}

CUrunEkleDialog::CUrunEkleDialog(QWidget* parent)
    : CHandheldDialog(kTemplateId, QStringLiteral("Toplu Ürün Ekle"), parent)
    , m_stokKodu(AddControl(kIdStokKodu, new QLineEdit(this)))
    , m_cinsi(AddControl(kIdCinsi, new QLineEdit(this)))
    , m_liste(AddControl(kIdListe, new CGirisListesi(this)))
{
    auto* kodListele = AddControl(kIdStokKoduListele, KucukButon(QStringLiteral("..."), this));
    auto* cinsiListele = AddControl(kIdCinsiListele, KucukButon(QStringLiteral("..."), this));
    auto* ekle = AddControl(kIdEkle, new QPushButton(QStringLiteral("Ekle"), this));
    auto* kapat = AddControl(kIdOk, new QPushButton(QStringLiteral("Kapat"), this));
    auto* iptal = AddControl(kIdCancel, new QPushButton(QStringLiteral("İptal"), this));
    for (QPushButton* buton : {kodListele, cinsiListele})
        buton->setFixedWidth(28);
    // Ignored drops the edits' own width hint, so a narrow screen shrinks them and not the
    // 28-pixel buttons beside them.
    for (QLineEdit* alan : {m_stokKodu, m_cinsi})
        alan->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);

    auto* ust = new QWidget(this);
    auto* layout = new QVBoxLayout(ust);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    auto* arama = new QGridLayout;
    arama->setSpacing(2);
    arama->addWidget(new QLabel(QStringLiteral("Stok Kodu"), this), 0, 0);
    arama->addWidget(m_stokKodu, 0, 1);
    arama->addWidget(kodListele, 0, 2);
    arama->addWidget(new QLabel(QStringLiteral("Cinsi"), this), 1, 0);
    arama->addWidget(m_cinsi, 1, 1);
    arama->addWidget(cinsiListele, 1, 2);
    layout->addLayout(arama);
    layout->addWidget(m_liste, 1);
    LayOutList(ust, {ekle, kapat, iptal});

    connect(kodListele, &QPushButton::clicked, this, [this] { Listele(CTopluUrunEkleme::CSira::StokKodu); });
    connect(cinsiListele, &QPushButton::clicked, this, [this] { Listele(CTopluUrunEkleme::CSira::Cinsi); });
    connect(ekle, &QPushButton::clicked, this, &CUrunEkleDialog::OnEkle);
    // Kapat does not go through OnEkle, so quantities typed since the last Ekle do not become
    // lines.
    connect(kapat, &QPushButton::clicked, this, &QDialog::accept);
    connect(iptal, &QPushButton::clicked, this, &QDialog::reject);
}

void CUrunEkleDialog::SetBelge(int faturaTipi, const QString& musteriDBIND, const QString& musteriIskonto)
{
    m_ekleme.SetBelge(faturaTipi, musteriDBIND, musteriIskonto);
}

void CUrunEkleDialog::AddBelgeMiktari(const QString& stokKodu, double toplamAdet)
{
    m_ekleme.AddBelgeMiktari(stokKodu, toplamAdet);
}

void CUrunEkleDialog::OnInitDialog()
{
    m_ekleme.ReadOdemePlani();
    // OnEkle reads the cells by the kKolon constants, so the order of the columns here has to
    // match them.
    m_liste->SetColumns(QStringLiteral("Miktar, 50;Stok Kodu, 50;Cinsi,130;Depo, 40; Fiat, 60"));
    m_liste->EnableEdit(true);
}

void CUrunEkleDialog::Listele(CTopluUrunEkleme::CSira sira)
{
    // An edit still open is dropped, because its row is about to be deleted.
    m_liste->EndEdit(false);
    const QLineEdit* alan = sira == CTopluUrunEkleme::CSira::StokKodu ? m_stokKodu : m_cinsi;
    const QList<QStringList> satirlar = m_ekleme.Listele(sira, alan->text());
    QList<int> kayitlar;
    for (int i = 0; i < satirlar.size(); ++i)
        kayitlar.append(i);
    // The old rows go with whatever was typed into them; lines already added stay in m_ekleme.
    m_liste->DeleteItems(kRowAny);
    m_liste->AppendItems(satirlar, kayitlar);
}

void CUrunEkleDialog::OnEkle()
{
    const CBeklemeImleci bekle;
    m_liste->EndEdit(true); // a quantity still being typed counts
    // Read once, so that one press of Ekle treats all rows by the same limit.
    const bool sinirli = m_ekleme.IsMiktarSinirli();
    for (int row = 0; row < m_liste->GetItemCount(); ++row) {
        QStringList metinler;
        // The texts are looked up by column number below, which works only while kKolonMiktar is
        // 0.
        for (int column = CTopluUrunEkleme::kKolonMiktar; column <= CTopluUrunEkleme::kKolonFiat; ++column)
            metinler.append(m_liste->GetItemText(row, column));
        // A refused row keeps its typed text and the loop goes on; for an accepted one the Depo
        // and Miktar texts are written back to the list.
        if (!m_ekleme.Ekle(m_liste->GetItemData(row), metinler, sinirli))
            continue;
        m_liste->SetItemText(row, CTopluUrunEkleme::kKolonDepo, metinler.at(CTopluUrunEkleme::kKolonDepo));
        m_liste->SetItemText(row, CTopluUrunEkleme::kKolonMiktar, metinler.at(CTopluUrunEkleme::kKolonMiktar));
    }
}

} // namespace zd
