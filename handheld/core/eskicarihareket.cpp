/*
 * Shows a customer's earlier account movements and, for a sales invoice, the stored invoice behind
 * one. Both dialogs create their controls in the constructor and query the database in
 * OnInitDialog. The movement list keeps ID and document kind of each row in m_hareketler.
 * HesapDetayi picks the selected one, checks that its invoice exists and passes a copy to the
 * invoice dialog, which finds header and lines through the movement's link.
 */
#include "handheld/core/eskicarihareket.h"

#include "handheld/core/listekontrol.h"
#include "handheld/core/localdatabase.h"
#include "handheld/core/messagesink.h"
#include "handheld/core/printftext.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <cmath>

namespace zd {

namespace {

// Shared condition for EskiFatura and EskiFaturaHareket, with the movement's ID as its single
// parameter. A movement that is missing or has a null LinkID makes the comparison null, so no row
// matches.
const QString kFaturaOfHareket =
    QStringLiteral("EvrakNo = (Select LinkID From CariHareket Where ID = ?)");

} // namespace

QString BelgeTipiText(int belgeTipi)
{
    switch (belgeTipi) {
    case 11:
        return QStringLiteral("CarCık");
    case 13:
        return QStringLiteral("CarGir");
    case 19:
        return QStringLiteral("EvrakDevÇık");
    case CCariHareketi::kSatisFaturasi:
        return QStringLiteral("SatFat");
    default:
        return QStringLiteral("Bilinmiyor");
    }
}

QString CariBakiyeText(double bakiye)
{
    if (bakiye == 0)
        return QStringLiteral("0");
    return HandheldFormat(bakiye > 0 ? QStringLiteral("%.02f A") : QStringLiteral("%.02f B"), std::abs(bakiye));
}

// The extra EvrakNo > 0 keeps a movement whose LinkID is 0 from matching an invoice row numbered
// 0.
bool HasEskiFatura(int hareketId)
{
    CLocalQuery query = LocalDatabase().ExecQuery(
        QStringLiteral("Select 1 From EskiFatura Where EvrakNo > 0 And ") + kFaturaOfHareket, {hareketId});
    return !query.Eof();
}

CEskiCariHareketDialog::CEskiCariHareketDialog(const QString& dbind, QWidget* parent)
    : CHandheldDialog(kTemplateId, QStringLiteral("Eski Cari Hareketler"), parent)
    , m_dbind(dbind)
    , m_unvan(AddControl(kIdUnvan, new QLabel(this)))
    , m_liste(AddControl(kIdListe, new CListeKontrol(this)))
{
    auto* detay = AddControl(kIdHesapDetayi, new QPushButton(QStringLiteral("Hesap Detayı"), this));
    auto* tamam = AddControl(kIdOk, new QPushButton(QStringLiteral("Tamam"), this));
    connect(detay, &QPushButton::clicked, this, &CEskiCariHareketDialog::HesapDetayi);
    connect(tamam, &QPushButton::clicked, this, &QDialog::accept);
    // A double tap runs the same slot as the button, so both go through the same checks.
    connect(m_liste, &CListeKontrol::doubleClicked, this, &CEskiCariHareketDialog::HesapDetayi);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(detay);
    buttons->addWidget(tamam);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(3, 3, 3, 3);
    layout->setSpacing(3);
    layout->addWidget(m_unvan);
    layout->addWidget(m_liste, 1);
    layout->addLayout(buttons);
}

void CEskiCariHareketDialog::OnInitDialog()
{
    m_liste->SetColumns(QStringLiteral("Tarih, 50;İzahat, 50;Borç, 50, 2;Alacak, 50, 2;Bakiye, 50, 2;EvrakNo, 100"));
    m_liste->EnableEdit(false);
    m_hareketler.clear();
    QList<QStringList> texts;
    QList<int> values;
    // The left join keeps the movements of a customer who has no row in TumMusteriler; only the
    // title is then null. Column positions below follow this Select list.
    CLocalQuery query = LocalDatabase().ExecQuery(
        QStringLiteral("Select c.ID, c.Tarih, c.BelgeTipi, c.Borc, c.Alacak, c.Bakiye, c.EvrakNo, t.Unvani "
                       "From CariHareket c Left Join TumMusteriler t On t.DBIND = c.FirmaNo Where c.FirmaNo = ?"),
        {m_dbind});
    for (; !query.Eof(); query.NextRow()) {
        // The title comes with the first movement, so a customer without movements leaves the
        // label as it was.
        if (m_hareketler.isEmpty())
            m_unvan->setText(query.GetText(7));
        const int belgeTipi = query.GetInt(2);
        texts.append({query.GetText(1), BelgeTipiText(belgeTipi), HandheldFormat(QStringLiteral("%.02f"), query.GetFloat(3)),
                      HandheldFormat(QStringLiteral("%.02f"), query.GetFloat(4)), CariBakiyeText(query.GetFloat(5)),
                      query.GetText(6)});
        // The item data is the movement's index in m_hareketler, taken before the append below so
        // that the first row gets 0. HesapDetayi uses it to get from a list row back to its
        // movement.
        values.append(int(m_hareketler.size()));
        m_hareketler.append({query.GetInt(0), belgeTipi});
    }
    m_liste->AppendItems(texts, values);
}

void CEskiCariHareketDialog::HesapDetayi()
{
    const int row = m_liste->GetNextRow(kRowSelected, -1);
    if (row < 0)
        return;
    // Look up through the item data, not the row number, so the match does not depend on the row's
    // position in the list.
    const CCariHareketi hareket = m_hareketler.at(m_liste->GetItemData(row));
    if (hareket.belgeTipi != CCariHareketi::kSatisFaturasi)
        return;
    // Checked first so that the user gets a message instead of an empty invoice dialog.
    if (!HasEskiFatura(hareket.id)) {
        HandheldMessage(QStringLiteral("Fatura bilgileri bulunamadı..."), CMessageButtons::Ok, HandheldCaption(), this);
        return;
    }
    CEskiFaturaDialog fatura(hareket, this);
    RunHandheldDialog(fatura);
}

CEskiFaturaDialog::CEskiFaturaDialog(const CCariHareketi& hareket, QWidget* parent)
    : CHandheldDialog(kTemplateId, QStringLiteral("Eski Fatura"), parent)
    , m_hareket(hareket)
    , m_liste(AddControl(kIdListe, new CListeKontrol(this)))
{
    auto* grid = new QGridLayout;
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setHorizontalSpacing(3);
    grid->setVerticalSpacing(2);
    // Each label sits at `column` and its edit one to the right: KDV has its label in column 2 and
    // its edit in column 3, while a span of 3 fills columns 1 to 3. Row 3 is left out because the
    // list takes it across all four columns.
    const struct {
        int id;
        const char* label;
        int row, column, span;
    } fields[] = {
        {kIdFirma, "Müşteri", 0, 0, 3},     {kIdTarih, "Tarih", 1, 0, 3},  {kIdBelgeNo, "No", 2, 0, 3},
        {kIdAraToplam, "Ara Tpl", 4, 0, 1}, {kIdKdv, "KDV", 4, 2, 1},      {kIdIskonto, "Isk.", 5, 0, 1},
        {kIdToplam, "Toplam", 5, 2, 1},
    };
    for (const auto& f : fields) {
        // Registering the edit under its ID lets OnInitDialog find it again with
        // Control<QLineEdit>, so no member is needed for it.
        auto* field = AddControl(f.id, new QLineEdit(this));
        field->setReadOnly(true);
        grid->addWidget(new QLabel(QString::fromUtf8(f.label), this), f.row, f.column);
        grid->addWidget(field, f.row, f.column + 1, 1, f.span);
    }
    grid->addWidget(m_liste, 3, 0, 1, 4);
    grid->setRowStretch(3, 1);
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(3, 1);
    auto* kapat = AddControl(kIdOk, new QPushButton(QStringLiteral("Kapat"), this));
    connect(kapat, &QPushButton::clicked, this, &QDialog::accept);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(3, 3, 3, 3);
    layout->setSpacing(3);
    layout->addLayout(grid, 1);
    layout->addWidget(kapat);
}

void CEskiFaturaDialog::OnInitDialog()
{
    if (m_hareket.belgeTipi == CCariHareketi::kSatisFaturasi)
        setWindowTitle(QStringLiteral("Satış Faturası"));
    m_liste->SetColumns(QStringLiteral("Cinsi, 75;Miktarı, 45, 2;Birimi, 40;Fiatı, 50, 2;Tutarı, 75, 2"));
    m_liste->EnableEdit(false);
    CLocalQuery header = LocalDatabase().ExecQuery(
        QStringLiteral("Select FirmaAdi, Tarih, BelgeNo, AraToplam, KDV, ToplamIskonto, Tutar From EskiFatura Where ")
            + kFaturaOfHareket,
        {m_hareket.id});
    if (!header.Eof()) {
        // The order must match the Select list above: column 0, FirmaAdi, goes to kIdFirma and
        // column 6, Tutar, to kIdToplam. Change both together.
        const int ids[] = {kIdFirma, kIdTarih, kIdBelgeNo, kIdAraToplam, kIdKdv, kIdIskonto, kIdToplam};
        for (int column = 0; column < int(std::size(ids)); ++column)
            Control<QLineEdit>(ids[column])->setText(header.GetText(column));
    }
    header.Finalize();
    QList<QStringList> texts;
    CLocalQuery lines = LocalDatabase().ExecQuery(
        QStringLiteral("Select Cinsi, Miktar, Birim, Fiyati, SatirNet From EskiFaturaHareket Where ") + kFaturaOfHareket,
        {m_hareket.id});
    // Amounts are shown as the database returns them, without the two-decimal formatting of the
    // movement list.
    for (; !lines.Eof(); lines.NextRow())
        texts.append({lines.GetText(0), lines.GetText(1), lines.GetText(2), lines.GetText(3), lines.GetText(4)});
    // This dialog never reads item data back, so each line simply gets 0.
    m_liste->AppendItems(texts, QList<int>(texts.size(), 0));
}

} // namespace zd
