/*
 * Shows an account's credit and debit by month on two tabs, each with a grid beside a line chart,
 * all reading the one query hesapQ. The constructor creates a temporary work table and prepares it
 * for the twelve months; FormShow brings in the account's totals and opens the query; the
 * destructor closes the query and drops the table. ShowHesapDetay has to set the account number
 * and caption before the dialog runs, because FormShow reads them.
 */
#include "masterdata/accounts/hesapdetay.h"

#include "framework/data/basedatamod.h"
#include "framework/data/basetable.h"
#include "framework/mainwindow/commonmain.h"
#include "framework/messages/presenter.h"
#include "framework/messages/zdcomp.h"
#include "masterdata/accounts/carikartlarsql.h"
#include "platform/db/query.h"
#include "platform/ui/cxgrid.h"
#include "platform/ui/dbchart.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace zd {

namespace {

constexpr int kHesapDetayImage = 113;
const QString kTable = QStringLiteral("HESAPDETAY");

// A page of the month table beside its chart, over the credit and debit fields given.
QWidget* MonthPage(QWidget* parent, TQuery* query, TcxGrid*& grid, TDBChart*& chart, const char* alacak,
                   const char* borc, const QString& alacakSeries, const QString& borcSeries)
{
    // The page is the Qt parent of both controls and deletes them; grid and chart merely hand the
    // pointers back to the caller's members.
    auto* page = new QWidget(parent);
    auto* layout = new QHBoxLayout(page);
    grid = new TcxGrid(page);
    grid->SetDataSet(query);
    grid->AddColumn(QStringLiteral("AY"), QStringLiteral("Ay"), 40);
    for (const auto& [field, caption] : {std::pair{alacak, "Alacak"}, std::pair{borc, "Borç"}}) {
        GridColumn& column = grid->AddColumn(QLatin1String(field), QString::fromUtf8(caption), 100);
        column.displayFormat = QStringLiteral("#,#0.#0");
        column.alignment = Qt::AlignRight;
    }
    grid->LayoutChanged();
    grid->SetShowGroupBox(false);
    grid->setFixedWidth(280);
    layout->addWidget(grid);
    chart = new TDBChart(page);
    chart->SetValueFormat(QStringLiteral("#,##0.#0"));
    chart->SetAxisTitles(QStringLiteral("Ay"), QStringLiteral("Tutar"));
    // Both series take AY as their horizontal value, so credit and debit of a month stand above
    // the same point.
    chart->AddLineSeries(alacakSeries, QStringLiteral("AY"), QLatin1String(alacak));
    chart->AddLineSeries(borcSeries, QStringLiteral("AY"), QLatin1String(borc));
    chart->SetDataSet(query);
    layout->addWidget(chart, 1);
    return page;
}

}  // namespace

ThesapDetayForm::ThesapDetayForm(QWidget* parent)
    : TminiDialog(parent), captionLabel(new QLabel(ClientArea())), pages(new QTabWidget(ClientArea())),
      hesapQ(new TQuery(GetDataMod() ? &GetDataMod()->conn() : nullptr, this))
{
    setObjectName(QStringLiteral("hesapDetayForm"));
    setWindowTitle(QStringLiteral("Cari Kart Hesap Özeti"));
    myPanel->SetHeader(QStringLiteral("Hesap Özeti"));
    myPanel->SetRemark(QStringLiteral("Müşteri Hesap Özeti"));
    SetHeaderImageIndex(kHesapDetayImage);
    okButton->setText(QStringLiteral("Kapat"));
    cmdOK->setText(QStringLiteral("Kapat"));
    cancelButton->setVisible(false);
    hesapQ->setObjectName(QStringLiteral("hesapQ"));
    captionLabel->setObjectName(QStringLiteral("captionLabel"));
    QFont bold = captionLabel->font();
    bold.setBold(true);
    captionLabel->setFont(bold);
    pages->setObjectName(QStringLiteral("pages"));
    pages->addTab(MonthPage(pages, hesapQ, bakiyeGrid, bakiyeChart, "ALACAK", "BORC", QStringLiteral("Alacak"),
                            QStringLiteral("Borç")),
                  QStringLiteral("Bakiye Özeti"));
    pages->addTab(MonthPage(pages, hesapQ, tlBakiyeGrid, tlBakiyeChart, "TLALACAK", "TLBORC",
                            QStringLiteral("TL Alacak"), QStringLiteral("TL Borç")),
                  QStringLiteral("TL Bakiye Özeti"));
    bakiyeGrid->setObjectName(QStringLiteral("bakiyeGrid"));
    tlBakiyeGrid->setObjectName(QStringLiteral("tlBakiyeGrid"));
    auto* layout = new QVBoxLayout(ClientArea());
    layout->addWidget(captionLabel);
    layout->addWidget(pages, 1);
    resize(860, 520);

    // Without a table builder FTableName stays empty, and this is the sign by which FormShow and
    // the destructor skip the work table.
    if (!Table())
        return;
    // The work table is this window's own, so a nested summary never drops it.
    FTableName = GetTempTableName(kTable);
    Table()->FieldList().Reset();
    Table()->FieldList().AddField(QStringLiteral("AY"), ftInteger, fkData, 0, 0, QString(), true, true);
    for (const char* field : {"ALACAK", "BORC", "TLALACAK", "TLBORC"})
        Table()->FieldList().AddField(QLatin1String(field), ftFloat, fkData, 0, 0, QString(), true, true);
    CreateTempTable();
    // Running the statement for months 1 to 12 up front gives a month without movements its own
    // row, so it appears in the grid and the charts.
    for (int ay = 1; ay <= 12; ++ay)
        ExecSQL(HesapDetayAySQL(FTableName, ay));
}

ThesapDetayForm::~ThesapDetayForm()
{
    // The query reads the work table, and SQLite refuses to drop a table while a statement is
    // still reading it, so the close comes first.
    hesapQ->Close();
    if (!FTableName.isEmpty())
        DropTempTable(kTable);
}

void ThesapDetayForm::FormShow()
{
    TminiDialog::FormShow();
    captionLabel->setText(FCariCaption);
    if (FTableName.isEmpty() || !hesapQ->GetConnection())
        return;
    // The default of -1 means no account: the totals are skipped and the window shows the months
    // as the constructor prepared them.
    if (FCariID >= 0)
        ExecSQL(HesapDetayToplamSQL(FTableName, FCariID));
    // Closed and opened again after the totals are written, so that the grids and charts load the
    // updated rows.
    hesapQ->Close();
    hesapQ->SetSQLText(HesapDetaySQL(FTableName));
    hesapQ->Open();
}

void ShowHesapDetay(int cariId, const QString& caption)
{
    // The dialog lives on the stack, so its destructor drops the work table when this function
    // returns, before the main window that is its parent can delete it.
    ThesapDetayForm form(MainForm());
    form.FCariID = cariId;
    form.FCariCaption = caption;
    Presenter().RunDialog(form);
}

}  // namespace zd
