#include "masterdata/userdata/userfieldsform.h"

#include "framework/data/basedatamod.h"
#include "framework/data/basetable.h"
#include "framework/mainwindow/commonmain.h"
#include "framework/messages/messages.h"
#include "framework/records/sqlnames.h"
#include "framework/records/userfields.h"
#include "masterdata/userdata/usermodules.h"
#include "platform/db/query.h"
#include "platform/ui/imagelist.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace zd {

namespace {
constexpr int kCloseImage = 10;
const QString kPivotTable = QStringLiteral("USERTABLE");
const QString kPivotIndex = QStringLiteral("IXUSERFIELDSINDEX");
}  // namespace

TuserFieldsForm::TuserFieldsForm(QWidget* parent)
    : TminiForm(parent), mainQ(new TQuery(nullptr, this)), grid(new TcxGrid(this)),
      kapatBtn(new QPushButton(QStringLiteral("Kapat"), this))
{
    setObjectName(QStringLiteral("userFieldsForm"));
    const TCommonMainForm* main = GetMainForm();
    const TUserFieldNames names;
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
    if (!dm || !Table() || !UserFieldsModule(FModulID, *Table(), &settings))
        return;
    setWindowTitle(settings.caption);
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
        grid->View().columns.clear();
        AddFlaggedColumns(*grid, FFields, FCaptions);
    } catch (const std::exception& error) {
        ShowErrorBox(QStringLiteral("Hata"), QString::fromUtf8(error.what()));
    }
}

QString TuserFieldsForm::RecordsSQL() const
{
    return QStringLiteral("Select ") + FSQL + QStringLiteral(" from ") + FTableName + QStringLiteral(" T \r") + FJoinTable +
           QStringLiteral("\r LEFT OUTER JOIN ") + FTempTableName + QStringLiteral(" A ") +
           (Table() ? Table()->WithIndex(m_indexName) : QString()) + QStringLiteral(" ON T.KARTNO = A.KARTNO \r") + FWhere;
}

// One text column per definition; a name that is no identifier stays out, with its box.
void TuserFieldsForm::BuildPivot()
{
    TBaseDataModule& dm = *GetDataMod();
    TBaseTable& builder = *Table();
    CheckSqlName(FUserFieldsTableName);
    const TUserFieldNames names;
    const ResultSet definitions = dm.conn().Fetch(QStringLiteral("Select SIRANO, BASLIK, ALANADI from %1 WHERE MODULID = %2 ORDER BY SIRANO")
                                                      .arg(FUserFieldsTableName)
                                                      .arg(FModulID));
    GetTempTableName(kPivotTable);
    m_tempBareName = builder.TableName();
    FTempTableName = builder.QualifiedTableName();
    const QString indexedTable = builder.FullTableName();
    m_indexName = kPivotIndex + m_tempBareName.mid(kPivotTable.size());
    TBaseFieldList& fields = builder.FieldList();
    fields.Reset();
    fields.AddField(QStringLiteral("KARTNO"), ftInteger, fkData, 0, 0, QString(), true, true);
    QStringList columns{QStringLiteral("KARTNO")};
    QString pivot = QStringLiteral("Select KARTNO");
    for (const QVariantList& row : definitions.rows) {
        const QString name = row[2].toString();
        if (const QString error = UserFieldNameError(name); !error.isEmpty()) {
            ShowErrorBox(QStringLiteral("Hatalı Kullanıcı Tanımlı Alan"), error);
            continue;
        }
        const QString column = QStringLiteral("USER") + name;
        fields.AddField(column, ftString, fkData, 50, 0, QString(), true, true);
        columns << column;
        pivot += QStringLiteral(",\rmax(case when SIRANO = %1 then DEGER end) AS %2").arg(row[0].toInt()).arg(column);
        FSQL += QStringLiteral(", A.") + column;
        FFields += QStringLiteral(";") + column;
        FCaptions += QStringLiteral(";") + row[1].toString();
    }
    CreateTempTable();
    fields.Reset();
    dm.conn().Execute(QStringLiteral("INSERT INTO ") + FTempTableName + u'(' + columns.join(u',') + QStringLiteral(") ") + pivot +
                      QStringLiteral("\rFROM(Select A.BASLIK, A.SIRANO, D.KARTNO, D.DEGER ") + QStringLiteral(" from ") +
                      names.dataTable + QStringLiteral(" D ") + builder.WithIndex(names.dataIndex) +
                      QStringLiteral("  LEFT OUTER JOIN ") + FUserFieldsTableName + QStringLiteral(" A ") +
                      builder.WithIndex(FUserFieldsIndexName) +
                      QStringLiteral(" ON A.MODULID = D.MODULID AND A.SIRANO = D.SIRANO ") +
                      QStringLiteral(" WHERE A.MODULID = %1 ) AS A GROUP BY KARTNO").arg(FModulID));
    dm.conn().Execute(builder.CreateIndexText(m_indexName, indexedTable, QStringLiteral("KARTNO")));
}

void TuserFieldsForm::done(int result)
{
    TminiForm::done(result);
    DropPivot();
}

void TuserFieldsForm::DropPivot()
{
    if (m_tempBareName.isEmpty())
        return;
    grid->SetDataSet(nullptr);
    mainQ->Close();
    DropTempTable(kPivotTable);
    m_tempBareName.clear();
}

void ShowUserFields(int ModulID)
{
    TuserFieldsForm form(MainForm());
    form.FModulID = ModulID;
    Presenter().RunDialog(form);
}

}  // namespace zd
