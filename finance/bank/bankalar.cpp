/*
 * Presents the bank cards as a list, with the selected card's details, movements and papers beside
 * it. mainQ holds just enough to fill the list; opening or scrolling it calls masterDSDataChange,
 * which loads the full card into masterQ and then reopens the two detail queries on the card's
 * KARTNO. BuildQueries has to supply their SQL before that can work. The current tab decides which
 * detail dataset and which commands apply.
 */
#include "finance/bank/bankalar.h"

#include "finance/bank/bankasql.h"
#include "framework/core/islemler.h"
#include "framework/data/basedatamod.h"
#include "framework/data/basetable.h"
#include "framework/mainwindow/commonmain.h"
#include "framework/operations/evrakdetay.h"
#include "framework/operations/pickers.h"
#include "masterdata/sqlbase/cardpages.h"
#include "masterdata/sqlbase/dbsqls.h"
#include "masterdata/sqlbase/hareketmenus.h"
#include "platform/db/query.h"
#include "platform/text/sqltext.h"
#include "platform/ui/cxgrid.h"
#include "platform/ui/verticalgrid.h"

#include <QMenu>
#include <QTabWidget>
#include <QToolBar>

namespace zd {

namespace {

constexpr int kBankaModul = 3;
const QString kMoney = QStringLiteral("#,#0.#0");

}  // namespace

TBankalarFrm::TBankalarFrm(QWidget* parent) : TBaseListForm(parent)
{
    setObjectName(QStringLiteral("TBankalarFrm"));
    setWindowTitle(QStringLiteral("Bankalar"));
    SetModulID(kBankaModul);
    SetActionCaption(QStringLiteral("Banka Kartı"));
    SetTableName(QStringLiteral("TBLBANKALAR"));
    // Two numbers identify a card: ID selects the full record in masterQ, while KARTNO links
    // movements and papers and is the key used for deletion.
    SetKeyField(QStringLiteral("KARTNO"));
    SetIndexField(QStringLiteral("ID"));
    SetEditDialogClass(QStringLiteral("TBankaEditFrm"));
    SelectSQL = QStringLiteral("Select ID, BANKAKODU, BANKAADI, SUBE From TBLBANKALAR Where DELETED = 0 Order By BANKAKODU");
    SelectListFields = QStringLiteral("BANKAKODU; BANKAADI;SUBE");
    SelectListCaptions = QStringLiteral("Banka Kodu;Banka Adı;Şubesi");
    SearchSQL = SelectSQL;
    SearchFilter = QStringLiteral("DELETED = 0");
    SearchListFields = SelectListFields;
    SearchListCaptions = SelectListCaptions;
    // Fields and captions are matched by position, twelve in each list, so MUDUR in fourth place
    // belongs to "Banka Müdürü". An entry added to one list needs its partner in the other.
    SearchFilteredFields = QStringLiteral("BANKAKODU;BANKAADI;SUBE;MUDUR;YETKILI;HESAPNO;KOMISYON;KOD1;KOD2;KOD3;KOD4;KOD5");
    SearchFilteredCaptions = QStringLiteral("Banka Kodu; Banka Adı;Şubesi;Banka Müdürü;Yetkili;Hesap No;Komisyon;"
                                            "Özel Kod 1;Özel Kod 2;Özel Kod 3;Özel Kod 4;Özel Kod 5");

    // Without a data module the queries are created with no connection; FormShow checks for one
    // before it opens the list.
    Connection* connection = GetDataMod() ? &GetDataMod()->conn() : nullptr;
    hareketQ = new TQuery(connection, this);
    hareketQ->setObjectName(QStringLiteral("hareketQ"));
    evrakQ = new TQuery(connection, this);
    evrakQ->setObjectName(QStringLiteral("evrakQ"));

    bankaGrid = MakeGrid("bankaGrid", mainQ, {{"BANKAKODU", "Banka Kodu", 90}, {"BANKAADI", "Banka Adı", 170}});
    bankaGrid->SetIncSearch(true);
    AddCardPane(QStringLiteral("bankaPane"), bankaGrid, QStringLiteral("Bankalar Listesi"), QStringLiteral("Banka Kodu/Adı"),
                QStringLiteral("BANKAKODU;BANKAADI"));
    hareketlerMenu = AddBelgeMenu(QStringLiteral("Hareketler"), QStringLiteral("hareketler"));

    BuildMasterRows();
    BuildPages();
    // The text is only set here; FormShow opens the query. The remaining card columns come from
    // masterQ, one card at a time.
    mainQ->SetSQLText(QStringLiteral("Select ID, KARTNO, BANKAKODU, BANKAADI From TBLBANKALAR\nWhere DELETED = 0"));
    // The handlers are attached once the grids and pages exist, since they update them. AfterOpen
    // handles the row the list starts on, AfterScroll the later moves.
    mainQ->AfterOpen = [this](TDataSet&) { masterDSDataChange(); };
    mainQ->AfterScroll = [this](TDataSet&) { masterDSDataChange(); };
    // The format is applied after each opening, when the result's fields are available.
    evrakQ->AfterOpen = [this](TDataSet&) {
        if (TField* tutar = evrakQ->FindField(QStringLiteral("TUTARI")))
            tutar->SetDisplayFormat(kMoney);
    };
}

void TBankalarFrm::BuildMasterRows()
{
    masterGrid->SetDataSet(masterQ);
    masterGrid->ClearRows();
    masterGrid->SetCaptionWidth(95);
    using Rows = QList<std::pair<const char*, const char*>>;
    // DOVIZSEMBOL is not a column of the bank table but the alias that BuildQueries gives the
    // currency symbol; the names must agree.
    for (const auto& [field, caption] : Rows{{"BANKAKODU", "Banka Kodu"}, {"BANKAADI", "Banka Adı"}, {"SUBE", "Şube"},
                                             {"HESAPNO", "Hesap No"}, {"DOVIZSEMBOL", "Para Birimi"},
                                             {"KOMISYON", "Komisyon"}})
        AddCardRow(field, caption);
    AddCodeRows();
    // The category is created after the code rows, which keeps them above it, and becomes the
    // parent of the contact rows that follow.
    TcxEditorRow* iletisim = masterGrid->AddCategory(QStringLiteral("ILETISIM"), QStringLiteral("İletişim"));
    for (const auto& [field, caption] : Rows{{"YETKILI", "Yetkili"}, {"TELEFON", "Telefon"}, {"FAX", "Fax"},
                                             {"MUDUR", "Müdür"}, {"MUDURCEPTEL", "Müdür Cep Tel"}, {"ADRES", "Adres"}})
        AddCardRow(field, caption, iletisim);
    masterGrid->RowsChanged();
}

void TBankalarFrm::BuildPages()
{
    hareketGrid = MakeGrid("hareketGrid", hareketQ,
                           {{"TARIH", "Tarih", 80}, {"ISLEMADI", "İşlem", 110}, {"BELGENO", "Belge No", 80},
                            {"ACIKLAMA", "Açıklama", 200}, {"GIREN", "Giren", 90}, {"CIKAN", "Çıkan", 90},
                            {"DURUM", "Durum", 110}});
    for (const char* field : {"GIREN", "CIKAN", "DURUM"})
        hareketGrid->View().columns[hareketGrid->ColumnIndex(QLatin1String(field))].alignment = Qt::AlignRight;
    hareketGrid->LayoutChanged();
    // pgHareket and pgEvrak are used as insert positions here and compared with currentIndex()
    // elsewhere. A page placed in front of them would make the detail methods pick the wrong grid.
    mainPage->insertTab(pgHareket, hareketGrid, QStringLiteral("Banka Hareketleri"));

    auto* evrakPage = new QWidget;
    evrakPage->setObjectName(QStringLiteral("evrakPage"));
    auto* evrakLayout = new QVBoxLayout(evrakPage);
    evrakLayout->setContentsMargins(0, 0, 0, 0);
    auto* evrakBar = new QToolBar(evrakPage);
    cmdEvrakDetay = evrakBar->addAction(QStringLiteral("Evrak Detayları"));
    cmdEvrakDetay->setObjectName(QStringLiteral("cmdEvrakDetay"));
    connect(cmdEvrakDetay, &QAction::triggered, this, &TBankalarFrm::ShowEvrakDetay);
    evrakLayout->addWidget(evrakBar);
    evrakGrid = MakeGrid("evrakGrid", evrakQ,
                         {{"EvrakTipi", "Evrak", 90}, {"GIRISTARIHI", "Giriş Tarihi", 80}, {"EVRAKDURUM", "Durum", 200},
                          {"PORTFOYNO", "Portföy No", 90}, {"VADE", "Vade", 80}, {"TUTARI", "Tutarı", 90},
                          {"PARABIRIMI", "P.B.", 50}});
    GridColumn& tutar = evrakGrid->View().columns[evrakGrid->ColumnIndex(QStringLiteral("TUTARI"))];
    tutar.displayFormat = kMoney;
    tutar.alignment = Qt::AlignRight;
    evrakGrid->LayoutChanged();
    evrakLayout->addWidget(evrakGrid, 1);
    mainPage->insertTab(pgEvrak, evrakPage, QStringLiteral("Evraklar"));
    // The card list shows no history of its own.
    mainPage->removeTab(mainPage->indexOf(detayGrid));
    connect(hareketGrid, &TcxGrid::RecordDoubleClicked, this, [this] { ShowDetailDocument(); });
    // Command states depend on the visible page, so a tab change has to recompute them.
    connect(mainPage, &QTabWidget::currentChanged, this, [this] { ActionList1Update(); });
}

void TBankalarFrm::BuildQueries()
{
    // The outer join keeps cards whose DOVIZID matches no currency. Coalesce then supplies the
    // local symbol, so a card with no matching currency still shows one.
    masterQ->SetSQLText(QStringLiteral("Select TBLBANKALAR.*, Coalesce(TBLDOVIZLER.SEMBOL,") +
                        QuotedStr(LocalCurrencySymbol()) +
                        QStringLiteral(") AS DOVIZSEMBOL\nfrom TBLBANKALAR\n"
                                       "Left Outer Join TBLDOVIZLER On TBLDOVIZLER.KARTNO = TBLBANKALAR.DOVIZID\n"
                                       "Where TBLBANKALAR.ID =:ID"));
    TCommonMainForm* main = GetMainForm();
    // The SQL is written for a database type, taken from the main form's builder, or SQLite when
    // there is no main form.
    evrakQ->SetSQLText(BankaEvraklariSQL(*(main ? main->CreateTableBuilder() : CreateTableBuilder(ssSQLite))));
    // The parameter must be called KARTNO, since OpenHareketler passes the card number under that
    // name.
    TSQLBase().CreateBankaHareketQuery(*hareketQ, QStringLiteral("BANKAID = :KARTNO"));
}

void TBankalarFrm::FormShow()
{
    TBaseListForm::FormShow();
    // Filled on the first show only; a second pass would double the entries.
    if (hareketlerMenu->isEmpty())
        AddCommandGroup(*hareketlerMenu, QStringLiteral("Banka Kartları"));
    if (mainQ->GetConnection() && !mainQ->Active())
        mainQ->Open();
    mainPage->setCurrentIndex(pgHareket);
    // Opening mainQ already triggers this through AfterOpen. The explicit call covers a list that
    // was open before, whose details would otherwise not be loaded again on this show.
    masterDSDataChange();
}

QString TBankalarFrm::CardCaption() const
{
    const auto text = [this](const char* field) { return masterQ->FieldByName(QLatin1String(field)).AsString(); };
    return text("BANKAKODU") + QStringLiteral(", ") + text("BANKAADI");
}

void TBankalarFrm::masterDSDataChange()
{
    // Dataset events can arrive before the detail queries have their SQL; they are ignored until
    // then.
    if (!QueriesBuilt())
        return;
    // The card has to be opened first, because everything below takes its number or caption from
    // it.
    OpenCard();
    if (TField* komisyon = masterQ->FindField(QStringLiteral("KOMISYON")))
        komisyon->SetDisplayFormat(kMoney);
    OpenHareketler();
    ReopenOn(*evrakQ, QStringLiteral("KARTNO"), CardKartNo());
    // Tested after the detail queries are reopened, so they follow the list even when no card is
    // left. The heading then falls back to the window title.
    if (!HasCard()) {
        mainLabel->setText(windowTitle());
        return;
    }
    mainLabel->setText(QStringLiteral("[ ") + CardCaption() + QStringLiteral(" ]"));
    if (TCommonMainForm* main = GetMainForm())
        main->SetStatusText(QStringLiteral("Banka Kartı: ") + CardCaption());
    ActionList1Update();
}

void TBankalarFrm::OpenHareketler()
{
    // The grid is disabled while its rows are reloaded and calculated. CalcBankaHareketDetay works
    // on the opened rows, so it must follow each reopening; reopening hareketQ alone would skip
    // it.
    hareketGrid->setEnabled(false);
    ReopenOn(*hareketQ, QStringLiteral("KARTNO"), CardKartNo());
    TSQLBase().CalcBankaHareketDetay(*hareketQ);
    hareketGrid->setEnabled(true);
}

void TBankalarFrm::LocateNewRecord()
{
    if (mainQ->Active())
        mainQ->Last();
}

// Deletion only sets a flag: the row stays in the table, and the list queries leave it out through
// DELETED = 0. A null or empty key, or a missing data module, returns true without writing.
bool TBankalarFrm::DeleteRecordData(const QVariant& keyValue)
{
    TBaseDataModule* dm = GetDataMod();
    if (keyValue.isNull() || keyValue.toString().isEmpty() || !dm)
        return true;
    dm->conn().Execute(QStringLiteral("UPDATE TBLBANKALAR SET DELETED = 1  WHERE KARTNO = :KARTNO"),
                       {{QStringLiteral("KARTNO"), keyValue.toInt()}});
    return true;
}

void TBankalarFrm::ReFreshTables()
{
    RefreshDataSet(mainQ);
    RefreshDataSet(masterQ);
    RefreshDataSet(evrakQ);
    // Movements go through OpenHareketler instead of a plain refresh, because their calculation
    // has to be repeated.
    OpenHareketler();
}

// Any page other than the papers page counts as movements. GetDetailGrid makes the same choice,
// and the two must stay in step so that grid and dataset match.
TDataSet* TBankalarFrm::GetDetailDataSet()
{
    return mainPage->currentIndex() == pgEvrak ? static_cast<TDataSet*>(evrakQ) : hareketQ;
}

TcxGrid* TBankalarFrm::GetDetailGrid()
{
    return mainPage->currentIndex() == pgEvrak ? evrakGrid : hareketGrid;
}

void TBankalarFrm::ActionList1Update()
{
    // The base class sets its states first; the lines below then overrule the ones that depend on
    // bank data.
    TBaseListForm::ActionList1Update();
    // Opening or cancelling a document needs a movement row on the visible page. The paper details
    // command depends only on evrakQ having rows.
    const bool movements = mainPage->currentIndex() == pgHareket && hareketQ->Active() && !hareketQ->IsEmpty();
    cmdBelgeIncele->setEnabled(movements);
    cmdBelgeIptal->setEnabled(movements);
    cmdEvrakDetay->setEnabled(evrakQ->Active() && !evrakQ->IsEmpty());
}

void TBankalarFrm::ShowDetailDocument()
{
    TCommonMainForm* main = GetMainForm();
    if (!main || !hareketQ->Active() || hareketQ->IsEmpty())
        return;
    // ISLEM selects the kind of document and KARTNO the document itself, both from the movement
    // row, while CardKartNo() passes the bank. The movements are reloaded only when the editor
    // returns true.
    if (main->Islemler().IslemDuzelt(hareketQ->FieldByName(QStringLiteral("ISLEM")).AsInteger(),
                                     hareketQ->FieldByName(QStringLiteral("KARTNO")).AsInteger(), CardKartNo()))
        OpenHareketler();
}

void TBankalarFrm::CancelDetailDocument()
{
    TCommonMainForm* main = GetMainForm();
    if (!main || !hareketQ->Active() || hareketQ->IsEmpty())
        return;
    if (main->Islemler().IslemSil(hareketQ->FieldByName(QStringLiteral("ISLEM")).AsInteger(),
                                  hareketQ->FieldByName(QStringLiteral("KARTNO")).AsInteger()))
        ReFreshTables();
}

void TBankalarFrm::ShowEvrakDetay()
{
    if (!evrakQ->Active() || evrakQ->IsEmpty())
        return;
    // The zd:: prefix is required: inside the class the plain name finds this method, which takes
    // no arguments, and hides the free function.
    zd::ShowEvrakDetay(evrakQ->FieldByName(QStringLiteral("ISLEM")).AsInteger(),
                       evrakQ->FieldByName(QStringLiteral("EVRAKID")).AsInteger());
}

}  // namespace zd
