/*
 * Moves a voucher's cheques, bonds and cards between their stored tables and the window's work
 * tables, and plans the state changes of the documents its lines carry. A load copies stored rows
 * into a work table as unchanged; a save writes them back by EDITSTATUS, after checking that
 * edited or deleted cheques and bonds still stand in portfolio. State moves are gathered in a plan
 * from the added or deleted lines and carried out by ApplyStates. Failures leave as exceptions, so
 * the surrounding save can be undone.
 */
#include "finance/vouchers/finansbase.h"

#include "finance/portfolio/portfoydurum.h"
#include "finance/vouchers/finanskinds.h"
#include "finance/vouchers/finanssql.h"
#include "framework/data/basedatamod.h"
#include "framework/data/basetable.h"
#include "framework/messages/messages.h"
#include "platform/db/query.h"

#include <memory>

// The voucher's portfolio documents: loaded from and written to their stored tables, and the
// states of the documents its lines carry.
namespace zd {

namespace {

// The order is free, but EVRAKID must not come last: LoadDocumentRows finds it by the text
// "EVRAKID," with its comma. The same holds for the bond and card lists.
const QStringList kChequeColumns{"EVRAKID",   "BANKA",  "SUBE",         "HESAPNO", "BELGENO", "PORTFOYNO",
                                 "KESIDEYERI", "KESIDEEDEN", "TUTARI", "VADE",  "KESIDETARIHI", "KUR",
                                 "DOVIZID",   "SIRANO", "STATUS",       "EDITSTATUS", "KAYITTARIHI"};
const QStringList kBondColumns{"EVRAKID", "KESIDEYERI", "KESIDEEDEN", "KESIDETARIHI", "SEHIR",  "VERGIDAIRESI",
                               "VERGINOSU", "BELGENO",  "PORTFOYNO",  "ADRES1",       "ADRES2", "TUTARI",
                               "VADE",    "KUR",        "DOVIZID",    "SIRANO",       "STATUS", "EDITSTATUS",
                               "KAYITTARIHI"};
const QStringList kCardColumns{"EVRAKID", "PORTFOYNO", "BANKA",   "KARTADI", "KARTNOSU", "BELGENO",    "ONAYKODU",
                               "SONKULLANMATARIHI", "ISLEMTARIHI", "TUTARI", "TAKSITSAYISI", "SIRANO", "STATUS",
                               "EDITSTATUS", "KAYITTARIHI"};

// The line kind of a stored document table's documents, for the state checks; 0 for cards.
int StoredTableKind(const QString& table)
{
    // Cards fall through to 0, and WriteDocumentTable then skips the state check for them.
    if (table == QLatin1String("TBLCEKGIRIS"))
        return flCek;
    if (table == QLatin1String("TBLSENETGIRIS"))
        return flSenet;
    if (table == QLatin1String("TBLSAHSICEK"))
        return flSahsiCek;
    if (table == QLatin1String("TBLSAHSISENET"))
        return flSahsiSenet;
    return 0;
}

}  // namespace

// --- load ------------------------------------------------------------------------------------

void TfinansBaseForm::LoadChequeRows()
{
    LoadDocumentRows(CeklerTableName(), kChequeColumns.join(u','), QStringLiteral("TBLCEKGIRIS"),
                     QStringLiteral("TBLSAHSICEK"), flCek, flSahsiCek);
}

void TfinansBaseForm::LoadBondRows()
{
    LoadDocumentRows(SenetlerTableName(), kBondColumns.join(u','), QStringLiteral("TBLSENETGIRIS"),
                     QStringLiteral("TBLSAHSISENET"), flSenet, flSahsiSenet);
}

void TfinansBaseForm::LoadCardRows()
{
    LoadDocumentRows(VisalarTableName(), kCardColumns.join(u','), QStringLiteral("TBLVISAGIRIS"),
                     QStringLiteral("TBLSAHSIVISA"), flVisa, flSahsiVisa);
}

void TfinansBaseForm::LoadDocumentRows(const QString& tempTable, const QString& columns, const QString& received,
                                       const QString& own, int receivedKind, int ownKind)
{
    // The select list is the insert list with two names swapped, so both keep the same column
    // order: the stored ID lands in EVRAKID, and the constant 0 lands in EDITSTATUS to mark the
    // row as unchanged. STATUS itself stays a real column, since the longer name is what gets
    // replaced.
    QString select = columns;
    select.replace(QStringLiteral("EVRAKID,"), QStringLiteral("ID,")).replace(QStringLiteral("EDITSTATUS"), QStringLiteral("0"));
    const QString belgeId = QString::number(FBelgeID);
    const auto from = [&](const QString& table) {
        return QStringLiteral(" SELECT ") + select + QStringLiteral(" FROM ") + table + u' ' +
               Table()->WithIndex(table + QStringLiteral("_BASLIKID"));
    };
    // Matches one line kind exactly. The callers pass flCek or flSenet for received documents, so
    // the lines of kind flCiroCek and flCiroSenet bring no row into the work table; ShowLineDetail
    // opens those documents by EVRAKID instead.
    const auto byLines = [&](int kind) {
        return QStringLiteral(" WHERE ID IN (Select EVRAKID FROM ") + FDetayTableName + QStringLiteral(" WHERE ISLEM = ") +
               QString::number(kind) + QStringLiteral(" AND BASLIKID = ") + belgeId + u')';
    };
    QString sql = QStringLiteral("INSERT INTO ") + tempTable + u'(' + columns + u')';
    if (FFinansType == ftCariGiris)
        sql += from(received) + QStringLiteral(" WHERE BASLIKID = ") + belgeId;
    else
        sql += from(received) + byLines(receivedKind) + QStringLiteral(" UNION ALL") + from(own) +
               (FFinansType == ftCariCikis ? QStringLiteral(" WHERE BASLIKID = ") + belgeId : byLines(ownKind));
    Run(sql);
}

// --- save ------------------------------------------------------------------------------------

void TfinansBaseForm::WriteDocumentTable(const QString& storedTable, const QString& tempTable)
{
    // Done before the rows are read, so that the edited rows fetched next already carry the
    // voucher's number.
    Run(QStringLiteral("Update ") + tempTable + QStringLiteral(" SET BASLIKID = ") + QString::number(FIslemNo));
    std::unique_ptr<TQuery> rows(GetDataMod()->CreateQ());
    // Only edited and removed rows are written one by one; the added ones go in one insert.
    OpenSQL(QStringLiteral("Select * from ") + tempTable + QStringLiteral(" WHERE EDITSTATUS IN(2, 3)"), rows.get());
    const int kind = StoredTableKind(storedTable);
    TPortfoyDurumlari checks;
    for (rows->First(); !rows->Eof(); rows->Next()) {
        const int editStatus = rows->FieldByName(QStringLiteral("EDITSTATUS")).AsInteger();
        const int evrakId = rows->FieldByName(QStringLiteral("EVRAKID")).AsInteger();
        // A row with no EVRAKID was never stored, so there is no state to compare. The plan built
        // here only expects states and moves nothing.
        if (kind != 0 && evrakId > 0 && (editStatus == esChanged || editStatus == esDeleted))
            checks.Bekle(kind, evrakId, {psPortfoyde});
    }
    // Stands before the first write to the stored table and outside the try block, so a refusal
    // keeps its own message instead of being reported as a failed detail step.
    ApplyStates(checks);

    auto inserts = CreateTableBuilder(GetDataMod()->ServerType());
    auto updates = CreateTableBuilder(GetDataMod()->ServerType());
    // Both builders take their columns from the work table, so those that exist only there or are
    // keys must be switched off: EVRAKID serves as the stored ID in the WHERE clause, and
    // EDITSTATUS steers this loop. The SAHSI tables are written without CIROEDEN too.
    for (auto* builder : {inserts.get(), updates.get()}) {
        builder->SetTableName(storedTable);
        builder->CopyFrom(*rows);
        for (const char* column : {"ID", "EDITSTATUS", "SAHSI", "EVRAKID"})
            builder->DisableField(QLatin1String(column));
        if (storedTable.contains(QLatin1String("SAHSI")))
            builder->DisableField(QStringLiteral("CIROEDEN"));
    }
    updates->DisableField(QStringLiteral("STATUS"));
    QString statement;
    try {
        // New documents go in one statement: a series of a thousand cheques is one insert.
        statement = AddedRowsInsert(*inserts, storedTable, tempTable);
        GetDataMod()->conn().Execute(statement);
        for (rows->First(); !rows->Eof(); rows->Next()) {
            const QString evrakId = rows->FieldByName(QStringLiteral("EVRAKID")).AsString();
            // Without this, a row that needs no SQL, such as a deleted one that was never stored,
            // would run the previous row's statement again.
            statement.clear();
            switch (rows->FieldByName(QStringLiteral("EDITSTATUS")).AsInteger()) {
            case esChanged:
                updates->UpdateSQL(*rows, QStringLiteral("ID = ") + evrakId);
                statement = updates->Text();
                break;
            case esDeleted:
                if (evrakId.toInt() > 0)
                    statement = QStringLiteral("DELETE FROM ") + storedTable + QStringLiteral(" WHERE ID = ") + evrakId;
                break;
            default: break;
            }
            if (!statement.isEmpty())
                GetDataMod()->conn().Execute(statement);
        }
    } catch (const std::exception& error) {
        // The statement is declared outside the try block so that the one that failed can be
        // passed on here.
        FailStep(storedTable + QStringLiteral(".SQL"), statement, QStringLiteral("Detay bilgiler saklanamadı"), error);
    }
}

// On a payment voucher, where the given state is psCiro and the offered one psPortfoyde, a removed
// line expects {psCiro}, a newly picked one {psPortfoyde}, and one taken off and picked again
// {psCiro, psPortfoyde}. The last needs both, because the stored document may still be in the
// state this voucher gave it.
QList<int> TfinansBaseForm::ExpectedLineStates(bool removed, bool takenOff, int given, const QList<int>& offered)
{
    QList<int> expected;
    if (removed || takenOff)
        expected << given;
    if (!removed)
        expected << offered;
    return expected;
}

// Reads the lines deleted or added in this window and, for each one with a stored document, puts
// two entries in the plan: the states it may be in now, and the state it moves to. Lines without
// an EVRAKID have no stored document to move and are left out. Nothing is written until
// ApplyStates runs.
void TfinansBaseForm::AddLineStates(TPortfoyDurumlari& plan, const QList<int>& kinds, bool removed, int status,
                                    TDurumIzi iz)
{
    QStringList list;
    for (int kind : kinds)
        list << QString::number(kind);
    std::unique_ptr<TQuery> lines(GetDataMod()->CreateQ());
    OpenSQL(QStringLiteral("Select ISLEM, EVRAKID from ") + DetayTableName() + QStringLiteral(" WHERE EDITSTATUS = ") +
                QString::number(removed ? esDeleted : esAdded) + QStringLiteral(" AND EVRAKID > 0 AND ISLEM IN(") +
                list.join(u',') + QStringLiteral(") ORDER BY SIRANO"),
            lines.get());
    // Needed just for added lines: a document may sit on a deleted line and on a new one at once,
    // and that is how a second pick is recognised.
    const QList<int> takenOff = removed ? QList<int>() : LineDocuments(kinds, true);
    for (lines->First(); !lines->Eof(); lines->Next()) {
        const int islem = lines->FieldByName(QStringLiteral("ISLEM")).AsInteger();
        const int evrakId = lines->FieldByName(QStringLiteral("EVRAKID")).AsInteger();
        plan.Bekle(islem, evrakId,
                   ExpectedLineStates(removed, takenOff.contains(evrakId), PickedLineStatus(FFinansType),
                                      islem == flSahsiCek || islem == flSahsiSenet ? OwnDocumentStates(FFinansType)
                                                                                   : PortfolioDocumentStates(FFinansType)));
        plan.Tasi(islem, evrakId, status, iz);
    }
}

void TfinansBaseForm::SetReceivedStatus(TPortfoyDurumlari& plan, bool removed, int status)
{
    AddLineStates(plan, {flCek, flCiroCek, flSenet, flCiroSenet}, removed, status, TDurumIzi::Giris);
}

// The plain kinds flCek and flSenet are listed beside the endorsed ones because a settlement keeps
// the plain kind on the line of a picked document.
void TfinansBaseForm::SetIssuedStatus(TPortfoyDurumlari& plan, bool removed, int status)
{
    AddLineStates(plan, {flSahsiCek, flSahsiSenet, flCek, flCiroCek, flSenet, flCiroSenet}, removed, status,
                  TDurumIzi::Cikis);
}

// Turns a refused state into a TReportedSaveError after showing it, so a caller can tell that the
// user has seen the message. Other exceptions pass through untouched.
void TfinansBaseForm::ApplyStates(const TPortfoyDurumlari& plan)
{
    try {
        plan.Uygula(GetDataMod()->conn(), *Table());
    } catch (const TEvrakDurumuDegismis& refusal) {
        ShowErrorBox(TEvrakDurumuDegismis::Title(), refusal.Text());
        throw TReportedSaveError(refusal.Text());
    }
}

}  // namespace zd
