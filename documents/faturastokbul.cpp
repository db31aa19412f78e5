/*
 * Turns a barcode, a code, a name or a pick from a list into a filled line of the document, and
 * keeps that line's price within the stock's limits. The finders and pickers end in
 * FillLineFromStok, which does its reading first and only then edits detayQ, so a failed select
 * costs nothing on screen. PrepareStokBirim, GetStokFiyat and ApplyBirimFiyat work out prices from
 * the tax, currency and limit data. FLookupFailed is shared state: it separates a select that
 * failed from one that found nothing, and so decides whether a new stock card is offered.
 */
#include "documents/dataseteditscope.h"
#include "documents/faturabaseform.h"
#include "documents/hareketsql.h"
#include "documents/selectfailure.h"
#include "documents/stokbulkurallari.h"
#include "documents/teraziagirlik.h"
#include "framework/data/basedatamod.h"
#include "framework/data/basetable.h"
#include "framework/messages/messages.h"
#include "framework/operations/operationhooks.h"
#include "framework/operations/pickers.h"
#include "framework/operations/readers.h"
#include "framework/records/numbering.h"
#include "platform/db/connection.h"
#include "platform/db/query.h"
#include "platform/text/displayformat.h"
#include "platform/text/numbertext.h"
#include "platform/text/sqltext.h"
#include "platform/ui/cxgrid.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QRegularExpression>
#include <QScopeGuard>

// How a line gets its stock: barcode, code, name or the picker, and the fill that prices it.
namespace zd {

namespace {

constexpr int kTakipModul = 89;

}  // namespace

bool TFaturaBaseForm::IsAlisSide() const
{
    return FaturaTypeTraits(FFaturaType).side == DocumentSide::Purchase;
}

// The flag outlives the call on purpose: SelectStok returns false both for a cancelled pick and
// for a failed select, and AskNewStok reads the flag afterwards to tell the two apart.
bool TFaturaBaseForm::RunLookup(const std::function<void()>& lookup)
{
    FLookupFailed = !RunWindowSelects(lookup);
    return !FLookupFailed;
}

// Tarih stays at its default here. Callers that need the rate of the document's date set Tarih
// themselves before GetKur, so the two are not interchangeable.
TKurBilgisi TFaturaBaseForm::BugunkuKur(int dovizId)
{
    TKurBilgisi kur;
    GetKur(dovizId, kur);
    return kur;
}

void TFaturaBaseForm::FocusLineColumn(const QString& field)
{
    const int column = belgeGrid->ColumnIndex(field);
    if (column < 0 || !detayQ->Active() || detayQ->IsEmpty())
        return;
    // RecNo counts from 1 and the model's records from 0, so record 3 is looked up as 2. The
    // grid's column number is then turned into its position among the sections, which is what
    // siblingAtColumn takes; a column without a section leaves the focus where it is.
    const QModelIndex row = belgeGrid->Model().IndexOfRecord(detayQ->RecNo() - 1);
    const int section = int(belgeGrid->Model().Sections().indexOf(column));
    if (section >= 0)
        belgeGrid->Site()->setCurrentIndex(row.siblingAtColumn(section));
}

void TFaturaBaseForm::ConnectStokActions()
{
    cmdStokSec->setEnabled(true);
    cmdBirimDegistir->setEnabled(true);
    connect(cmdStokSec, &QAction::triggered, this, &TFaturaBaseForm::cmdStokSecExecute);
    connect(cmdBirimDegistir, &QAction::triggered, this, &TFaturaBaseForm::cmdBirimSecExecute);
}

// --- searches ----------------------------------------------------------------------------------

bool TFaturaBaseForm::CreateNewStok(const QString& text)
{
    return CallRoutine(OperationHooks().ShowYeniStok, "ShowYeniStok", text);
}

// The order of the conditions matters: after a failed select no question is asked, because the
// stock may well exist, and the creation form opens only after a yes.
bool TFaturaBaseForm::AskNewStok(const QString& question, const QString& text)
{
    return !FLookupFailed && AskYesNo(QStringLiteral("Hata"), question) && CreateNewStok(text);
}

// Returns true when a line was filled or an existing one increased. Text equal to the line's
// present BARKOD is refused at once, so leaving the cell without a change neither searches nor
// adds a quantity again.
bool TFaturaBaseForm::FindStokByBarkod(const QString& text)
{
    if (!detayQ->Active() || detayQ->IsEmpty() || detayQ->ReadOnly() || text.isEmpty() ||
        text == Detay(QStringLiteral("BARKOD")).AsString())
        return false;
    TSelectStok stok;
    float quantity = 1;
    bool found = false;
    // The price group is raised to at least 1 for this call only; SelectStok writes the correction
    // into FCariKart instead. A failed select leaves here, before the beep and the offer of a new
    // card.
    if (!RunLookup([&] { found = ReadStokByBarkod(text, stok, quantity, qMax(1, FCariKart.FiyatGrubu), QString()); }))
        return false;
    if (!found) {
        QApplication::beep();
        if (AskYesNo(QStringLiteral("Hata"), QStringLiteral("Ürün bulunamadı\r\nYenisi Eklensin mi?"))) {
            if (!CreateNewStok(text))
                return false;
            // The same text is searched again once the card exists, so the new stock goes through
            // the normal fill or merge below. If the new card does not carry this barcode, the
            // question comes up again.
            const bool again = FindStokByBarkod(text);
            FocusLineColumn(QStringLiteral("STOKKODU"));
            return again;
        }
        // After a no, the unknown barcode is wiped from the line and the focus returns to the
        // cell, ready for the next scan.
        EditRow(*detayQ);
        SetDetay("BARKOD", QString());
        detayQ->Post();
        FocusLineColumn(QStringLiteral("BARKOD"));
        return false;
    }
    const TField* birim = detayQ->FindField(QStringLiteral("BIRIMID"));
    int same = -1;
    // With satirBirlestir checked, the first row holding the same BIRIMID takes the quantity. The
    // match is on the unit and not on the stock, so another unit of one stock gets its own line.
    // Unchecked, the loop body is never entered and same stays -1.
    for (int row = 0; satirBirlestir->isChecked() && birim && row < detayQ->RecordCount() && same < 0; ++row)
        if (detayQ->RawValueAt(row, birim->Index()).toInt() == stok.AnaBirimID)
            same = row;
    if (same < 0) {
        FillLineFromStok(stok, quantity);
        cmdSatirEkle->setEnabled(true);
        AddLine();
        FocusLineColumn(QStringLiteral("BARKOD"));
        return true;
    }
    // RawValueAt counts rows from 0 and SetRecNo from 1: a match at row 2 is record 3.
    detayQ->SetRecNo(same + 1);
    double added = quantity;
    double weight = 0;
    // For a weighed unit the scale's reading replaces the scanned quantity; when no reading comes,
    // the scanned quantity stands. A line at 5 with 2 added becomes 7, so the earlier amount is
    // kept either way.
    if (IsTartilanBirim(Detay(QStringLiteral("BIRIMADI")).AsString()) && ReadTeraziAgirlik(weight))
        added = weight;
    EditRow(*detayQ);
    Detay(FMiktarFieldName).SetValue(Detay(FMiktarFieldName).AsFloat() + added);
    detayQ->Post();
    AddLine();
    // AddLine comes first, so the barcode is cleared on the line that is current after it and not
    // on the merged one, which keeps its own.
    EditRow(*detayQ);
    SetDetay("BARKOD", QString());
    detayQ->Post();
    FocusLineColumn(QStringLiteral("BARKOD"));
    return true;
}

bool TFaturaBaseForm::FindStokByCode(const QString& text)
{
    // Reset here because SelectStok can return before it runs any lookup, and a failure left over
    // from an earlier search would then suppress the offer of a new card.
    FLookupFailed = false;
    double miktar = 1;
    QString condition;
    // Empty or unchanged text leaves the condition empty, which opens the picker without a filter
    // instead of searching for the code the line already has.
    if (!text.isEmpty() && text != Detay(QStringLiteral("STOKKODU")).AsString()) {
        // A quantity stands before "*", or before an "x" only when it is a number ("BOX12" is a code).
        const ScannedBarcode split = SplitQuantityPrefix(text);
        miktar = split.quantity;
        condition = StokAramaKosulu(QStringLiteral("STOKKODU"), split.barcode);
    }
    // The second SelectStok runs only after a card was really created; it repeats the same
    // condition and quantity, so the new stock fills the line just as a found one would. Empty
    // text means the picker was merely closed, and then nothing is offered.
    if (SelectStok(condition, miktar) ||
        (!text.isEmpty() && AskNewStok(QStringLiteral("Stok Kodu bulunamadı\r\nYenisi Eklensin mi?"), text) &&
         SelectStok(condition, miktar))) {
        FocusLineColumn(QStringLiteral("CINSI"));
        return true;
    }
    FocusLineColumn(QStringLiteral("STOKKODU"));
    return false;
}

bool TFaturaBaseForm::FindStokByName(const QString& text)
{
    FLookupFailed = false;
    QString condition;
    if (!text.isEmpty() && text != Detay(QStringLiteral("CINSI")).AsString())
        condition = StokAramaKosulu(QStringLiteral("CINSI"), text);
    if (SelectStok(condition) ||
        (AskNewStok(QStringLiteral("Ürün Cinsi bulunamadı\r\nYenisi Eklensin mi?"), text) && SelectStok(condition))) {
        FocusLineColumn(QStringLiteral("BIRIMADI"));
        return true;
    }
    FocusLineColumn(QStringLiteral("CINSI"));
    return false;
}

bool TFaturaBaseForm::SelectStok(const QString& condition, double miktar)
{
    if (!detayQ->Active() || detayQ->IsEmpty() || detayQ->ReadOnly() || !baslikQ->Active())
        return false;
    // Written back to the member, so that later reads of FiyatGrubu also see a group of at least
    // 1.
    if (FCariKart.FiyatGrubu < 1)
        FCariKart.FiyatGrubu = 1;
    TSelectStok stok;
    bool chosen = false;
    const int depo = Baslik(QStringLiteral("DEPOID")).AsInteger();
    // The zd:: prefix is needed: without it the name would resolve to this member function and not
    // to the picker. The line is touched only when the select worked and a stock was chosen.
    if (!RunLookup([&] { chosen = zd::SelectStok(condition, stok, true, FCariKart.FiyatGrubu, depo, GetModulNo()); }) ||
        !chosen)
        return false;
    FillLineFromStok(stok, miktar);
    return true;
}

void TFaturaBaseForm::OnGetStokKodu()
{
    SelectStok(QString());
    FocusLineColumn(QStringLiteral("CINSI"));
}

void TFaturaBaseForm::OnGetCinsi()
{
    SelectStok(QString());
    FocusLineColumn(QStringLiteral("BIRIMADI"));
}

void TFaturaBaseForm::cmdStokSecExecute()
{
    FocusLineColumn(QStringLiteral("CINSI"));
    OnGetCinsi();
}

void TFaturaBaseForm::cmdBirimSecExecute()
{
    FocusLineColumn(QStringLiteral("BIRIMADI"));
    OnGetBirim();
}

// --- the fill ----------------------------------------------------------------------------------

QString TFaturaBaseForm::ReserveTakipNo()
{
    // Reserving happens inside one transaction: the number is computed, reserved and committed
    // together. When the reservation is refused, the exception leaves before Commit, and the
    // number is not added to FTakipNolari.
    TBaseDataModule& dm = *GetDataMod();
    TNumbering numbering(dm, *Table());
    TransactionScope scope(dm.conn());
    const QString literal = numbering.GetNextBelgeNo(kTakipModul, QStringLiteral("TBLKUMASDOKUMAGIRISHAREKET"),
                                                     QStringLiteral("TAKIPNO"));
    // The number arrives as a quoted SQL literal. The outer quotes are cut off and doubled ones
    // made single, so 'A''7' becomes A'7, while the untouched literal goes on to ReserveBelgeNo.
    const QString takipNo = literal.mid(1, literal.size() - 2).replace(QStringLiteral("''"), QStringLiteral("'"));
    static const QRegularExpression serial(QStringLiteral("(\\d+)$"));
    // Only the digits at the end count as the serial: AB0012 gives 12. This integer is also what
    // ReleaseTakipNolari later hands back.
    const int number = serial.match(takipNo).captured(1).toInt();
    if (!numbering.ReserveBelgeNo(kTakipModul, QStringLiteral("KARTNO"), literal, number, QStringLiteral("IDRESERV"),
                                  QStringLiteral("MODULID"))) {
        DbError shown(QStringLiteral("Takip numarası ayrılamadı"));
        shown.SetReported();
        throw shown;
    }
    scope.Commit();
    FTakipNolari << number;
    return takipNo;
}

void TFaturaBaseForm::ReleaseTakipNolari()
{
    // Without a data module or table the list is kept, so a later call can still release it. It is
    // cleared only after the whole loop, hence an exception on the way leaves the numbers listed.
    if (FTakipNolari.isEmpty() || !GetDataMod() || !Table())
        return;
    TNumbering numbering(*GetDataMod(), *Table());
    for (int number : std::as_const(FTakipNolari))
        numbering.ReleaseBelgeNo(number, kTakipModul, QStringLiteral("IDRESERV"), QStringLiteral("MODULID"),
                                 QStringLiteral("KARTNO"));
    FTakipNolari.clear();
}

void TFaturaBaseForm::FillLineFromStok(const TSelectStok& record, double miktar)
{
    if (!detayQ->Active() || detayQ->IsEmpty() || !baslikQ->Active())
        return;
    // Works on a copy, because PrepareStokBirim may change the record through FindProtokol and the
    // caller's one is const.
    TSelectStok stok = record;
    double weight = 0;
    // The scale is asked only for a weighed unit with FAutoTerazi set; if it gives nothing, the
    // quantity passed in is used.
    if (IsTartilanBirim(stok.AnaBirim) && FAutoTerazi && ReadTeraziAgirlik(weight))
        miktar = weight;
    TLineFiyat fiyat;
    TKurBilgisi kur;
    QString takipNo;
    // Everything read first: a failing select leaves the line as it was.
    if (!RunLookup([&] {
            fiyat = PrepareStokBirim(stok);
            if (FaturaTypeTraits(FFaturaType).lineRates) {
                kur.Tarih = Baslik(QStringLiteral("TARIH")).AsDateTime();
                GetKur(fiyat.dovizId, kur);
            }
            // The number is reserved last, after the price and rate reads, so that a failure in
            // those does not use one up.
            if (FFaturaType == ftAlis && stok.StokTipi == 7)
                takipNo = ReserveTakipNo();
        }))
        return;
    const double lineKur = GetCariKuru(kur);
    {
        // The field reaction is off while the values go in one by one, otherwise each assignment
        // would react to a half-filled line. The block ends right after Post, which puts the
        // handler back before ApplyProtokol.
        DetachedEvent<std::function<void(TDataSet&, TField*)>> detached(detayQ->OnDataChange);
        EditRow(*detayQ);
        const double carpan = stok.Carpan < 1 ? 1.0 : double(stok.Carpan);
        // Area and volume cover the whole quantity: 3 pieces of 2 by 1.5 give an M2 of 9, and with
        // a height of 0.5 an M3 of 4.5. A CARPAN below 1, an unset one included, is stored as 1.
        const double alan = miktar * stok.En * stok.Boy;
        const std::pair<const char*, QVariant> values[] = {
            {"FIATSTR", FormatFloat(DecimalsFormat(FPBHane), fiyat.fiyat)},
            {"STOKID", stok.KartNo}, {"BARKOD", stok.Barkod}, {"STOKKODU", stok.StokKodu}, {"CINSI", stok.Cinsi},
            {"BIRIMID", stok.AnaBirimID}, {"BIRIMADI", stok.AnaBirim}, {"DOVIZID", fiyat.dovizId},
            {"PARABIRIMI", fiyat.paraBirimi}, {"KUR", lineKur}, {"DEPO", double(stok.Depo)}, {"CARPAN", carpan},
            {"ALTSEVIYE", double(stok.AltSeviye)}, {"USTSEVIYE", double(stok.UstSeviye)}, {"KDV", stok.KDV},
            {"EN", double(stok.En)}, {"BOY", double(stok.Boy)}, {"YUKSEKLIK", double(stok.Yukseklik)},
            {"M2", alan}, {"M3", alan * stok.Yukseklik}, {"KARORANI", double(stok.KarOrani)},
            {"ANABIRIMID", stok.AnaBirimKartNo}, {"ANABIRIM", stok.AAnaBirim},
            {"ANABIRIMCARPAN", double(stok.AnaBirimCarpan)}, {"ANABIRIMFIYAT", double(stok.AnaBirimFiyat)},
            {"ISKONTO1", double(stok.Iskonto1)}, {"ISKONTO2", double(stok.Iskonto2)},
            {"ISKONTO3", double(stok.Iskonto3)}, {"ISKONTO4", double(stok.Iskonto4)}, {"STOKTIPI", stok.StokTipi},
            {"PROTOKOLSTOKKODU", LineProtokolStokKodu(stok.ProtokolStokKodu)}};
        for (const auto& [name, value] : values)
            SetDetay(name, value);
        Detay(FMiktarFieldName).SetValue(miktar);
        if (!takipNo.isEmpty())
            SetDetay("TAKIPNO", takipNo);
        detayQ->Post();
    }
    // With the reaction attached, so that a gift line is filled as fully as this one.
    ApplyProtokol();
    EditRow(*detayQ);
    // Price and rate are written a second time, now with OnDataChange attached and after
    // ApplyProtokol, so the line's reaction runs on final values before the document is
    // recalculated.
    SetDetay("FIYATI", fiyat.fiyat);
    SetDetay("KUR", lineKur);
    SetDetay("MALIYETTL", double(stok.Maliyet));
    // The cost is held in local money and converted to the line's currency: 300 at a rate of 30 is
    // 10. With a rate of 0 the local figure is taken as it is, which avoids the division.
    SetDetay("MALIYET", lineKur != 0 ? stok.Maliyet / lineKur : double(stok.Maliyet));
    cmdSatirEkle->setEnabled(true);
    RecalculateDocument();
    CheckStokSeviye();
}

// --- prices ------------------------------------------------------------------------------------

TLineFiyat TFaturaBaseForm::PrepareStokBirim(TSelectStok& birim)
{
    // The protocol is looked up only when the record has no code yet and the document type has a
    // protocol kind, and before any price is read, since it works on the same record.
    if (birim.ProtokolStokKodu.isEmpty() && FaturaTypeTraits(FFaturaType).protokolTip >= 0)
        FindProtokol(birim);
    const bool alis = IsAlisSide();
    TLineFiyat fiyat;
    fiyat.paraBirimi = alis ? birim.AlisPB1 : birim.SatisPB1;
    fiyat.dovizId = alis ? birim.AlisFiat1PB : birim.SatisFiat1PB;
    if (fiyat.paraBirimi.isEmpty())
        fiyat.paraBirimi = LocalCurrencySymbol();
    fiyat.fiyat = alis ? birim.AlisFiati1 : birim.SatisFiati1;
    double limit = alis ? birim.MaxFiyat : birim.MinFiyat;
    if (birim.KDVDahil == 1) {
        // A price that includes tax is brought to its net value, and the limit with it, so the two
        // stay comparable: at 20 percent tax, 120 becomes 100.
        const double kdvsiz = 100.0 / (100 + birim.KDV);
        fiyat.fiyat *= kdvsiz;
        limit *= kdvsiz;
    }
    if (limit <= 0)
        return fiyat;
    const TKurBilgisi fiyatKur = BugunkuKur(fiyat.dovizId);
    // Price and limit may be in different currencies, so they are compared in local money. A
    // purchase is cut down to its maximum, a sale raised to its minimum, and the result is turned
    // back into the price's currency. Without a rate for that currency the price is left alone.
    const double limitTL = MultiplyByCariKur(limit, BugunkuKur(alis ? birim.maxFiyatPB : birim.minFiyatPB));
    const double fiyatTL = MultiplyByCariKur(fiyat.fiyat, fiyatKur);
    if (GetCariKuru(fiyatKur) != 0 && (alis ? fiyatTL > limitTL : fiyatTL < limitTL))
        fiyat.fiyat = DivideByCariKur(limitTL, fiyatKur);
    return fiyat;
}

bool TFaturaBaseForm::GetCustomFiyat(TLineFiyat&)
{
    return false;
}

// Text starting with * asks for one of the stock's price levels, so *2 reads the second; other
// text is a typed price. An empty result means there is no price to apply: no stock on the line, a
// bad level, a failed select or no row. GetCustomFiyat comes first and can settle the price
// itself.
std::optional<TLineFiyat> TFaturaBaseForm::GetStokFiyat(const QString& text)
{
    const int stokId = Detay(QStringLiteral("STOKID")).AsInteger();
    if (stokId < 1)
        return std::nullopt;
    TLineFiyat fiyat{DetayFloat("FIYATI"), Detay(QStringLiteral("PARABIRIMI")).AsString(),
                     Detay(QStringLiteral("DOVIZID")).AsInteger(), DetayFloat("KUR")};
    if (GetCustomFiyat(fiyat))
        return fiyat;
    if (text.startsWith(u'*')) {
        // The level becomes part of a column name: one digit 1-4 and nothing else.
        const int level = FiyatSeviyesiText(text);
        if (level == 0)
            return std::nullopt;
        const QString n = QString::number(level);
        const QString prefix = IsAlisSide() ? QStringLiteral("ALIS") : QStringLiteral("SATIS");
        const QString currency = QStringLiteral("BIRIM.") + prefix + QStringLiteral("FIYATIPB") + n;
        const QString sql =
            QStringLiteral("Select STOK.KDV, ") + Table()->WithIsNull(QStringLiteral("STOK.KDVDAHIL"), QStringLiteral("0")) +
            QStringLiteral(" AS KDVDAHIL, BIRIM.") + prefix + QStringLiteral("FIYATI") + n + QStringLiteral(" AS FIYAT, ") +
            currency + QStringLiteral(" AS PB, ") +
            Table()->WithIsNull(QStringLiteral("DOVIZ.SEMBOL"), QuotedStr(LocalCurrencySymbol())) +
            QStringLiteral(" AS SEMBOL From TBLSTOKLAR STOK INNER JOIN TBLBIRIMLEREX BIRIM ON BIRIM.KARTNO = ") +
            QString::number(Detay(QStringLiteral("BIRIMID")).AsInteger()) +
            QStringLiteral(" LEFT OUTER JOIN TBLDOVIZLER DOVIZ ON ") + currency +
            QStringLiteral(" = DOVIZ.KARTNO Where STOK.KARTNO = ") + QString::number(stokId);
        bool found = false;
        if (!RunLookup([&] {
                TQuery row;
                GetDataMod()->openQuery(sql, &row);
                found = !row.IsEmpty();
                if (found) {
                    const double kdv = row.FieldByName(QStringLiteral("KDV")).AsFloat();
                    fiyat.fiyat = row.FieldByName(QStringLiteral("FIYAT")).AsFloat();
                    // Line prices are net of tax, so a level stored with tax is reduced: 118 at 18
                    // percent becomes 100.
                    if (row.FieldByName(QStringLiteral("KDVDAHIL")).AsInteger() == 1)
                        fiyat.fiyat *= 100 / (100 + kdv);
                    fiyat.dovizId = row.FieldByName(QStringLiteral("PB")).AsInteger();
                    fiyat.paraBirimi = row.FieldByName(QStringLiteral("SEMBOL")).AsString();
                }
                GetDataMod()->closeQ(&row);
            }) ||
            !found)
            return std::nullopt;
    } else {
        // The reaction has taken the thousands separators out.
        fiyat.fiyat = StrToFloatDef(text, fiyat.fiyat, u',');
    }
    // The rate belongs to the document's date and to the currency just settled, which a price
    // level may have switched.
    TKurBilgisi kur;
    kur.Tarih = Baslik(QStringLiteral("TARIH")).AsDateTime();
    GetKur(fiyat.dovizId, kur);
    fiyat.kur = GetCariKuru(kur);
    return fiyat;
}

void TFaturaBaseForm::ApplyBirimFiyat()
{
    const int stokId = Detay(QStringLiteral("STOKID")).AsInteger();
    const int birimId = Detay(QStringLiteral("BIRIMID")).AsInteger();
    if (stokId <= 0 || birimId <= 0 || FBirimFiyatRunning || !baslikQ->Active())
        return;
    // ReactToLineField at the end can lead back into this method. The flag stops the second entry,
    // and the scope guard clears it on each way out, early returns and exceptions included.
    FBirimFiyatRunning = true;
    const auto running = qScopeGuard([this] { FBirimFiyatRunning = false; });
    DetachedEvent<std::function<void(TDataSet&, TField*)>> detached(detayQ->OnDataChange);
    TSelectStok birim;
    if (!RunLookup([&] {
            // The limits need no warehouse figure.
            ReadStok(stokId, QStringLiteral("KARTNO"), QStringLiteral("BIRIM.KARTNO=") + QString::number(birimId),
                     qMax(1, FCariKart.FiyatGrubu), 0, birim);
        }))
        return;
    const bool alis = IsAlisSide();
    double limit = alis ? birim.MaxFiyat : birim.MinFiyat;
    if (limit <= 0)
        return;
    if (birim.KDVDahil == 1)
        limit *= 100.0 / (100 + birim.KDV);
    // The limit holds for what remains after discounts, while FIYATI is the price before them. So
    // the limit is raised by the four line discounts and then the two of the header before it is
    // compared.
    for (const char* iskonto : {"ISKONTO1", "ISKONTO2", "ISKONTO3", "ISKONTO4"})
        limit = GrossUpIskonto(DetayFloat(iskonto), limit);
    for (const char* altIskonto : {"ALTISKONTO1Y", "ALTISKONTO2Y"})
        limit = GrossUpIskonto(Baslik(QLatin1String(altIskonto)).AsFloat(), limit);
    const TKurBilgisi lineKur = BugunkuKur(Detay(QStringLiteral("DOVIZID")).AsInteger());
    if (GetCariKuru(lineKur) == 0)
        return;
    const double fiyati = DetayFloat("FIYATI");
    const double limitTL = MultiplyByCariKur(limit, BugunkuKur(alis ? birim.maxFiyatPB : birim.minFiyatPB));
    const double fiyatTL = MultiplyByCariKur(fiyati, lineKur);
    // x equals the present price unless the limit is broken, so the line is edited only when the
    // price really has to move. OnDataChange is detached here, hence the reaction is called by
    // hand.
    const double x = DivideByCariKur(alis ? qMin(limitTL, fiyatTL) : qMax(limitTL, fiyatTL), lineKur);
    if (alis ? fiyati > x : fiyati < x) {
        EditRow(*detayQ);
        SetDetay("FIYATI", x);
        ReactToLineField(QStringLiteral("FIYATI"));
    }
}

// --- currencies and the salesman -----------------------------------------------------------------

bool TFaturaBaseForm::SelectLineCurrency(const QString& text)
{
    if (!detayQ->Active() || detayQ->IsEmpty() || detayQ->ReadOnly() || !baslikQ->Active())
        return false;
    // The line's present currency is passed in with the request. A cancelled choice returns before
    // EditRow, so the line does not enter edit state for nothing.
    TSelectID doviz;
    doviz.ID = Detay(QStringLiteral("DOVIZID")).AsInteger();
    if (!SelectDoviz(doviz, false, text))
        return false;
    TKurBilgisi kur;
    kur.Tarih = Baslik(QStringLiteral("TARIH")).AsDateTime();
    GetKur(doviz.ID, kur);
    EditRow(*detayQ);
    SetDetay("DOVIZID", doviz.ID);
    SetDetay("PARABIRIMI", doviz.InternalData);
    const double lineKur = GetCariKuru(kur);
    SetDetay("KUR", lineKur);
    // A currency without a rate keeps the cost it had.
    if (lineKur != 0)
        SetDetay("MALIYET", DetayFloat("MALIYETTL") / lineKur);
    return true;
}

void TFaturaBaseForm::OnGetDetayDoviz()
{
    SelectLineCurrency(QString());
}

void TFaturaBaseForm::personelColPropertiesButtonClick()
{
    // Cancel becomes available only when a person was really put into the line; a closed picker
    // changes nothing.
    if (PickIntoLine([](TSelectID& personel) { return SelectPersonel(QString(), personel); }, "PERSONEL", "PERSONELADI"))
        EnableWhenVisible(cmdIptal);
}

}  // namespace zd
