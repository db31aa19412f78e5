/*
 * Reshapes the line-item window for its kind: trait bits add, rename or hide grid rows and
 * columns, and a maintenance record gets an extra page of filter values. This works on widgets the
 * base form has already built, and runs once, from the constructor. The query of movement kinds is
 * created then but opened when the window is shown. The receiving warehouse comes from a picker
 * whose choice is written straight to the header dataset.
 */
#include "documents/faturaforms.h"

#include "documents/dataseteditscope.h"
#include "framework/operations/pickers.h"
#include "platform/db/query.h"
#include "platform/ui/cxgrid.h"
#include "platform/ui/verticalgrid.h"

#include <QBoxLayout>
#include <QTabWidget>
#include <QToolBar>

namespace zd {

namespace {

TcxEditorRow* Row(TcxVerticalGrid& grid, const char* field)
{
    // Rows are named "row" plus the field, so "KUR" finds "rowKUR". The result is null when the
    // grid has no such row; callers that use it directly need the row to exist.
    return grid.RowByName(QStringLiteral("row") + QLatin1String(field));
}

void HideRows(TcxVerticalGrid& grid, std::initializer_list<const char*> fields)
{
    // Fields without a row are skipped. Rows are hidden, not removed, so they can still be found
    // by name.
    for (const char* field : fields)
        if (TcxEditorRow* row = Row(grid, field))
            row->SetVisible(false);
}

// The box layout that holds the widget, searched from the layout given.
QBoxLayout* LayoutOf(QLayout* layout, QWidget* widget)
{
    // Also ends the recursion at items that hold a widget or a spacer, whose layout() is null.
    if (!layout)
        return nullptr;
    // indexOf sees direct children only, hence the descent below. A widget held by a layout that
    // is not a box gives nullptr.
    if (layout->indexOf(widget) >= 0)
        return qobject_cast<QBoxLayout*>(layout);
    for (int i = 0; i < layout->count(); ++i)
        if (QBoxLayout* found = LayoutOf(layout->itemAt(i)->layout(), widget))
            return found;
    return nullptr;
}

struct DegerRow {
    const char* caption;
    const char* field;
    TcxEditorRow::EditorKind kind;
};

// Rows appear on the page in this order. Each field is also listed in kBakimColumns, which brings
// it into the header; a row added here needs its column there.
const DegerRow kDegerler[] = {
    {"Filtre Değişim Tarihi", "FILTREDEGISIM", TcxEditorRow::Date},
    {"Sonraki Filtre Değişim Tarihi", "SONRAKIFILTREDEGISIM", TcxEditorRow::Date},
    {"5 Mikron Sediment", "SEDIMENT", TcxEditorRow::Text},
    {"Aktif Karbon", "KARBON", TcxEditorRow::Text},
    {"1 Mikron Sed./B.C.", "SEDBC", TcxEditorRow::Text},
    {"Membran", "MEMBRAN", TcxEditorRow::Text},
    {"Son Karbon", "SONKARBON", TcxEditorRow::Text},
    {"Filtre Değişim Öncesi TDS", "FILTREDEGISIMONCESITDS", TcxEditorRow::Text},
    {"Filtre Değişim Sonrası TDS", "FILTREDEGISIMSONRASITDS", TcxEditorRow::Text},
    {"Birey Sayısı", "BIREYSAYISI", TcxEditorRow::Integer},
    {"TDS Değeri", "TDSDEGERI", TcxEditorRow::Text},
};

}  // namespace

void TFaturaForm::BuildKindWindow()
{
    const unsigned traits = FKind.traits;
    // These rows show the MASRAF column that fkMasraf brings in, so a kind needs both traits.
    // Orders and waybills have only fkMasraf: they carry the column without showing it here. The
    // equal row names do not clash because they belong to two grids.
    if (traits & fkMasrafRows) {
        mainGrid->AddRow(QStringLiteral("rowMASRAF"), QStringLiteral("Masraf"), TcxEditorRow::Calc)
            ->SetFieldName(QStringLiteral("MASRAF"));
        TcxEditorRow* total = detayGrid->AddRow(QStringLiteral("rowMASRAF"), QStringLiteral("Masraf"), TcxEditorRow::Calc);
        total->SetFieldName(QStringLiteral("MASRAF"));
    }
    if (traits & fkTermin)
        mainGrid->AddRow(QStringLiteral("rowTERMINTARIHI"), QStringLiteral("Termin Tarihi"), TcxEditorRow::Date)
            ->SetFieldName(QStringLiteral("TERMINTARIHI"));
    // Has to come before BuildStokIslemRows, which renames DEPOADI again and hides the
    // GIRISDEPOADI row added here. In the other order a stock movement would end up with the
    // caption "Çıkış Depo" and a visible receiving warehouse.
    if (traits & fkGirisDepo)
        BuildWarehouseRows();
    if (traits & fkNoCariKur)
        HideRows(*mainGrid, {"CARIDOVIZKURU"});
    if (traits & fkStokIslem)
        BuildStokIslemRows();
    if (traits & fkBakim)
        BuildBakimPage();
}

void TFaturaForm::BuildWarehouseRows()
{
    // A warehouse document has no account: its rows and the account card button go.
    HideRows(*mainGrid, {"FIRMAKODU", "FIRMAADI", "BAKIYE", "GUN", "VADE", "PARABIRIMI", "KUR", "TUTARI", "CARIDOVIZTUTARI"});
    Row(*mainGrid, "DEPOADI")->SetCaption(QStringLiteral("Çıkış Depo"));
    TcxEditorRow* giris = mainGrid->AddRow(QStringLiteral("rowGIRISDEPOADI"), QStringLiteral("Giriş Depo"));
    giris->SetFieldName(QStringLiteral("GIRISDEPOADI"));
    giris->SetHasButton(true);
    // Typing is off because the name has to arrive together with its GIRDEPOID, which the picker
    // sets.
    giris->SetReadOnly(true);
    // The signal serves the whole grid, so the handler filters by field.
    connect(mainGrid, &TcxVerticalGrid::ButtonClicked, this, [this](TcxEditorRow* row) {
        if (row->FieldName() == QLatin1String("GIRISDEPOADI"))
            mainGridDBEditorRow16EditPropertiesButtonClick();
    });
    // A toolbar shows an added widget through an action, so the action has to be hidden; hiding
    // the button itself is not enough.
    if (QWidget* button = HareketToolbar->findChild<QWidget*>(QStringLiteral("cariKartButton")))
        for (QAction* action : HareketToolbar->actions())
            if (HareketToolbar->widgetForAction(action) == button)
                action->setVisible(false);
}

void TFaturaForm::BuildStokIslemRows()
{
    Row(*mainGrid, "DEPOADI")->SetCaption(QStringLiteral("İşlem Deposu"));
    HideRows(*mainGrid, {"GIRISDEPOADI"});
    tanimQ = new TQuery(nullptr, this);
    tanimQ->setObjectName(QStringLiteral("tanimQ"));
    if (GetDataMod())
        SetConnection(tanimQ);
    TcxEditorRow* islem = mainGrid->AddRow(QStringLiteral("rowISLEMTIPI"), QStringLiteral("İşlem"), TcxEditorRow::Lookup);
    islem->SetFieldName(QStringLiteral("ISLEMTIPI"));
    // The row stores the ID and shows ACIKLAMA, matching the ID that NewDocument puts into
    // ISLEMTIPI.
    islem->SetLookup(tanimQ, QStringLiteral("ID"), QStringLiteral("ACIKLAMA"));
    // A movement carries quantities only.
    for (GridColumn& column : belgeGrid->View().columns)
        for (const char* caption : {"Fiyatı", "KDV. Dh. F.", "Tutarı", "1. İsk. %", "T. İskonto", "KDV Tutarı", "Net Tutarı",
                                    "KDV. Dh.  Tutar", "Ambalaj"})
            if (column.caption == QString::fromUtf8(caption))
                column.visible = false;
}

void TFaturaForm::BuildBakimPage()
{
    auto* panel = new QTabWidget(this);
    panel->setObjectName(QStringLiteral("degerlerPanel"));
    degerlerGrid = new TcxVerticalGrid(panel);
    degerlerGrid->setObjectName(QStringLiteral("degerlerGrid"));
    // Bound to the header dataset, so edits on this page go into the document's header record.
    degerlerGrid->SetDataSet(baslikQ);
    degerlerGrid->SetCaptionWidth(190);
    for (const DegerRow& def : kDegerler)
        degerlerGrid->AddRow(QStringLiteral("row") + QLatin1String(def.field), QString::fromUtf8(def.caption), def.kind)
            ->SetFieldName(QLatin1String(def.field));
    panel->addTab(degerlerGrid, QStringLiteral("Değerler"));
    panel->setFixedWidth(330);
    // Index 0 places the page ahead of everything else in the layout that holds the main grid.
    if (QBoxLayout* body = LayoutOf(layout(), mainGrid))
        body->insertWidget(0, panel);
    for (GridColumn& column : belgeGrid->View().columns)
        if (column.caption == QStringLiteral("Fiyatı"))
            column.visible = false;
    // Of the totals only the invoice total, the VAT and the grand total.
    for (TcxEditorRow* row : detayGrid->Rows()) {
        const QString& field = row->FieldName();
        // Visibility is set both ways, so one of these three rows hidden earlier is shown again.
        row->SetVisible(field == QLatin1String("FATURATUTARI") || field == QLatin1String("KDV") ||
                        field == QLatin1String("TUTARI"));
    }
}

void TFaturaForm::FormShow()
{
    TFaturaBaseForm::FormShow();
    // tanimQ exists only for stock movements; other kinds skip this.
    if (tanimQ)
        OpenSQL(QStringLiteral("Select * from TBLSTOKHAREKETTANIMLAR"), tanimQ);
}

void TFaturaForm::mainGridDBEditorRow16EditPropertiesButtonClick()
{
    TSelectID depo;
    // Leaving the picker without a choice keeps the header as it was.
    if (!SelectDepo(QString(), depo, true))
        return;
    // The dataset must be in edit state before the two values are set. ID and name change together
    // and are posted as one edit, so the name shown belongs to the stored warehouse.
    EditRow(*baslikQ);
    Baslik(QStringLiteral("GIRDEPOID")).SetValue(depo.ID);
    Baslik(QStringLiteral("GIRISDEPOADI")).SetValue(depo.InternalData);
    baslikQ->Post();
    EnableWhenVisible(cmdSave);
}

}  // namespace zd
