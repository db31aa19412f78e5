/*
 * Lets the user pick one unit of a stock card from a work table that belongs to the dialog. The
 * constructor creates the table, CreateData fills it with one INSERT ... SELECT and opens BirimQ,
 * and the AfterOpen handler then writes the price texts into the rows. FormShow binds the grid,
 * ChooseCurrent takes the current row, and the destructor drops the table. SelectBirim drives the
 * whole sequence and must set the level, card and list type before CreateData, because the
 * statement is built from them.
 */
#include "masterdata/stock/birimsec.h"

#include "framework/data/basedatamod.h"
#include "framework/messages/zdcomp.h"
#include "framework/data/basetable.h"
#include "framework/messages/presenter.h"
#include "framework/operations/pickers.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/text/displayformat.h"
#include "platform/text/sqltext.h"
#include "platform/ui/cxgrid.h"

#include <QKeyEvent>
#include <QTreeView>
#include <QVBoxLayout>
#include <exception>

namespace zd {
namespace {

// The column order is a contract with BirimSecInsertText: its INSERT names no columns, so the 33
// selected values land here by position. A column added, removed or moved here needs the same
// change in the SELECT.
void DefineBirimTable(TBaseTable& d)
{
    TBaseFieldList& f = d.FieldList();
    f.Reset();
    const QList<std::tuple<const char*, TFieldType, int>> columns = {
        {"ID", ftInteger, 0},        {"KARTNO", ftInteger, 0},     {"BIRIMADI", ftString, 16}, {"CARPAN", ftFloat, 0},
        {"FIYAT1", ftString, 64},    {"FIYAT2", ftString, 64},     {"FIYAT3", ftString, 64},   {"FIYAT4", ftString, 64},
        {"F1", ftFloat, 0},          {"F2", ftFloat, 0},           {"F3", ftFloat, 0},         {"F4", ftFloat, 0},
        {"PB1", ftString, 16},       {"PB2", ftString, 16},        {"PB3", ftString, 16},      {"PB4", ftString, 16},
        {"KDV", ftInteger, 0},       {"KDVDAHIL", ftInteger, 0},   {"SPB1ID", ftInteger, 0},   {"APB1ID", ftInteger, 0},
        {"AF1", ftFloat, 0},         {"SF1", ftFloat, 0},          {"SPB", ftString, 16},      {"APB", ftString, 16},
        {"BARKOD", ftString, 40},    {"EN", ftFloat, 0},           {"BOY", ftFloat, 0},        {"YUKSEKLIK", ftFloat, 0},
        {"MINFIYAT", ftFloat, 0},    {"MINFIYATPB", ftInteger, 0}, {"MAXFIYAT", ftFloat, 0},   {"MAXFIYATPB", ftInteger, 0},
        {"MALIYET", ftFloat, 0}};
    for (const auto& [name, type, size] : columns)
        f.AddField(QLatin1String(name), type, fkData, size, type == ftFloat ? 4 : 0, QString(), true, true);
}

}  // namespace

// The same text serves every server: only the work table's name differs.
QString BirimSecInsertText(const QString& workTable, TBirimListeFiati listeTipi, int level, int stokId,
                           const QString& localSymbol)
{
    // This prefix chooses which four prices are listed and which currencies they use: ALIS leads
    // to ALISFIYATI1 and ALISFIYATIPB1, SATIS to SATISFIYATI1 and SATISFIYATIPB1.
    const QString l = listeTipi == blfAlis ? QStringLiteral("ALIS") : QStringLiteral("SATIS");
    const QString g = QString::number(level);
    const QString q = QuotedStr(localSymbol);
    // The four empty strings hold the places of FIYAT1 to FIYAT4, which BirimQAfterOpen fills once
    // the rows are open. Coalesce covers the symbols only: the ids SPB1.KARTNO and APB1.KARTNO
    // stay null when the level's price has no matching currency row.
    QString text = " INSERT INTO " + workTable + " SELECT BR.ID, BR.KARTNO AS KARTNO, BIRIMADI, CARPAN, '', '', '', '', " +
                   l + "FIYATI1," + l + "FIYATI2, " + l + "FIYATI3, " + l + "FIYATI4, " + " Coalesce(SP1.SEMBOL, " + q +
                   "), Coalesce(SP2.SEMBOL, " + q + "), Coalesce(SP3.SEMBOL, " + q + "), Coalesce(SP4.SEMBOL, " + q +
                   "), " + " Stok.KDV, STOK.KDVDAHIL, SPB1.KARTNO, APB1.KARTNO, Coalesce(ALISFIYATI" + g +
                   ", 0), Coalesce(SATISFIYATI" + g + ", 0), " + " Coalesce(SPB1.SEMBOL, " + q +
                   "), Coalesce(APB1.SEMBOL, " + q + "), BARKOD, BR.EN, BR.BOY, BR.YUKSEKLIK, " +
                   " MINUMUMFIYAT, MINUMUMFIYATPB, MAXIMUMFIYAT, MAXIMUMFIYATPB, MALIYET " + " From TBLBIRIMLEREX BR " +
                   " Left Outer Join TBLSTOKLAR Stok On BR.STOKID = STOK.KARTNO ";
    // One join per listed price, since each may have its own currency. For n = 2 and ALIS the text
    // becomes SP2 On BR.ALISFIYATIPB2 = SP2.KARTNO, and the aliases SP1 to SP4 are the ones the
    // select list reads.
    for (int n = 1; n <= 4; ++n)
        text += QStringLiteral(" Left Outer Join TBLDOVIZLER SP%1 On BR.%2FIYATIPB%1 = SP%1.KARTNO ").arg(n).arg(l);
    // These two joins follow the level and not the list type, so the sale and the purchase price
    // of that level are both carried whichever four prices are listed.
    return text + " Left Outer Join TBLDOVIZLER SPB1 On BR.SATISFIYATIPB" + g + " = SPB1.KARTNO " +
           " Left Outer Join TBLDOVIZLER APB1 On BR.ALISFIYATIPB" + g + " = APB1.KARTNO " +
           " Where Stok.KARTNO = " + QString::number(stokId);
}

TBirimSecDlg::TBirimSecDlg(QWidget* parent)
    : TminiDialog(parent), BirimQ(new TQuery(nullptr, this)), cxGrid1(new TcxGrid(ClientArea()))
{
    setObjectName(QStringLiteral("BirimSecDlg"));
    setWindowTitle(QStringLiteral("Birimi Seçin"));
    myPanel->SetHeader(QStringLiteral("Birimi Seçin"));
    myPanel->SetRemark(QStringLiteral("Uygun Birimi Seçin"));
    SetHeaderImageIndex(45);
    BirimQ->setObjectName(QStringLiteral("BirimQ"));
    BirimQ->SetKeyFields(QStringLiteral("ID"));
    // Set before any open, so the price texts are in place whenever CreateData looks at the rows.
    BirimQ->AfterOpen = [this](TDataSet&) { BirimQAfterOpen(); };
    cxGrid1->setObjectName(QStringLiteral("cxGrid1"));
    auto* layout = new QVBoxLayout(ClientArea());
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addWidget(cxGrid1);
    cxGrid1->AddColumn(QStringLiteral("BIRIMADI"), QStringLiteral("Birim Adı"), 90);
    cxGrid1->AddColumn(QStringLiteral("CARPAN"), QStringLiteral("Çarpan"), 60);
    // The captions stay empty here because the list type is assigned only after construction;
    // FormShow writes them.
    for (int n = 1; n <= 4; ++n)
        cxGrid1->AddColumn(QStringLiteral("FIYAT%1").arg(n), QString(), 115).alignment = Qt::AlignRight | Qt::AlignVCenter;
    cxGrid1->AddColumn(QStringLiteral("KDV"), QStringLiteral("KDV"), 40);
    cxGrid1->SetEditable(false);
    connect(cxGrid1, &TcxGrid::RecordDoubleClicked, this, [this](int) { ChooseCurrent(); });
    FGridSite = cxGrid1->Site();
    FGridSite->installEventFilter(this);
    resize(700, 320);

    // Without a data module FWorkTable stays empty, and CreateData takes that as the sign to do
    // nothing.
    if (TBaseDataModule* dm = GetDataMod()) {
        BirimQ->SetConnection(&dm->conn());
        TBaseTable& d = *Table();
        GetTempTableName(QStringLiteral("TMPBIRIM"));
        // The name and the drop text are copied out while d still describes this table. d is
        // cleared below, and the destructor needs the drop text long after that.
        FWorkTable = d.QualifiedTableName();
        FDropText = d.DropTableText();
        DefineBirimTable(d);
        d.CreateTableSQL(false);
        dm->conn().Execute(d.Text());
        d.Clear();
    }
}

TBirimSecDlg::~TBirimSecDlg()
{
    // The query reads the work table, so it is closed before the table is dropped.
    BirimQ->Close();
    // An exception leaving a destructor would end the program, so a failed drop stops here.
    try {
        if (TBaseDataModule* dm = GetDataMod(); dm && !FDropText.isEmpty())
            dm->conn().Execute(FDropText);
    } catch (const std::exception&) {
        // The table goes with the connection; the failure is in the log.
    }
}

void TBirimSecDlg::CreateData()
{
    TBaseDataModule* dm = GetDataMod();
    if (!dm || FWorkTable.isEmpty())
        return;
    // The level becomes part of column names such as SATISFIYATI2, so FFiatGrubu must hold a
    // number from 1 to 4; SelectBirim bounds it before it gets here.
    const int level = FFiatGrubu.toInt();
    dm->ExecQuery(BirimSecInsertText(FWorkTable, FListeTipi, level, FStokID, LocalCurrencySymbol()));
    dm->openQuery(QStringLiteral("SELECT * from ") + FWorkTable, BirimQ);
    // BirimQAfterOpen has already run and left the cursor on the first row, so the only unit is
    // the current one, for these fields and for a later FillSelectStok. setResult only records the
    // outcome; it neither shows nor closes the dialog.
    if (BirimQ->RecordCount() == 1) {
        FBirimID = BirimQ->FieldByName(QStringLiteral("KARTNO")).AsInteger();
        FBirimAdi = BirimQ->FieldByName(QStringLiteral("BIRIMADI")).AsString();
        setResult(QDialog::Accepted);
    }
}

// Joins each price and its currency symbol into one text column, so that the grid can show four
// prices in different currencies without a column for every symbol. The numbers stay untouched in
// F1 to F4.
void TBirimSecDlg::BirimQAfterOpen()
{
    if (BirimQ->IsEmpty())
        return;
    ControlsGuard guard(*BirimQ);
    for (BirimQ->First(); !BirimQ->Eof(); BirimQ->Next()) {
        BirimQ->Edit();
        for (int n = 1; n <= 4; ++n) {
            const double price = BirimQ->FieldByName(QStringLiteral("F%1").arg(n)).AsFloat();
            const QString symbol = BirimQ->FieldByName(QStringLiteral("PB%1").arg(n)).AsString();
            BirimQ->FieldByName(QStringLiteral("FIYAT%1").arg(n))
                .SetValue(FormatFloat(QStringLiteral("#,#0.##0"), price) + QLatin1Char(' ') + symbol);
        }
        BirimQ->Post();
    }
    // The loop ends past the last row. CreateData and FillSelectStok read the current row, so the
    // cursor has to return to the first.
    BirimQ->First();
}

void TBirimSecDlg::FormShow()
{
    TminiDialog::FormShow();
    const QString kind = FListeTipi == blfAlis ? QStringLiteral("Alış") : QStringLiteral("Satış");
    // The list type is known by now: n = 2 with blfAlis gives "2. Alış Fiatı".
    for (int n = 1; n <= 4; ++n)
        cxGrid1->View().columns[cxGrid1->ColumnIndex(QStringLiteral("FIYAT%1").arg(n))].caption =
            QString::number(n) + QStringLiteral(". ") + kind + QStringLiteral(" Fiatı");
    // The grid gets its data only when the dialog is really shown; a card with a single unit is
    // answered without this step.
    cxGrid1->SetDataSet(BirimQ);
    cxGrid1->LayoutChanged();
}

// The common end of OK, a double click and Enter. It takes BirimQ's current row and not the record
// number the double click passes. With an empty list it returns without accepting, so the dialog
// stays open.
void TBirimSecDlg::ChooseCurrent()
{
    if (!BirimQ->Active() || BirimQ->IsEmpty())
        return;
    FBirimID = BirimQ->FieldByName(QStringLiteral("KARTNO")).AsInteger();
    FBirimAdi = BirimQ->FieldByName(QStringLiteral("BIRIMADI")).AsString();
    accept();
}

void TBirimSecDlg::cmdOKExecute() { ChooseCurrent(); }

bool TBirimSecDlg::eventFilter(QObject* watched, QEvent* event)
{
    if (FGridSite && watched == FGridSite && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            ChooseCurrent();
            // Reporting the key as handled keeps Enter from also reaching the grid.
            return true;
        }
    }
    return TminiDialog::eventFilter(watched, event);
}

void TBirimSecDlg::FillSelectStok(TSelectStok& stok) const
{
    // Cleared before the check, so an empty list leaves no values of an earlier card in the
    // caller's record.
    stok = TSelectStok();
    if (!BirimQ->Active() || BirimQ->IsEmpty())
        return;
    auto f = [this](const char* name) -> TField& { return BirimQ->FieldByName(QLatin1String(name)); };
    // The record holds floats, so the double values are narrowed here to about seven significant
    // digits.
    stok.Carpan = float(f("CARPAN").AsFloat());
    stok.Barkod = f("BARKOD").AsString();
    stok.KDVDahil = f("KDVDAHIL").AsInteger();
    stok.KDV = f("KDV").AsInteger();
    stok.SatisPB1 = f("SPB").AsString();
    // SF1 and AF1 carry the price of the chosen level, whatever the 1 in the name suggests: at
    // level 3 this is SATISFIYATI3, and the currency beside it is that of SATISFIYATIPB3.
    stok.SatisFiati1 = float(f("SF1").AsFloat());
    stok.SatisFiat1PB = f("SPB1ID").AsInteger();
    stok.AlisPB1 = f("APB").AsString();
    stok.AlisFiati1 = float(f("AF1").AsFloat());
    stok.AlisFiat1PB = f("APB1ID").AsInteger();
    stok.En = float(f("EN").AsFloat());
    stok.Boy = float(f("BOY").AsFloat());
    stok.Yukseklik = float(f("YUKSEKLIK").AsFloat());
    stok.MinFiyat = float(f("MINFIYAT").AsFloat());
    stok.minFiyatPB = f("MINFIYATPB").AsInteger();
    stok.MaxFiyat = float(f("MAXFIYAT").AsFloat());
    stok.maxFiyatPB = f("MAXFIYATPB").AsInteger();
    stok.Maliyet = float(f("MALIYET").AsFloat());
}

bool SelectBirim(int fiatGrubu, int stokId, int& birimId, QString& birimAdi, TSelectStok& stok,
                 TBirimListeFiati listeTipi, const QString& firma)
{
    // Keeps the level inside the four price columns: 0 becomes 1 and 7 becomes 4.
    const int level = qBound(1, fiatGrubu, 4);
    TBirimSecDlg dialog;
    dialog.FFiatGrubu = QString::number(level);
    dialog.FStokID = stokId;
    dialog.FListeTipi = listeTipi;
    dialog.FFirma = firma;
    dialog.CreateData();
    // The count is tested first, so the dialog runs only when there are at least two units to
    // choose from.
    const bool chosen = dialog.BirimQ->RecordCount() < 2 || Presenter().RunDialog(dialog) == QDialog::Accepted;
    // After a cancel birimId, birimAdi and stok keep the values the caller passed in.
    if (chosen) {
        birimId = dialog.FBirimID;
        birimAdi = dialog.FBirimAdi;
        dialog.FillSelectStok(stok);
    }
    return chosen;
}

}  // namespace zd
