/*
 * Shows the list of routes in three linked views: a searchable list on the left, a read-only
 * detail panel, and the customers of the current route. The constructor only sets up SQL, grids
 * and handlers; no query is opened until FormShow finds a connection. From then on, opening or
 * scrolling mainQ runs mainDSDataChange, which reopens detailQ with the ID of the current route
 * and renews the title and status text. Deleting removes the rows of both tables physically,
 * although the list itself filters on DELETED.
 */
#include "exchange/terminal/roottanimlari.h"

#include "framework/data/basedatamod.h"
#include "framework/data/basetable.h"
#include "framework/mainwindow/commonmain.h"
#include "masterdata/sqlbase/cardpages.h"
#include "platform/db/query.h"
#include "platform/ui/cxgrid.h"
#include "platform/ui/navbar.h"
#include "platform/ui/verticalgrid.h"

#include <QLabel>
#include <QTabWidget>
#include <QVBoxLayout>

namespace zd {

namespace {

constexpr int kRootModul = 20;

// The text is built at run time because concatenation and null handling depend on the database
// dialect, which the builder knows. The left join keeps routes without a salesman in the list.
QString RootListSQL(const TBaseTable& builder)
{
    // Both name parts are replaced by '' when null, since in standard SQL one null operand makes
    // the whole concatenation null. A salesman with only AD still shows, and a route without a
    // salesman gives a single space.
    const QString plasiyer = builder.ConcatText({builder.WithIsNull(QStringLiteral("P.AD"), QStringLiteral("''")),
                                                 QStringLiteral("' '"),
                                                 builder.WithIsNull(QStringLiteral("P.SOYAD"), QStringLiteral("''"))});
    return QStringLiteral("Select B.ID, B.BOLGEKODU AS BOLGEKODU, B.ACIKLAMA, B.DETAY, ") + plasiyer +
           QStringLiteral(" AS PLASIYER  From TBLBOLGELER B LEFT OUTER JOIN TBLPERSONEL P ON B.PLASIYER = "
                          "P.KARTNO WHERE B.DELETED = 0 ORDER BY B.BOLGEKODU");
}

}  // namespace

TrootTanimlariFrm::TrootTanimlariFrm(QWidget* parent) : TBaseListForm(parent)
{
    setObjectName(QStringLiteral("TrootTanimlariFrm"));
    setWindowTitle(QStringLiteral("Root Tanımları"));
    SetModulID(kRootModul);
    SetActionCaption(QStringLiteral("Root"));
    SetTableName(QStringLiteral("TBLBOLGELER"));
    SetKeyField(QStringLiteral("ID"));
    SetIndexField(QStringLiteral("ID"));
    SetEditDialogClass(QStringLiteral("TrootEditFrm"));
    // The dialect comes from the main form. Without one, the SQLite builder takes its place, so
    // the form can still be constructed.
    const std::unique_ptr<TBaseTable> builder =
        GetMainForm() ? GetMainForm()->CreateTableBuilder() : CreateTableBuilder(ssSQLite);
    const QString sql = RootListSQL(*builder);
    // Selection, search and the list itself share one statement, so the field names given below
    // must be columns of RootListSQL.
    SelectSQL = sql;
    SearchSQL = sql;
    mainQ->SetSQLText(sql);
    // Fields and captions are semicolon lists paired by position. Adding a field to one needs an
    // entry at the same place in the other.
    SelectListFields = SearchListFields = QStringLiteral("BOLGEKODU;ACIKLAMA;PLASIYER");
    SelectListCaptions = SearchListCaptions = QStringLiteral("Bölge Kodu;Açıklama;Plasiyer");
    SearchFilteredFields = SearchListFields;
    SearchFilteredCaptions = SearchListCaptions;
    SearchFilter = QStringLiteral("DELETED = 0");
    // The join starts from TBLBOLGECARILER, so a customer row whose account card is missing still
    // appears, with empty account columns. The :ID parameter is filled by mainDSDataChange before
    // each opening there.
    detailQ->SetSQLText(QStringLiteral("SELECT   FIRMAKODU, FIRMAADI, FIRMAUNVANI, YETKILI, GRUPADI, KOD1, KOD2, KOD3, "
                                       "KOD4, KOD5, BC.BARKOD, EKSTRE, TELEFON1, TELEFON2\nFROM TBLBOLGECARILER BC\nLEFT "
                                       "OUTER JOIN TBLCARI C ON C.KARTNO = BC.CARIKARTNO\nWHERE BOLGEID = :ID"));

    auto* pane = new QWidget;
    pane->setObjectName(QStringLiteral("rootPane"));
    auto* paneLayout = new QVBoxLayout(pane);
    paneLayout->setContentsMargins(0, 0, 0, 0);
    rootGrid = MakeGrid("rootGrid", mainQ,
                        {{"BOLGEKODU", "Root Kodu", 90}, {"ACIKLAMA", "Açıklama", 120}, {"PLASIYER", "Plasiyer", 120}});
    rootGrid->SetIncSearch(true);
    rootGrid->setParent(pane);
    paneLayout->addWidget(rootGrid, 1);
    connect(rootGrid, &TcxGrid::RecordDoubleClicked, this, [this] { cmdView->trigger(); });
    CreateFastSearchPanel(pane, Qt::TopEdge, rootGrid, QStringLiteral("Root Kodu, Plasiyer"),
                          QStringLiteral("BOLGEKODU;PLASIYER"));
    CreateCommandPanel(pane, Qt::BottomEdge);
    myNavBar->SetControl(myNavBar->AddGroup(QStringLiteral("Root Listesi")), pane);
    myNavBar->setFixedWidth(340);

    masterGrid->SetDataSet(mainQ);
    // Rows already in the grid are dropped first, so that it holds just the three added here;
    // RowsChanged then announces them once, after the last.
    masterGrid->ClearRows();
    for (const auto& [field, caption] : QList<std::pair<const char*, const char*>>{
             {"BOLGEKODU", "Root Kodu"}, {"ACIKLAMA", "Açıklama"}, {"PLASIYER", "Plasiyer"}}) {
        TcxEditorRow* row = masterGrid->AddRow(QLatin1String(field), QString::fromUtf8(caption));
        row->SetFieldName(QLatin1String(field));
        row->SetReadOnly(true);
    }
    masterGrid->RowsChanged();

    detayGrid->SetDataSet(detailQ);
    for (const auto& [field, caption, width] :
         GridColumns{{"FIRMAKODU", "Firma Kodu", 90}, {"FIRMAADI", "Firma Adı", 150}, {"FIRMAUNVANI", "Ünvanı", 180},
                     {"YETKILI", "Yetkili", 100}, {"TELEFON1", "Tel. 1", 90}, {"TELEFON2", "Tel. 2", 90},
                     {"GRUPADI", "Grup", 80}, {"KOD1", "Kod1", 60}, {"KOD2", "Kod2", 60}, {"KOD3", "Kod3", 60},
                     {"KOD4", "Kod4", 60}, {"KOD5", "Kod5", 60}, {"BARKOD", "Barkod", 110}, {"EKSTRE", "Ekstre", 50}})
        detayGrid->AddColumn(QLatin1String(field), QString::fromUtf8(caption), width);
    // The column is looked up by field name, so this must follow the loop that adds it. EKSTRE is
    // an integer flag in the route card's copy, hence the check box.
    detayGrid->View().columns[detayGrid->ColumnIndex(QStringLiteral("EKSTRE"))].checkBox = true;
    detayGrid->SetFooterSummary(QStringLiteral("FIRMAKODU"), GridSummaryKind::Count, QStringLiteral("# Adet"));
    detayGrid->SetShowFooter(true);
    detayGrid->LayoutChanged();
    mainPage->setTabText(mainPage->indexOf(detayGrid), QStringLiteral("Cari Kartlar"));

    // AfterOpen is needed beside AfterScroll so that the customers also follow the first record
    // when the list opens.
    mainQ->AfterOpen = [this](TDataSet&) { mainDSDataChange(); };
    mainQ->AfterScroll = [this](TDataSet&) { mainDSDataChange(); };
}

void TrootTanimlariFrm::FormShow()
{
    TBaseListForm::FormShow();
    // An active query is left as it is. The call to mainDSDataChange below covers that case and
    // the one without a connection, where AfterOpen does not fire.
    if (mainQ->GetConnection() && !mainQ->Active())
        mainQ->Open();
    mainPage->setCurrentWidget(detayGrid);
    mainDSDataChange();
}

void TrootTanimlariFrm::mainDSDataChange()
{
    const bool route = HasRows();
    if (detailQ->GetConnection()) {
        // The guard spans the close, the new parameter and the reopening, so that bound controls
        // meet the three steps as one change.
        const ControlsGuard guard(*detailQ);
        detailQ->Close();
        // A new parameter value takes effect only on reopening. With no current route, -1 is
        // bound, so the query still opens with its columns but is meant to match nothing.
        detailQ->ParamByName(QStringLiteral("ID")) = route ? mainQ->FieldByName(QStringLiteral("ID")).AsInteger() : -1;
        detailQ->Open();
    }
    if (!route) {
        mainLabel->setText(windowTitle());
        return;
    }
    const QString kod = mainQ->FieldByName(QStringLiteral("BOLGEKODU")).AsString();
    const QString aciklama = mainQ->FieldByName(QStringLiteral("ACIKLAMA")).AsString();
    mainLabel->setText(QStringLiteral("[ ") + kod + QStringLiteral(", ") + aciklama + QStringLiteral(" )]"));
    if (TCommonMainForm* main = GetMainForm())
        main->SetStatusText(QStringLiteral("Root: ") + kod + QStringLiteral(", ") + aciklama);
    ActionList1Update();
}

bool TrootTanimlariFrm::DeleteRecordData(const QVariant& keyValue)
{
    TBaseDataModule* dm = GetDataMod();
    // A null or empty key, or no data module, counts as done: the method returns true without
    // running a statement.
    if (keyValue.isNull() || keyValue.toString().isEmpty() || !dm)
        return true;
    const SqlParams key{{QStringLiteral("ID"), keyValue.toInt()}};
    // The customer rows go before the route they refer to, so no step leaves customers pointing at
    // a route already gone.
    dm->conn().Execute(QStringLiteral("Delete from TBLBOLGECARILER WHERE BOLGEID = :ID"), key);
    dm->conn().Execute(QStringLiteral("Delete from TBLBOLGELER WHERE ID = :ID"), key);
    return true;
}

void TrootTanimlariFrm::ReFreshTables()
{
    // The customers are reloaded explicitly after the list, since they can have changed even when
    // the current route is the same.
    RefreshDataSet(mainQ);
    mainDSDataChange();
}

}  // namespace zd
