#include "masterdata/personnel/personellist.h"

#include "framework/core/islemler.h"
#include "framework/core/launcher.h"
#include "framework/data/basedatamod.h"
#include "framework/data/basetable.h"
#include "framework/mainwindow/commonmain.h"
#include "masterdata/personnel/personelsql.h"
#include "masterdata/sqlbase/cardpages.h"
#include "masterdata/sqlbase/dbsqls.h"
#include "masterdata/sqlbase/hareketmenus.h"
#include "masterdata/sqlbase/weblinks.h"
#include "platform/db/query.h"
#include "platform/ui/cxgrid.h"
#include "platform/ui/navbar.h"
#include "platform/ui/verticalgrid.h"

#include <QLabel>
#include <QMenu>
#include <QTabWidget>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace zd {

namespace {

constexpr int kPersonelModul = 4;
const QString kMoney = QStringLiteral("#,#0.#0");
const QString kAmount = QStringLiteral("#,#0.##0");

using Columns = GridColumns;

void SumColumn(TcxGrid* grid, const char* field, const QString& format)
{
    GridColumn& column = grid->View().columns[grid->ColumnIndex(QLatin1String(field))];
    column.displayFormat = format;
    column.alignment = Qt::AlignRight;
    grid->SetFooterSummary(QLatin1String(field), GridSummaryKind::Sum, format);
    grid->SetShowFooter(true);
}

void Reopen(TQuery* query, int kartNo)
{
    if (!query->GetConnection() || query->SQLText().isEmpty())
        return;
    const ControlsGuard guard(*query);
    query->Close();
    query->ParamByName(QStringLiteral("KARTNO")) = kartNo;
    query->Open();
}

std::unique_ptr<TBaseTable> Builder()
{
    return MainForm() ? MainForm()->CreateTableBuilder() : CreateTableBuilder(ssSQLite);
}

}  // namespace

bool DeletePersonelKart(const QVariant& kartNo)
{
    TCommonMainForm* main = MainForm();
    TBaseDataModule* dm = main ? main->DataMod() : nullptr;
    if (kartNo.isNull() || !dm)
        return true;
    dm->conn().Execute(QStringLiteral("UPDATE TBLPERSONEL SET DELETED = 1  WHERE KARTNO = :KARTNO"),
                       {{QStringLiteral("KARTNO"), kartNo.toInt()}});
    return true;
}

void AddPersonelCommands(QMenu& menu)
{
    if (menu.isEmpty())
        AddCommandGroupMenus(menu, {{QStringLiteral("Personel"), QStringLiteral("Personel")}});
}

TpersonelListFrm::TpersonelListFrm(QWidget* parent) : TBaseListForm(parent)
{
    setObjectName(QStringLiteral("personelListFrm"));
    setWindowTitle(QStringLiteral("Personel"));
    SetModulID(kPersonelModul);
    SetActionCaption(QStringLiteral("Personel"));
    SetTableName(QStringLiteral("TBLPERSONEL"));
    SetKeyField(QStringLiteral("KARTNO"));
    SetIndexField(QStringLiteral("ID"));
    SetEditDialogClass(QStringLiteral("TpersonelEditFrm"));
    SelectSQL = QStringLiteral("Select ID, AD, SOYAD, DEPARTMAN, GOREVI From TBLPERSONEL Where DELETED = 0 AND "
                               "PERSONELTIP = 0 Order By AD, SOYAD");
    SelectListFields = QStringLiteral("AD; SOYAD;DEPARTMAN;GOREVI");
    SelectListCaptions = QStringLiteral("Adı;Soyadı;Departman;Görevi");
    SearchSQL = QStringLiteral("Select  ID, AD, SOYAD, TELEFON1, TELEFON2, KANGRUBU, MESLEGI, TAHSILI, EHLIYETSINIFI,  "
                               "GOREVI, CINSIYET, MEDENIHAL, EMAIL, WEB, KOD1, KOD2, KOD3, KOD4, KOD5 FROM TBLPERSONEL "
                               "Where DELETED = 0 AND PERSONELTIP = 0 Order By AD, SOYAD");
    SearchFilter = QStringLiteral("DELETED = 0");
    SearchListFields = QStringLiteral("AD;SOYAD;DEPARTMAN;GOREVI");
    SearchListCaptions = QStringLiteral("Adı;Soyadı;Departman;Görevi");
    SearchFilteredFields = QStringLiteral("AD;SOYAD;TELEFON1;TELEFON2;KANGRUBU;MESLEGI;TAHSILI;DEPARTMAN;GOREVI;"
                                          "EHLIYETSINIFI; CINSIYET;MEDENIHAL;EMAIL;WEB;KOD1;KOD2;KOD3;KOD4;KOD5");
    SearchFilteredCaptions = QStringLiteral(
        "Adı; Soyadı;1. Telefon;2. Telefon;Kan Grubu;Mesleği;Tahsili;Departman;Görevi;Ehliyet Sınıfı;Cinsiyeti;"
        "Medeni Hali;E-Mail;WEB;Özel Kod 1;Özel Kod 2;Özel Kod 3;Özel Kod 4;Özel Kod 5");

    Connection* connection = GetDataMod() ? &GetDataMod()->conn() : nullptr;
    pHareketQ = new TQuery(connection, this);
    pHareketQ->setObjectName(QStringLiteral("pHareketQ"));
    zimmetQ = new TQuery(connection, this);
    zimmetQ->setObjectName(QStringLiteral("zimmetQ"));

    auto* pane = new QWidget;
    pane->setObjectName(QStringLiteral("perPane"));
    auto* paneLayout = new QVBoxLayout(pane);
    paneLayout->setContentsMargins(0, 0, 0, 0);
    perGrid = MakeGrid("perGrid", mainQ, {{"ADISOYADI", "Adı Soyadı", 160}, {"GOREVI", "Görevi", 110}});
    perGrid->SetIncSearch(true);
    perGrid->SetFooterSummary(QStringLiteral("ADISOYADI"), GridSummaryKind::Count, QStringLiteral("# Adet"));
    perGrid->SetShowFooter(true);
    perGrid->setParent(pane);
    paneLayout->addWidget(perGrid, 1);
    connect(perGrid, &TcxGrid::RecordDoubleClicked, this, [this] { cmdView->trigger(); });
    CreateFastSearchPanel(pane, Qt::TopEdge, perGrid, QStringLiteral("Adı Soyadı"), QStringLiteral("ADISOYADI"));
    CreateCommandPanel(pane, Qt::BottomEdge);
    myNavBar->SetControl(myNavBar->AddGroup(QStringLiteral("Personel Listesi")), pane);
    myNavBar->setFixedWidth(300);

    hareketlerMenu = new QMenu(QStringLiteral("Hareketler"), this);
    hareketlerMenu->setObjectName(QStringLiteral("hareketlerMenu"));
    AddMenuButton(belgeBar, hareketlerMenu->title(), hareketlerMenu)->setObjectName(QStringLiteral("hareketlerButton"));

    BuildMasterRows();
    BuildPages();
    mainQ->SetSQLText(PersonelListSQL(*Builder(), PersonelListTypes()));
    mainQ->AfterOpen = [this](TDataSet&) { masterDSDataChange(); };
    mainQ->AfterScroll = [this](TDataSet&) { masterDSDataChange(); };
    pHareketQ->AfterOpen = [this](TDataSet&) {
        for (const char* money : {"BORC", "ALACAK"})
            pHareketQ->FieldByName(QLatin1String(money)).SetDisplayFormat(kMoney);
        pHareketQAfterGetRecords();
        ActionList1Update();
    };
}

void TpersonelListFrm::BuildMasterRows()
{
    masterGrid->SetDataSet(masterQ);
    masterGrid->ClearRows();
    masterGrid->SetCaptionWidth(100);
    const auto row = [this](const char* field, const char* caption, TcxEditorRow* category = nullptr,
                            TcxEditorRow::EditorKind kind = TcxEditorRow::Text) {
        TcxEditorRow* r = masterGrid->AddRow(QLatin1String(field), QString::fromUtf8(caption), kind);
        r->SetFieldName(QLatin1String(field));
        r->SetReadOnly(true);
        if (category)
            r->SetCategoryRow(category);
        return r;
    };
    for (const auto& [field, caption] : QList<std::pair<const char*, const char*>>{
             {"AD", "Adı"}, {"SOYAD", "Soyadı"}, {"DEPARTMAN", "Departman"}, {"GOREVI", "Görevi"},
             {"MESLEGI", "Mesleği"}, {"CINSIYET", "Cinsiyeti"}, {"EHLIYETSINIFI", "Ehliyet Sınıfı"},
             {"TAHSILI", "Öğrenim Durumu"}, {"MEDENIHAL", "Medeni Hali"}, {"KANGRUBU", "Kan Grubu"}})
        row(field, caption);
    TcxEditorRow* kodlar = masterGrid->AddCategory(QStringLiteral("OZELKODLAR"), QStringLiteral("Özel Kodlar"));
    for (int i = 1; i <= 5; ++i)
        row(qPrintable(QStringLiteral("KOD%1").arg(i)), qPrintable(QStringLiteral("Özel Kod %1").arg(i)), kodlar);
    TcxEditorRow* resim = masterGrid->AddCategory(QStringLiteral("RESIMCAT"), QStringLiteral("Resim"));
    row("RESIM", "Resim", resim, TcxEditorRow::Picture);
    TcxEditorRow* iletisim = masterGrid->AddCategory(QStringLiteral("ILETISIM"), QStringLiteral("İletişim"));
    row("TELEFON1", "1. Telefon", iletisim);
    row("TELEFON2", "2. Telefon", iletisim);
    row("ADRES", "Adres", iletisim);
    row("WEB", "WEB", iletisim)->SetHasButton(true);
    row("EMAIL", "E-Mail", iletisim)->SetHasButton(true);
    for (TcxEditorRow* category : {kodlar, resim, iletisim})
        category->SetExpanded(false);
    masterGrid->RowsChanged();
    connect(masterGrid, &TcxVerticalGrid::ButtonClicked, this, &TpersonelListFrm::RowButtonClicked);
}

void TpersonelListFrm::BuildPages()
{
    hareketGrid = MakeGrid("hareketGrid", pHareketQ,
                           {{"TARIH", "Tarih", 80}, {"ISLEM", "İşlem", 90}, {"ACIKLAMA", "Açıklama", 180},
                            {"BORC", "Borç", 90}, {"ALACAK", "Alacak", 90}, {"DURUM", "Durum", 110}});
    SumColumn(hareketGrid, "BORC", kMoney);
    SumColumn(hareketGrid, "ALACAK", kMoney);
    hareketGrid->View().columns[hareketGrid->ColumnIndex(QStringLiteral("DURUM"))].alignment = Qt::AlignRight;
    hareketGrid->LayoutChanged();
    mainPage->insertTab(pgHareket, hareketGrid, QStringLiteral("Hareketler"));

    mainPage->setTabText(mainPage->indexOf(detayGrid), QStringLiteral("İşem Geçmişi"));
    for (const auto& [field, caption, width] : Columns{{"TARIH", "Tarih", 80}, {"BELGENO", "Belge No", 80},
                                                       {"ISLEM", "İşlem", 110}, {"FIRMAADI", "Firma Adı", 160},
                                                       {"TUTARI", "Tutarı", 90}})
        detayGrid->AddColumn(QLatin1String(field), QString::fromUtf8(caption), width);
    detayGrid->LayoutChanged();
    SumColumn(detayGrid, "TUTARI", kAmount);

    zimmetGrid = MakeGrid("zimmetGrid", zimmetQ,
                          {{"EVRAKTIPI", "Evrak Tipi", 90}, {"ACIKLAMA", "Açıklama", 160}, {"PORTFOYNO", "Portföy No", 80},
                           {"VADE", "Vade", 80}, {"TUTAR", "Tutarı", 90}});
    SumColumn(zimmetGrid, "TUTAR", kAmount);
    mainPage->addTab(zimmetGrid, QStringLiteral("Zimmet"));
    connect(hareketGrid, &TcxGrid::RecordDoubleClicked, this, [this] { ShowDetailDocument(); });
    connect(mainPage, &QTabWidget::currentChanged, this, [this] { ActionList1Update(); });
}

void TpersonelListFrm::BuildQueries()
{
    if (FQueriesBuilt || !detailQ->GetConnection())
        return;
    FQueriesBuilt = true;
    const std::unique_ptr<TBaseTable> builder = Builder();
    masterQ->SetSQLText(PersonelDetaySQL());
    pHareketQ->SetSQLText(PersonelHareketSQL(*builder));
    zimmetQ->SetSQLText(QStringLiteral("Select * from ZIMMET WHERE PERSONELID = :KARTNO"));
    TSQLBase().CreateCariHesapQuery(*detailQ, QStringLiteral("PERSONEL = :KARTNO"));
}

void TpersonelListFrm::FormShow()
{
    BuildQueries();
    TBaseListForm::FormShow();
    AddPersonelCommands(*hareketlerMenu);
    if (mainQ->GetConnection() && !mainQ->Active())
        mainQ->Open();
    mainPage->setTabVisible(pgZimmet, false);
    mainPage->setCurrentIndex(pgHareket);
    masterDSDataChange();
}

bool TpersonelListFrm::HasCard() const
{
    return masterQ->Active() && !masterQ->IsEmpty();
}

QString TpersonelListFrm::CardCaption() const
{
    const auto text = [this](const char* field) { return masterQ->FieldByName(QLatin1String(field)).AsString(); };
    return text("AD") + u' ' + text("SOYAD") + QStringLiteral(" ( ") + text("GOREVI") + u')';
}

void TpersonelListFrm::masterDSDataChange()
{
    if (!FQueriesBuilt)
        return;
    {
        const ControlsGuard guard(*masterQ);
        masterQ->Close();
        masterQ->ParamByName(QStringLiteral("ID")) = HasRows() ? mainQ->FieldByName(QStringLiteral("ID")).AsInteger() : -1;
        masterQ->Open();
    }
    const int kartNo = HasCard() ? masterQ->FieldByName(QStringLiteral("KARTNO")).AsInteger() : -1;
    Reopen(pHareketQ, kartNo);
    Reopen(detailQ, kartNo);
    Reopen(zimmetQ, kartNo);
    if (!HasCard()) {
        mainLabel->setText(windowTitle());
        return;
    }
    const auto text = [this](const char* field) { return masterQ->FieldByName(QLatin1String(field)).AsString(); };
    mainLabel->setText(QStringLiteral("[ ") + text("AD") + u' ' + text("SOYAD") + QStringLiteral(" ( ") + text("GOREVI") +
                       QStringLiteral(" )]"));
    if (TCommonMainForm* main = GetMainForm())
        main->SetStatusText(QStringLiteral("Personel Kartı: ") + CardCaption() + u' ');
    ActionList1Update();
}

void TpersonelListFrm::pHareketQAfterGetRecords()
{
    if (!pHareketQ->Active())
        return;
    const ControlsGuard guard(*pHareketQ);
    TField& durum = pHareketQ->FieldByName(QStringLiteral("DURUM"));
    double balance = 0;
    for (pHareketQ->First(); !pHareketQ->Eof(); pHareketQ->Next()) {
        balance += pHareketQ->FieldByName(QStringLiteral("BORC")).AsFloat() -
                   pHareketQ->FieldByName(QStringLiteral("ALACAK")).AsFloat();
        durum.WriteBuffer(BakiyeToText(balance));
    }
    pHareketQ->First();
}

void TpersonelListFrm::LocateNewRecord()
{
    if (mainQ->Active())
        mainQ->Last();
}

bool TpersonelListFrm::DeleteRecordData(const QVariant& keyValue)
{
    return DeletePersonelKart(keyValue);
}

void TpersonelListFrm::ReFreshTables()
{
    RefreshDataSet(mainQ);
}

TDataSet* TpersonelListFrm::GetDetailDataSet()
{
    switch (mainPage->currentIndex()) {
    case pgHareket: return pHareketQ;
    case pgIslemGecmisi: return detailQ;
    default: return nullptr;
    }
}

TcxGrid* TpersonelListFrm::GetDetailGrid()
{
    switch (mainPage->currentIndex()) {
    case pgHareket: return hareketGrid;
    case pgIslemGecmisi: return detayGrid;
    default: return zimmetGrid;
    }
}

void TpersonelListFrm::ActionList1Update()
{
    TBaseListForm::ActionList1Update();
    // The document commands follow the page shown, the ledger's rows among them.
    const TDataSet* details = GetDetailDataSet();
    const bool rows = details && details->Active() && !details->IsEmpty();
    cmdBelgeIncele->setEnabled(rows);
    cmdBelgeIptal->setEnabled(rows);
}

void TpersonelListFrm::ShowDetailDocument()
{
    TDataSet* details = GetDetailDataSet();
    TCommonMainForm* main = GetMainForm();
    if (!main || !details || !details->Active() || details->IsEmpty())
        return;
    const auto value = [details](const char* field) {
        const TField* f = details->FindField(QLatin1String(field));
        return f ? f->AsInteger() : 0;
    };
    if (main->Islemler().IslemDuzelt(value("ISLEMTIPI"), value("KARTNO"), value("CARIID")))
        ReFreshTables();
}

void TpersonelListFrm::RowButtonClicked(TcxEditorRow* row)
{
    if (!HasCard() || !row)
        return;
    const QString name = row->objectName();
    const auto field = [this](const char* f) { return masterQ->FieldByName(QLatin1String(f)).AsString(); };
    QUrl url;
    if (name == u"WEB")
        url = CariWebUrl(field("WEB"));
    else if (name == u"EMAIL")
        url = CariMailUrl(field("EMAIL"));
    if (url.isValid())
        CurrentLauncher().openUrl(url);
}

}  // namespace zd
