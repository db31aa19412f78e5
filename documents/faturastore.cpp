/*
 * Copies a stored document into the work tables, keeps its totals and writes it back. LoadDocument
 * fills the work tables, OpenDocument then opens them and recalculates without marking lines as
 * changed. Saving runs through StoreDocument in two steps, header before lines, and
 * WriteLineBuffers must come first because it brings the work table level with memory and reports
 * which loaded lines now differ. INDEXID identifies a line in the work table, ID the same line in
 * the stored one, and EDITSTATUS tells whether it is to be inserted, updated, deleted or left
 * alone.
 */
#include "documents/faturabaseform.h"

#include "documents/documentposting.h"
#include "documents/dataseteditscope.h"
#include "documents/documentstore.h"
#include "documents/hareketsql.h"
#include "framework/data/basedatamod.h"
#include "framework/data/basetable.h"
#include "framework/forms/baseeditdialog.h"
#include "framework/messages/messages.h"
#include "framework/operations/pickers.h"
#include "masterdata/sqlbase/dbsqls.h"
#include "platform/db/ownerfile.h"
#include "platform/db/query.h"
#include "platform/text/paths.h"
#include "platform/text/sqltext.h"

#include <QHash>
#include <QMap>
#include <QSet>
#include <algorithm>
#include <cmath>
#include <optional>

// Copying a stored line-item document into the work tables and writing it back.
namespace zd {

namespace {

// The form's builder set to a stored table for one statement, as it was afterwards.
class StoredTableScope {
public:
    // The old name and temp flag are read in the initializer list, before the body overwrites
    // them. The destructor puts them back also when a statement throws, so the shared builder does
    // not stay aimed at a stored table. The table is only borrowed and must outlive the scope.
    StoredTableScope(TBaseTable& table, const QString& name)
        : FTable(table), FName(table.TableName()), FTemp(table.TempTable())
    {
        table.SetTempTable(false);
        table.SetTableName(name);
    }
    ~StoredTableScope()
    {
        FTable.SetTableName(FName);
        FTable.SetTempTable(FTemp);
    }
    StoredTableScope(const StoredTableScope&) = delete;
    StoredTableScope& operator=(const StoredTableScope&) = delete;

private:
    TBaseTable& FTable;
    QString FName;
    bool FTemp;
};

void DisableAll(TBaseTable& table, const QStringList& names)
{
    for (const QString& name : names)
        table.DisableField(name);
}

// Equal to the precision the columns keep.
bool SameNumber(double x, double y)
{
    // The tolerance grows with the larger value but never falls below 1e-9: around 1000000 a
    // difference of 0.0005 still counts as equal, since 0.001 is allowed there.
    return std::fabs(x - y) <= 1e-9 * std::max({1.0, std::fabs(x), std::fabs(y)});
}

// Null counts as zero or empty.
bool SameValue(const QVariant& a, const QVariant& b)
{
    // Values holding real numbers are compared directly. Otherwise both sides are tried as
    // numbers, with null standing for 0, so null equals "0". If one side is neither null nor
    // numeric, the texts are compared, and there null equals an empty string.
    double heldA = 0, heldB = 0;
    if (ReadHeldNumber(a, &heldA) && ReadHeldNumber(b, &heldB))
        return SameNumber(heldA, heldB);
    bool numberA = false, numberB = false;
    const double x = a.isNull() ? 0 : a.toDouble(&numberA);
    const double y = b.isNull() ? 0 : b.toDouble(&numberB);
    if ((numberA || a.isNull()) && (numberB || b.isNull()))
        return SameNumber(x, y);
    return a.toString() == b.toString();
}

}  // namespace

// --- copy and opening -----------------------------------------------------------------------

void TFaturaBaseForm::UseTypeTables()
{
    // A type without a header table of its own keeps the table names already set.
    if (FaturaHeaderTable(FFaturaType).isEmpty())
        return;
    FMainTableName = FaturaHeaderTable(FFaturaType);
    FDetayTableName = FaturaLineTable(FFaturaType);
}

void TFaturaBaseForm::LoadDocument()
{
    UseTypeTables();
    TFaturaCopy copy;
    copy.mainTable = FMainTableName;
    copy.detayTable = FDetayTableName;
    copy.baslikTemp = BaslikTableName();
    copy.detayTemp = DetayTableName();
    copy.belgeId = FBelgeID;
    copy.bakiyeText = BakiyeText(FCariKart.Bakiye, 2);
    copy.localCurrency = LocalCurrencySymbol();
    copy.miktarField = FMiktarFieldName;
    copy.extraBaslikFields = GetExtraBaslikFields();
    copy.extraBaslikSelect = GetExtraBaslikSelect();
    copy.extraBaslikJoin = GetExtraBaslikJoin();
    copy.extraDetayJoin = GetExtraDetayJoin();
    copy.detayInsertFields = GetDetayInsertFields();
    copy.detaySelectFields = GetDetaySelectFields();
    // The header is copied before the lines, and the first statement that fails ends the loading,
    // so a document is not opened with only part of its data.
    for (const QString& sql : {HeaderCopySQL(*Table(), copy), LinesCopySQL(*Table(), copy)}) {
        if (!ExecSQL(sql)) {
            // The data module has shown the server's message.
            DbError error(QStringLiteral("Belge Yüklenemedi"), sql);
            // Marking the error as reported tells handlers further up that the user has already
            // seen a message.
            error.SetReported();
            throw error;
        }
    }
}

void TFaturaBaseForm::OpenDocument()
{
    ThareketForm::OpenDocument();
    OpenSQL(TevkifatOranlariSQL(*Table()), tevkifatQ);
    OpenSQL(QStringLiteral("SELECT ID, KOD, ACIKLAMA FROM TBLRENKLER"), renklerQ);
    OpenSQL(QStringLiteral("SELECT ID, KOD, ACIKLAMA FROM TBLBEDENLER"), bedenlerQ);
    OpenSQL(QStringLiteral("SELECT ID, ACIKLAMA FROM TBLAMBALAJ"), ambalajQ);
    // Every line's amounts from its stored quantity, price and discounts; a line becomes
    // changed only when the save finds it differs from its stored row. A new document's
    // first show recalculates once its first line is added.
    if (FFaturaShown || FBelgeID != -1)
        RecalculateUnmarked();
    detayQ->First();
    // Set one above the number of records: a document opened with 3 lines starts at 4.
    FLineCount = detayQ->RecordCount() + 1;
}

void TFaturaBaseForm::RecalculateUnmarked()
{
    // With BeforePost detached, the posts made while recalculating skip the handler, so merely
    // opening a document does not turn its lines into changed ones.
    DetachedEvent<std::function<void(TDataSet&)>> posting(detayQ->BeforePost);
    RecalculateDocument();
}

bool TFaturaBaseForm::IsUsedInClosing()
{
    const TFaturaTypeTraits& traits = FaturaTypeTraits(FFaturaType);
    // Types that cannot be closed are answered without a query.
    return traits.closable && GetFaturaKapatCount(traits.kapatIslem, traits.kapatBelgeTipi, FBelgeID) > 0;
}

bool TFaturaBaseForm::IsConverted()
{
    switch (FFaturaType) {
    case ftAlinanSiparis: case ftVerilenSiparis: case ftSatisIrsaliyesi: case ftAlisIrsaliyesi:
    case ftSatisIadeIrsaliyesi: case ftAlisIadeIrsaliyesi:
        // The stored header, whichever columns the window copies.
        return FBelgeID != -1 && GetDataMod()->GetDBValue(QStringLiteral("SELECT FATURALASTI FROM ") + FMainTableName +
                                                          QStringLiteral(" WHERE KARTNO = ") + QString::number(FBelgeID),
                                                          tempQ).toInt() == 1;
    default:
        return false;
    }
}

// --- totals after a deletion -----------------------------------------------------------------

void TFaturaBaseForm::RecalculateTotals()
{
    // Both totals are cleared before the check, so with a closed dataset they read zero and not
    // the sums of an earlier run.
    FSatirToplami = FKDVToplami = 0;
    if (!detayQ->Active() || !baslikQ->Active())
        return;
    const double headerKur = Baslik(QStringLiteral("KUR")).AsFloat();
    // A missing or negative rate counts as 1, which keeps the divisions below defined and treats
    // the amounts as local money.
    const double rate = headerKur <= 0 ? 1 : headerKur;
    const double cariKur = FCariDovizKuru > 0 ? FCariDovizKuru : 1;
    double sum = 0;
    {
        // Line events and controls are off while the cursor walks the rows, and the record is
        // restored before the block ends, so the window sees neither the movement nor the single
        // writes.
        DetachedLineEvents detached(*detayQ);
        ControlsGuard controls(*detayQ);
        const int recNo = detayQ->RecNo();
        const auto field = [this](const char* name) { return detayQ->FindField(QLatin1String(name)); };
        TField* status = field("EDITSTATUS");
        TField* kur = field("KUR");
        TField* tutar = field("TUTAR");
        TField* kdv = field("KDVTUTARI");
        for (int row = 1; row <= detayQ->RecordCount(); ++row) {
            detayQ->SetRecNo(row);
            // Deleted lines and lines without a rate or amount add nothing, and their two currency
            // columns are left as they were.
            if (status->AsInteger() == esDeleted || kur->IsNull() || tutar->IsNull())
                continue;
            // The line's amount goes to local money first and from there to the other currencies:
            // 100 at a rate of 30 is 3000, and with a header rate of 40 its BELGEDOVIZTUTARI is
            // 75. Tax is added to the sum as it stands, so 600 of tax makes 3600, and the header
            // shows 90.
            const double amount = tutar->AsFloat() * kur->AsFloat();
            FSatirToplami += amount;
            FKDVToplami += kdv ? kdv->AsFloat() : 0;
            sum += amount + (kdv ? kdv->AsFloat() : 0);
            // WriteBuffer changes only the row in memory. These values reach the work table when
            // WriteLineBuffers collects the written fields at the save.
            Detay(QStringLiteral("BELGEDOVIZTUTARI")).WriteBuffer(amount / rate);
            Detay(QStringLiteral("CARIDOVIZTUTARI")).WriteBuffer(amount / cariKur);
        }
        detayQ->SetRecNo(recNo);
    }
    DetachedEvent<std::function<void(TDataSet&, TField*)>> detached(baslikQ->OnDataChange);
    // The header is edited without its reaction and not posted here; StoreDocument posts it. A sum
    // of zero or less is shown as 0.
    EditRow(*baslikQ);
    Baslik(QStringLiteral("TUTARI")).SetValue(sum > 0 ? sum / rate : 0.0);
    Baslik(QStringLiteral("CARIDOVIZTUTARI")).SetValue(sum > 0 ? sum / cariKur : 0.0);
    belgeGrid->LayoutChanged();
}

// --- store -----------------------------------------------------------------------------------

void TFaturaBaseForm::InsertDocument()
{
    StoreDocument(false);
}

void TFaturaBaseForm::UpdateDocument()
{
    StoreDocument(true);
}

// Runs one part of the save and turns a standard exception into a TReportedSaveError, after
// keeping the statement in a file and showing the message. Because it throws again, a failed
// header step also keeps the line step from starting.
void TFaturaBaseForm::RunStoreStep(const QString& fileName, const QString& caption, const std::function<void()>& step)
{
    try {
        step();
    } catch (const std::exception& error) {
        const auto* db = dynamic_cast<const DbError*>(&error);
        // An error that carries no statement of its own is recorded with the builder's current
        // text, which is why each step clears the builder first: it must not show a statement from
        // earlier work.
        const QString sql = db && !db->Sql().isEmpty() ? db->Sql() : Table()->Text();
        // The statements hold customer data.
        if (db && !db->Reported())
            WriteOwnerOnlyFile(TBaseDataModule::FailedSqlFileName(), sql.toUtf8(), false);
        WriteOwnerOnlyFile(ProgramFilePath(fileName), sql.toUtf8(), false);
        ShowErrorBox(QStringLiteral("Hata"), caption + ErrorText(error));
        throw TReportedSaveError(caption + ErrorText(error));
    }
}

void TFaturaBaseForm::ExecStored(const QString& sql)
{
    // ExecSQL reports failure by its result. Raising it as an exception that carries the statement
    // lets RunStoreStep record exactly what failed.
    if (!ExecSQL(sql))
        throw DbError(QStringLiteral("Yazılamadı"), sql);
}

// Line amounts recomputed in memory (a header rate or sub-discount changes every line) reach
// the work table, which then equals the window's lines again; a loaded line whose stored
// columns now differ from its stored row is then stored as changed. The document's number
// goes into the same statements: each is one more pass rewriting every line.
QSet<qint64> TFaturaBaseForm::WriteLineBuffers(int faturaId)
{
    // Returns the INDEXID of the loaded lines that turned out changed. Their EDITSTATUS is updated
    // in the work table but not in detayQ, so StoreDocument needs this set to know about them.
    QSet<qint64> changed;
    if (!detayQ->Active() || detayQ->IsEmpty())
        return changed;
    Connection& conn = GetDataMod()->conn();
    const QStringList display = LineDisplayColumns();
    const TField* indexField = detayQ->FindField(QStringLiteral("INDEXID"));
    const TField* statusField = detayQ->FindField(QStringLiteral("EDITSTATUS"));
    if (!indexField || !statusField)
        return changed;
    const TField* idField = detayQ->FindField(QStringLiteral("ID"));
    const TField* faturaField = detayQ->FindField(QStringLiteral("FATURAID"));
    const QVariant faturaValue = faturaId;
    // The stored lines by ID, and the column each compared field has in them.
    QHash<qint64, QVariantList> storedRows;
    // A column number of -1 means the field is not compared: it has no stored counterpart, is for
    // display only, or is the work table's own key or state.
    QList<int> storedColumn(detayQ->FieldCount(), -1);
    if (FBelgeID != -1 && idField) {
        const ResultSet stored = conn.Fetch(QStringLiteral("SELECT * FROM ") + FDetayTableName +
                                                QStringLiteral(" WHERE FATURAID = :NO"),
                                            {{QStringLiteral("NO"), FBelgeID}});
        int storedId = -1;
        for (int c = 0; c < stored.columns.size(); ++c) {
            // Names are put in upper case because the server may return another case, and the
            // comparisons with ID and with the display columns are exact.
            const QString name = stored.columns[c].name.toUpper();
            if (name == QLatin1String("ID"))
                storedId = c;
            const TField* field = detayQ->FindField(name);
            if (field && field != indexField && field != statusField && !display.contains(name))
                storedColumn[field->Index()] = c;
        }
        for (const QVariantList& row : stored.rows)
            if (storedId >= 0)
                storedRows.insert(row.value(storedId).toLongLong(), row);
    }
    // Only the cells written in memory, and the state where it moves; rows that write the
    // same fields share one statement.
    QMap<QList<int>, QList<QVariantList>> updates;
    const int statusIndex = statusField->Index();
    const int keyIndex = indexField->Index();
    const int faturaIndex = faturaField ? faturaField->Index() : -1;
    QList<int> written;  // the row's, its room kept from row to row
    for (int row = 0; row < detayQ->RecordCount(); ++row) {
        const int loaded = int(statusField->LargeIntOf(detayQ->RawValueAt(row, statusIndex)));
        int status = loaded;
        const auto stored = idField && !storedRows.isEmpty()
                                ? storedRows.constFind(detayQ->RawValueAt(row, idField->Index()).toLongLong())
                                : storedRows.cend();
        // Only a line still in the loaded state is compared; an added or already changed one keeps
        // its state. The first difference changes status, which also ends the loop. A line without
        // a stored row is not compared at all.
        for (int f = 0; status == esLoaded && stored != storedRows.cend() && f < storedColumn.size(); ++f)
            if (storedColumn[f] >= 0 && !SameValue(detayQ->RawValueAt(row, f), stored->value(storedColumn[f])))
                status = esChanged;
        detayQ->WrittenFields(row, written);
        // Key and state are taken out because they are appended separately at the end of each
        // row's values.
        written.removeOne(keyIndex);
        written.removeOne(statusIndex);
        // The document number joins the row only where it differs and is not listed yet. It goes
        // in at its sorted place, so {3, 9} with index 5 becomes {3, 5, 9}; rows with the same
        // fields then share the same map key whatever way the field got there.
        if (faturaField && !written.contains(faturaIndex) &&
            faturaField->LargeIntOf(detayQ->RawValueAt(row, faturaIndex)) != faturaId)
            written.insert(std::lower_bound(written.cbegin(), written.cend(), faturaIndex), faturaIndex);
        if (written.isEmpty() && status == loaded)
            continue;
        if (status != loaded)
            changed << detayQ->RawValueAt(row, keyIndex).toLongLong();
        QVariantList values;
        values.reserve(written.size() + 2);
        // The number is taken from the parameter and not from the buffer, which may still hold the
        // old one.
        for (const int f : written)
            values << (f == faturaIndex ? faturaValue : detayQ->RawValueAt(row, f));
        // State and key come last, in that order, to match the column list built below, where
        // EDITSTATUS closes the columns and INDEXID is named as the key.
        values << status << detayQ->RawValueAt(row, keyIndex);
        auto group = updates.find(written);
        if (group == updates.end())
            group = updates.insert(written, {});
        group->append(std::move(values));
    }
    for (auto group = updates.cbegin(); group != updates.cend(); ++group) {
        QStringList columns;
        for (const int f : group.key())
            columns << detayQ->Fields(f).FieldName().toUpper();
        columns << QStringLiteral("EDITSTATUS");
        conn.UpdateByKey(DetayTableName(), columns, QStringLiteral("INDEXID"), group.value());
    }
    return changed;
}

// Saves a new document under FIslemNo or an existing one under FBelgeID. The counter and the
// changed set are filled in the header step and used in the line step, so the two steps cannot
// change places.
void TFaturaBaseForm::StoreDocument(bool stored)
{
    Connection& conn = GetDataMod()->conn();
    TBaseTable& builder = *Table();
    const int kartNo = stored ? FBelgeID : FIslemNo;
    const TFaturaTypeTraits& traits = FaturaTypeTraits(FFaturaType);
    std::optional<StokSayac> counter;
    QSet<qint64> changed;
    RunStoreStep(QStringLiteral("FaturaBaslik.SQL"), QStringLiteral("Başlık bilgileri saklanamadı\r\n"), [&] {
        builder.Clear();
        changed = WriteLineBuffers(kartNo);
        // Also the lines the window no longer shows (deleted ones).
        ExecStored(QStringLiteral("Update ") + DetayTableName() + QStringLiteral(" SET FATURAID = ") + QString::number(kartNo) +
                   QStringLiteral(" WHERE FATURAID IS NULL OR FATURAID <> ") + QString::number(kartNo));
        const TField* islemTipi = baslikQ->FindField(QStringLiteral("ISLEMTIPI"));
        // The movement kind is looked up only for types whose counter depends on it; for the
        // others, and without an ISLEMTIPI field, giris is false.
        const bool giris = traits.stockCounter == StockCounter::ByMovementKind && islemTipi &&
                           IsGirisKind(conn, islemTipi->Value());
        counter = LineCounter(FFaturaType, giris);
        // The old posting is taken back before the header's new values are posted, and
        // PostDocument follows further down. A new document is only posted; an edited one of a
        // type without repostOnEdit goes through neither.
        if (stored && traits.repostOnEdit)
            ReverseDocument();
        const QDateTime tarih = Baslik(QStringLiteral("TARIH")).AsDateTime();
        DetachedEvent<std::function<void(TDataSet&, TField*)>> detached(baslikQ->OnDataChange);
        EditRow(*baslikQ);
        // Year and month are derived from TARIH at each save, so a date moved to March also sets
        // AY to 3.
        Baslik(QStringLiteral("YIL")).SetValue(tarih.date().year());
        Baslik(QStringLiteral("AY")).SetValue(tarih.date().month());
        if (!stored)
            Baslik(QStringLiteral("KARTNO")).SetValue(FIslemNo);
        baslikQ->Post();
        if (!stored || traits.repostOnEdit)
            PostDocument();
        // Opened only now, so that reversing and posting still find the builder with its usual
        // table. It closes with the step, also after an error.
        StoredTableScope table(builder, FMainTableName);
        // CopyFrom comes first, as the fields must be in the builder before the display columns
        // can be switched off.
        builder.CopyFrom(*baslikQ);
        DisableAll(builder, HeaderDisplayColumns(FFaturaType));
        if (stored) {
            // The key serves as the condition of the update and must not be among the columns it
            // sets.
            builder.DisableField(QStringLiteral("KARTNO"));
            DisableBaslikFields(true);
            builder.UpdateSQL(*baslikQ, QStringLiteral("KARTNO = ") + QString::number(FBelgeID));
        } else {
            DisableAll(builder, HeaderInsertOffColumns());
            builder.InsertSQL(*baslikQ, QStringLiteral("CARIID"), QString::number(FCariKart.KartNo));
        }
        ExecStored(builder.Text());
    });
    RunStoreStep(QStringLiteral("FaturaHareket.SQL"), QStringLiteral("Hareket bilgileri saklanamadı\r\n"), [&] {
        builder.Clear();
        StoredTableScope table(builder, FDetayTableName);
        // The window's lines equal the work table's now, so they are stored from memory;
        // the lines deleted in the window are read from the work table by their state.
        builder.CopyFrom(*detayQ);
        DisableAll(builder, LineDisplayColumns());
        // Only an existing document can have lines to delete from the stored table; those removed
        // from a new one were never written there. Lines without a stock are left out, as they are
        // not stored either.
        const ResultSet deleted =
            stored ? conn.Fetch(QStringLiteral("SELECT INDEXID, ID FROM ") + DetayTableName() +
                                QStringLiteral(" WHERE EDITSTATUS = ") + QString::number(esDeleted) +
                                QStringLiteral(" AND STOKID >= 1"))
                   : ResultSet();
        // In the work table's order: the shown row, or -1 and the deleted line's ID.
        struct Entry {
            qint64 indexId;
            int row;
            QString id;
        };
        QList<Entry> entries;
        const TField& indexId = detayQ->FieldByName(QStringLiteral("INDEXID"));
        for (int row = 0; row < detayQ->RecordCount(); ++row)
            entries << Entry{detayQ->RawValueAt(row, indexId.Index()).toLongLong(), row, QString()};
        for (const QVariantList& line : deleted.rows)
            entries << Entry{line.value(0).toLongLong(), -1, line.value(1).toString()};
        // Deleted and shown lines are merged by INDEXID: with 1 and 3 shown and 2 deleted, the
        // delete runs between the other two.
        std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) { return a.indexId < b.indexId; });
        QList<StokMiktari> counted;
        // Where the server can, the added lines go from the work table, which equals the
        // window's lines now, to the stored table in one statement: a new document's are the
        // rows the window shows, an edit's are named.
        const QString addedInsert = builder.InsertSelectSQL(
            DetayTableName(), stored ? QStringLiteral("INDEXID IN (%1) ORDER BY INDEXID")
                                     : QStringLiteral("EDITSTATUS <> %1 AND STOKID >= 1 ORDER BY INDEXID").arg(esDeleted));
        QList<qint64> added;
        const TField& stokId = detayQ->FieldByName(QStringLiteral("STOKID"));
        const TField& status = detayQ->FieldByName(QStringLiteral("EDITSTATUS"));
        const TField& lineId = detayQ->FieldByName(QStringLiteral("ID"));
        const TField& miktar = detayQ->FieldByName(QStringLiteral("MIKTARI"));
        const TField& carpan = detayQ->FieldByName(QStringLiteral("CARPAN"));
        TField& faturaId = detayQ->FieldByName(QStringLiteral("FATURAID"));
        // The cursor moves, unseen, only to the lines written from memory.
        std::optional<DetachedLineEvents> detachedLines;
        std::optional<ControlsGuard> controls;
        const int recNo = detayQ->RecNo();
        const auto visit = [&](int row) {
            if (!controls) {
                detachedLines.emplace(*detayQ);
                controls.emplace(*detayQ);
            }
            detayQ->SetRecNo(row + 1);
            // WriteLineBuffers put the number into the work table only, so the buffer needs it too
            // before a statement is built from the current record.
            faturaId.WriteBuffer(kartNo);
        };
        for (const Entry& entry : entries) {
            if (entry.row < 0) {
                builder.Clear();
                builder.Add(QStringLiteral("DELETE FROM ") + FDetayTableName + QStringLiteral(" WHERE ID = ") + entry.id);
                ExecStored(builder.Text());
                continue;
            }
            const auto cell = [&](const TField& field) -> const QVariant& {
                return detayQ->RawValueAt(entry.row, field.Index());
            };
            // A line without a stock, such as an empty last one, is neither stored nor counted.
            const int stok = int(stokId.LargeIntOf(cell(stokId)));
            if (stok < 1)
                continue;
            // In a new document each line is an insert, whatever its state says. In an edit the
            // changed set goes before the state in memory, which still reads as loaded for those
            // lines.
            const int state = !stored                          ? int(esAdded)
                              : changed.contains(entry.indexId) ? int(esChanged)
                                                                : int(status.LargeIntOf(cell(status)));
            if (state == esAdded && !addedInsert.isEmpty()) {
                added << entry.indexId;
            } else if (state == esAdded) {
                visit(entry.row);
                builder.InsertSQL(*detayQ);
                ExecStored(builder.Text());
            } else if (state == esChanged) {
                // The visit must come before the statement is built: both the values and lineId
                // are read from the current record, and a wrong record would update another line.
                visit(entry.row);
                builder.UpdateSQL(*detayQ, QStringLiteral("ID = ") + lineId.AsString());
                ExecStored(builder.Text());
            }
            // Lines that needed no write are counted as well; deleted ones left the loop above.
            if (counter)
                counted << StokMiktari{stok,
                                       LineBaseQuantity(miktar.FloatOf(cell(miktar)), carpan.FloatOf(cell(carpan)))};
        }
        if (controls)
            detayQ->SetRecNo(recNo);
        // The collected inserts run once, after the deletes and updates. For a new document the
        // list only tells whether there is anything to insert, as its condition already selects
        // the rows.
        if (!added.isEmpty())
            ExecStored(stored ? addedInsert.arg(SqlNumberList(added)) : addedInsert);
        // Comes last, so a line that cannot be written throws before any stock counter moves.
        if (counter)
            PostStokSayaclari(conn, builder, *counter, +1, counted);
    });
}

}  // namespace zd
