/*
 * Keeps all editing on private copies: the header and line grids work on queries over two
 * temporary tables, and descendants move the data between these and the stored tables. BuildFrame
 * and BuildPages come first, since the grids are null until then. LoadWorkTables then creates the
 * copies, lets the descendant number or load the document, and opens it. FBelgeID of -1 means a
 * new document, and FIslemNo carries the number in use. The enabled state of cmdSave doubles as
 * the "something changed" flag that the questions before leaving rely on.
 */
#include "framework/forms/lineeditorbase.h"

#include "framework/core/servertype.h"
#include "framework/data/basedatamod.h"
#include "framework/data/basetable.h"
#include "framework/forms/baseeditdialog.h"
#include "framework/mainwindow/basemain.h"
#include "framework/mainwindow/registry.h"
#include "framework/messages/messages.h"
#include "framework/records/numbering.h"
#include "platform/db/dberror.h"
#include "platform/db/query.h"
#include "platform/ui/cxgrid.h"
#include "platform/ui/gridcustomization.h"
#include "platform/ui/verticalgrid.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QMenu>
#include <QTabWidget>
#include <QToolBar>
#include <QVBoxLayout>

namespace zd {

namespace {

const int kLogRightsModule = 45;  // "İşlem Geçmişi"

}  // namespace

TlineEditorBase::TlineEditorBase(QWidget* parent)
    : TminiForm(parent),
      baslikQ(MakeNamedQuery(this, "baslikQ")),
      detayQ(MakeNamedQuery(this, "detayQ")),
      tempQ(MakeNamedQuery(this, "tempQ")),
      userFieldQ(MakeNamedQuery(this, "userFieldQ")),
      userTableQ(MakeNamedQuery(this, "userTableQ")),
      belgeQ(MakeNamedQuery(this, "belgeQ"))
{
    cmdSatirSil = MakeWindowAction(this, "cmdSatirSil", QStringLiteral("Satır Sil"), {QKeySequence(Qt::CTRL | Qt::Key_Delete)});
    cmdBelgeIptal = MakeWindowAction(this, "cmdBelgeIptal", QStringLiteral("Belge İptal"));
    cmdIptal = MakeWindowAction(this, "cmdIptal", QStringLiteral("Değişiklikleri İptal Et"),
                                {QKeySequence(Qt::Key_F4), QKeySequence(Qt::Key_Escape)});
    cmdSave = MakeWindowAction(this, "cmdSave", QStringLiteral("Değişiklikleri Kaydet"), {QKeySequence(Qt::Key_F2)});
    cmdGorunumDuzenle = MakeWindowAction(this, "cmdGorunumDuzenle", QStringLiteral("Görünüm Düzenle"), {}, 0);
    cmdGorunumSakla = MakeWindowAction(this, "cmdGorunumSakla", QStringLiteral("Görünümü Kaydet"), {}, 1);
    connect(cmdGorunumDuzenle, &QAction::triggered, this, &TlineEditorBase::EditLinesLayout);
    connect(cmdGorunumSakla, &QAction::triggered, this, &TlineEditorBase::StoreLinesLayout);
    toolsMenu = new QMenu(QStringLiteral("Araçlar"), this);
    toolsMenu->setObjectName(QStringLiteral("toolsMenu"));
    toolsMenu->addActions({cmdGorunumDuzenle, cmdGorunumSakla});
}

// The descendants' own tables are dropped by their destructors, before these.
TlineEditorBase::~TlineEditorBase()
{
    ReleaseReservation();
    // Virtual dispatch in a destructor stops at this class, so descendant overrides cannot be
    // reached here; the qualified name makes that visible.
    TlineEditorBase::DropTempTables();
}

// --- window ----------------------------------------------------------------------------------

QHBoxLayout* TlineEditorBase::BuildFrame(QToolBar* toolbar, int headerWidth,
                                         std::initializer_list<const QList<HeaderRowDef>*> rows)
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addWidget(toolbar);
    auto* body = new QHBoxLayout;
    layout->addLayout(body, 1);
    mainGrid = new TcxVerticalGrid(this);
    mainGrid->setObjectName(QStringLiteral("mainGrid"));
    mainGrid->setFixedWidth(headerWidth);
    // The rows added below take their fields from this data set, so edits in the header grid land
    // in the work table behind baslikQ.
    mainGrid->SetDataSet(baslikQ);
    for (const QList<HeaderRowDef>* list : rows)
        AddHeaderRows(*mainGrid, *list);
    body->addWidget(mainGrid);
    return body;
}

// mainPage is not placed in a layout here; the caller adds it to the row that BuildFrame returned.
// Only the lines grid gets its data set here, while the other three pages are handed to
// OpenRecordPages together with their queries.
void TlineEditorBase::BuildPages(const QString& attachmentsCaption)
{
    mainPage = new QTabWidget(this);
    mainPage->setObjectName(QStringLiteral("mainPage"));
    belgeGrid = new TcxGrid(mainPage);
    belgeGrid->setObjectName(QStringLiteral("belgeGrid"));
    belgeGrid->SetDataSet(detayQ);
    belgeGrid->SetEditable(true);
    belgeGrid->SetShowFooter(true);
    userFGrid = new TcxVerticalGrid(mainPage);
    userFGrid->setObjectName(QStringLiteral("userFGrid"));
    userTableGrid = new TcxGrid(mainPage);
    userTableGrid->setObjectName(QStringLiteral("userTableGrid"));
    ekliBelgeGrid = new TcxGrid(mainPage);
    ekliBelgeGrid->setObjectName(QStringLiteral("ekliBelgeGrid"));
    mainPage->addTab(belgeGrid, QStringLiteral("Belge Detayları"));
    mainPage->addTab(userFGrid, QStringLiteral("Kullanıcı Tanımlı Alanlar"));
    mainPage->addTab(userTableGrid, QStringLiteral("Kullanıcı Tanımlı Tablo"));
    mainPage->addTab(ekliBelgeGrid, attachmentsCaption);
}

// Relies on the naming pattern of the header rows: a field AAA is looked up as "rowAAA".
TcxEditorRow* TlineEditorBase::HeaderRow(const char* field) const
{
    return mainGrid->RowByName(QStringLiteral("row") + QLatin1String(field));
}

void TlineEditorBase::EditLinesLayout()
{
    ShowGridCustomization(*belgeGrid, this);
}

void TlineEditorBase::StoreLinesLayout()
{
    auto settings = OpenRegistryKey(GridLayoutKey(*belgeGrid));
    belgeGrid->StoreLayout(*settings);
}

// --- work tables -----------------------------------------------------------------------------

void TlineEditorBase::CreateTempTables()
{
    // The connections come first because DefineWorkTable already uses tempQ to read the stored
    // table's structure.
    for (TQuery* query : {tempQ, baslikQ, detayQ})
        SetConnection(query);
    CreateBaslikTable();
    CreateDetayTable();
    CreateExtraTables();
    // DropTempTables acts only when this is set.
    FTablesCreated = true;
}

// Only starts a definition; the table exists once the caller runs CreateTempTable. Between the two
// calls the caller can still append columns. The returned full name is the one to use in SQL,
// while the short name is used for dropping.
QString TlineEditorBase::DefineWorkTable(const QString& name, const QString& storedTable)
{
    const QString fullName = GetTempTableName(name);
    DefineTempTableFrom(name, QStringLiteral("Select * from ") + storedTable, tempQ);
    // Gives each row of the copy its own key, even a new line that has no stored counterpart.
    // OpenHeader and OpenLines name it as the key field, so an update finds its row.
    Table()->FieldList().AddField(QStringLiteral("INDEXID"), ftAutoInc, fkData, 0, 0, QString(), false, false);
    return fullName;
}

// Column order is the stored columns, INDEXID, the kind's display columns, then whatever
// AddBaslikFields appends. Everything has to be added before CreateTempTable.
void TlineEditorBase::CreateBaslikTable()
{
    FBaslikTable = DefineWorkTable(QStringLiteral("HARBASLIK"), FMainTableName);
    AddHeaderTableColumns();
    AddBaslikFields();
    CreateTempTable();
}

void TlineEditorBase::AddBaslikFields() {}

void TlineEditorBase::CreateDetayTable()
{
    FDetayTable = DefineWorkTable(QStringLiteral("HARDETAY"), FDetayTableName);
    AddDetailTableColumns();
    // Exists only in the work table. A deleted line is marked here and stays in the table, so the
    // write-back can still see which stored line has to go.
    Table()->FieldList().AddField(QStringLiteral("EDITSTATUS"), ftInteger, fkData, 0, 0, QString(), false, false);
    AddDetayFields();
    CreateTempTable();
}

void TlineEditorBase::AddDetayFields() {}

void TlineEditorBase::CreateExtraTables() {}

// Without created tables or a data module there is nothing to do, so a second call returns at
// once.
void TlineEditorBase::DropTempTables()
{
    if (!FTablesCreated || !GetDataMod())
        return;
    // The grid is detached and the queries are closed before the drop, so nothing still reads the
    // tables.
    belgeGrid->SetDataSet(nullptr);
    for (TQuery* query : {detayQ, baslikQ, tempQ})
        query->Close();
    DropTempTable(QStringLiteral("HARBASLIK"));
    DropTempTable(QStringLiteral("HARDETAY"));
    FTablesCreated = false;
}

// FMainTableName must be set before this call. The module is remembered because ReleaseReservation
// needs it later, when the caller's argument is gone.
TNewDocumentNumber TlineEditorBase::ReserveNewNumber(int modul)
{
    const TNewDocumentNumber number = TNumbering(*GetDataMod(), *Table()).ReserveNewDocument(modul, FMainTableName);
    FIslemNo = number.kartNo;
    FReserved = true;
    FReservedModul = modul;
    return number;
}

void TlineEditorBase::ReleaseReservation()
{
    ReleaseDocumentNumber(*this, FReserved, FReservedModul, FIslemNo, FMainTableName);
}

void TlineEditorBase::OpenHeader()
{
    baslikQ->SetKeyFields(QStringLiteral("INDEXID"));
    // Posted changes go to the work table, not to the stored document.
    baslikQ->SetUpdateTableName(FBaslikTable);
    OpenSQL(QStringLiteral("Select * from ") + FBaslikTable, baslikQ);
}

void TlineEditorBase::OpenLines(const QString& orderColumn, const QString& floatFormat, int recNo)
{
    ControlsGuard guard(*detayQ);
    detayQ->Close();
    detayQ->SetKeyFields(QStringLiteral("INDEXID"));
    detayQ->SetUpdateTableName(FDetayTable);
    // With esDeleted as 3 the condition reads "EDITSTATUS <> 3". In SQL a NULL status does not
    // satisfy it, so a line inserted without a status would not appear.
    OpenSQL(QStringLiteral("Select * from ") + FDetayTable + QStringLiteral(" Where EDITSTATUS <> ") +
                QString::number(esDeleted) + QStringLiteral(" ORDER BY ") + orderColumn,
            detayQ);
    SetFloatFormats(*detayQ, floatFormat);
    detayQ->First();
    // Clamps to the last line: asking for row 5 when 4 lines remain lands on row 4. A value of 1
    // or less stays on the first line.
    if (recNo > 1 && !detayQ->IsEmpty())
        detayQ->SetRecNo(qMin(recNo, detayQ->RecordCount()));
    cmdSatirSil->setEnabled(!detayQ->IsEmpty());
}

TField& TlineEditorBase::Baslik(const QString& name) const
{
    return baslikQ->FieldByName(name);
}

// --- show ------------------------------------------------------------------------------------

bool TlineEditorBase::FirstShow()
{
    // On false the caller has nothing left to do. On true the inherited show has not run yet, and
    // the caller must reach it, for instance through ShowWithMenus.
    if (FShown) {
        TminiForm::FormShow();
        return false;
    }
    FShown = true;
    return true;
}

void TlineEditorBase::ShowWithMenus()
{
    FUseRaporMenu = true;
    FUseTemplateMenu = true;
    SetMenuDataSets(baslikQ, detayQ);
    TminiForm::FormShow();
    mainPage->setCurrentIndex(0);
}

void TlineEditorBase::LoadWorkTables()
{
    CreateTempTables();
    // SQL Server then reads date texts in this session as day, month, year, so it has to run
    // before the descendant fills the tables.
    if (GetDataMod()->ServerType() == ssMSSQL)
        ExecSQL(QStringLiteral("Set DateFormat DMY"));
    if (FBelgeID == -1) {
        NewDocument();
    } else {
        // Set before LoadDocument so that the descendant can already use FIslemNo; for a new
        // document, ReserveNewNumber is what sets it.
        FIslemNo = FBelgeID;
        LoadDocument();
    }
    OpenDocument();
}

void TlineEditorBase::ShowLoadError(const std::exception& error)
{
    const auto* db = dynamic_cast<const DbError*>(&error);
    if (!db || !db->Reported())
        ShowErrorBox(QStringLiteral("Hata"), QStringLiteral("Belge Yüklenemedi\r\n") + ErrorText(error));
}

// Must follow the load, because filling the tables may have enabled the save action. Once it is
// disabled, ConfirmCancel returns true without asking.
void TlineEditorBase::ClearChanged()
{
    FSaved = false;
    cmdSave->setEnabled(false);
    if (cmdIptal->isVisible())
        cmdIptal->setEnabled(false);
}

void TlineEditorBase::OpenRecordPages()
{
    // The namespace prefix is required: the member of the same name would hide the free function.
    // The callbacks read FIslemNo when a row is added, not when the pages are opened.
    zd::OpenRecordPages(*this, {mainPage, userFGrid, userTableGrid, ekliBelgeGrid, userFieldQ, userTableQ, belgeQ}, FModulID,
                        FBelgeID, FMainTableName, [this](TDataSet& d) { userTableQNewRecord(d); },
                        [this](TDataSet& d) { belgeQNewRecord(d); });
}

void TlineEditorBase::userTableQNewRecord(TDataSet& dataSet)
{
    dataSet.FieldByName(QStringLiteral("KARTNO")).SetValue(FIslemNo);
}

void TlineEditorBase::belgeQNewRecord(TDataSet& dataSet)
{
    dataSet.FieldByName(QStringLiteral("MODULID")).SetValue(FModulID);
    dataSet.FieldByName(QStringLiteral("KARTNO")).SetValue(FIslemNo);
}

// Does nothing when the main form is not a TBaseMainForm.
void TlineEditorBase::ShowDocumentLog(int modul, int kartNo)
{
    if (auto* main = qobject_cast<TBaseMainForm*>(GetMainForm()))
        main->ShowRecordLog(kLogRightsModule, modul, kartNo);
}

// --- leaving ---------------------------------------------------------------------------------

bool TlineEditorBase::ConfirmCancel() const
{
    return !(cmdSave->isVisible() && cmdSave->isEnabled()) ||
           AskYesNo(QStringLiteral("Danışma"), QStringLiteral("Yaptığınız değişiklikler kaydedilmeyecek.\r\n\r\nEmin misiniz?"));
}

// Reached from both done and closeEvent. Qt's dialog close handling itself leads to done, so one
// closing can arrive here twice; FCloseAsked goes along for that reason.
bool TlineEditorBase::AskCloseUnsaved()
{
    return ConfirmLeaveUnsaved(FCloseAsked, FSaved, cmdSave->isEnabled());
}

void TlineEditorBase::done(int result)
{
    // Accepted skips the question. A refusal returns before the inherited done, so the editor
    // stays open.
    if (result != QDialog::Accepted && !AskCloseUnsaved())
        return;
    TminiForm::done(result);
}

void TlineEditorBase::closeEvent(QCloseEvent* event)
{
    if (!AskCloseUnsaved()) {
        event->ignore();
        return;
    }
    TminiForm::closeEvent(event);
}

}  // namespace zd
