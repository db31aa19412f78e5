/*
 * Adds, edits and removes the voucher's lines and keeps the cheque, bond and card work rows in
 * step with them. An adder first asks for its data in a dialog or picker, then works inside
 * AddLines: a new document gets its work row first and its line second, while a picked one gets
 * just a line pointing to the stored document by EVRAKID. Line and work row are tied by SIRANO,
 * which both take from FLineCount before AppendLine raises it. Edits and deletions mark rows
 * through EDITSTATUS, and the save acts on those marks later.
 */
#include "finance/vouchers/finansbase.h"

#include "documents/dataseteditscope.h"
#include "finance/portfolio/cekbilgi.h"
#include "finance/portfolio/senetbilgi.h"
#include "finance/portfolio/siralievrak.h"
#include "finance/portfolio/visabilgi.h"
#include "finance/vouchers/finanskinds.h"
#include "finance/vouchers/finanssql.h"
#include "framework/data/basedatamod.h"
#include "framework/data/basetable.h"
#include "platform/db/connection.h"
#include "framework/messages/messages.h"
#include "framework/operations/pickers.h"
#include "framework/operations/selectform.h"
#include "platform/db/query.h"
#include "platform/text/clock.h"
#include "platform/ui/cxgrid.h"

// The voucher's lines: the adders, the portfolio pickers, the detail dialogs and deletion.
namespace zd {

namespace {

// ACIKLAMA of a line holds 64 characters; a picked portfolio document's title is cut to 32.
constexpr int kAciklamaSize = 64;
constexpr int kPickedTitleSize = 32;

}  // namespace

// Counts in memory, so a number once taken is not given back when the row insert fails and gaps
// can occur. From a counter of 0 the first number is "B00000001".
QString TfinansBaseForm::NewPortfolioNo()
{
    return PortfolioNoText(++FLastPortfoyNo);
}

// --- the common frame ------------------------------------------------------------------------

void TfinansBaseForm::FocusLineColumn(const QString& field)
{
    // A grid column and its place among the shown sections are different numbers. A hidden column
    // has no section, and the focus then stays where it was.
    const int column = GridDBView->ColumnIndex(field);
    if (column < 0 || detayQ->IsEmpty())
        return;
    // RecNo counts from 1, the grid's records from 0.
    const QModelIndex row = GridDBView->Model().IndexOfRecord(detayQ->RecNo() - 1);
    const int section = int(GridDBView->Model().Sections().indexOf(column));
    if (section >= 0)
        GridDBView->Site()->setCurrentIndex(row.siblingAtColumn(section));
}

// The inner block matters: both handlers must be back in place before the line rules are applied
// by hand below. AfterPost stays attached, so each posted line still triggers its reaction. The
// totals are worked out once for the whole batch, which also holds when add stops early.
void TfinansBaseForm::AddLines(const QString& focusField, const std::function<void()>& add)
{
    {
        DetachedEvent beforeInsert(detayQ->BeforeInsert);
        DetachedEvent dataChange(detayQ->OnDataChange);
        add();
    }
    detayDSDataChange(*detayQ, nullptr);
    FocusLineColumn(focusField);
    CalculateAverageDue();
    CalculateKindTotals();
}

// Expects to run inside AddLines, since Append would otherwise set off the base's own way of
// adding a line.
void TfinansBaseForm::AppendLine(const QList<std::pair<const char*, QVariant>>& values)
{
    detayQ->Append();
    for (const auto& [name, value] : values)
        Line(QLatin1String(name)).SetValue(value);
    // Comes after the loop because the local and account amounts are derived from the amount,
    // currency and rate just set.
    SetLineAmounts();
    Line(QStringLiteral("EDITSTATUS")).SetValue(int(esAdded));
    detayQ->Post();
    // Raised last: the values passed in, and the document's work row, were built with the old
    // number.
    ++FLineCount;
}

double TfinansBaseForm::LineRate(int dovizId, const QDateTime& tarih)
{
    TKurBilgisi kur;
    kur.Tarih = tarih;
    GetKur(dovizId, kur);
    return GetCariKuru(kur);
}

// --- simple lines ----------------------------------------------------------------------------

void TfinansBaseForm::AppendSimpleLine(int islem, bool numbered)
{
    // These lines have no work row. Cash gets an empty portfolio number and uses none up. The due
    // date is the voucher date, so GUN is 1, the same as WholeDays gives with its minimum; the
    // amount starts at 0 for the user to type.
    AppendLine({{"IZAHAT", FinanceLineCaption(islem)},
                {"ISLEM", islem},
                {"PORTFOYNO", numbered ? NewPortfolioNo() : QVariant()},
                {"SIRANO", FLineCount},
                {"VADE", Baslik(QStringLiteral("TARIH")).Value()},
                {"GUN", 1},
                {"DOVIZID", Baslik(QStringLiteral("DOVIZID")).Value()},
                {"PARABIRIMI", Baslik(QStringLiteral("PARABIRIMI")).Value()},
                {"KUR", Baslik(QStringLiteral("KUR")).Value()},
                {"TUTAR", 0.0},
                {"STATUS", int(psPortfoyde)}});
}

void TfinansBaseForm::AddCashLine()
{
    AddLines(QStringLiteral("TUTAR"), [this] { AppendSimpleLine(flNakit, false); });
}

void TfinansBaseForm::AddInstalmentLine()
{
    AddLines(QStringLiteral("VADE"), [this] { AppendSimpleLine(flTaksit, true); });
}

void TfinansBaseForm::AddReceiptLine()
{
    AddLines(QStringLiteral("TUTAR"), [this] { AppendSimpleLine(flDekont, true); });
}

// --- new cheques, bonds and card payments ----------------------------------------------------

int TfinansBaseForm::InsertPortfolioRow(const QString& sql, const QString& table)
{
    if (!ExecSQL(sql))
        return -1;
    // The highest ID is the row just inserted, because the work table belongs to this window
    // alone. It relies on nothing else being inserted between the two statements.
    return GetDataMod()->GetDBValue(QStringLiteral("Select Max(ID) As ID From ") + table, tempQ).toInt();
}

int TfinansBaseForm::InsertChequeRow(const TCekBilgisi& cek)
{
    return InsertPortfolioRow(ChequeRowInsert(*Table(), CeklerTableName(), cek), CeklerTableName());
}

int TfinansBaseForm::InsertBondRow(const TSenetBilgisi& senet)
{
    return InsertPortfolioRow(BondRowInsert(*Table(), SenetlerTableName(), senet), SenetlerTableName());
}

int TfinansBaseForm::InsertCardRow(const TVISABilgisi& visa)
{
    return InsertPortfolioRow(CardRowInsert(*Table(), VisalarTableName(), visa), VisalarTableName());
}

// Fills a document with defaults from the header, lets the user edit it, then makes one work row
// and one line for each document of the series. From one document to the next, just the due date,
// document number, portfolio number and SIRANO change; the amount, currency and rate stay the
// same. With EvrakSayisi 3 and FLineCount 5, the lines get SIRANO 5, 6 and 7.
template <class Record>
void TfinansBaseForm::AddSeriesLines(Record& doc, bool own, int islem, bool (*edit)(Record&, TSiraliEvrak&, bool),
                                     int (TfinansBaseForm::*insertRow)(const Record&),
                                     QStringList (*description)(const Record&))
{
    const QDateTime tarih = Baslik(QStringLiteral("TARIH")).AsDateTime();
    doc.KesideEden = Baslik(QStringLiteral("FIRMAADI")).AsString().left(32);
    doc.KesideTarihi = Clock::Now();
    doc.DovizID = Baslik(QStringLiteral("DOVIZID")).AsInteger();
    doc.Sahsi = own;
    doc.Vade = tarih;
    TSiraliEvrak series;
    // Leaves before AddLines, so a cancelled dialog uses no portfolio number and triggers no
    // recalculation.
    if (!edit(doc, series, true))
        return;
    // Read after the dialog, where the currency may have been changed. The rate is that of the
    // current time, whereas a picked document takes the rate of the voucher date.
    doc.Kur = LineRate(doc.DovizID, Clock::Now());
    const QString first = doc.BelgeNo;
    AddLines(QStringLiteral("ACIKLAMA"), [&] {
        // A single document may come back with a count of 0 and still has to be made once.
        for (int i = 0; i < std::max(series.EvrakSayisi, 1); ++i) {
            if (i > 0) {
                // Each due date is stepped from the one before it, and the first document keeps
                // the values typed in the dialog.
                doc.Vade = NextVade(series, doc.Vade);
                doc.BelgeNo = NextSeriesNumber(first, doc.BelgeNo, i);
            }
            doc.PortfoyNo = NewPortfolioNo();
            // Must be the number the line gets below, as later edits and deletions find the work
            // row by it.
            doc.SiraNo = FLineCount;
            // A row that could not be made (the failure was shown) gets no line.
            if ((this->*insertRow)(doc) < 0)
                return;
            // A failed insert above ends the series, but the lines already added stay. The
            // description parts are joined with two backslashes, as in bank\\number\\drawer.
            AppendLine({{"ISLEM", islem},
                        {"IZAHAT", FinanceLineCaption(islem)},
                        {"ACIKLAMA", description(doc).join(QStringLiteral("\\\\"))},
                        {"PORTFOYNO", doc.PortfoyNo},
                        {"VADE", doc.Vade},
                        {"TUTAR", doc.Tutar},
                        {"DOVIZID", doc.DovizID},
                        {"PARABIRIMI", doc.ParaBirimi},
                        {"KUR", doc.Kur},
                        {"SIRANO", FLineCount},
                        {"GUN", WholeDays(tarih, doc.Vade, true)},
                        {"STATUS", int(psPortfoyde)}});
        }
    });
}

void TfinansBaseForm::AddChequeLines(bool own)
{
    TCekBilgisi cek;
    // The plus sign turns the lambda into a plain function pointer. Without it the compiler could
    // not deduce Record from this argument.
    AddSeriesLines(cek, own, own ? flSahsiCek : flCek, &EditCekBilgi, &TfinansBaseForm::InsertChequeRow,
                   +[](const TCekBilgisi& c) { return QStringList{c.Banka, c.BelgeNo, c.KesideEden}; });
}

void TfinansBaseForm::AddBondLines(bool own)
{
    TSenetBilgisi senet;
    AddSeriesLines(senet, own, own ? flSahsiSenet : flSenet, &EditSenetBilgi, &TfinansBaseForm::InsertBondRow,
                   +[](const TSenetBilgisi& b) { return QStringList{b.BelgeNo, b.KesideEden}; });
}

QDateTime TfinansBaseForm::GetCardDueDate(const TVISABilgisi& visa)
{
    return CardDueDate(Baslik(QStringLiteral("TARIH")).AsDateTime(), visa.TaksitSayisi, visa.IslemTarihi);
}

// A card payment is one line however many instalments it has: the work row keeps their number, and
// the line gets the mean due date from CardDueDate. The line is in local currency, hence DOVIZID 0
// and rate 1.
void TfinansBaseForm::AddCardLine(bool own)
{
    TVISABilgisi visa;
    const QDateTime today(Clock::Today(), QTime(0, 0));
    visa.IslemTarihi = today;
    visa.SonKullanmaTarihi = today;
    visa.TaksitSayisi = 1;
    visa.Sahsi = own;
    if (!EditVISABilgi(visa))
        return;
    AddLines(QStringLiteral("ACIKLAMA"), [&] {
        visa.PortfoyNo = NewPortfolioNo();
        visa.SiraNo = FLineCount;
        if (InsertCardRow(visa) < 0)
            return;
        const int islem = own ? flSahsiVisa : flVisa;
        const QDateTime vade = GetCardDueDate(visa);
        AppendLine({{"ISLEM", islem},
                    {"IZAHAT", FinanceLineCaption(islem)},
                    {"ACIKLAMA", QStringList{visa.KartAdi, visa.BelgeNo}.join(QStringLiteral("\\\\"))},
                    {"PORTFOYNO", visa.PortfoyNo},
                    {"VADE", vade},
                    {"TUTAR", visa.Tutari},
                    {"DOVIZID", 0},
                    {"PARABIRIMI", LocalCurrencySymbol()},
                    {"KUR", 1.0},
                    {"SIRANO", FLineCount},
                    {"GUN", WholeDays(Baslik(QStringLiteral("TARIH")).AsDateTime(), vade, true)},
                    {"STATUS", int(psPortfoyde)}});
    });
}

// --- picked documents ------------------------------------------------------------------------

QList<int> TfinansBaseForm::LineDocuments(const QList<int>& kinds, bool takenOff)
{
    QStringList list;
    for (int kind : kinds)
        list << QString::number(kind);
    TQuery* q = GetDataMod()->CreateQ();
    std::unique_ptr<TQuery> owned(q);
    OpenSQL(QStringLiteral("Select EVRAKID, EDITSTATUS, ISLEM from ") + DetayTableName() + QStringLiteral(" WHERE ISLEM IN( ") +
                list.join(QStringLiteral(", ")) + u')',
            q);
    QList<int> ids;
    for (q->First(); !q->Eof(); q->Next()) {
        const bool deleted = q->FieldByName(QStringLiteral("EDITSTATUS")).AsInteger() == esDeleted;
        if (deleted == takenOff && !q->FieldByName(QStringLiteral("EVRAKID")).IsNull())
            ids << q->FieldByName(QStringLiteral("EVRAKID")).AsInteger();
    }
    return ids;
}

// Builds the line without touching the dataset, so it can run while the picker is open and before
// AddLines. SIRANO is read from FLineCount here, so the result serves for one line and has to be
// appended before another is added.
QList<std::pair<const char*, QVariant>> TfinansBaseForm::PickedLineValues(const TQuery& row, int islem, int titleSize)
{
    const auto value = [&row](const char* name) { return row.FieldByName(QLatin1String(name)).Value(); };
    const QDateTime tarih = Baslik(QStringLiteral("TARIH")).AsDateTime();
    const QDateTime vade = row.FieldByName(QStringLiteral("VADE")).AsDateTime();
    const QString aciklama = row.FieldByName(QStringLiteral("FIRMAKODU")).AsString() + u'\\' +
                             row.FieldByName(QStringLiteral("FIRMAUNVANI")).AsString();
    // EVRAKID links the line to the stored document, and no work row is made. STATUS is the state
    // the document will have after the save, not its present one. GUN has no minimum here: a
    // document due five days before the voucher date gets -5.
    return {{"IZAHAT", FinanceLineCaption(islem)},
            {"ISLEM", islem},
            {"ACIKLAMA", aciklama.left(titleSize)},
            {"EVRAKID", value("ID")},
            {"SIRANO", FLineCount},
            {"VADE", vade},
            {"GUN", WholeDays(tarih, vade, false)},
            {"PARABIRIMI", value("PARABIRIMI")},
            {"DOVIZID", value("DOVIZID")},
            {"TUTAR", value("TUTARI")},
            {"PORTFOYNO", value("PORTFOYNO")},
            {"STATUS", PickedLineStatus(FFinansType)},
            {"KUR", LineRate(row.FieldByName(QStringLiteral("DOVIZID")).AsInteger(), tarih)}};
}

void TfinansBaseForm::AddPickedStatus(QList<std::pair<const char*, QVariant>>& values, const TQuery& row, int islem)
{
    // Voucher kinds whose line table has no OLDSTATUS column do not keep the earlier state.
    if (!detayQ->FindField(QStringLiteral("OLDSTATUS")))
        return;
    // Taken off and picked again in this window, the document stands in this voucher's state:
    // the state it was first picked in is the taken-off line's.
    const ResultSet takenOff = GetDataMod()->conn().Fetch(
        QStringLiteral("Select OLDSTATUS From ") + DetayTableName() +
            QStringLiteral(" Where EDITSTATUS = 3 AND OLDSTATUS IS NOT NULL AND ISLEM = :ISLEM AND EVRAKID = :ID"),
        {{QStringLiteral("ISLEM"), islem}, {QStringLiteral("ID"), row.FieldByName(QStringLiteral("ID")).AsInteger()}});
    values.append({"OLDSTATUS", takenOff.rows.empty() ? row.FieldByName(QStringLiteral("STATUS")).Value()
                                                      : takenOff.rows.front().value(0)});
}

void TfinansBaseForm::SelectOwnDocument(int kind)
{
    TselectForm picker(this);
    // The documents on shown lines and those taken off go in as two lists, so the picker can tell
    // what is already used here from what is free again. The account is passed just for the return
    // of issued documents; other kinds pass 0.
    picker.SelectSQL = OwnDocumentPickerSQL(kind, OwnDocumentStates(FFinansType), LineDocuments({kind}, false),
                                            LineDocuments({kind}, true),
                                            FFinansType == ftCariCikisIade ? FCariKart.KartNo : 0);
    picker.SelectListFields = QStringLiteral("FIRMAKODU;FIRMAUNVANI;PORTFOYNO;VADE;TUTARI;PARABIRIMI");
    picker.SelectListCaptions = QStringLiteral("Firma Kodu; Ünvanı;Portföy No;Vade;Tutarı;P.B.");
    picker.IndexField = QStringLiteral("ID");
    if (!RunSelectForm(picker))
        return;
    auto values = PickedLineValues(picker.Query(), kind, kAciklamaSize);
    AddPickedStatus(values, picker.Query(), kind);
    // The values were copied from the picker's row beforehand, so the new line does not depend on
    // the picker's query any more.
    AddLines(QStringLiteral("ACIKLAMA"), [&] { AppendLine(values); });
}

void TfinansBaseForm::SelectPortfolioCheque()
{
    SelectPortfolioDocument(flCek);
}

void TfinansBaseForm::SelectPortfolioBond()
{
    SelectPortfolioDocument(flSenet);
}

void TfinansBaseForm::SelectPortfolioDocument(int documentKind)
{
    // Both kinds are looked up in the lines because the same document can sit on a line as the
    // plain or as the endorsed kind, and it must be recognised under either.
    const int endorsed = documentKind == flCek ? flCiroCek : flCiroSenet;
    const QString cariColumn = FFinansType == ftCariGirisIade   ? QStringLiteral("GCARIID")
                               : FFinansType == ftCariCikisIade ? QStringLiteral("CCARIID")
                                                                : QString();
    TselectForm picker(this);
    picker.SelectSQL = PortfolioPickerSQL(documentKind, PortfolioDocumentStates(FFinansType),
                                          LineDocuments({documentKind, endorsed}, false),
                                          LineDocuments({documentKind, endorsed}, true), cariColumn, FCariKart.KartNo);
    picker.SelectListFields = QStringLiteral("FIRMAKODU;FIRMAUNVANI;PORTFOYNO;KESIDEEDEN;VADE;TUTARI;PARABIRIMI");
    picker.SelectListCaptions = QStringLiteral("Firma Kodu; Ünvanı;Portföy No;Keşide Eden;Vade;Tutarı;P.B.");
    picker.IndexField = QStringLiteral("ID");
    if (!RunSelectForm(picker))
        return;
    // A settlement acts on the document itself and keeps its plain kind, flCek or flSenet. On the
    // other vouchers the line becomes flCiroCek or flCiroSenet, which UpdateLineDocument leaves
    // alone and ShowLineDetail only shows.
    const bool settles = FFinansType == ftCariCikisTahsil || FFinansType == ftCariGirisTahsil;
    const int islem = settles ? documentKind : endorsed;
    auto values = PickedLineValues(picker.Query(), islem, kPickedTitleSize);
    AddPickedStatus(values, picker.Query(), islem);
    AddLines(QStringLiteral("ACIKLAMA"), [&] { AppendLine(values); });
}

// --- the document behind a line --------------------------------------------------------------

void TfinansBaseForm::ShowLineDetail()
{
    if (!detayQ->Active() || detayQ->IsEmpty() || Line(QStringLiteral("SIRANO")).IsNull()) {
        ShowErrorBox(QStringLiteral("Hatalı İşlem"), QStringLiteral("Geçersiz Evrak Bilgisi"));
        return;
    }
    // Pending input is posted first, so that the work row has taken the line's values before the
    // dialog reads it.
    GetDataMod()->PostDataset(detayQ);
    const int islem = Line(QStringLiteral("ISLEM")).AsInteger();
    // A document picked by a settlement or return lives in its stored table: the work rows
    // of such a voucher carry the SIRANO of the voucher that brought the document in.
    const bool picked = FFinansType != ftCariGiris && FFinansType != ftCariCikis &&
                        !Line(QStringLiteral("EVRAKID")).IsNull() && Line(QStringLiteral("EVRAKID")).AsInteger() > 0;
    // Work rows are edited, while stored documents are shown by their ID. Cash, receipt and
    // instalment lines have nothing behind them and do nothing.
    switch (islem) {
    case flCek:
    case flSahsiCek:
        if (picked)
            ShowCekBilgi(Line(QStringLiteral("EVRAKID")).AsInteger(), islem == flSahsiCek);
        else
            EditChequeRow();
        break;
    case flSenet:
    case flSahsiSenet:
        if (picked)
            ShowSenetBilgi(Line(QStringLiteral("EVRAKID")).AsInteger(), islem == flSahsiSenet);
        else
            EditBondRow();
        break;
    case flVisa:
    case flSahsiVisa: EditCardRow(); break;
    case flCiroCek: ShowCekBilgi(Line(QStringLiteral("EVRAKID")).AsInteger(), false); break;
    case flCiroSenet: ShowSenetBilgi(Line(QStringLiteral("EVRAKID")).AsInteger(), false); break;
    default: break;
    }
}

// Called once the work row has been updated. The post handler is off because it would write the
// line's values to that row a second time; OnDataChange stays attached, so field changes still
// have their effect.
void TfinansBaseForm::SetLineFromDetail(const QList<std::pair<const char*, QVariant>>& values)
{
    {
        DetachedEvent beforeInsert(detayQ->BeforeInsert);
        DetachedEvent afterPost(detayQ->AfterPost);
        GetDataMod()->EditDataset(detayQ);
        for (const auto& [name, value] : values)
            Line(QLatin1String(name)).SetValue(value);
        // An added line must stay added. Marked as changed, it would be saved as an update of a
        // record that does not exist yet.
        if (Line(QStringLiteral("EDITSTATUS")).AsInteger() != esAdded)
            Line(QStringLiteral("EDITSTATUS")).SetValue(int(esChanged));
        detayQ->Post();
    }
    CalculateAverageDue();
    CalculateKindTotals();
}

// On success tempQ is left open on the row, and the caller has to close it after reading. The
// query is shared, so nothing else may use it in between.
bool TfinansBaseForm::OpenLineRow(const QString& table, int siraNo)
{
    OpenSQL(QStringLiteral("Select * from ") + table + QStringLiteral(" Where SIRANO = ") + QString::number(siraNo), tempQ);
    if (!tempQ->IsEmpty())
        return true;
    tempQ->Close();
    return false;
}

// Works in a fixed order: read the work row, close tempQ, show the dialog, update the work row,
// then the line. A cancelled dialog or a failed update stops before the line is touched, so the
// two do not drift apart. The bond and card versions follow the same order.
void TfinansBaseForm::EditChequeRow()
{
    const int siraNo = Line(QStringLiteral("SIRANO")).AsInteger();
    if (!OpenLineRow(CeklerTableName(), siraNo))
        return;
    // The returned field belongs to tempQ, so values have to be copied out before it is closed.
    const auto f = [this](const char* name) -> TField& { return tempQ->FieldByName(QLatin1String(name)); };
    TCekBilgisi cek;
    cek.BankaID = f("BANKAID").AsInteger();
    cek.Banka = f("BANKA").AsString();
    cek.Sube = f("SUBE").AsString();
    cek.HesapNo = f("HESAPNO").AsString();
    cek.BelgeNo = f("BELGENO").AsString();
    cek.KesideYeri = f("KESIDEYERI").AsString();
    cek.KesideEden = f("KESIDEEDEN").AsString();
    cek.PortfoyNo = f("PORTFOYNO").AsString();
    cek.KesideTarihi = f("KESIDETARIHI").AsDateTime();
    cek.Vade = f("VADE").AsDateTime();
    cek.Kur = f("KUR").AsFloat();
    cek.Tutar = f("TUTARI").AsFloat();
    cek.DovizID = f("DOVIZID").AsInteger();
    cek.Status = f("STATUS").AsInteger();
    cek.Sahsi = f("SAHSI").AsInteger() == 1;
    tempQ->Close();
    // The dialog needs a series argument, but the false passed with it means an existing document
    // is edited, and the series is not used afterwards.
    TSiraliEvrak series;
    if (!EditCekBilgi(cek, series, false))
        return;
    // Read from the line before the update: a row of a new line keeps its added mark and is still
    // inserted at the save.
    const bool markChanged = Line(QStringLiteral("EDITSTATUS")).AsInteger() != esAdded;
    if (!ExecSQL(ChequeRowUpdate(*Table(), CeklerTableName(), cek, markChanged, siraNo)))
        return;
    SetLineFromDetail({{"PORTFOYNO", cek.PortfoyNo}, {"VADE", cek.Vade}, {"TUTAR", cek.Tutar}, {"DOVIZID", cek.DovizID},
                       {"PARABIRIMI", cek.ParaBirimi}, {"KUR", cek.Kur}});
}

void TfinansBaseForm::EditBondRow()
{
    const int siraNo = Line(QStringLiteral("SIRANO")).AsInteger();
    if (!OpenLineRow(SenetlerTableName(), siraNo))
        return;
    const auto f = [this](const char* name) -> TField& { return tempQ->FieldByName(QLatin1String(name)); };
    TSenetBilgisi senet;
    senet.KesideYeri = f("KESIDEYERI").AsString();
    senet.KesideEden = f("KESIDEEDEN").AsString();
    senet.PortfoyNo = f("PORTFOYNO").AsString();
    senet.KesideTarihi = f("KESIDETARIHI").AsDateTime();
    senet.Vade = f("VADE").AsDateTime();
    senet.Kur = f("KUR").AsFloat();
    senet.Tutar = f("TUTARI").AsFloat();
    senet.DovizID = f("DOVIZID").AsInteger();
    senet.BelgeNo = f("BELGENO").AsString();
    senet.Sehir = f("SEHIR").AsString();
    senet.VergiDairesi = f("VERGIDAIRESI").AsString();
    senet.VergiNosu = f("VERGINOSU").AsString();
    senet.Adres1 = f("ADRES1").AsString();
    senet.Adres2 = f("ADRES2").AsString();
    senet.Status = f("STATUS").AsInteger();
    senet.Sahsi = f("SAHSI").AsInteger() == 1;
    senet.TCKimlikNo = f("TCKIMLIKNO").AsString();
    tempQ->Close();
    TSiraliEvrak series;
    if (!EditSenetBilgi(senet, series, false))
        return;
    const bool markChanged = Line(QStringLiteral("EDITSTATUS")).AsInteger() != esAdded;
    // siraNo was taken before the dialog opened and is the key of the row, so the update reaches
    // the row that was read.
    if (!ExecSQL(BondRowUpdate(*Table(), SenetlerTableName(), senet, markChanged, siraNo)))
        return;
    SetLineFromDetail({{"PORTFOYNO", senet.PortfoyNo}, {"VADE", senet.Vade}, {"TUTAR", senet.Tutar},
                       {"DOVIZID", senet.DovizID}, {"PARABIRIMI", senet.ParaBirimi}, {"KUR", senet.Kur}});
}

void TfinansBaseForm::EditCardRow()
{
    const int siraNo = Line(QStringLiteral("SIRANO")).AsInteger();
    if (!OpenLineRow(VisalarTableName(), siraNo))
        return;
    const auto f = [this](const char* name) -> TField& { return tempQ->FieldByName(QLatin1String(name)); };
    TVISABilgisi visa;
    visa.Banka = f("BANKA").AsInteger();
    visa.KartAdi = f("KARTADI").AsString();
    visa.KartNosu = f("KARTNOSU").AsString();
    visa.BelgeNo = f("BELGENO").AsString();
    visa.OnayKodu = f("ONAYKODU").AsString();
    visa.SonKullanmaTarihi = f("SONKULLANMATARIHI").AsDateTime();
    visa.IslemTarihi = f("ISLEMTARIHI").AsDateTime();
    visa.Tutari = f("TUTARI").AsFloat();
    visa.TaksitSayisi = f("TAKSITSAYISI").AsInteger();
    visa.Status = f("STATUS").AsInteger();
    visa.Sahsi = f("SAHSI").AsInteger() == 1;
    visa.PortfoyNo = f("PORTFOYNO").AsString();
    tempQ->Close();
    if (!EditVISABilgi(visa))
        return;
    const bool markChanged = Line(QStringLiteral("EDITSTATUS")).AsInteger() != esAdded;
    if (!ExecSQL(CardRowUpdate(*Table(), VisalarTableName(), visa, markChanged, siraNo)))
        return;
    // Currency and rate are set again to local and 1, the values AddCardLine gives a card line.
    SetLineFromDetail({{"VADE", visa.IslemTarihi}, {"TUTAR", visa.Tutari}, {"DOVIZID", 0}, {"PARABIRIMI", LocalCurrencySymbol()},
                       {"KUR", 1.0}});
}

// Runs after a line is posted and carries edits made in the grid to the work row found by SIRANO.
// Without it, the document would be saved with the values it had before the edit.
void TfinansBaseForm::UpdateLineDocument()
{
    if (!detayQ->Active() || detayQ->IsEmpty())
        return;
    TLineDocument line;
    line.islem = Line(QStringLiteral("ISLEM")).AsInteger();
    const QString table = PortfolioTableOf(line.islem);
    // Endorsed kinds do have a table in PortfolioTableOf, which deletion uses, so they must be
    // excluded by name here: their document was brought in by another voucher and keeps its
    // values.
    if (table.isEmpty() || line.islem == flCiroCek || line.islem == flCiroSenet)
        return;
    line.portfoyNo = Line(QStringLiteral("PORTFOYNO")).AsString();
    line.vade = Line(QStringLiteral("VADE")).AsDateTime();
    line.kur = Line(QStringLiteral("KUR")).AsFloat();
    line.tutar = Line(QStringLiteral("TUTAR")).AsFloat();
    line.dovizId = Line(QStringLiteral("DOVIZID")).AsInteger();
    line.editStatus = Line(QStringLiteral("EDITSTATUS")).AsInteger();
    line.siraNo = Line(QStringLiteral("SIRANO")).AsInteger();
    ExecSQL(LineDocumentUpdate(*Table(), table, line));
}

// --- deletion --------------------------------------------------------------------------------

QString TfinansBaseForm::PortfolioTableOf(int islem)
{
    // An empty name means the kind has no document, and callers must test for it before building
    // SQL with it.
    switch (islem) {
    case flCek: case flSahsiCek: case flCiroCek: return CeklerTableName();
    case flSenet: case flSahsiSenet: case flCiroSenet: return SenetlerTableName();
    case flVisa: case flSahsiVisa: return VisalarTableName();
    default: return QString();
    }
}

// Marks the work row and deletes nothing. Both callers depend on the line to be removed still
// being the current one, as its kind and SIRANO are read from it.
void TfinansBaseForm::MarkLineDocumentDeleted(bool added)
{
    const int islem = Line(QStringLiteral("ISLEM")).AsInteger();
    const QString table = PortfolioTableOf(islem);
    if (table.isEmpty())
        return;
    const QString siraNo = QString::number(Line(QStringLiteral("SIRANO")).AsInteger());
    const bool own = islem == flSahsiCek || islem == flSahsiSenet || islem == flSahsiVisa;
    // A received document on any voucher but a collection goes back to the portfolio; a
    // document added in this window is never written.
    if (!added && FFinansType != ftCariGiris && !own)
        ExecSQL(QStringLiteral("UPDATE ") + table + QStringLiteral(" SET EDITSTATUS = 2, STATUS = 0 WHERE SIRANO = ") + siraNo);
    else
        ExecSQL(QStringLiteral("UPDATE ") + table + QStringLiteral(" SET EDITSTATUS = 3 WHERE SIRANO = ") + siraNo);
}

void TfinansBaseForm::DoDeleteStoredLine()
{
    MarkLineDocumentDeleted(false);
}

void TfinansBaseForm::DoDeleteNewLine()
{
    const int islem = Line(QStringLiteral("ISLEM")).AsInteger();
    // Kinds 1 to 6 can have a work row made in this window. Cash, receipts and instalments have
    // none, and a newly picked endorsed document (9, 10) got just a line.
    if (islem >= flCek && islem <= flSahsiVisa)
        MarkLineDocumentDeleted(true);
}

}  // namespace zd
