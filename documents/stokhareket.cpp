/*
 * Shows the stock movements of one card in a modal dialog. ShowStokHareket sets the card and
 * account on the form and runs it; FormShow then fills the labels, has the main window's TSQLBase
 * object build and open the select on stQ, and lets the same object calculate the running stock.
 * The grid is bound to stQ from construction on, so it needs only a refresh at the end.
 */
#include "documents/stokhareket.h"

#include "documents/satiraracsql.h"
#include "documents/selectfailure.h"
#include "framework/data/basedatamod.h"
#include "framework/data/basetable.h"
#include "framework/mainwindow/commonmain.h"
#include "framework/mainwindow/mainwindowhooks.h"
#include "framework/messages/presenter.h"
#include "framework/messages/zdcomp.h"
#include "masterdata/sqlbase/dbsqls.h"
#include "platform/db/dberror.h"
#include "platform/db/query.h"
#include "platform/ui/cxgrid.h"

#include <QFormLayout>
#include <QLabel>
#include <QVBoxLayout>
#include <memory>

namespace zd {

namespace {

const QString kQuantity = QStringLiteral("#,#0.##0");

}  // namespace

TstokHareketFrm::TstokHareketFrm(QWidget* parent) : TminiDialog(parent), stQ(new TQuery(nullptr, this))
{
    setObjectName(QStringLiteral("TstokHareketFrm"));
    setWindowTitle(QStringLiteral("Stok Hareketleri"));
    myPanel->SetHeader(QStringLiteral("Stok Hareketleri"));
    SetHeaderImageIndex(371);
    stQ->setObjectName(QStringLiteral("stQ"));
    if (GetDataMod())
        SetConnection(stQ);
    auto* layout = new QVBoxLayout(ClientArea());
    layout->setContentsMargins(0, 0, 0, 0);
    auto* labels = new QFormLayout;
    sLabel = new QLabel(QStringLiteral("Bilinmiyor"), ClientArea());
    sLabel->setObjectName(QStringLiteral("sLabel"));
    cLabel = new QLabel(QStringLiteral("Tüm Firmalar"), ClientArea());
    cLabel->setObjectName(QStringLiteral("cLabel"));
    labels->addRow(QStringLiteral("Stok :"), sLabel);
    labels->addRow(QStringLiteral("Firma :"), cLabel);
    layout->addLayout(labels);
    stGrid = new TcxGrid(ClientArea());
    stGrid->setObjectName(QStringLiteral("stGrid"));
    layout->addWidget(stGrid, 1);
    const struct {
        const char* field;
        const char* caption;
        int width;
    } columns[] = {
        {"TARIH", "Tarih", 90},         {"BELGENO", "Belge No", 90}, {"ISLEM", "İşlem", 120}, {"FIRMAADI", "Firma Adı", 180},
        {"GIREN", "Giren", 80},         {"CIKAN", "Çıkan", 80},      {"DURUM", "Depo", 80},
    };
    for (const auto& column : columns)
        stGrid->AddColumn(QLatin1String(column.field), QString::fromUtf8(column.caption), column.width);
    stGrid->View().columns[stGrid->ColumnIndex(QStringLiteral("TARIH"))].displayFormat = QStringLiteral("dd.mm.yyyy");
    for (const char* field : {"GIREN", "CIKAN"})
        stGrid->SetFooterSummary(QLatin1String(field), GridSummaryKind::Sum, kQuantity);
    stGrid->SetShowFooter(true);
    stGrid->SetDataSet(stQ);
    resize(760, 460);
}

void TstokHareketFrm::FormShow()
{
    TminiDialog::FormShow();
    // A failing select leaves the grid empty; its box has been shown once.
    RunWindowSelects([this] {
        ShowLabels();
        // Without a builder the labels are still filled and the grid stays empty; this return does
        // not count as a failure.
        if (!MainHooks().newSQLBase)
            return;
        // The hook hands over ownership, and the object has to live until CalcStokDurumu below has
        // finished.
        const std::unique_ptr<QObject> base = MainHooks().newSQLBase();
        auto* sqlBase = qobject_cast<TSQLBase*>(base.get());
        if (!sqlBase)
            return;
        QString where = QStringLiteral("STOKKARTNO = ") + QString::number(FStokKartNo);
        // Both 0 and -1 leave the account out of the condition, which gives the movements with
        // every account.
        if (FCariID > 0)
            where += QStringLiteral(" AND CARIID = ") + QString::number(FCariID);
        try {
            sqlBase->CreateStokDurumuQuery(*stQ, where);
        } catch (const DbError& error) {
            // The rethrown error ends up in RunWindowSelects, which stays silent if it was already
            // reported and otherwise shows the box itself.
            if (error.Reported() || !GetDataMod())
                throw;
            // The builder opens the select itself; the data module runs it again to report
            // the failure with its SQL.
            GetDataMod()->openQuery(stQ->SQLText(), stQ);
        }
        // Works on the rows just opened, so it must follow the query; a rethrown error skips it.
        sqlBase->CalcStokDurumu(*stQ);
    });
    stGrid->LayoutChanged();
}

void TstokHareketFrm::ShowLabels()
{
    TBaseDataModule* dm = GetDataMod();
    // Without a card the account is not looked up either, and both labels keep the texts set in
    // the constructor.
    if (FStokKartNo <= 0 || !dm)
        return;
    TQuery q;
    dm->openQuery(StokEtiketSQL(*Table(), FStokKartNo), &q);
    if (!q.IsEmpty())
        sLabel->setText(q.FieldByName(QStringLiteral("STOKKODU")).AsString() + QStringLiteral(" ( ") +
                        q.FieldByName(QStringLiteral("CINSI")).AsString() + QStringLiteral(" )"));
    // This also runs for -1; when no account row is found, the label keeps "Tüm Firmalar".
    dm->openQuery(CariEtiketSQL(*Table(), FCariID), &q);
    if (!q.IsEmpty())
        cLabel->setText(q.FieldByName(QStringLiteral("FIRMAKODU")).AsString() + QStringLiteral(" ( ") +
                        q.FieldByName(QStringLiteral("FIRMAADI")).AsString() + QStringLiteral(" )"));
    dm->closeQ(&q);
}

void ShowStokHareket(int stokKartNo, int cariId)
{
    TstokHareketFrm form(MainForm());
    // Both values must be set before the dialog runs, because FormShow builds its condition from
    // them.
    form.FStokKartNo = stokKartNo;
    form.FCariID = cariId;
    Presenter().RunDialog(form);
}

}  // namespace zd
