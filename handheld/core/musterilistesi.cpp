/*
 * Shows the route's customers with their figures and opens a read-only card for one of them.
 * ReadMusteriListesi first gathers visits, invoice sums and all-customers IDs into hashes, then
 * walks the customer table once and works out each line and the running total. The list dialog
 * copies the finished texts into its control and keeps each DBIND as item data. "Bilgi" passes
 * that DBIND to the card dialog, which reads the customer again from the database.
 */
#include "handheld/core/musterilistesi.h"

#include "handheld/core/listekontrol.h"
#include "handheld/core/localdatabase.h"
#include "handheld/core/messagesink.h"
#include "handheld/core/printftext.h"

#include <QFormLayout>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>
#include <array>
#include <cmath>

namespace zd {

namespace {

using Toplamlar = std::array<double, 8>; // Tutari + KDV by FaturaTipi 0 to 7

// The absolute amount with the suffix of its side.
QString Tutar(double value, const char* atLeastZero, const char* belowZero)
{
    // The sign is replaced by the suffix, so -12.5 prints as 12.50 with the belowZero text. Zero
    // counts as the first side.
    return HandheldFormat(QStringLiteral("%10.02f ") + QLatin1String(value >= 0 ? atLeastZero : belowZero),
                          std::abs(value));
}

QString Tutar(double value)
{
    return HandheldFormat(QStringLiteral("%10.02f"), value);
}

// One grouped statement per source instead of several per customer.
QHash<int, int> ZiyaretSayilari()
{
    // Customers without a visit have no entry; the lookup then gives 0.
    QHash<int, int> counts;
    CLocalQuery query = LocalDatabase().ExecQuery(QStringLiteral("Select MusteriID, Count(*) From Ziyaret Group By MusteriID"));
    for (; !query.Eof(); query.NextRow())
        counts.insert(query.GetInt(0), query.GetInt(1));
    return counts;
}

// Each customer's array is indexed directly by FaturaTipi, so the Between 0 And 7 condition is
// also the bounds check. Widening it needs a larger Toplamlar. Coalesce keeps an invoice with a
// null amount or tax from dropping out of the sum.
QHash<int, Toplamlar> FaturaToplamlari()
{
    QHash<int, Toplamlar> sums;
    CLocalQuery query = LocalDatabase().ExecQuery(QStringLiteral(
        "Select MusteriID, FaturaTipi, Sum(Coalesce(Tutari, 0) + Coalesce(KDV, 0)) From Fatura "
        "Where FaturaTipi Between 0 And 7 Group By MusteriID, FaturaTipi"));
    for (; !query.Eof(); query.NextRow()) {
        auto found = sums.find(query.GetInt(0));
        // The array starts at zeros, so types without an invoice add nothing.
        if (found == sums.end())
            found = sums.insert(query.GetInt(0), Toplamlar{});
        (*found)[query.GetInt(1)] = query.GetFloat(2);
    }
    return sums;
}

// The ID of the first all-customers row of each route customer's DBIND; returns are kept under it.
QHash<QString, int> TumMusteriIdleri()
{
    // Min(ID) leaves one ID when several rows share a DBIND.
    QHash<QString, int> ids;
    CLocalQuery query = LocalDatabase().ExecQuery(QStringLiteral(
        "Select DBIND, Min(ID) From TumMusteriler Where DBIND In (Select DBIND From Musteri) Group By DBIND"));
    for (; !query.Eof(); query.NextRow())
        ids.insert(query.GetText(0), query.GetInt(1));
    return ids;
}

} // namespace

CMusteriListesi ReadMusteriListesi()
{
    const QHash<int, int> ziyaretler = ZiyaretSayilari();
    const QHash<int, Toplamlar> faturalar = FaturaToplamlari();
    const QHash<QString, int> tumIdler = TumMusteriIdleri();
    CMusteriListesi liste;
    double toplam = 0;
    CLocalQuery query =
        LocalDatabase().ExecQuery(QStringLiteral("Select ID, DBIND, Unvani, Bakiye, Tahsilat From Musteri Order By ID"));
    for (; !query.Eof(); query.NextRow()) {
        const int id = query.GetInt(0);
        const QString dbind = query.GetText(1);
        const double bakiye = query.GetFloat(3);
        const double tahsilat = query.GetFloat(4);
        const Toplamlar own = faturalar.value(id, Toplamlar{});
        const auto tum = tumIdler.constFind(dbind);
        // Returns are looked up under the all-customers ID, everything else under the route's own
        // ID. A customer with no all-customers row simply has no returns.
        const Toplamlar iadeler = tum == tumIdler.constEnd() ? Toplamlar{} : faturalar.value(*tum, Toplamlar{});
        const double satis = own[0] + own[2] + own[3];
        // Keeps its sign for the overall balance, although the column shows the absolute amount.
        const double iade = iadeler[5] - iadeler[1];
        const double alis = own[4] + own[6] + own[7];
        // With balance 100, sales 50, returns 15, purchases 10 and collections 30 this gives 100 -
        // 15 - 10 - 30 + 50 = 95.
        const double genel = bakiye - iade - alis - tahsilat + satis;
        // Adds the unrounded amounts, so the total can differ by a few hundredths from the sum of
        // the printed ones.
        toplam += genel;
        // The cells must stay in the order of the columns set in
        // CMusteriListesiDialog::OnInitDialog. A DBIND that is not a number becomes 0.
        liste.rows.append({{QString::number(ziyaretler.value(id)), query.GetText(2), Tutar(bakiye, "B", "A"),
                            Tutar(satis), Tutar(std::abs(iade)), Tutar(alis), Tutar(tahsilat), Tutar(genel, "A", "B")},
                           dbind.toInt()});
    }
    std::reverse(liste.rows.begin(), liste.rows.end());
    liste.toplam = Tutar(toplam, "A", "B");
    return liste;
}

CMusteriListesiDialog::CMusteriListesiDialog(QWidget* parent)
    : CHandheldDialog(kTemplateId, QStringLiteral("Müşteriler Listesi"), parent)
    , m_liste(AddControl(kIdListe, new CListeKontrol(this)))
    , m_toplam(AddControl(kIdToplam, new QLineEdit(this)))
{
    // The amounts come padded to ten places; a narrow column drops the padding, not the digits.
    m_liste->setTextElideMode(Qt::ElideNone);
    auto* bilgi = AddControl(kIdBilgi, new QPushButton(QStringLiteral("Bilgi"), this));
    auto* kapat = AddControl(kIdOk, new QPushButton(QStringLiteral("&Kapat"), this));
    connect(bilgi, &QPushButton::clicked, this, &CMusteriListesiDialog::Bilgi);
    connect(kapat, &QPushButton::clicked, this, &QDialog::accept);
    LayOutList(m_liste, {bilgi, kapat}, QStringLiteral("Bakiyeler Toplamı"), m_toplam);
}

void CMusteriListesiDialog::OnInitDialog()
{
    // Eight columns for the eight cells of a row; the columns have to exist before the rows are
    // added.
    m_liste->SetColumns(QStringLiteral("İşlem, 40;Ünvanı, 100;Bakiye, 70, 2;Satış, 70, 2;İade Satış, 70, 2;"
                                       "Alış Faturası, 70, 2;Tahsilat, 70, 2;Genel Bakiye, 70, 2"));
    m_liste->EnableEdit(false);
    const CMusteriListesi liste = ReadMusteriListesi();
    QList<QStringList> texts;
    QList<int> values;
    for (const CMusteriListesi::Satir& row : liste.rows) {
        texts.append(row.cells);
        values.append(row.dbind);
    }
    m_liste->AppendItems(texts, values);
    m_toplam->setText(liste.toplam);
}

void CMusteriListesiDialog::Bilgi()
{
    const int row = m_liste->GetNextRow(kRowSelected, -1);
    if (row < 0)
        return;
    // The item data is the DBIND stored when the list was filled, so the card does not depend on
    // the row's position.
    CMusteriDetayDialog detay(m_liste->GetItemData(row), this);
    RunHandheldDialog(detay);
}

CMusteriDetayDialog::CMusteriDetayDialog(std::optional<int> dbind, QWidget* parent)
    : CHandheldDialog(kTemplateId, QStringLiteral("Müşteri Kart Detayları"), parent)
    , m_dbind(dbind)
{
    auto* form = new QFormLayout;
    form->setContentsMargins(0, 0, 0, 0);
    // In the order of the form's lines, which is not the order of the query in OnInitDialog.
    const std::pair<int, const char*> fields[] = {
        {kIdUnvani, "Ünvanı"},      {kIdTelefon, "Telefon"}, {kIdAdres, "Adres"}, {kIdVergiDairesi, "V. Dairesi"},
        {kIdVergiNosu, "V. Nosu"}, {kIdEmail, "E-Posta"},   {kIdWeb, "WEB"},
    };
    for (const auto& [id, label] : fields) {
        auto* field = AddControl(id, new QLineEdit(this));
        field->setReadOnly(true);
        form->addRow(new QLabel(QString::fromUtf8(label), this), field);
    }
    auto* tamam = AddControl(kIdOk, new QPushButton(QStringLiteral("Tamam"), this));
    connect(tamam, &QPushButton::clicked, this, &QDialog::accept);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(3, 3, 3, 3);
    layout->addLayout(form);
    layout->addStretch();
    layout->addWidget(tamam);
}

void CMusteriDetayDialog::OnInitDialog()
{
    if (!m_dbind)
        return;
    // DBIND is bound as text. If no customer of the route has it, the fields stay empty.
    CLocalQuery query = LocalDatabase().ExecQuery(
        QStringLiteral("Select Unvani, Adres, Telefon, VergiDairesi, VergiNosu, WEB, EMAIL From Musteri Where DBIND = ?"),
        {QString::number(*m_dbind)});
    if (query.Eof())
        return;
    // Must follow the columns of the Select above one by one, because each column number picks its
    // field here. A new column needs its id at the same place.
    const int ids[] = {kIdUnvani, kIdAdres, kIdTelefon, kIdVergiDairesi, kIdVergiNosu, kIdWeb, kIdEmail};
    for (int column = 0; column < int(std::size(ids)); ++column)
        Control<QLineEdit>(ids[column])->setText(query.GetText(column));
}

} // namespace zd
