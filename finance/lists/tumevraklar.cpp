/*
 * Builds the read-only window over all portfolio documents and opens a document's details from it.
 * The constructor lays out the banded grid and attaches the still closed query; FormShow then
 * supplies the connection and the SQL. When the query opens, its AfterOpen handler sets the amount
 * format and fills in the due months. The F4 key and the button share one action, which moves the
 * query to the focused grid row before it reads the document's kind and key.
 */
#include "finance/lists/tumevraklar.h"

#include "finance/lists/finanslistsql.h"
#include "finance/lists/portfoylist.h"
#include "framework/operations/evrakdetay.h"
#include "framework/messages/zdcomp.h"
#include "platform/db/query.h"
#include "platform/ui/cxgrid.h"
#include "platform/ui/gridbands.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace zd {

TtumEvraklarDlg::TtumEvraklarDlg(QWidget* parent)
    : TminiDialog(parent),
      evrakQ(new TQuery(nullptr, this)),
      evrakGrid(new TcxGrid(ClientArea())),
      cmdEvrakDetay(new QAction(QStringLiteral("Evra Detayları"), this)),
      evrakDetayButton(new QPushButton(QStringLiteral("Evra Detayları"), ClientArea()))
{
    setObjectName(QStringLiteral("TtumEvraklarDlg"));
    setWindowTitle(QStringLiteral("Tüm Evraklar"));
    myPanel->SetHeader(QStringLiteral("Tüm Evraklar"));
    myPanel->SetRemark(QStringLiteral("Bugüne Kadar Girişi Yapılan Tüm Evraklar"));
    resize(1180, 600);
    evrakQ->setObjectName(QStringLiteral("evrakQ"));
    evrakGrid->setObjectName(QStringLiteral("evrakGrid"));
    cmdEvrakDetay->setObjectName(QStringLiteral("cmdEvrakDetay"));
    cmdEvrakDetay->setShortcut(QKeySequence(Qt::Key_F4));
    cmdEvrakDetay->setShortcutContext(Qt::WindowShortcut);
    // The F4 shortcut takes effect only once the action belongs to a widget; without this line
    // just the button would work.
    addAction(cmdEvrakDetay);
    connect(cmdEvrakDetay, &QAction::triggered, this, &TtumEvraklarDlg::cmdEvrakDetayExecute);
    connect(evrakDetayButton, &QPushButton::clicked, cmdEvrakDetay, &QAction::trigger);

    // Captions may repeat between bands because columns are found by field name: "Firma Kodu" is
    // GFIRMAKODU for the giving side and CFIRMAKODU for the receiving side.
    const struct {
        const char* band;
        QList<std::pair<const char*, const char*>> columns;
    } bands[] = {
        {"Evrak",
         {{"EvrakTipi", "Evrak"},
          {"EDURUM", "Durum"},
          {"PORTFOYNO", "Portfoy No"},
          {"VADE", "Vade"},
          {"VADEAY", "Ay"},
          {"VADEYIL", "Yıl"},
          {"TUTARI", "Tutarı"},
          {"PARABIRIMI", "P.B."}}},
        {"Ciro Eden", {{"GIRISTARIHI", "Giriş Tarihi"}, {"GFIRMAKODU", "Firma Kodu"}, {"GFIRMAADI", "Firma Adı"}}},
        {"Ciro Edilen", {{"TARIH", "Çıkış Tarihi"}, {"CFIRMAKODU", "Firma Kodu"}, {"CFIRMAADI", "Firma Adı"}}},
    };
    for (const auto& band : bands) {
        const int index = evrakGrid->AddBand(QString::fromUtf8(band.band));
        for (const auto& [field, caption] : band.columns) {
            GridColumn& column = evrakGrid->AddColumn(QLatin1String(field), QString::fromUtf8(caption), 76);
            // AddBand returned this index; it ties the column to the band heading above it.
            column.band = index;
            column.readOnly = true;
        }
    }
    // Runs after the columns exist, because they are looked up by name, and widens the dates from
    // the common 76 to 84.
    for (const char* date : {"VADE", "GIRISTARIHI", "TARIH"}) {
        GridColumn& column = evrakGrid->View().columns[evrakGrid->ColumnIndex(QLatin1String(date))];
        column.displayFormat = QStringLiteral("dd.mm.yyyy");
        column.width = 84;
    }
    GridColumn& amount = evrakGrid->View().columns[evrakGrid->ColumnIndex(QStringLiteral("TUTARI"))];
    amount.displayFormat = QStringLiteral("#,#0.#0");
    amount.alignment = Qt::AlignRight | Qt::AlignVCenter;
    evrakGrid->SetFooterSummary(QStringLiteral("TUTARI"), GridSummaryKind::Sum, QStringLiteral("#,#0.#0"));
    evrakGrid->SetFooterSummary(QStringLiteral("PORTFOYNO"), GridSummaryKind::Count, QStringLiteral("#,#0 Adet"));
    // The amount is summed per group as well as in the grid footer, so grouping by month or year
    // shows subtotals.
    evrakGrid->View().groupSummaries.append({QStringLiteral("TUTARI"), GridSummaryKind::Sum, QStringLiteral("#,#0.#0")});
    evrakGrid->View().showGroupFooters = true;
    evrakGrid->SetShowFooter(true);
    evrakGrid->SetEditable(false);
    QFont bold = evrakGrid->BandHeader()->font();
    bold.setBold(true);
    evrakGrid->BandHeader()->setFont(bold);
    evrakGrid->SetDataSet(evrakQ);

    auto* layout = new QVBoxLayout(ClientArea());
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(evrakGrid, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(evrakDetayButton);
    buttons->addStretch();
    layout->addLayout(buttons);
    // Set before the first opening, which happens in FormShow; an opening without it would leave
    // the due months unfilled. The amount field is looked up with FindField so that a result
    // lacking it is tolerated.
    evrakQ->AfterOpen = [](TDataSet& d) {
        if (TField* tutari = d.FindField(QStringLiteral("TUTARI")))
            tutari->SetDisplayFormat(QStringLiteral("#,#0.#0"));
        FillDueMonths(d);
    };
}

void TtumEvraklarDlg::FormShow()
{
    TminiDialog::FormShow();
    cancelButton->setVisible(false);
    // An open query is left alone, so showing the window again keeps its rows. Without a data
    // module the list stays empty instead of failing.
    if (!evrakQ->Active() && GetDataMod()) {
        SetConnection(evrakQ);
        // Due date first; the month follows from it.
        OpenSQL(TumEvraklarSQL() + QStringLiteral(" Order By E.VADE"), evrakQ);
    }
}

void TtumEvraklarDlg::cmdEvrakDetayExecute()
{
    const int record = evrakGrid->FocusedRecord();
    // Nothing is focused in an empty grid, and FocusedRecord is then negative.
    if (!evrakQ->Active() || record < 0)
        return;
    // Grid records count from 0 and RecNo from 1, so the first row, record 0, becomes RecNo 1.
    // Without this move the fields below could belong to another row.
    evrakQ->SetRecNo(record + 1);
    ShowEvrakDetay(evrakQ->FieldByName(QStringLiteral("ISLEM")).AsInteger(),
                   evrakQ->FieldByName(QStringLiteral("EVRAKID")).AsInteger());
}

}  // namespace zd
