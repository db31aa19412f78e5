/*
 * Gives the bank document editors their common behaviour. The first show loads the document into
 * work tables, opens them and leaves the window unchanged; from then on the dataset events drive
 * everything. A line edit marks the line's EDITSTATUS, enables saving and, if the amount changed,
 * sums the lines into the header's TUTARI. Descendants supply the module, tables and line rules
 * through virtual methods, several of which do nothing here. FModulID, FBelgeID and FBanka should
 * be set before the window is shown, and FBelgeID -1 means a new document.
 */
#include "finance/bank/bankahareketform.h"

#include "finance/bank/bankasql.h"
#include "framework/commands/stdconst.h"
#include "framework/data/basedatamod.h"
#include "framework/data/basetable.h"
#include "framework/forms/baseeditdialog.h"
#include "framework/forms/editorparts.h"
#include "framework/messages/messages.h"
#include "framework/operations/operationhooks.h"
#include "framework/operations/pickers.h"
#include "framework/operations/readers.h"
#include "masterdata/currency/kurlar.h"
#include "platform/db/dberror.h"
#include "platform/db/query.h"
#include "platform/ui/cxgrid.h"
#include "platform/ui/verticalgrid.h"

#include <QTimer>

namespace zd {

TbankaHareketBaseFrm::TbankaHareketBaseFrm(QWidget* parent) : TlineEditorBase(parent)
{
    FBanka.ID = -1;
    BuildActions();
    BuildWindow();
    BuildToolbar();
    // The line dataset's OnDataChange is left out here on purpose; OpenDocument attaches it after
    // loading.
    baslikQ->OnDataChange = [this](TDataSet& d, TField* f) { baslikDSDataChange(d, f); };
    detayQ->OnNewRecord = [this](TDataSet& d) { detayQNewRecord(d); };
    detayQ->BeforePost = [this](TDataSet& d) { detayQBeforePost(d); };
    for (TQuery* query : {userFieldQ, userTableQ, belgeQ})
        SetConnection(query);
}

QString TbankaHareketBaseFrm::GetLayoutName() const
{
    return ModulAdi(FModulID);
}

// --- virtual operations ----------------------------------------------------------------------

void TbankaHareketBaseFrm::ShowLog()
{
    // A new document, with FBelgeID -1, has no log to show.
    if (FBelgeID >= 1)
        ShowDocumentLog(FModulID, FBelgeID);
}

void TbankaHareketBaseFrm::SaveLog()
{
    // New or existing is judged by FBelgeID at this moment, so a new document must be logged while
    // it is still -1.
    GetDataMod()->SaveLog(FModulID, FIslemNo, FBelgeID == -1 ? 1 : 2);
}

void TbankaHareketBaseFrm::NewDocument()
{
    // Writes the starting header row into the work table, with a reserved number and the selling
    // rate of the bank's currency. The stored table is not touched here.
    TKurBilgisi kur;
    GetKur(FBanka.DovizID, kur);
    const TNewDocumentNumber number = ReserveNewNumber(FModulID);
    TYeniBankaBasligi values;
    values.bankaKodu = FBanka.BankaKodu;
    values.bankaAdi = FBanka.BankaAdi;
    values.belgeNoLiteral = number.belgeNo;
    values.bankaId = FBanka.KartNo;
    values.kartNo = FIslemNo;
    values.kur = kur.Satis;
    if (!ExecSQL(NewBankaHeaderInsert(*Table(), FBaslikTable, values)))
        throw DbError(QStringLiteral("Belge başlığı hazırlanamadı"));
}

void TbankaHareketBaseFrm::OpenDocument()
{
    OpenHeader();
    SetFloatFormats(*baslikQ, QStringLiteral(",0.0000"));
    ReopenLines();
    // A document opened without a bank set by the caller takes it from its own header, so that the
    // bank card and ChooseBanka start from the right account.
    if (FBanka.KartNo <= 0 && Baslik(QStringLiteral("BANKAID")).AsInteger() > 0)
        ReadBanka(Baslik(QStringLiteral("BANKAID")).AsInteger(), QStringLiteral("KARTNO"), FBanka);
    // The flag and the line handler come last, because opening the datasets may raise change
    // events, and detayDSDataChange would enable saving as soon as a line exists.
    FDocumentOpen = true;
    detayQ->OnDataChange = [this](TDataSet& d, TField* f) { detayDSDataChange(d, f); };
}

void TbankaHareketBaseFrm::AddHeaderTableColumns()
{
    // The bank's code and name are kept in the work header for display. DisableBaslikFields takes
    // them out of the builder again, and BANKAID is what refers to the bank.
    TBaseFieldList& fields = Table()->FieldList();
    fields.AddField(QStringLiteral("BANKAKODU"), ftString, fkData, 50, 0, QString(), false, false);
    fields.AddField(QStringLiteral("BANKAADI"), ftString, fkData, 50, 0, QString(), false, false);
}

void TbankaHareketBaseFrm::DisableBaslikFields(TBaseTable& builder)
{
    for (const char* field : {"ID", "INDEXID", "BANKAKODU", "BANKAADI"})
        builder.DisableField(QLatin1String(field));
}

void TbankaHareketBaseFrm::DisableDetayFields(TBaseTable& builder)
{
    // INDEXID orders the work lines and EDITSTATUS tracks their changes; neither belongs to the
    // stored line. An override should call this one and add its own fields.
    for (const char* field : {"ID", "INDEXID", "EDITSTATUS"})
        builder.DisableField(QLatin1String(field));
}

// Each kind copies its header and lines (LoadHeader, LoadLines).
void TbankaHareketBaseFrm::LoadDocument() {}

bool TbankaHareketBaseFrm::ValidateLine()
{
    return true;
}

// Called for a new line after its EDITSTATUS is set, so a descendant can fill in defaults.
void TbankaHareketBaseFrm::InitNewLine() {}

void TbankaHareketBaseFrm::BeforeSaveDocument() {}

void TbankaHareketBaseFrm::AfterSaveDocument() {}

bool TbankaHareketBaseFrm::CanDeleteLine()
{
    return true;
}

// --- show ------------------------------------------------------------------------------------

void TbankaHareketBaseFrm::FormShow()
{
    if (!FirstShow())
        return;
    // A module set through SetIslemModul wins over the class's own. It must be known before the
    // caption key is built, which for module 41 is EDITBANKA41.
    if (FModulID <= 0)
        FModulID = GetModulNo();
    if (!FIniCaption && FModulID != -1)
        SetIniCaption(QStringLiteral("EDITBANKA") + QString::number(FModulID));
    ShowWithMenus();
    // The bank card is opened through a hook, so the action is usable only when one is registered.
    cmdBankaKArti->setEnabled(bool(OperationHooks().EditBankaKarti));
    cmdBelgeIptal->setEnabled(true);
    if (FBelgeID == -1)
        for (QAction* action : {cmdBelgeIptal, cmdIptal}) {
            // Hiding matters as well as disabling: EnableSave tests visibility to decide whether
            // cancelling may be enabled later.
            action->setEnabled(false);
            action->setVisible(false);
        }
    // Without a data module the window still shows, but nothing is loaded.
    if (!GetDataMod())
        return;
    try {
        LoadWorkTables();
        OpenRecordPages();
    } catch (const std::exception& error) {
        ShowLoadError(error);
        // Nothing half loaded is ever saved.
        for (QAction* action : {cmdSave, cmdSatirekle, cmdSatirSil, cmdBelgeIptal})
            action->setEnabled(false);
        return;
    }
    // Loading itself may have marked the document as changed; from here on only later edits count.
    ClearChanged();
    belgeGrid->setFocus();
}

void TbankaHareketBaseFrm::LoadHeader()
{
    // Copies the stored header FMainTableName into the work table FBaslikTable. LoadLines does the
    // same from FDetayTableName into FDetayTable.
    if (!ExecSQL(BankaHeaderLoadSQL(*Table(), FBaslikTable, FMainTableName, FBelgeID)))
        throw DbError(QStringLiteral("Belge başlığı okunamadı"));
}

void TbankaHareketBaseFrm::LoadLines(const QStringList& columns)
{
    if (!ExecSQL(BankaLinesLoadSQL(*Table(), FDetayTable, FDetayTableName, columns, FBelgeID)))
        throw DbError(QStringLiteral("Belge satırları okunamadı"));
}

void TbankaHareketBaseFrm::ReopenLines(int recNo)
{
    OpenLines(QStringLiteral("INDEXID"), QStringLiteral(",0.0000"), recNo);
}

// --- header and lines ------------------------------------------------------------------------

void TbankaHareketBaseFrm::EnableSave()
{
    if (cmdSave->isEnabled())
        return;
    cmdSave->setEnabled(true);
    if (cmdIptal->isVisible())
        cmdIptal->setEnabled(true);
}

void TbankaHareketBaseFrm::baslikDSDataChange(TDataSet&, TField* field)
{
    // A null field is not an edit of a value, and changes made while the header is opening do not
    // count.
    if (FDocumentOpen && field)
        EnableSave();
}

void TbankaHareketBaseFrm::detayDSDataChange(TDataSet&, TField* field)
{
    if (!detayQ->IsEmpty())
        EnableSave();
    cmdSatirSil->setEnabled(!detayQ->IsEmpty());
    // Setting EDITSTATUS below raises this event again; returning on that field ends the
    // recursion.
    if (!field || field->FieldName().compare(QLatin1String("EDITSTATUS"), Qt::CaseInsensitive) == 0)
        return;
    TField& status = detayQ->FieldByName(QStringLiteral("EDITSTATUS"));
    // Only a loaded line becomes changed. An added line stays esAdded however often it is edited,
    // so it is not taken for a stored one.
    if (status.AsInteger() == esLoaded && detayQ->State() != dsBrowse)
        status.SetValue(int(esChanged));
    if (field->FieldName().compare(FTutarAlanAdi, Qt::CaseInsensitive) == 0)
        RecalculateTotal();
}

void TbankaHareketBaseFrm::detayQNewRecord(TDataSet& dataSet)
{
    // Marked first, so that values set by InitNewLine find an added line and do not turn it into a
    // changed one.
    dataSet.FieldByName(QStringLiteral("EDITSTATUS")).SetValue(int(esAdded));
    InitNewLine();
}

// A line the check refuses stays unposted in the grid; no message is shown.
void TbankaHareketBaseFrm::detayQBeforePost(TDataSet&)
{
    if (!ValidateLine())
        throw std::runtime_error(std::string());
}

// The lines' amounts as they stand, the line being edited included, so that a line the
// check still refuses counts once it is complete.
void TbankaHareketBaseFrm::RecalculateTotal()
{
    if (!detayQ->Active() || !baslikQ->Active())
        return;
    const TField& amount = detayQ->FieldByName(FTutarAlanAdi);
    int column = 0;
    // RawValueAt needs a column number, so the field is located by its address. The loop ends
    // because the field belongs to the same dataset.
    while (&detayQ->Fields(column) != &amount)
        ++column;
    double sum = 0;
    for (int row = 0; row < detayQ->RecordCount(); ++row) {
        const QVariant& value = detayQ->RawValueAt(row, column);
        // Empty amounts are skipped: lines of 100, null and 250.5 give 350.5.
        if (!value.isNull())
            sum += value.toDouble();
    }
    // The header row must be in edit before TUTARI is set. With no lines the total becomes 0.
    EditRow(*baslikQ);
    Baslik(QStringLiteral("TUTARI")).SetValue(sum);
}

void TbankaHareketBaseFrm::OpenLookup(TQuery* lookup, const QString& sql)
{
    SetConnection(lookup);
    OpenSQL(sql, lookup);
}

bool TbankaHareketBaseFrm::CheckLine(const QString& keyField)
{
    // The key is checked before the amount, so when both are missing the focus goes to the key. A
    // negative amount passes.
    if (detayQ->FieldByName(keyField).IsNull()) {
        FocusLineColumn(keyField);
        return false;
    }
    const TField& amount = detayQ->FieldByName(FTutarAlanAdi);
    if (amount.IsNull() || amount.AsFloat() == 0) {
        FocusLineColumn(FTutarAlanAdi);
        return false;
    }
    return true;
}

void TbankaHareketBaseFrm::FocusLineColumn(const QString& fieldName)
{
    const int column = belgeGrid->ColumnIndex(fieldName);
    if (column < 0 || !detayQ->Active() || detayQ->RecNo() < 1)
        return;
    const auto focus = [this, column] {
        TGridViewModel& model = belgeGrid->Model();
        // RecNo counts from 1, the grid's records from 0.
        const QModelIndex row = model.IndexOfRecord(detayQ->RecNo() - 1);
        for (int section = 0; row.isValid() && section < model.columnCount(row.parent()); ++section)
            if (model.ColumnOfSection(section) == column) {
                // A section's position in the view can differ from the column's number, so the
                // matching section is searched for.
                belgeGrid->Site()->setCurrentIndex(row.siblingAtColumn(section));
                break;
            }
        belgeGrid->Site()->setFocus();
    };
    focus();
    // A refused post while the grid moves on: the grid puts its cursor back on the row first.
    QTimer::singleShot(0, this, focus);
}

void TbankaHareketBaseFrm::ChooseBanka()
{
    // While adding lines is disabled, as after a failed load, the bank cannot be changed either.
    if (!baslikQ->Active() || !cmdSatirekle->isEnabled())
        return;
    // The picker works on a copy, so cancelling leaves FBanka as it was.
    TSelectBanka banka = FBanka;
    if (!SelectBanka(QString(), banka, true))
        return;
    FBanka = banka;
    EditRow(*baslikQ);
    Baslik(QStringLiteral("BANKAADI")).SetValue(banka.BankaAdi);
    Baslik(QStringLiteral("BANKAKODU")).SetValue(banka.BankaKodu);
    Baslik(QStringLiteral("BANKAID")).SetValue(banka.KartNo);
    TKurBilgisi kur;
    // The new bank may have another currency, so the header's rate is looked up again for the
    // document's own date.
    kur.Tarih = Baslik(QStringLiteral("TARIH")).AsDateTime();
    GetKur(banka.DovizID, kur);
    Baslik(QStringLiteral("BASLIKKURU")).SetValue(kur.Satis);
    EnableSave();
}

// --- actions ---------------------------------------------------------------------------------

void TbankaHareketBaseFrm::cmdBankaKArtiExecute()
{
    // The card opens for viewing, and only when a bank is known.
    if (FBanka.KartNo > 0)
        CallRoutine(OperationHooks().EditBankaKarti, "EditBankaKarti", FBanka.KartNo, edView);
}

void TbankaHareketBaseFrm::cmdSatirekleExecute()
{
    if (!detayQ->Active() || !cmdSatirekle->isEnabled())
        return;
    // In the portfolio documents this append triggers their BeforeInsert handler, which opens the
    // chooser instead of giving a blank line.
    if (!belgeGrid->AppendRecord())
        return;
    belgeGrid->Site()->setFocus();
}

void TbankaHareketBaseFrm::OnAraclar(int tag)
{
    if (tag == 0)
        EditLinesLayout();
    else if (tag == 1)
        StoreLinesLayout();
}

}  // namespace zd
