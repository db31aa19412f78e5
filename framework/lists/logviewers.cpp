/*
 * Two dialogs that show the log in a grid. Their constructors lay out the grid and its columns
 * over a query that has no connection or statement yet; the rows come when the dialog is shown, as
 * FormShow hands OpenLog a function that builds the SQL. OpenLog finds the connection, the builder
 * and the name of the main database, then opens the query. The module and record numbers must
 * therefore be set between construction and RunDialog, as the two Show functions do.
 */
#include "framework/lists/logviewers.h"

#include "framework/commands/stdconst.h"
#include "framework/core/appoptions.h"
#include "framework/data/basedatamod.h"
#include "framework/data/basetable.h"
#include "framework/lists/logstatements.h"
#include "framework/mainwindow/commonmain.h"
#include "framework/messages/presenter.h"
#include "framework/messages/zdcomp.h"
#include "framework/records/attachments.h"
#include "platform/db/query.h"
#include "platform/ui/cxgrid.h"

#include <QPushButton>
#include <QVBoxLayout>

namespace zd {

namespace {

// The module history's rows with the module's caption computed for each.
class TModulLogQuery : public TQuery {
public:
    using TQuery::TQuery;

protected:
    // Runs the statement as usual, then widens the result by a column the SQL does not select.
    // Each row gets exactly one more value, an empty text if there is no MODUL column, so rows and
    // columns stay equally long.
    ResultSet InternalOpen() override
    {
        ResultSet result = TQuery::InternalOpen();
        int modul = -1;
        // Case is ignored, so the column is still found when a server reports its names folded to
        // lower case.
        for (int i = 0; i < result.columns.size(); ++i)
            if (result.columns[i].name.compare(QStringLiteral("MODUL"), Qt::CaseInsensitive) == 0)
                modul = i;
        ColumnInfo column;
        column.name = QStringLiteral("MODULADI");
        column.type = ftString;
        column.size = 32;
        result.columns << column;
        for (QVariantList& row : result.rows)
            row << (modul >= 0 ? ModulAdi(row.value(modul).toInt()) : QString());
        return result;
    }
};

TcxGrid* LogGrid(TminiDialog& dialog, TQuery* query)
{
    auto* layout = new QVBoxLayout(dialog.ClientArea());
    layout->setContentsMargins(0, 0, 0, 0);
    auto* grid = new TcxGrid(dialog.ClientArea());
    grid->setObjectName(QStringLiteral("logGrid"));
    grid->SetDataSet(query);
    layout->addWidget(grid);
    // The dialog returns nothing to choose between: both Show functions ignore how it was closed.
    dialog.cancelButton->hide();
    return grid;
}

// Opens the statement on the data module's connection; SQLite reaches the users of the
// main database through its attached file.
void OpenLog(TminiDialog& dialog, TQuery& query, const std::function<QString(const TBaseTable&, bool, const QString&)>& sql)
{
    TBaseDataModule* dm = dialog.GetDataMod();
    // Without a data module the query stays closed and the dialog shows no rows.
    if (!dm)
        return;
    const QString mainDatabase = dialog.Options() ? dialog.Options()->Database() : QString();
    // Has to come before Open, because the statement joins a table that lives in this other
    // database.
    AttachOtherDatabase(*dm, mainDatabase);
    const sserverType server = dm->ServerType();
    const std::unique_ptr<TBaseTable> builder = CreateTableBuilder(server);
    query.SetConnection(&dm->conn());
    query.SetSQLText(sql(*builder, server == ssMSSQL, mainDatabase));
    query.Open();
}

}  // namespace

TlogViewForm::TlogViewForm(QWidget* parent) : TminiDialog(parent)
{
    setObjectName(QStringLiteral("logViewForm"));
    setWindowTitle(QStringLiteral("İşlem Geçmişi"));
    myPanel->SetHeader(QStringLiteral("İşlem Geçmişi"));
    SetHeaderImageIndex(19);
    logQ = new TQuery(nullptr, this);
    logGrid = LogGrid(*this, logQ);
    logGrid->AddColumn(QStringLiteral("FULLNAME"), QStringLiteral("Kullanıcı"), 160);
    logGrid->AddColumn(QStringLiteral("TARIH"), QStringLiteral("Tarih"), 80).displayFormat = QStringLiteral("dd.mm.yyyy");
    // The same field a second time: the value holds date and time together, and the two display
    // formats split it.
    logGrid->AddColumn(QStringLiteral("TARIH"), QStringLiteral("Saat"), 70).displayFormat = QStringLiteral("hh:nn:ss");
    logGrid->AddColumn(QStringLiteral("ISLEM"), QStringLiteral("İşlem"), 130);
    resize(500, 380);
}

void TlogViewForm::FormShow()
{
    TminiDialog::FormShow();
    myPanel->SetRemark(ModulAdi(FModulID) + QStringLiteral(" için işlem geçmişi"));
    // The server flag is ignored: RecordLogSQL converts no times and so has no variant for SQL
    // Server.
    OpenLog(*this, *logQ, [this](const TBaseTable& builder, bool, const QString& mainDatabase) {
        return RecordLogSQL(builder, mainDatabase, FModulID, FKartNo);
    });
}

TislemLogFrm::TislemLogFrm(QWidget* parent) : TminiDialog(parent)
{
    setObjectName(QStringLiteral("islemLogFrm"));
    setWindowTitle(QStringLiteral("İşlem Geçmişleri"));
    myPanel->SetHeader(QStringLiteral("İşlemler Geçmişi"));
    myPanel->SetRemark(QStringLiteral("Kullanıcıların Yapmış Oldukları İşlemler"));
    SetHeaderImageIndex(33);
    // The derived query is needed for the MODULADI column below, which is computed after the
    // statement has run.
    logQ = new TModulLogQuery(nullptr, this);
    logGrid = LogGrid(*this, logQ);
    // TARIH and SAAT arrive as finished text from ModuleLogSQL, so these columns set no display
    // format.
    logGrid->AddColumn(QStringLiteral("TARIH"), QStringLiteral("Tarih"), 86);
    logGrid->AddColumn(QStringLiteral("SAAT"), QStringLiteral("Saat"), 70);
    logGrid->AddColumn(QStringLiteral("FULLNAME"), QStringLiteral("Kullanıcı"), 110);
    logGrid->AddColumn(QStringLiteral("MODULADI"), QStringLiteral("Modül"), 130);
    logGrid->AddColumn(QStringLiteral("ISLEM"), QStringLiteral("İşlem"), 120);
    logGrid->AddColumn(QStringLiteral("ACIKLAMA"), QStringLiteral("Açıklama/BelgeNo"), 200);
    resize(780, 460);
}

void TislemLogFrm::FormShow()
{
    TminiDialog::FormShow();
    OpenLog(*this, *logQ, [this](const TBaseTable& builder, bool msSQL, const QString& mainDatabase) {
        return ModuleLogSQL(builder, msSQL, mainDatabase, FModulID);
    });
}

void ShowLogView(int modul, int kartNo)
{
    TlogViewForm form(MainForm());
    form.FModulID = modul;
    form.FKartNo = kartNo;
    Presenter().RunDialog(form);
}

void ShowIslemLog(int modul)
{
    TislemLogFrm form(MainForm());
    form.FModulID = modul;
    Presenter().RunDialog(form);
}

}  // namespace zd
