/*
 * Shows a module's records in an upper grid and the user-table rows of the current record in a
 * lower one. ShowUserTableList sets the module number and runs the form; FormShow then looks up
 * the module's statements and opens both queries. From there a change of the current master row
 * reopens the detail query through OpenDetail. The search box filters the master grid alone, after
 * a short pause in typing.
 */
#include "masterdata/userdata/usertablelist.h"

#include "framework/data/basedatamod.h"
#include "framework/mainwindow/commonmain.h"
#include "framework/messages/messages.h"
#include "masterdata/userdata/usermodules.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/ui/imagelist.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QSplitter>
#include <QTimer>
#include <QVBoxLayout>

namespace zd {

namespace {
constexpr int kCloseImage = 10;
constexpr int kSearchDelayMs = 50;
const QString kFloatFormat = QStringLiteral("#,#0.#0");
}  // namespace

// The queries, search box, button and timer have the form as parent; the two grids start without
// one and are taken over by the splitter below.
TuserTableListFrm::TuserTableListFrm(QWidget* parent)
    : TminiForm(parent), mainQ(new TQuery(nullptr, this)), detayQ(new TQuery(nullptr, this)), mainGrid(new TcxGrid),
      detayGrid(new TcxGrid), aramaEdit(new QLineEdit(this)), kapatBtn(new QPushButton(QStringLiteral("Kapat"), this)),
      m_searchDelay(new QTimer(this))
{
    setObjectName(QStringLiteral("userTableListFrm"));
    setWindowTitle(QStringLiteral("Henüz Yapım Aşamasında"));
    mainGrid->setObjectName(QStringLiteral("mainGrid"));
    detayGrid->setObjectName(QStringLiteral("detayGrid"));
    aramaEdit->setObjectName(QStringLiteral("aramaEdit"));
    aramaEdit->setPlaceholderText(QStringLiteral("Aramak İçin Bir Kelime Yazın"));
    aramaEdit->setClearButtonEnabled(true);
    kapatBtn->setObjectName(QStringLiteral("kapatBtn"));
    auto* splitter = new QSplitter(Qt::Vertical, this);
    splitter->addWidget(mainGrid);
    splitter->addWidget(detayGrid);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(aramaEdit);
    layout->addWidget(splitter, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(kapatBtn);
    layout->addLayout(buttons);
    m_searchDelay->setSingleShot(true);
    m_searchDelay->setInterval(kSearchDelayMs);
    // Each change of the text starts the 50 ms countdown again, so a word typed quickly filters
    // the grid once, after its last letter.
    connect(aramaEdit, &QLineEdit::textChanged, m_searchDelay, qOverload<>(&QTimer::start));
    connect(m_searchDelay, &QTimer::timeout, this, [this] { mainGrid->SetFindText(aramaEdit->text()); });
    connect(kapatBtn, &QPushButton::clicked, this, &QDialog::accept);
    // The signal can come before the detail statement is set; OpenDetail returns early in that
    // case.
    connect(mainQ, &TDataSet::CurrentChanged, this, &TuserTableListFrm::OpenDetail);
    resize(900, 600);
}

void TuserTableListFrm::FormShow()
{
    TminiForm::FormShow();
    const TCommonMainForm* main = GetMainForm();
    // The list must hold more than 10 images for index 10 to exist; with fewer the button stays
    // without an icon.
    if (main && main->MainImages16 && main->MainImages16->Count() > kCloseImage)
        kapatBtn->setIcon(main->MainImages16->Icon(kCloseImage));
    TBaseDataModule* dm = GetDataMod();
    TUserTableListModule settings;
    // Without a data module, a table or settings for this module the form stays open with empty
    // grids and the title from the constructor.
    if (!dm || !Table() || !UserTableListModule(FModulID, *Table(), &settings))
        return;
    setWindowTitle(settings.caption);
    FSQL = settings.sql;
    FDetaySQL = settings.detaySQL;
    FFields = settings.fields;
    FCaptions = settings.captions;
    if (FSQL.isEmpty() || FDetaySQL.isEmpty())
        return;
    try {
        mainQ->SetConnection(&dm->conn());
        detayQ->SetConnection(&dm->conn());
        mainQ->SetReadOnly(true);
        detayQ->SetReadOnly(true);
        // The condition is appended, so the module's detail statement must end where a WHERE can
        // follow. It is set before the master opens, because opening may already report a current
        // row.
        detayQ->SetSQLText(FDetaySQL + QStringLiteral(" WHERE KARTNO = :KARTNO"));
        OpenSQL(FSQL, mainQ);
        dm->AssignFloatFieldFormat(mainQ, kFloatFormat);
        mainGrid->SetDataSet(mainQ);
        mainGrid->View().columns.clear();
        AddFlaggedColumns(*mainGrid, FFields, FCaptions);
        // Called directly so that the detail query is open, and its fields known, before
        // BuildDetailColumns walks them.
        OpenDetail();
        detayGrid->SetDataSet(detayQ);
        BuildDetailColumns();
    } catch (const std::exception& error) {
        ShowErrorBox(QStringLiteral("Hata"), QString::fromUtf8(error.what()));
    }
    // Put off to the next turn of the event loop, so the widths are fitted after the showing of
    // the form has been handled.
    QTimer::singleShot(0, this, [this] {
        mainGrid->BestFit(-1);
        detayGrid->BestFit(-1);
    });
}

// The rows of the current master record.
void TuserTableListFrm::OpenDetail()
{
    // Also the way out for row changes that arrive while the master is closed or the detail has no
    // statement yet.
    if (!mainQ->Active() || detayQ->SQL().isEmpty())
        return;
    try {
        detayQ->Close();
        // With no master row the detail is still opened, with -1 as the card number, so that its
        // columns exist for the grid.
        detayQ->ParamByName(QStringLiteral("KARTNO")) = mainQ->IsEmpty() ? QVariant(-1) : mainQ->FieldByName(QStringLiteral("KARTNO")).Value();
        detayQ->Open();
        if (TBaseDataModule* dm = GetDataMod())
            dm->AssignFloatFieldFormat(detayQ, kFloatFormat);
    } catch (const std::exception& error) {
        ShowErrorBox(QStringLiteral("Hata"), QString::fromUtf8(error.what()));
    }
}

// Every column of the user table but its key and card number; pictures as pictures.
void TuserTableListFrm::BuildDetailColumns()
{
    // Cleared first, so a second call does not add the columns twice.
    detayGrid->View().columns.clear();
    for (int i = 0; i < detayQ->FieldCount(); ++i) {
        const TField& field = detayQ->Fields(i);
        // The key is known by its auto-increment type or by the name ID; the card number is the
        // same for all rows shown, being the query's own condition.
        const bool key = field.DataType() == ftAutoInc || field.FieldName().compare(u"ID", Qt::CaseInsensitive) == 0 ||
                         field.FieldName().compare(u"KARTNO", Qt::CaseInsensitive) == 0;
        if (key)
            continue;
        GridColumn& column = detayGrid->AddColumn(field.FieldName(), field.DisplayLabel(), 120);
        if (IsBlobType(field.DataType()))
            column.editor = GridCellEditor::Picture;
        else if (IsMemoType(field.DataType()))
            column.editor = GridCellEditor::Memo;
    }
    detayGrid->LayoutChanged();
}

void ShowUserTableList(int ModulID)
{
    // The form lives on the stack for the length of the dialog; FModulID must be set before
    // RunDialog, since FormShow reads it.
    TuserTableListFrm form(MainForm());
    form.FModulID = ModulID;
    Presenter().RunDialog(form);
}

}  // namespace zd
