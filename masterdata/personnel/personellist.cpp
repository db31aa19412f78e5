/*
 * Shows a searchable list of people beside the selected person's card and that person's movements.
 * The constructor builds the grids, card rows and pages and hooks mainQ, but opens nothing;
 * FormShow opens the list. When mainQ opens or scrolls, masterDSDataChange loads the card and
 * reopens the three detail queries on its KARTNO. Opening the ledger then fills its DURUM column
 * and refreshes the command states. The detail queries get their SQL in BuildQueries, so the
 * change handler returns at once until QueriesBuilt() is true.
 */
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
#include "platform/ui/verticalgrid.h"

#include <QLabel>
#include <QMenu>
#include <QTabWidget>
#include <QToolBar>

namespace zd {

namespace {

constexpr int kPersonelModul = 4;
const QString kMoney = QStringLiteral("#,#0.#0");
const QString kAmount = QStringLiteral("#,#0.##0");

// Call it only once the grid has the column, because the index found by name goes straight into
// columns[]. The cells and the footer share one format, so the sum shows as many decimals as the
// rows.
void SumColumn(TcxGrid* grid, const char* field, const QString& format)
{
    GridColumn& column = grid->View().columns[grid->ColumnIndex(QLatin1String(field))];
    column.displayFormat = format;
    column.alignment = Qt::AlignRight;
    grid->SetFooterSummary(QLatin1String(field), GridSummaryKind::Sum, format);
    grid->SetShowFooter(true);
}

// Falls back to the SQLite builder when there is no main window, so the form can be constructed
// without one. The caller owns the builder.
std::unique_ptr<TBaseTable> Builder()
{
    return MainForm() ? MainForm()->CreateTableBuilder() : CreateTableBuilder(ssSQLite);
}

}  // namespace

// The card is only marked, and the list queries filter on DELETED = 0, so it drops out of them at
// their next reopening. With a null key or no data module no statement runs and the result is
// still true, so the result does not tell whether a row was marked.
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
    // FormShow can run more than once on the same menu; filling it only while it is empty keeps
    // the command group from being added twice.
    if (menu.isEmpty())
        AddCommandGroupMenus(menu, {{QStringLiteral("Personel"), QStringLiteral("Personel")}});
}

// Opening is left to FormShow because a derived list may still replace mainQ's text after this
// constructor has run.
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

    // Stays null without a data module. The queries are still created, and FormShow tests mainQ's
    // connection before it opens anything.
    Connection* connection = GetDataMod() ? &GetDataMod()->conn() : nullptr;
    pHareketQ = new TQuery(connection, this);
    pHareketQ->setObjectName(QStringLiteral("pHareketQ"));
    zimmetQ = new TQuery(connection, this);
    zimmetQ->setObjectName(QStringLiteral("zimmetQ"));

    perGrid = MakeGrid("perGrid", mainQ, {{"ADISOYADI", "Adı Soyadı", 160}, {"GOREVI", "Görevi", 110}});
    perGrid->SetIncSearch(true);
    perGrid->SetFooterSummary(QStringLiteral("ADISOYADI"), GridSummaryKind::Count, QStringLiteral("# Adet"));
    perGrid->SetShowFooter(true);
    AddCardPane(QStringLiteral("perPane"), perGrid, QStringLiteral("Personel Listesi"), QStringLiteral("Adı Soyadı"),
                QStringLiteral("ADISOYADI"));
    hareketlerMenu = AddBelgeMenu(QStringLiteral("Hareketler"), QStringLiteral("hareketler"));

    BuildMasterRows();
    BuildPages();
    // The temporary builder lives until the end of this statement, which is enough because
    // PersonelListSQL returns a finished string and keeps no reference to it.
    mainQ->SetSQLText(PersonelListSQL(*Builder(), PersonelListTypes()));
    // Opening and scrolling share one handler, so the card and details follow the first load as
    // well as later moves through the list.
    mainQ->AfterOpen = [this](TDataSet&) { masterDSDataChange(); };
    mainQ->AfterScroll = [this](TDataSet&) { masterDSDataChange(); };
    // The order matters: the balance texts are written first, then the commands are enabled from
    // the rows now present.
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
    for (const auto& [field, caption] : QList<std::pair<const char*, const char*>>{
             {"AD", "Adı"}, {"SOYAD", "Soyadı"}, {"DEPARTMAN", "Departman"}, {"GOREVI", "Görevi"},
             {"MESLEGI", "Mesleği"}, {"CINSIYET", "Cinsiyeti"}, {"EHLIYETSINIFI", "Ehliyet Sınıfı"},
             {"TAHSILI", "Öğrenim Durumu"}, {"MEDENIHAL", "Medeni Hali"}, {"KANGRUBU", "Kan Grubu"}})
        AddCardRow(field, caption);
    TcxEditorRow* kodlar = AddCodeRows();
    TcxEditorRow* resim = AddPictureRow();
    TcxEditorRow* iletisim = masterGrid->AddCategory(QStringLiteral("ILETISIM"), QStringLiteral("İletişim"));
    AddCardRow("TELEFON1", "1. Telefon", iletisim);
    AddCardRow("TELEFON2", "2. Telefon", iletisim);
    AddCardRow("ADRES", "Adres", iletisim);
    // RowButtonClicked recognises the two button rows by the object names WEB and EMAIL, so a
    // change of name here has to be made there too.
    AddCardRow("WEB", "WEB", iletisim)->SetHasButton(true);
    AddCardRow("EMAIL", "E-Mail", iletisim)->SetHasButton(true);
    for (TcxEditorRow* category : {kodlar, resim, iletisim})
        category->SetExpanded(false);
    masterGrid->RowsChanged();
    connect(masterGrid, &TcxVerticalGrid::ButtonClicked, this, &TpersonelListFrm::RowButtonClicked);
}

// The tab order has to match the Page enum, because GetDetailDataSet and GetDetailGrid switch on
// the tab index. Inserting the ledger at 0 moves the tab of detayGrid up by one, to
// pgIslemGecmisi, and the zimmet grid is appended after it as pgZimmet.
void TpersonelListFrm::BuildPages()
{
    hareketGrid = MakeGrid("hareketGrid", pHareketQ,
                           {{"TARIH", "Tarih", 80}, {"ISLEM", "İşlem", 90}, {"ACIKLAMA", "Açıklama", 180},
                            {"BORC", "Borç", 90}, {"ALACAK", "Alacak", 90}, {"DURUM", "Durum", 110}});
    SumColumn(hareketGrid, "BORC", kMoney);
    SumColumn(hareketGrid, "ALACAK", kMoney);
    hareketGrid->View().columns[hareketGrid->ColumnIndex(QStringLiteral("DURUM"))].alignment = Qt::AlignRight;
    // The alignment was written directly into the view's column, so the grid has to be told that
    // its layout changed.
    hareketGrid->LayoutChanged();
    mainPage->insertTab(pgHareket, hareketGrid, QStringLiteral("Hareketler"));

    // The tab is found through its widget because the insertion above has just shifted its index.
    mainPage->setTabText(mainPage->indexOf(detayGrid), QStringLiteral("İşem Geçmişi"));
    AddColumnTable(detayGrid, {{"TARIH", "Tarih", 80}, {"BELGENO", "Belge No", 80}, {"ISLEM", "İşlem", 110},
                               {"FIRMAADI", "Firma Adı", 160}, {"TUTARI", "Tutarı", 90}});
    SumColumn(detayGrid, "TUTARI", kAmount);

    zimmetGrid = MakeGrid("zimmetGrid", zimmetQ,
                          {{"EVRAKTIPI", "Evrak Tipi", 90}, {"ACIKLAMA", "Açıklama", 160}, {"PORTFOYNO", "Portföy No", 80},
                           {"VADE", "Vade", 80}, {"TUTAR", "Tutarı", 90}});
    SumColumn(zimmetGrid, "TUTAR", kAmount);
    mainPage->addTab(zimmetGrid, QStringLiteral("Zimmet"));
    connect(hareketGrid, &TcxGrid::RecordDoubleClicked, this, [this] { ShowDetailDocument(); });
    connect(mainPage, &QTabWidget::currentChanged, this, [this] { ActionList1Update(); });
}

// The three detail texts name their parameter KARTNO, which lets masterDSDataChange reopen them in
// one loop. The card query differs: it is keyed by :ID.
void TpersonelListFrm::BuildQueries()
{
    const std::unique_ptr<TBaseTable> builder = Builder();
    masterQ->SetSQLText(PersonelDetaySQL());
    pHareketQ->SetSQLText(PersonelHareketSQL(*builder));
    zimmetQ->SetSQLText(QStringLiteral("Select * from ZIMMET WHERE PERSONELID = :KARTNO"));
    TSQLBase().CreateCariHesapQuery(*detailQ, QStringLiteral("PERSONEL = :KARTNO"));
}

void TpersonelListFrm::FormShow()
{
    TBaseListForm::FormShow();
    AddPersonelCommands(*hareketlerMenu);
    if (mainQ->GetConnection() && !mainQ->Active())
        mainQ->Open();
    // The tab is hidden, not removed, so the page indexes keep matching the Page enum. Its query
    // is still reopened with the others.
    mainPage->setTabVisible(pgZimmet, false);
    mainPage->setCurrentIndex(pgHareket);
    // If mainQ was already open, or has no connection, no open event comes from the lines above;
    // this direct call brings the card and captions up to date in those cases too.
    masterDSDataChange();
}

// Reads the card in masterQ, so it follows the last OpenCard. AD "Ali", SOYAD "Kaya" and GOREVI
// "Usta" give "Ali Kaya ( Usta)".
QString TpersonelListFrm::CardCaption() const
{
    const auto text = [this](const char* field) { return masterQ->FieldByName(QLatin1String(field)).AsString(); };
    return text("AD") + u' ' + text("SOYAD") + QStringLiteral(" ( ") + text("GOREVI") + u')';
}

void TpersonelListFrm::masterDSDataChange()
{
    if (!QueriesBuilt())
        return;
    // The card has to be opened first, since CardKartNo, HasCard and the captions below depend on
    // it.
    OpenCard();
    const int kartNo = CardKartNo();
    // Done before the HasCard test, so the detail queries are reopened even when no card is
    // selected and do not stay on the previous person.
    for (TQuery* details : {pHareketQ, detailQ, zimmetQ})
        ReopenOn(*details, QStringLiteral("KARTNO"), kartNo);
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

// Adds BORC minus ALACAK row by row in the order the query delivers, so changing that order
// changes the texts. BORC 100, then ALACAK 30, then ALACAK 90 pass 100, 70 and -20 to
// BakiyeToText. An empty ledger skips the loop.
void TpersonelListFrm::pHareketQAfterGetRecords()
{
    if (!pHareketQ->Active())
        return;
    // Held for the whole pass, because the loop moves the cursor through the entire ledger.
    const ControlsGuard guard(*pHareketQ);
    // Fetched once before the loop; each write goes to the row the cursor is on at that moment.
    TField& durum = pHareketQ->FieldByName(QStringLiteral("DURUM"));
    double balance = 0;
    for (pHareketQ->First(); !pHareketQ->Eof(); pHareketQ->Next()) {
        balance += pHareketQ->FieldByName(QStringLiteral("BORC")).AsFloat() -
                   pHareketQ->FieldByName(QStringLiteral("ALACAK")).AsFloat();
        durum.WriteBuffer(BakiyeToText(balance));
    }
    // The pass ends behind the last row, so the cursor is put back at the start for the user.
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

// The zimmet page yields null here although GetDetailGrid returns its grid. ActionList1Update
// takes null as no rows and switches the document commands off.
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
    // The base runs first so that the two settings below have the last word on these commands.
    TBaseListForm::ActionList1Update();
    // The document commands follow the page shown, the ledger's rows among them.
    const TDataSet* details = GetDetailDataSet();
    const bool rows = details && details->Active() && !details->IsEmpty();
    cmdBelgeIncele->setEnabled(rows);
    cmdBelgeIptal->setEnabled(rows);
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
    // A default-constructed QUrl is not valid, so a row other than WEB or EMAIL opens nothing.
    if (url.isValid())
        CurrentLauncher().openUrl(url);
}

}  // namespace zd
