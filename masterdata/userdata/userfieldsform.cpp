/*
 * Shows a module's cards with their user fields as extra grid columns. On show, the module
 * settings are loaded, the pivot work table is built and its columns are appended to the select,
 * field and caption lists; only then is the query opened and the grid filled. The work table lasts
 * as long as the window is open and is dropped on closing, or by the destructor if that did not
 * happen.
 */
#include "masterdata/userdata/userfieldsform.h"

#include "framework/data/basedatamod.h"
#include "framework/data/basetable.h"
#include "framework/mainwindow/commonmain.h"
#include "framework/messages/messages.h"
#include "framework/records/userfields.h"
#include "masterdata/userdata/userpivot.h"
#include "platform/db/query.h"
#include "platform/ui/imagelist.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace zd {

namespace {
constexpr int kCloseImage = 10;
const QString kPivotTable = QStringLiteral("USERTABLE");
}  // namespace

TuserFieldsForm::TuserFieldsForm(QWidget* parent)
    : TminiForm(parent), mainQ(new TQuery(nullptr, this)), grid(new TcxGrid(this)),
      kapatBtn(new QPushButton(QStringLiteral("Kapat"), this))
{
    setObjectName(QStringLiteral("userFieldsForm"));
    const TCommonMainForm* main = GetMainForm();
    const TUserFieldNames names;
    // A table name set on the main form wins over the default one; the index name is the default
    // in either case.
    FUserFieldsTableName = main && !main->UserFieldsTableName.isEmpty() ? main->UserFieldsTableName : names.fieldsTable;
    FUserFieldsIndexName = names.fieldsIndex;
    grid->setObjectName(QStringLiteral("grid"));
    kapatBtn->setObjectName(QStringLiteral("kapatBtn"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(grid, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(kapatBtn);
    layout->addLayout(buttons);
    connect(kapatBtn, &QPushButton::clicked, this, &QDialog::accept);
    resize(900, 560);
}

TuserFieldsForm::~TuserFieldsForm()
{
    // Covers a window destroyed without passing through done; after a normal close this call finds
    // an empty name and does nothing.
    DropPivot();
}

void TuserFieldsForm::FormShow()
{
    TminiForm::FormShow();
    const TCommonMainForm* main = GetMainForm();
    if (main && main->MainImages16 && main->MainImages16->Count() > kCloseImage)
        kapatBtn->setIcon(main->MainImages16->Icon(kCloseImage));
    TBaseDataModule* dm = GetDataMod();
    TUserFieldsModule settings;
    // A module outside 1 to 4, such as the initial -1, ends here and leaves the window without
    // records.
    if (!dm || !Table() || !UserFieldsModule(FModulID, *Table(), &settings))
        return;
    setWindowTitle(settings.caption);
    // These are assigned afresh before BuildPivot appends to them, so pivot columns do not pile up
    // over repeated shows.
    FTableName = settings.tableName;
    FJoinTable = settings.joinTable;
    FWhere = settings.where;
    FSQL = settings.sql;
    FFields = settings.fields;
    FCaptions = settings.captions;
    try {
        BuildPivot();
        mainQ->SetConnection(&dm->conn());
        mainQ->SetKeyFields(QStringLiteral("ID"));
        mainQ->SetReadOnly(true);
        OpenSQL(RecordsSQL(), mainQ);
        grid->SetDataSet(mainQ);
        // AddFlaggedColumns leaves existing columns alone, so they are cleared for its order,
        // captions and visibility to apply.
        grid->View().columns.clear();
        AddFlaggedColumns(*grid, FFields, FCaptions);
    } catch (const std::exception& error) {
        ShowErrorBox(QStringLiteral("Hata"), QString::fromUtf8(error.what()));
    }
}

QString TuserFieldsForm::RecordsSQL() const
{
    if (!Table())
        return QString();
    return UserFieldsRecordsSQL(*Table(), {QString(), FTableName, FJoinTable, FWhere, FSQL, FFields, FCaptions}, m_pivot);
}

// User-field columns come last, captioned as defined.
void TuserFieldsForm::BuildPivot()
{
    TUserFieldNames names;
    names.fieldsTable = FUserFieldsTableName;
    names.fieldsIndex = FUserFieldsIndexName;
    GetTempTableName(kPivotTable);
    // The name is taken from the builder right after GetTempTableName and before the pivot is
    // built, so DropPivot still has something to drop if building throws.
    m_pivotName = Table()->TableName();
    m_pivot = BuildUserFieldsPivot(GetDataMod()->conn(), *Table(), names, FModulID, [](const QString& error) {
        ShowErrorBox(QStringLiteral("Hatalı Kullanıcı Tanımlı Alan"), error);
    });
    FTempTableName = m_pivot.table;
    // The three lists grow in step. A field F1 captioned "Renk" adds ", A.F1", ";F1" and ";Renk";
    // having no flag, it is visible.
    for (qsizetype i = 0; i < m_pivot.fields.size(); ++i) {
        FSQL += QStringLiteral(", A.") + m_pivot.fields[i];
        FFields += u';' + m_pivot.fields[i];
        FCaptions += u';' + m_pivot.captions[i];
    }
}

void TuserFieldsForm::done(int result)
{
    TminiForm::done(result);
    DropPivot();
}

void TuserFieldsForm::DropPivot()
{
    if (m_pivotName.isEmpty())
        return;
    // The grid lets go of the query and the query closes before the drop, so neither still reads
    // the table when it goes.
    grid->SetDataSet(nullptr);
    mainQ->Close();
    DropTempTable(kPivotTable);
    m_pivotName.clear();
}

void ShowUserFields(int ModulID)
{
    TuserFieldsForm form(MainForm());
    // Must be set before the dialog runs, since FormShow chooses the settings by it.
    form.FModulID = ModulID;
    Presenter().RunDialog(form);
}

}  // namespace zd
