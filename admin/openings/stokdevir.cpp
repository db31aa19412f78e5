/*
 * Edits stock openings in a work table: the base class gets the table's definition, load text and
 * select text, and the grid edits the loaded rows. A button in a cell opens a picker, and its
 * answer goes through an Apply method into the focused row, which is posted at once. SaveWork
 * hands the whole work table over to be stored. In a work row STOKKARTNO is the card and KARTNO
 * the unit.
 */
#include "admin/openings/stokdevir.h"

#include "admin/openings/devirsql.h"
#include "framework/data/basetable.h"
#include "framework/messages/zdcomp.h"
#include "framework/operations/operationhooks.h"
#include "framework/operations/pickers.h"
#include "platform/db/field.h"
#include "platform/ui/cxgrid.h"

namespace zd {

namespace {

const QString kQuantityFormat = QStringLiteral("#,#0.##0");
constexpr int kStokModul = 12;
constexpr int kSatisListesi = 0;

}  // namespace

TstokDevirFrm::TstokDevirFrm(QWidget* parent)
    : TdevirWorkDialog(parent, QStringLiteral("TMPDEVIRALACAKLAR"), DefineStokDevirTable, StokDevirLoadText,
                       StokDevirSelectText),
      renkQ(nullptr, this),
      ambalajQ(nullptr, this),
      depoQ(nullptr, this)
{
    setObjectName(QStringLiteral("stokDevirFrm"));
    setWindowTitle(QStringLiteral("Stok Devir"));
    myPanel->SetHeader(QStringLiteral("Stok Devirleri"));
    myPanel->SetRemark(QStringLiteral("Stok Devir Tutarları"));
    SetHeaderImageIndex(45);
    // The lookup lists are open before the columns that show their texts are bound to them.
    OpenList(renkQ, QStringLiteral("Select * from TBLRENKLER"));
    OpenList(ambalajQ, QStringLiteral("Select * from TBLAMBALAJ"));
    OpenList(depoQ, QStringLiteral("Select * from TBLDEPOLAR"));

    // Code and kind belong to the same card, so both buttons start the same picker.
    SetGridButtonColumn(AddGridColumn("STOKKODU", "Stok Kodu", 100), [this](int) { cmdStokSecExecute(); });
    SetGridButtonColumn(AddGridColumn("CINSI", "Cinsi", 180), [this](int) { cmdStokSecExecute(); });
    AddGridColumn("DEVIR", "Devir Miktar", 80).displayFormat = kQuantityFormat;
    // This reference is used up before the next column is appended, which would end its life.
    GridColumn& birim = AddGridColumn("BIRIMADI", "Birim Adı", 70);
    SetGridButtonColumn(birim, [this](int) { cmdBirimSecExecute(); });
    // The hook is looked at once, while the form is built. A picker registered later enables the
    // button in forms opened after that, not in this one.
    if (!OperationHooks().SelectBirim)
        SetGridButtonEnabled(birim, false, QStringLiteral("Birim ve fiyat seçimi bu sürümde yok"));
    AddGridColumn("FIYATI", "Fiyatı", 80).displayFormat = kQuantityFormat;
    SetGridButtonColumn(AddGridColumn("PB", "PB", 50), [this](int) { cmdDovizSecExecute(); });
    SetGridLookupColumn(AddGridColumn("RENKID", "Renk", 70), &renkQ, QStringLiteral("ID"),
                        {QStringLiteral("KOD"), QStringLiteral("ACIKLAMA")});
    SetGridLookupColumn(AddGridColumn("AMBALAJID", "Ambalaj", 80), &ambalajQ, QStringLiteral("ID"), {QStringLiteral("ACIKLAMA")});
    AddGridColumn("LOTNO", "Lot No", 70);
    SetGridLookupColumn(AddGridColumn("DEPO", "Depo Adı", 110), &depoQ, QStringLiteral("KARTNO"),
                        {QStringLiteral("KOD"), QStringLiteral("ACIKLAMA")}, 1);
    cxGrid1->SetFooterSummary(QStringLiteral("DEVIR"), GridSummaryKind::Sum, kQuantityFormat);
    cxGrid1->SetFooterSummary(QStringLiteral("STOKKODU"), GridSummaryKind::Count, QStringLiteral("#,#0"));
    cxGrid1->SetDataSet(&WorkQ());
    resize(900, 480);
}

void TstokDevirFrm::SetRow(const QList<std::pair<const char*, QVariant>>& values)
{
    TDataSet& work = WorkQ();
    // One edit and one post cover all the values, so a card arrives together with its unit and
    // price rather than in separate posts.
    work.Edit();
    for (const auto& [field, value] : values)
        work.FieldByName(QString::fromLatin1(field)).SetValue(value);
    work.Post();
}

// A price without a currency is in the local one.
void TstokDevirFrm::SetPrice(int pb, const QString& symbol, double price, QList<std::pair<const char*, QVariant>>& values)
{
    // A pb of 2 with "EUR" keeps "EUR"; a pb of 0 shows "TL" whatever the symbol says.
    values << std::pair{"PBID", QVariant(pb)} << std::pair{"PB", QVariant(pb > 0 ? symbol : QStringLiteral("TL"))}
           << std::pair{"FIYATI", QVariant(price)};
}

void TstokDevirFrm::ApplyStok(const TSelectStok& stok)
{
    // Picking a card also replaces the unit with the card's main one, so the price set below fits
    // the unit shown.
    QList<std::pair<const char*, QVariant>> values{{"STOKKARTNO", stok.KartNo}, {"STOKKODU", stok.StokKodu},
                                                   {"CINSI", stok.Cinsi}, {"KARTNO", stok.AnaBirimKartNo},
                                                   {"BIRIMADI", stok.AnaBirim}};
    SetPrice(stok.SatisFiat1PB, stok.SatisPB1, stok.SatisFiati1, values);
    SetRow(values);
}

void TstokDevirFrm::ApplyBirim(int birimId, const QString& birimAdi, const TSelectStok& stok)
{
    // The card fields stay as they are; the price is replaced because it belongs to the unit.
    QList<std::pair<const char*, QVariant>> values{{"KARTNO", birimId}, {"BIRIMADI", birimAdi}};
    SetPrice(stok.SatisFiat1PB, stok.SatisPB1, stok.SatisFiati1, values);
    SetRow(values);
}

void TstokDevirFrm::ApplyDoviz(const TSelectID& doviz)
{
    // The price is not converted: 80 in TL becomes 80 in the picked currency.
    SetRow({{"PBID", doviz.ID}, {"PB", doviz.InternalData}});
}

void TstokDevirFrm::cmdStokSecExecute()
{
    TSelectStok stok;
    if (SelectStok(QString(), stok, true, 1, 1, kStokModul))
        ApplyStok(stok);
}

void TstokDevirFrm::cmdBirimSecExecute()
{
    const int stokId = WorkQ().FieldByName(QStringLiteral("STOKKARTNO")).AsInteger();
    // Goes in as the row's present unit and is read back as the chosen one.
    int birimId = WorkQ().FieldByName(QStringLiteral("KARTNO")).AsInteger();
    QString birimAdi;
    TSelectStok stok;
    if (CallRoutine(OperationHooks().SelectBirim, "SelectBirim", 1, stokId, birimId, birimAdi, stok, kSatisListesi))
        ApplyBirim(birimId, birimAdi, stok);
}

void TstokDevirFrm::cmdDovizSecExecute()
{
    TSelectID doviz;
    doviz.ID = WorkQ().FieldByName(QStringLiteral("PBID")).AsInteger();
    if (SelectDoviz(doviz))
        ApplyDoviz(doviz);
}

void TstokDevirFrm::SaveWork()
{
    SaveStokDevir(Conn(), *Table(), WorkTable());
}

QString TstokDevirFrm::SaveFailedRemark() const
{
    return QStringLiteral("Stok Devirleri Kaydedilemedi");
}

}  // namespace zd
