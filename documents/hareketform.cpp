/*
 * Drives the editor of a document made of one header row and its lines, as a base whose virtual
 * methods other forms can fill in. FormShow loads the work tables once and decides whether the
 * document may be edited. Amounts meet in local currency: CalculateCurrencyAmounts multiplies each
 * line by its own rate, then divides by the document's KUR and by the account's rate in
 * FCariDovizKuru. Header changes arrive in baslikDSDataChange, which refreshes rates and starts
 * that calculation again, so setting a header field can set off further work.
 */
#include "documents/hareketform.h"

#include "documents/dataseteditscope.h"
#include "documents/hareketsql.h"
#include "framework/core/appoptions.h"
#include "framework/data/basedatamod.h"
#include "framework/data/basetable.h"
#include "framework/forms/baseeditdialog.h"
#include "framework/forms/editorparts.h"
#include "framework/messages/glyphs.h"
#include "framework/messages/messages.h"
#include "framework/operations/operationhooks.h"
#include "framework/operations/pickers.h"
#include "framework/operations/readers.h"
#include "platform/db/dberror.h"
#include "platform/db/query.h"
#include "platform/text/sqltext.h"
#include "platform/ui/cxgrid.h"
#include "platform/ui/dbcontrols.h"
#include "platform/ui/verticalgrid.h"

#include <QApplication>
#include <QTabWidget>
#include <utility>

namespace zd {

ThareketForm::ThareketForm(QWidget* parent) : TlineEditorBase(parent)
{
    FIslemNo = 1;
    // Each count of decimals falls back to 2 when the store has no entry for it.
    if (TAppOptions* options = Options(); options && options->ReaderWriter()) {
        TBaseReaderWriter& store = *options->ReaderWriter();
        FMiktarHane = store.ReadInteger(QStringLiteral("SAYILAR"), QStringLiteral("MIKTAR"), 2);
        FPBHane = store.ReadInteger(QStringLiteral("SAYILAR"), QStringLiteral("PARABIRIMI"), 2);
        FKurHane = store.ReadInteger(QStringLiteral("SAYILAR"), QStringLiteral("KUR"), 2);
    }
    // Marks that no account is chosen yet; OpenDocument and OnCariKart do their account work only
    // for numbers above 0.
    FCariKart.KartNo = -1;
    BuildActions();
    BuildWindow();
    BuildToolbar();

    // The OnDataChange of detayQ is left out on purpose: OpenDocument attaches it after the first
    // load, and detayQBeforeOpen on later openings.
    baslikQ->AfterOpen = [this](TDataSet& d) { baslikQAfterOpen(d); };
    baslikQ->OnDataChange = [this](TDataSet& d, TField* f) { baslikDSDataChange(d, f); };
    detayQ->BeforeOpen = [this](TDataSet& d) { detayQBeforeOpen(d); };
    detayQ->AfterOpen = [this](TDataSet& d) { detayQAfterOpen(d); };
    detayQ->BeforeInsert = [this](TDataSet& d) { return detayQBeforeInsert(d); };
    detayQ->BeforePost = [this](TDataSet& d) { detayQBeforePost(d); };
    detayQ->AfterPost = [this](TDataSet& d) { detayQAfterPost(d); };
}

// --- virtual operations ----------------------------------------------------------------------

void ThareketForm::ShowLog()
{
    ShowDocumentLog(GetModulNo(), FIslemNo);
}

void ThareketForm::ReservedHook(QMenu* popupMenu, int index)
{
    TminiForm::ReservedHook(popupMenu, index);
}

void ThareketForm::WMRestorePosition(int) {}

void ThareketForm::DoDetayDataChange(TDataSet&, TField*) {}

void ThareketForm::SetupMainGrid()
{
    mainGrid->SetCaptionWidth(120);
}

// Locks the whole form: grids, lines dataset, notes, editor rows and the actions that change or
// save. FReadOnly also makes the account, currency and header pickers return at once.
void ThareketForm::SetReadOnly()
{
    FReadOnly = true;
    belgeGrid->SetEditable(false);
    belgeGrid->SetAppendable(false);
    detayQ->SetReadOnly(true);
    belgeNotlar->SetReadOnly(true);
    for (TcxVerticalGrid* grid : {mainGrid, detayGrid})
        for (TcxEditorRow* row : grid->Rows())
            row->SetReadOnly(true);
    // Hiding matters as much as disabling. The data-change handlers enable an action only while it
    // is visible, so a hidden cmdSave stays off whatever happens in the data afterwards.
    for (QAction* action : {cmdSatirSil, cmdBelgeIptal, cmdSave, cmdSatirEkle, cmdIptal}) {
        action->setEnabled(false);
        action->setVisible(false);
    }
}

void ThareketForm::ReadOptions()
{
    if (TAppOptions* options = Options(); options && options->ReaderWriter())
        FRiskMsg = options->ReaderWriter()->ReadBool(QStringLiteral("FATURA"), QStringLiteral("RISKLIMITIMESAJ"), true);
}

void ThareketForm::DoBaslikDataChange(TDataSet&, TField*) {}

void ThareketForm::AddHeaderTableColumns()
{
    TBaseFieldList& fields = Table()->FieldList();
    fields.AddField(QStringLiteral("FIRMAKODU"), ftString, fkData, 100, 0, QString(), false, false);
    fields.AddField(QStringLiteral("FIRMAADI"), ftString, fkData, 255, 0, QString(), false, false);
    fields.AddField(QStringLiteral("FIRMAUNVANI"), ftString, fkData, 255, 0, QString(), false, false);
    fields.AddField(QStringLiteral("PARABIRIMI"), ftString, fkData, 6, 0, QString(), false, false);
    fields.AddField(QStringLiteral("PERSONELADI"), ftString, fkData, 50, 0, QString(), false, false);
    // A string column, since it takes the finished text of BakiyeText and not a number.
    fields.AddField(QStringLiteral("BAKIYE"), ftString, fkData, 32, 0, QStringLiteral("0"), false, false);
}

void ThareketForm::AddBaslikFields()
{
    Table()->FieldList().AddField(QStringLiteral("CARIDOVIZKURU"), ftFloat, fkData, 0, 4, QStringLiteral("0"), false, false);
}

void ThareketForm::AddDetailTableColumns()
{
    TBaseFieldList& fields = Table()->FieldList();
    fields.AddField(QStringLiteral("PARABIRIMI"), ftString, fkData, 6, 0, QString(), false, false);
    // CurrencyColumnsUpdate is run on the lines table when the document opens;
    // CalculateCurrencyAmounts later rewrites the account and document amounts in the held rows.
    for (const char* name : {"TLTUTARI", "CARIDOVIZTUTARI", "BELGEDOVIZTUTARI"})
        fields.AddField(QLatin1String(name), ftFloat, fkData, 0, 4, QString(), false, false);
}

void ThareketForm::NewDocument()
{
    TKurBilgisi kur;
    GetKur(FCariKart.DovizID, kur);
    const TNewDocumentNumber number = ReserveNewNumber(GetModulNo());

    TNewHeaderValues values;
    // A non-empty text stands in for the code, name and title of the account alike; an empty one
    // means the account card's own values are used.
    const QString special = SpecialAccountText(FCariKart.KartNo);
    values.firmaKodu = special.isEmpty() ? FCariKart.FirmaKodu : special;
    values.firmaAdi = special.isEmpty() ? FCariKart.FirmaAdi : special;
    values.firmaUnvani = special.isEmpty() ? FCariKart.FirmaUnvani : special;
    values.paraBirimi = FCariKart.ParaBirimi;
    values.personelId = FCariKart.Personel;
    values.belgeNoLiteral = number.belgeNo;
    values.cariId = FCariKart.KartNo;
    values.dovizId = FCariKart.DovizID;
    values.kur = GetCariKuru(kur);
    if (!ExecSQL(NewHeaderInsert(*Table(), FBaslikTable, values)))
        throw DbError(QStringLiteral("Belge başlığı hazırlanamadı"));
}

// Opens header before lines, because the rates that the line amounts depend on are read from the
// header. The steps after that settle both rates, fill the currency columns, open the lines and
// calculate the totals.
void ThareketForm::OpenDocument()
{
    OpenHeader();
    if (FCariKart.KartNo > 0) {
        // The card is read again by the CARIID of the header, so the balance shown is the one read
        // now.
        ReadCari(Baslik(QStringLiteral("CARIID")).AsInteger(), QStringLiteral("KARTNO"), FCariKart);
        ExecSQL(QStringLiteral("UPDATE ") + FBaslikTable + QStringLiteral(" SET BAKIYE = ") +
                QuotedStr(BakiyeText(FCariKart.Bakiye, FPBHane)));
        // The balance was written by SQL behind the dataset's back, so the open header must be
        // read again to show it.
        baslikQ->Refresh();
    }
    FCariDovizKuru = Baslik(QStringLiteral("CARIDOVIZKURU")).AsFloat();
    SetSQLSeparators();
    // A rate of 0 is replaced by 1 and posted before the rate is read for the calculations below.
    if (Baslik(QStringLiteral("KUR")).AsFloat() == 0) {
        EditRow(*baslikQ);
        Baslik(QStringLiteral("KUR")).SetValue(1.0);
        baslikQ->Post();
    }
    const double kur = Baslik(QStringLiteral("KUR")).AsFloat();
    const double tutari = Baslik(QStringLiteral("TUTARI")).AsFloat();
    const double cariTutari = Baslik(QStringLiteral("CARIDOVIZTUTARI")).AsFloat();
    // When both totals are present, the account rate is derived from them in place of the
    // CARIDOVIZKURU value: 100 at KUR 30 with an account total of 75 gives 40. The same account
    // total then comes out again.
    if (tutari > 0 && cariTutari > 0)
        FCariDovizKuru = tutari * kur / cariTutari;
    ExecSQL(CurrencyColumnsUpdate(*Table(), FDetayTable, FCariDovizKuru, kur));
    ReopenLines();
    SetFloatFormats(*baslikQ, DecimalsFormat(FPBHane));
    for (const char* name : {"KUR", "CARIDOVIZKURU"})
        Baslik(QLatin1String(name)).SetDisplayFormat(DecimalsFormat(FKurHane));
    RestoreSeparators();
    // From here on detayQBeforeOpen attaches the line handler at every reopening; the first
    // opening above ran without it.
    FDocumentOpen = true;
    CalculateCurrencyAmounts();
    detayQ->OnDataChange = [this](TDataSet& d, TField* f) { detayDSDataChange(d, f); };
}

void ThareketForm::ReopenLines(int recNo)
{
    OpenLines(QStringLiteral("SIRANO"), DecimalsFormat(FPBHane), recNo);
}

// Rewrites the document and account amounts of each line and the two header totals. A line of 100
// at rate 30 is 3000 in local currency, which is 75 at a document rate of 40 and 100 at an account
// rate of 30. It needs both datasets open and at least one line, otherwise it returns before the
// header is touched.
void ThareketForm::CalculateCurrencyAmounts()
{
    if (!detayQ->Active() || detayQ->IsEmpty() || !baslikQ->Active())
        return;
    const double headerKur = Baslik(QStringLiteral("KUR")).AsFloat();
    const double rate = headerKur <= 0 ? 1 : headerKur;
    // The raised rate is kept in the member, so later divisions use it too.
    if (FCariDovizKuru < kAmountRateFloor)
        FCariDovizKuru = kAmountRateFloor;
    double sum = 0;
    // Written into the held rows only: no post, no scroll or data-change reaction.
    const auto afterScroll = std::exchange(detayQ->AfterScroll, nullptr);
    const auto dataChange = std::exchange(detayQ->OnDataChange, nullptr);
    {
        ControlsGuard guard(*detayQ);
        const int recNo = detayQ->RecNo();
        TField& kurField = detayQ->FieldByName(QStringLiteral("KUR"));
        TField& tutarField = detayQ->FieldByName(QStringLiteral("TUTAR"));
        TField& belgeField = detayQ->FieldByName(QStringLiteral("BELGEDOVIZTUTARI"));
        TField& cariField = detayQ->FieldByName(QStringLiteral("CARIDOVIZTUTARI"));
        for (int row = 1; row <= detayQ->RecordCount(); ++row) {
            detayQ->SetRecNo(row);
            // A line without a rate or an amount adds nothing to the sum and keeps the values it
            // had.
            if (kurField.IsNull() || tutarField.IsNull())
                continue;
            const double amount = tutarField.AsFloat() * kurField.AsFloat();
            sum += amount;
            belgeField.WriteBuffer(amount / rate);
            cariField.WriteBuffer(amount / FCariDovizKuru);
        }
        // The user's row is restored while the handlers are still detached, so the loop and the
        // move back cause no scroll reaction.
        detayQ->SetRecNo(recNo);
    }
    detayQ->AfterScroll = afterScroll;
    detayQ->OnDataChange = dataChange;
    // The extra amount is added before the division by the rates, so it has to be in local
    // currency like the sum. When the lines sum to 0 or less, it is the whole total.
    const double extra = GetExtraAmount(true);
    const double total = sum > 0 ? sum + extra : extra;
    EditRow(*baslikQ);
    // Neither total is among the fields for which baslikDSDataChange calls this method, so setting
    // them does not recurse. TUTARI does start the risk limit check there.
    Baslik(QStringLiteral("TUTARI")).SetValue(total / rate);
    Baslik(QStringLiteral("CARIDOVIZTUTARI")).SetValue(total / FCariDovizKuru);
    // The direct buffer writes raised no data change, so the grid must be told to draw the new
    // amounts.
    belgeGrid->LayoutChanged();
}

void ThareketForm::DisableBaslikFields(bool) {}

bool ThareketForm::IsWithinRiskLimit()
{
    // With this answer the warning appears at each change of TUTARI once the account has a limit
    // and FRiskMsg is on; a form that knows its limit has to override it.
    return false;
}

double ThareketForm::GetCariKuru(const TKurBilgisi& kur)
{
    // DivideByCariKur and MultiplyByCariKur make the same choice on their own and do not call this
    // method, so a change or an override here does not reach them.
    return FCariKart.KurUygulama != 0 ? kur.Satis : kur.Alis;
}

bool ThareketForm::IsConverted()
{
    return false;
}

bool ThareketForm::CanDeleteLine()
{
    return true;
}

double ThareketForm::GetExtraAmount(bool)
{
    // An override must return local currency, because CalculateCurrencyAmounts adds the result to
    // line amounts already multiplied by their rates.
    return 0;
}

int ThareketForm::GetIslemTipi()
{
    return -1;
}

// --- non-virtual operations ------------------------------------------------------------------

void ThareketForm::UpdateCariDovizKuru()
{
    if (!baslikQ->Active()) {
        FCariDovizKuru = 1;
        return;
    }
    TKurBilgisi kur;
    // The document's date goes in before GetKur, so that the rate belongs to that day and not to
    // the day of editing.
    kur.Tarih = Baslik(QStringLiteral("TARIH")).AsDateTime();
    GetKur(FCariKart.DovizID, kur);
    FCariDovizKuru = GetCariKuru(kur);
    EditRow(*baslikQ);
    Baslik(QStringLiteral("CARIDOVIZKURU")).SetValue(FCariDovizKuru);
    // The header field keeps the rate as it was read; the fallback to 1 goes only into the member
    // that amounts are divided by.
    if (FCariDovizKuru <= 0)
        FCariDovizKuru = 1;
}

void ThareketForm::UpdateBaslikKuru()
{
    TKurBilgisi kur;
    kur.Tarih = Baslik(QStringLiteral("TARIH")).AsDateTime();
    GetKur(Baslik(QStringLiteral("DOVIZID")).AsInteger(), kur);
    EditRow(*baslikQ);
    // No recalculation is called here, because the change of KUR reaches baslikDSDataChange, which
    // does it.
    Baslik(QStringLiteral("KUR")).SetValue(GetCariKuru(kur));
}

void ThareketForm::AddLineDetached()
{
    {
        // Events are detached while the line is added. This method is itself called from
        // detayQBeforeInsert, so an insert made with that event attached would enter it again. The
        // block ends before the delete action is updated.
        DetachedLineEvents detached(*detayQ);
        if (cmdSatirEkle->isEnabled())
            AddLine();
    }
    cmdSatirSil->setEnabled(detayQ->Active() && !detayQ->IsEmpty());
}

double ThareketForm::DivideByCariKur(double amount, const TKurBilgisi& kur) const
{
    // The rate chosen must not be 0.
    return amount / (FCariKart.KurUygulama != 0 ? kur.Satis : kur.Alis);
}

double ThareketForm::MultiplyByCariKur(double amount, const TKurBilgisi& kur) const
{
    return amount * (FCariKart.KurUygulama != 0 ? kur.Satis : kur.Alis);
}

// --- show ------------------------------------------------------------------------------------

void ThareketForm::FormShow()
{
    // Loading happens on the first show only; showing the window again must not replace the work
    // in progress.
    if (!FirstShow())
        return;
    if (FModulID == -1)
        FModulID = GetModulNo();
    // Each module gets a settings name of its own, for example EDITHAREKET5 for module 5.
    if (IniCaption().isEmpty() && FModulID != -1)
        SetIniCaption(QStringLiteral("EDITHAREKET") + QString::number(GetModulNo()));
    ShowWithMenus();
    ReadOptions();
    if (!GetDataMod()) {
        SetReadOnly();
        return;
    }
    bool usedInClosing = false;
    try {
        // Asked of the stored tables before the document is copied.
        usedInClosing = FBelgeID != -1 && IsUsedInClosing();
        LoadWorkTables();
    } catch (const std::exception& error) {
        ShowLoadError(error);
        // Nothing half loaded is ever saved.
        SetReadOnly();
        return;
    }
    // Keeps the account the document was opened with, since OnGetCariKart may replace FCariKart
    // later.
    FEskiCarKartNo = FCariKart.KartNo;
    ClearChanged();
    SetSQLSeparators();
    for (TQuery* query : {userFieldQ, userTableQ, belgeQ})
        SetConnection(query);
    OpenRecordPages();
    // The answer was taken before loading but is applied here, after the record pages are open.
    if (usedInClosing) {
        ShowMsg(QStringLiteral("Bilgi"), QStringLiteral("Bilgi"),
                QStringLiteral("Bu Belge Fatura Kapatmada Kullanılmış\r\n\r\nDüzenlenemez!"), glyph::kInformation);
        SetReadOnly();
    }
    if (IsConverted())
        ShowMsg(QStringLiteral("Bilgi"), QStringLiteral("Bilgi"),
                QStringLiteral("Bu İşlem Belgelendirilmiş.\r\n\r\nYapılan Değişikliklerin\r\n\r\n"
                               "Belgelendirilen Belgede de Yapılması Gerekir"),
                glyph::kInformation);
    belgeGrid->setFocus();
    cmdBelgeIptal->setEnabled(false);
    cmdBelgeIptal->setVisible(false);
    RestoreSeparators();
    // UpdateCariDovizKuru edits the header, and baslikDSDataChange enables cmdSave for that, so
    // the action must be disabled after the call and not before.
    if (FBelgeID == -1) {
        UpdateCariDovizKuru();
        // The rate taken for a new document is no change of the user's.
        cmdSave->setEnabled(false);
    }
    if (FCariDovizKuru < kShowRateFloor)
        FCariDovizKuru = kShowRateFloor;
    SetupMainGrid();
    PostRestorePosition(this);
    // Posted rather than called, so that focus is set after this show has finished. Qt takes
    // ownership of the event and deletes it.
    QCoreApplication::postEvent(this, new TFocusGridEvent);
}

bool ThareketForm::event(QEvent* event)
{
    if (event->type() == TFocusGridEvent::kType) {
        WMFocusGrid();
        return true;
    }
    return TminiForm::event(event);
}

void ThareketForm::WMFocusGrid()
{
    TAppOptions* options = Options();
    const bool header = options && options->ReaderWriter() &&
                        options->ReaderWriter()->ReadBool(QStringLiteral("FATURA"), QStringLiteral("CURSORANATABLODA"), false);
    // The header grid gets the focus only if the option asks for it and the grid can take it;
    // otherwise the lines grid is tried.
    if (header && mainGrid->isVisible() && mainGrid->isEnabled())
        mainGrid->setFocus();
    else if (belgeGrid->isVisible() && belgeGrid->isEnabled())
        belgeGrid->setFocus();
}

// --- data events -----------------------------------------------------------------------------

void ThareketForm::EnableWhenVisible(QAction* action, bool enabled)
{
    if (action->isVisible())
        action->setEnabled(enabled);
}

void ThareketForm::baslikDSDataChange(TDataSet& sender, TField* field)
{
    DoBaslikDataChange(sender, field);
    EnableWhenVisible(cmdSave);
    // A change without a field concerns the row as a whole: the hook and the save action have had
    // their turn, and there is no name to react to.
    if (!field)
        return;
    const QString name = field->FieldName().toUpper();
    if (name == QLatin1String("TUTARI")) {
        // A limit of 0.001 or less counts as no limit.
        if (FCariKart.RiskLimiti > 0.001 && FRiskMsg && !IsWithinRiskLimit())
            ShowMsg(QStringLiteral("Dikkat"), QStringLiteral("Müşteri Limiti Aşıldı"),
                    QStringLiteral("Sistem Yöneticinize Başvurun\r\n"), glyph::kWarning);
    } else if (name == QLatin1String("DOVIZID") || name == QLatin1String("TARIH")) {
        // This sets KUR, which comes back here under its own name and recalculates the amounts.
        UpdateBaslikKuru();
    } else if (name == QLatin1String("CARIDOVIZKURU")) {
        FCariDovizKuru = field->AsFloat();
        CalculateCurrencyAmounts();
    } else if (name == QLatin1String("MASRAF") || name == QLatin1String("KUR")) {
        CalculateCurrencyAmounts();
    }
}

void ThareketForm::detayDSDataChange(TDataSet& sender, TField* field)
{
    // A document without lines can be neither saved nor cancelled through these actions.
    const bool rows = detayQ->Active() && !detayQ->IsEmpty();
    if (cmdSave->isVisible())
        cmdSave->setEnabled(rows);
    EnableWhenVisible(cmdIptal, rows);
    DoDetayDataChange(sender, field);
}

void ThareketForm::baslikQAfterOpen(TDataSet& dataSet)
{
    // The general format goes on first, so that KUR can then be given its own decimals.
    SetFloatFormats(dataSet, DecimalsFormat(FPBHane));
    if (TField* kur = dataSet.FindField(QStringLiteral("KUR")))
        kur->SetDisplayFormat(DecimalsFormat(FKurHane));
}

void ThareketForm::detayQBeforeOpen(TDataSet& dataSet)
{
    if (FDocumentOpen)
        dataSet.OnDataChange = [this](TDataSet& d, TField* f) { detayDSDataChange(d, f); };
}

void ThareketForm::detayQAfterOpen(TDataSet& dataSet)
{
    cmdSatirSil->setEnabled(!dataSet.IsEmpty());
    SetFloatFormats(dataSet, QStringLiteral("#,#0.##0"));
}

bool ThareketForm::detayQBeforeInsert(TDataSet&)
{
    AddLineDetached();
    // Returning false stops the dataset's own insert, as AddLineDetached has already dealt with
    // the new line.
    return false;
}

void ThareketForm::detayQBeforePost(TDataSet& dataSet)
{
    TField& status = dataSet.FieldByName(QStringLiteral("EDITSTATUS"));
    // Only a line still marked as loaded becomes changed; one with another status, such as a newly
    // added line, must keep it.
    if (status.AsInteger() == esLoaded)
        status.SetValue(int(esChanged));
}

void ThareketForm::detayQAfterPost(TDataSet& dataSet)
{
    cmdSatirSil->setEnabled(!dataSet.IsEmpty());
}

// --- choices ---------------------------------------------------------------------------------

void ThareketForm::OnGetCariKart()
{
    if (!baslikQ->Active() || FReadOnly)
        return;
    // The choice goes into a local card first, so a cancelled dialog leaves FCariKart and the
    // header as they were.
    TSelectCari cari;
    if (!SelectCari(FCariFilter, cari))
        return;
    // The card must be replaced before the rate is worked out, because GetCariKuru reads
    // KurUygulama from it.
    FCariKart = cari;
    TKurBilgisi kur;
    kur.Tarih = Baslik(QStringLiteral("TARIH")).AsDateTime();
    GetKur(FCariKart.DovizID, kur);
    FCariDovizKuru = GetCariKuru(kur);
    EditRow(*baslikQ);
    Baslik(QStringLiteral("BAKIYE")).SetValue(BakiyeText(FCariKart.Bakiye, 2));
    Baslik(QStringLiteral("CARIID")).SetValue(FCariKart.KartNo);
    Baslik(QStringLiteral("FIRMAKODU")).SetValue(FCariKart.FirmaKodu);
    Baslik(QStringLiteral("FIRMAADI")).SetValue(FCariKart.FirmaAdi);
    Baslik(QStringLiteral("FIRMAUNVANI")).SetValue(FCariKart.FirmaUnvani);
    Baslik(QStringLiteral("DOVIZID")).SetValue(FCariKart.DovizID);
    Baslik(QStringLiteral("PARABIRIMI")).SetValue(FCariKart.ParaBirimi);
    Baslik(QStringLiteral("KUR")).SetValue(GetCariKuru(kur));
    CalculateCurrencyAmounts();
    EnableWhenVisible(cmdSave);
    EnableWhenVisible(cmdIptal);
}

void ThareketForm::OnGetDoviz()
{
    if (!baslikQ->Active() || FReadOnly)
        return;
    TSelectID doviz;
    if (!SelectDoviz(doviz))
        return;
    EditRow(*baslikQ);
    Baslik(QStringLiteral("DOVIZID")).SetValue(doviz.ID);
    Baslik(QStringLiteral("PARABIRIMI")).SetValue(doviz.InternalData);
    TKurBilgisi kur;
    kur.Tarih = Baslik(QStringLiteral("TARIH")).AsDateTime();
    GetKur(doviz.ID, kur);
    // The rate of the chosen currency is still picked by the account's KurUygulama, through
    // GetCariKuru.
    Baslik(QStringLiteral("KUR")).SetValue(GetCariKuru(kur));
    CalculateCurrencyAmounts();
    EnableWhenVisible(cmdSave);
    EnableWhenVisible(cmdIptal);
}

void ThareketForm::OnGetPersonel()
{
    PickIntoHeader([](TSelectID& personel) { return SelectPersonel(QString(), personel); }, "PERSONELID", "PERSONELADI");
}

bool ThareketForm::PickIntoHeader(const std::function<bool(TSelectID&)>& pick, const char* idField, const char* nameField)
{
    if (!baslikQ->Active() || FReadOnly)
        return false;
    TSelectID card;
    // A cancelled pick returns before the header is put in edit; true tells the caller that both
    // fields were written.
    if (!pick(card))
        return false;
    EditRow(*baslikQ);
    Baslik(QLatin1String(idField)).SetValue(card.ID);
    Baslik(QLatin1String(nameField)).SetValue(card.InternalData);
    EnableWhenVisible(cmdSave);
    EnableWhenVisible(cmdIptal);
    return true;
}

void ThareketForm::OnCariKart(int tag)
{
    if (FCariKart.KartNo <= 0)
        return;
    const OperationRoutines& hooks = OperationHooks();
    switch (tag) {
    case 0:
        CallRoutine(hooks.EditCariKart, "EditCariKart", FCariKart.KartNo, edView);
        break;
    case 1:
        CallRoutine(hooks.ShowIstihbarat, "ShowIstihbarat", FCariKart.KartNo);
        break;
    case 2:
        CallRoutine(hooks.ShowHesapDetay, "ShowHesapDetay", FCariKart.KartNo,
                    Baslik(QStringLiteral("FIRMAKODU")).AsString() + QStringLiteral(", ") +
                        Baslik(QStringLiteral("FIRMAADI")).AsString());
        break;
    default:
        break;
    }
}

void ThareketForm::OnTools(int tag)
{
    // Tags and ExportGrid's numbers do not run in the same order: tags 2, 3, 4 and 5 pass 0, 3, 1
    // and 2.
    switch (tag) {
    case 0: EditLinesLayout(); break;
    case 1: StoreLinesLayout(); break;
    case 2: ExportGrid(belgeGrid, 0); break;
    case 3: ExportGrid(belgeGrid, 3); break;
    case 4: ExportGrid(belgeGrid, 1); break;
    case 5: ExportGrid(belgeGrid, 2); break;
    default: break;
    }
}

}  // namespace zd
