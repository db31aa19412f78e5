/*
 * Keeps an invoice-like document consistent while it is edited: the header row in baslikQ and the
 * lines in detayQ. A changed field arrives through a data-change event, and its reaction derives
 * the dependent columns with that event detached, so that its own writes are not taken for user
 * input. Most reactions end in RecalculateDocument, which works out the lines first and the header
 * after them. The two passes share FSatirToplami, FIskontoToplami and FKDVToplami, which the line
 * pass fills and the header pass reads. FormShow does the type-dependent setup once, after the
 * base form has opened both queries.
 */
#include "documents/faturabaseform.h"

#include "documents/dataseteditscope.h"
#include "documents/hareketsql.h"
#include "framework/core/appoptions.h"
#include "framework/data/basedatamod.h"
#include "framework/data/basetable.h"
#include "framework/mainwindow/commonmain.h"
#include "framework/mainwindow/mainwindowhooks.h"
#include "framework/messages/glyphs.h"
#include "framework/messages/messages.h"
#include "framework/operations/operationhooks.h"
#include "framework/operations/pickers.h"
#include "platform/db/query.h"
#include "platform/text/clock.h"
#include "platform/text/displayformat.h"
#include "platform/ui/cxgrid.h"
#include "platform/ui/verticalgrid.h"

#include <QCheckBox>
#include <QRegularExpression>
#include <cmath>

namespace zd {

namespace {

// Carpet and roll documents: their lines are filled by quality, size, colour and pattern.
bool IsRollType(TFaturaType type)
{
    switch (type) {
    case ftUretimSatis: case ftUretimSatisIade: case ftUretimAlinanSiparis: case ftSevkiyatEmri:
    case ftUretimAlis: case ftUretimVerilenSiparis:
        return true;
    default:
        return false;
    }
}

// Roll lines whose square metres also run along the roll's length.
bool MeasuresRollLength(TFaturaType type)
{
    return type == ftUretimSatis || type == ftUretimSatisIade || type == ftSevkiyatEmri || type == ftUretimAlis;
}

// Reads a column of a given row by number, so a pass over the lines needs no cursor movement. A
// column the table lacks reads as 0.
double Raw(const TDataSet& dataSet, int row, const TField* field)
{
    return field ? dataSet.RawValueAt(row, field->Index()).toDouble() : 0.0;
}

// The smallest quantity that counts as entered: 0.001 passes, 0.00005 does not.
constexpr double kMinMiktar = 0.0001;

}  // namespace

TFaturaBaseForm::~TFaturaBaseForm()
{
    // The qualified call below names the version that runs, since the derived part of the form is
    // already gone in this destructor.
    ReleaseTakipNolari();
    TFaturaBaseForm::DropTempTables();
}

// --- options and tables ----------------------------------------------------------------------

void TFaturaBaseForm::ReadOptions()
{
    ThareketForm::ReadOptions();
    TAppOptions* options = Options();
    // Without an options store the four flags keep the values they already have.
    if (!options || !options->ReaderWriter())
        return;
    TBaseReaderWriter& store = *options->ReaderWriter();
    const QString section = QStringLiteral("FATURA");
    FStokEksiMsg = store.ReadBool(section, QStringLiteral("STOKEKSIMESAJ"), true);
    FStokSeviyeMsg = store.ReadBool(section, QStringLiteral("STOKSEVIYEMESAJ"), true);
    FOdemeGunuMsg = store.ReadBool(section, QStringLiteral("ODEMEGUNUMESAJ"), true);
    FAutoTerazi = store.ReadBool(section, QStringLiteral("OTOMATIKTARTI"), true);
}

void TFaturaBaseForm::AddBaslikFields()
{
    ThareketForm::AddBaslikFields();
    TBaseFieldList& fields = Table()->FieldList();
    fields.AddField(QStringLiteral("GUN"), ftInteger, fkData, 0, 0, QStringLiteral("0"), false, false);
    fields.AddField(QStringLiteral("DEPOADI"), ftString, fkData, 32, 0, QString(), false, false);
    for (const char* name : {"FATURATUTARI", "ISKONTOTOPLAMI", "ARATOPLAM", "MASRAFKDV", "TLFATURATUTARI",
                             "TLISKONTOTOPLAMI", "TLARATOPLAM", "TLSATIRISKONTOSU", "TLTUTARI", "TLKDV"})
        fields.AddField(QLatin1String(name), ftFloat, fkData, 0, 4, QStringLiteral("0"), false, false);
}

void TFaturaBaseForm::AddDetayFields()
{
    struct Column {
        const char* name;
        TFieldType type;
        int size;
        const char* defaultValue;
    };
    static const Column kColumns[] = {
        {"MALIYETTL", ftFloat, 0, "0"}, {"STOKTIPI", ftInteger, 0, "0"}, {"DEPO", ftFloat, 0, "0"},
        {"BARKOD", ftString, 64, nullptr}, {"STOKKODU", ftString, 50, nullptr}, {"CINSI", ftString, 50, nullptr},
        {"BIRIMADI", ftString, 50, nullptr}, {"FIATSTR", ftString, 32, nullptr}, {"TUTAR", ftFloat, 0, "0"},
        {"SATIRTUTARI", ftFloat, 0, "0"}, {"HESAPTUTARI", ftFloat, 0, "0"}, {"CARPAN", ftFloat, 0, "0"},
        {"ALTSEVIYE", ftFloat, 0, "0"}, {"USTSEVIYE", ftFloat, 0, "0"}, {"KDVDAHILFIAT", ftFloat, 0, "0"},
        {"KDVDAHILTUTAR", ftFloat, 0, "0"}, {"TLFIYATI", ftFloat, 0, "0"}, {"TLKDVDAHILFIYATI", ftFloat, 0, "0"},
        {"TLSATIRTUTARI", ftFloat, 0, "0"}, {"TLKDVDAHILSATIRTUTARI", ftFloat, 0, "0"},
        {"ANABIRIM", ftString, 50, "0"}, {"ANABIRIMID", ftInteger, 0, "0"}, {"ANABIRIMCARPAN", ftFloat, 0, "0"},
        {"ANABIRIMFIYAT", ftFloat, 0, "0"}, {"EN", ftFloat, 0, "0"}, {"BOY", ftFloat, 0, "0"},
        {"YUKSEKLIK", ftFloat, 0, "0"}, {"M3", ftFloat, 0, "0"}, {"KARORANI", ftFloat, 0, "0"},
        {"GERKARORANI", ftFloat, 0, "0"}, {"DEPOADI", ftString, 64, "0"}, {"PERSONELADI", ftString, 64, "0"},
        {"PROTOKOLSTOKKODU", ftString, 64, "-1"},
    };
    TBaseFieldList& fields = Table()->FieldList();
    // Fabric weaving and dyeing receipts carry no stock type of their own.
    const bool stokTipi = FFaturaType != ftKumasDokumaGiris && FFaturaType != ftKumasBoyamaCikis;
    for (const Column& c : kColumns) {
        if (!stokTipi && QLatin1String(c.name) == QLatin1String("STOKTIPI"))
            continue;
        // Float columns get 4 where the others get 0. A nullptr default becomes a null QString,
        // while some text columns carry a real default, such as "-1" for PROTOKOLSTOKKODU.
        fields.AddField(QLatin1String(c.name), c.type, fkData, c.size, c.type == ftFloat ? 4 : 0,
                        c.defaultValue ? QString::fromLatin1(c.defaultValue) : QString(), false, false);
    }
    // Roll types get RULO here and the others M2. Reactions that touch both go through DetayFloat
    // and SetDetay, which tolerate an absent column.
    if (IsRollType(FFaturaType))
        fields.AddField(QStringLiteral("RULO"), ftBoolean, fkData, 0, 0, QStringLiteral("0"), false, false);
    else
        fields.AddField(QStringLiteral("M2"), ftFloat, fkData, 0, 4, QStringLiteral("0"), false, false);
}

void TFaturaBaseForm::CreateExtraTables() {}

void TFaturaBaseForm::DropTempTables()
{
    // Closed before the base class drops the work tables, so that none of these four is still open
    // at that moment.
    for (TQuery* query : {tevkifatQ, renklerQ, bedenlerQ, ambalajQ})
        query->Close();
    ThareketForm::DropTempTables();
}

void TFaturaBaseForm::NewDocument()
{
    ThareketForm::NewDocument();
    // The due date is today plus the account's OpsiyonGun: 30 days on 1 March give 31 March.
    // FCariKart therefore has to be loaded before this runs.
    const QDate vade = Clock::Today().addDays(FCariKart.OpsiyonGun);
    ExecSQL(NewFaturaDefaultsUpdate(*Table(), BaslikTableName(), vade, FCariKart.OpsiyonGun,
                                    BakiyeText(FCariKart.Bakiye, 2), GetNewBaslikDefaults()));
}

void TFaturaBaseForm::DoDeleteNewLine() {}

void TFaturaBaseForm::DoDeleteStoredLine() {}

bool TFaturaBaseForm::SaveDocument()
{
    const bool saved = ThareketForm::SaveDocument();
    // The hosted list is refreshed whether or not the save succeeded; the base form's result is
    // passed on unchanged.
    if (TCommonMainForm* main = GetMainForm(); main && main->CurrentForm() && MainHooks().refreshHostedList)
        MainHooks().refreshHostedList(*main->CurrentForm());
    return saved;
}

bool TFaturaBaseForm::ValidateDocument()
{
    if (!ThareketForm::ValidateDocument())
        return false;
    // A new document starts with one blank line whose STOKID is -1, so a single row without a
    // positive STOKID counts as no lines at all.
    const bool empty = !detayQ->Active() || detayQ->IsEmpty() ||
                       (detayQ->RecordCount() == 1 && Raw(*detayQ, 0, detayQ->FindField(QStringLiteral("STOKID"))) <= 0);
    if (!empty)
        return true;
    ShowErrorBox(QStringLiteral("Hata"), QStringLiteral("Boş İşlem Saklanamaz"));
    return false;
}

double TFaturaBaseForm::GetExtraAmount(bool flag)
{
    const auto value = [this](const char* name) {
        const TField* field = baslikQ->FindField(QLatin1String(name));
        return field ? field->AsFloat() : 0.0;
    };
    return ExtraAmount(flag, value("MASRAF"), value("KDV"), value("ISKONTOTOPLAMI"), value("KUR"));
}

int TFaturaBaseForm::GetIslemTipi()
{
    return FaturaTypeIslemNo(FFaturaType);
}

// --- slots the later steps fill ------------------------------------------------------------------

void TFaturaBaseForm::AddFirstLine()
{
    AddLineDetached();
}

QString TFaturaBaseForm::GetDetayInsertFields() { return QString(); }
QString TFaturaBaseForm::GetDetaySelectFields() { return QString(); }
void TFaturaBaseForm::DetayFieldChanged(TField&) {}
QString TFaturaBaseForm::GetNewBaslikDefaults() { return QString(); }
QString TFaturaBaseForm::GetExtraBaslikFields() { return QString(); }
QString TFaturaBaseForm::GetExtraBaslikSelect() { return QString(); }
QString TFaturaBaseForm::GetExtraBaslikJoin() { return QString(); }
QString TFaturaBaseForm::GetExtraDetayJoin() { return QString(); }

// --- show ------------------------------------------------------------------------------------

QString TFaturaBaseForm::FiyatMask(QChar thousands, QChar decimal)
{
    // Escaped because a plain dot would match any character in the pattern. With '.' and ',' the
    // mask accepts "*1" to "*4", "1250", "1.250,50" and "12,5".
    const QString t = QRegularExpression::escape(QString(thousands));
    const QString d = QRegularExpression::escape(QString(decimal));
    return QStringLiteral("([*][1234])|(\\d+)|(\\d+") + t + QStringLiteral("\\d+") + d + QStringLiteral("\\d+)|(\\d+") + d +
           QStringLiteral("\\d+)");
}

void TFaturaBaseForm::FormShow()
{
    ThareketForm::FormShow();
    // Later shows stop here. If a query is not open the flag stays unset, so the next show tries
    // the setup again.
    if (FFaturaShown || !baslikQ->Active() || !detayQ->Active())
        return;
    FFaturaShown = true;
    // The grid must have a FIATSTR column by now, because its index goes straight into the column
    // list.
    GridColumn& fiyat = belgeGrid->View().columns[belgeGrid->ColumnIndex(QStringLiteral("FIATSTR"))];
    fiyat.mask = FiyatMask(u'.', u',');
    // The editor's own show has taken a new document's account rate.
    const bool newDocument = FBelgeID == -1;
    UseTypeTables();
    if (newDocument)
        AddFirstLine();
    // A locked document shows its lines as copied.
    if (!detayQ->ReadOnly())
        RecalculateUnmarked();
    const QString firmaTipleri = QString::fromLatin1(FaturaTypeTraits(FFaturaType).cariFirmaTipleri);
    // A type whose list is "1,2" extends the filter with " AND FIRMATIPI IN (1,2)"; an empty list
    // leaves the firm type unrestricted.
    FCariFilter = QStringLiteral("SATISYAPILMASIN = 0");
    if (!firmaTipleri.isEmpty())
        FCariFilter += QStringLiteral(" AND FIRMATIPI IN (") + firmaTipleri + u')';
    CalculateCurrencyAmounts();
    // The rate and the first line of a new document are no change of the user's.
    if (newDocument)
        cmdSave->setEnabled(false);
    if (mainGrid->isVisible())
        mainGrid->setFocus();
}

// --- totals ----------------------------------------------------------------------------------

TTevkifatOrani TFaturaBaseForm::GetTevkifatOrani(int id) const
{
    return FindTevkifatOrani(FTevkifatOranlari, id);
}

void TFaturaBaseForm::ReadTevkifatOranlari()
{
    // Rebuilt from scratch for each line pass, so the list follows the query. With the query
    // closed, or without an ID column, it stays empty.
    FTevkifatOranlari.clear();
    if (!tevkifatQ->Active())
        return;
    const TField* id = tevkifatQ->FindField(QStringLiteral("ID"));
    const TField* pay = tevkifatQ->FindField(QStringLiteral("PAY"));
    const TField* payda = tevkifatQ->FindField(QStringLiteral("PAYDA"));
    for (int row = 0; id && row < tevkifatQ->RecordCount(); ++row)
        FTevkifatOranlari << TTevkifatOrani{int(Raw(*tevkifatQ, row, id)), Raw(*tevkifatQ, row, pay),
                                            Raw(*tevkifatQ, row, payda)};
}

void TFaturaBaseForm::RecalculateDocument()
{
    if (!detayQ->Active() || !baslikQ->Active())
        return;
    {
        // Writing the results into the lines would otherwise raise the change event, whose
        // reaction calls this method again.
        DetachedEvent<std::function<void(TDataSet&, TField*)>> detached(detayQ->OnDataChange);
        CalculateLines();
        // Recalculated lines have reset the grid already.
        if (detayQ->IsEmpty())
            belgeGrid->LayoutChanged();
        // Has to follow CalculateLines, because it reads the three sums that pass leaves behind.
        CalculateBaslikTotals();
    }
    // The totals were written with the header event detached, so the handler is told once here.
    // TUTARI matches none of this class's own branches, which keeps the call from starting another
    // recalculation.
    baslikDSDataChange(*baslikQ, &Baslik(QStringLiteral("TUTARI")));
}

void TFaturaBaseForm::CalculateLines()
{
    // Reset before the empty check, so that a document whose last line is gone gets totals based
    // on zero sums.
    FSatirToplami = FIskontoToplami = FKDVToplami = 0;
    if (detayQ->IsEmpty())
        return;
    ReadTevkifatOranlari();
    // The header discounts enter as the percentages ALTISKONTO1Y and ALTISKONTO2Y. Amounts typed
    // by the user must have been converted by CalculateAltIskonto before this pass.
    const TLinePassHeader header{Baslik(QStringLiteral("KUR")).AsFloat(), Baslik(QStringLiteral("ALTISKONTO1Y")).AsFloat(),
                                 Baslik(QStringLiteral("ALTISKONTO2Y")).AsFloat()};
    const auto field = [this](const char* name) { return detayQ->FindField(QLatin1String(name)); };
    const TField* miktar = detayQ->FindField(FMiktarFieldName);
    // Read by position below: 0 to 2 are price, KDV and rate, 3 to 6 the four discounts, then
    // TEVKIFATORANI, MALIYETTL and KDVDAHILFIAT. Inserting a column means renumbering those reads.
    const TField* inputs[] = {field("FIYATI"), field("KDV"), field("KUR"), field("ISKONTO1"), field("ISKONTO2"),
                              field("ISKONTO3"), field("ISKONTO4"), field("TEVKIFATORANI"), field("MALIYETTL"),
                              field("KDVDAHILFIAT")};
    // Paired by position with the values array in the write lambda, so both must change together.
    const char* const outputs[] = {"TUTAR", "ISKONTOTOPLAMI", "BRUTKDV", "KDVTUTARI", "MALIYET", "HESAPTUTARI",
                                   "SATIRTUTARI", "KDVDAHILTUTAR", "GERKARORANI"};
    QList<TLineAmounts> amounts;
    TLineSums sums;
    const int count = detayQ->RecordCount();
    // All results are worked out before any row is written, so this loop sees the lines as they
    // were and leaves the cursor alone.
    for (int row = 0; row < count; ++row) {
        TLineInput line;
        line.miktar = Raw(*detayQ, row, miktar);
        line.fiyat = Raw(*detayQ, row, inputs[0]);
        line.kdv = Raw(*detayQ, row, inputs[1]);
        line.kur = Raw(*detayQ, row, inputs[2]);
        for (int i = 0; i < 4; ++i)
            line.iskonto[i] = Raw(*detayQ, row, inputs[3 + i]);
        line.tevkifatId = int(Raw(*detayQ, row, inputs[7]));
        line.maliyetTL = Raw(*detayQ, row, inputs[8]);
        line.kdvDahilFiat = Raw(*detayQ, row, inputs[9]);
        amounts << CalculateLine(line, header, FTevkifatOranlari, sums);
    }
    FSatirToplami = sums.satirToplami;
    FIskontoToplami = sums.iskontoToplami;
    FKDVToplami = sums.kdvToplami;
    const QString fiyatFormat = DecimalsFormat(FPBHane);
    // With post set, values go in through SetValue, for the row in edit; otherwise WriteBuffer
    // changes the held row alone. Output columns missing from the table are skipped, but FIATSTR
    // has to exist.
    const auto write = [&](int row, bool post) {
        const TLineAmounts& a = amounts[row];
        const double values[] = {a.tutar, a.iskontoToplami, a.brutKdv, a.kdvTutari, a.maliyet, a.hesapTutari,
                                 a.satirTutari, a.kdvDahilTutar, a.gerKarOrani};
        const QString fiatStr = FormatFloat(fiyatFormat, Raw(*detayQ, row, inputs[0]));
        for (int i = 0; i < int(std::size(outputs)); ++i)
            if (TField* out = detayQ->FindField(QLatin1String(outputs[i])))
                post ? out->SetValue(values[i]) : out->WriteBuffer(values[i]);
        TField& fiat = Detay(QStringLiteral("FIATSTR"));
        post ? fiat.SetValue(fiatStr) : fiat.WriteBuffer(fiatStr);
    };
    // RecNo counts from 1 and the row index from 0: record 3 is row 2.
    const int current = detayQ->RecNo() - 1;
    // The current line alone is written to the work table; the others only in the rows held.
    {
        DetachedEvent<std::function<bool(TDataSet&)>> guard(detayQ->BeforeInsert);
        EditRow(*detayQ);
        write(current, true);
        detayQ->Post();
    }
    // The loop moves through the other rows one by one; without this each move would run the
    // scroll handler.
    DetachedEvent<std::function<void(TDataSet&)>> scroll(detayQ->AfterScroll);
    ControlsGuard controls(*detayQ);
    for (int row = 0; row < count; ++row) {
        if (row == current)
            continue;
        detayQ->SetRecNo(row + 1);
        write(row, false);
    }
    // Puts the cursor back on the line the user was on.
    detayQ->SetRecNo(current + 1);
}

// Works from the sums of the last line pass, so it can run alone when a change touches the header
// amounts and not the lines. The row is left in edit state, as nothing is posted here.
void TFaturaBaseForm::CalculateBaslikTotals()
{
    DetachedEvent<std::function<void(TDataSet&, TField*)>> detached(baslikQ->OnDataChange);
    const auto value = [this](const char* name) {
        const TField* field = baslikQ->FindField(QLatin1String(name));
        return field ? field->AsFloat() : 0.0;
    };
    // CARIDOVIZTUTARI depends on FCariDovizKuru, so that rate must be current before this is
    // called.
    const THeaderInput header{value("ALTISKONTO1"), value("ALTISKONTO2"), value("MASRAF"), value("MASRAFKDV"),
                              value("KUR"), FCariDovizKuru};
    const THeaderTotals totals = CalculateHeaderTotals(TLineSums{FSatirToplami, FIskontoToplami, FKDVToplami}, header);
    EditRow(*baslikQ);
    Baslik(QStringLiteral("KDV")).SetValue(totals.kdv);
    Baslik(QStringLiteral("FATURATUTARI")).SetValue(totals.faturaTutari);
    Baslik(QStringLiteral("SATIRISKONTOSU")).SetValue(totals.satirIskontosu);
    Baslik(QStringLiteral("ISKONTOTOPLAMI")).SetValue(totals.iskontoToplami);
    Baslik(QStringLiteral("ARATOPLAM")).SetValue(totals.araToplam);
    Baslik(QStringLiteral("TUTARI")).SetValue(totals.tutari);
    Baslik(QStringLiteral("CARIDOVIZTUTARI")).SetValue(totals.cariDovizTutari);
}

void TFaturaBaseForm::CalculateAltIskonto()
{
    DetachedEvent<std::function<void(TDataSet&, TField*)>> detached(baslikQ->OnDataChange);
    // ISKONTOTIP tells which pair the user typed: 0 for the amounts, 1 for the percentages. The
    // conversion derives the other pair from the current line sums, and all four values are
    // written back.
    TAltIskonto values{Baslik(QStringLiteral("ISKONTOTIP")).AsInteger(), Baslik(QStringLiteral("ALTISKONTO1")).AsFloat(),
                       Baslik(QStringLiteral("ALTISKONTO2")).AsFloat(), Baslik(QStringLiteral("ALTISKONTO1Y")).AsFloat(),
                       Baslik(QStringLiteral("ALTISKONTO2Y")).AsFloat()};
    ConvertAltIskonto(TLineSums{FSatirToplami, FIskontoToplami, FKDVToplami}, values);
    EditRow(*baslikQ);
    Baslik(QStringLiteral("ALTISKONTO1")).SetValue(values.tutar1);
    Baslik(QStringLiteral("ALTISKONTO2")).SetValue(values.tutar2);
    Baslik(QStringLiteral("ALTISKONTO1Y")).SetValue(values.yuzde1);
    Baslik(QStringLiteral("ALTISKONTO2Y")).SetValue(values.yuzde2);
}

// --- header reactions ----------------------------------------------------------------------

void TFaturaBaseForm::baslikDSDataChange(TDataSet& sender, TField* field)
{
    ThareketForm::baslikDSDataChange(sender, field);
    if (!field || !baslikQ->Active())
        return;
    // Covers every branch below. GUN writes VADE and VADE writes GUN, so with the event attached
    // each would set off the other.
    DetachedEvent<std::function<void(TDataSet&, TField*)>> detached(baslikQ->OnDataChange);
    const QString name = field->FieldName().toUpper();
    if (name == QLatin1String("MASRAFKDV") || name == QLatin1String("MASRAF")) {
        CalculateBaslikTotals();
    } else if (name == QLatin1String("TARIH")) {
        // The account's rate goes by the document date. It is renewed first, because the totals
        // use it; the lines do not depend on it.
        UpdateCariDovizKuru();
        CalculateBaslikTotals();
    } else if (name == QLatin1String("KUR")) {
        // The rate enters the calculation of each line, so the header totals alone would not be
        // enough.
        RecalculateDocument();
    } else if (name == QLatin1String("GUN")) {
        const QDate tarih = Baslik(QStringLiteral("TARIH")).AsDateTime().date();
        // The due date is set to midnight: 10 days from 5 May give 15 May, 00:00.
        Baslik(QStringLiteral("VADE")).SetValue(QDateTime(tarih.addDays(field->AsInteger()), QTime(0, 0)));
        WeekendCheck();
    } else if (name == QLatin1String("VADE")) {
        // Whole days, rounded down: 36 hours are 129600 seconds and give 1. A due date on or
        // before the document date gives 0 days and is itself left as entered.
        const qint64 seconds = Baslik(QStringLiteral("TARIH")).AsDateTime().secsTo(field->AsDateTime());
        Baslik(QStringLiteral("GUN")).SetValue(seconds > 0 ? int(seconds / 86400) : 0);
        WeekendCheck();
    } else if (name == QLatin1String("ALTISKONTO1") || name == QLatin1String("ALTISKONTO2")) {
        TAltIskonto values{0, Baslik(QStringLiteral("ALTISKONTO1")).AsFloat(), Baslik(QStringLiteral("ALTISKONTO2")).AsFloat()};
        // The first argument tells which of the two amounts was just edited.
        LimitAltIskontoAmounts(name == QLatin1String("ALTISKONTO1"), Baslik(QStringLiteral("FATURATUTARI")).AsFloat(),
                               Baslik(QStringLiteral("SATIRISKONTOSU")).AsFloat(), values);
        // Must be set before CalculateAltIskonto, which reads it to decide which pair to keep.
        Baslik(QStringLiteral("ISKONTOTIP")).SetValue(0);
        Baslik(QStringLiteral("ALTISKONTO1")).SetValue(values.tutar1);
        Baslik(QStringLiteral("ALTISKONTO2")).SetValue(values.tutar2);
        // Conversion first, recalculation second: the line pass reads the percentages this call
        // produces.
        CalculateAltIskonto();
        RecalculateDocument();
    } else if (name == QLatin1String("ALTISKONTO1Y") || name == QLatin1String("ALTISKONTO2Y")) {
        // The limited percentage is stored before the conversion reads it back from the header.
        field->SetValue(LimitPercent(field->AsFloat()));
        Baslik(QStringLiteral("ISKONTOTIP")).SetValue(1);
        CalculateAltIskonto();
        RecalculateDocument();
    }
}

void TFaturaBaseForm::WeekendCheck()
{
    // This is a notice and leaves the due date as it is. It depends on the ODEMEGUNUMESAJ option
    // and is skipped for ftUretimeHammaddeCikisi.
    const int day = Baslik(QStringLiteral("VADE")).AsDateTime().date().dayOfWeek();
    if (FOdemeGunuMsg && (day == Qt::Saturday || day == Qt::Sunday) && FFaturaType != ftUretimeHammaddeCikisi)
        ShowMsg(QStringLiteral("Dikkat"), QStringLiteral("Ödeme Tarihi Bilgisi"),
                QStringLiteral("Seçtiğiniz ödeme tarihi hafta sonuna geliyor"), glyph::kWarning);
}

void TFaturaBaseForm::OnGetDoviz()
{
    if (!baslikQ->Active() || detayQ->ReadOnly())
        return;
    TSelectID doviz;
    if (!SelectDoviz(doviz))
        return;
    TKurBilgisi kur;
    // The rate is asked for the document's date, not for today.
    kur.Tarih = Baslik(QStringLiteral("TARIH")).AsDateTime();
    GetKur(doviz.ID, kur);
    EditRow(*baslikQ);
    // Currency and symbol go in before the rate, so that the recalculation KUR sets off already
    // finds them in the header.
    Baslik(QStringLiteral("DOVIZID")).SetValue(doviz.ID);
    Baslik(QStringLiteral("PARABIRIMI")).SetValue(doviz.InternalData);
    // The rate's own reaction recalculates the document and enables the save.
    Baslik(QStringLiteral("KUR")).SetValue(GetCariKuru(kur));
}

void TFaturaBaseForm::OnGetDePo()
{
    PickIntoHeader(
        [this](TSelectID& depo) {
            depo.ID = Baslik(QStringLiteral("DEPOID")).AsInteger();
            return SelectDepo(QString(), depo);
        },
        "DEPOID", "DEPOADI");
}

// A card picked for the current line: its number and name into the line's two columns.
bool TFaturaBaseForm::PickIntoLine(const std::function<bool(TSelectID&)>& pick, const char* idField, const char* nameField)
{
    // True is returned when a card was written into the line. A closed, empty or locked table, or
    // a cancelled pick, returns false and changes nothing.
    if (!detayQ->Active() || detayQ->IsEmpty() || detayQ->ReadOnly())
        return false;
    TSelectID card;
    card.ID = Detay(QLatin1String(idField)).AsInteger();
    if (!pick(card))
        return false;
    EditRow(*detayQ);
    SetDetay(idField, card.ID);
    SetDetay(nameField, card.InternalData);
    EnableWhenVisible(cmdSave);
    return true;
}

void TFaturaBaseForm::DepoColPropertiesButtonClick()
{
    PickIntoLine([](TSelectID& depo) { return SelectDepo(QString(), depo); }, "DEPOID", "DEPOADI");
}

void TFaturaBaseForm::cmdSatirSilExecute()
{
    ThareketForm::cmdSatirSilExecute();
    // The deleted line's amounts have to leave the header totals; with no lines left, the sums
    // become zero.
    RecalculateDocument();
}

// --- lines -----------------------------------------------------------------------------------

TField& TFaturaBaseForm::Detay(const QString& name) const
{
    return detayQ->FieldByName(name);
}

// A column this document type lacks reads as 0 here and is ignored by SetDetay, so the same
// reactions serve types with different columns. Detay is for columns that have to exist.
double TFaturaBaseForm::DetayFloat(const char* name) const
{
    const TField* field = detayQ->FindField(QLatin1String(name));
    return field ? field->AsFloat() : 0.0;
}

void TFaturaBaseForm::SetDetay(const char* name, const QVariant& value)
{
    if (TField* field = detayQ->FindField(QLatin1String(name)))
        field->SetValue(value);
}

void TFaturaBaseForm::detayQAfterOpen(TDataSet& dataSet)
{
    ThareketForm::detayQAfterOpen(dataSet);
    // The general price format goes on first; the quantity and rate columns then replace it with
    // their own number of decimals.
    SetFloatFormats(dataSet, DecimalsFormat(FPBHane));
    if (TField* miktar = dataSet.FindField(FMiktarFieldName))
        miktar->SetDisplayFormat(DecimalsFormat(FMiktarHane));
    if (TField* kur = dataSet.FindField(QStringLiteral("KUR")))
        kur->SetDisplayFormat(DecimalsFormat(FKurHane));
}

bool TFaturaBaseForm::LineIsFilled() const
{
    // Judges the current line. A new line starts with quantity 1, so it is the missing stock card,
    // or a missing quality, size, colour or pattern on roll types, that marks it as unfilled.
    if (DetayFloat("MIKTARI") < kMinMiktar)
        return false;
    if (!IsRollType(FFaturaType))
        return DetayFloat("STOKID") > 0;
    for (const char* name : {"KALITEID", "EBATID", "RENKID", "DESENID"})
        if (DetayFloat(name) <= 0)
            return false;
    return true;
}

// Refuses a direct insert except into an empty table. When the current line is filled the base
// handler still runs, but its result is not used. AddLine detaches this event to be able to
// append.
bool TFaturaBaseForm::detayQBeforeInsert(TDataSet& dataSet)
{
    if (dataSet.IsEmpty())
        return true;
    if (LineIsFilled())
        ThareketForm::detayQBeforeInsert(dataSet);
    return false;
}

void TFaturaBaseForm::ApplyDiscountSource(TDataSet& dataSet) const
{
    const DiscountSource source = FaturaTypeTraits(FFaturaType).discounts;
    const float sale[] = {FCariKart.SatisIskonto1, FCariKart.SatisIskonto2, FCariKart.SatisIskonto3, FCariKart.SatisIskonto4};
    const float purchase[] = {FCariKart.AlisIskonto1, FCariKart.AlisIskonto2, FCariKart.AlisIskonto3, FCariKart.AlisIskonto4};
    for (int i = 0; i < 4; ++i) {
        // The type's discount source picks the account's sale or purchase percentages; any other
        // source writes 0 into all four columns.
        const double value = source == DiscountSource::Sale ? sale[i] : source == DiscountSource::Purchase ? purchase[i] : 0;
        dataSet.FieldByName(QStringLiteral("ISKONTO") + QString::number(i + 1)).SetValue(value);
    }
}

void TFaturaBaseForm::detayQNewRecord(TDataSet& dataSet)
{
    // The defaults are written one after another, and each would otherwise start a recalculation
    // of a half-filled line.
    DetachedEvent<std::function<void(TDataSet&, TField*)>> detached(dataSet.OnDataChange);
    // STOKID -1 marks the line as having no card yet, which LineIsFilled and ValidateDocument rely
    // on. KUR 1 goes with the local currency, so amounts convert to themselves.
    const std::pair<const char*, QVariant> values[] = {
        {"STOKID", -1}, {"EDITSTATUS", int(esAdded)}, {"KDV", 0}, {"KDVTUTARI", 0.0}, {"ISKONTOTOPLAMI", 0.0},
        {"SATIRTUTARI", 0.0}, {"HESAPTUTARI", 0.0}, {"MIKTARI", 1.0}, {"TUTAR", 0.0}, {"FIYATI", 0.0}, {"KUR", 1.0},
        {"PARABIRIMI", LocalCurrencySymbol()}};
    for (const auto& [name, value] : values)
        dataSet.FieldByName(QLatin1String(name)).SetValue(value);
    // Depot and staff are taken over from the header as starting values. The line's PERSONEL
    // column receives the header's PERSONELID.
    if (baslikQ->Active()) {
        dataSet.FieldByName(QStringLiteral("DEPOID")).SetValue(Baslik(QStringLiteral("DEPOID")).Value());
        dataSet.FieldByName(QStringLiteral("DEPOADI")).SetValue(Baslik(QStringLiteral("DEPOADI")).Value());
        dataSet.FieldByName(QStringLiteral("PERSONEL")).SetValue(Baslik(QStringLiteral("PERSONELID")).Value());
        dataSet.FieldByName(QStringLiteral("PERSONELADI")).SetValue(Baslik(QStringLiteral("PERSONELADI")).Value());
    }
    ApplyDiscountSource(dataSet);
}

bool TFaturaBaseForm::HasEmptyLine()
{
    const TField* kod = detayQ->FindField(QStringLiteral("STOKKODU"));
    for (int row = 0; kod && row < detayQ->RecordCount(); ++row) {
        if (detayQ->RawValueAt(row, kod->Index()).toString().isEmpty()) {
            // The search has a side effect: the cursor is left on the blank line it found, ready
            // to be filled.
            detayQ->SetRecNo(row + 1);
            return true;
        }
    }
    return false;
}

void TFaturaBaseForm::AddLine()
{
    if (!detayQ->Active())
        return;
    // Pending edits are posted first, so that a code just typed into the current line is seen by
    // the search for a blank one.
    GetDataMod()->PostDataset(detayQ);
    // A blank line already there is reused instead of adding a second one.
    if (HasEmptyLine())
        return;
    {
        // With the event attached, detayQBeforeInsert would refuse the append as soon as the table
        // has a line.
        DetachedEvent<std::function<bool(TDataSet&)>> guard(detayQ->BeforeInsert);
        detayQ->Append();
    }
    // The counter is used and then raised: at 3, this line gets SIRANO 3 and the next one 4.
    SetDetay("SIRANO", FLineCount++);
    detayQ->Post();
    const QList<int> visible = belgeGrid->View().VisibleColumns();
    if (!visible.isEmpty()) {
        // The grid model counts records from 0, RecNo from 1.
        const QModelIndex row = belgeGrid->Model().IndexOfRecord(detayQ->RecNo() - 1);
        belgeGrid->Site()->setCurrentIndex(row.siblingAtColumn(0));
    }
    belgeGrid->setFocus();
    cmdSatirEkle->setEnabled(false);
}

void TFaturaBaseForm::MainUnitPrice()
{
    const double anaCarpan = DetayFloat("ANABIRIMCARPAN");
    const double carpan = DetayFloat("CARPAN");
    // Converts the price to the main unit by the ratio of the factors: ANABIRIMCARPAN 1, CARPAN 12
    // and FIYATI 24 give 1 * 24 / 12 = 2. A zero factor leaves the old value.
    if (anaCarpan != 0 && carpan != 0)
        SetDetay("ANABIRIMFIYAT", anaCarpan * DetayFloat("FIYATI") / carpan);
}

void TFaturaBaseForm::FormatFiatStr()
{
    SetDetay("FIATSTR", FormatFloat(DecimalsFormat(FPBHane), DetayFloat("FIYATI")));
}

void TFaturaBaseForm::KdvDahilFromFiyat()
{
    // A price of 200 with KDV 18 gives 200 * 118 / 100 = 236.
    SetDetay("KDVDAHILFIAT", DetayFloat("FIYATI") * (DetayFloat("KDV") + 100) / 100);
}

// Has to run after RecalculateDocument, which produces the KDVDAHILTUTAR and SATIRTUTARI used
// here.
void TFaturaBaseForm::UpdateTLColumns()
{
    if (!detayQ->Active() || detayQ->IsEmpty())
        return;
    // ReactToLineField also answers changes of these columns by dividing them back into the price,
    // so the writes here must go unnoticed.
    DetachedEvent<std::function<void(TDataSet&, TField*)>> detached(detayQ->OnDataChange);
    const double kur = DetayFloat("KUR");
    EditRow(*detayQ);
    SetDetay("TLFIYATI", kur * DetayFloat("FIYATI"));
    SetDetay("TLKDVDAHILFIYATI", kur * DetayFloat("KDVDAHILFIAT"));
    SetDetay("TLKDVDAHILSATIRTUTARI", kur * DetayFloat("KDVDAHILTUTAR"));
    SetDetay("TLSATIRTUTARI", kur * DetayFloat("SATIRTUTARI"));
}

void TFaturaBaseForm::DoDetayDataChange(TDataSet& sender, TField* field)
{
    ThareketForm::DoDetayDataChange(sender, field);
    if (!field)
        return;
    {
        DetachedEvent<std::function<void(TDataSet&, TField*)>> detached(detayQ->OnDataChange);
        // The hook for derived forms comes before the common reaction, so whatever it writes into
        // the line is already included in the recalculation.
        DetayFieldChanged(*field);
        ReactToLineField(field->FieldName().toUpper());
        // The recalculation has posted the line; this puts it back into edit state.
        EditRow(*detayQ);
    }
}

// Every reaction leaves a value it would divide by zero for as it was.
void TFaturaBaseForm::ReactToLineField(const QString& name)
{
    // These three are read once on entry. Steps that change the quantity or the rate later have to
    // read the field again.
    const double miktar = DetayFloat("MIKTARI");
    const double kdvBolen = (DetayFloat("KDV") + 100) / 100;
    const double kur = DetayFloat("KUR");
    // The order matters: the TL columns are products of amounts that the recalculation has just
    // written.
    const auto finish = [this] {
        RecalculateDocument();
        UpdateTLColumns();
    };
    if (name == QLatin1String("KDVDAHILTUTAR")) {
        // Works back from the total to the price. A KDVDAHILTUTAR of 472 for quantity 4 gives 118,
        // and with KDV 18 the divisor 1.18 gives a FIYATI of 100. The line pass then builds all
        // amounts from FIYATI again.
        SetDetay("KDVDAHILFIAT", DivideOr(DetayFloat("KDVDAHILTUTAR"), miktar, DetayFloat("KDVDAHILFIAT")));
        SetDetay("FIYATI", DivideOr(DetayFloat("KDVDAHILFIAT"), kdvBolen, DetayFloat("FIYATI")));
        MainUnitPrice();
        ApplyBirimFiyat();
        FormatFiatStr();
        finish();
    } else if (name == QLatin1String("TUTAR")) {
        // A total of 300 for quantity 4 gives a price of 75; the KDV-inclusive price is then
        // derived from that.
        SetDetay("FIYATI", DivideOr(DetayFloat("TUTAR"), miktar, DetayFloat("FIYATI")));
        MainUnitPrice();
        ApplyBirimFiyat();
        FormatFiatStr();
        KdvDahilFromFiyat();
        finish();
    } else if (name == QLatin1String("FIYATI") || name == QLatin1String("KDV")) {
        ApplyBirimFiyat();
        FormatFiatStr();
        KdvDahilFromFiyat();
        MainUnitPrice();
        finish();
    } else if (name == QLatin1String("FIATSTR")) {
        // Dots are dropped as thousands separators, so "1.250,50" becomes "1250,50". An emptied
        // cell is read as "0".
        QString text = Detay(QStringLiteral("FIATSTR")).AsString().remove(u'.');
        if (text.isEmpty())
            text = QStringLiteral("0");
        // When no price comes back, the line keeps its FIYATI. The recalculation after this block
        // still runs and writes FIATSTR anew from that price, replacing the typed text.
        if (const std::optional<TLineFiyat> fiyat = GetStokFiyat(text)) {
            SetDetay("FIYATI", fiyat->fiyat);
            SetDetay("PARABIRIMI", fiyat->paraBirimi);
            SetDetay("DOVIZID", fiyat->dovizId);
            // A rate above 1 that the line already had is kept; otherwise the rate that came with
            // the price is taken.
            if (kur <= 1)
                SetDetay("KUR", fiyat->kur);
            ApplyBirimFiyat();
            FormatFiatStr();
            KdvDahilFromFiyat();
            MainUnitPrice();
        }
        finish();
    } else if (name == QLatin1String("KDVDAHILFIAT")) {
        SetDetay("FIYATI", DivideOr(DetayFloat("KDVDAHILFIAT"), kdvBolen, DetayFloat("FIYATI")));
        MainUnitPrice();
        ApplyBirimFiyat();
        FormatFiatStr();
        finish();
    } else if (name.startsWith(QLatin1String("ISKONTO")) && name.size() == 8 && name.at(7) >= u'1' && name.at(7) <= u'4') {
        // The length and digit checks in the condition admit ISKONTO1 to ISKONTO4 and keep out
        // ISKONTOTOPLAMI. An entry of 120 is cut to 100.
        TField& iskonto = Detay(name);
        if (iskonto.AsFloat() > 100)
            iskonto.SetValue(100.0);
        ApplyBirimFiyat();
        finish();
    } else if (name == QLatin1String("KUR") || name == QLatin1String("TEVKIFATORANI")) {
        finish();
    } else if (name == FMiktarFieldName.toUpper()) {
        // Called before the area is worked out, which is why MIKTARI is read again below instead
        // of using the value taken on entry.
        ApplyProtokol();
        const double alan = DetayFloat("MIKTARI") * DetayFloat("EN") * DetayFloat("BOY");
        // Quantity 2, EN 3 and BOY 4 give 24. On a measured roll type with RULO set, UZUNLUK 10
        // makes M2 240, while M3 is taken from the 24 without the length.
        double m2 = alan;
        if (MeasuresRollLength(FFaturaType) && DetayFloat("RULO") == 1)
            m2 *= DetayFloat("UZUNLUK");
        SetDetay("M2", m2);
        SetDetay("M3", alan * DetayFloat("YUKSEKLIK"));
        finish();
        CheckStokSeviye();
    } else if (name == QLatin1String("ANABIRIMFIYAT")) {
        const double anaCarpan = DetayFloat("ANABIRIMCARPAN");
        // The inverse of MainUnitPrice: CARPAN 12, ANABIRIMFIYAT 2 and ANABIRIMCARPAN 1 give 24.
        // The change event is detached at this point, so the price reaction has to be called by
        // hand.
        if (anaCarpan != 0) {
            SetDetay("FIYATI", DetayFloat("CARPAN") * DetayFloat("ANABIRIMFIYAT") / anaCarpan);
            ReactToLineField(QStringLiteral("FIYATI"));
        }
    } else if (name == QLatin1String("TLFIYATI") || name == QLatin1String("TLKDVDAHILFIYATI") ||
               name == QLatin1String("TLSATIRTUTARI") || name == QLatin1String("TLKDVDAHILSATIRTUTARI")) {
        static const std::pair<const char*, const char*> kTargets[] = {{"TLFIYATI", "FIYATI"},
                                                                       {"TLKDVDAHILFIYATI", "KDVDAHILFIAT"},
                                                                       {"TLSATIRTUTARI", "TUTAR"},
                                                                       {"TLKDVDAHILSATIRTUTARI", "KDVDAHILTUTAR"}};
        // A TL entry is turned back into the line's currency and handled as if that column had
        // been edited: TLFIYATI 320 at rate 32 gives FIYATI 10. With a rate of 0 the entry has no
        // effect on the price.
        for (const auto& [source, target] : kTargets) {
            if (name != QLatin1String(source) || kur == 0)
                continue;
            SetDetay(target, DetayFloat(source) / kur);
            ReactToLineField(QLatin1String(target));
        }
    }
}

// --- unit change and keys --------------------------------------------------------------------

void TFaturaBaseForm::OnGetBirim()
{
    if (!detayQ->Active() || detayQ->IsEmpty() || detayQ->ReadOnly())
        return;
    const int stokId = Detay(QStringLiteral("STOKID")).AsInteger();
    if (stokId <= 0)
        return;
    // Purchase documents ask for list 1, all others for list 0.
    const int liste = FaturaTypeTraits(FFaturaType).side == DocumentSide::Purchase ? 1 : 0;
    int birimId = Detay(QStringLiteral("BIRIMID")).AsInteger();
    // Kept because the picker overwrites birimId; choosing the same unit again then leaves the
    // line untouched.
    const int eskiBirim = birimId;
    QString birimAdi;
    TSelectStok birim;
    // An account price group below 1 is passed as 1.
    if (!CallRoutine(OperationHooks().SelectBirim, "SelectBirim", qMax(1, FCariKart.FiyatGrubu), stokId, birimId, birimAdi,
                     birim, liste) ||
        birimId == eskiBirim)
        return;
    // The unit's price first: a failing protocol select leaves the line as it was.
    birim.KartNo = stokId;
    TLineFiyat fiyat;
    if (!RunLookup([&] { fiyat = PrepareStokBirim(birim); }))
        return;
    {
        // A dozen and more columns change together; reacting to each would recalculate the
        // document from a mix of old and new unit data.
        DetachedEvent<std::function<void(TDataSet&, TField*)>> detached(detayQ->OnDataChange);
        EditRow(*detayQ);
        const double carpan = birim.Carpan;
        // Restates the stock in the new unit, so it must run before CARPAN is overwritten. A stock
        // of 5 at factor 12 becomes 60 at factor 1; a zero factor leaves it unchanged.
        if (carpan != 0)
            SetDetay("DEPO", DetayFloat("DEPO") * DetayFloat("CARPAN") / carpan);
        SetDetay("CARPAN", carpan);
        SetDetay("BIRIMID", birimId);
        SetDetay("BIRIMADI", birimAdi);
        SetDetay("BARKOD", birim.Barkod);
        TKurBilgisi kur;
        kur.Tarih = Baslik(QStringLiteral("TARIH")).AsDateTime();
        GetKur(fiyat.dovizId, kur);
        const double lineKur = GetCariKuru(kur);
        SetDetay("KUR", lineKur);
        SetDetay("DOVIZID", fiyat.dovizId);
        SetDetay("PARABIRIMI", fiyat.paraBirimi);
        SetDetay("FIATSTR", FormatFloat(DecimalsFormat(FPBHane), fiyat.fiyat));
        // The picked cost is multiplied by the unit's factor: 2 at factor 12 gives 24, and at a
        // rate of 30 MALIYETTL becomes 720.
        SetDetay("MALIYET", double(birim.Maliyet) * carpan);
        SetDetay("MALIYETTL", lineKur * birim.Maliyet * carpan);
        SetDetay("EN", birim.En);
        SetDetay("BOY", birim.Boy);
        SetDetay("YUKSEKLIK", birim.Yukseklik);
        // The quantity stays as entered, so area and volume are derived again from the new unit's
        // measures.
        const double alan = DetayFloat("MIKTARI") * birim.En * birim.Boy;
        SetDetay("M2", alan);
        SetDetay("M3", alan * birim.Yukseklik);
    }
    // Written after the event is attached again, on purpose: this one change runs the price
    // reaction, which recalculates the line and the document with all the unit's values in place.
    SetDetay("FIYATI", fiyat.fiyat);
    FocusLineColumn(FMiktarFieldName);
}

bool TFaturaBaseForm::GridDBViewEditKeyDown(int column, int key, const QString& text)
{
    // The result tells the grid whether the key has been used up here; false leaves it to the
    // usual handling.
    if (column < 0 || column >= belgeGrid->View().columns.size() || !detayQ->Active() || detayQ->IsEmpty())
        return false;
    const QString field = belgeGrid->View().columns[column].fieldName.toUpper();
    if (key == Qt::Key_Space && field == QLatin1String("BIRIMADI")) {
        OnGetBirim();
        return true;
    }
    if (key != Qt::Key_Return && key != Qt::Key_Enter)
        return false;
    // An empty cell counts as different, so Enter on it still starts a search. Text equal to the
    // stored value, ignoring case, does not.
    const auto differs = [&](const char* stored) {
        return text.isEmpty() || text.compare(Detay(QLatin1String(stored)).AsString(), Qt::CaseInsensitive) != 0;
    };
    if (field == QLatin1String("BARKOD")) {
        // In the barcode column Enter is used up in any case, whether or not a search ran or found
        // something.
        if (differs("BARKOD"))
            FindStokByBarkod(text);
        return true;
    }
    bool found = true;
    if (field == QLatin1String("STOKKODU") && differs("STOKKODU"))
        found = FindStokByCode(text);
    else if (field == QLatin1String("CINSI") && differs("CINSI"))
        found = FindStokByName(text);
    else if (field == QLatin1String("PARABIRIMI") && differs("PARABIRIMI"))
        found = SelectLineCurrency(text);
    // A failed search or a cancelled choice uses up Enter. After a hit, or when the text had not
    // changed, the key goes on to its usual handling.
    return !found;
}

}  // namespace zd
