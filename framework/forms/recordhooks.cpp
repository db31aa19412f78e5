/*
 * Binds the form root's hooks to the record services. Each hook that needs the database builds a
 * fresh context when it is called, so it works on the main window of that moment, and it returns
 * false or leaves the grid alone when there is no desktop edition, main window, data module or
 * table builder. User-field values travel as editor rows of a vertical grid, tied to their
 * definitions by a number kept on the row. User tables and attachments are opened into the
 * caller's query first and then shown through the caller's grid.
 */
#include "framework/forms/recordhooks.h"

#include "framework/core/appoptions.h"
#include "framework/core/appservices.h"
#include "framework/data/basedatamod.h"
#include "framework/data/basetable.h"
#include "framework/mainwindow/basemain.h"
#include "framework/records/attachments.h"
#include "framework/records/userfields.h"
#include "framework/records/usertable.h"
#include "platform/db/query.h"
#include "platform/ui/cxgrid.h"
#include "platform/ui/verticalgrid.h"

#include <QBoxLayout>
#include <QToolButton>

namespace zd {

namespace {

// Dynamic property that marks a grid row as a user field and holds its number. Rows without it are
// skipped when values are read or cleared.
const char kSiraNo[] = "SIRANO";

// What every record service needs: the main window, its data module and a builder of its server.
struct RecordContext {
    TCommonMainForm* main = nullptr;
    TBaseDataModule* dm = nullptr;
    std::unique_ptr<TBaseTable> builder;
    // Does not test main: Context() takes dm from main, so a context that is true has a main
    // window too.
    explicit operator bool() const { return dm && builder; }
};

RecordContext Context()
{
    RecordContext context;
    if (CurrentFormRootEdition() != FormRootEdition::Desktop)
        return context;
    context.main = MainForm();
    context.dm = context.main ? context.main->DataMod() : nullptr;
    if (context.dm)
        context.builder = context.main->CreateTableBuilder();
    return context;
}

// Read from the main window at each call, so names set after RecordHooks() has run still count.
TUserFieldNames NamesOf(const TCommonMainForm& main)
{
    TUserFieldNames names;
    names.fieldsTable = main.UserFieldsTableName;
    names.fieldsIndex = main.UserFieldsIndexName;
    names.dataTable = main.UserFieldsDataTableName;
    names.dataIndex = main.UserFieldsDataIndexName;
    return names;
}

QList<TUserFieldRow> GridRows(const TcxVerticalGrid& grid)
{
    QList<TUserFieldRow> rows;
    for (const TcxEditorRow* row : grid.Rows())
        if (row->property(kSiraNo).isValid())
            rows.append({row->Caption(), row->property(kSiraNo).toInt(), row->Value()});
    return rows;
}

// The open dialog needs a TBaseMainForm; for another main window selectOpenFile stays unset. The
// lambdas keep a plain pointer to the main window, so the dialogs must not outlive it.
TAttachmentFileDialogs FileDialogs(TCommonMainForm* main)
{
    TAttachmentFileDialogs dialogs;
    if (auto* base = qobject_cast<TBaseMainForm*>(main))
        dialogs.selectOpenFile = [base](QString& fileName) { return base->SelectOpenFile(fileName, QString(), QString()); };
    if (main)
        dialogs.selectSaveFile = [main](QString& fileName, const QString& extension) {
            return main->SelectSaveFile(fileName, extension, extension.toUpper());
        };
    return dialogs;
}

}  // namespace

QString AttachmentsTableName()
{
    const RecordContext context = Context();
    // The context is tested first because main is null in an empty one.
    if (!context || !context.main->HaveUserBelge || !App().options)
        return QString();
    return UserBelgeTableName(*context.builder, App().options->FirmaDatabase());
}

void AddAttachmentButtons(TcxGrid& grid)
{
    if (grid.findChild<QWidget*>(QStringLiteral("belgeButtons")) || !grid.parentWidget())
        return;
    struct Button {
        const char* name;
        int image;
        const char* caption;
        const char* hint;
    };
    static const Button buttons[] = {
        {"belgeAc", 9, "", "Dosya Açmak İçin Tıklayın"},
        {"belgeGoster", 16, "...", "Dosyayı Görmek İçin Tıklayın"},
        {"belgeSakla", 10, "", "Dosyayı Saklamak İçin Tıklayın"},
    };
    auto* strip = new QWidget(grid.parentWidget());
    strip->setObjectName(QStringLiteral("belgeButtons"));
    auto* row = new QHBoxLayout(strip);
    row->setContentsMargins(0, 0, 0, 0);
    TCommonMainForm* main = MainForm();
    for (int i = 0; i < 3; ++i) {
        auto* button = new QToolButton(strip);
        button->setObjectName(QString::fromLatin1(buttons[i].name));
        button->setToolTip(QString::fromUtf8(buttons[i].hint));
        button->setText(QString::fromUtf8(buttons[i].caption));
        if (main && main->MainImages16 && main->MainImages16->Count() > 11)
            button->setIcon(main->MainImages16->Icon(buttons[i].image));
        // The grid is the connection's context object, so the connection ends with it. Dataset and
        // dialogs are looked up at the click, so a dataset set later is the one used.
        QObject::connect(button, &QToolButton::clicked, &grid, [&grid, i] {
            AttachmentButtonClick(i, grid.DataSet(), FileDialogs(MainForm()));
        });
        row->addWidget(button);
    }
    row->addStretch();
    auto* layout = qobject_cast<QBoxLayout*>(grid.parentWidget()->layout());
    // Stays -1 when the parent has no box layout or the grid is not in it. A grid at index 0 gets
    // its strip at index 1, directly below.
    const int at = layout ? layout->indexOf(&grid) : -1;
    if (at >= 0)
        layout->insertWidget(at + 1, strip);
    // A grid that is not laid out keeps its buttons inside, at its top.
    if (at < 0)
        strip->setParent(&grid);
    // Needed because setParent hides a widget, and a child added to a parent already on screen
    // starts hidden.
    strip->show();
}

FormRootHooks RecordHooks()
{
    FormRootHooks hooks;
    hooks.hasUserFields = [](int modul, TQuery* query) {
        const RecordContext context = Context();
        // The && stops before the dereferences when the context is empty.
        return context && TUserFields(*context.dm, *context.builder, NamesOf(*context.main)).HasUserFields(modul, query);
    };
    hooks.loadUserFields = [](int modul, TQuery* query, const QString& extra, TcxVerticalGrid& grid) {
        const RecordContext context = Context();
        if (!context || !query)
            return;
        // Fetched before the grid is cleared, so the old rows remain if the fetch raises.
        const QList<TUserFieldRow> rows =
            TUserFields(*context.dm, *context.builder, NamesOf(*context.main)).LoadUserFields(modul, *query, extra);
        grid.ClearRows();
        for (const TUserFieldRow& field : rows) {
            // Field number 2 becomes the row "userField2"; the property set below is what saving
            // goes by, not this name.
            TcxEditorRow* row = grid.AddRow(QStringLiteral("userField%1").arg(field.sirano), field.caption);
            row->setProperty(kSiraNo, field.sirano);
            row->SetValue(field.value);
        }
    };
    // Empties the values but keeps rows, captions and numbers, so the same grid can take the
    // values of the next card.
    hooks.clearUserFields = [](TcxVerticalGrid& grid) {
        for (TcxEditorRow* row : grid.Rows())
            if (row->property(kSiraNo).isValid())
                row->SetValue(QVariant());
    };
    // Raises on failure, so that a card's save rolls back with its values.
    hooks.saveUserFields = [](int modul, const QString& keyColumn, TcxVerticalGrid& grid, TQuery*, const QVariant& key) {
        const RecordContext context = Context();
        if (context)
            TUserFields(*context.dm, *context.builder, NamesOf(*context.main))
                .SaveUserFields(modul, keyColumn, GridRows(grid), key);
    };
    // Without a context the three output strings are left as they came.
    hooks.getUserFieldsSQL = [](int modul, QString& selectText, QString& captions, QString& fields) {
        const RecordContext context = Context();
        return context && TUserFields(*context.dm, *context.builder, NamesOf(*context.main))
                              .GetUserFieldsSQL(modul, selectText, captions, fields);
    };
    hooks.userTableExists = [](const QString& tableName) {
        const RecordContext context = Context();
        // The main window's switch is tested before the database is asked.
        return context && context.main->HaveUserTables && UserTableExists(*context.dm, tableName);
    };
    hooks.openUserTable = [](const QString& tableName, int kartNo, TcxGrid& grid, TDataSet& dataSet) {
        const RecordContext context = Context();
        // The services work on a TQuery; another kind of dataset leaves the grid as it was.
        auto* query = qobject_cast<TQuery*>(&dataSet);
        if (!context || !query)
            return;
        // The query must be open before the columns are made, as they and their captions are taken
        // from its fields.
        OpenUserTable(*context.dm, *context.builder, tableName, kartNo, *query);
        grid.View().columns.clear();
        grid.SetDataSet(query);
        for (const TUserTableColumn& column : UserTableColumns(*query))
            grid.AddColumn(column.fieldName, query->FieldByName(column.fieldName).DisplayLabel());
        grid.SetEditable(true);
        grid.SetColumnAutoWidth(true);
        // Comes last, once columns and options are all set.
        grid.LayoutChanged();
    };
    hooks.openAttachments = [](int modul, int kartNo, TcxGrid& grid, TQuery& query) {
        // Also empty when attachments are switched off, in which case the grid and query are not
        // touched.
        const QString belgeTable = AttachmentsTableName();
        const RecordContext context = Context();
        if (!context || belgeTable.isEmpty())
            return;
        grid.View().columns.clear();
        OpenAttachments(*context.dm, *context.builder, belgeTable, modul, kartNo, query);
        grid.SetDataSet(&query);
        grid.AddColumn(QStringLiteral("ACIKLAMA"), QStringLiteral("Belge Açıklaması"), 100);
        grid.AddColumn(QStringLiteral("DOSYAADI"), QStringLiteral("Belge"), 33);
        grid.SetEditable(true);
        grid.SetShowGroupBox(false);
        grid.SetColumnAutoWidth(true);
        grid.LayoutChanged();
        AddAttachmentButtons(grid);
    };
    return hooks;
}

}  // namespace zd
