#include "reports/reportsystem/raporex.h"

#include "framework/data/basedatamod.h"
#include "framework/forms/formhooks.h"
#include "framework/mainwindow/commonmain.h"
#include "framework/mainwindow/mainwindowhooks.h"
#include "masterdata/sqlbase/dbsqls.h"
#include "framework/messages/messages.h"
#include "platform/db/dberror.h"
#include "platform/db/query.h"
#include "platform/report/report.h"
#include "platform/ui/cxgrid.h"
#include "platform/ui/pivotgrid.h"
#include "platform/ui/verticalgrid.h"
#include "reports/analysis/fieldlist.h"
#include "reports/querybuilder/queryreport.h"
#include "reports/reportsystem/findfilter.h"
#include "reports/reportsystem/linetotal.h"
#include "reports/reportsystem/pagequery.h"
#include "reports/reportsystem/raporchart.h"
#include "reports/reportsystem/raporfolder.h"
#include "reports/scripting/scriptform.h"
#include "reports/scripting/zdfrxlibrary.h"

#include <QCoreApplication>
#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QLabel>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QSplitter>
#include <QTabWidget>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace zd {

namespace {

// Posted after a page is added: the front table view's columns are fitted once it has its size.
const QEvent::Type kRefitColumns = QEvent::Type(QEvent::User + 1);
constexpr int kRefitDelayMs = 300;
constexpr int kFindPanelWidth = 300;

constexpr const char* kDeclarations[] = {
    "procedure CreateReport(Filter, SQL, Fields, Captions: String; Tip: Integer);",
    "procedure SetReportData(Filter, SQL: String);",
    "procedure CalcLineTotal(Flds: String);",
    "procedure CreateSummary(Field: String; Tip: Integer);",
    "procedure CreateHesapEkstresi(KartNo: Integer);",
    "procedure CalcEkstreFromActivePage;",
    "procedure AddDataField(FldName: String);",
    "procedure AddColumnField(FldName: String);",
    "procedure AddRowField(FldName: String);",
};

}  // namespace

TraporExFrm::TraporExFrm(QWidget* parent) : TminiForm(parent), frxR(std::make_unique<TReport>())
{
    setWindowTitle(QStringLiteral("ZEPO - ZANDREL Raporlama Sistemi"));
    auto* layout = new QVBoxLayout(this);
    barRapor = new QToolBar(QStringLiteral("ZANDREL GELİŞMİŞ RAPOR"), this);
    barRapor->setObjectName(QStringLiteral("barRapor"));
    raporMenu = new QMenu(this);
    cmdRaporlar = barRapor->addAction(QStringLiteral("ZEPO - ZANDREL Rapor Sistemi"));
    cmdRaporlar->setMenu(raporMenu);
    if (auto* button = qobject_cast<QToolButton*>(barRapor->widgetForAction(cmdRaporlar)))
        button->setPopupMode(QToolButton::InstantPopup);
    cmdYeniRapor = barRapor->addAction(QStringLiteral("Yeni Rapor"));
    cmdRaporDizayn = barRapor->addAction(QStringLiteral("Rapor Dizayn"));
    cmdViewRapor = barRapor->addAction(QStringLiteral("Rapor Göster"));
    cmdYeniFiltre = barRapor->addAction(QStringLiteral("Yeniden Filtrele"));
    cmdPrintScreen = barRapor->addAction(QStringLiteral("Ekran Yazdır"));
    for (const auto& [action, name] : {std::pair{cmdRaporlar, "cmdRaporlar"}, std::pair{cmdYeniRapor, "cmdYeniRapor"},
                                       std::pair{cmdRaporDizayn, "cmdRaporDizayn"},
                                       std::pair{cmdViewRapor, "cmdViewRapor"},
                                       std::pair{cmdYeniFiltre, "cmdYeniFiltre"},
                                       std::pair{cmdPrintScreen, "cmdPrintScreen"}})
        action->setObjectName(QLatin1String(name));
    layout->addWidget(barRapor);
    raporPage = new QTabWidget(this);
    raporPage->setObjectName(QStringLiteral("raporPage"));
    raporPage->setTabsClosable(true);
    layout->addWidget(raporPage, 1);
    connect(raporPage, &QTabWidget::currentChanged, this, [this] { raporPageChange(); });
    connect(raporPage, &QTabWidget::tabCloseRequested, this, [this](int index) { raporPageCanClose(index); });
    FRaporCommand.OnExecuteCommand = [this](int tag) { ExecuteRaporTag(tag); };
    connect(cmdYeniRapor, &QAction::triggered, this, [this] { cmdYeniRaporExecute(); });
    connect(cmdYeniFiltre, &QAction::triggered, this, [this] { cmdYeniFiltreExecute(); });
    connect(cmdRaporDizayn, &QAction::triggered, this, [this] { cmdRaporDizaynExecute(); });
    raporPageChange();
}

TraporExFrm::~TraporExFrm()
{
    // An open filter form runs on this window's script routines: it goes first.
    ScriptFormSlot::Instance().Free();
    FRaporPageList.Reset();
}

void TraporExFrm::FormShow()
{
    TminiForm::FormShow();
    if (TCommonMainForm* main = GetMainForm())
        main->SetStatusText(QStringLiteral("ZAndrel Rapor Sistemi"));
    ReadRaporFolder();
}

void TraporExFrm::ReadRaporFolder()
{
    FZepoDir = ZepoFolder();
    FRaporCommand.Reset();
    ReadRaporFolderInto(FRaporCommand, FZepoDir);
    raporMenu->clear();
    FRaporCommand.CreatedxBarPopupMenu(raporMenu);
}

void TraporExFrm::ExecuteRaporTag(int tag)
{
    RunRapor(FRaporCommand.CommandByTag(tag));
}

void TraporExFrm::RunRapor(PCommand command)
{
    if (!command || !QFileInfo::exists(command->Aciklama)) {
        ShowError(QStringLiteral("Hatalı Rapor Dosyası"),
                  QStringLiteral("Rapor Dosyası Bulunamadı\r\n\r\nKontrol Edip Tekrar Deneyin"));
        return;
    }
    FCurrentCommand = command;
    Script script;
    script.LoadFromFile(command->Aciklama);
    InstallLibToScript(script, false);
    DeclareScriptAPI(script);
    script.SetVariable(QStringLiteral("FFilter"), ScriptValue(QString()));
    if (!script.Compile()) {
        ShowError(QStringLiteral("Hatalı Kod"), script.WholeFileErrorText());
        return;
    }
    for (const char* entry : {"Start", "Execute", "Finish", "OnCreateReport"}) {
        if (script.Call(QString::fromLatin1(entry)) == ScriptCallResult::Failed) {
            ShowError(QStringLiteral("Hata"), script.WholeFileErrorText());
            return;
        }
    }
}

void TraporExFrm::DeclareScriptAPI(Script& script)
{
    int kind = 0;
    for (const char* name : {"skSum", "skCount", "skAverage", "skMin", "skMax"})
        script.AddConstant(QLatin1String(name), ScriptValue(kind++));
    script.AddConstant(QStringLiteral("ZEPODIR"), ScriptValue(QDir::cleanPath(FZepoDir) + u'/'));
    for (const char* declaration : kDeclarations)
        script.AddRoutine(QString::fromLatin1(declaration), [this](ScriptCall& call) { return Dispatch(call); });
    DeclareChartAPI(script, *this);
}

ScriptValue TraporExFrm::Dispatch(ScriptCall& call)
{
    const QString name = call.name.toUpper();
    try {
        if (name == QLatin1String("CREATEREPORT"))
            CreateReport(call[0].ToString(), call[1].ToString(), call[2].ToString(), call[3].ToString(),
                         call[4].ToInt32());
        else if (name == QLatin1String("SETREPORTDATA"))
            SetReportData(call[0].ToString(), call[1].ToString());
        else if (name == QLatin1String("CREATEHESAPEKSTRESI"))
            CreateHesapEkstresi(call[0].ToInt32());
        else if (name == QLatin1String("CALCEKSTREFROMACTIVEPAGE"))
            CalcEkstreFromActivePage();
        else if (name == QLatin1String("CREATESUMMARY")) {
            if (TRaporPage* page = FrontPage(); page && page->G)
                CreateGridSummary(*page->G, call[0].ToString(), call[1].ToInt32());
        } else if (name == QLatin1String("ADDDATAFIELD") || name == QLatin1String("ADDCOLUMNFIELD")
                   || name == QLatin1String("ADDROWFIELD")) {
            const PivotArea area = name == QLatin1String("ADDDATAFIELD")     ? PivotArea::Data
                                   : name == QLatin1String("ADDCOLUMNFIELD") ? PivotArea::Column
                                                                             : PivotArea::Row;
            if (TRaporPage* page = FrontPage(); page && page->P && page->P->MoveField(call[0].ToString(), area))
                page->P->LayoutChanged();
        } else if (name == QLatin1String("CALCLINETOTAL")) {
            if (TRaporPage* page = FrontPage(); page && page->Q) {
                CalcLineTotal(*page->Q, call[0].ToString());
                if (page->G)
                    page->G->LayoutChanged();
            }
        }
    } catch (const DbError& error) {
        throw ScriptError(error.Message());
    }
    return {};
}

std::optional<ScriptValue> TraporExFrm::CallReportFunction(int mode, const QString& file, ScriptArgList& Params,
                                                            const QString& FunctionName)
{
    if (!QFileInfo::exists(file))
        return ScriptValue();
    Script script;
    script.LoadFromFile(file);
    InstallLibToScript(script, false);
    DeclareScriptAPI(script);
    const TRaporPage* page = FrontPage();
    script.SetVariable(QStringLiteral("FFilter"), ScriptValue(page ? page->F : QString()));
    script.SetVariable(QStringLiteral("READFILTERONLY"), ScriptValue(true));
    if (!script.Compile()) {
        ShowError(QStringLiteral("Hatalı Kod"), script.WholeFileErrorText());
        return std::nullopt;
    }
    ScriptArgList args = Params;
    ScriptValue result;
    if (script.Call(FunctionName, args, &result) == ScriptCallResult::Failed) {
        ShowError(QStringLiteral("Hata"), script.WholeFileErrorText());
        return std::nullopt;
    }
    if (mode == 1)
        Params = args;
    return result;
}

void TraporExFrm::cmdYeniRaporExecute()
{
    TRaporPage* page = FrontPage();
    TBaseDataModule* dm = GetDataMod();
    if (!page || !page->PCmd || !dm)
        return;
    ScriptArgList none;
    const std::optional<ScriptValue> sql =
        CallReportFunction(0, page->PCmd->Aciklama, none, QStringLiteral("RaporDefaultSQL"));
    if (!sql)
        return;
    try {
        BuildQueryReport(*frxR, dm->conn(), sql->ToString(),
                         {QStringLiteral("ZANDREL Rapor"), QStringLiteral("ZANDREL ile [date] Tarihinde Yazdırılmıştır"),
                          true, true});
    } catch (const DbError& error) {
        ShowError(QStringLiteral("Hata"), error.Message());
        return;
    }
    if (FormHooks().designReport)
        FormHooks().designReport(*frxR);
}

void TraporExFrm::cmdYeniFiltreExecute()
{
    TRaporPage* page = FrontPage();
    if (!page || !page->PCmd)
        return;
    const QString file = page->PCmd->Aciklama;
    ScriptArgList params{ScriptValue(QString())};
    const std::optional<ScriptValue> go = CallReportFunction(1, file, params, QStringLiteral("ReadFilter"));
    if (!go || !go->ToBool())
        return;
    const QString filter = params.at(0).ToString();
    ScriptArgList sqlParams{ScriptValue(filter)};
    const std::optional<ScriptValue> sql = CallReportFunction(1, file, sqlParams, QStringLiteral("ReadSQL"));
    if (!sql || !page->Q)
        return;
    FCurrentCommand = page->PCmd;
    SetReportData(filter, sql->ToString());
    ScriptArgList none;
    CallReportFunction(0, file, none, QStringLiteral("OnCreateReport"));
}

void TraporExFrm::cmdRaporDizaynExecute()
{
    TRaporPage* page = FrontPage();
    if (!page || !page->PCmd)
        return;
    if (page->C) {
        ShowError(QStringLiteral("Hata"), QStringLiteral("Grafik İşlemi Raporu Dizayn Edilemez"));
        return;
    }
    ScriptArgList none;
    const std::optional<ScriptValue> name =
        CallReportFunction(0, page->PCmd->Aciklama, none, QStringLiteral("RaporFileName"));
    if (!name)
        return;
    const QString layout = name->ToString();
    if (!QFileInfo::exists(layout)) {
        ShowError(QStringLiteral("Dosya Bulunamadı"), layout + QStringLiteral("\r\n") + QStringLiteral("Bulunamadı"));
        return;
    }
    frxR->Clear();
    frxR->LoadFromFile(layout);
    if (TZDFRXLibrary* library = TZDFRXLibrary::Instance())
        library->InstallLibToReport(*frxR);
    if (FormHooks().designReport)
        FormHooks().designReport(*frxR);
}

TRaporPage* TraporExFrm::FrontPage() const
{
    return FRaporPageList[raporPage->currentIndex()];
}

void TraporExFrm::CreateReport(const QString& Filter, const QString& SQL, const QString& Fields,
                               const QString& Captions, int Tip)
{
    TBaseDataModule* dm = GetDataMod();
    if (!dm)
        return;
    auto q = std::make_unique<TQuery>(&dm->conn());
    OpenPageQuery(*dm, *q, SQL);
    TcxGrid* grid = nullptr;
    TcxPivotGrid* pivot = nullptr;
    if (Tip == 2) {
        pivot = new TcxPivotGrid;
        pivot->SetDataSet(q.get());
        pivot->CreateAllFields();
    } else if (Tip == 0 || Tip == 1) {
        grid = new TcxGrid;
        grid->SetIncSearch(Tip == 0);
        ShowFieldsInGrid(*grid, *q, Fields, Captions, Tip == 0);
    }
    FRaporPageList.AddPage(Filter, FCurrentCommand, q.release(), grid, pivot, nullptr);
    if (grid) {
        AddPageTab(WithFindPanel(grid, Fields, Captions, raporPage->count()));
        // The grid's context menu: printing, export and layout as on every grid.
        BuildGridPopupMenu();
    } else
        AddPageTab(pivot ? static_cast<QWidget*>(pivot) : new QWidget);
}

void TraporExFrm::AddPageTab(QWidget* view)
{
    const int index = raporPage->addTab(view, FCurrentCommand ? FCurrentCommand->Caption : QString());
    raporPage->setCurrentIndex(index);
    QCoreApplication::postEvent(this, new QEvent(kRefitColumns));
}

QWidget* TraporExFrm::WithFindPanel(TcxGrid* grid, const QString& Fields, const QString& Captions, int index)
{
    auto* page = new QSplitter;
    page->addWidget(grid);
    auto* panel = new QWidget;
    panel->setObjectName(QStringLiteral("FINDPANEL_") + QString::number(index));
    auto* layout = new QVBoxLayout(panel);
    auto* title = new QLabel(QStringLiteral("Filtre"), panel);
    title->setAlignment(Qt::AlignCenter);
    QFont font = title->font();
    font.setBold(true);
    font.setPointSize(16);
    title->setFont(font);
    layout->addWidget(title);
    auto* rows = new TcxVerticalGrid(panel);
    rows->setObjectName(QStringLiteral("FINDGRID_") + QString::number(index));
    int n = 0;
    for (const TPageField& field : ParsePageFields(Fields, Captions))
        rows->AddRow(QStringLiteral("FIND") + QString::number(n++), field.caption);
    layout->addWidget(rows, 1);
    auto* button = new QPushButton(QStringLiteral("Filtrele"), panel);
    button->setFixedHeight(50);
    layout->addWidget(button);
    page->addWidget(panel);
    page->setSizes({qMax(width() - kFindPanelWidth, kFindPanelWidth), kFindPanelWidth});
    page->setStretchFactor(0, 1);
    const QPointer<TcxGrid> target = grid;
    connect(button, &QPushButton::clicked, this, [this, target, rows] { ApplyFindPanel(target, rows); });
    connect(rows, &TcxVerticalGrid::EditKey, this, [this, target, rows](TcxEditorRow*, int key) {
        if (key == Qt::Key_Return || key == Qt::Key_Enter)
            ApplyFindPanel(target, rows);
    });
    return page;
}

void TraporExFrm::ApplyFindPanel(TcxGrid* grid, const TcxVerticalGrid* rows)
{
    if (!grid)
        return;
    grid->Filter().Clear();
    if (grid->ViewKind() == GridViewKind::Table) {
        QList<QPair<QString, QString>> values;
        for (const TcxEditorRow* row : rows->Rows())
            values << qMakePair(row->Caption(), row->Value().toString().trimmed());
        grid->Filter() = FindPanelFilter(grid->View(), values);
    }
    grid->ApplyFilter();
}

void TraporExFrm::CreateHesapEkstresi(int KartNo)
{
    const QString sql =
        QStringLiteral("SELECT CARIDOKUM.ID, CARIDOKUM.CARIID, CARIDOKUM.KAYITTARIHI, CARIDOKUM.KARTNO, CARIDOKUM.TARIH, "
                       "CARIDOKUM.BELGENO, CARIDOKUM.ISLEM, CARIDOKUM.DOVIZ, CARIDOKUM.AY, CARIDOKUM.YIL, "
                       "CARIDOKUM.TLDURUM, CARIDOKUM.CARIDURUM, CARIDOKUM.TUTARI, CARIDOKUM.ISLEMTIPI, CARIDOKUM.KUR, "
                       "CARIDOKUM.ALACAK, CARIDOKUM.BORC, CARIDOKUM.TLALACAK, CARIDOKUM.TLBORC, CARIDOKUM.CARIBORC, "
                       "CARIDOKUM.CARIALACAK\nFROM CARIDOKUM LEFT OUTER JOIN TBLCARI ON TBLCARI.KARTNO = CARIDOKUM.CARIID\n"
                       "WHERE CARIDOKUM.CARIID = %1\nORDER BY CARIDOKUM.TARIH, CARIDOKUM.KAYITTARIHI")
            .arg(KartNo);
    CreateReport(QStringLiteral("KARTNO=") + QString::number(KartNo), sql,
                 QStringLiteral("TARIH;BELGENO;ISLEM;CARIBORC;CARIALACAK;CARIDURUM;TLBORC:0;TLALACAK:0;TLDURUM:0"),
                 QStringLiteral("Tarih;Belge No;İşlem;Borç;Alacak;Durum;TL Borç;TL Alacak; TLDurum"), 0);
    CalcEkstreFromActivePage();
}

void TraporExFrm::CalcEkstreFromActivePage()
{
    TRaporPage* page = FrontPage();
    if (!page || !page->Q)
        return;
    std::unique_ptr<QObject> made = MainHooks().newSQLBase ? MainHooks().newSQLBase() : nullptr;
    auto* statement = qobject_cast<TSQLBase*>(made.get());
    if (!statement)
        throw ScriptError(QStringLiteral("Cari hesap hesaplaması kullanılamıyor"));
    {
        const ControlsGuard guard(*page->Q);
        page->Q->Close();
        page->Q->Open();
        statement->CalcCariHesapDetay(*page->Q);
    }
    if (!page->G)
        return;
    for (const char* field : {"CARIDURUM", "TLDURUM"}) {
        if (const int column = page->G->ColumnIndex(QLatin1String(field)); column >= 0)
            page->G->View().columns[column].alignment = Qt::AlignRight | Qt::AlignVCenter;
    }
    page->G->LayoutChanged();
}

void TraporExFrm::SetReportData(const QString& Filter, const QString& SQL)
{
    TRaporPage* page = FrontPage();
    TBaseDataModule* dm = GetDataMod();
    if (!page || !page->Q || !dm)
        return;
    page->F = Filter;
    OpenPageQuery(*dm, *page->Q, SQL);
}

bool TraporExFrm::event(QEvent* event)
{
    if (event->type() == kRefitColumns) {
        // The grid has its size only after the tab is laid out; the window thread never waits.
        QTimer::singleShot(kRefitDelayMs, this, [this] {
            if (TRaporPage* page = FrontPage(); page && page->G && page->G->ViewKind() == GridViewKind::Table)
                page->G->BestFit(-1);
        });
        return true;
    }
    return TminiForm::event(event);
}

void TraporExFrm::raporPageChange()
{
    const bool front = FrontPage() != nullptr;
    for (QAction* action : {cmdYeniRapor, cmdRaporDizayn, cmdViewRapor, cmdYeniFiltre, cmdPrintScreen})
        action->setEnabled(front);
}

void TraporExFrm::raporPageCanClose(int index)
{
    // Freeing the page's views removes its tab; a page without a view leaves a blank one.
    const QPointer<QWidget> tab = raporPage->widget(index);
    FRaporPageList.FreeItem(index);
    delete tab.data();
    raporPageChange();
}

}  // namespace zd
