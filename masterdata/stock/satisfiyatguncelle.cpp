/*
 * Runs the dialog in which sale prices are proposed, edited and saved. The first FormShow calls
 * Build, which checks the card list, fills a work table and opens fiyatQ on it through Refresh.
 * Edits in the grid pass through FieldChanged, which keeps margin and price in step, and Uygula
 * sets a common margin by SQL and reloads. The real prices are touched only in cmdOKExecute, which
 * collects the rows of fiyatQ and hands them to YazSatisFiyatlari. Pending edits are posted before
 * either of these last two steps.
 */
#include "masterdata/stock/satisfiyatguncelle.h"

#include "framework/data/basedatamod.h"
#include "framework/data/basetable.h"
#include "framework/forms/baseeditdialog.h"
#include "framework/messages/messages.h"
#include "framework/messages/zdcomp.h"
#include "masterdata/stock/formworktable.h"
#include "masterdata/stock/satisfiyat.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/ui/cxgrid.h"

#include <QDoubleSpinBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <exception>

namespace zd {

TsatisFiyatGuncelleFrm::TsatisFiyatGuncelleFrm(QWidget* parent)
    : TminiDialog(parent), karOrani(new QDoubleSpinBox(ClientArea())),
      uygulaBtn(new QPushButton(QStringLiteral("Uygula"), ClientArea())), fiyatQ(new TQuery(nullptr, this)),
      cxGrid1(new TcxGrid(ClientArea()))
{
    setObjectName(QStringLiteral("satisFiyatGuncelleFrm"));
    setWindowTitle(QStringLiteral("Satış Fiyatları Güncelle"));
    myPanel->SetHeader(QStringLiteral("Satış Fiyatı Güncelle"));
    myPanel->SetRemark(QStringLiteral("Son Alış Fiyatlarına Göre Satış Fiyatları Güncelleme"));
    SetHeaderImageIndex(309);
    karOrani->setObjectName(QStringLiteral("karOrani"));
    // The range is set explicitly because the spin box would otherwise stop at 99.99. Three
    // decimals match the rounding in UygulaKarOrani.
    karOrani->setRange(0, 10000);
    karOrani->setDecimals(3);
    karOrani->setToolTip(QStringLiteral("Kar Oranı Belirtilmemiş Stoklarda Uygulanacak Kar Oranı"));
    uygulaBtn->setObjectName(QStringLiteral("uygulaBtn"));
    cxGrid1->setObjectName(QStringLiteral("cxGrid1"));

    auto* top = new QHBoxLayout;
    top->addWidget(new QLabel(QStringLiteral("Kar Oranı"), ClientArea()));
    top->addWidget(karOrani);
    top->addWidget(uygulaBtn);
    top->addStretch(1);
    auto* layout = new QVBoxLayout(ClientArea());
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addLayout(top);
    layout->addWidget(cxGrid1, 1);

    const QList<std::pair<const char*, const char*>> columns = {
        {"STOKKODU", "Stok Kodu"},       {"CINSI", "Cinsi"},
        {"BIRIMADI", "Birim"},           {"ALISFIYATI", "Son Alış Fiyatı"},
        {"ORSATISFIYATI", "Orj. Satış Fiyatı"}, {"SIMDIKIORAN", "Orj. Kar Oranı"},
        {"YKARORANI", "Yeni Kar Oranı"}, {"SATISFIYATI", "Yeni Satış Fiyatı"}};
    for (const auto& [field, caption] : columns) {
        GridColumn& column = cxGrid1->AddColumn(QLatin1String(field), QString::fromUtf8(caption), qstrcmp(field, "CINSI") == 0 ? 200 : 110);
        // Every column but the three text ones is a number, and only the new margin and new price
        // can be edited, the two fields FieldChanged reacts to.
        const bool number = qstrcmp(field, "STOKKODU") != 0 && qstrcmp(field, "CINSI") != 0 && qstrcmp(field, "BIRIMADI") != 0;
        column.readOnly = qstrcmp(field, "YKARORANI") != 0 && qstrcmp(field, "SATISFIYATI") != 0;
        if (number) {
            column.displayFormat = QStringLiteral("#,#0.#0");
            column.alignment = Qt::AlignRight;
        }
    }
    cxGrid1->SetEditable(true);
    cxGrid1->LayoutChanged();
    resize(900, 500);
    // INDEXID identifies the work table row an edit belongs to. It is read by the grid's SQL but
    // has no column of its own.
    fiyatQ->SetKeyFields(QStringLiteral("INDEXID"));
    fiyatQ->OnDataChange = [this](TDataSet&, TField* field) { FieldChanged(field); };
    connect(uygulaBtn, &QPushButton::clicked, this, [this] { Uygula(); });
}

// The query is closed here because FWorkTable, the table it reads, is destroyed right after this
// body.
TsatisFiyatGuncelleFrm::~TsatisFiyatGuncelleFrm() { fiyatQ->Close(); }

// Empty until Build has created the table.
QString TsatisFiyatGuncelleFrm::WorkTable() const { return FWorkTable ? FWorkTable->Name() : QString(); }

// The work table doubles as the mark that Build has run, so showing the dialog again keeps the
// edited rows instead of filling them anew.
void TsatisFiyatGuncelleFrm::FormShow()
{
    TminiDialog::FormShow();
    if (!FWorkTable)
        Build();
}

// Creates and fills the work table, then opens the grid on it. A failing step leaves the
// transaction uncommitted and skips Refresh, so the query stays closed and OK then merely closes
// the dialog.
void TsatisFiyatGuncelleFrm::Build()
{
    TBaseDataModule* dm = GetDataMod();
    if (!dm)
        return;
    const std::optional<QString> list = WholeNumberList(FKartNoList, objectName());
    try {
        FWorkTable = std::make_unique<TFormWorkTable>(*this, QStringLiteral("STOKFIYATLARI"), DefineStokFiyatlariTable);
        fiyatQ->SetConnection(&dm->conn());
        // Updates go to the bare table name: section with -1 keeps what follows the last dot, so
        // "temp.X" becomes "X" and a name without a dot is unchanged.
        fiyatQ->SetUpdateTableName(FWorkTable->Name().section(u'.', -1));
        // A refused list must not be taken for an empty one, which would load every card. The fill
        // is skipped and the grid opens on the table as created.
        if (!list) {
            ShowErrorBox(QStringLiteral("Hatalı Giriş"), QStringLiteral("Stok listesi yalnız kart numaralarından oluşmalı"));
        } else {
            // All the steps commit as one, before Refresh reads the table.
            TransactionScope scope(dm->conn());
            for (const QString& step : StokFiyatlariBuildSteps(*Table(), FWorkTable->Name(), *list))
                dm->conn().Execute(step);
            scope.Commit();
        }
        Refresh();
    } catch (const std::exception& error) {
        ShowErrorBox(QStringLiteral("Hata"), ErrorText(error));
    }
}

// Reloads the grid from the work table. FWorkTable must exist, and callers that may have an edit
// open post it first, since the query is closed here.
void TsatisFiyatGuncelleFrm::Refresh()
{
    fiyatQ->Close();
    fiyatQ->SetSQLText(StokFiyatlariGridSQL(*Table(), FWorkTable->Name(), FAlFatKartNo));
    fiyatQ->Open();
    cxGrid1->SetDataSet(fiyatQ);
}

// Recomputes the partner of the edited field from the row's cost. With cost 60, a margin of 25
// sets the price to 75, and a typed price of 90 sets the margin to 50. Changes to other fields
// have no effect.
void TsatisFiyatGuncelleFrm::FieldChanged(TField* field)
{
    if (FChanging || !field)
        return;
    const double alis = fiyatQ->FieldByName(QStringLiteral("ALISFIYATI")).AsFloat();
    // Setting the partner field is itself a data change; the flag stops it from coming back here
    // and recomputing the value the user has just typed.
    FChanging = true;
    if (field->FieldName() == QLatin1String("YKARORANI"))
        fiyatQ->FieldByName(QStringLiteral("SATISFIYATI")).SetValue(FiyatFromKarOrani(alis, field->AsFloat()));
    else if (field->FieldName() == QLatin1String("SATISFIYATI"))
        fiyatQ->FieldByName(QStringLiteral("YKARORANI")).SetValue(KarOraniFromFiyat(alis, field->AsFloat()));
    FChanging = false;
}

bool TsatisFiyatGuncelleFrm::Uygula()
{
    TBaseDataModule* dm = GetDataMod();
    if (!dm || !FWorkTable)
        return false;
    try {
        // An open edit exists only in the query, while UygulaKarOrani works on the table by SQL.
        // Without the post, that edit would be missed by the update and lost in the reload.
        if (fiyatQ->State() == dsEdit)
            fiyatQ->Post();
        UygulaKarOrani(dm->conn(), FWorkTable->Name(), karOrani->value());
        Refresh();
        return true;
    } catch (const std::exception& error) {
        ShowErrorBox(QStringLiteral("Hata"), ErrorText(error));
        return false;
    }
}

// Saves the prices and closes. With no data module or no open query there is nothing to save and
// the dialog just closes; when writing fails, the error is shown and the dialog stays open with
// its rows.
void TsatisFiyatGuncelleFrm::cmdOKExecute()
{
    TBaseDataModule* dm = GetDataMod();
    if (!dm || !fiyatQ->Active()) {
        accept();
        return;
    }
    try {
        if (fiyatQ->State() == dsEdit)
            fiyatQ->Post();
        QList<TBirimFiyat> rows;
        // Rows are read by index, without moving the current record. The price is the query's own
        // value, rounded or typed, and BIRIMID names the unit it is written to. Rows whose price
        // reads as 0 are added too and are left out by YazSatisFiyatlari.
        for (int r = 0; r < fiyatQ->RecordCount(); ++r) {
            const TField& fiyat = fiyatQ->FieldByName(QStringLiteral("SATISFIYATI"));
            const QVariant value = fiyat.TypedValue(fiyatQ->RawValueAt(r, fiyat.Index()));
            const TField& birim = fiyatQ->FieldByName(QStringLiteral("BIRIMID"));
            if (!value.isNull())
                rows << TBirimFiyat{birim.TypedValue(fiyatQ->RawValueAt(r, birim.Index())).toInt(), value.toDouble()};
        }
        YazSatisFiyatlari(dm->conn(), rows);
    } catch (const std::exception& error) {
        ShowErrorBox(QStringLiteral("Hata"), ErrorText(error));
        return;
    }
    accept();
}

}  // namespace zd
