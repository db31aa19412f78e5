/*
 * Describes seventeen document windows as rows of one constant table and turns the trait bits of a
 * row into header SQL fragments, extra fields and save steps. The form keeps a reference to its
 * row, and apart from the module number its overrides extend what the base form does. A new
 * document can be filled from waybills or orders: the source list selects a conversion route whose
 * statements fill the work tables, and the insert resolves the same route again to check, mark and
 * link the sources. FIrsaliyeNo and FSiparisNo therefore have to be set before NewDocument and
 * stay unchanged until InsertDocument.
 */
#include "documents/faturaforms.h"

#include "documents/belgebaglanti.h"
#include "documents/donusum.h"
#include "framework/data/basedatamod.h"
#include "framework/data/basetable.h"
#include "framework/messages/messages.h"
#include "framework/operations/pickers.h"
#include "framework/operations/readers.h"
#include "platform/db/dberror.h"
#include "platform/db/query.h"
#include "platform/text/sqltext.h"

#include <array>

namespace zd {

namespace {

constexpr unsigned kSiparis = fkMasraf | fkFaturalasti | fkTermin;
constexpr unsigned kIrsaliye = fkMasraf | fkFaturalasti;

// The type does not identify a row, since two rows share ftSatis; the class name does. The last
// two numbers are the source modules: TsatisFaturasiFrm takes waybills of module 72 and orders of
// module 43, while the 0 of TsatisIrsaliyesiFrm leaves it orders only. Forms and callers keep
// references into this array, so it has to stay constant for the program's life. A size above the
// number of rows would leave zeroed rows with a null class name.
const std::array<TFaturaFormKind, 17> kKinds{{
    {"TsatisFaturasiFrm", "Satış Faturası", ftSatis, 2, fkMasraf | fkMasrafRows, 72, 43},
    {"TalisFaturasiFrm", "Alış Faturası", ftAlis, 3, fkAlisFiyat, 73, 44},
    {"TsatisIadeFrm", "Satış İade Faturası", ftSatisIade, 4, fkNone, 112, 0},
    {"TalisIadeFrm", "Alış İade Faturası", ftAlisIade, 5, fkNone, 111, 0},
    {"TalinanSiparisFrm", "Alınan Siparişler", ftAlinanSiparis, 6, kSiparis, 0, 0},
    {"TverilenSiparisFrm", "Verilen Sipariş", ftVerilenSiparis, 7, kSiparis, 0, 0},
    {"TurunservisFrm", "Müşteri Servis Formu", ftServis, 8, fkNone, 0, 0},
    {"TurunBakimFrm", "Ürün Bakım Formu", ftBakim, 9, fkBakim, 0, 0},
    {"TdepoHareketFrm", "Depo Hareket Fişi", ftDepoHareket, 10, fkGirisDepo, 0, 0},
    {"TpesinSatisFaturasi", "Peşin Satış Faturası", ftSatis, 31, fkNone, 0, 0},
    {"TdepoKabulFrm", "Depo Kabul Fişi", ftDepoKabul, 153, fkGirisDepo | fkNoCariKur, 0, 0},
    {"TteklifForm", "Teklif Detayları", ftTeklif, 156, fkNone, 0, 0},
    {"TsatisIrsaliyesiFrm", "Satış İrsaliyesi", ftSatisIrsaliyesi, 157, kIrsaliye, 0, 43},
    {"TalisIrsaliyesiFrm", "Alış İrsaliyesi", ftAlisIrsaliyesi, 158, kIrsaliye, 0, 44},
    {"TstokHareketEditfrm", "Stok Hareket", ftStokHareket, 241, fkGirisDepo | fkStokIslem | fkNoCariKur, 0, 0},
    {"TSatisIadeIrsaliyesiFrm", "Satış İade İrsaliyesi", ftSatisIadeIrsaliyesi, 242, kIrsaliye, 0, 0},
    {"TalisIadeIrsaliyesiFrm", "Alış İade İrsaliyesi", ftAlisIadeIrsaliyesi, 243, kIrsaliye, 0, 0},
}};

// Used unchanged in the field list and in the select, so both keep the same order. The leading
// comma continues the base form's list.
const char kBakimColumns[] =
    ", SIKAYET, YAPILACAKIS, CINSI, TESLIMALAN, MUSTESLIMEDEN, FILTREDEGISIM,SONRAKIFILTREDEGISIM, SEDIMENT, KARBON, "
    "SEDBC, MEMBRAN, SONKARBON, FILTREDEGISIMSONRASITDS,  BIREYSAYISI, TDSDEGERI, FILTREDEGISIMONCESITDS";

// The extra header columns of the traits, each with its stored or selected value.
QString Extra(unsigned traits, bool select)
{
    // A maintenance record takes this fixed list alone; other traits set beside fkBakim would add
    // no columns.
    if (traits & fkBakim)
        return QString::fromLatin1(kBakimColumns);
    // Both variants append in the same order, so each field lines up with its selected value.
    // kSiparis gives ", MASRAF, FATURALASTI, TERMINTARIHI".
    QString text;
    if (traits & fkMasraf)
        text += QStringLiteral(", MASRAF");
    if (traits & fkFaturalasti)
        text += QStringLiteral(", FATURALASTI");
    if (traits & fkTermin)
        text += QStringLiteral(", TERMINTARIHI");
    // The two variants differ only here: GIRISDEPOADI is filled from the code of the joined
    // warehouse. The select needs the header under alias B and the join that FaturaExtraBaslikJoin
    // adds for alias G.
    if (traits & fkGirisDepo)
        text += select ? QStringLiteral(", B.GIRDEPOID, G.KOD, B.ENTEGRE") : QStringLiteral(", GIRDEPOID, GIRISDEPOADI, ENTEGRE");
    if (traits & fkStokIslem)
        text += QStringLiteral(", ISLEMTIPI");
    return text;
}

}  // namespace

std::span<const TFaturaFormKind> FaturaFormKinds()
{
    return kKinds;
}

const TFaturaFormKind* FindFaturaFormKind(const QString& className)
{
    // The match is exact, including case: "TteklifForm" is found, "tteklifform" is not. The
    // pointer leads into kKinds and is not the caller's to free.
    for (const TFaturaFormKind& kind : kKinds)
        if (className == QLatin1String(kind.className))
            return &kind;
    return nullptr;
}

QString FaturaExtraBaslikFields(unsigned traits)
{
    return Extra(traits, false);
}

QString FaturaExtraBaslikSelect(unsigned traits)
{
    return Extra(traits, true);
}

QString FaturaExtraBaslikJoin(unsigned traits)
{
    // fkBakim goes first here as in Extra, so join and columns agree. H has to precede S, whose
    // condition reads H.STOKID, and the outer joins keep a header whose movement or card is
    // absent.
    if (traits & fkBakim)
        return QStringLiteral(" LEFT OUTER JOIN TBLSATFATHAREKET H ON B.URUNHAREKETNO = H.ID  LEFT OUTER JOIN TBLSTOKLAR S ON "
                              "H.STOKID = S.KARTNO");
    if (traits & fkGirisDepo)
        return QStringLiteral("LEFT OUTER JOIN TBLDEPOLAR G ON G.KARTNO = B.GIRDEPOID ");
    return QString();
}

QString FaturaNewBaslikDefaults(unsigned traits, const QString& todayLiteral)
{
    QString text;
    // Each part starts with a comma because it continues the base form's SET list; kIrsaliye gives
    // ", MASRAF = 0, FATURALASTI = 0". The literal for today is inserted as it is, so it must
    // already be valid SQL.
    if (traits & fkMasraf)
        text += QStringLiteral(", MASRAF = 0");
    if (traits & fkFaturalasti)
        text += QStringLiteral(", FATURALASTI = 0");
    if (traits & fkTermin)
        text += QStringLiteral(", TERMINTARIHI = ") + todayLiteral;
    return text;
}

// FKind is a reference, so the row passed in has to outlive the form; rows of kKinds do.
TFaturaForm::TFaturaForm(QWidget* parent, const TFaturaFormKind& kind) : TFaturaBaseForm(parent), FKind(kind)
{
    setObjectName(QLatin1String(kind.className));
    setWindowTitle(QString::fromUtf8(kind.caption));
    FFaturaType = kind.type;
    FMainTableName = FaturaHeaderTable(kind.type);
    FDetayTableName = FaturaLineTable(kind.type);
    // FKind is already bound by the initializer list, which GetModulNo relies on. During
    // construction the call reaches this class's version, not one of a further derived class.
    FModulID = GetModulNo();
    BuildKindWindow();
}

int TFaturaForm::GetModulNo()
{
    // Taken from the type, so kinds of the same type share a module number.
    return FaturaTypeTraits(FKind.type).modulNo;
}

QString TFaturaForm::GetNewBaslikDefaults()
{
    return TFaturaBaseForm::GetNewBaslikDefaults() + FaturaNewBaslikDefaults(FKind.traits, Table()->TodayString());
}

QString TFaturaForm::GetExtraBaslikFields()
{
    return TFaturaBaseForm::GetExtraBaslikFields() + FaturaExtraBaslikFields(FKind.traits);
}

QString TFaturaForm::GetExtraBaslikSelect()
{
    return TFaturaBaseForm::GetExtraBaslikSelect() + FaturaExtraBaslikSelect(FKind.traits);
}

QString TFaturaForm::GetExtraBaslikJoin()
{
    return TFaturaBaseForm::GetExtraBaslikJoin() + FaturaExtraBaslikJoin(FKind.traits);
}

void TFaturaForm::AddBaslikFields()
{
    TFaturaBaseForm::AddBaslikFields();
    TBaseFieldList& fields = Table()->FieldList();
    if (FKind.traits & fkGirisDepo)
        fields.AddField(QStringLiteral("GIRISDEPOADI"), ftString, fkData, 64, 0, QString(), false, false);
    if (FKind.traits & fkBakim)
        fields.AddField(QStringLiteral("CINSI"), ftString, fkData, 50, 0, QString(), false, false);
}

void TFaturaForm::DisableBaslikFields(bool flag)
{
    // The flag reaches only the base form; the maintenance fields below are disabled with either
    // value.
    TFaturaBaseForm::DisableBaslikFields(flag);
    // The maintenance window edits the filter values; the complaint, the work and the
    // hand-over stay as the service recorded them.
    if (FKind.traits & fkBakim)
        for (const char* name : {"SIKAYET", "YAPILACAKIS", "CINSI", "TESLIMALAN", "MUSTESLIMEDEN", "URUNHAREKETNO"})
            Table()->DisableField(QLatin1String(name));
}

void TFaturaForm::NewDocument()
{
    // Has to run first: the update below and the copy both work on the header row and the number
    // this step leaves in the work table.
    TFaturaBaseForm::NewDocument();
    // A new movement starts with the kind of lowest ID; none when no kind is defined.
    if (FKind.traits & fkStokIslem)
        ExecSQL(QStringLiteral("UPDATE ") + BaslikTableName() + QStringLiteral(" SET ISLEMTIPI = (") +
                Table()->LimitedSelect(QStringLiteral("SELECT ID FROM TBLSTOKHAREKETTANIMLAR ORDER BY ID"), 1) + u')');
    QString kartNoList;
    if (const TDonusumYolu* yol = ConversionRoute(kartNoList))
        yol->irsaliyeList ? CopyFromIrsaliye() : CopyFromSiparis();
}

void TFaturaForm::CopyFromIrsaliye()
{
    CopyFromSources(FKind.irsaliyeSourceModul, FIrsaliyeNo);
}

void TFaturaForm::CopyFromSiparis()
{
    CopyFromSources(FKind.siparisSourceModul, FSiparisNo);
}

const TDonusumYolu* TFaturaForm::ConversionRoute(QString& kartNoList) const
{
    // A list counts only when the kind has a source module for it and the text is not blank, and
    // waybills win over orders. For TsatisFaturasiFrm a blank FIrsaliyeNo with FSiparisNo "12,15"
    // gives the route from module 43.
    const bool irsaliye = FKind.irsaliyeSourceModul && !FIrsaliyeNo.trimmed().isEmpty();
    if (!irsaliye && !(FKind.siparisSourceModul && !FSiparisNo.trimmed().isEmpty()))
        return nullptr;
    kartNoList = irsaliye ? FIrsaliyeNo : FSiparisNo;
    // Reads the type's module directly because GetModulNo is not const. The result may still be
    // nullptr when no route joins the two modules, and callers then treat the document as not
    // converted.
    return FindDonusumYolu(irsaliye ? FKind.irsaliyeSourceModul : FKind.siparisSourceModul,
                           FaturaTypeTraits(FKind.type).modulNo);
}

void TFaturaForm::CopyFromSources(int sourceModul, const QString& kartNoList)
{
    const TDonusumYolu* yol = FindDonusumYolu(sourceModul, GetModulNo());
    if (!yol)
        return;
    TBaseDataModule* dm = GetDataMod();
    TDonusumCopy copy;
    copy.baslikTemp = BaslikTableName();
    copy.detayTemp = DetayTableName();
    copy.kartNoList = kartNoList;
    // The number the new-document step reserved: asking the series again would count that
    // reservation and skip a number.
    copy.belgeNoLiteral = QuotedStr(dm->GetDBValue(QStringLiteral("SELECT BELGENO FROM ") + BaslikTableName(), tempQ).toString());
    copy.localCurrency = LocalCurrencySymbol();
    // The last entry is the select that reads the result back, so it is taken off before the rest
    // are executed. The list must hold at least that one entry.
    QStringList sql = DonusumCopySQL(*Table(), *yol, copy);
    const QString select = sql.takeLast();
    for (const QString& statement : sql) {
        // The first failing statement ends the copy, with its SQL in an error flagged as reported.
        // The error for an empty result further down carries no such flag.
        if (!ExecSQL(statement)) {
            DbError error(QStringLiteral("Belge Yüklenemedi"), statement);
            error.SetReported();
            throw error;
        }
    }
    OpenSQL(select, tempQ);
    // Emptiness and account are read before the shared query is closed and cleared. The -1 never
    // reaches ReadCari, because an empty result throws first.
    const bool copied = !tempQ->IsEmpty();
    const int cariId = copied ? tempQ->Fields(0).AsInteger() : -1;
    tempQ->Close();
    tempQ->SQL().clear();
    if (!copied)
        throw DbError(QStringLiteral("Belgelendirilecek belge bulunamadı"), select);
    ReadCari(cariId, QStringLiteral("KARTNO"), FCariKart);
}

void TFaturaForm::InsertDocument()
{
    // The base insert comes first because StoreConversion needs the written rows and FIslemNo. If
    // a source is no longer open it throws, and the price update is not reached.
    TFaturaBaseForm::InsertDocument();
    StoreConversion();
    if (FKind.traits & fkAlisFiyat)
        UpdateAlisFiyatlari();
}

void TFaturaForm::UpdateDocument()
{
    // The conversion is not stored again here: the sources were marked at the insert and would no
    // longer count as open.
    TFaturaBaseForm::UpdateDocument();
    if (FKind.traits & fkAlisFiyat)
        UpdateAlisFiyatlari();
}

bool TFaturaForm::SaveDocument()
{
    // The sale price question follows only a successful save, and its answer does not change the
    // result returned.
    const bool saved = TFaturaBaseForm::SaveDocument();
    if (saved && (FKind.traits & fkAlisFiyat))
        AskSatisFiyatGuncelle();
    return saved;
}

void TFaturaForm::StoreConversion()
{
    QString kartNoList;
    const TDonusumYolu* yol = ConversionRoute(kartNoList);
    if (!yol)
        return;
    // Repeated numbers are dropped so they do not raise the expected count: "12,15,12" expects two
    // open sources. If one of them has been converted meanwhile, the count is 1 and the save is
    // refused.
    QStringList items = KartNoListItems(kartNoList);
    items.removeDuplicates();
    if (items.isEmpty())
        return;
    // Read after the new document's rows are written, so the sources stay locked until the
    // save ends: a source converted or cancelled meanwhile refuses the save.
    const int open = GetDataMod()->GetDBValue(OpenSourcesCountSQL(*Table(), *yol, kartNoList), tempQ).toInt();
    if (open != items.size()) {
        ShowErrorBox(QStringLiteral("Hata"), SourcesTakenText());
        throw TReportedSaveError(SourcesTakenText());
    }
    const QString marks = SourceMarksSQL(*yol, kartNoList);
    // Marks precede the link, so a failed mark throws before any link is recorded.
    if (!ExecSQL(marks))
        throw DbError(QStringLiteral("Kaynak belgeler işaretlenemedi"), marks);
    AddDocumentLink(yol->sourceModul, yol->targetModul, FIslemNo, kartNoList);
}

}  // namespace zd
