/*
 * Shows a document's profit and loss in a modal grid dialog. ShowKarZarar hands over three SQL
 * fragments before the dialog runs. FormShow turns them into the select and opens kzQ. Opening the
 * query triggers a pass over its rows, and that pass puts the margin of the whole document into
 * the footer.
 */
#include "documents/fatkarzarar.h"

#include "documents/satiraracsql.h"
#include "documents/selectfailure.h"
#include "framework/data/basedatamod.h"
#include "framework/data/basetable.h"
#include "framework/mainwindow/commonmain.h"
#include "framework/messages/presenter.h"
#include "framework/messages/zdcomp.h"
#include "platform/db/query.h"
#include "platform/text/displayformat.h"
#include "platform/ui/cxgrid.h"

#include <QVBoxLayout>

namespace zd {

namespace {

const QString kAmount = QStringLiteral("#,#0.#0");

}  // namespace

TfatKarZararFrm::TfatKarZararFrm(QWidget* parent) : TminiDialog(parent), kzQ(new TQuery(nullptr, this))
{
    setObjectName(QStringLiteral("TfatKarZararFrm"));
    setWindowTitle(QStringLiteral("Kar Zarar Analizi"));
    myPanel->SetHeader(QStringLiteral("Kar Zarar Analizi"));
    myPanel->SetRemark(QStringLiteral("Maliyet ve Alış/Satış Fiyatlarına Göre Kar Zarar Analizi"));
    SetHeaderImageIndex(62);
    kzQ->setObjectName(QStringLiteral("kzQ"));
    if (GetDataMod())
        SetConnection(kzQ);
    auto* layout = new QVBoxLayout(ClientArea());
    layout->setContentsMargins(0, 0, 0, 0);
    kzGrid = new TcxGrid(ClientArea());
    kzGrid->setObjectName(QStringLiteral("kzGrid"));
    layout->addWidget(kzGrid);
    const struct {
        const char* field;
        const char* caption;
        int width;
    } columns[] = {
        {"STOKKODU", "Stok Kodu", 80},     {"CINSI", "Cinsi", 160},           {"MIKTARI", "Miktarı", 60},
        {"BIRIMADI", "Birim", 50},         {"FIYATI", "Fiyatı", 70},          {"TUTARI", "Tutarı", 80},
        {"MALIYET", "Maliyet", 70},        {"MALIYETTUTARI", "Maliyet Tutarı", 90}, {"KAR", "Kar", 80},
        {"KARORANI", "Kar Oranı", 80},     {"GERKARORANI", "Ger. Kar Oranı", 110}, {"NETFIYATI", "İskontolu Fiyatı", 115},
        {"NETTUTARI", "İskontolu Tutarı", 115}, {"ISKONTO", "İskonto Toplamı", 115},
    };
    for (const auto& column : columns)
        kzGrid->AddColumn(QLatin1String(column.field), QString::fromUtf8(column.caption), column.width);
    for (const char* field : {"TUTARI", "MALIYETTUTARI", "KAR", "ISKONTO", "NETTUTARI"})
        kzGrid->SetFooterSummary(QLatin1String(field), GridSummaryKind::Sum, kAmount);
    kzGrid->SetShowFooter(true);
    kzGrid->SetDataSet(kzQ);
    // Hooked before any select runs, so every opening of kzQ computes the footer margin again.
    kzQ->AfterOpen = [this](TDataSet&) { kzQAfterGetRecords(); };
    resize(1340, 460);
}

TfatKarZararFrm::~TfatKarZararFrm()
{
    // Closed while the grid is still there; as Qt children, the query and the grid are destroyed
    // after this body.
    kzQ->Close();
}

QString TfatKarZararFrm::GetKarZararSQL()
{
    return KarZararSQL(*Table(), FTableName, FMTableName, FWhere);
}

void TfatKarZararFrm::FormShow()
{
    TminiDialog::FormShow();
    // Without a lines table or a data module there is nothing to select, and the dialog shows an
    // empty grid.
    if (FTableName.isEmpty() || !GetDataMod())
        return;
    // A failing select leaves the grid empty; the data module has shown its box.
    if (RunWindowSelects([this] { GetDataMod()->openQuery(GetKarZararSQL(), kzQ); }))
        GetDataMod()->AssignFloatFieldFormat(kzQ, kAmount);
    kzGrid->LayoutChanged();
}

void TfatKarZararFrm::kzQAfterGetRecords()
{
    double kar = 0;
    double maliyet = 0;
    // Null amounts are skipped, so they count as 0 in both sums. The walk moves the query's own
    // cursor, hence the return to the first row afterwards.
    for (kzQ->First(); !kzQ->Eof(); kzQ->Next()) {
        if (const TField& f = kzQ->FieldByName(QStringLiteral("KAR")); !f.IsNull())
            kar += f.AsFloat();
        if (const TField& f = kzQ->FieldByName(QStringLiteral("MALIYETTUTARI")); !f.IsNull())
            maliyet += f.AsFloat();
    }
    kzQ->First();
    // The margin comes from the two sums. Profits of 10 and 90 on costs of 100 and 300 go in as
    // 100 and 400, so larger lines weigh more than in an average of the lines' margins.
    FGerKarOrani = GerKarOrani(kar, maliyet);
    // The footer shows the document's margin, not a sum of the lines' margins.
    kzGrid->SetFooterSummary(QStringLiteral("GERKARORANI"), GridSummaryKind::Count,
                             u'\'' + FormatFloat(kAmount, FGerKarOrani) + u'\'');
}

void ShowKarZarar(const QString& tableName, const QString& headerJoin, const QString& where)
{
    TfatKarZararFrm form(MainForm());
    // The fragments have to be set before RunDialog, because FormShow reads them to build the
    // select.
    form.FTableName = tableName;
    form.FMTableName = headerJoin;
    form.FWhere = where;
    Presenter().RunDialog(form);
}

}  // namespace zd
