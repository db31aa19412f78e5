/*
 * Lists the accounts of one kind and keeps the selected account's card, movements and documents in
 * step with the list. The constructor creates queries, rows, pages and menus; SetCardType then
 * writes the list's SQL and FormShow opens the list. Opening or scrolling mainQ runs OpenMaster,
 * which loads the card, reopens the detail queries on its KARTNO and refreshes header and
 * commands. Offers drive their lines through teklifQ's events, and the lines drive an in-memory
 * filter over the expenses. Commands, export and double-clicks choose their query or grid by the
 * current tab, so the tabs must stay in the order of enum Page.
 */
#include "masterdata/accounts/carikartlar.h"

#include "framework/commands/stdconst.h"
#include "framework/core/islemler.h"
#include "framework/core/launcher.h"
#include "framework/operations/evrakdetay.h"
#include "framework/data/basedatamod.h"
#include "framework/data/basetable.h"
#include "framework/mainwindow/commonmain.h"
#include "framework/operations/operationhooks.h"
#include "framework/operations/pickers.h"
#include "masterdata/accounts/accountsql.h"
#include "masterdata/accounts/cariedit.h"
#include "masterdata/accounts/carikartayar.h"
#include "masterdata/accounts/carimutabakat.h"
#include "masterdata/accounts/carisil.h"
#include "masterdata/sqlbase/hareketmenus.h"
#include "masterdata/accounts/hesapdetay.h"
#include "masterdata/accounts/istihbarat.h"
#include "masterdata/sqlbase/weblinks.h"
#include "masterdata/sqlbase/cardpages.h"
#include "masterdata/sqlbase/dbsqls.h"
#include "platform/db/query.h"
#include "platform/text/clock.h"
#include "platform/text/displayformat.h"
#include "platform/ui/cxgrid.h"
#include "platform/ui/verticalgrid.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QSplitter>
#include <QTabWidget>
#include <QToolBar>
#include <QVBoxLayout>

namespace zd {

namespace {

constexpr int kCariModul = 1;

// A page of one grid, or of a grid with a command button above it.
QWidget* GridPage(QWidget* grid, QPushButton* button = nullptr)
{
    // Created without a parent: the layout makes the grid and button children of the page, and
    // addTab then hands the page to the tab widget, which deletes it. The stretch of 1 gives the
    // spare height to the grid.
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(2, 2, 2, 2);
    if (button)
        layout->addWidget(button, 0, Qt::AlignLeft);
    layout->addWidget(grid, 1);
    return page;
}

// True for both directions of subcontracting, given and taken. The yarn page needs the narrower
// test on cktFasonVerilenler alone.
bool IsFason(TCariKarTip tip)
{
    return tip == cktFasonAlinanlar || tip == cktFasonVerilenler;
}

}  // namespace

QString CariBakiyeText(double value)
{
    // The sign is dropped by qAbs and survives as the letter: -75 becomes 75 with A, 1234.5
    // becomes 1,234.50 with B. Zero belongs to neither side, so it returns early without a letter.
    if (value == 0)
        return QStringLiteral("0.00");
    return FormatFloat(value < 0 ? QStringLiteral("#,##0.#0 A") : QStringLiteral("#,##0.#0 B"), qAbs(value));
}

TcariKartlarFrm::TcariKartlarFrm(QWidget* parent) : TBaseListForm(parent)
{
    setObjectName(QStringLiteral("cariKartlarFrm"));
    setWindowTitle(QStringLiteral("Cari Kartlar"));
    SetModulID(kCariModul);
    SetTableName(QStringLiteral("TBLCARI"));
    SetKeyField(QStringLiteral("KARTNO"));
    SetIndexField(QStringLiteral("ID"));
    SetActionCaption(QStringLiteral("Müşteri"));
    SetEditDialogClass(GetEditDialogClass());

    // Without a data module the queries are still created, with a null connection, so the form can
    // be built; FormShow opens the list only when mainQ has a connection.
    Connection* connection = GetDataMod() ? &GetDataMod()->conn() : nullptr;
    const auto query = [this, connection](const char* name) {
        // The form is the parent of each query and deletes it; the pointers kept in the members
        // must not be deleted by hand.
        auto* q = new TQuery(connection, this);
        q->setObjectName(QLatin1String(name));
        return q;
    };
    altHesapQ = query("altHesapQ");
    dovizBakiyeQ = query("dovizBakiyeQ");
    evrakQ = query("evrakQ");
    ciroQ = query("ciroQ");
    teklifQ = query("teklifQ");
    birimQ = query("birimQ");
    masrafQ = query("masrafQ");
    taksitQ = query("taksitQ");
    fasoncuIplikQ = query("fasoncuIplikQ");

    // The account list on the left, its quick search above and its commands below.
    cariGrid = MakeGrid("cariGrid", mainQ,
                        {{"FIRMAKODU", "Firma Kodu", 80}, {"FIRMAADI", "Firma Adı", 140}, {"CIHAZNO", "Cihaz No", 60},
                         {"FIRMAUNVANI", "Ünvanı", 140}, {"SEHIR", "Şehir", 70}, {"ILCE", "İlçe", 70},
                         {"KOD1", "1. Özel Kod", 60}, {"TELEFON1", "1. Telefon", 80}});
    AddCardPane(QStringLiteral("cariPane"), cariGrid, QStringLiteral("Müşteriler Listesi"),
                QStringLiteral("Firma Kodu, Adı, Ünvanı, Cihaz No, Şehir, 1. Ö.K., 1. Tel"),
                QStringLiteral("FIRMAKODU;FIRMAUNVANI;FIRMAADI;CIHAZNO;SEHIR;ILCE;KOD1;TELEFON1"), 330);

    // Rows and pages come before the menus. While araclarMenu is still null, ActionList1Update
    // returns early, so tab changes during the build do not touch commands that do not exist yet.
    BuildMasterRows();
    BuildPages();

    // "Araçlar" with the account's forms and the main window's command groups.
    araclarMenu = AddBelgeMenu(QStringLiteral("Araçlar"), QStringLiteral("araclar"));
    // araclarMenu is set from here on, which lifts the early return in ActionList1Update. Nothing
    // between this point and the last tool() call may trigger that update, because it uses the
    // command pointers assigned below.
    const auto tool = [this](const char* name, const char* caption, void (TcariKartlarFrm::*slot)()) {
        auto* action = araclarMenu->addAction(QString::fromUtf8(caption));
        action->setObjectName(QLatin1String(name));
        action->setProperty("category", QStringLiteral("Araclar"));
        connect(action, &QAction::triggered, this, slot);
        return action;
    };
    cmdHesapOzeti = tool("cmdHesapOzeti", "Hesap Özeti", &TcariKartlarFrm::ShowHesapOzeti);
    cmdCariStok = tool("cmdCariStok", "Cari / Stok İlişkisi", &TcariKartlarFrm::ShowCariStokIliskisi);
    cmdFirmaKarlilik = tool("cmdFirmaKarlilik", "Firma Bazlı Karlılık", &TcariKartlarFrm::ShowFirmaKarlilik);
    cmdMutabakat = tool("cmdMutabakat", "Hesap Mutabakatı", &TcariKartlarFrm::ShowHesapMutabakati);
    cmdBankaOdeme = tool("cmdBankaOdeme", "Banka Ödeme Talimatıı", &TcariKartlarFrm::ShowBankaOdemeTalimati);
    cmdBabs = tool("cmdBabs", "BA-BS Formu", &TcariKartlarFrm::ShowBabsFormu);
    // Six commands and this separator make seven actions. FormShow compares with that number to
    // see whether the command groups were already added, so a new entry here must raise the limit
    // there.
    araclarMenu->addSeparator();

    saklaMenu = AddBelgeMenu(QStringLiteral("Farklı Sakla"), QStringLiteral("sakla"));
    // The number is the kind that ExportPage passes to ExportGrid. It belongs to the caption, not
    // to the menu position: HTML comes second but carries 3.
    const QList<std::pair<const char*, int>> exports = {{"Excel Dosyası Olarak Sakla", 0},
                                                        {"HTML Dosyası Olarak Sakla", 3},
                                                        {"XML Dosyası Olarak Sakla", 1},
                                                        {"Text Dosyası Olarak Sakla", 2}};
    // The init-capture kind = kind makes a plain copy, because C++17 does not let a lambda capture
    // a structured binding directly.
    for (const auto& [caption, kind] : exports)
        connect(saklaMenu->addAction(QString::fromUtf8(caption)), &QAction::triggered, this,
                [this, kind = kind] { ExportPage(kind); });

    // OpenMaster returns at once while the detail queries have no SQL, so the commands are updated
    // separately here to follow the list in that case too.
    mainQ->AfterOpen = [this](TDataSet&) {
        ActionList1Update();
        OpenMaster();
    };
    // Each move to another row reloads the card and its details, so code that walks through mainQ
    // pays for those queries at every step.
    mainQ->AfterScroll = [this](TDataSet&) { OpenMaster(); };
}

void TcariKartlarFrm::BuildMasterRows()
{
    masterGrid->SetDataSet(masterQ);
    masterGrid->ClearRows();
    // RowButtonClicked recognises this row, FIRMAADI, EMAIL and URL by object name. A row given a
    // button here does nothing until it has a branch there.
    AddCardRow("FIRMAKODU", "Firma Kodu")->SetHasButton(true);
    AddCardRow("FIRMAADI", "Firma Adı")->SetHasButton(true);
    AddCardRow("FIRMAUNVANI", "Firma Ünvanı");
    AddCardRow("YETKILI", "Yetkili");
    AddCardRow("CIHAZNO", "Cihaz No");
    AddCardRow("ANAHESAPNAME", "Ana Hesap");
    AddCardRow("GRUPADI", "Grup Adı");
    AddCardRow("RISKLIMITI", "Risk Limiti")->SetDisplayFormat(QStringLiteral("#,##0.#0"));
    AddCardRow("FIYATGRUBU", "Fiyat Grubu");
    AddCardRow("VERGIDAIRESI", "Vergi Dairesi");
    AddCardRow("VERGINO", "Vergi Nosu");
    AddCardRow("DOVIZSEMBOL", "Çalışılan Döviz");
    // The balances are texts of their own: the sign becomes the letter A or B.
    bakiyeRow = masterGrid->AddRow(QStringLiteral("BAKIYE"), QStringLiteral("Bakiye"));
    tlBakiyeRow = masterGrid->AddRow(QStringLiteral("TLBAKIYE"), QStringLiteral("TL Bakiye"));
    // The balances start at zero and are read-only because ShowSelectedCard writes their text for
    // each card. RowButtonClicked compares these two rows by pointer, not by name.
    for (TcxEditorRow* balance : {bakiyeRow, tlBakiyeRow}) {
        balance->SetReadOnly(true);
        balance->SetHasButton(true);
        balance->SetValue(QStringLiteral("0.00"));
    }
    AddCodeRows();
    TcxEditorRow* referans = masterGrid->AddCategory(QStringLiteral("REFERANSKEFIL"), QStringLiteral("Referans / Kefil"));
    AddCardRow("REFERANS", "Referans", referans);
    AddCardRow("REFERANSTEL", "Referans Telefon", referans);
    AddCardRow("KEFIL", "Kefil", referans);
    AddCardRow("KEFILTEL", "Kefil Telefon", referans);
    AddPictureRow();
    TcxEditorRow* adres = masterGrid->AddCategory(QStringLiteral("ADRESTELEFON"), QStringLiteral("Adres / Telefon"));
    AddCardRow("ADRES", "Adres", adres);
    AddCardRow("TELEFON1", "1. Telefon", adres);
    AddCardRow("TELEFON2", "2. Telefon", adres);
    AddCardRow("TELEFON3", "3. Telefon", adres);
    AddCardRow("FAKS", "Faks", adres);
    AddCardRow("EMAIL", "E-Mail", adres)->SetHasButton(true);
    AddCardRow("URL", "WEB Adresi", adres)->SetHasButton(true);
    masterGrid->RowsChanged();
    // ClearRows would allow the rows to be rebuilt, but this connection would then be made a
    // second time and each click handled twice. The constructor calls this method once.
    connect(masterGrid, &TcxVerticalGrid::ButtonClicked, this, &TcariKartlarFrm::RowButtonClicked);
}

void TcariKartlarFrm::BuildPages()
{
    // The base's movement grid is page 0; the rest follow in the order the commands count on.
    mainPage->setTabText(mainPage->indexOf(detayGrid), QStringLiteral("Cari Hesap Dökümü"));
    AddColumnTable(detayGrid, {{"TARIH", "Tarih", 80}, {"BELGENO", "Belge No", 80}, {"ACIKLAMA", "Açıklama", 150},
                           {"ISLEM", "İşlem", 110}, {"CARIALACAK", "Cari Alacak", 90}, {"CARIBORC", "Cari Borç", 90},
                           {"CARIDURUM", "Durum", 100}});
    // This grid and dovizHareketGrid read detailQ, the query behind the first page as well. The
    // three pages are views of the same movements, share one current row and need no query of
    // their own.
    tlHesapGrid = MakeGrid("tlHesapGrid", detailQ,
                           {{"TARIH", "Tarih", 80}, {"BELGENO", "Belge No", 80}, {"ISLEM", "İşlem", 110},
                            {"TLALACAK", "TL Alacak", 90}, {"TLBORC", "TL Borc", 90}, {"TLDURUM", "TL Durum", 100}});
    mainPage->addTab(GridPage(tlHesapGrid), QStringLiteral("TL Hesap Dökümü"));

    dovizHareketGrid = MakeGrid("dovizHareketGrid", detailQ,
                                {{"TARIH", "Tarih", 80}, {"BELGENO", "Belge No", 80}, {"ISLEM", "İşlem", 110},
                                 {"DOVIZ", "P. B.", 40}, {"ALACAK", "Alacak", 90}, {"BORC", "Borç", 90}});
    // BAKIYESTR is a text that OpenDetails fills row by row from BAKIYE after each reopen.
    dovizBakiyeGrid = MakeGrid("dovizBakiyeGrid", dovizBakiyeQ, {{"DOVIZ", "Para Birimi", 70}, {"BAKIYESTR", "Bakiye", 110}});
    auto* dovizPage = new QSplitter(Qt::Horizontal);
    dovizPage->addWidget(dovizHareketGrid);
    auto* bakiyeBox = new QWidget;
    auto* bakiyeLayout = new QVBoxLayout(bakiyeBox);
    bakiyeLayout->setContentsMargins(0, 0, 0, 0);
    bakiyeLayout->addWidget(new QLabel(QStringLiteral("Dövizli Bakiye Durumu"), bakiyeBox));
    bakiyeLayout->addWidget(dovizBakiyeGrid, 1);
    dovizPage->addWidget(bakiyeBox);
    mainPage->addTab(dovizPage, QStringLiteral("Döviz Bakiyesi Dökümü"));

    altHesapGrid = MakeGrid("altHesapGrid", altHesapQ,
                            {{"TARIH", "Tarih", 80}, {"FIRMAADI", "Firma Adı", 130}, {"BELGENO", "Belge No", 80},
                             {"ACIKLAMA", "Açıklama", 130}, {"ISLEM", "İşlem", 100}, {"CARIALACAK", "Cari Alacak", 90},
                             {"CARIBORC", "Cari Borç", 90}, {"CARIDURUM", "Durum", 100}});
    mainPage->addTab(GridPage(altHesapGrid), QStringLiteral("Alt Hesap Hareketleri"));

    taksitGrid = MakeGrid("taksitGrid", taksitQ,
                          {{"TARIH", "İşlem Tarihi", 80}, {"BELGENO", "Belge No", 80}, {"ACIKLAMA", "İşlem Açıklama", 130},
                           {"PORTFOYNO", "Portföy No", 70}, {"DETAYACIKLAMA", "Açıklama", 130}, {"VADE", "Vade", 80},
                           {"TUTAR", "Tutar", 90}});
    mainPage->addTab(GridPage(taksitGrid), QStringLiteral("Taksitler"));

    cmdEvrakDetaylari = new QAction(QStringLiteral("Evrak Detayları"), this);
    cmdEvrakDetaylari->setObjectName(QStringLiteral("cmdEvrakDetaylari"));
    connect(cmdEvrakDetaylari, &QAction::triggered, this, &TcariKartlarFrm::EvrakDetaylari);
    // Makes one button per document page, both driving the single action. QPushButton does not
    // follow a QAction by itself, so the changed signal carries the enabled state over.
    // Auto-default is off so that Enter in a dialog does not press the button.
    const auto evrakButton = [this] {
        auto* button = new QPushButton(cmdEvrakDetaylari->text());
        button->setAutoDefault(false);
        connect(button, &QPushButton::clicked, cmdEvrakDetaylari, &QAction::trigger);
        connect(cmdEvrakDetaylari, &QAction::changed, button,
                [this, button] { button->setEnabled(cmdEvrakDetaylari->isEnabled()); });
        return button;
    };
    evrakGrid = MakeGrid("evrakGrid", evrakQ,
                         {{"EvrakTipi", "Evrak", 90}, {"GIRISTARIHI", "Giriş Tarihi", 80}, {"EVRAKDURUM", "Durum", 200},
                          {"PORTFOYNO", "Portföy No", 70}, {"VADE", "Vade", 80}, {"TUTARI", "Tutarı", 90},
                          {"PARABIRIMI", "P.B.", 40}});
    mainPage->addTab(GridPage(evrakGrid, evrakButton()), QStringLiteral("Bekleyen Evraklar"));
    ciroGrid = MakeGrid("ciroGrid", ciroQ,
                        {{"EvrakTipi", "Evrak", 90}, {"TARIH", "Tarih", 80}, {"FIRMA", "Firma", 200},
                         {"PORTFOYNO", "Portföy No", 70}, {"VADE", "Vade", 80}, {"TUTARI", "Tutarı", 90},
                         {"PARABIRIMI", "P.B.", 40}});
    mainPage->addTab(GridPage(ciroGrid, evrakButton()), QStringLiteral("Ciro Edilen Evraklar"));

    teklifGrid = MakeGrid("teklifGrid", teklifQ,
                          {{"TARIH", "Tarih", 80}, {"BELGENO", "Belge No", 80}, {"ACIKLAMA", "Açıklama", 160},
                           {"TUTARI", "Tutarı", 90}});
    birimGrid = MakeGrid("birimGrid", birimQ,
                         {{"STOKKODU", "Stok Kodu", 80}, {"CINSI", "Stok Adı", 140}, {"MIKTARI", "Miktarı", 70},
                          {"BIRIMADI", "Birim", 50}, {"FIYATI", "Fiyatı", 80}, {"TUTAR", "Tutar", 90},
                          {"ODENEN", "Ödenen", 90}});
    masrafGrid = MakeGrid("masrafGrid", masrafQ,
                          {{"ISYAPAN", "İş Yapan Firma", 120}, {"TAHMINITUTAR", "Tahmini Tut.", 90},
                           {"URUNACIKLAMA", "Ürün Açıklama", 120}, {"ODENEN", "Ödenen", 90}, {"ACIKLAMA", "Açıklama", 120}});
    auto* teklifPage = new QSplitter(Qt::Vertical);
    for (QWidget* grid : {static_cast<QWidget*>(teklifGrid), static_cast<QWidget*>(birimGrid), static_cast<QWidget*>(masrafGrid)})
        teklifPage->addWidget(grid);
    mainPage->addTab(teklifPage, QStringLiteral("Teklifler"));

    iplikGrid = MakeGrid("iplikGrid", fasoncuIplikQ,
                         {{"LOTNO", "Lot No", 80}, {"CINSI", "İplik Cinsi", 140}, {"DEPO", "Depo", 80},
                          {"BIRIMADI", "Birim Adı", 60}, {"RENK", "Renk", 80}, {"AMBALAJ", "Ambalaj", 80}});
    mainPage->addTab(GridPage(iplikGrid), QStringLiteral("İplik Deposu"));

    // The double-clicked grid lies on the current page, so one handler serves them all:
    // ShowDetailDocument looks at the page to decide what to open.
    for (TcxGrid* grid : {tlHesapGrid, dovizHareketGrid, altHesapGrid, taksitGrid, evrakGrid, ciroGrid, teklifGrid})
        connect(grid, &TcxGrid::RecordDoubleClicked, this, [this] { ShowDetailDocument(); });
    // Hiding a tab keeps its index, so the Page values of the tabs behind it still hold; removing
    // it would shift them. ApplyCardType shows pgIplik again for the account type that needs it.
    mainPage->setTabVisible(pgTaksit, false);
    mainPage->setTabVisible(pgTeklif, false);
    mainPage->setTabVisible(pgIplik, false);
    // Which query the commands look at depends on the page, so their enabled state has to be
    // worked out again at each tab change.
    connect(mainPage, &QTabWidget::currentChanged, this, [this] { ActionList1Update(); });

    // A line's expenses follow the line, an offer's lines the offer.
    teklifQ->AfterScroll = [this](TDataSet&) {
        // With offer 12 current, the lines are reopened with KARTNO 12. When the account has no
        // offers the key is -1, so the lines of the previous account's offer do not stay on
        // screen.
        ReopenOn(*birimQ, QStringLiteral("KARTNO"),
                 teklifQ->IsEmpty() ? -1 : teklifQ->FieldByName(QStringLiteral("KARTNO")).AsInteger());
    };
    // Opening has to load the first offer's lines too, so both events share the same handler.
    teklifQ->AfterOpen = teklifQ->AfterScroll;
    masrafQ->OnFilterRecord = [this](TDataSet& masraf) {
        return birimQ->Active() && !birimQ->IsEmpty() &&
               masraf.FieldByName(QStringLiteral("BIRIMID")).AsInteger() ==
                   birimQ->FieldByName(QStringLiteral("ID")).AsInteger();
    };
    // The filter reads birimQ's current row, a change masrafQ cannot notice by itself, so each
    // move or reopen of the lines must run it again.
    const auto refilter = [this](TDataSet&) {
        if (masrafQ->Active())
            masrafQ->Refilter();
    };
    birimQ->AfterScroll = refilter;
    birimQ->AfterOpen = refilter;
}

void TcariKartlarFrm::SetCardType(int cardType)
{
    // A number outside the enum's range is clamped rather than rejected: -3 gives 0, and anything
    // too large gives cktFasonVerilenler. A type added after that one needs a new upper bound
    // here.
    FKartTipi = static_cast<TCariKarTip>(qBound(0, cardType, int(cktFasonVerilenler)));
    // The same filter text goes into the list, select and search statements. This method writes
    // texts only; opening the list and adapting columns and tabs is left to FormShow.
    const QString filter = ActiveCariFiltre();
    mainQ->SetSQLText(CariKartlarListSQL(FKartTipi, filter));
    SelectSQL = CariKartlarSelectSQL(FKartTipi, filter);
    SelectListFields = QStringLiteral("FIRMAKODU; FIRMAUNVANI;CIHAZNO");
    SelectListCaptions = QStringLiteral("Firma Kodu;Ünvanı;Cihaz No");
    SearchSQL = CariKartlarSearchSQL(FKartTipi, filter);
    SearchFilter = QStringLiteral("DELETED = 0");
    SearchListFields = QStringLiteral("FIRMAKODU; FIRMAADI; FIRMAUNVANI;CIHAZNO");
    SearchListCaptions = QStringLiteral("Firma Kodu;Firma Adı;Ünvanı;Cihaz No");
    SearchFilteredFields = QStringLiteral(
        "FIRMAKODU;FIRMAADI;CIHAZNO;FIRMAUNVANI;RISKLIMITI;VERGIDAIRESI;VERGINO;URL;EMAIL;KOD1;KOD2;KOD3;KOD4;KOD5");
    // Captions pair with SearchFilteredFields by position, fourteen of each: the third field,
    // CIHAZNO, gets "Cihaz No". Add, remove or move an entry in both lists together.
    SearchFilteredCaptions = QStringLiteral(
        "Firma Kodu; Firma Adı;Cihaz No;Ünvanı;Risk Limiti;Vergi Dairesi;Vergi Nosu;WEB Adresi;E-Mail;Özel Kod 1;"
        "Özel Kod 2;Özel Kod 3;Özel Kod 4;Özel Kod 5");
    SearchOrderBy = QStringLiteral("FIRMAKODU");
}

void TcariKartlarFrm::ApplyCardType()
{
    // The weights of subcontracted work mean nothing for other accounts, not even in the chooser.
    const bool fason = IsFason(FKartTipi);
    // FormShow can run more than once, so the presence of CIKANKG tells whether the two columns
    // were already inserted.
    const bool shown = detayGrid->ColumnIndex(QStringLiteral("CIKANKG")) >= 0;
    if (fason && !shown) {
        TGridTableView& view = detayGrid->View();
        // ISLEM is column 3 in the table set up by BuildPages, so the weights go in at 4, just
        // before CARIALACAK.
        const int at = detayGrid->ColumnIndex(QStringLiteral("ISLEM")) + 1;
        GridColumn giden;
        giden.fieldName = QStringLiteral("CIKANKG");
        giden.caption = QStringLiteral("Giden KĞ");
        giden.width = 70;
        giden.alignment = Qt::AlignRight;
        GridColumn gelen = giden;
        gelen.fieldName = QStringLiteral("GIRENKG");
        gelen.caption = QStringLiteral("Gelen KĞ");
        // Both inserts use the same position, so the second pushes the first to the right: the
        // order becomes ISLEM, CIKANKG, GIRENKG.
        view.columns.insert(at, gelen);
        view.columns.insert(at, giden);
        detayGrid->LayoutChanged();
    }
    // The same condition decides in BuildQueries whether fasoncuIplikQ gets its SQL and in
    // OpenDetails whether it is opened. The three must change together, or the page would show a
    // query without a statement.
    mainPage->setTabVisible(pgIplik, FKartTipi == cktFasonVerilenler);
}

void TcariKartlarFrm::BuildQueries()
{
    // The builder comes from the main window; without one, SQLite is assumed. It is needed only
    // while the texts are composed, so it is released at the end of this method.
    const std::unique_ptr<TBaseTable> builder =
        GetMainForm() ? GetMainForm()->CreateTableBuilder() : CreateTableBuilder(ssSQLite);
    TSQLBase sqlBase;
    // Both movement queries come from one routine and differ in the condition: the first takes the
    // account's own movements, the second those of accounts whose ANAHESAP is this card. Both keep
    // KARTNO as parameter name, so OpenDetails can reopen them alike.
    sqlBase.CreateCariHesapQuery(*detailQ, QStringLiteral("CARIDOKUM.CARIID = :KARTNO"));
    sqlBase.CreateCariHesapQuery(*altHesapQ, QStringLiteral("TBLCARI.ANAHESAP = :KARTNO"));
    masterQ->SetSQLText(CariKartDetaySQL(*builder, LocalCurrencySymbol()));
    dovizBakiyeQ->SetSQLText(CariDovizBakiyeSQL(*builder));
    evrakQ->SetSQLText(CariEvrakSQL(*builder));
    ciroQ->SetSQLText(CariCiroSQL(*builder));
    teklifQ->SetSQLText(CariTeklifSQL(*builder));
    birimQ->SetSQLText(CariTeklifSatirSQL(*builder));
    masrafQ->SetSQLText(CariTeklifMasrafSQL(*builder));
    taksitQ->SetSQLText(CariTaksitSQL());
    if (FKartTipi == cktFasonVerilenler)
        fasoncuIplikQ->SetSQLText(CariFasoncuIplikSQL(*builder));
    // Opened here once, unlike the other detail queries, which wait for a card. Its filter then
    // follows the current offer line.
    masrafQ->Open();
    masrafQ->SetFiltered(true);
}

void TcariKartlarFrm::FormShow()
{
    // The statement is still empty when nobody has set CardType; the default type is applied then.
    // This must come before the base FormShow and the Open below, which need the SQL.
    if (mainQ->SQLText().isEmpty())
        SetCardType(FKartTipi);
    ApplyCardType();
    TBaseListForm::FormShow();
    // Opens the list if the base has not done so. Without a connection it stays closed and the
    // form appears empty.
    if (mainQ->GetConnection() && !mainQ->Active())
        mainQ->Open();
    mainPage->setCurrentIndex(pgHesap);
    // More than seven actions means the groups were added on an earlier show, so they are not
    // added twice.
    if (araclarMenu->actions().size() <= 7)
        AddCommandGroupMenus(*araclarMenu, {{QStringLiteral("Faturalar"), QStringLiteral("Faturalar")},
                                            {QStringLiteral("Ödeme / Tahsilatlar"), QStringLiteral("Cari Hareketler")},
                                            {QStringLiteral("Banka İşlemleri"), QStringLiteral("Banka Kartları")}});
    // Sets header and balances even when the list stayed closed and no event of mainQ has done it.
    ShowSelectedCard();
}

void TcariKartlarFrm::OpenMaster()
{
    if (!QueriesBuilt())
        return;
    // The order matters: OpenDetails takes its key from the card loaded here, and ShowSelectedCard
    // reads the balances and names from masterQ.
    OpenCard();
    OpenDetails();
    ShowSelectedCard();
}

void TcariKartlarFrm::OpenDetails()
{
    const int kartNo = CardKartNo();
    const auto reopen = [kartNo](TQuery* query) { ReopenOn(*query, QStringLiteral("KARTNO"), kartNo); };
    TSQLBase sqlBase;
    // A reopen brings in fresh rows that CalcCariHesapDetay has not yet worked on, so it has to
    // follow each one.
    for (TQuery* movements : {detailQ, altHesapQ}) {
        reopen(movements);
        sqlBase.CalcCariHesapDetay(*movements);
    }
    reopen(dovizBakiyeQ);
    if (dovizBakiyeQ->Active()) {
        // The loop below moves the cursor of a query that dovizBakiyeGrid is showing; the guard
        // lives until the end of this block and so covers the whole walk.
        const ControlsGuard guard(*dovizBakiyeQ);
        // The field reference is fetched once and stays good during the loop, since it works on
        // whichever row is current.
        TField& text = dovizBakiyeQ->FieldByName(QStringLiteral("BAKIYESTR"));
        for (dovizBakiyeQ->First(); !dovizBakiyeQ->Eof(); dovizBakiyeQ->Next())
            text.WriteBuffer(BakiyeToText(dovizBakiyeQ->FieldByName(QStringLiteral("BAKIYE")).AsFloat()));
        // The loop ends behind the last row, so the cursor is put back for the grid.
        dovizBakiyeQ->First();
    }
    // Reopening teklifQ also reloads the offer lines and refilters the expenses through its
    // AfterOpen, so those two queries are not listed here.
    for (TQuery* documents : {evrakQ, ciroQ, teklifQ})
        reopen(documents);
    // A hidden page that was never loaded costs no query. Once the query is active it must follow
    // the card, or it would keep the previous account's instalments.
    if (taksitQ->Active() || mainPage->isTabVisible(pgTaksit))
        reopen(taksitQ);
    if (FKartTipi == cktFasonVerilenler)
        reopen(fasoncuIplikQ);
    // Comes last because the commands depend on whether the queries just opened have rows.
    ActionList1Update();
}

// Gives "code, name, title ( type )", or an empty text when no card is loaded, so the fields of
// masterQ are not read in that case.
QString TcariKartlarFrm::CardCaption() const
{
    if (!HasCard())
        return QString();
    const auto text = [this](const char* field) { return masterQ->FieldByName(QLatin1String(field)).AsString(); };
    return text("FIRMAKODU") + QStringLiteral(", ") + text("FIRMAADI") + QStringLiteral(", ") + text("FIRMAUNVANI") +
           QStringLiteral(" ( ") + CariTipiAdi(masterQ->FieldByName(QStringLiteral("FIRMATIPI")).AsInteger()) +
           QStringLiteral(" )");
}

void TcariKartlarFrm::ShowSelectedCard()
{
    // Without a card both balances go back to "0.00" and the header to the window title, so
    // nothing of the previous account remains there. The status bar is not touched in that case.
    const bool card = HasCard();
    bakiyeRow->SetValue(card ? CariBakiyeText(masterQ->FieldByName(QStringLiteral("BAKIYE")).AsFloat()) : QStringLiteral("0.00"));
    tlBakiyeRow->SetValue(card ? CariBakiyeText(masterQ->FieldByName(QStringLiteral("TLBAKIYE")).AsFloat())
                               : QStringLiteral("0.00"));
    if (!card) {
        mainLabel->setText(windowTitle());
        return;
    }
    const QString caption = CardCaption();
    mainLabel->setText(QStringLiteral("[ ") + caption + QStringLiteral("]"));
    // The form also works without a main window, in which case there is no status bar to write to.
    if (TCommonMainForm* main = GetMainForm())
        main->SetStatusText(QStringLiteral("Cari Kart: ") + caption);
}

QWidget* TcariKartlarFrm::CreateEditDialog(const QString& formClass)
{
    // The base creates the dialog; the cast finds the account editor among the possible classes
    // and is null for another class or a null result, which is then returned unchanged.
    QWidget* editor = TBaseListForm::CreateEditDialog(formClass);
    if (auto* card = qobject_cast<TcariKartEditDialog*>(editor))
        card->SetFirmaTipi(CariKarTipYeniKart(FKartTipi));
    return editor;
}

void TcariKartlarFrm::DeleteRecord()
{
    if (!HasRows())
        return;
    // DeleteCariKart's outcome is not looked at here: the list is refreshed either way, and the
    // details follow through mainQ's events.
    DeleteCariKart(CurrentKey().toInt());
    ReFreshTables();
}

void TcariKartlarFrm::ReFreshTables()
{
    // The list keeps its row; the details and everything under them follow it.
    RefreshDataSet(mainQ);
}

void TcariKartlarFrm::ActionList1Update()
{
    // The base updates its own commands first; cmdBelgeIncele is then decided again below by this
    // form's pages.
    TBaseListForm::ActionList1Update();
    if (!araclarMenu)
        return;
    // A command of a part not built yet stays disabled until its part fills the hook.
    const OperationRoutines& hooks = OperationHooks();
    // A row in the list and a loaded card are separate conditions. ShowHesapOzeti reads mainQ and
    // needs just the row, while the other commands of the menu take their key from the card.
    const bool card = HasCard();
    cmdHesapOzeti->setEnabled(HasRows());
    cmdCariStok->setEnabled(card && bool(hooks.ShowCariStokIliskisi));
    cmdFirmaKarlilik->setEnabled(card && bool(hooks.ShowFirmaBazliKarlilik));
    cmdMutabakat->setEnabled(card);
    cmdBankaOdeme->setEnabled(card && bool(hooks.ShowBankaOdemeTalimat));
    cmdBabs->setEnabled(card);
    const int page = mainPage->currentIndex();
    // The same choice as in EvrakDetaylari, so the command is enabled by the query it will read.
    // On pages other than pgCiro that is evrakQ.
    const TDataSet* documents = page == pgCiro ? ciroQ : evrakQ;
    // One filled hook out of the three is enough, since the document's kind is not examined here.
    cmdEvrakDetaylari->setEnabled(documents->Active() && !documents->IsEmpty() &&
                                  (hooks.ShowCekBilgi || hooks.ShowSenetBilgi || hooks.ShowVISABilgi));
    const TDataSet* details = GetDetailDataSet();
    // The yarn page has rows but no documents behind them, so it never enables the command.
    const bool rows = details && details->Active() && !details->IsEmpty() && page != pgIplik;
    // On the two document pages ShowDetailDocument ends in EvrakDetaylari, so the command takes
    // over the state worked out just above; elsewhere having rows is enough.
    cmdBelgeIncele->setEnabled(rows && (page != pgEvrak && page != pgCiro ? true : cmdEvrakDetaylari->isEnabled()));
}

// The three movement pages fall to the default because they share detailQ. On the offers page the
// offers count, not their lines or expenses.
TDataSet* TcariKartlarFrm::GetDetailDataSet()
{
    switch (mainPage->currentIndex()) {
    case pgAltHesap: return altHesapQ;
    case pgTaksit: return taksitQ;
    case pgEvrak: return evrakQ;
    case pgCiro: return ciroQ;
    case pgTeklif: return teklifQ;
    case pgIplik: return fasoncuIplikQ;
    default: return detailQ;
    }
}

// Unlike the query, the grid differs for each movement page, since each shows other columns. On a
// page with several grids this is the main one: the movements beside the currency balances, the
// offers above their lines.
TcxGrid* TcariKartlarFrm::GetDetailGrid()
{
    switch (mainPage->currentIndex()) {
    case pgTLHesap: return tlHesapGrid;
    case pgDoviz: return dovizHareketGrid;
    case pgAltHesap: return altHesapGrid;
    case pgTaksit: return taksitGrid;
    case pgEvrak: return evrakGrid;
    case pgCiro: return ciroGrid;
    case pgTeklif: return teklifGrid;
    case pgIplik: return iplikGrid;
    default: return detayGrid;
    }
}

void TcariKartlarFrm::ShowDetailDocument()
{
    const int page = mainPage->currentIndex();
    // Pending and endorsed documents have their own details window; the other pages, apart from
    // yarn, use the base's way of opening a document.
    if (page == pgEvrak || page == pgCiro) {
        EvrakDetaylari();
        return;
    }
    if (page != pgIplik)
        TBaseListForm::ShowDetailDocument();
}

void TcariKartlarFrm::EvrakDetaylari()
{
    TDataSet* documents = mainPage->currentIndex() == pgCiro ? ciroQ : evrakQ;
    // A double-click arrives here through ShowDetailDocument without passing the action's enabled
    // state, so an empty query has to be caught again.
    if (!documents->Active() || documents->IsEmpty())
        return;
    // Both keys come from the current row: ISLEM and EVRAKID are passed together, so the two
    // queries must supply both columns.
    ShowEvrakDetay(documents->FieldByName(QStringLiteral("ISLEM")).AsInteger(),
                   documents->FieldByName(QStringLiteral("EVRAKID")).AsInteger());
}

void TcariKartlarFrm::RowButtonClicked(TcxEditorRow* row)
{
    // The fields below are read from masterQ, so a click without a loaded card is ignored.
    if (!HasCard() || !row)
        return;
    const QString name = row->objectName();
    const int kartNo = CardKartNo();
    const auto field = [this](const char* f) { return masterQ->FieldByName(QLatin1String(f)).AsString(); };
    if (row == bakiyeRow || row == tlBakiyeRow) {
        ShowHesapDetay(kartNo, QStringList{field("FIRMAKODU"), field("FIRMAADI"), field("FIRMAUNVANI")}.join(
                                   QStringLiteral(", ")));
    } else if (name == u"FIRMAKODU") {
        ShowCariKartAyar(kartNo);
    } else if (name == u"FIRMAADI") {
        ShowIstihbarat(kartNo);
    } else if (name == u"URL") {
        // The launcher is called only when the field yields a valid address; otherwise the click
        // has no effect. The e-mail row works the same way.
        if (const QUrl url = CariWebUrl(field("URL")); url.isValid())
            CurrentLauncher().openUrl(url);
    } else if (name == u"EMAIL") {
        if (const QUrl url = CariMailUrl(field("EMAIL")); url.isValid())
            CurrentLauncher().openUrl(url);
    }
}

void TcariKartlarFrm::ShowHesapOzeti()
{
    if (!HasRows())
        return;
    // Taken from the list row rather than from masterQ, so the summary opens even when the card
    // itself is not loaded. The title is built like that of the balance rows.
    const auto field = [this](const char* f) { return mainQ->FieldByName(QLatin1String(f)).AsString(); };
    ShowHesapDetay(mainQ->FieldByName(QStringLiteral("KARTNO")).AsInteger(),
                   QStringList{field("FIRMAKODU"), field("FIRMAADI"), field("FIRMAUNVANI")}.join(QStringLiteral(", ")));
}

void TcariKartlarFrm::ShowCariStokIliskisi()
{
    // The hook is tested again because the method is public and can be called without the action.
    // For card 15 the condition reads "C.KARTNO = 15", so the receiving query must know the
    // account table as C.
    if (HasCard() && OperationHooks().ShowCariStokIliskisi)
        OperationHooks().ShowCariStokIliskisi(QStringLiteral("C.KARTNO = ") + QString::number(CardKartNo()),
                                              QStringLiteral("Cari / Stok İlişkisi"));
}

void TcariKartlarFrm::ShowFirmaKarlilik()
{
    if (HasCard() && OperationHooks().ShowFirmaBazliKarlilik)
        OperationHooks().ShowFirmaBazliKarlilik(CardKartNo());
}

void TcariKartlarFrm::ShowHesapMutabakati()
{
    // Starts the reconciliation with the current day taken from Clock, the program's own source of
    // the date.
    if (HasCard())
        ShowCariMutabakat(CardKartNo(), Clock::Today());
}

void TcariKartlarFrm::ShowBankaOdemeTalimati()
{
    if (HasCard() && OperationHooks().ShowBankaOdemeTalimat)
        OperationHooks().ShowBankaOdemeTalimat(0, CardKartNo());
}

void TcariKartlarFrm::ShowBabsFormu()
{
    if (HasCard())
        ShowBabs(CardKartNo());
}

void TcariKartlarFrm::ExportPage(int kind)
{
    // Exports the grid of the current page; on pages with several grids that is the one
    // GetDetailGrid names, so offer lines and currency balances are not included.
    ExportGrid(GetDetailGrid(), kind);
}

}  // namespace zd
