/*
 * Shows a customer's credit figures, read when the dialog opens. The caller sets m_musteriDBIND
 * and m_musteriTablosu beforehand; OnInitDialog checks the table, puts a not-found text in each
 * value label and then replaces it from a single query. That query takes the limits and balance
 * from the customer's row and adds up cheques and bonds through the subqueries of OdemeToplami.
 * Nothing is written back.
 */
#include "handheld/sales/riskdialog.h"

#include "handheld/core/documenthelpers.h"
#include "handheld/core/localdatabase.h"
#include "handheld/core/printftext.h"
#include "handheld/core/renklietiket.h"

#include <QGridLayout>
#include <QPushButton>
#include <QVBoxLayout>
#include <stdexcept>

namespace zd {

namespace {

// The sum of a payment table's amounts over the customer's collections, on the route
// (AraIslem 0, the Musteri row) and off it (AraIslem 1, the TumMusteriler row).
QString OdemeToplami(const char* tablo)
{
    // Collections refer to a customer by the ID of one of two tables, so the shared DBIND is
    // translated to an ID in each of them. Without the AraIslem test, equal IDs of different
    // customers could be mixed up. Coalesce turns the null sum of a customer without payments into
    // 0.
    return QStringLiteral("(Select Coalesce(Sum(Tutari), 0) From %1 Where TahsilatID In (Select ID From Tahsilat "
                          "Where (AraIslem = 0 And MusteriID In (Select ID From Musteri Where DBIND = :dbind)) Or "
                          "(AraIslem = 1 And MusteriID In (Select ID From TumMusteriler Where DBIND = :dbind))))")
        .arg(QLatin1String(tablo));
}

QString Tutar(double value)
{
    return HandheldFormat(QStringLiteral("%10.02f"), value);
}

} // namespace

CRiskDialog::CRiskDialog(QWidget* parent)
    : CHandheldDialog(kTemplateId, QStringLiteral("Risk Bilgileri"), parent)
    , m_musteri(AddControl(kIdMusteri, new CRenkliEtiket(this)))
    , m_krediLimiti(AddControl(kIdKrediLimiti, new QLabel(this)))
    , m_acikHesap(AddControl(kIdAcikHesap, new QLabel(this)))
    , m_cekRiski(AddControl(kIdCekRiski, new QLabel(this)))
    , m_senetRiski(AddControl(kIdSenetRiski, new QLabel(this)))
    , m_kullanilabilir(AddControl(kIdKullanilabilir, new CRenkliEtiket(this)))
{
    auto* grid = new QGridLayout;
    const QStringList etiketler{QStringLiteral("Müşteri"), QStringLiteral("Kredi Limiti"),
                                QStringLiteral("Açık Hesap Riski"), QStringLiteral("Çek Riski"),
                                QStringLiteral("Senet Riski"), QStringLiteral("Kullanılabilir Kredi")};
    // Values and captions are paired by index, so both lists must keep the same order.
    const QList<QLabel*> degerler{m_musteri, m_krediLimiti, m_acikHesap, m_cekRiski, m_senetRiski, m_kullanilabilir};
    for (int i = 0; i < etiketler.size(); ++i) {
        auto* etiket = new QLabel(etiketler.at(i), this);
        etiket->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        etiket->setWordWrap(true);
        etiket->setMaximumWidth(100);
        grid->addWidget(etiket, i, 0);
        grid->addWidget(degerler.at(i), i, 1);
        degerler.at(i)->setWordWrap(i == 0);
        // An ignored width hint keeps a long value from widening the dialog; the label takes
        // whatever the stretched column gives it.
        degerler.at(i)->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    }
    grid->setHorizontalSpacing(4);
    grid->setColumnStretch(1, 1);
    auto* kapat = AddControl(kIdOk, new QPushButton(QStringLiteral("Kapat"), this));
    // There is nothing to confirm or discard, so the one button simply accepts.
    connect(kapat, &QPushButton::clicked, this, &CRiskDialog::accept);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(3, 3, 3, 3);
    layout->addLayout(grid);
    layout->addStretch();
    layout->addWidget(kapat);
}

void CRiskDialog::OnInitDialog()
{
    // The table name becomes part of the statement's text, as a name cannot be bound like a value,
    // so only these two are let through.
    if (m_musteriTablosu != QLatin1String("Musteri") && m_musteriTablosu != QLatin1String("TumMusteriler"))
        throw std::invalid_argument("CRiskDialog: not a customer table");
    for (CRenkliEtiket* etiket : {m_musteri, m_kullanilabilir})
        etiket->SetFontBold(true).SetTransparent(true);
    m_kullanilabilir->SetTextColor(QColor(0x00, 0x00, 0xFF));
    // Filled in before the query, so an unknown customer leaves this text in all the value labels.
    const QString bulunamadi = QStringLiteral("Bulunamadı...");
    m_musteri->SetText(bulunamadi);
    m_kullanilabilir->SetText(bulunamadi);
    for (QLabel* etiket : {m_krediLimiti, m_acikHesap, m_cekRiski, m_senetRiski})
        etiket->setText(bulunamadi);

    // The figures below are read by column number, so the order here matters. Each term has its
    // own Coalesce because one null would make the whole sum null: a balance of 1000, sales of 250
    // and no collections give 1250. The repeated :dbind is one named parameter, hence the single
    // bound value.
    CLocalQuery query = LocalDatabase().ExecQuery(
        QStringLiteral("Select FirmaKodu, Unvani, Coalesce(Bakiye, 0) + Coalesce(Satis, 0) - Coalesce(Tahsilat, 0), "
                       "Coalesce(KrediLimiti, 0), Coalesce(CekLimiti, 0), %2, Coalesce(SenetLimiti, 0), %3, "
                       "Coalesce(RiskLimiti, 0) From %1 Where DBIND = :dbind")
            .arg(m_musteriTablosu, OdemeToplami("Cek"), OdemeToplami("Senet")),
        {m_musteriDBIND});
    if (query.Eof())
        return;
    m_musteri->SetText(HandheldFormat(QStringLiteral("%s, %s"), query.GetText(0), query.GetText(1)));
    // The credit limit shown is KrediLimiti plus RiskLimiti, columns 3 and 8.
    m_krediLimiti->setText(Tutar(query.GetFloat(3) + query.GetFloat(8)));
    m_acikHesap->setText(Tutar(query.GetFloat(2)));
    // The customer's CekLimiti column plus the cheques summed from the collections; the bonds
    // below follow the same pattern.
    m_cekRiski->setText(Tutar(query.GetFloat(4) + query.GetFloat(5)));
    m_senetRiski->setText(Tutar(query.GetFloat(6) + query.GetFloat(7)));
    m_kullanilabilir->SetText(Tutar(GetDefaultLimit()));
}

} // namespace zd
