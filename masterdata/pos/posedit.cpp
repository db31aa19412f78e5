/*
 * Edits one row of TBLPOSCIHAZLAR together with its rows in TBLPOSCIHAZBANKALAR. LoadRecord
 * creates a temporary bank table, lets the base class load the device and then copies the stored
 * banks into the table the grid edits. On save the base class writes the device, and SaveLog,
 * which has to run inside that base call, leaves the device's ID in FCihazID. SaveRecord then uses
 * the ID to replace the stored banks with the work rows, so bank edits touch the stored table at
 * that point and not before.
 */
#include "masterdata/pos/posedit.h"

#include "framework/data/basedatamod.h"
#include "framework/data/basetable.h"
#include "framework/messages/messages.h"
#include "framework/messages/zdcomp.h"
#include "masterdata/pos/possql.h"
#include "masterdata/sqlbase/cardpages.h"
#include "platform/db/connection.h"
#include "platform/db/dberror.h"
#include "platform/db/field.h"
#include "platform/db/query.h"

#include <QAction>

namespace zd {

namespace {

constexpr int kPosModul = 98;
constexpr int kPosImage = 141;
const QString kBankTable = QStringLiteral("BANKATEMP");

}  // namespace

// Both queries start without a connection and without a statement; LoadRecord opens them once the
// work table exists.
TPOSCihazEditFrm::TPOSCihazEditFrm(QWidget* parent)
    : TbaseEditDialog(parent), bankaQ(new TQuery(nullptr, this)), cariQ(new TQuery(nullptr, this))
{
    setObjectName(QStringLiteral("POSCihazEditFrm"));
    setWindowTitle(QStringLiteral("Cihaz Bilgileri"));
    myPanel->SetHeader(QStringLiteral("Cihaz Bilgileri"));
    myPanel->SetRemark(QStringLiteral("POS Cihazı Bilgileri"));
    SetHeaderImageIndex(kPosImage);
    SetModulID(kPosModul);
    SetTableName(QStringLiteral("TBLPOSCIHAZLAR"));
    SetIndexField(QStringLiteral("ID"));
    bankaQ->setObjectName(QStringLiteral("bankaQ"));
    // This is the ID of the work table, not of the stored bank row, so two rows with the same bank
    // and serial number stay distinct.
    bankaQ->SetKeyFields(QStringLiteral("ID"));
    cariQ->setObjectName(QStringLiteral("cariQ"));

    auto* layout = new QVBoxLayout(ClientArea());
    auto* rows = new QFormLayout;
    cihazNoEdit = CreateBoundControl<TcxDBTextEdit>(ClientArea(), mainQ, QStringLiteral("cihazNoEdit"),
                                                    QStringLiteral("CIHAZNO"));
    gelenCariCB = CreateBoundControl<TcxDBLookupComboBox>(ClientArea(), mainQ, QStringLiteral("gelenCariCB"),
                                                          QStringLiteral("GELENCARI"));
    gelenCariCB->SetListSource(cariQ, QStringLiteral("KARTNO"), QStringLiteral("FIRMAKODU;FIRMAADI"));
    girisTarihiEdit = CreateBoundControl<TcxDBDateEdit>(ClientArea(), mainQ, QStringLiteral("girisTarihiEdit"),
                                                        QStringLiteral("GIRISTARIHI"));
    rows->addRow(QStringLiteral("Cihaz Nosu"), cihazNoEdit);
    rows->addRow(QStringLiteral("Geldiği Firma"), gelenCariCB);
    rows->addRow(QStringLiteral("Giriş Tarihi"), girisTarihiEdit);
    layout->addLayout(rows);
    bankaGrid = MakeGrid("bankaGrid", bankaQ, {{"BANKA", "Banka", 180}, {"SERINO", "Seri No", 160}});
    // The same limit as the two text columns LoadRecord gives the work table.
    for (GridColumn& column : bankaGrid->View().columns)
        column.maxLength = 50;
    bankaGrid->SetPostNewRowByCell(true);
    auto* pages = new QTabWidget(ClientArea());
    PageWith(pages, QStringLiteral("Bankalar"), bankaGrid);
    layout->addWidget(pages, 1);
    auto* bankaSil = new QAction(QStringLiteral("Banka Sil"), bankaGrid);
    bankaSil->setObjectName(QStringLiteral("cmdBankaSil"));
    bankaSil->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Delete));
    // Ctrl+Del acts only while the focus is in the grid or one of its children, so it does not
    // remove a bank while the user types in the fields above.
    bankaSil->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    bankaGrid->addAction(bankaSil);
    connect(bankaSil, &QAction::triggered, this, &TPOSCihazEditFrm::DeleteBankRow);
    resize(480, 440);
}

void TPOSCihazEditFrm::SetEditMode(bool editable)
{
    // The bank grid stands on its own query and is switched along with the base class;
    // DeleteBankRow reads the same editable flag.
    TbaseEditDialog::SetEditMode(editable);
    bankaGrid->SetEditable(editable);
    bankaGrid->SetAppendable(editable);
}

void TPOSCihazEditFrm::LoadRecord()
{
    TBaseDataModule* dm = GetDataMod();
    if (!dm || !Table())
        return;
    std::unique_ptr<TBaseTable> builder = CreateTableBuilder();
    TBaseFieldList& fields = builder->FieldList();
    // Numbers the work rows in the order they are entered. SaveRecord sorts by it, which is how
    // the banks keep their order.
    fields.AddField(QStringLiteral("ID"), ftAutoInc, fkData, 0, 0, QString(), false, false);
    fields.AddField(QStringLiteral("BANKA"), ftWideString, fkData, 50, 0, QString(), true, true);
    fields.AddField(QStringLiteral("SERINO"), ftWideString, fkData, 50, 0, QString(), true, true);
    if (!CreateTempTableFrom(kBankTable, *builder, nullptr))
        throw DbError(QStringLiteral("Geçici Tablo Oluşturulamadı"));
    // The work table exists by now, but without an edit type there is no record to load.
    if (EditType() == edUnknown)
        return;
    // Read before the base class loads, so the bank copy below uses the key as the caller set it.
    const QVariant source = IndexValue();
    TbaseEditDialog::LoadRecord();
    // With no record open the other two queries stay closed too, which is why DeleteBankRow and
    // SaveRecord test bankaQ for being active.
    if (!mainQ->Active())
        return;
    const QString copy = GetTempTableName(QStringLiteral("EditTempTable"));
    if (EditType() == edAdd) {
        // The entry day is the server's today.
        mainQ->Cancel();
        // The date goes into the temporary copy by a statement, behind the back of mainQ. Its
        // pending edit is therefore dropped first, the query is opened again to see the date, and
        // Edit brings back the editing state.
        dm->conn().Execute(QStringLiteral("UPDATE ") + copy + QStringLiteral(" SET GIRISTARIHI = ") + builder->NowString());
        OpenQuerySQL(mainQ, QStringLiteral("Select * from ") + copy);
        mainQ->Edit();
    } else {
        // The stored IDs are left out: the work table numbers the rows afresh, in their stored
        // order.
        dm->conn().Execute(QStringLiteral("INSERT INTO ") + GetTempTableName(kBankTable)
                               + QStringLiteral("(BANKA,SERINO)  SELECT BANKA, SERINO FROM TBLPOSCIHAZBANKALAR "
                                                "WHERE CIHAZID = :ID ORDER BY ID"),
                           {{QStringLiteral("ID"), source}});
    }
    // The queries are opened after the copy, so that bankaQ holds the rows just inserted.
    OpenQuerySQL(cariQ, PosCariSQL(*builder));
    OpenQuerySQL(bankaQ, QStringLiteral("Select * from ") + GetTempTableName(kBankTable));
}

bool TPOSCihazEditFrm::CheckRecord()
{
    // A number of blanks alone counts as missing.
    if (!mainQ->FieldByName(QStringLiteral("CIHAZNO")).AsString().trimmed().isEmpty())
        return true;
    cihazNoEdit->setFocus();
    ShowErrorBox(QStringLiteral("Yanlış Cihaz Nosu"), QStringLiteral("Cihaz Nosu Girilmemiş\r\n\r\nKayıt Yapılamaz"));
    return false;
}

void TPOSCihazEditFrm::SaveRecord()
{
    if (EditType() != edAdd && EditType() != edCopy && EditType() != edEdit)
        return;
    // A bank row still being typed is known to bankaQ alone. The INSERT below reads the work table
    // itself and would miss it without this Post.
    if (bankaQ->Active() && (bankaQ->State() == dsEdit || bankaQ->State() == dsInsert))
        bankaQ->Post();
    // Reset first, so that the ID of an earlier save cannot pass the test below when SaveLog was
    // not reached.
    FCihazID = -1;
    TbaseEditDialog::SaveRecord();
    if (FCihazID < 1)
        throw DbError(QStringLiteral("Cihaz kaydedilemedi"));
    Connection& conn = GetDataMod()->conn();
    const SqlParams id{{QStringLiteral("ID"), FCihazID}};
    // The banks are replaced as a whole rather than compared, so kept rows get new IDs as well;
    // the sort by the work ID preserves their order.
    conn.Execute(QStringLiteral("DELETE FROM TBLPOSCIHAZBANKALAR WHERE CIHAZID = :ID"), id);
    conn.Execute(QStringLiteral("INSERT INTO TBLPOSCIHAZBANKALAR(CIHAZID, BANKA,SERINO)  SELECT :ID, BANKA, SERINO FROM ")
                     + GetTempTableName(kBankTable) + QStringLiteral(" ORDER BY ID"),
                 id);
}

void TPOSCihazEditFrm::SaveLog()
{
    // A new or copied device has its ID from the insert just done on this connection. It has to be
    // read before the base class writes the audit row, which is an insert too.
    FCihazID = EditType() == edEdit ? IndexValue().toInt() : int(GetDataMod()->conn().LastInsertId());
    SetKartNo(FCihazID);
    TbaseEditDialog::SaveLog();
}

void TPOSCihazEditFrm::DeleteBankRow()
{
    if (!bankaQ->Active() || bankaQ->IsEmpty() || !bankaGrid->Editable())
        return;
    // A row still being inserted is not in the table yet, so cancelling it is enough.
    if (bankaQ->State() == dsInsert) {
        bankaQ->Cancel();
        return;
    }
    bankaQ->Delete();
}

}  // namespace zd
