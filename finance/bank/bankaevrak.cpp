/*
 * Edits bank documents whose lines stand for portfolio documents. An insert into the line grid is
 * caught and turned into two choices, first the kind and then the document, and the picked row is
 * copied into the work table as an added line. PostStatuses gives removed documents their old
 * state back before the save and moves added ones on after it. The concrete forms differ in their
 * tables and in the states they take and give: Takas turns 0 into 7, Tahsilat 7 (0 for kind 3)
 * into 1, Ödeme 0 into 1.
 */
#include "finance/bank/bankaevrak.h"

#include "finance/portfolio/portfoydurum.h"
#include "framework/data/basedatamod.h"
#include "framework/data/basetable.h"
#include "framework/operations/selectform.h"
#include "masterdata/currency/kurlar.h"
#include "masterdata/sqlbase/postings.h"
#include "platform/db/query.h"
#include "platform/text/sqltext.h"
#include "platform/ui/cxgrid.h"

#include <QAction>

namespace zd {

namespace {

// One extra work-table column; size is the text length and stays 0 for the integer and date types.
struct TEkAlan {
    const char* name;
    TFieldType type;
    int size;
};

// Shown on the lines only; never written to the line table.
const TEkAlan kEkAlanlar[] = {{"IZAHAT", ftString, 32},  {"PARABIRIMI", ftString, 32}, {"DOVIZID", ftInteger, 0},
                              {"EVRAKBILGI", ftString, 128}, {"VADE", ftDateTime, 0},   {"PORTFOYNO", ftString, 32}};

struct TSutun {
    const char* field;
    const char* caption;
    int width;
};

// PARABIRIMI and DOVIZID are carried on the lines without a grid column. The amount column is
// built apart in the constructor, as it also needs alignment, a number format and a footer sum.
const TSutun kSutunlar[] = {{"IZAHAT", "İşlem", 80},         {"EVRAKBILGI", "Bilgi", 200}, {"VADE", "Vade", 90},
                            {"PORTFOYNO", "Portfoy No", 90}, {"ACIKLAMA", "Açıklama", 200}};

}  // namespace

TbankaEvrakBaseFrm::TbankaEvrakBaseFrm(QWidget* parent) : TbankaHareketBaseFrm(parent)
{
    // Must come before the grid is built and before a total is taken: the amount column, its
    // footer, RecalculateTotal and CheckLine find the amount by this name, which the base presets
    // to TUTAR.
    FTutarAlanAdi = QStringLiteral("TUTARI");
    for (const TSutun& sutun : kSutunlar)
        belgeGrid->AddColumn(QString::fromUtf8(sutun.field), QString::fromUtf8(sutun.caption), sutun.width);
    GridColumn& amount = belgeGrid->AddColumn(FTutarAlanAdi, QStringLiteral("Tutar"), 110);
    amount.alignment = Qt::AlignRight | Qt::AlignVCenter;
    amount.displayFormat = QStringLiteral("#,#0.#0");
    belgeGrid->LayoutChanged();
    belgeGrid->SetFooterSummary(FTutarAlanAdi, GridSummaryKind::Sum, QStringLiteral("#,#0.#0"));
}

void TbankaEvrakBaseFrm::OpenDocument()
{
    TbankaHareketBaseFrm::OpenDocument();
    // The next SIRANO continues from the loaded lines: with three lines present, the first
    // document added gets 3.
    FLineCount = detayQ->RecordCount();
    detayQ->BeforeInsert = [this](TDataSet& d) { return detayQBeforeInsert(d); };
    // Turned on last, so inserts are diverted to the picker once the lines are open.
    FIntercept = true;
}

void TbankaEvrakBaseFrm::AddDetayFields()
{
    // Keep these in step with DisableDetayFields, which takes the same list out of the builder so
    // that the extra columns stay in the work table.
    TBaseFieldList& fields = Table()->FieldList();
    for (const TEkAlan& alan : kEkAlanlar)
        fields.AddField(QLatin1String(alan.name), alan.type, fkData, alan.size, 0, QString(), false, false);
}

void TbankaEvrakBaseFrm::DisableDetayFields(TBaseTable& builder)
{
    TbankaHareketBaseFrm::DisableDetayFields(builder);
    for (const TEkAlan& alan : kEkAlanlar)
        builder.DisableField(QLatin1String(alan.name));
}

void TbankaEvrakBaseFrm::LoadDocument()
{
    LoadHeader();
    const std::unique_ptr<TBaseTable> d = CreateTableBuilder(GetDataMod()->ServerType());
    // DetayTableName() is the work table being filled, FDetayTableName the stored table being
    // read. ID comes from the stored line, so a loaded line has one, while SelectEvrak sets none;
    // BeforeSaveDocument relies on that difference.
    const QString sql =
        QStringLiteral("INSERT INTO ") + DetayTableName() +
        QStringLiteral(" (IZAHAT, EVRAKBILGI, VADE, PARABIRIMI, DOVIZID, KUR, PORTFOYNO, ID, BASLIKID, ISLEM, EVRAKID, "
                       "TUTARI, ACIKLAMA, SIRANO, OLDSTATUS, EDITSTATUS) SELECT E.EvrakTipi AS IZAHAT, ") +
        d->ConcatText({QStringLiteral("E.GFIRMAKODU"), d->TextLiteral(QStringLiteral("\\")), QStringLiteral("E.GFIRMAADI")}) +
        QStringLiteral(", E.VADE, 'TL' AS PARABIRIMI, 0 AS DOVIZID, D.KUR, E.PORTFOYNO, D.ID, D.BASLIKID, D.ISLEM, D.EVRAKID, "
                       "D.TUTARI, D.ACIKLAMA, D.SIRANO, D.OLDSTATUS, 0 FROM ") +
        FDetayTableName + QStringLiteral(" D LEFT OUTER JOIN TUMEVRAKLAR E ON E.ISLEM = D.ISLEM AND E.EVRAKID = D.EVRAKID"
                                         " WHERE D.BASLIKID = ") +
        QString::number(FBelgeID) + QStringLiteral(" ORDER BY D.SIRANO");
    if (!ExecSQL(sql))
        throw DbError(QStringLiteral("Belge satırları okunamadı"));
    FLineCount = 0;
}

// A stored line the user removed gives its document back, while it is still in the state
// this document gave it.
void TbankaEvrakBaseFrm::BeforeSaveDocument()
{
    // PostStatuses reads the work table through SQL, so a pending edit has to be posted first.
    GetDataMod()->PostDataset(detayQ);
    // A line added and removed again in the same window has no ID. Its document was never moved,
    // so there is nothing to give back.
    PostStatuses(QStringLiteral("EDITSTATUS = %1 AND ID IS NOT NULL").arg(int(esDeleted)), true);
}

// A line added here moves its document on, only from the state the picker offered it in.
void TbankaEvrakBaseFrm::AfterSaveDocument()
{
    PostStatuses(QStringLiteral("EDITSTATUS = %1").arg(int(esAdded)), false);
}

// Collects the moves of the lines matching kosul and applies them together. With geriAl a document
// is expected in this document's state and returns to OLDSTATUS; without it the two swap. On a
// Takas line with OLDSTATUS 0, adding expects 0 and sets 7, and removing expects 7 and sets 0.
void TbankaEvrakBaseFrm::PostStatuses(const QString& kosul, bool geriAl)
{
    if (CariDetayTableName().isEmpty())
        return;
    const TDurumIzi iz = GetModulNo() == 42 ? TDurumIzi::Cikis : TDurumIzi::Giris;
    const int yeni = GetNewStatus();
    const ResultSet lines = GetDataMod()->conn().Fetch(QStringLiteral("Select ISLEM, EVRAKID, OLDSTATUS From ") +
                                                       DetayTableName() + QStringLiteral(" WHERE ") + kosul);
    TPortfoyDurumlari durumlar;
    for (const QVariantList& row : lines.rows) {
        const int islem = row.value(0).toInt();
        const int evrakId = row.value(1).toInt();
        const int eski = row.value(2).toInt();
        // A line of an unknown kind or without a document has no state to move; a null EVRAKID
        // reads as 0 and is skipped here too.
        if (EvrakTableName(islem).isEmpty() || evrakId <= 0)
            continue;
        durumlar.Bekle(islem, evrakId, {geriAl ? yeni : eski});
        durumlar.Tasi(islem, evrakId, geriAl ? eski : yeni, iz);
    }
    if (durumlar.IsEmpty())
        return;
    const std::unique_ptr<TBaseTable> d = CreateTableBuilder(GetDataMod()->ServerType());
    durumlar.Uygula(GetDataMod()->conn(), *d);
}

// Any insert into the lines becomes the choice of a portfolio document.
bool TbankaEvrakBaseFrm::detayQBeforeInsert(TDataSet&)
{
    // SelectEvrak clears the flag around its own Append, which must pass. Otherwise that Append
    // would open the chooser again.
    if (!FIntercept)
        return true;
    if (cmdSatirekle->isEnabled())
        AddEvrak();
    // The user's insert is refused in either case: if a document was picked, SelectEvrak has
    // already appended its line.
    return false;
}

void TbankaEvrakBaseFrm::AddEvrak()
{
    if (!AddEvrakLines())
        return;
    cmdSave->setEnabled(true);
    // The cancel action is hidden for a new document, and then it stays disabled.
    if (cmdIptal->isVisible())
        cmdIptal->setEnabled(true);
    cmdSatirekle->setEnabled(true);
    belgeGrid->setFocus();
}

// The chooser's position is the index into secimler: in Tahsilat position 1 gives kind 2 in state
// 7. True means the chooser was accepted, not that a line was added, since the picker may still be
// cancelled.
bool TbankaEvrakBaseFrm::ChooseAndSelect(TEvrakTipi evrakTipi, const QList<TEvrakSecimi>& secimler, bool tumBankalar)
{
    const int chosen = ChooseEvrakTipi(evrakTipi);
    if (chosen < 0)
        return false;
    if (chosen < secimler.size())
        SelectEvrak(secimler[chosen].islem, {secimler[chosen].durum}, QString(), tumBankalar);
    return true;
}

void TbankaEvrakBaseFrm::SelectEvrak(int islem, const QList<int>& durumlar, const QString& kosul, bool tumBankalar)
{
    // An EVRAKID identifies a document only together with its ISLEM, so the lines of the same kind
    // alone are compared. Removed lines do not count as being on the document.
    const ResultSet onDocument = GetDataMod()->conn().Fetch(
        QStringLiteral("Select EVRAKID, EDITSTATUS, ISLEM from ") + DetayTableName() + QStringLiteral(" WHERE EDITSTATUS <> ") +
        QString::number(esDeleted) + QStringLiteral(" AND ISLEM = ") + QString::number(islem));
    QList<int> ids;
    for (const QVariantList& row : onDocument.rows)
        ids << row.value(0).toInt();
    QString sql = QStringLiteral("Select  EVRAKID AS ID, E.EvrakTipi, GFIRMAKODU AS FIRMAKODU, GFIRMAADI AS FIRMAADI, "
                                 "GFIRMAUNVANI AS FIRMAUNVANI,  PORTFOYNO, KESIDEEDEN, VADE, TUTARI, PARABIRIMI, DOVIZID, "
                                 "STATUS, DURUM From TUMEVRAKLAR E  WHERE ISLEM = ") +
                  QString::number(islem) + QStringLiteral(" AND STATUS IN(") + SqlNumberList(durumlar) + QStringLiteral(") ");
    // An empty list would give IN(), which is not valid SQL, so the condition is left out.
    if (!ids.isEmpty())
        sql += QStringLiteral(" AND NOT E.EVRAKID IN(") + SqlNumberList(ids) + u')';
    // Unless tumBankalar is set, only documents assigned to this document's bank are offered.
    if (!tumBankalar)
        sql += QStringLiteral(" AND E.BANKA = ") + QString::number(FBanka.KartNo);
    // kosul is appended as it stands, so a caller's condition has to bring its own leading AND.
    sql += kosul + QStringLiteral(" ORDER BY VADE");

    TselectForm picker(this);
    picker.SelectSQL = sql;
    picker.SelectListFields = QStringLiteral("FIRMAKODU;FIRMAADI;PORTFOYNO;KESIDEEDEN;VADE;TUTARI;PARABIRIMI;DURUM");
    picker.SelectListCaptions = QStringLiteral("Firma Kodu;Firma Adı;Portföy No;Keşide Eden;Vade;Tutarı;P.B.;Durum");
    picker.IndexField = QStringLiteral("ID");
    picker.AddNewValue = false;
    if (!RunSelectForm(picker))
        return;
    TQuery& row = picker.Query();
    auto value = [&row](const char* name) { return row.FieldByName(QLatin1String(name)).Value(); };
    TKurBilgisi kur;
    // The line takes the selling rate of the document's currency on the header's date.
    kur.Tarih = Baslik(QStringLiteral("TARIH")).AsDateTime();
    GetKur(row.FieldByName(QStringLiteral("DOVIZID")).AsInteger(), kur);

    FIntercept = false;
    try {
        detayQ->Append();
        // OLDSTATUS keeps the state the picker found, which PostStatuses needs now to move the
        // document and later to give it back. EVRAKBILGI has the same code\name form as in
        // LoadDocument, cut to the column's 128 characters.
        auto set = [this](const char* name, const QVariant& v) { detayQ->FieldByName(QLatin1String(name)).SetValue(v); };
        set("IZAHAT", value("EvrakTipi"));
        set("ISLEM", islem);
        set("EVRAKBILGI", (row.FieldByName(QStringLiteral("FIRMAKODU")).AsString() + u'\\' +
                           row.FieldByName(QStringLiteral("FIRMAADI")).AsString())
                              .left(128));
        set("VADE", value("VADE"));
        set("EVRAKID", value("ID"));
        set("SIRANO", FLineCount);
        set("PARABIRIMI", value("PARABIRIMI"));
        set("DOVIZID", value("DOVIZID"));
        set("TUTARI", value("TUTARI"));
        set("PORTFOYNO", value("PORTFOYNO"));
        set("OLDSTATUS", value("STATUS"));
        set("KUR", kur.Satis);
        set("EDITSTATUS", int(esAdded));
        detayQ->Post();
    } catch (...) {
        // Without this a failed post would leave the flag off, and the next insert would give a
        // blank line instead of the picker.
        FIntercept = true;
        throw;
    }
    ++FLineCount;
    FIntercept = true;
    // A null field enables saving and line removal but returns before the amount is looked at, so
    // the total is recalculated separately.
    detayDSDataChange(*detayQ, nullptr);
    RecalculateTotal();
}

QString TbankaEvrakBaseFrm::EvrakTableName(int islem)
{
    // An empty name marks an unknown kind, which PostStatuses skips.
    switch (islem) {
    case 1: return QStringLiteral("TBLCEKGIRIS");
    case 2: return QStringLiteral("TBLSENETGIRIS");
    case 3: return QStringLiteral("TBLVISAGIRIS");
    case 4: return QStringLiteral("TBLSAHSICEK");
    case 5: return QStringLiteral("TBLSAHSISENET");
    case 6: return QStringLiteral("TBLSAHSIVISA");
    default: return QString();
    }
}

QString TbankaEvrakBaseFrm::CariDetayTableName() const
{
    // The const_cast is needed because GetModulNo is not const. An empty result makes PostStatuses
    // do nothing for that module.
    switch (const_cast<TbankaEvrakBaseFrm*>(this)->GetModulNo()) {
    case 41: case 79: return QStringLiteral("TBLCARIGIRISDETAY");
    case 42: return QStringLiteral("TBLCARICIKISDETAY");
    default: return QString();
    }
}

// --- the three documents ---------------------------------------------------------------------

TbankaTahsilatFrm::TbankaTahsilatFrm(QWidget* parent) : TbankaEvrakBaseFrm(parent)
{
    setObjectName(QStringLiteral("TbankaTahsilatFrm"));
    setWindowTitle(QStringLiteral("Bankadan Tahsilat"));
    FMainTableName = QStringLiteral("TBLBANKATAHSILAT");
    FDetayTableName = QStringLiteral("TBLBANKATAHSILATDETAY");
}

bool TbankaTahsilatFrm::AddEvrakLines()
{
    // Cheques and bonds must be in state 7, the one TbankaTakasFrm gives, so they pass through
    // clearing first; kind 3 is taken straight from state 0.
    return ChooseAndSelect(etBankaTahsil, {{1, 7}, {2, 7}, {3, 0}}, false);
}

TbankaOdemeFrm::TbankaOdemeFrm(QWidget* parent) : TbankaEvrakBaseFrm(parent)
{
    setObjectName(QStringLiteral("TbankaOdemeFrm"));
    setWindowTitle(QStringLiteral("Bankadan Ödeme"));
    FMainTableName = QStringLiteral("TBLBANKAODEME");
    FDetayTableName = QStringLiteral("TBLBANKAODEMEDETAY");
}

bool TbankaOdemeFrm::AddEvrakLines()
{
    // All three kinds are offered in state 0 and limited to this bank; the save moves them to 1.
    return ChooseAndSelect(etBankaOdeme, {{4, 0}, {5, 0}, {6, 0}}, false);
}

TbankaTakasFrm::TbankaTakasFrm(QWidget* parent) : TbankaEvrakBaseFrm(parent)
{
    setObjectName(QStringLiteral("TbankaTakasFrm"));
    setWindowTitle(QStringLiteral("Takas Bordrosu"));
    FMainTableName = QStringLiteral("TBLBANKATAKAS");
    FDetayTableName = QStringLiteral("TBLBANKATAKASDETAY");
}

bool TbankaTakasFrm::AddEvrakLines()
{
    // Documents of all banks are offered.
    return ChooseAndSelect(etTakas, {{1, 0}, {2, 0}}, true);
}

bool TbankaTakasFrm::CanDeleteLine()
{
    if (!detayQ->Active() || detayQ->IsEmpty())
        return false;
    const QString sql = QStringLiteral("Select STATUS From TUMEVRAKLAR WHERE  ISLEM = %1 AND EVRAKID = %2")
                            .arg(detayQ->FieldByName(QStringLiteral("ISLEM")).AsInteger())
                            .arg(detayQ->FieldByName(QStringLiteral("EVRAKID")).AsInteger());
    // The state is read from the database, not from the line, because a Tahsilat may have moved
    // the document from 7 to 1 since this line was saved.
    return GetDataMod()->GetDBValue(sql, tempQ).toInt() != 1;
}

}  // namespace zd
