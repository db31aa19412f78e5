/*
 * Builds the line-item editor's window around the datasets it edits. The constructor makes the
 * lookup queries, runs the builders for actions, line columns, header rows, totals and line tools,
 * then hooks the dataset and grid events to this class's handlers. Static tables describe the
 * columns, rows and actions, and the builders turn each entry into a control bound by field name.
 * Clicks in the lines grid pass through small wrappers that first make the clicked line current in
 * detayQ, because the handlers work on the current line.
 */
#include "documents/faturabaseform.h"
#include "framework/core/appoptions.h"
#include "framework/forms/editorparts.h"
#include "platform/db/query.h"
#include "platform/ui/cxgrid.h"
#include "platform/ui/verticalgrid.h"

#include <QCheckBox>
#include <QMenu>
#include <QToolBar>

// The line-item editor's columns, rows, actions and toolbar.
namespace zd {

namespace {

// Only ReadOnly and Calc are acted on when the table is read. Buttons, lookups and the price text
// are wired by field name in BuildLineColumns, so a new column of those kinds needs its own call
// there as well as a table entry.
enum class Edit { Plain, ReadOnly, Button, ReadOnlyButton, Calc, Mask, Lookup };

// The field is read as Latin-1 and is the key by which LineColumn finds the column again; the
// caption is read as UTF-8, so Turkish letters belong only there.
struct LineColumnDef {
    const char* field;
    const char* caption;
    Edit edit;
    bool shown;
};

// The lines grid in its order; the shown ones are what a user sees at first.
const LineColumnDef kLineColumns[] = {
    {"BARKOD", "Barkod", Edit::Plain, true},
    {"STOKKODU", "Stok Kodu", Edit::Button, true},
    {"CINSI", "Cinsi", Edit::Button, true},
    {"BIRIMADI", "Birimi", Edit::ReadOnlyButton, true},
    {"MIKTARI", "Miktarı", Edit::Calc, true},
    {"FIATSTR", "Fiyatı", Edit::Mask, true},
    {"KDVDAHILFIAT", "KDV. Dh. F.", Edit::Plain, true},
    {"PARABIRIMI", "P.B.", Edit::Button, false},
    {"KUR", "Kur", Edit::Plain, false},
    {"TUTAR", "Tutarı", Edit::Plain, true},
    {"ISKONTO1", "1. İsk. %", Edit::Plain, true},
    {"ISKONTO2", "2. İsk. %", Edit::Plain, false},
    {"ISKONTO3", "3. İsk. %", Edit::Plain, false},
    {"ISKONTO4", "4. İsk. %", Edit::Plain, false},
    {"ISKONTOTOPLAMI", "T. İskonto", Edit::ReadOnly, true},
    {"KDV", "KDV%", Edit::Plain, false},
    {"KDVTUTARI", "KDV Tutarı", Edit::ReadOnly, true},
    {"M2", "M2", Edit::ReadOnly, false},
    {"SATIRTUTARI", "Net Tutarı", Edit::ReadOnly, true},
    {"M3", "M3", Edit::ReadOnly, false},
    {"KDVDAHILTUTAR", "KDV. Dh.  Tutar", Edit::Plain, true},
    {"KOD1", "1. Ö. Kod", Edit::Plain, false},
    {"KOD2", "2. Ö. Kod", Edit::Plain, false},
    {"KOD3", "3. Ö. Kod", Edit::Plain, false},
    {"KOD4", "4. Ö. Kod", Edit::Plain, false},
    {"KOD5", "5. Ö. Kod", Edit::Plain, false},
    {"DEPOADI", "Depo Adı", Edit::ReadOnlyButton, false},
    {"PERSONELADI", "Personel", Edit::ReadOnlyButton, false},
    {"KARORANI", "Kar Oranı", Edit::ReadOnly, false},
    {"GERKARORANI", "G. Kar Or.", Edit::ReadOnly, false},
    {"DEPO", "Depo Mik.", Edit::ReadOnly, false},
    {"ACIKLAMA", "Açıklama", Edit::Plain, false},
    {"ANABIRIM", "Ana Birim Adı", Edit::ReadOnly, false},
    {"ANABIRIMFIYAT", "Ana Birim Fiyatı", Edit::Plain, false},
    {"TEVKIFATORANI", "Tevkifat Oranı", Edit::Lookup, false},
    {"MALIYET", "Maliyet F.", Edit::ReadOnly, false},
    {"HESAPTUTARI", "Hesap Tutarı", Edit::ReadOnly, false},
    {"RENKID", "Renk", Edit::Lookup, false},
    {"BEDENID", "Beden", Edit::Lookup, false},
    {"LOTNO", "Lot No", Edit::Plain, false},
    {"TAKIPNO", "Takip No", Edit::Plain, false},
    {"PALETADET", "Kap Adedi", Edit::Plain, false},
    {"BOBINADET", "Bobin Sayısı", Edit::Plain, false},
    {"TLFIYATI", "TL Fiyatı", Edit::Plain, false},
    {"TLKDVDAHILFIYATI", "KDV Dh. TL Fiyatı", Edit::Plain, false},
    {"TLSATIRTUTARI", "Net TL Tutarı", Edit::Plain, false},
    {"TLKDVDAHILSATIRTUTARI", "KDV Dh. TL Tutarı", Edit::Plain, false},
    {"AMBALAJID", "Ambalaj", Edit::Lookup, true},
};

// The field does double duty: it binds the row to the data and, after the prefix "row", names it,
// so "KDV" becomes "rowKDV".
struct BottomRowDef {
    const char* field;
    const char* caption;
};

}  // namespace

// The queries are made in the initializer list because BuildLineColumns hands them to the lookup
// columns.
TFaturaBaseForm::TFaturaBaseForm(QWidget* parent)
    : ThareketForm(parent),
      tevkifatQ(MakeNamedQuery(this, "tevkifatQ")),
      renklerQ(MakeNamedQuery(this, "renklerQ")),
      bedenlerQ(MakeNamedQuery(this, "bedenlerQ")),
      ambalajQ(MakeNamedQuery(this, "ambalajQ"))
{
    // The action members have no value until this call fills them, so it stays ahead of whatever
    // uses them.
    BuildFaturaActions();
    ConnectStokActions();
    BuildLineColumns();
    BuildHeaderRows();
    BuildBottomGrid();
    // Runs after BuildLineColumns because it also sets up the price column's button, which needs
    // the column to exist.
    BuildLineTools();
    // The window can be built without a data module; the query then simply gets no connection
    // here.
    if (GetDataMod())
        SetConnection(tevkifatQ);
    satirBirlestir = new QCheckBox(QStringLiteral("Satır Birleştir"), HareketToolbar);
    satirBirlestir->setObjectName(QStringLiteral("satirBirlestir"));
    TAppOptions* options = Options();
    // Missing options or a missing reader leave the box unchecked, the same as a setting that was
    // never stored.
    satirBirlestir->setChecked(options && options->ReaderWriter() &&
                               options->ReaderWriter()->ReadBool(QStringLiteral("FATURA"), QStringLiteral("SATIRBIRLESTIR"), false));
    HareketToolbar->addSeparator();
    HareketToolbar->addWidget(satirBirlestir);

    // The events are hooked last, so no handler of this class can run through them while the
    // columns and rows are still being built.
    baslikQ->OnDataChange = [this](TDataSet& d, TField* f) { baslikDSDataChange(d, f); };
    detayQ->AfterOpen = [this](TDataSet& d) { detayQAfterOpen(d); };
    detayQ->BeforeInsert = [this](TDataSet& d) { return detayQBeforeInsert(d); };
    detayQ->OnNewRecord = [this](TDataSet& d) { detayQNewRecord(d); };
    belgeGrid->CellKeyDown = [this](int column, int key, const QString& text) {
        return GridDBViewEditKeyDown(column, key, text);
    };
}

// The field must name a column already added: the index found is used without a check. The
// reference is to the grid's own column, so changes take effect in place.
GridColumn& TFaturaBaseForm::LineColumn(const char* field)
{
    return belgeGrid->View().columns[belgeGrid->ColumnIndex(QLatin1String(field))];
}

// Works in two passes: the loop adds each column of the table in order, then the special columns
// are fetched by name and given their buttons, editors and lookups.
void TFaturaBaseForm::BuildLineColumns()
{
    // The column's handler runs for the line of the clicked cell.
    const auto onLine = [this](void (TFaturaBaseForm::*handler)()) {
        // The handler is captured by value because this inner function outlives the call that
        // makes it.
        return [this, handler](int record) {
            // A click outside the rows, or while the lines are closed, does nothing.
            if (record >= 0 && detayQ->Active() && record < detayQ->RecordCount()) {
                // Grid records count from 0 and RecNo from 1, so a click on the third line arrives
                // as 2 and moves to record 3.
                detayQ->SetRecNo(record + 1);
                (this->*handler)();
            }
        };
    };
    for (const LineColumnDef& def : kLineColumns) {
        GridColumn& column = belgeGrid->AddColumn(QLatin1String(def.field), QString::fromUtf8(def.caption));
        column.visible = def.shown;
        column.readOnly = def.edit == Edit::ReadOnly;
        if (def.edit == Edit::Calc)
            column.editor = GridCellEditor::Calc;
    }
    // The columns marked Button pass false, as their text can also be typed; those marked
    // ReadOnlyButton take the default.
    SetGridButtonColumn(LineColumn("STOKKODU"), onLine(&TFaturaBaseForm::OnGetStokKodu), false);
    SetGridButtonColumn(LineColumn("CINSI"), onLine(&TFaturaBaseForm::OnGetCinsi), false);
    SetGridButtonColumn(LineColumn("BIRIMADI"), onLine(&TFaturaBaseForm::OnGetBirim));
    SetGridButtonColumn(LineColumn("PARABIRIMI"), onLine(&TFaturaBaseForm::OnGetDetayDoviz), false);
    SetGridButtonColumn(LineColumn("DEPOADI"), onLine(&TFaturaBaseForm::DepoColPropertiesButtonClick));
    SetGridButtonColumn(LineColumn("PERSONELADI"), onLine(&TFaturaBaseForm::personelColPropertiesButtonClick));
    // Written out because onLine takes handlers without arguments, while MiktarButtonClick needs a
    // button number. Setting just the click leaves the Calc editor from the table in place.
    LineColumn("MIKTARI").button.onClick = [this](int record) {
        if (record >= 0 && detayQ->Active() && record < detayQ->RecordCount()) {
            detayQ->SetRecNo(record + 1);
            MiktarButtonClick(1);
        }
    };
    // A text editor, since the entry may be a price level such as "*2" and not a number; right
    // alignment keeps it looking like the amounts beside it.
    GridColumn& fiyat = LineColumn("FIATSTR");
    fiyat.editor = GridCellEditor::Text;
    fiyat.alignment = Qt::AlignRight | Qt::AlignVCenter;
    // The line holds the ID of the rate's row and the cell shows its ORAN; the three lookups below
    // work the same way with their own queries.
    SetGridLookupColumn(LineColumn("TEVKIFATORANI"), tevkifatQ, QStringLiteral("ID"), {QStringLiteral("ORAN")});
    SetGridLookupColumn(LineColumn("RENKID"), renklerQ, QStringLiteral("ID"), {QStringLiteral("KOD"), QStringLiteral("ACIKLAMA")});
    SetGridLookupColumn(LineColumn("BEDENID"), bedenlerQ, QStringLiteral("ID"), {QStringLiteral("KOD"), QStringLiteral("ACIKLAMA")});
    SetGridLookupColumn(LineColumn("AMBALAJID"), ambalajQ, QStringLiteral("ID"), {QStringLiteral("ACIKLAMA")});
    for (const char* field : {"TUTAR", "ISKONTOTOPLAMI", "KDVTUTARI", "SATIRTUTARI", "KDVDAHILTUTAR"})
        belgeGrid->SetFooterSummary(QLatin1String(field), GridSummaryKind::Sum, QStringLiteral("#,#0.00"));
    belgeGrid->SetGoToNextCellOnEnter(true);
}

void TFaturaBaseForm::BuildHeaderRows()
{
    TcxEditorRow* depo = mainGrid->AddRow(QStringLiteral("rowDEPOADI"), QStringLiteral("Depo"));
    depo->SetFieldName(QStringLiteral("DEPOADI"));
    // With the button and read-only together, the depot changes through OnGetDePo and not by
    // typing.
    depo->SetHasButton(true);
    depo->SetReadOnly(true);
    TcxEditorRow* gun = mainGrid->AddRow(QStringLiteral("rowGUN"), QStringLiteral("Gün"), TcxEditorRow::Integer);
    gun->SetFieldName(QStringLiteral("GUN"));
    TcxEditorRow* vade = mainGrid->AddRow(QStringLiteral("rowVADE"), QStringLiteral("Ödeme Trh."), TcxEditorRow::Date);
    vade->SetFieldName(QStringLiteral("VADE"));
    gun->SetPartner(vade, 25, 55);
    // The signal serves the whole header grid, so the row is told apart by its field; clicks on
    // other rows' buttons are ignored here.
    connect(mainGrid, &TcxVerticalGrid::ButtonClicked, this, [this](TcxEditorRow* row) {
        if (row->FieldName() == QLatin1String("DEPOADI"))
            OnGetDePo();
    });
}

// Discount amounts and percentages can be edited, each group under its own category; the totals
// are display only.
void TFaturaBaseForm::BuildBottomGrid()
{
    static const BottomRowDef kAmounts[] = {{"ALTISKONTO1", "1. Alt İskonto"}, {"ALTISKONTO2", "2. Alt İskonto"}};
    static const BottomRowDef kPercents[] = {{"ALTISKONTO1Y", "1. Alt İskonto %"}, {"ALTISKONTO2Y", "2. Alt İskonto %"}};
    static const BottomRowDef kTotals[] = {{"FATURATUTARI", "Fatura Toplamı"}, {"SATIRISKONTOSU", "Satır İskonto Toplamı"},
                                           {"ISKONTOTOPLAMI", "İskonto Toplamı"}, {"ARATOPLAM", "Ara Toplam"},
                                           {"KDV", "KDV"}, {"TUTARI", "Genel Toplam"}};
    detayGrid->setFixedHeight(300);
    detayGrid->SetCaptionWidth(170);
    // The rows parameter is a reference to an array of deduced type, which lets one function take
    // tables of two and of six entries.
    const auto addRows = [this](TcxEditorRow* category, const auto& rows, bool editable) {
        for (const BottomRowDef& def : rows) {
            TcxEditorRow* row = detayGrid->AddRow(QStringLiteral("row") + QLatin1String(def.field),
                                                  QString::fromUtf8(def.caption), TcxEditorRow::Calc);
            row->SetFieldName(QLatin1String(def.field));
            row->SetCategoryRow(category);
            row->SetReadOnly(!editable);
            // Totals can't take the focus either, so moving through the grid stops only at the
            // discounts.
            row->SetFocusable(editable);
        }
    };
    addRows(detayGrid->AddCategory(QStringLiteral("catIskontoTutarlari"), QStringLiteral("İskonto Tutarları")), kAmounts, true);
    addRows(detayGrid->AddCategory(QStringLiteral("catIskontoYuzdeleri"), QStringLiteral("İskonto Yüzdeleri")), kPercents, true);
    // The null category leaves the totals outside both discount groups.
    addRows(nullptr, kTotals, false);
}

void TFaturaBaseForm::BuildFaturaActions()
{
    // Each entry holds the address of a member pointer, so the loop can store the new action
    // straight into its member.
    const struct {
        QAction** action;
        const char* name;
        const char* text;
    } kActions[] = {
        {&cmdDisVeriOku, "cmdDisVeriOku", "Dışarıdan Veri Oku"},
        {&cmdStokKartDetay, "cmdStokKartDetay", "Stok Kart Detayları"},
        {&cmdFiyatDegisikligi, "cmdFiyatDegisikligi", "Fiyat Değişikliği"},
        {&cmdKarZararAnalizi, "cmdKarZararAnalizi", "Kar Zarar Analizi"},
        {&cmdStokHareketleri, "cmdStokHareketleri", "Stok Hareketleri"},
        {&cmdCariStokIliskisi, "cmdCariStokIliskisi", "Cari Stok İlişkisi"},
        {&cmdBirimDegistir, "cmdBirimDegistir", "Birim Değiştir"},
        {&cmdStokSec, "cmdStokSec", "Stok Seç"},
        {&cmdDegeriYay, "cmdDegeriYay", "Değeri Yay"},
        {&cmdFiatAnaliz, "cmdFiatAnaliz", "Fiat Analiz"},
        {&cmdTerazidenAl, "cmdTerazidenAl", "Teraziden Al"},
    };
    toolsMenu->addSeparator();
    for (const auto& def : kActions) {
        auto* action = new QAction(QString::fromUtf8(def.text), this);
        action->setObjectName(QLatin1String(def.name));
        // Each is enabled where the line tools or the scale reader wire it.
        action->setEnabled(false);
        // Adding the action to the form as well as the menu lets a shortcut given to it work while
        // the menu is closed.
        addAction(action);
        toolsMenu->addAction(action);
        *def.action = action;
    }
    // Its handler is connected right here, so it is the one action this method leaves enabled.
    cmdTerazidenAl->setEnabled(true);
    connect(cmdTerazidenAl, &QAction::triggered, this, &TFaturaBaseForm::cmdTerazidenAlExecute);
    // Created empty, so that the menu exists by the time BuildLineTools runs.
    fiyatMenu = new QMenu(QStringLiteral("Fiyat"), this);
    fiyatMenu->setObjectName(QStringLiteral("fiyatMenu"));
}

}  // namespace zd
