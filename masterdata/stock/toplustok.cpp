/*
 * Lets the user type many stock cards into a grid and save them in one go. The constructor creates
 * a temporary work table and opens workQ on it, so the rows typed are real table rows that the
 * code look-up, the barcode generators and the save can read. OK posts the row in hand, passes the
 * table name and the heading's settings to SaveTopluStok, refreshes a hosted stock list and
 * closes. The destructor drops the table again.
 */
#include "masterdata/stock/toplustok.h"

#include "framework/data/basedatamod.h"
#include "framework/messages/zdcomp.h"
#include "framework/data/basetable.h"
#include "framework/forms/baseeditdialog.h"
#include "framework/forms/listbaseform.h"
#include "framework/mainwindow/commonmain.h"
#include "framework/mainwindow/mainwindowhooks.h"
#include "framework/messages/messages.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/ui/cxgrid.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>
#include <exception>

namespace zd {

// Suggestions for the unit column only; the combo is editable, so other names can be typed.
const QStringList& TtopluStokFrm::BirimAdlari()
{
    static const QStringList names{"ADET", "KĞ",    "PAKET", "TENEKE", "METRE",  "M2",  "M3",
                                   "LT",   "PORSİYON", "LİTRE", "PALET",  "DÜZİNE", "KASA"};
    return names;
}

TtopluStokFrm::TtopluStokFrm(QWidget* parent)
    : TminiDialog(parent), stokKodu(new QLineEdit(QStringLiteral("STOK"), ClientArea())),
      barkod(new QLineEdit(QStringLiteral("9"), ClientArea())), barTipi(new QComboBox(ClientArea())),
      anaGrup(new QLineEdit(ClientArea())), altGrup(new QLineEdit(ClientArea())), kdv(new QSpinBox(ClientArea())),
      kdvDahil(new QCheckBox(QStringLiteral("Dahil"), ClientArea())),
      barkodUretBtn(new QPushButton(QStringLiteral("Barkod Üret"), ClientArea())),
      teraziUretBtn(new QPushButton(QStringLiteral("Terazi Barkodu Üret"), ClientArea())),
      workQ(new TQuery(nullptr, this)), cxGrid1(new TcxGrid(ClientArea()))
{
    setObjectName(QStringLiteral("topluStokFrm"));
    setWindowTitle(QStringLiteral("Toplu Stok Girişi"));
    myPanel->SetHeader(QStringLiteral("Toplu Stok Girişi"));
    myPanel->SetRemark(QStringLiteral("Otomatik Oluşturulacak Stok Bilgilerini Girin"));
    SetHeaderImageIndex(48);
    // Object names match the member names, so that the controls can be found by name.
    const QList<std::pair<QWidget*, const char*>> names = {
        {stokKodu, "stokKodu"}, {barkod, "barkod"}, {barTipi, "barTipi"},   {anaGrup, "anaGrup"},
        {altGrup, "altGrup"},   {kdv, "kdv"},       {kdvDahil, "kdvDahil"}, {barkodUretBtn, "barkodUretBtn"},
        {teraziUretBtn, "teraziUretBtn"}, {cxGrid1, "cxGrid1"}};
    for (const auto& [widget, name] : names)
        widget->setObjectName(QLatin1String(name));
    barTipi->addItems({QStringLiteral("EAN 8"), QStringLiteral("EAN 13")});
    kdv->setRange(0, 100);
    kdv->setValue(8);

    auto* settings = new QWidget(ClientArea());
    auto* grid = new QGridLayout(settings);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->addWidget(new QLabel(QStringLiteral("Stok Kodu"), settings), 0, 0);
    grid->addWidget(stokKodu, 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("ile başlar"), settings), 0, 2);
    grid->addWidget(new QLabel(QStringLiteral("Barkod"), settings), 1, 0);
    grid->addWidget(barkod, 1, 1);
    grid->addWidget(new QLabel(QStringLiteral("ile başlar"), settings), 1, 2);
    grid->addWidget(new QLabel(QStringLiteral("Barkod Tipi"), settings), 2, 0);
    grid->addWidget(barTipi, 2, 1);
    grid->addWidget(new QLabel(QStringLiteral("Ana Grup"), settings), 0, 3);
    grid->addWidget(anaGrup, 0, 4);
    grid->addWidget(new QLabel(QStringLiteral("Alt Grup"), settings), 1, 3);
    grid->addWidget(altGrup, 1, 4);
    grid->addWidget(new QLabel(QStringLiteral("KDV %"), settings), 2, 3);
    grid->addWidget(kdv, 2, 4);
    grid->addWidget(kdvDahil, 2, 5);
    grid->addWidget(barkodUretBtn, 0, 6);
    grid->addWidget(teraziUretBtn, 1, 6);
    auto* layout = new QVBoxLayout(ClientArea());
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addWidget(settings);
    layout->addWidget(cxGrid1, 1);

    const QList<std::pair<const char*, const char*>> columns = {
        {"STOKKODU", "Stok Kodu"},       {"CINSI", "Cinsi"},             {"BIRIMADI", "Birim Adı"},
        {"BARKOD", "Barkod"},            {"CARPAN", "Çarpan"},           {"SATISFIYATI1", "1. Sat. F."},
        {"SATISFIYATI2", "2. Sat. F."},  {"SATISFIYATI3", "3. Sat. F."}, {"SATISFIYATI4", "4. Sat. F."},
        {"MINUMUMFIYAT", "Min. Sat. F"}, {"ALISFIYATI1", "Alış F."},     {"MAXIMUMFIYAT", "Max. Al. F."}};
    // Only CINSI begins with C and I, so it alone gets the wide column; CARPAN keeps 80.
    for (const auto& [field, caption] : columns)
        cxGrid1->AddColumn(QLatin1String(field), QString::fromUtf8(caption), field[0] == 'C' && field[1] == 'I' ? 180 : 80);
    // The reference points into the column list, so it is taken after the last AddColumn, which
    // could move the entries.
    GridColumn& birim = cxGrid1->View().columns[cxGrid1->ColumnIndex(QStringLiteral("BIRIMADI"))];
    birim.editor = GridCellEditor::Combo;
    birim.comboEditable = true;
    for (const QString& name : BirimAdlari())
        birim.comboItems << TcxImageComboBoxItem{name, name, -1};
    cxGrid1->SetEditable(true);
    cxGrid1->SetAppendable(true);
    cxGrid1->LayoutChanged();
    resize(1000, 520);

    // Without a data module the window is still built, but workQ stays closed: NewRow then returns
    // false and OK does nothing.
    TBaseDataModule* dm = GetDataMod();
    if (!dm)
        return;
    workQ->SetConnection(&dm->conn());
    TBaseTable& d = *Table();
    GetTempTableName(QStringLiteral("TOPLUSTOK"));
    // The qualified name and the drop statement are copied now, because the table builder is
    // cleared below and the destructor needs the statement long after that.
    FWorkTable = d.QualifiedTableName();
    FDropText = d.DropTableText();
    DefineTopluStokTable(d);
    d.CreateTableSQL(true);
    dm->conn().Execute(d.Text());
    d.Clear();
    // ID identifies a row for updates and, through the ORDER BY, keeps the rows in the order they
    // were typed.
    workQ->SetKeyFields(QStringLiteral("ID"));
    // Set before the first append, so that each new row gets its code and defaults.
    workQ->OnNewRecord = [this](TDataSet&) { workQNewRecord(); };
    dm->openQuery(QStringLiteral("SELECT * FROM ") + FWorkTable + QStringLiteral(" ORDER BY ID"), workQ);
    cxGrid1->SetDataSet(workQ);
    connect(barkodUretBtn, &QPushButton::clicked, this, [this] { BarkodUret(); });
    connect(teraziUretBtn, &QPushButton::clicked, this, [this] { TeraziBarkoduUret(); });
}

TtopluStokFrm::~TtopluStokFrm()
{
    // Closed first, so that the table is not dropped while a query is still open on it.
    workQ->Close();
    // An exception leaving a destructor would end the program. The drop text is empty when the
    // constructor stopped before making the table.
    try {
        if (TBaseDataModule* dm = GetDataMod(); dm && !FDropText.isEmpty())
            dm->conn().Execute(FDropText);
    } catch (const std::exception&) {
        // The table goes with the connection; the failure is in the log.
    }
}

// Read when OK is pressed, so the groups and the KDV values as they stand then apply to all rows,
// whenever these were typed.
TTopluStokAyar TtopluStokFrm::Ayar() const
{
    return TTopluStokAyar{anaGrup->text(), altGrup->text(), kdv->value(), kdvDahil->isChecked()};
}

// Fills the row while it is still being inserted. The code continues the highest number after the
// prefix: with STOK000007 stored and STOK000009 typed it is STOK000010. Only the look-up is
// guarded, so the unit, factor and price defaults are set even when it fails.
void TtopluStokFrm::workQNewRecord()
{
    TBaseDataModule* dm = GetDataMod();
    // The row being added is not in the work table yet; the stored rows and the table are looked up.
    try {
        workQ->FieldByName(QStringLiteral("STOKKODU")).SetValue(NextTopluStokKodu(*dm, stokKodu->text(), FWorkTable));
    } catch (const std::exception&) {
        // The data module showed the failing look-up; the code is left to the user.
    }
    workQ->FieldByName(QStringLiteral("BIRIMADI")).SetValue(QStringLiteral("ADET"));
    workQ->FieldByName(QStringLiteral("CARPAN")).SetValue(1);
    workQ->FieldByName(QStringLiteral("SATISFIYATI1")).SetValue(1);
}

// Posts the row at once with its defaults instead of leaving it open. The next look-up reads the
// work table, and would give the same code twice if this row were not in it yet.
bool TtopluStokFrm::NewRow()
{
    if (!workQ->Active())
        return false;
    try {
        if (!workQ->Append())
            return false;
        workQ->Post();
    } catch (const std::exception& error) {
        // Takes back the half-made row, so the grid is left with posted rows only.
        workQ->Cancel();
        ShowErrorBox(QStringLiteral("Satır Eklenemedi"), ErrorText(error));
        return false;
    }
    return true;
}

bool TtopluStokFrm::BarkodUret()
{
    TBaseDataModule* dm = GetDataMod();
    if (!dm || workQ->IsEmpty())
        return false;
    try {
        // Index 1 is EAN 13; any other index, including -1 for no choice, means 8 digits.
        return GenerateTopluEan(*dm, *workQ, barkod->text(), barTipi->currentIndex() == 1 ? 13 : 8);
    } catch (const std::exception&) {
        // The data module showed the failing statement.
        return false;
    }
}

// Works like BarkodUret, but takes neither a prefix nor a barcode type from the window.
bool TtopluStokFrm::TeraziBarkoduUret()
{
    TBaseDataModule* dm = GetDataMod();
    if (!dm || workQ->IsEmpty())
        return false;
    try {
        return GenerateTopluTerazi(*dm, *workQ);
    } catch (const std::exception&) {
        return false;
    }
}

void TtopluStokFrm::cmdOKExecute()
{
    TBaseDataModule* dm = GetDataMod();
    if (!dm)
        return;
    try {
        // The save reads the work table by name, not this query, so a cell still being edited
        // would be missing from it.
        if (workQ->State() == dsEdit || workQ->State() == dsInsert)
            workQ->Post();
        SaveTopluStok(*dm, FWorkTable, Ayar());
    } catch (const std::exception& error) {
        ShowErrorBox(QStringLiteral("Stoklar Kaydedilemedi"), ErrorText(error));
        // The window stays open with its rows, so the user can correct them and try again.
        return;
    }
    // Reached only after a successful save, so the list is not touched when nothing was stored.
    RefreshStockList();
    accept();
}

void TtopluStokFrm::RefreshStockList()
{
    TCommonMainForm* main = GetMainForm();
    QWidget* hosted = main ? main->CurrentForm() : nullptr;
    // Compares the end of the name, because the meta-object name may carry a namespace, as in
    // zd::TstokKartlariFrm. Another kind of form in the main window is left alone.
    if (!hosted || !QByteArray(hosted->metaObject()->className()).endsWith("TstokKartlariFrm"))
        return;
    // Refreshed before the jump to the last row, as the new cards are not in the open query until
    // then.
    if (MainHooks().refreshHostedList)
        MainHooks().refreshHostedList(*hosted);
    if (auto* list = qobject_cast<TlistBaseForm*>(hosted); list && list->mainQ->Active())
        list->mainQ->Last();
}

}  // namespace zd
