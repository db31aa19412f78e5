/*
 * Runs the query builder window, where a query can be drawn as a diagram or typed as SQL, then
 * executed, saved or sent to a report. The query lives in two places, the builder's model behind
 * the diagram and the text in the editor, and most of the code keeps them in step. A page change
 * brings the arriving page up to date from the other, while most commands first pass the shown
 * page's content to the other side. m_editorUnread marks text the builder could not read, so that
 * it is not overwritten by the model. Results go through resQ to a third page, hidden until a
 * query has run.
 */
#include "reports/querybuilder/zdqbuilder.h"

#include "framework/data/basedatamod.h"
#include "framework/data/basetable.h"
#include "framework/forms/formhooks.h"
#include "framework/mainwindow/commonmain.h"
#include "framework/mainwindow/filedialogs.h"
#include "framework/messages/messages.h"
#include "framework/messages/presenter.h"
#include "platform/db/dberror.h"
#include "platform/db/query.h"
#include "platform/text/clock.h"
#include "platform/ui/synsqledit.h"
#include "reports/querybuilder/querydiagram.h"
#include "reports/querybuilder/queryreport.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QHBoxLayout>
#include <QPushButton>
#include <QSplitter>
#include <QTabWidget>
#include <QToolBar>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace zd {

namespace {

constexpr int kCloseImage = 10;
constexpr int kEditImage = 22;
constexpr int kDoneIcon = 140;
const QString kSqlFilter = QStringLiteral("SQL Dosyaları (*.sql)|*.sql|Text Dosyaları (*.txt)|*.txt|Tüm Dosyalar (*.*)|*.*");
const QString kDiagramFilter = QStringLiteral("Diagram Dosyaları (*.dgr)|*.dgr|Tüm Dosyalar (*.*)|*.*");
const QString kErrorRemark = QStringLiteral("Hatalı SQL Cümlesi");

// Qt keeps override cursors on a stack, so each one set needs one restore. Doing it in the
// destructor covers early returns and a thrown DbError as well.
class WaitCursor {
public:
    WaitCursor() { QApplication::setOverrideCursor(Qt::BusyCursor); }
    ~WaitCursor() { QApplication::restoreOverrideCursor(); }
};

QPushButton* Button(QWidget* parent, const char* name, const QString& caption)
{
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(QLatin1String(name));
    return button;
}

}  // namespace

TzdQBuilderFrm::TzdQBuilderFrm(QWidget* parent) : TminiForm(parent)
{
    setObjectName(QStringLiteral("zdQBuilderFrm"));
    setWindowTitle(QStringLiteral("Sorgu Oluşturucu"));
    TBaseDataModule* dm = GetDataMod();
    // The null tests let the queries be made before the check below throws. They are children of
    // the form, which deletes them.
    qbQ = new TQuery(dm ? &dm->conn() : nullptr, this);
    qbSP = new TQuery(dm ? &dm->conn() : nullptr, this);
    resQ = new TQuery(dm ? &dm->conn() : nullptr, this);
    if (!dm || !Table())
        throw DbError(QStringLiteral("Sorgu oluşturucu veritabanı bağlantısı olmadan açılamaz"), QString());
    // Made before the widgets, because the diagram is given this builder's model when it is
    // created.
    m_builder = std::make_unique<TQueryBuilder>(*dm, *Table(), *qbQ, *qbSP);
    frxR.defaultConnection = &dm->conn();

    barQuery = new QToolBar(this);
    barQuery->setObjectName(QStringLiteral("barQuery"));
    cmdExecute = AddCommand("cmdExecute", QStringLiteral("Çalıştır"), QKeySequence(Qt::Key_F9),
                            &TzdQBuilderFrm::cmdExecuteExecute);
    cmdExecuteOnly = AddCommand("cmdExecuteOnly", QStringLiteral("Sonuçsuz Çalıştır"),
                                QKeySequence(Qt::CTRL | Qt::Key_F9), &TzdQBuilderFrm::cmdExecuteOnlyExecute);
    cmdSave = AddCommand("cmdSave", QStringLiteral("Sorgu Sakla"), {}, &TzdQBuilderFrm::cmdSaveExecute);
    cmdLoad = AddCommand("cmdLoad", QStringLiteral("Sorgu Yükle"), {}, &TzdQBuilderFrm::cmdLoadExecute);
    cmdSaveDiagram = AddCommand("cmdSaveDiagram", QStringLiteral("Diagram Sakla"), {}, &TzdQBuilderFrm::cmdSaveDiagramExecute);
    cmdLoadDiagram = AddCommand("cmdLoadDiagram", QStringLiteral("Diagram Yükle"), {}, &TzdQBuilderFrm::cmdLoadDiagramExecute);
    cmdShowReport = AddCommand("cmdShowReport", QStringLiteral("Raporda Göster"), {}, &TzdQBuilderFrm::cmdShowReportExecute);

    auto* splitter = new QSplitter(this);
    objNames = new QTreeWidget(splitter);
    objNames->setObjectName(QStringLiteral("objNames"));
    objNames->setHeaderHidden(true);
    objNames->setDragEnabled(true);
    objNames->setEditTriggers(QAbstractItemView::NoEditTriggers);
    qbPage = new QTabWidget(splitter);
    qbPage->setObjectName(QStringLiteral("qbPage"));
    qBuilder = new TQueryDiagram(m_builder->Model(), qbPage);
    qBuilder->SetObjectSource(objNames);
    SynSQLEdit = new TSynSQLEdit(qbPage);
    SynSQLEdit->setObjectName(QStringLiteral("SynSQLEdit"));
    auto* result = new QWidget(qbPage);
    auto* resultLayout = new QVBoxLayout(result);
    resultGrid = new TcxGrid(result);
    resultGrid->setObjectName(QStringLiteral("resultGrid"));
    btnDuzenle = Button(result, "btnDuzenle", QStringLiteral("Düzenle"));
    btnDuzenle->setEnabled(false);
    resultLayout->addWidget(resultGrid);
    resultLayout->addWidget(btnDuzenle, 0, Qt::AlignLeft);
    // The order of the tabs matters: the rest of the form refers to them by index, 0 for the
    // diagram, 1 for the SQL text and 2 for the result.
    qbPage->addTab(qBuilder, QStringLiteral("Sorgu"));
    qbPage->addTab(SynSQLEdit, QStringLiteral("SQL"));
    qbPage->addTab(result, QStringLiteral("Sonuç"));
    splitter->setStretchFactor(1, 1);
    splitter->setSizes({200, 800});
    btnKapat = Button(this, "btnKapat", QStringLiteral("Kapat"));

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(barQuery);
    layout->addWidget(splitter, 1);
    layout->addWidget(btnKapat, 0, Qt::AlignRight);
    resize(1000, 700);

    // Connected after the tabs are in place, since adding the first tab already changes the
    // current page and would start a synchronization in a half-built window.
    connect(qbPage, &QTabWidget::currentChanged, this, &TzdQBuilderFrm::PageChanged);
    connect(qBuilder, &TQueryDiagram::ModelChanged, this, &TzdQBuilderFrm::DiagramChanged);
    connect(qBuilder, &TQueryDiagram::ObjectDropped, this, &TzdQBuilderFrm::AddDroppedObject);
    connect(btnDuzenle, &QPushButton::clicked, this, &TzdQBuilderFrm::btnDuzenleClick);
    connect(btnKapat, &QPushButton::clicked, this, [this] { done(QDialog::Accepted); });
}

TzdQBuilderFrm::~TzdQBuilderFrm() = default;

// Makes one command with its toolbar button. The action is also added to the form itself, so its
// shortcut works anywhere in the window; an empty key sequence gives a command without a shortcut.
QAction* TzdQBuilderFrm::AddCommand(const char* name, const QString& caption, const QKeySequence& shortcut,
                                    void (TzdQBuilderFrm::*handler)())
{
    auto* action = new QAction(caption, this);
    action->setObjectName(QLatin1String(name));
    action->setShortcut(shortcut);
    action->setShortcutContext(Qt::WindowShortcut);
    connect(action, &QAction::triggered, this, handler);
    addAction(action);
    barQuery->addAction(action);
    return action;
}

void TzdQBuilderFrm::FormShow()
{
    TminiForm::FormShow();
    QPixmap image;
    ZDLoadBitmap(kCloseImage, image);
    btnKapat->setIcon(image);
    ZDLoadBitmap(kEditImage, image);
    btnDuzenle->setIcon(image);
    // Keeps PageChanged quiet while the first page is selected; otherwise that switch would read
    // the editor text into the builder.
    m_loading = true;
    qbPage->setCurrentIndex(0);
    qbPage->setTabVisible(2, false);
    BuildObjectTree();
    m_loading = false;
}

void TzdQBuilderFrm::BuildObjectTree()
{
    objNames->clear();
    const char* const groups[] = {"Tablolar", "Viewler", "Fonksiyonlar"};
    QTreeWidgetItem* nodes[3];
    for (int i = 0; i < 3; ++i) {
        nodes[i] = new QTreeWidgetItem(objNames, {QString::fromUtf8(groups[i])});
        nodes[i]->setData(0, Qt::UserRole, int(okGroup));
        // Group headings are neither selectable nor draggable, so only real objects can be dropped
        // on the diagram.
        nodes[i]->setFlags(Qt::ItemIsEnabled);
    }
    try {
        m_builder->ReadCatalogue();
    } catch (const DbError&) {
        // The data module has shown it; the tree stays with its groups.
    }
    SynSQLEdit->ClearTableNames();
    for (const QString& name : m_builder->HighlightedNames()) SynSQLEdit->AddTableName(name);
    for (const CatalogueObject& object : m_builder->Objects()) {
        // Kinds count from 1 in the order of the groups above, so kind 2 goes to nodes[1],
        // "Viewler". A new kind needs its own group here, or the index runs past the array.
        auto* item = new QTreeWidgetItem(nodes[object.kind - 1], {object.name});
        item->setData(0, Qt::UserRole, object.kind);
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsDragEnabled);
    }
    objNames->expandAll();
}

// Gives the SQL of the shown page. The result page has none and returns an empty string, which the
// execute commands take as nothing to do.
QString TzdQBuilderFrm::CurrentSql() const
{
    switch (qbPage->currentIndex()) {
    case 0: return m_builder->Model().Sql();
    case 1: return SynSQLEdit->toPlainText();
    default: return QString();
    }
}

void TzdQBuilderFrm::CopyBuilderToEditor()
{
    // A text the builder could not read stays for the user to mend.
    const QString builderSql = m_builder->Model().Sql();
    // Equal text is not set again, because setting it would cost the user the cursor position and
    // the undo history.
    if (!m_editorUnread && builderSql != SynSQLEdit->toPlainText())
        SynSQLEdit->setPlainText(builderSql);
}

// Parses the editor text into the builder's model and redraws the diagram. Returns true also when
// there was nothing to parse: the text already matches the model, or it is blank and the model is
// cleared.
bool TzdQBuilderFrm::ReadEditorIntoBuilder()
{
    const QString editorText = SynSQLEdit->toPlainText();
    if (editorText == m_builder->Model().Sql())
        return true;
    if (editorText.trimmed().isEmpty()) {
        m_builder->Model().Clear();
        qBuilder->Refresh();
        return true;
    }
    QuerySyntaxError error;
    bool read = false;
    {
        WaitCursor wait;
        read = m_builder->SetSql(editorText, &error);
    }
    m_editorUnread = !read;
    qBuilder->Refresh();
    if (!read)
        ShowSyntaxError(error);
    return read;
}

// Runs when a page has just been opened, so that page is the target: opening the SQL page fills
// the editor from the model, opening the diagram reads the editor. The result page needs neither.
void TzdQBuilderFrm::SynchronizePages(int page)
{
    if (page == 1)
        CopyBuilderToEditor();
    else if (page == 0)
        ReadEditorIntoBuilder();
}

// Works the opposite way to SynchronizePages: the shown page is the source, and the other side is
// brought up to date before a command uses it.
void TzdQBuilderFrm::SynchronizeShownPage()
{
    if (qbPage->currentIndex() == 0)
        CopyBuilderToEditor();
    else if (qbPage->currentIndex() == 1)
        ReadEditorIntoBuilder();
}

void TzdQBuilderFrm::PageChanged(int page)
{
    if (!m_loading)
        SynchronizePages(page);
}

void TzdQBuilderFrm::DiagramChanged()
{
    // An edit in the diagram wins over text that could not be read, so the mark is dropped and the
    // editor is overwritten.
    m_editorUnread = false;
    SynSQLEdit->setPlainText(m_builder->Model().Sql());
}

void TzdQBuilderFrm::ShowSyntaxError(const QuerySyntaxError& error)
{
    const int length = int(error.token.size());
    // The position lies one past the token's end. In "SELECT A FROM WHERE X = 1" the token WHERE
    // has length 5 and position 20, so the selection starts at 20 - 5 - 1 = 14.
    SynSQLEdit->SelectRange(error.position - length - 1, length);
    ShowErrorBox(kErrorRemark, error.message);
}

void TzdQBuilderFrm::AddDroppedObject(const QString& name, int kind, const QPoint& position)
{
    QString error;
    try {
        WaitCursor wait;
        // There are two ways to fail: false comes with a text to show here, while a DbError has
        // already been shown.
        if (!m_builder->AddObject(name, kind, position, &error)) {
            ShowErrorBox(kErrorRemark, error);
            return;
        }
    } catch (const DbError&) {
        return;  // shown by the data module
    }
    // The object was added through the builder and not by the diagram, so the redraw and the copy
    // to the editor are started by hand.
    qBuilder->Refresh();
    DiagramChanged();
}

void TzdQBuilderFrm::cmdExecuteExecute()
{
    // Also keeps typed SQL from being lost: coming back from the result page to the SQL page
    // copies the model into the editor. Text the builder cannot read is reported but still
    // executed as typed.
    SynchronizeShownPage();
    const QString sql = CurrentSql();
    if (sql.trimmed().isEmpty())
        return;
    resQ->Close();
    // The grid lets go of the query before it is opened again with other fields; if opening fails,
    // the grid stays empty.
    resultGrid->SetDataSet(nullptr);
    try {
        GetDataMod()->openQuery(sql, resQ);
    } catch (const DbError&) {
        return;  // the data layer has shown and logged it
    }
    // The columns are rebuilt on each run, because the fields are known only once the query is
    // open.
    resultGrid->View().columns.clear();
    for (int i = 0; i < resQ->FieldCount(); ++i) {
        const QString name = resQ->Fields(i).FieldName();
        resultGrid->AddColumn(name, name);
    }
    resultGrid->SetDataSet(resQ);
    resultGrid->LayoutChanged();
    ShowResultReadOnly();
    // The tab must be visible before it can be made current. The page change this causes
    // synchronizes nothing, as page 2 has no SQL.
    qbPage->setTabVisible(2, true);
    qbPage->setCurrentIndex(2);
}

// Each new result starts read-only, and the button has to be pressed again to edit it. Adding rows
// stays off in both states.
void TzdQBuilderFrm::ShowResultReadOnly()
{
    resultGrid->SetEditable(false);
    resultGrid->SetAppendable(false);
    btnDuzenle->setEnabled(true);
}

void TzdQBuilderFrm::btnDuzenleClick()
{
    resultGrid->SetEditable(true);
    resultGrid->SetAppendable(false);
    btnDuzenle->setEnabled(false);
}

// Executes a statement without fetching rows. It uses a query of its own, so a result already
// shown in the grid stays open.
void TzdQBuilderFrm::cmdExecuteOnlyExecute()
{
    const QString sql = CurrentSql();
    if (sql.trimmed().isEmpty())
        return;
    Connection& conn = GetDataMod()->conn();
    try {
        TQuery statement(&conn);
        statement.SetSQLText(sql);
        statement.ExecSQL();
        // Commits only when no transaction scope is active; inside one, the decision belongs to
        // whoever opened it. The rollback below follows the same rule.
        if (!conn.InTransactionScope()) conn.CommitOpenTransaction();
    } catch (const DbError& e) {
        // Rolled back before the message box, so no transaction stays open while the box waits for
        // the user.
        if (!conn.InTransactionScope()) conn.RollbackOpenTransaction();
        ShowErrorBox(kErrorRemark, QString::fromUtf8(e.what()));
        return;
    }
    ShowMessageBox(QStringLiteral("Bilgi"), QStringLiteral("İşlem Tamamlandı"), kDoneIcon,
                   QStringLiteral("SQL Çalıştırma Tamamlandı"));
}

void TzdQBuilderFrm::cmdSaveExecute()
{
    SynchronizeShownPage();
    QString fileName;
    if (!RunSaveFileDialog(this, fileName, QStringLiteral("SQL"), kSqlFilter))
        return;
    QFile file(fileName);
    // What is saved is the editor's text, which is why the diagram page is copied into it first.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(SynSQLEdit->toPlainText().toUtf8()) < 0)
        ShowErrorBox(QStringLiteral("Sorgu saklanamadı"), fileName);
}

void TzdQBuilderFrm::cmdLoadExecute()
{
    QString fileName;
    if (!RunOpenFileDialog(this, fileName, QStringLiteral("SQL"), kSqlFilter))
        return;
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly)) {
        ShowErrorBox(QStringLiteral("Sorgu yüklenemedi"), fileName);
        return;
    }
    SynSQLEdit->setPlainText(QString::fromUtf8(file.readAll()));
    // Cleared before reading, because ReadEditorIntoBuilder returns early for blank or matching
    // text without touching the mark. If the new text cannot be read, it sets the mark again.
    m_editorUnread = false;
    ReadEditorIntoBuilder();
}

void TzdQBuilderFrm::cmdSaveDiagramExecute()
{
    // The diagram is saved from the model, so SQL typed on the second page has to be read into it
    // first.
    SynchronizeShownPage();
    QString fileName, error;
    if (!RunSaveFileDialog(this, fileName, QStringLiteral("DGR"), kDiagramFilter))
        return;
    if (!m_builder->Model().SaveDiagram(fileName, &error))
        ShowErrorBox(QStringLiteral("Diagram saklanamadı"), error);
}

void TzdQBuilderFrm::cmdLoadDiagramExecute()
{
    QString fileName, error;
    if (!RunOpenFileDialog(this, fileName, QStringLiteral("DGR"), kDiagramFilter))
        return;
    bool loaded = false;
    {
        WaitCursor wait;
        loaded = m_builder->LoadDiagram(fileName, &error);
    }
    if (!loaded) {
        ShowErrorBox(QStringLiteral("Diagram yüklenemedi"), error);
        return;
    }
    qBuilder->Refresh();
    // The loaded diagram replaces the editor text too, unread text included.
    DiagramChanged();
}

void TzdQBuilderFrm::cmdShowReportExecute()
{
    SynchronizeShownPage();
    // Unlike CurrentSql, the result page falls back to the model here, so a report can be made
    // while looking at a result.
    const QString sql = qbPage->currentIndex() == 1 ? SynSQLEdit->toPlainText() : m_builder->Model().Sql();
    if (sql.trimmed().isEmpty())
        return;
    try {
        BuildQueryReport(frxR, GetDataMod()->conn(), sql);
    } catch (const DbError& e) {
        ShowErrorBox(kErrorRemark, QString::fromUtf8(e.what()));
        return;
    }
    // The report designer is an optional hook; without it the report is built but nothing opens.
    if (FormHooks().designReport)
        FormHooks().designReport(frxR);
}

void ShowQueryBuilder()
{
    TCommonMainForm* main = MainForm();
    // Checked before the form is made, because its constructor throws when there is no database
    // connection.
    if (!main || !main->DataMod())
        return;
    TzdQBuilderFrm form(main);
    Presenter().RunDialog(form);
}

}  // namespace zd
