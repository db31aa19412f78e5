/*
 * Runs the stock card list: mainQ lists the cards, masterQ holds the details of the selected one
 * and detailQ its movements. Opening or scrolling mainQ calls OpenMaster, which reads the card,
 * fits the number formats to it, then has OpenMovements read the movements and ShowSelectedCard
 * set the heading. That chain does nothing until the queries have been built, so an early opening
 * of the list does no harm. The tool commands hand the selected card number to routines in
 * OperationHooks, and each is enabled only while there is a card and its routine is set.
 */
#include "masterdata/stock/stokkartlar.h"

#include "framework/core/islemler.h"
#include "framework/data/basedatamod.h"
#include "framework/data/basetable.h"
#include "framework/mainwindow/commonmain.h"
#include "framework/operations/operationhooks.h"
#include "masterdata/sqlbase/cardpages.h"
#include "masterdata/sqlbase/dbsqls.h"
#include "masterdata/stock/stoksil.h"
#include "masterdata/stock/stokozet.h"
#include "platform/db/query.h"
#include "platform/ui/cxgrid.h"
#include "platform/ui/verticalgrid.h"

#include <QLabel>
#include <QMenu>
#include <QTabWidget>

namespace zd {

namespace {

constexpr int kStokModul = 2;
// Starts with AND, so it has to follow an existing condition. The list, detail, selection and
// search statements all append it, which keeps them on the same card types.
const QString kTypes = QStringLiteral(" AND STOKTIPI IN(0, 1, 2, 3)");
// Three decimal places for quantities, against two for the other numbers of the movements.
const QString kQuantityFormat = QStringLiteral("#,#0.##0");

}  // namespace

// ID and KARTNO are read although the grid shows neither: they are the form's index and key
// fields. The text ends in ORDER BY, so a further condition can't simply be appended.
QString StokKartlariListSQL()
{
    return QStringLiteral("Select ID, STOKKODU, CINSI, KARTNO From TBLSTOKLAR Where DELETED = 0 \r") + kTypes +
           QStringLiteral("\r ORDER BY STOKKODU");
}

// Reads one card by :ID, with its main unit and supplier joined in. The aliases BIRIMADI, DEPO and
// TEDARIKCINAME are used by name in BuildMasterRows and OpenMaster, so renaming one here empties
// or breaks its row there.
QString StokKartDetaySQL(const TBaseTable& d)
{
    const QString separator = QStringLiteral("'\\\\'");
    // Stock in main units: what came in less what went out, divided by the unit's factor. With
    // GIREN 120, CIKAN 24 and CARPAN 12 it gives 8. A missing quantity counts as 0, but a card
    // without a main unit row has no CARPAN, and its stock is then null.
    const QString stock = QStringLiteral("(Coalesce(GIREN, 0) - Coalesce(CIKAN, 0)) / BIRIM.CARPAN");
    // Both branches of the iif compute the same value. The SQLite one carries a numeric type in
    // its alias, as SQLite gives a computed column no declared type. The supplier select is
    // limited to one row because it stands in the place of a single value.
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
    // The editor is named by a string, so the compiler won't notice when the class is renamed.
    SetEditDialogClass(QStringLiteral("TstokKartEditDialog"));
    mainQ->SetSQLText(StokKartlariListSQL());
    // Field and caption lists here and below are split at semicolons and matched by position, so
    // both need the same number of entries in the same order.
    SelectListFields = QStringLiteral("STOKKODU; CINSI");
    SelectListCaptions = QStringLiteral("Stok Kodu;Cinsi");
    SearchFilter = QStringLiteral("DELETED = 0");
    SearchListFields = QStringLiteral("STOKKODU; CINSI");
    SearchListCaptions = QStringLiteral("Stok Kodu;Cinsi");
    // Seven fields for the seven captions that follow. FormShow selects these same columns in
    // SearchSQL, and a field added here has to be added there too.
    SearchFilteredFields = QStringLiteral("STOKKODU;CINSI;KOD1;KOD2;KOD3;KOD4;KOD5");
    SearchFilteredCaptions =
        QStringLiteral("Stok Kodu; Cinsi;Özel Kod 1;Özel Kod 2;Özel Kod 3;Özel Kod 4;Özel Kod 5");
    SearchOrderBy = QStringLiteral("STOKKODU");

    stokGrid = MakeGrid("stokGrid", mainQ, {{"STOKKODU", "Stok Kodu", 90}, {"CINSI", "Cinsi", 170}});
    AddCardPane(QStringLiteral("stokPane"), stokGrid, QStringLiteral("Stok Kartları"), QStringLiteral("Stok Kodu, Ürün Cinsi"),
                QStringLiteral("STOKKODU;CINSI"));

    BuildMasterRows();
    mainPage->setTabText(mainPage->indexOf(detayGrid), QStringLiteral("İşlem Geçmişi"));
    AddColumnTable(detayGrid, {{"TARIH", "Tarih", 80}, {"BELGENO", "Belge No", 80}, {"ISLEM", "İşlem", 110},
                               {"FIRMAADI", "Firma Adı", 150}, {"DEPOKODU", "Depo Kodu", 70}, {"GIREN", "Giren", 80},
                               {"CIKAN", "Çıkan", 80}, {"NETFIYATI", "Fiyatı", 80}, {"BORC", "Borç", 90},
                               {"ALACAK", "Alacak", 90}, {"DURUM", "Depo Miktarı", 90}});

    araclarMenu = AddBelgeMenu(QStringLiteral("Araçlar"), QStringLiteral("araclar"));
    // Creates one action of the menu and ties it to a method of this form; the object name lets
    // the action be found by name.
    const auto tool = [this](const char* name, const char* caption, void (TstokKartlariFrm::*slot)()) {
        QAction* action = araclarMenu->addAction(QString::fromUtf8(caption));
        action->setObjectName(QLatin1String(name));
        connect(action, &QAction::triggered, this, slot);
        return action;
    };
    cmdDepoEnvanter = tool("cmdDepoEnvanter", "Depo Envanter", &TstokKartlariFrm::ShowDepoEnvanter);
    cmdFiatAnaliz = tool("cmdFiatAnaliz", "Fiat Analiz", &TstokKartlariFrm::ShowFiatAnaliz);
    cmdStokCariIliskisi = tool("cmdStokCariIliskisi", "Stok / Cari İlişkisi", &TstokKartlariFrm::ShowStokCariIliskisi);
    hareketlerMenu = AddBelgeMenu(QStringLiteral("Hareketler"), QStringLiteral("hareketler"));

    mainQ->AfterOpen = [this](TDataSet&) {
        ActionList1Update();
        OpenMaster();
    };
    mainQ->AfterScroll = [this](TDataSet&) { OpenMaster(); };
}

// Clears the rows first, so a repeated call doesn't double them. RowsChanged comes last, once the
// code and picture rows are in place as well.
void TstokKartlariFrm::BuildMasterRows()
{
    masterGrid->SetDataSet(masterQ);
    masterGrid->ClearRows();
    for (const auto& [field, caption] : QList<std::pair<const char*, const char*>>{
             {"STOKKODU", "Stok Kodu"}, {"CINSI", "Cinsi"}, {"MODELI", "Modeli"}, {"BIRIMADI", "Ana Birim"},
             {"KDV", "KDV"}, {"TEDARIKCINAME", "Tedarikçi Firma"}, {"ETKENMADDE", "Ana Grup"}, {"GRUPADI", "Alt Grup"}})
        AddCardRow(field, caption);
    // Kept in a member because its format contains the unit name and changes with the card; the
    // two level rows have a fixed one.
    depoRow = AddCardRow("DEPO", "Depo", nullptr, TcxEditorRow::Float);
    AddCardRow("ALTSEVIYE", "Alt Seviye", nullptr, TcxEditorRow::Float)->SetDisplayFormat(kQuantityFormat);
    AddCardRow("USTSEVIYE", "Üst Seviye", nullptr, TcxEditorRow::Float)->SetDisplayFormat(kQuantityFormat);
    AddCodeRows();
    AddPictureRow();
    masterGrid->RowsChanged();
}

void TstokKartlariFrm::BuildQueries()
{
    // The detail statement depends on the database dialect. Without a main form there is none to
    // ask, and SQLite is taken. The builder is needed only while the text is put together.
    const std::unique_ptr<TBaseTable> builder =
        GetMainForm() ? GetMainForm()->CreateTableBuilder() : CreateTableBuilder(ssSQLite);
    masterQ->SetSQLText(StokKartDetaySQL(*builder));
    // The :KARTNO left in this condition gets its value in OpenMovements, under that same name.
    TSQLBase().CreateStokDurumuQuery(*detailQ, QStringLiteral("ISLEMTIPI <> 10 AND STOKKARTNO = :KARTNO"));
}

void TstokKartlariFrm::FormShow()
{
    SelectSQL = QStringLiteral("Select ID, STOKKODU, CINSI From TBLSTOKLAR Where DELETED = 0 ") + kTypes +
                QStringLiteral(" Order By STOKKODU");
    SearchSQL = QStringLiteral("Select ID, STOKKODU, CINSI, KOD1, KOD2, KOD3, KOD4, KOD5 From TBLSTOKLAR Where DELETED = 0 ") +
                kTypes;
    TBaseListForm::FormShow();
    // The base class may have opened the list already, so it is opened here only when it isn't
    // active, and not at all without a connection.
    if (mainQ->GetConnection() && !mainQ->Active())
        mainQ->Open();
    AddStokHareketMenus(*hareketlerMenu);
    ShowSelectedCard();
}

void TstokKartlariFrm::OpenMaster()
{
    if (!QueriesBuilt())
        return;
    OpenCard();
    // Display formats are put on the fields after OpenCard, as they belong to the fields of the
    // opened query. A field that isn't there is passed over.
    for (const char* field : {"ALTSEVIYE", "USTSEVIYE", "GIREN", "CIKAN"})
        if (TField* f = masterQ->FindField(QLatin1String(field)))
            f->SetDisplayFormat(kQuantityFormat);
    // The stock reads in the main unit.
    const QString depoFormat =
        kQuantityFormat + u' ' + (masterQ->IsEmpty() ? QString() : masterQ->FieldByName(QStringLiteral("BIRIMADI")).AsString());
    if (TField* depo = masterQ->FindField(QStringLiteral("DEPO")))
        depo->SetDisplayFormat(depoFormat);
    // The grid row has a format of its own beside the field's, so both get it. For a card whose
    // main unit is KG it reads "#,#0.##0 KG".
    depoRow->SetDisplayFormat(depoFormat);
    masterGrid->RowsChanged();
    OpenMovements();
    ShowSelectedCard();
}

// The order counts: the rows must be read before CalcStokDurumu can work on them. Float fields
// then get two decimals, and the three quantities are set to three afterwards; the other way round
// the loop would undo them.
void TstokKartlariFrm::OpenMovements()
{
    ReopenOn(*detailQ, QStringLiteral("KARTNO"), CardKartNo());
    TSQLBase().CalcStokDurumu(*detailQ);
    for (int i = 0; i < detailQ->FieldCount(); ++i)
        if (TField& field = detailQ->Fields(i); field.DataType() == ftFloat)
            field.SetDisplayFormat(QStringLiteral("#,#0.#0"));
    for (const char* field : {"GIREN", "CIKAN", "DURUM"})
        detailQ->FieldByName(QLatin1String(field)).SetDisplayFormat(kQuantityFormat);
    // The selected card may have changed, so the commands that need one are judged again.
    ActionList1Update();
}

void TstokKartlariFrm::ShowSelectedCard()
{
    // Without a card the heading falls back to the window title, and the status text of the main
    // window is left as it is.
    if (!HasCard()) {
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
    // The list is read again whether or not the card was deleted.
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
    // The menu pointer starts as null, the three actions have no start value. The menu therefore
    // tells whether they exist, and nothing between its creation and the last action in the
    // constructor may lead to this method.
    if (!araclarMenu)
        return;
    // An analysis not built yet stays disabled until its part fills the hook.
    const OperationRoutines& hooks = OperationHooks();
    const bool card = CardKartNo() > 0;
    cmdDepoEnvanter->setEnabled(card && bool(hooks.ShowDepoEnvanter));
    cmdFiatAnaliz->setEnabled(card && bool(hooks.ShowFiatAnaliz));
    cmdStokCariIliskisi->setEnabled(card && bool(hooks.ShowCariStokIliskisi));
}

void TstokKartlariFrm::ShowDepoEnvanter()
{
    // The method is public and can be called past the disabled action, so card and hook are tested
    // again. Card 42 gives the condition "S.KARTNO = 42", which relies on the alias S in the
    // receiving statement.
    if (const int kartNo = CardKartNo(); kartNo > 0 && OperationHooks().ShowDepoEnvanter)
        OperationHooks().ShowDepoEnvanter(QStringLiteral("S.KARTNO = ") + QString::number(kartNo), -1);
}

void TstokKartlariFrm::ShowFiatAnaliz()
{
    if (const int kartNo = CardKartNo(); kartNo > 0 && OperationHooks().ShowFiatAnaliz)
        OperationHooks().ShowFiatAnaliz(kartNo);
}

void TstokKartlariFrm::ShowStokCariIliskisi()
{
    // STOKID is compared with the card number KARTNO here, not with the ID of the card row.
    if (const int kartNo = CardKartNo(); kartNo > 0 && OperationHooks().ShowCariStokIliskisi)
        OperationHooks().ShowCariStokIliskisi(QStringLiteral("H.STOKID = ") + QString::number(kartNo),
                                              QStringLiteral("Stok / Cari İlişkisi"));
}

}  // namespace zd
