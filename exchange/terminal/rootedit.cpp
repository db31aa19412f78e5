/*
 * Edits one route card together with the customers on it. LoadRecord copies the card into one
 * temporary table and the customers into another, and the controls, the grid and the buttons work
 * on these copies until SaveRecord writes both to the stored tables. The customer actions share
 * one pattern: post the grid's open edit, let FCustomers change the temporary table, then reread
 * it into the grid. FCustomers exists only after LoadRecord has created its table, so the actions
 * check for it first.
 */
#include "exchange/terminal/rootedit.h"

#include "exchange/terminal/routecustomers.h"
#include "framework/data/basedatamod.h"
#include "framework/data/basetable.h"
#include "framework/messages/messages.h"
#include "framework/messages/zdcomp.h"
#include "framework/operations/selectform.h"
#include "masterdata/personnel/personelsql.h"
#include "masterdata/sqlbase/cardpages.h"
#include "platform/db/dberror.h"
#include "platform/db/query.h"
#include "platform/ui/cxgrid.h"
#include "platform/text/clock.h"
#include "platform/ui/dbcontrols.h"

#include <QAction>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>
#include <algorithm>

namespace zd {

namespace {

constexpr int kRootModul = 20;
// Logical names; statements take the actual table name from GetTempTableName.
const QString kEditTempTable = QStringLiteral("EditTempTable");
const QString kBolgeCariTable = QStringLiteral("EDITBOLGECARILER");
const QString kCheckTail = QStringLiteral("\r\n\r\nLütfen kontrol edin\r\n");

}  // namespace

TrootEditFrm::TrootEditFrm(QWidget* parent)
    : TbaseEditDialog(parent), plasiyerQ(new TQuery(nullptr, this)), cariQ(new TQuery(nullptr, this)),
      pages(new QTabWidget(ClientArea()))
{
    setObjectName(QStringLiteral("TrootEditFrm"));
    setWindowTitle(QStringLiteral("Root Detayları"));
    myPanel->SetHeader(QStringLiteral("Root Detayları"));
    myPanel->SetRemark(QStringLiteral("Root Bilgilerini Girin"));
    SetHeaderImageIndex(97);
    SetModulID(kRootModul);
    SetTableName(QStringLiteral("TBLBOLGELER"));
    SetIndexField(QStringLiteral("ID"));
    plasiyerQ->setObjectName(QStringLiteral("plasiyerQ"));
    cariQ->setObjectName(QStringLiteral("cariQ"));
    cariQ->SetKeyFields(QStringLiteral("ID"));
    // Lets a change typed into the grid mark its row as changed.
    cariQ->OnDataChange = [this](TDataSet&, TField* field) { cariQDataChange(field); };

    auto* layout = new QVBoxLayout(ClientArea());
    auto* header = new QFormLayout;
    kodEdit = Bound<TcxDBTextEdit>(ClientArea(), mainQ, QStringLiteral("BOLGEKODU"));
    aciklamaEdit = Bound<TcxDBTextEdit>(ClientArea(), mainQ, QStringLiteral("ACIKLAMA"));
    plasiyerCB = Bound<TcxDBLookupComboBox>(ClientArea(), mainQ, QStringLiteral("PLASIYER"));
    plasiyerCB->SetListSource(plasiyerQ, QStringLiteral("KARTNO"), QStringLiteral("ADISOYADI"));
    header->addRow(QStringLiteral("Root Kodu"), kodEdit);
    header->addRow(QStringLiteral("Açıklama"), aciklamaEdit);
    header->addRow(QStringLiteral("Plasiyer"), plasiyerCB);
    layout->addLayout(header);
    pages->setObjectName(QStringLiteral("pages"));
    detayMemo = Bound<TcxDBMemo>(nullptr, mainQ, QStringLiteral("DETAY"));
    PageWith(pages, QStringLiteral("Root Detayları"), detayMemo);
    BuildCustomerPage();
    layout->addWidget(pages, 1);

    cmdDelete = new QAction(QStringLiteral("Sil"), this);
    cmdDelete->setObjectName(QStringLiteral("cmdDelete"));
    cmdDelete->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Delete));
    // The action belongs to the grid, so Ctrl+Del removes a customer only while the focus is in
    // the grid; in the text fields the keys keep their own meaning.
    cmdDelete->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    cariGrid->addAction(cmdDelete);
    connect(cmdDelete, &QAction::triggered, this, &TrootEditFrm::cmdDeleteExecute);
    resize(720, 560);
}

TrootEditFrm::~TrootEditFrm()
{
    plasiyerQ->Close();
    cariQ->Close();
}

void TrootEditFrm::BuildCustomerPage()
{
    auto* page = new QWidget;
    auto* column = new QVBoxLayout(page);
    cariGrid = new TcxGrid(page);
    cariGrid->setObjectName(QStringLiteral("cariGrid"));
    cariGrid->SetDataSet(cariQ);
    cariGrid->SetShowGroupBox(false);
    cariGrid->SetEditable(true);
    for (const auto& [field, caption, width] : GridColumns{{"SEC", "Seç", 40}, {"EKSTRE", "Ekstre", 50},
                                                           {"BARKOD", "Barkod", 120}, {"FIRMAKODU", "Firma Kodu", 90},
                                                           {"FIRMAADI", "Firma Adı", 150}, {"FIRMAUNVANI", "Ünvanı", 200}})
        cariGrid->AddColumn(QLatin1String(field), QString::fromUtf8(caption), width);
    // The positions follow the list above: SEC, EKSTRE and BARKOD at 0 to 2 stay editable, while
    // the firm's own fields from 3 on are for display. Inserting a column before them means
    // adjusting these indexes.
    QList<GridColumn>& columns = cariGrid->View().columns;
    columns[0].checkBox = true;
    columns[1].checkBox = true;
    for (int i = 3; i < columns.size(); ++i)
        columns[i].readOnly = true;
    // The column settings were changed behind the grid's back through the reference, so it has to
    // be told.
    cariGrid->LayoutChanged();
    column->addWidget(cariGrid, 1);
    auto* buttons = new QHBoxLayout;
    const auto button = [&](const char* name, const char* caption, void (TrootEditFrm::*slot)()) {
        auto* b = new QPushButton(QString::fromUtf8(caption), page);
        b->setObjectName(QLatin1String(name));
        connect(b, &QPushButton::clicked, this, slot);
        buttons->addWidget(b);
        return b;
    };
    cxButton1 = button("cxButton1", "Kart Seç", &TrootEditFrm::cxButton1Click);
    cxButton2 = button("cxButton2", "Kart Çıkart", &TrootEditFrm::cxButton2Click);
    cxButton3 = button("cxButton3", "Barkod Üret", &TrootEditFrm::cxButton3Click);
    buttons->addStretch(1);
    column->addLayout(buttons);
    pages->addTab(page, QStringLiteral("Müşteriler"));
}

void TrootEditFrm::FormShow()
{
    TbaseEditDialog::FormShow();
    // The list of salesmen is opened at the first show that has a data module and is then kept, so
    // showing the window again does not query it anew.
    if (GetDataMod() && !plasiyerQ->Active()) {
        plasiyerQ->SetSQLText(PersonelListSQL(*Table(), QStringLiteral("1")));
        OpenQuerySQL(plasiyerQ, plasiyerQ->SQLText());
    }
    pages->setCurrentIndex(0);
}

void TrootEditFrm::SetEditMode(bool editable)
{
    // The loop covers the data controls, found by walking all children. The grid, the buttons and
    // the shortcut action are switched separately below; otherwise customers could still be
    // changed on a card that is only viewed.
    for (QObject* component : findChildren<QObject*>())
        SetDataControlReadOnly(component, !editable);
    cariGrid->SetEditable(editable);
    for (QPushButton* button : {cxButton1, cxButton2, cxButton3})
        button->setEnabled(editable);
    cmdDelete->setEnabled(editable);
}

// --- loading ---------------------------------------------------------------------------------

void TrootEditFrm::LoadRecord()
{
    TBaseDataModule* dm = GetDataMod();
    if (!dm || !Table())
        return;
    FBolgeCariDB = CreateTableBuilder();
    TRouteCustomers::DefineColumns(*FBolgeCariDB);
    // Without its temporary table the card cannot work, so the edit type falls back to edUnknown,
    // which SaveRecord refuses.
    if (!CreateTempTableFrom(kBolgeCariTable, *FBolgeCariDB, nullptr)) {
        SetEditType(edUnknown);
        return;
    }
    FCustomers = std::make_unique<TRouteCustomers>(dm->conn(), GetTempTableName(kBolgeCariTable));
    cariQ->SetUpdateTableName(FCustomers->TempTable());
    if (EditType() == edUnknown)
        return;

    // Edit, copy and view all start from a stored route; only a new card starts empty.
    const bool stored = EditType() != edAdd;
    const QString select = QStringLiteral("Select * from TBLBOLGELER");
    if (stored) {
        OpenQuerySQL(mainQ, select + QStringLiteral(" Where ID = ") + QString::number(IndexValue().toInt()));
        if (mainQ->IsEmpty())
            throw DbError(QStringLiteral("Kart bulunamadı: ID = %1").arg(IndexValue().toString()));
        FCustomers->LoadStored(IndexValue().toInt());
    } else {
        // A new card opens the stored table merely for its columns, which CopyFrom needs next; one
        // row at most is enough for that.
        OpenQuerySQL(mainQ, Table()->LimitedSelect(select, 1));
    }
    Table()->CopyFrom(*mainQ);
    // ID has to be an auto-number before the temporary table is created from this description,
    // since the row for a new card is inserted without one.
    if (PBaseField id = Table()->FieldList().FieldByName(QStringLiteral("ID")))
        id->fType = ftAutoInc;
    if (!CreateTempTableFrom(kEditTempTable, *Table(), nullptr)) {
        SetEditType(edUnknown);
        return;
    }
    const QString editTable = GetTempTableName(kEditTempTable);
    // mainQ is still open on TBLBOLGELER here and supplies the column names. Naming them on both
    // sides keeps the copy right even if the two tables order their columns differently.
    if (stored) {
        QStringList columns;
        for (int i = 0; i < mainQ->FieldCount(); ++i)
            columns << mainQ->Fields(i).FieldName();
        const QString list = columns.join(QStringLiteral(", "));
        dm->conn().Execute(QStringLiteral("INSERT INTO ") + editTable + u'(' + list + QStringLiteral(") SELECT ") + list +
                               QStringLiteral(" FROM TBLBOLGELER WHERE ID = :ID"),
                           {{QStringLiteral("ID"), IndexValue().toInt()}});
    } else {
        // Gives a new card the one row that the bound controls then edit.
        dm->conn().Execute(QStringLiteral("Insert Into ") + editTable + QStringLiteral("(DELETED)  VALUES(0)"));
    }
    // From here on mainQ reads the temporary copy, so typing in the controls does not touch the
    // stored route.
    OpenQuerySQL(mainQ, QStringLiteral("Select * from ") + editTable);
    mainQ->Edit();
    // This must come after the loading above, which still finds the source of a copy through
    // IndexValue.
    if (EditType() == edAdd || EditType() == edCopy) {
        SetField(QStringLiteral("KAYITTARIHI"), Clock::Now());
        // A copy is checked and stored as a new route.
        SetIndexValue(-1);
    }
    plasiyerCB->SetReadOnly(EditType() == edView);
    RefreshCustomers();
}

void TrootEditFrm::RefreshCustomers()
{
    if (!FCustomers)
        return;
    // Rereading would jump to the first row, so the position is kept and limited to what is left:
    // from row 7 with 5 customers remaining it goes to row 5.
    const int row = cariQ->Active() ? cariQ->RecNo() : 1;
    OpenQuerySQL(cariQ, FCustomers->ShownSQL());
    if (row > 1 && !cariQ->IsEmpty())
        cariQ->SetRecNo(std::min(row, cariQ->RecordCount()));
}

// A tick or barcode just entered may still sit in the dataset's edit buffer. FCustomers works on
// the table itself and would miss it, so each customer action and SaveRecord call this first.
void TrootEditFrm::PostCustomers()
{
    if (cariQ->Active() && cariQ->State() != dsBrowse)
        cariQ->Post();
}

void TrootEditFrm::cariQDataChange(TField* field)
{
    if (!field || cariQ->State() == dsBrowse)
        return;
    const QString name = field->FieldName().toUpper();
    // Only a stored row turns into a changed one; a row in any other state keeps its status. SEC
    // is left out because ticking a row does not alter the route. If setting STATUS calls this
    // handler again, that name matches neither field and nothing more happens.
    if ((name == u"EKSTRE" || name == u"BARKOD") && cariQ->FieldByName(QStringLiteral("STATUS")).AsInteger() == rrsStored)
        cariQ->FieldByName(QStringLiteral("STATUS")).SetValue(int(rrsChanged));
}

// --- customers -------------------------------------------------------------------------------

void TrootEditFrm::cxButton1Click()
{
    if (!FCustomers || !Editable())
        return;
    PostCustomers();
    TselectForm form(this);
    // Offers the customers that FCustomers reports as candidates, several at a time.
    form.SelectSQL = FCustomers->CandidatesSQL();
    form.SelectListFields = QStringLiteral("FIRMAKODU; FIRMAADI; FIRMAUNVANI;GRUPADI;KOD1;KOD2;KOD3;KOD4;KOD5");
    form.SelectListCaptions = QStringLiteral("Firma Kodu; Firma Adı; Ünvanı;Grup;1. Kod;2.Kod;3.Kod;4.Kod;5.Kod");
    form.IndexField = QStringLiteral("KARTNO");
    form.MultiSelect = true;
    form.AddNewValue = false;
    form.QuickSearch = true;
    form.QuickSearchCaption = QStringLiteral("Firma Kodu / Adı / Ünvanı");
    form.QuickSearchFields = QStringLiteral("FIRMAKODU; FIRMAADI; FIRMAUNVANI");
    if (!RunSelectForm(form))
        return;
    QList<int> chosen;
    // With a single record the key is read from the query's current row. Otherwise the result is
    // taken as a comma-separated list: "12, 15" gives 12 and 15, and empty or non-numeric parts
    // are dropped.
    if (form.RecordCount() == 1) {
        chosen << form.Query().FieldByName(QStringLiteral("KARTNO")).AsInteger();
    } else {
        for (const QString& key : form.Result().toString().split(u',', Qt::SkipEmptyParts)) {
            bool ok = false;
            const int kartNo = key.trimmed().toInt(&ok);
            if (ok)
                chosen << kartNo;
        }
    }
    FCustomers->Add(chosen);
    RefreshCustomers();
}

void TrootEditFrm::cxButton2Click()
{
    if (!FCustomers || !Editable())
        return;
    // Without this the last tick set before the click could be missed.
    PostCustomers();
    FCustomers->RemoveTicked();
    RefreshCustomers();
}

void TrootEditFrm::cxButton3Click()
{
    if (!FCustomers || !Editable())
        return;
    PostCustomers();
    FCustomers->GenerateBarcodes();
    RefreshCustomers();
    // Overrides the position RefreshCustomers has just restored, so the list is shown from the top
    // after the barcodes are made.
    if (cariQ->Active())
        cariQ->First();
}

void TrootEditFrm::cmdDeleteExecute()
{
    // The question comes last in the condition, so it is asked only when there is a row to remove.
    if (!FCustomers || !Editable() || !cariQ->Active() || cariQ->IsEmpty() || !ConfirmDelete())
        return;
    PostCustomers();
    // Acts on the current row by its ID, whatever is ticked.
    FCustomers->MarkRemoved(cariQ->FieldByName(QStringLiteral("ID")).AsInteger());
    RefreshCustomers();
}

// --- checking and saving ---------------------------------------------------------------------

bool TrootEditFrm::CheckRecord()
{
    if (!mainQ->Active() || !GetDataMod())
        return false;
    const QString code = mainQ->FieldByName(QStringLiteral("BOLGEKODU")).AsString();
    // A code made up of blanks counts as empty, too.
    if (code.trimmed().isEmpty()) {
        ShowErrorBox(QStringLiteral("Hatalı Giriş"), QStringLiteral("Bölge Kodu boş olamaz.") + kCheckTail);
        kodEdit->setFocus();
        return false;
    }
    // Deleted routes do not count, so their codes can be used again.
    QString sql = QStringLiteral("Select COUNT(*) AS ADET FROM TBLBOLGELER Where DELETED = 0 AND BOLGEKODU = :KOD");
    SqlParams params{{QStringLiteral("KOD"), code}};
    // An edited route must not collide with itself. A copy gets no such exception: while its
    // source exists undeleted, it needs a code of its own.
    if (EditType() == edEdit) {
        sql += QStringLiteral(" And ID <> :ID");
        params.append({QStringLiteral("ID"), IndexValue().toInt()});
    }
    // COUNT returns one row even when nothing matches, so front() has something to read.
    if (GetDataMod()->conn().Fetch(sql, params).rows.front().value(0).toInt() > 0) {
        ShowErrorBox(QStringLiteral("Hatalı Giriş"), QStringLiteral("Bölge Kodu mevcut.") + kCheckTail);
        kodEdit->setFocus();
        return false;
    }
    return true;
}

void TrootEditFrm::SaveRecord()
{
    TBaseDataModule* dm = GetDataMod();
    const bool insert = EditType() == edAdd || EditType() == edCopy;
    // Only new, copied and edited cards are written; a viewed card or one that failed to load ends
    // here silently.
    if (!dm || !Table() || !FCustomers || !mainQ->Active() || (!insert && EditType() != edEdit))
        return;
    PostCustomers();
    TBaseTable& table = *Table();
    // The statement built next must address the stored table, although mainQ is open on the
    // temporary copy.
    table.UseStoredTable(TableName());
    if (insert)
        table.InsertSQL(*mainQ);
    else
        table.UpdateSQL(*mainQ, QStringLiteral("ID = ") + QString::number(IndexValue().toInt()));
    dm->conn().Execute(table.Text());
    // The new number has to be read right after the insert, before saving the customers can run
    // further statements on the same connection.
    const int routeId = insert ? int(dm->conn().LastInsertId()) : IndexValue().toInt();
    // Stops before any customer is written under a route number that does not exist.
    if (routeId <= 0)
        throw DbError(QStringLiteral("Yeni bölgenin numarası okunamadı"));
    // Comes after the card because the customers are stored under the route's number, which a new
    // or copied route has only now.
    FCustomers->Save(routeId, insert);
    // Set before SaveLog, so the card's number is already known when the log is written.
    SetKartNo(routeId);
    SaveLog();
}

}  // namespace zd
