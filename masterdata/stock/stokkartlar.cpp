#include "masterdata/stock/stokkartlar.h"

#include "framework/core/islemler.h"
#include "framework/data/basedatamod.h"
#include "framework/data/basetable.h"
#include "framework/mainwindow/commonmain.h"
#include "framework/operations/operationhooks.h"
#include "masterdata/sqlbase/dbsqls.h"
#include "masterdata/stock/stoksil.h"
#include "masterdata/stock/stokozet.h"
#include "platform/db/query.h"
#include "platform/ui/cxgrid.h"
#include "platform/ui/navbar.h"
#include "platform/ui/verticalgrid.h"

#include <QLabel>
#include <QMenu>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace zd {

namespace {

constexpr int kStokModul = 2;
const QString kTypes = QStringLiteral(" AND STOKTIPI IN(0, 1, 2, 3)");
const QString kQuantityFormat = QStringLiteral("#,#0.##0");

}  // namespace

QString StokKartlariListSQL()
{
    return QStringLiteral("Select ID, STOKKODU, CINSI, KARTNO From TBLSTOKLAR Where DELETED = 0 \r") + kTypes +
           QStringLiteral("\r ORDER BY STOKKODU");
}

QString StokKartDetaySQL(const TBaseTable& d)
{
    const QString separator = QStringLiteral("'\\\\'");
    const QString stock = QStringLiteral("(Coalesce(GIREN, 0) - Coalesce(CIKAN, 0)) / BIRIM.CARPAN");
    return QStringLiteral("Select STOK.*,\n") +
           d.ConcatText({QStringLiteral("CAST(IPNUMARASI AS VARCHAR)"), QStringLiteral("'/'"),
                         QStringLiteral("CAST (KATSAYISI AS VARCHAR)")}) +
           QStringLiteral(" AS IPNOSU,\n  {iif (SQLITE, ") + stock + QStringLiteral(" AS \"DEPO::Numeric(50, 4)\", ") + stock +
           QStringLiteral(" AS DEPO)},  BIRIM.BIRIMADI,\n(") +
           d.LimitedSelect(QStringLiteral("Select ") +
                               d.ConcatText({QStringLiteral("FIRMAKODU"), separator, QStringLiteral("FIRMAADI"), separator,
                                             QStringLiteral("FIRMAUNVANI")}) +
                               QStringLiteral(" From TBLCARI WHERE KARTNO = STOK.TEDARIKCI"),
                           1) +
           QStringLiteral(")  AS TEDARIKCINAME\nfrom TBLSTOKLAR STOK\nLEFT OUTER JOIN TBLBIRIMLEREX BIRIM ON BIRIM.KARTNO = "
                          "STOK.ANABIRIM\nWhere  STOK.ID = :ID ") +
           kTypes;
}

TstokKartlariFrm::TstokKartlariFrm(QWidget* parent) : TBaseListForm(parent)
{
    setObjectName(QStringLiteral("stokKartlariFrm"));
    setWindowTitle(QStringLiteral("Stok Kartları"));
    SetModulID(kStokModul);
    SetActionCaption(QStringLiteral("Ürün"));
    SetTableName(QStringLiteral("TBLSTOKLAR"));
    SetIndexField(QStringLiteral("ID"));
    SetKeyField(QStringLiteral("KARTNO"));
    SetEditDialogClass(QStringLiteral("TstokKartEditDialog"));
    mainQ->SetSQLText(StokKartlariListSQL());
    SelectListFields = QStringLiteral("STOKKODU; CINSI");
    SelectListCaptions = QStringLiteral("Stok Kodu;Cinsi");
    SearchFilter = QStringLiteral("DELETED = 0");
    SearchListFields = QStringLiteral("STOKKODU; CINSI");
    SearchListCaptions = QStringLiteral("Stok Kodu;Cinsi");
    SearchFilteredFields = QStringLiteral("STOKKODU;CINSI;KOD1;KOD2;KOD3;KOD4;KOD5");
    SearchFilteredCaptions =
        QStringLiteral("Stok Kodu; Cinsi;Özel Kod 1;Özel Kod 2;Özel Kod 3;Özel Kod 4;Özel Kod 5");
    SearchOrderBy = QStringLiteral("STOKKODU");

    auto* pane = new QWidget;
    pane->setObjectName(QStringLiteral("stokPane"));
    auto* paneLayout = new QVBoxLayout(pane);
    paneLayout->setContentsMargins(0, 0, 0, 0);
    stokGrid = new TcxGrid(pane);
    stokGrid->setObjectName(QStringLiteral("stokGrid"));
    stokGrid->SetDataSet(mainQ);
    stokGrid->AddColumn(QStringLiteral("STOKKODU"), QStringLiteral("Stok Kodu"), 90);
    stokGrid->AddColumn(QStringLiteral("CINSI"), QStringLiteral("Cinsi"), 170);
    stokGrid->LayoutChanged();
    stokGrid->SetShowGroupBox(false);
    paneLayout->addWidget(stokGrid, 1);
    connect(stokGrid, &TcxGrid::RecordDoubleClicked, this, [this] { cmdView->trigger(); });
    CreateFastSearchPanel(pane, Qt::TopEdge, stokGrid, QStringLiteral("Stok Kodu, Ürün Cinsi"),
                          QStringLiteral("STOKKODU;CINSI"));
    CreateCommandPanel(pane, Qt::BottomEdge);
    myNavBar->SetControl(myNavBar->AddGroup(QStringLiteral("Stok Kartları")), pane);
    myNavBar->setFixedWidth(300);

    BuildMasterRows();
    mainPage->setTabText(mainPage->indexOf(detayGrid), QStringLiteral("İşlem Geçmişi"));
    for (const auto& [field, caption, width] : QList<std::tuple<const char*, const char*, int>>{
             {"TARIH", "Tarih", 80}, {"BELGENO", "Belge No", 80}, {"ISLEM", "İşlem", 110},
             {"FIRMAADI", "Firma Adı", 150}, {"DEPOKODU", "Depo Kodu", 70}, {"GIREN", "Giren", 80},
             {"CIKAN", "Çıkan", 80}, {"NETFIYATI", "Fiyatı", 80}, {"BORC", "Borç", 90}, {"ALACAK", "Alacak", 90},
             {"DURUM", "Depo Miktarı", 90}})
        detayGrid->AddColumn(QLatin1String(field), QString::fromUtf8(caption), width);
    detayGrid->LayoutChanged();
    connect(detayGrid, &TcxGrid::RecordDoubleClicked, this, [this] { ShowDetailDocument(); });

    araclarMenu = new QMenu(QStringLiteral("Araçlar"), this);
    araclarMenu->setObjectName(QStringLiteral("araclarMenu"));
    const auto tool = [this](const char* name, const char* caption, void (TstokKartlariFrm::*slot)()) {
        QAction* action = araclarMenu->addAction(QString::fromUtf8(caption));
        action->setObjectName(QLatin1String(name));
        connect(action, &QAction::triggered, this, slot);
        return action;
    };
    cmdDepoEnvanter = tool("cmdDepoEnvanter", "Depo Envanter", &TstokKartlariFrm::ShowDepoEnvanter);
    cmdFiatAnaliz = tool("cmdFiatAnaliz", "Fiat Analiz", &TstokKartlariFrm::ShowFiatAnaliz);
    cmdStokCariIliskisi = tool("cmdStokCariIliskisi", "Stok / Cari İlişkisi", &TstokKartlariFrm::ShowStokCariIliskisi);
    AddMenuButton(belgeBar, araclarMenu->title(), araclarMenu)->setObjectName(QStringLiteral("araclarButton"));
    hareketlerMenu = new QMenu(QStringLiteral("Hareketler"), this);
    hareketlerMenu->setObjectName(QStringLiteral("hareketlerMenu"));
    AddMenuButton(belgeBar, hareketlerMenu->title(), hareketlerMenu)->setObjectName(QStringLiteral("hareketlerButton"));

    mainQ->AfterOpen = [this](TDataSet&) {
        ActionList1Update();
        OpenMaster();
    };
    mainQ->AfterScroll = [this](TDataSet&) { OpenMaster(); };
}

void TstokKartlariFrm::BuildMasterRows()
{
    masterGrid->SetDataSet(masterQ);
    masterGrid->ClearRows();
    const auto row = [this](const char* field, const char* caption, TcxEditorRow* category = nullptr,
                            TcxEditorRow::EditorKind kind = TcxEditorRow::Text) {
        TcxEditorRow* r = masterGrid->AddRow(QLatin1String(field), QString::fromUtf8(caption), kind);
        r->SetFieldName(QLatin1String(field));
        r->SetReadOnly(true);
        if (category)
            r->SetCategoryRow(category);
        return r;
    };
    row("STOKKODU", "Stok Kodu");
    row("CINSI", "Cinsi");
    row("MODELI", "Modeli");
    row("BIRIMADI", "Ana Birim");
    row("KDV", "KDV");
    row("TEDARIKCINAME", "Tedarikçi Firma");
    row("ETKENMADDE", "Ana Grup");
    row("GRUPADI", "Alt Grup");
    depoRow = row("DEPO", "Depo", nullptr, TcxEditorRow::Float);
    row("ALTSEVIYE", "Alt Seviye", nullptr, TcxEditorRow::Float)->SetDisplayFormat(kQuantityFormat);
    row("USTSEVIYE", "Üst Seviye", nullptr, TcxEditorRow::Float)->SetDisplayFormat(kQuantityFormat);
    TcxEditorRow* kodlar = masterGrid->AddCategory(QStringLiteral("OZELKODLAR"), QStringLiteral("Özel Kodlar"));
    for (int i = 1; i <= 5; ++i)
        row(qPrintable(QStringLiteral("KOD%1").arg(i)), qPrintable(QStringLiteral("Özel Kod %1").arg(i)), kodlar);
    TcxEditorRow* resim = masterGrid->AddCategory(QStringLiteral("RESIMCAT"), QStringLiteral("Resim"));
    row("RESIM", "Resim", resim, TcxEditorRow::Picture);
    masterGrid->RowsChanged();
}

void TstokKartlariFrm::BuildQueries()
{
    if (FQueriesBuilt || !detailQ->GetConnection())
        return;
    FQueriesBuilt = true;
    const std::unique_ptr<TBaseTable> builder =
        GetMainForm() ? GetMainForm()->CreateTableBuilder() : CreateTableBuilder(ssSQLite);
    masterQ->SetSQLText(StokKartDetaySQL(*builder));
    TSQLBase().CreateStokDurumuQuery(*detailQ, QStringLiteral("ISLEMTIPI <> 10 AND STOKKARTNO = :KARTNO"));
}

void TstokKartlariFrm::FormShow()
{
    SelectSQL = QStringLiteral("Select ID, STOKKODU, CINSI From TBLSTOKLAR Where DELETED = 0 ") + kTypes +
                QStringLiteral(" Order By STOKKODU");
    SearchSQL = QStringLiteral("Select ID, STOKKODU, CINSI, KOD1, KOD2, KOD3, KOD4, KOD5 From TBLSTOKLAR Where DELETED = 0 ") +
                kTypes;
    BuildQueries();
    TBaseListForm::FormShow();
    if (mainQ->GetConnection() && !mainQ->Active())
        mainQ->Open();
    AddStokHareketMenus(*hareketlerMenu);
    ShowSelectedCard();
}

void TstokKartlariFrm::OpenMaster()
{
    if (!FQueriesBuilt)
        return;
    {
        const ControlsGuard guard(*masterQ);
        masterQ->Close();
        masterQ->ParamByName(QStringLiteral("ID")) = HasRows() ? mainQ->FieldByName(QStringLiteral("ID")).AsInteger() : -1;
        masterQ->Open();
    }
    for (const char* field : {"ALTSEVIYE", "USTSEVIYE", "GIREN", "CIKAN"})
        if (TField* f = masterQ->FindField(QLatin1String(field)))
            f->SetDisplayFormat(kQuantityFormat);
    // The stock reads in the main unit.
    const QString depoFormat =
        kQuantityFormat + u' ' + (masterQ->IsEmpty() ? QString() : masterQ->FieldByName(QStringLiteral("BIRIMADI")).AsString());
    if (TField* depo = masterQ->FindField(QStringLiteral("DEPO")))
        depo->SetDisplayFormat(depoFormat);
    depoRow->SetDisplayFormat(depoFormat);
    masterGrid->RowsChanged();
    OpenMovements();
    ShowSelectedCard();
}

void TstokKartlariFrm::OpenMovements()
{
    {
        const ControlsGuard guard(*detailQ);
        detailQ->Close();
        detailQ->ParamByName(QStringLiteral("KARTNO")) = SelectedKartNo();
        detailQ->Open();
    }
    TSQLBase().CalcStokDurumu(*detailQ);
    for (int i = 0; i < detailQ->FieldCount(); ++i)
        if (TField& field = detailQ->Fields(i); field.DataType() == ftFloat)
            field.SetDisplayFormat(QStringLiteral("#,#0.#0"));
    for (const char* field : {"GIREN", "CIKAN", "DURUM"})
        detailQ->FieldByName(QLatin1String(field)).SetDisplayFormat(kQuantityFormat);
    ActionList1Update();
}

int TstokKartlariFrm::SelectedKartNo() const
{
    return masterQ->Active() && !masterQ->IsEmpty() ? masterQ->FieldByName(QStringLiteral("KARTNO")).AsInteger() : -1;
}

void TstokKartlariFrm::ShowSelectedCard()
{
    if (!masterQ->Active() || masterQ->IsEmpty()) {
        mainLabel->setText(windowTitle());
        return;
    }
    const QString caption = masterQ->FieldByName(QStringLiteral("STOKKODU")).AsString() + QStringLiteral(", ") +
                            masterQ->FieldByName(QStringLiteral("CINSI")).AsString();
    mainLabel->setText(QStringLiteral("[ ") + caption + QStringLiteral(" ]"));
    if (TCommonMainForm* main = GetMainForm())
        main->SetStatusText(QStringLiteral("Stok Kartı: ") + caption);
}

void TstokKartlariFrm::DeleteRecord()
{
    if (!HasRows())
        return;
    DeleteStokKart(CurrentKey().toInt());
    ReFreshTables();
}

void TstokKartlariFrm::ReFreshTables()
{
    // The list keeps its row; the details and the movements follow it.
    RefreshDataSet(mainQ);
}

void TstokKartlariFrm::ActionList1Update()
{
    TBaseListForm::ActionList1Update();
    if (!araclarMenu)
        return;
    // An analysis not built yet stays disabled until its part fills the hook.
    const OperationRoutines& hooks = OperationHooks();
    const bool card = SelectedKartNo() > 0;
    cmdDepoEnvanter->setEnabled(card && bool(hooks.ShowDepoEnvanter));
    cmdFiatAnaliz->setEnabled(card && bool(hooks.ShowFiatAnaliz));
    cmdStokCariIliskisi->setEnabled(card && bool(hooks.ShowCariStokIliskisi));
}

void TstokKartlariFrm::ShowDetailDocument()
{
    TCommonMainForm* main = GetMainForm();
    if (!main || !detailQ->Active() || detailQ->IsEmpty())
        return;
    const auto value = [this](const char* field) {
        const TField* f = detailQ->FindField(QLatin1String(field));
        return f ? f->AsInteger() : 0;
    };
    if (main->Islemler().IslemDuzelt(value("ISLEMTIPI"), value("KARTNO"), value("CARIID")))
        ReFreshTables();
}

void TstokKartlariFrm::ShowDepoEnvanter()
{
    if (const int kartNo = SelectedKartNo(); kartNo > 0 && OperationHooks().ShowDepoEnvanter)
        OperationHooks().ShowDepoEnvanter(QStringLiteral("S.KARTNO = ") + QString::number(kartNo), -1);
}

void TstokKartlariFrm::ShowFiatAnaliz()
{
    if (const int kartNo = SelectedKartNo(); kartNo > 0 && OperationHooks().ShowFiatAnaliz)
        OperationHooks().ShowFiatAnaliz(kartNo);
}

void TstokKartlariFrm::ShowStokCariIliskisi()
{
    if (const int kartNo = SelectedKartNo(); kartNo > 0 && OperationHooks().ShowCariStokIliskisi)
        OperationHooks().ShowCariStokIliskisi(QStringLiteral("H.STOKID = ") + QString::number(kartNo),
                                              QStringLiteral("Stok / Cari İlişkisi"));
}

}  // namespace zd
