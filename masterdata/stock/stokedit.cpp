/*
 * Edits one stock card together with its units. The units live in a temporary work table during
 * the edit: LoadRecord copies the stored rows in, the buttons, the grid and the look-up change
 * them through BirimQ, and SaveRecord replays them into TBLBIRIMLEREX after the card itself is
 * stored. The STATUS of each work row steers that replay: 0 is unchanged, 1 new, 2 changed, 3
 * removed. Unit numbers are reserved in IDRESERV when a row is made, so each way out has to
 * release them while the table listing them still exists. FTracking is off while code fills the
 * fields, so that the change handlers answer only to later edits.
 */
#include "masterdata/stock/stokedit.h"

#include "framework/core/appoptions.h"
#include "framework/core/appservices.h"
#include "framework/core/readerwriter.h"
#include "framework/data/basedatamod.h"
#include "framework/data/basetable.h"
#include "framework/forms/listbaseform.h"
#include "framework/forms/pictureedit.h"
#include "framework/mainwindow/commonmain.h"
#include "framework/messages/messages.h"
#include "framework/messages/presenter.h"
#include "framework/operations/pickers.h"
#include "framework/records/numbering.h"
#include "framework/zdmain/programdefaults.h"
#include "masterdata/sqlbase/dbsqls.h"
#include "masterdata/stock/barkodislem.h"
#include "masterdata/stock/birimedit.h"
#include "masterdata/stock/stocksql.h"
#include "masterdata/stock/zddm.h"
#include "platform/db/dberror.h"
#include "platform/db/query.h"
#include "platform/text/clock.h"
#include "platform/text/sqltext.h"
#include "platform/ui/cxgrid.h"
#include "platform/ui/dbcontrols.h"
#include "platform/ui/gridbuttoncolumn.h"
#include "platform/ui/gridlookupcolumn.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QTimer>

namespace zd {

namespace {

// These numbers serve two purposes: they select the rights read with ReadModulRight, and the first
// two also mark reservations in IDRESERV through MODULID.
constexpr int kStokModul = 2;
constexpr int kBirimModul = 8;
constexpr int kAlisFiyatModul = 26;
// Single bits of a right value, tested with &. A value of 5, for example, is 4 + 1: view and edit
// are allowed, add and delete are not.
constexpr int kViewBit = 1, kAddBit = 2, kEditBit = 4, kDeleteBit = 8;
const QString kBirimTable = QStringLiteral("TMPBIRIMLEREX");
const QString kEditTempTable = QStringLiteral("EditTempTable");
const QString kDefaults = QStringLiteral("STOKDEFAULT");
const QString kSeparator = QStringLiteral("\\\\");
const QString kBadInput = QStringLiteral("Hatalı Giriş");
const QString kPriceFormat = QStringLiteral("#,#0.###0");

// The priced columns of a unit in the work table's order, each with its currency.
QStringList PriceColumns()
{
    // LoadBirimTable uses this one list both to create the work table and to fill it with an
    // INSERT that names no columns, so the order must suit both. It yields 20 names: five sale
    // columns, their five currencies, five purchase columns and their five currencies.
    QStringList columns;
    for (int n = 1; n <= 4; ++n)
        columns << QStringLiteral("SATISFIYATI%1").arg(n);
    columns << QStringLiteral("MINUMUMFIYAT");
    for (int n = 1; n <= 4; ++n)
        columns << QStringLiteral("SATISFIYATIPB%1").arg(n);
    columns << QStringLiteral("MINUMUMFIYATPB");
    for (int n = 1; n <= 4; ++n)
        columns << QStringLiteral("ALISFIYATI%1").arg(n);
    columns << QStringLiteral("MAXIMUMFIYAT");
    for (int n = 1; n <= 4; ++n)
        columns << QStringLiteral("ALISFIYATIPB%1").arg(n);
    columns << QStringLiteral("MAXIMUMFIYATPB");
    return columns;
}

// The stored columns of a unit the save writes, besides ID, STATUS and the card's number.
QStringList StoredBirimColumns()
{
    // WriteBirimRows selects ID and STATUS in front of this list and finds each value by its
    // position, and it builds the INSERT and the UPDATE from the same names. A column added here
    // must therefore exist in the work table and in TBLBIRIMLEREX.
    return QStringList{"KARTNO", "BIRIMADI", "BARKOD", "CARPAN", "PLUNO", "EN", "BOY", "YUKSEKLIK"} + PriceColumns();
}

// Meant for the names of PriceColumns: SATISFIYATIPB1 contains PB and is a currency number,
// SATISFIYATI1 does not and is an amount. The answer decides between an integer and a float
// column, and whether the price format is set.
bool IsCurrency(const QString& column)
{
    return column.contains(QLatin1String("PB"));
}

// Without an options object the fallback is returned, so callers need no test of their own.
QString Option(const QString& key, const QString& fallback = QString())
{
    TAppOptions* options = App().options;
    return options ? options->ReaderWriter()->ReadString(kDefaults, key, fallback) : fallback;
}

}  // namespace

// A dialog closed without saving still holds numbers in IDRESERV, and only the work table tells
// which ones. An empty table name means that no work table was made, or that OpenExistingCard has
// dropped it, and then there is nothing to query.
TstokKartEditDialog::~TstokKartEditDialog()
{
    // Unit numbers still reserved: those of the work table, stored or not.
    if (!FBirimlerExTableName.isEmpty() && GetDataMod())
        ReleaseBirimReservations(FBirimlerExTableName);
}

// The number becomes the KARTNO of the unit, which is separate from its ID. It stays reserved
// under kBirimModul until ReleaseKartNo or ReleaseBirimReservations removes it.
int TstokKartEditDialog::ReserveBirimNo()
{
    return TNumbering(*GetDataMod(), *Table()).ReserveNewCard(kBirimModul, QStringLiteral("TBLBIRIMLEREX"));
}

// The table is either the work table, to give up the numbers of this dialog, or TBLBIRIMLEREX, to
// drop reservations whose numbers are now stored. The statement reads the numbers from that table,
// so call this before its rows are deleted or the table is dropped.
void TstokKartEditDialog::ReleaseBirimReservations(const QString& table)
{
    GetDataMod()->conn().Execute(QStringLiteral("Delete From IDRESERV WHERE KARTNO IN (Select KARTNO From ") + table +
                                 QStringLiteral(") AND MODULID = ") + QString::number(kBirimModul));
}

// --- loading --------------------------------------------------------------------------------

void TstokKartEditDialog::LoadBirimTable(bool create)
{
    Connection& conn = GetDataMod()->conn();
    std::unique_ptr<TBaseTable> builder = CreateTableBuilder();
    if (create) {
        // The order of these calls is the column order the INSERT below depends on: ID, BIRIMADI,
        // BARKOD, CARPAN, the prices, STATUS, KARTNO, PLUNO and the three sizes. Move or add a
        // column in both places together.
        TBaseFieldList& fields = builder->FieldList();
        fields.AddField(QStringLiteral("ID"), ftInteger, fkData, 0, 0, QStringLiteral("-1"), true, false);
        fields.AddField(QStringLiteral("BIRIMADI"), ftWideString, fkData, 16, 0, QString(), true, true);
        fields.AddField(QStringLiteral("BARKOD"), ftWideString, fkData, 40, 0, QString(), true, true);
        fields.AddField(QStringLiteral("CARPAN"), ftFloat, fkData, 0, 0, QString(), true, true);
        for (const QString& column : PriceColumns())
            fields.AddField(column, IsCurrency(column) ? ftInteger : ftFloat, fkData, 0, 0, QStringLiteral("0"), true,
                            true);
        fields.AddField(QStringLiteral("STATUS"), ftInteger, fkData, 0, 0, QStringLiteral("1"), true, true);
        fields.AddField(QStringLiteral("KARTNO"), ftInteger, fkData, 0, 0, QStringLiteral("1"), true, true);
        fields.AddField(QStringLiteral("PLUNO"), ftInteger, fkData, 0, 0, QStringLiteral("0"), true, true);
        for (const char* size : {"EN", "BOY", "YUKSEKLIK"})
            fields.AddField(QLatin1String(size), ftFloat, fkData, 0, 0, QStringLiteral("0"), true, true);
        if (!CreateTempTableFrom(kBirimTable, *builder, nullptr))
            throw DbError(QStringLiteral("Geçici Tablo Oluşturulamadı"));
        FBirimlerExTableName = GetTempTableName(kBirimTable);
    }
    // A new or copied card starts without units; rows are read only for a card that is already
    // stored.
    if (EditType() != edAdd && EditType() != edCopy) {
        QStringList prices;
        // A stored NULL price arrives in the work table as 0, while the columns outside this list
        // are copied as they are.
        for (const QString& column : PriceColumns())
            prices << builder->WithIsNull(column, QStringLiteral("0"));
        // The literal 0 after the prices lands in STATUS, which marks each loaded row as
        // unchanged. The rows keep their stored ID, by which WriteBirimRows later updates or
        // deletes them.
        conn.Execute(QStringLiteral("INSERT INTO ") + FBirimlerExTableName + QStringLiteral(" Select ID, BIRIMADI, BARKOD, CARPAN, ") +
                         prices.join(QStringLiteral(", ")) +
                         QStringLiteral(", 0, KARTNO, PLUNO, EN, BOY, YUKSEKLIK From TBLBIRIMLEREX ") +
                         builder->WithIndex(QStringLiteral("TBLBIRIMLEREX_STOKID")) +
                         QStringLiteral(" Where STOKID = :STOKID"),
                     {{QStringLiteral("STOKID"), KartNo()}});
    }
    BirimQ->SetUpdateTableName(FBirimlerExTableName);
    // Removed rows stay in the table for the save to find, and this filter keeps them out of the
    // grid and out of the IsEmpty tests on BirimQ.
    OpenQuerySQL(BirimQ, QStringLiteral("Select * from ") + FBirimlerExTableName + QStringLiteral(" WHERE STATUS <> 3"));
    for (const QString& column : PriceColumns())
        if (!IsCurrency(column))
            BirimQ->FieldByName(column).SetDisplayFormat(kPriceFormat);
}

// Runs for edAdd only, before ApplyStokDefaults, which then sets KDV again from the user's options
// and falls back to the same DefaultKDV.
void TstokKartEditDialog::InsertStartValues()
{
    SetField(QStringLiteral("STOKKODU"), NextCardCode(kStokModul, QStringLiteral("TBLSTOKLAR"), QStringLiteral("STOKKODU")));
    for (const char* zero : {"MALIYET", "TEDARIKCI", "STOKTIPI", "ALTSEVIYE", "USTSEVIYE", "DELETED"})
        SetField(QLatin1String(zero), 0);
    SetField(QStringLiteral("KDV"), DefaultKDV);
}

void TstokKartEditDialog::ApplyStokDefaults()
{
    // The option names are shifted by one level against the fields: GRUPADI feeds ETKENMADDE and
    // ALTGRUPADI feeds GRUPADI. WriteStokDefaults writes with the same shift, so change both
    // together or the saved defaults end up in the wrong boxes.
    SetField(QStringLiteral("ETKENMADDE"), Option(QStringLiteral("GRUPADI")));
    SetField(QStringLiteral("GRUPADI"), Option(QStringLiteral("ALTGRUPADI")));
    SetField(QStringLiteral("KDV"), Option(QStringLiteral("KDV"), QString::number(DefaultKDV)).toInt());
    SetField(QStringLiteral("KDVDAHIL"), Option(QStringLiteral("KDVDAHIL"), QStringLiteral("0")).toInt());
    for (int i = 1; i <= 5; ++i)
        SetField(QStringLiteral("KOD%1").arg(i), Option(QStringLiteral("KOD%1").arg(i)));
    // Without a default unit name no unit is made, and the save buttons stay off until one is
    // added.
    const QString birimAdi = Option(QStringLiteral("BIRIMADI"));
    if (birimAdi.isEmpty())
        return;
    // The work table is still empty here, so ID 1 is free. The row goes in by a direct statement
    // with STATUS 1, so the save inserts it, and BirimQ shows it only after the Refresh below.
    FLastBirimID = 1;
    GetDataMod()->conn().Execute(
        QStringLiteral("INSERT INTO ") + FBirimlerExTableName +
            QStringLiteral("(ID, KARTNO, BIRIMADI, STATUS, CARPAN) VALUES(1, :KARTNO, :BIRIMADI, 1, :CARPAN)"),
        {{QStringLiteral("KARTNO"), ReserveBirimNo()},
         {QStringLiteral("BIRIMADI"), birimAdi},
         {QStringLiteral("CARPAN"), Option(QStringLiteral("CARPAN"), QStringLiteral("1")).toDouble()}});
    BirimQ->Refresh();
}

void TstokKartEditDialog::LoadRecord()
{
    if (!GetDataMod() || !Table() || EditType() == edUnknown)
        return;
    // The SetField calls below would otherwise count as edits by the user; setting STOKKODU, for
    // instance, would make CardChanged start a look-up that may open another card.
    FTracking = false;
    ApplyRights();
    TbaseEditDialog::LoadRecord();
    if (EditType() == edUnknown || !mainQ->Active())
        return;
    const TEditType type = EditType();
    if (type == edAdd)
        InsertStartValues();
    if (type == edAdd || type == edCopy) {
        // A new or copied card has no movements of its own, so its totals start at 0. SaveRecord
        // works them out again from STOKHAREKET.
        SetField(QStringLiteral("GIREN"), 0);
        SetField(QStringLiteral("CIKAN"), 0);
    }
    // ANABIRIM holds the KARTNO of the main unit, not its ID. For a new or copied card it is 0, so
    // the name query below normally finds nothing and FillAnaBirimList picks the first unit.
    FAnaBirim = type == edAdd || type == edCopy ? 0 : mainQ->FieldByName(QStringLiteral("ANABIRIM")).AsInteger();
    LoadBirimTable(true);
    if (type == edAdd)
        ApplyStokDefaults();
    const ResultSet supplier = GetDataMod()->conn().Fetch(
        QStringLiteral("Select FIRMAKODU, FIRMAADI, FIRMAUNVANI FROM TBLCARI WHERE DELETED = 0 AND KARTNO = :KARTNO"),
        {{QStringLiteral("KARTNO"), mainQ->FieldByName(QStringLiteral("TEDARIKCI")).AsInteger()}});
    // The box shows text put together by hand from the number in TEDARIKCI: code K1 and name Firma
    // give K1\\Firma. With no undeleted supplier of that number it is emptied.
    tedarikciEdit->setText(supplier.rows.empty() ? QString()
                                                 : supplier.rows.front().value(0).toString() + kSeparator +
                                                       supplier.rows.front().value(1).toString());
    const ResultSet last =
        GetDataMod()->conn().Fetch(QStringLiteral("Select MAX(ID) From ") + FBirimlerExTableName);
    // New work rows count on from the highest ID so that they cannot collide with loaded ones:
    // with stored IDs 41 and 57 the next row gets 58. On an empty table MAX returns NULL, which
    // becomes 0, and the first row gets 1.
    FLastBirimID = last.rows.empty() ? 0 : last.rows.front().value(0).toInt();
    const ResultSet main = GetDataMod()->conn().Fetch(
        QStringLiteral("Select BIRIMADI From ") + FBirimlerExTableName + QStringLiteral(" WHERE KARTNO = :KARTNO"),
        {{QStringLiteral("KARTNO"), FAnaBirim}});
    FillAnaBirimList(main.rows.empty() ? QString() : main.rows.front().value(0).toString());
    LoadImageField(mainQ->FieldByName(QStringLiteral("RESIM")), *resimEdit);
    OpenLists();
    FillDropDowns();
    mainQ->FieldByName(QStringLiteral("KARTNO")).SetDisplayFormat(QStringLiteral("#,#0"));
    mainQ->FieldByName(QStringLiteral("KARORANI")).SetDisplayFormat(QStringLiteral("#,#0.#0"));
    UpdateBirimButtons();
    UpdateSaveButtons();
    cbDefault->setChecked(false);
    // Switched on last, when every field and list is filled. An exception before this point leaves
    // tracking off.
    FTracking = true;
}

void TstokKartEditDialog::OpenLists()
{
    // The local currency is added as ID 0, the value AppendBirimRow gives to the currency columns
    // of a new unit. The edit table only serves as a row source for that constant line, which
    // appears once for each row it holds.
    OpenQuerySQL(DovizQ, QStringLiteral("Select ID, SEMBOL, KARTNO From TBLDOVIZLER Where DELETED = 0") +
                             QStringLiteral(" UNION ALL SELECT 0, ") + QuotedStr(LocalCurrencySymbol()) +
                             QStringLiteral(", 0 From ") + GetTempTableName(kEditTempTable));
    OpenQuerySQL(kdvDepQ, QStringLiteral("Select * from TBLYAZARKASAKDVDEPARTMANLAR"));
    birimGrid->LayoutChanged();
}

void TstokKartEditDialog::FillDropDowns()
{
    // One statement fills seven lists, and KNO tells which list a value belongs to: 98 for
    // ETKENMADDE, 99 for GRUPADI and 1 to 5 for the KOD columns. A row with KNO 3 thus ends up in
    // ozelKodCBs[2].
    QStringList parts{QStringLiteral("Select DISTINCT(ETKENMADDE) AS KOD, 98 AS KNO FROM TBLSTOKLAR "),
                      QStringLiteral("Select DISTINCT(GRUPADI) AS KOD, 99 AS KNO FROM TBLSTOKLAR ")};
    for (int i = 1; i <= 5; ++i)
        parts << QStringLiteral("Select DISTINCT(KOD%1) AS KOD, %1 AS KNO FROM TBLSTOKLAR ").arg(i);
    QMap<int, QStringList> lists;
    for (const QVariantList& row : GetDataMod()->conn().Fetch(parts.join(QStringLiteral(" UNION ALL "))).rows) {
        const QString value = row.value(0).toString();
        // DISTINCT still returns a NULL or an empty text as a value of its own; both read as empty
        // here and are left out.
        if (!value.isEmpty() && !lists[row.value(1).toInt()].contains(value))
            lists[row.value(1).toInt()] << value;
    }
    FillItems(*anaGrupCB, lists.value(98));
    FillItems(*altGrupCB, lists.value(99));
    for (int i = 0; i < 5; ++i)
        FillItems(*ozelKodCBs[i], lists.value(i + 1));
}

void TstokKartEditDialog::FillAnaBirimList(const QString& selected)
{
    // Units are offered by name, so two units with the same name give one entry. With the names A
    // and B, selected B gives index 1, a name no longer present gives index 0, and an empty list
    // gives -1.
    QStringList names;
    for (const QVariantList& row : GetDataMod()->conn().Fetch(QStringLiteral("Select BIRIMADI From ") + FBirimlerExTableName +
                                                              QStringLiteral(" WHERE STATUS <> 3 ORDER BY ID")).rows)
        if (const QString name = row.value(0).toString(); !name.isEmpty() && !names.contains(name))
            names << name;
    // Clearing and refilling would signal changes nobody made. As the signals are held back, the
    // save buttons have to be updated by hand at the end.
    const QSignalBlocker blocker(anaBirimCombo);
    anaBirimCombo->clear();
    anaBirimCombo->addItems(names);
    anaBirimCombo->setCurrentIndex(names.contains(selected) ? int(names.indexOf(selected)) : (names.isEmpty() ? -1 : 0));
    UpdateSaveButtons();
}

void TstokKartEditDialog::FormShow()
{
    TbaseEditDialog::FormShow();
    cmdLoadOldRecord->setEnabled(true);
    pages->setCurrentIndex(0);
    cinsiEdit->setFocus();
    UpdateBirimButtons();
}

void TstokKartEditDialog::PrepareNewRecord()
{
    TbaseEditDialog::PrepareNewRecord();
    resimEdit->ClearPicture();
    pages->setCurrentIndex(0);
    cinsiEdit->setFocus();
}

bool TstokKartEditDialog::SelectOldRecord(QVariant& keyValue)
{
    TSelectStok stok;
    if (!SelectStok(QString(), stok, false, 1, 0, 12))
        return false;
    // keyValue is set only after a choice; a cancelled selection leaves it as it was.
    keyValue = stok.KartNo;
    return true;
}

// --- the units --------------------------------------------------------------------------------

void TstokKartEditDialog::UpdateBirimButtons()
{
    // Visibility follows the edit type, while enabling follows the rights and whether a row
    // exists. AddBirim, EditBirim and DeleteBirim test both states of their button before they
    // act, so these settings also guard calls that do not come from a click.
    const bool view = EditType() == edView || EditType() == edUnknown;
    const bool rows = BirimQ->Active() && !BirimQ->IsEmpty();
    pages->setTabVisible(pages->indexOf(birimPage), (FBirimRights & kViewBit) != 0);
    ekleBtn->setVisible(!view);
    duzeltBtn->setVisible(!view);
    silBtn->setVisible(!view);
    ekleBtn->setEnabled((FBirimRights & kAddBit) != 0);
    duzeltBtn->setEnabled((FBirimRights & kEditBit) != 0 && rows);
    silBtn->setEnabled((FBirimRights & kDeleteBit) != 0 && rows);
    anaBirimCombo->setEnabled(!view && (FBirimRights & kEditBit) != 0);
}

void TstokKartEditDialog::ApplyRights()
{
    FBirimRights = GetDataMod()->ReadModulRight(kBirimModul);
    // Purchase prices follow their own module in the grid as in the unit dialog.
    const int alis = GetDataMod()->ReadModulRight(kAlisFiyatModul);
    for (GridColumn& column : birimGrid->View().columns) {
        // The prefix also covers the currency columns ALISFIYATIPB1 to ALISFIYATIPB4, so they are
        // hidden together with the prices.
        if (!column.fieldName.startsWith(QLatin1String("ALISFIYATI")))
            continue;
        column.visible = (alis & kViewBit) != 0;
        if (column.fieldName == u"ALISFIYATI1")
            column.readOnly = (alis & kEditBit) == 0;
    }
    birimGrid->LayoutChanged();
}

// The dialog works directly on the row where BirimQ stands. For adding and editing the caller puts
// the query into the right state first, and afterwards posts or cancels according to the result.
bool TstokKartEditDialog::RunBirimDialog(TEditType type)
{
    TBirimEditFrm dialog(this);
    dialog.FBirimExQ = BirimQ;
    dialog.FDovizQ = DovizQ;
    dialog.FBirimExTable = FBirimlerExTableName;
    dialog.SetEditType(type);
    return Presenter().RunDialog(dialog) == QDialog::Accepted;
}

// Leaves the new row unposted: the caller must Post or Cancel it. The reserved number is returned
// because after a Cancel no work row is left from which it could be read.
int TstokKartEditDialog::AppendBirimRow()
{
    const int number = ReserveBirimNo();
    BirimQ->Append();
    // The counter is not turned back on a Cancel. A gap does no harm, since the ID of a new row
    // serves only inside the work table and is not written to TBLBIRIMLEREX.
    BirimQ->FieldByName(QStringLiteral("ID")).SetValue(++FLastBirimID);
    BirimQ->FieldByName(QStringLiteral("STATUS")).SetValue(1);
    BirimQ->FieldByName(QStringLiteral("CARPAN")).SetValue(1);
    BirimQ->FieldByName(QStringLiteral("KARTNO")).SetValue(number);
    for (const QString& column : PriceColumns())
        BirimQ->FieldByName(column).SetValue(0);
    return number;
}

void TstokKartEditDialog::AddBirim()
{
    if (!ekleBtn->isEnabled() || !ekleBtn->isVisible())
        return;
    const QString selected = anaBirimCombo->currentText();
    const int number = AppendBirimRow();
    if (!RunBirimDialog(edAdd)) {
        BirimQ->Cancel();
        // The cancelled row never reached the work table, so the destructor would not find its
        // number there; it has to be released here.
        ReleaseKartNo(QStringLiteral("KARTNO"), QStringLiteral("MODULID"), kBirimModul, number, QStringLiteral("IDRESERV"));
        return;
    }
    BirimQ->Post();
    FillAnaBirimList(selected);
    UpdateBirimButtons();
}

void TstokKartEditDialog::EditBirim()
{
    if (!duzeltBtn->isEnabled() || !duzeltBtn->isVisible())
        return;
    const QString selected = anaBirimCombo->currentText();
    // The edit state matters beyond the dialog: BirimChanged marks a loaded row as changed only
    // while the query is in dsEdit.
    BirimQ->Edit();
    if (!RunBirimDialog(edEdit)) {
        BirimQ->Cancel();
        return;
    }
    BirimQ->Post();
    // The renamed main unit leaves the box empty until one is chosen again.
    FillAnaBirimList(selected);
    if (anaBirimCombo->findText(selected) < 0) {
        const QSignalBlocker blocker(anaBirimCombo);
        anaBirimCombo->setCurrentIndex(-1);
        UpdateSaveButtons();
    }
}

void TstokKartEditDialog::ViewBirim()
{
    if (BirimQ->Active() && !BirimQ->IsEmpty())
        RunBirimDialog(edView);
}

void TstokKartEditDialog::DeleteBirim()
{
    if (!silBtn->isEnabled() || !silBtn->isVisible())
        return;
    TCommonMainForm* main = GetMainForm();
    if (!(main ? main->ConfirmDelete() : ConfirmDelete()))
        return;
    // A row still being edited is posted first, so that the values read below and the statement on
    // the table concern the same settled row.
    if (BirimQ->State() != dsBrowse)
        BirimQ->Post();
    const int id = BirimQ->FieldByName(QStringLiteral("ID")).AsInteger();
    const int number = BirimQ->FieldByName(QStringLiteral("KARTNO")).AsInteger();
    // A row with STATUS 1 was never stored and can simply vanish from the work table. Any other
    // row must stay with STATUS 3, or the save would not know that a stored unit has to be
    // deleted.
    const bool added = BirimQ->FieldByName(QStringLiteral("STATUS")).AsInteger() == 1;
    ReleaseKartNo(QStringLiteral("KARTNO"), QStringLiteral("MODULID"), kBirimModul, number, QStringLiteral("IDRESERV"));
    GetDataMod()->conn().Execute((added ? QStringLiteral("Delete From ") + FBirimlerExTableName
                                        : QStringLiteral("Update ") + FBirimlerExTableName + QStringLiteral(" Set STATUS = 3")) +
                                     QStringLiteral(" Where ID = :ID"),
                                 {{QStringLiteral("ID"), id}});
    BirimQ->Refresh();
    // If the removed unit was the main one, its name is gone from the list and the first remaining
    // unit takes its place.
    FillAnaBirimList(anaBirimCombo->currentText());
    UpdateBirimButtons();
}

void TstokKartEditDialog::OnBarkodMenu(int tag)
{
    if (BirimQ->Active() && !BirimQ->IsEmpty() && Editable())
        TBarkodIslem(*GetDataMod(), *BirimQ, FBirimlerExTableName).Run(tag);
}

// --- change tracking ----------------------------------------------------------------------------

void TstokKartEditDialog::BirimChanged(TField* field)
{
    if (!FTracking || !field)
        return;
    {
        // Unticked with its signals held back, so that clearing the box starts nothing by itself.
        const QSignalBlocker blocker(cbDefault);
        cbDefault->setChecked(false);
    }
    const QString name = field->FieldName().toUpper();
    // A change of the first sale price or of its currency puts the present time on the card
    // itself, not on the unit.
    if (name == u"SATISFIYATI1" || name == u"SATISFIYATIPB1")
        SetField(QStringLiteral("SATF1DTARIH"), Clock::Now());
    // Only 0 becomes 2. A new row must keep 1, because there is no stored row an UPDATE could
    // reach. The test on the name keeps a write to STATUS from being taken for an edit of the
    // unit.
    if (name != u"STATUS" && BirimQ->State() == dsEdit &&
        BirimQ->FieldByName(QStringLiteral("STATUS")).AsInteger() == 0)
        BirimQ->FieldByName(QStringLiteral("STATUS")).SetValue(2);
}

void TstokKartEditDialog::CardChanged(TField* field)
{
    // Stands before the tracking test, so the save buttons follow the card even while code fills
    // it.
    UpdateSaveButtons();
    if (!FTracking || !field)
        return;
    {
        const QSignalBlocker blocker(cbDefault);
        cbDefault->setChecked(false);
    }
    const QString name = field->FieldName().toUpper();
    if (name == u"KDVGRUBU") {
        if (kdvDepQ->Active() && kdvDepQ->Locate(QStringLiteral("ID"), {field->Value()})) {
            // KDV follows from the chosen group here, so its change is not handled as a separate
            // edit.
            FTracking = false;
            SetField(QStringLiteral("KDV"), kdvDepQ->FieldByName(QStringLiteral("KDV")).Value());
            FTracking = true;
        }
    } else if (name == u"STOKKODU" || name == u"CINSI") {
        // The text is copied now because the field may hold something else by the time the timer
        // fires. With the dialog as the context object, Qt drops the call if the dialog is gone by
        // then.
        const QString text = field->AsString().trimmed();
        const bool fromCinsi = name == u"CINSI";
        // The look-up may load another card into mainQ: not from inside its own change.
        QTimer::singleShot(0, this, [this, text, fromCinsi] { FindStokByKodOrBarkod(text, fromCinsi); });
    }
}

// Turns a dialog for a new card into one that edits a stored card. The order counts: the unit
// reservations are read from the work table before it is dropped, and KartNo() must still give the
// abandoned number when that is released. The name is cleared so that the destructor does not
// query a dropped table if the load fails early.
void TstokKartEditDialog::OpenExistingCard(int kartNo)
{
    ReleaseBirimReservations(FBirimlerExTableName);
    ReleaseKartNo(QStringLiteral("KARTNO"), QStringLiteral("MODULID"), kStokModul, KartNo(), QStringLiteral("IDRESERV"));
    DropTempTables();
    FBirimlerExTableName.clear();
    SetIndexValue(kartNo);
    SetEditType(edEdit);
    try {
        LoadRecord();
        SetEditMode(true);
    } catch (const std::exception& error) {
        ShowErrorBox(QStringLiteral("Hata"), QStringLiteral("Kayıt Yüklenemedi\r\n") + ErrorText(error));
        // With edUnknown the unit buttons are hidden and SaveRecord returns without writing, so a
        // half-loaded card cannot be stored.
        SetEditType(edUnknown);
    }
}

// Tries three things in turn with a text typed as code or name: a stored card with that code or
// barcode, then a catalogue product, then a barcode for the current unit. The first that applies
// ends the look-up.
void TstokKartEditDialog::FindStokByKodOrBarkod(const QString& text, bool fromCinsi)
{
    if (text.isEmpty() || !mainQ->Active() || !Editable())
        return;
    Connection& conn = GetDataMod()->conn();
    const std::unique_ptr<TBaseTable> builder = CreateTableBuilder();
    const QString join = QStringLiteral("TBLBIRIMLEREX B LEFT OUTER JOIN TBLSTOKLAR S ") +
                         builder->WithIndex(QStringLiteral("TBLSTOKLAR_KARTNO")) + QStringLiteral(" ON S.KARTNO = B.STOKID ");
    // Searches card codes and unit barcodes in one statement with the same text. A DELETED that is
    // NULL counts as 0, so such cards are found too.
    const ResultSet found = conn.Fetch(
        QStringLiteral("Select KARTNO from TBLSTOKLAR WHERE ") + builder->WithIsNull(QStringLiteral("DELETED"), QStringLiteral("0")) +
            QStringLiteral(" = 0 AND STOKKODU = :T UNION ALL Select B.STOKID from ") + join + QStringLiteral(" WHERE ") +
            builder->WithIsNull(QStringLiteral("S.DELETED"), QStringLiteral("0")) + QStringLiteral(" = 0 AND BARKOD = :T"),
        {{QStringLiteral("T"), text}});
    if (!found.rows.empty()) {
        // A hit ends the look-up whether or not a card is opened, so a text already in use gets
        // neither to the catalogue nor into a unit as a new barcode.
        const int kartNo = found.rows.front().value(0).toInt();
        // A stored card being edited keeps its edits; the save refuses a taken code.
        if (kartNo > 0 && kartNo != KartNo() && (EditType() == edAdd || EditType() == edCopy))
            OpenExistingCard(kartNo);
        return;
    }
    TKatalogUrun urun;
    if (TzdDM* catalogue = TzdDM::Current(); catalogue && catalogue->ReadUrun(text, urun)) {
        if (!AskYesNo(QStringLiteral("Bilgi"),
                      QStringLiteral("Bu Ürün Veri Tabanımızda\r\n\r\n") + urun.Cinsi + QStringLiteral("\r\n\r\n") +
                          QStringLiteral("Olarak Bulundu\r\n\r\n") +
                          QStringLiteral("Eğer Doğru Ürün İse Otomatik Bilgiler Eklensin mi?\r\n\r\n \n\r")))
            return;
        // Setting STOKKODU and CINSI with tracking on would queue further look-ups for the values
        // just filled in.
        FTracking = false;
        SetField(QStringLiteral("STOKKODU"), urun.StokKodu);
        SetField(QStringLiteral("CINSI"), urun.Cinsi);
        SetField(QStringLiteral("ETKENMADDE"), urun.Grup);
        SetField(QStringLiteral("GRUPADI"), urun.AltGrup);
        SetField(QStringLiteral("KDV"), urun.KDV);
        // Must come before the DELETE, since the numbers to release are read from the rows it
        // removes.
        ReleaseBirimReservations(FBirimlerExTableName);
        // The work table starts over: stored units are left as they are stored.
        conn.Execute(QStringLiteral("DELETE FROM ") + FBirimlerExTableName);
        BirimQ->Refresh();
        // Makes a row with STATUS 1, multiplier 1, zero prices and a newly reserved number; the
        // product's values then replace some of these before the Post.
        AppendBirimRow();
        BirimQ->FieldByName(QStringLiteral("SATISFIYATI1")).SetValue(urun.Fiyati);
        BirimQ->FieldByName(QStringLiteral("BARKOD")).SetValue(urun.Barkod);
        BirimQ->FieldByName(QStringLiteral("BIRIMADI")).SetValue(urun.Birim);
        BirimQ->Post();
        FillAnaBirimList(urun.Birim);
        UpdateBirimButtons();
        FTracking = true;
        return;
    }
    // A text found nowhere becomes the barcode of the current unit if it is 5, 7, 8 or 13 digits
    // long and that unit has none yet: 1234567 is taken, 123456 and 12A45 are not. A barcode
    // already set is not overwritten.
    const int length = int(text.size());
    if (BirimQ->Active() && !BirimQ->IsEmpty() && BirimQ->FieldByName(QStringLiteral("BARKOD")).IsNull() &&
        AllDigits(text) && (length == 5 || length == 7 || length == 8 || length == 13)) {
        BirimQ->Edit();
        BirimQ->FieldByName(QStringLiteral("BARKOD")).SetValue(text);
        BirimQ->Post();
        // A barcode entered in the name box is not a name, so the box is emptied and gets the
        // focus for the real one. Entered as STOKKODU, the text also stays as the card's code.
        if (fromCinsi) {
            FTracking = false;
            SetField(QStringLiteral("CINSI"), QString());
            FTracking = true;
            cinsiEdit->setFocus();
        }
    }
}

// --- the buttons -------------------------------------------------------------------------------

void TstokKartEditDialog::UpdateSaveButtons()
{
    // The main unit is required as well because SaveRecord finds ANABIRIM by the text of this box.
    // CheckRecord does not test it, so the disabled buttons are what enforces it.
    const bool ready = mainQ->Active() && !mainQ->FieldByName(QStringLiteral("STOKKODU")).AsString().trimmed().isEmpty() &&
                       BirimQ->Active() && !BirimQ->IsEmpty() && !anaBirimCombo->currentText().isEmpty();
    cmdOK->setEnabled(ready && Editable());
    okButton->setEnabled(cmdOK->isEnabled());
}

void TstokKartEditDialog::SetEditMode(bool editable)
{
    TbaseEditDialog::SetEditMode(editable);
    for (QAction* button : std::as_const(FPickerButtons))
        button->setEnabled(editable);
    grupBilgisiBtn->setVisible(editable);
    resimEdit->SetReadOnly(!editable);
    birimGrid->SetEditable(editable);
    cbDefault->setEnabled(editable);
    // The card number stays read-only in both modes: the stored units point to it through STOKID.
    SetDataControlReadOnly(findChild<QWidget*>(QStringLiteral("kartnoEdit")), true);
    UpdateBirimButtons();
}

void TstokKartEditDialog::GrupBilgisiAl()
{
    if (!mainQ->Active() || !Editable())
        return;
    QString chosen;
    if (!SelectFromSQL(QStringLiteral("Select ID, ACIKLAMA From TBLSTOKGRUPLAR"), QStringLiteral("ACIKLAMA"),
                       QStringLiteral("Grup Adı"), QStringLiteral("ID"), QStringLiteral("Açıklama"),
                       QStringLiteral("ACIKLAMA"), false, chosen))
        return;
    const ResultSet group = GetDataMod()->conn().Fetch(QStringLiteral("Select * from TBLSTOKGRUPLAR WHERE ID = :ID"),
                                                       {{QStringLiteral("ID"), chosen.toInt()}});
    if (group.rows.empty())
        return;
    // The columns are matched by name, so a group table lacking one of them just leaves that field
    // alone. Only KAR goes to a field with another name, KARORANI; columns such as ACIKLAMA are
    // passed over.
    for (int i = 0; i < group.columns.size(); ++i) {
        const QString column = group.columns[i].name.toUpper();
        if (column == u"KAR")
            SetField(QStringLiteral("KARORANI"), group.rows.front().value(i));
        else if (QStringList{"KOD1", "KOD2", "KOD3", "KOD4", "KOD5", "ETKENMADDE", "GRUPADI", "KDV", "KDVDAHIL"}.contains(column))
            SetField(column, group.rows.front().value(i));
    }
}

// The card stores only the supplier's number, and the box holds text set by hand. Whoever changes
// TEDARIKCI must set the text too, as here and in ClearTedarikci.
void TstokKartEditDialog::SelectTedarikci()
{
    TSelectCari cari;
    if (!Editable() || !SelectCari(QStringLiteral("FIRMATIPI IN (1,2)"), cari))
        return;
    SetField(QStringLiteral("TEDARIKCI"), cari.KartNo);
    tedarikciEdit->setText(cari.FirmaKodu + kSeparator + cari.FirmaAdi + kSeparator + cari.FirmaUnvani);
}

void TstokKartEditDialog::ClearTedarikci()
{
    SetField(QStringLiteral("TEDARIKCI"), 0);
    tedarikciEdit->clear();
}

void TstokKartEditDialog::LoadPicture(const QString& fileName)
{
    // RESIM is written only when a picture was really chosen, so a cancelled choice keeps the
    // stored one.
    if (ChoosePicture(*resimEdit, QStringLiteral("Resim Dosyaları(*.jpg;*.jpeg;*.bmp;*.png)|*.jpg;*.jpeg;*.bmp;*.png"),
                      fileName))
        SetField(QStringLiteral("RESIM"), PictureToBytes(resimEdit));
}

void TstokKartEditDialog::WriteStokDefaults()
{
    TAppOptions* options = App().options;
    if (!options || !mainQ->Active())
        return;
    auto write = [&](const char* key, const QString& value) {
        options->ReaderWriter()->WriteString(kDefaults, QLatin1String(key), value);
    };
    auto field = [&](const char* name) { return mainQ->FieldByName(QLatin1String(name)).AsString(); };
    // Uses the shifted option names that ApplyStokDefaults reads back.
    write("GRUPADI", field("ETKENMADDE"));
    write("ALTGRUPADI", field("GRUPADI"));
    for (const char* kod : {"KOD1", "KOD2", "KOD3", "KOD4", "KOD5", "KDV", "KDVDAHIL"})
        write(kod, field(kod));
    // The unit defaults come from the row where BirimQ stands, not from the main unit. With no
    // unit the values written earlier remain.
    if (BirimQ->Active() && !BirimQ->IsEmpty()) {
        write("BIRIMADI", BirimQ->FieldByName(QStringLiteral("BIRIMADI")).AsString());
        write("CARPAN", BirimQ->FieldByName(QStringLiteral("CARPAN")).AsString());
    }
}

// --- checking and saving ---------------------------------------------------------------------

bool TstokKartEditDialog::CheckRecord()
{
    if (!mainQ->Active())
        return false;
    // WriteBirimRows reads the work table with a statement of its own, so a row still being edited
    // would be missed if it were not posted first.
    if (BirimQ->Active() && BirimQ->State() != dsBrowse)
        BirimQ->Post();
    // The tests run in order and only the first failure is shown. When a stored card is edited its
    // own number goes along with the code, so that the card is not reported as a duplicate of
    // itself.
    const QString code = mainQ->FieldByName(QStringLiteral("STOKKODU")).AsString();
    QString error;
    if (code.trimmed().isEmpty())
        error = QStringLiteral("Stok boş olamaz.\r\n\r\nLütfen kontrol edin\r\n");
    else if (StokKoduMevcut(code, EditType() == edEdit ? IndexValue().toString() : QString()))
        error = QStringLiteral("Stok Kodu mevcut.\r\n\r\nLütfen kontrol edin\r\n");
    else if (!BirimQ->Active() || BirimQ->IsEmpty())
        error = QStringLiteral("Birim tanımlanmamış.\r\n\r\nLütfen kontrol edin\r\n");
    if (error.isEmpty())
        return true;
    ShowErrorBox(kBadInput, error);
    stokKoduEdit->setFocus();
    return false;
}

// Needs the final card number, so it runs after the card is saved. Say the loaded units 41 and 57
// are edited and removed and one is added as 58: the rows come as 41 with STATUS 2, 57 with 3 and
// 58 with 1, and give an UPDATE, a DELETE and an INSERT.
void TstokKartEditDialog::WriteBirimRows(int kartNo)
{
    Connection& conn = GetDataMod()->conn();
    const QStringList columns = StoredBirimColumns();
    const ResultSet rows = conn.Fetch(QStringLiteral("Select ID, STATUS, ") + columns.join(QStringLiteral(", ")) +
                                      QStringLiteral(" FROM ") + FBirimlerExTableName +
                                      QStringLiteral(" WHERE STATUS <> 0 ORDER BY ID"));
    QStringList places, assignments;
    for (const QString& column : columns) {
        places << u':' + column;
        assignments << column + QStringLiteral(" = :") + column;
    }
    // Taken once before the loop, so units stored together carry the same KAYITTARIHI. Only the
    // INSERT writes it; an UPDATE keeps the first date.
    const QString now = Table()->DateToStr(Clock::Now(), true);
    for (const QVariantList& row : rows.rows) {
        SqlParams values;
        // ID and STATUS occupy positions 0 and 1, hence the shift by 2: KARTNO, the first name of
        // the list, is at position 2.
        for (int i = 0; i < columns.size(); ++i)
            values << SqlParam{columns[i], row.value(i + 2)};
        switch (row.value(1).toInt()) {
        case 1:
            // The ID of the work row is left out of the INSERT, as it was counted up only for this
            // dialog. The unit is tied to its card by STOKID.
            values << SqlParam{QStringLiteral("STOKID"), kartNo};
            conn.Execute(QStringLiteral("INSERT INTO TBLBIRIMLEREX(") + columns.join(QStringLiteral(", ")) +
                             QStringLiteral(", KAYITTARIHI, STOKID) VALUES(") + places.join(QStringLiteral(", ")) +
                             QStringLiteral(", ") + QuotedStr(now) + QStringLiteral(", :STOKID)"),
                         values);
            break;
        case 2:
            // For loaded rows the ID in the work table is the stored one, so it leads straight to
            // the row to change.
            values << SqlParam{QStringLiteral("ID"), row.value(0)};
            conn.Execute(QStringLiteral("UPDATE TBLBIRIMLEREX SET ") + assignments.join(QStringLiteral(", ")) +
                             QStringLiteral(" WHERE ID = :ID"),
                         values);
            break;
        case 3:
            conn.Execute(QStringLiteral("Delete From TBLBIRIMLEREX WHERE ID = :ID"), {{QStringLiteral("ID"), row.value(0)}});
            break;
        default:
            break;
        }
    }
}

void TstokKartEditDialog::SaveRecord()
{
    TBaseDataModule* dm = GetDataMod();
    const bool insert = EditType() == edAdd || EditType() == edCopy;
    if (!dm || !Table() || !mainQ->Active() || (!insert && EditType() != edEdit))
        return;
    // Checked again inside the transaction: another station may have stored the code since.
    if (StokKoduMevcut(mainQ->FieldByName(QStringLiteral("STOKKODU")).AsString(),
                       insert ? QString() : IndexValue().toString()))
        throw DbError(QStringLiteral("Stok Kodu mevcut."));
    // Keeps ANABIRIM out of the base save, because the units it refers to are not stored yet. The
    // statement after WriteBirimRows sets it.
    DisableTableField(QStringLiteral("ANABIRIM"));
    TbaseEditDialog::SaveRecord();
    const int kartNo = KartNo();
    WriteBirimRows(kartNo);
    const std::unique_ptr<TBaseTable> builder = CreateTableBuilder();
    // The main unit is found by name among the units just stored; of two with the same name the
    // one with the lowest ID is taken. The totals are summed afresh from the movements, and SUM
    // over no rows gives NULL.
    dm->conn().Execute(
        QStringLiteral("Update TBLSTOKLAR SET ANABIRIM = (") +
            builder->LimitedSelect(QStringLiteral("SELECT KARTNO FROM TBLBIRIMLEREX WHERE BIRIMADI = :BIRIMADI AND "
                                                  "STOKID = :K ORDER BY ID"),
                                   1) +
            QStringLiteral("),  GIREN = (SELECT SUM(GIREN) FROM STOKHAREKET WHERE STOKID = :K), ") +
            QStringLiteral(" CIKAN = (SELECT SUM(CIKAN) FROM STOKHAREKET WHERE STOKID = :K)  WHERE KARTNO = :K"),
        {{QStringLiteral("BIRIMADI"), anaBirimCombo->currentText()}, {QStringLiteral("K"), kartNo}});
    // Works only after WriteBirimRows: the numbers are now found in TBLBIRIMLEREX, so their
    // reservations are no longer needed.
    ReleaseBirimReservations(QStringLiteral("TBLBIRIMLEREX"));
    if (insert)
        SetIndexValue(kartNo);
}

// --- the launcher ------------------------------------------------------------------------------

bool EditStokKart(int kartNo, TEditType editType)
{
    // The lists are refreshed only after an accepted dialog; a cancelled one returns false and
    // leaves them as they are.
    TstokKartEditDialog editor(MainForm());
    editor.SetIndexValue(kartNo);
    editor.SetEditType(editType);
    if (Presenter().RunDialog(editor) != QDialog::Accepted)
        return false;
    RefreshHostedList({QStringLiteral("zd::TstokKartlariFrm"), QStringLiteral("zd::TstokOzetFrm")}, editType);
    return true;
}

}  // namespace zd
