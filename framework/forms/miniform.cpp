/*
 * Gives the program's windows their shared behaviour: Enter as Tab, report and template menus,
 * grid menus with export and print, temporary tables and a remembered position. The constructor
 * makes the actions and the fixed menus; the first show runs FormCreate once over the finished
 * controls, and each show from the program runs FormShow. The grid commands share FPopupGrid and
 * m_popupColumn, set by focus or by a right click, and look them up when they run. Optional
 * features are reached through FormHooks and stay disabled or do nothing while their hook is
 * absent. Data access goes through the main form's data module, so without a main form those calls
 * return early.
 */
#include "framework/forms/miniform.h"

#include "framework/core/appoptions.h"
#include "framework/core/appservices.h"
#include "framework/core/logfile.h"
#include "framework/data/basedatamod.h"
#include "framework/data/basetable.h"
#include "framework/forms/filenamelist.h"
#include "framework/forms/formhooks.h"
#include "framework/forms/gridfilterdialog.h"
#include "framework/mainwindow/commonmain.h"
#include "framework/mainwindow/filedialogs.h"
#include "framework/mainwindow/registry.h"
#include "framework/messages/zdcomp.h"
#include "framework/messages/messages.h"
#include "framework/messages/toolkittexts.h"
#include "framework/messages/xmlinifile.h"
#include "platform/db/query.h"
#include "platform/report/cxgriddbtools.h"
#include "platform/ui/treelist.h"
#include "platform/ui/verticalgrid.h"

#include <QActionGroup>
#include <QApplication>
#include <QCloseEvent>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QPlainTextEdit>
#include <QScreen>
#include <QTabWidget>
#include <QTextEdit>
#include <atomic>
#include <cmath>

namespace zd {

namespace {

// Dynamic property with two uses: the export kind on the save actions, and kBuiltTag on menu items
// that a rebuild may remove.
const char kTag[] = "tag";
const int kBuiltTag = -1;  // items built from the options file
// Counts up and is never lowered, so a number is not used again after its window is gone;
// InstanceTableName relies on that.
std::atomic<int> g_instances{0};

// A class inside a namespace reports its qualified name, so zd::TcxGrid gives ZD::TCXGRID. Callers
// therefore search the result for a part and do not compare it whole.
QString UpperClassName(const QObject* object)
{
    return QString::fromLatin1(object->metaObject()->className()).toUpper();
}

// The owner is the action's QObject parent and deletes it. The object name is what other code can
// find the action by, and an empty shortcut sets none.
QAction* MakeAction(QObject* owner, const char* name, const QString& text, const QKeySequence& shortcut = QKeySequence())
{
    auto* action = new QAction(text, owner);
    action->setObjectName(QString::fromLatin1(name));
    if (!shortcut.isEmpty())
        action->setShortcut(shortcut);
    return action;
}

QMenu* MakeMenu(QWidget* owner, const char* name, const QString& title = QString())
{
    auto* menu = new QMenu(title, owner);
    menu->setObjectName(QString::fromLatin1(name));
    return menu;
}

// A row of the table below. The export tag is the index into that table, so rows must not be
// reordered without changing the tags set in the constructor and in BuildGridMenus.
struct ExportKind {
    const char* extension;
    const char* description;
    GridExportKind kind;
};
// By the export actions' tags: 0 Excel, 1 XML, 2 text, 3 HTML.
const ExportKind kExports[] = {
    {"xls", "XLS", GridExportKind::Excel},
    {"xml", "XML", GridExportKind::Xml},
    {"txt", "TXT", GridExportKind::Text},
    {"html", "HTML", GridExportKind::Html},
};

// Report variables and query parameters that take a value of the window, by name.
int ReportValueKind(const QString& name)
{
    // The number picks the source in GetReportValue: 0 is KARTNO, 1 CARIID and 2 TARIH of the main
    // query, 3 is KARTNO of the detail query. FATURAID, for example, maps to 0 and so receives the
    // main row's KARTNO.
    static const QList<QPair<QString, int>> names = {
        {QStringLiteral("BASLIKID"), 0}, {QStringLiteral("KARTNO"), 0}, {QStringLiteral("FATURAID"), 0},
        {QStringLiteral("SEVKIYATNO"), 0}, {QStringLiteral("BELGENO"), 0}, {QStringLiteral("FIRMAID"), 1},
        {QStringLiteral("CARIKARTNO"), 1}, {QStringLiteral("CARIID"), 1}, {QStringLiteral("TARIH"), 2},
        {QStringLiteral("DETAYKARTNO"), 3},
    };
    for (const auto& entry : names)
        if (entry.first.compare(name, Qt::CaseInsensitive) == 0)
            return entry.second;
    // -1 tells the caller to leave the variable or parameter as the layout defined it.
    return -1;
}

// A report variable's text is an expression: a text value goes in as a quoted literal.
QVariant AsReportVariable(const QVariant& value)
{
    // Numbers, dates and other types are handed over as they are; only text needs quoting.
    if (value.typeId() != QMetaType::QString)
        return value;
    // A quote inside the text is doubled so that it does not end the literal early: AB'C becomes
    // 'AB''C'.
    return QString(QLatin1Char('\'') + value.toString().replace(QLatin1Char('\''), QStringLiteral("''")) + QLatin1Char('\''));
}

// Draws the caption as a picture, because a QLineEdit shows an action by its icon and not by its
// text. The width is the text plus 6 pixels, at least 16: a text of 30 pixels gives 36, one of 8
// gives 16.
QIcon TextButtonIcon(const QString& caption, const QFont& font)
{
    const QFontMetrics metrics(font);
    QPixmap pixmap(qMax(16, metrics.horizontalAdvance(caption) + 6), 16);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setFont(font);
    painter.drawText(pixmap.rect(), Qt::AlignCenter, caption);
    return QIcon(pixmap);
}

} // namespace

// True only while Ctrl, Shift and Alt are all held; RunReport and PrintGrid then open the report
// designer instead of the preview.
bool DesignerKeysDown()
{
    // Asks the window system for the keys held now, as the modifiers of the last event handled may
    // be out of date.
    const Qt::KeyboardModifiers keys = QGuiApplication::queryKeyboardModifiers();
    return (keys & Qt::ControlModifier) && (keys & Qt::ShiftModifier) && (keys & Qt::AltModifier);
}

// Posting delays the move until control is back in the event loop, after the show in progress has
// finished. Qt takes ownership of the event and deletes it; a null window is ignored.
void PostRestorePosition(QWidget* window, int tag)
{
    if (window)
        QCoreApplication::postEvent(window, new TRestorePositionEvent(tag));
}

// A descendant's controls do not exist yet at this point, so whatever depends on them, such as the
// grid menus and the fonts, waits for FormCreate.
TminiForm::TminiForm(QWidget* parent) : QDialog(parent), m_instance(++g_instances)
{
    cmdSonraki = MakeAction(this, "cmdSonraki", QStringLiteral("Sonraki"));
    cmdOnceki = MakeAction(this, "cmdOnceki", QStringLiteral("Önceki"));
    cmdHelp = MakeAction(this, "cmdHelp", QStringLiteral("Yardım"), QKeySequence(Qt::Key_F1));
    cmdShowLog = MakeAction(this, "cmdShowLog", QStringLiteral("Kayıt Geçmişi"), QKeySequence(Qt::CTRL | Qt::Key_L));
    cmdSaveExcel = MakeAction(this, "cmdSaveExcel", QStringLiteral("Excel Olarak Sakla"));
    cmdSaveXML = MakeAction(this, "cmdSaveXML", QStringLiteral("XML Olarak Sakla"));
    cmdSaveText = MakeAction(this, "cmdSaveText", QStringLiteral("Text Olarak Sakla"));
    cmdSaveHTML = MakeAction(this, "cmdSaveHTML", QStringLiteral("HTML Olarak Sakla"));
    cmdEditRaporList = MakeAction(this, "cmdEditRaporList", QStringLiteral("Rapor Menüsü Düzenle"), QKeySequence(Qt::CTRL | Qt::Key_R));
    cmdRunTemplate = MakeAction(this, "cmdRunTemplate", QStringLiteral("Şablon Çalıştır"), QKeySequence(Qt::CTRL | Qt::Key_M));
    cmdEditTemplateMenu = MakeAction(this, "cmdEditTemplateMenu", QStringLiteral("Şablon Menüsü Düzenle"), QKeySequence(Qt::CTRL | Qt::Key_U));
    cmdMainMenu = MakeAction(this, "cmdMainMenu", QStringLiteral("Ana Menü"), QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_M));
    // An action's shortcut works only once a widget holds the action, hence addAction. The next
    // and previous actions are left out because their keys come from eventFilter.
    for (QAction* action : {cmdHelp, cmdShowLog, cmdEditRaporList, cmdRunTemplate, cmdEditTemplateMenu, cmdMainMenu}) {
        action->setShortcutContext(Qt::WindowShortcut);
        addAction(action);
    }
    // The tags run 0 to 3 in the order of this list, which must match the rows of kExports.
    int tag = 0;
    for (QAction* action : {cmdSaveExcel, cmdSaveXML, cmdSaveText, cmdSaveHTML}) {
        action->setProperty(kTag, tag++);
        connect(action, &QAction::triggered, this, [this, action] { OnCmdExport(action); });
    }
    connect(cmdSonraki, &QAction::triggered, this, &TminiForm::cmdSonrakiExecute);
    connect(cmdOnceki, &QAction::triggered, this, &TminiForm::cmdOncekiExecute);
    connect(cmdHelp, &QAction::triggered, this, &TminiForm::cmdHelpExecute);
    connect(cmdShowLog, &QAction::triggered, this, &TminiForm::cmdShowLogExecute);
    connect(cmdEditRaporList, &QAction::triggered, this, &TminiForm::cmdEditRaporListExecute);
    connect(cmdEditTemplateMenu, &QAction::triggered, this, &TminiForm::cmdEditTemplateMenuExecute);
    connect(cmdRunTemplate, &QAction::triggered, this, &TminiForm::cmdRunTemplateExecute);
    connect(cmdMainMenu, &QAction::triggered, this, &TminiForm::cmdMainMenuExecute);

    dxbSaveAs = MakeMenu(this, "dxbSaveAs", QStringLiteral("... olarak sakla"));
    dxbSaveAs->addActions({cmdSaveExcel, cmdSaveXML, cmdSaveText, cmdSaveHTML});
    // Opened by PopupFor on the data rows of a grid; the header, footer and group box have menus
    // of their own.
    rbPopup = MakeMenu(this, "rbPopup");
    rbPopup->addMenu(dxbSaveAs);
    printMenu = MakeMenu(this, "printMenu");
    templateMenu = MakeMenu(this, "templateMenu");
    dxBarmainMenuSablon = MakeAction(this, "dxBarmainMenuSablon", QStringLiteral("Şablonlar"));
    dxBarmainMenuSablon->setMenu(templateMenu);
    dxBarmainMenuRapor = MakeAction(this, "dxBarmainMenuRapor", QStringLiteral("Raporlar"));
    dxBarmainMenuRapor->setMenu(printMenu);
    mainMenu = MakeMenu(this, "mainMenu");
    mainMenu->addAction(dxBarmainMenuSablon);
    mainMenu->addAction(dxBarmainMenuRapor);

    // The main form supplies both the table builder and the registry root. Without one, the
    // builder is made for the server type in the options; with neither, the temporary table
    // methods find no builder and return.
    if (TCommonMainForm* main = GetMainForm()) {
        FTable = main->CreateTableBuilder();
        FRegistryRoot = main->GetRegistryRoot();
    } else if (App().options) {
        FTable = CreateTableBuilder(App().options->ServerType());
    }
    // A point size is set here, and ScaleToScreen multiplies it when the window is too large for
    // the screen.
    setFont(QFont(QStringLiteral("Tahoma"), 9));
    // The filter sits on the application, so it sees events of widgets in other windows too;
    // eventFilter therefore checks that a widget lies inside this form before acting.
    qApp->installEventFilter(this);
    UpdateHookedCommands();
}

// Child widgets still exist while this body runs, since QWidget deletes them afterwards, so the
// form can still be walked for its texts.
TminiForm::~TminiForm()
{
    // A window that owns a transaction scope ends it itself; nothing is committed here.
    if (TCommonMainForm* main = GetMainForm())
        main->LangForms().SaveFormIfAsked(*this);
}

TActiveUser* TminiForm::ActiveUser() const
{
    return App().activeUser;
}

TAppOptions* TminiForm::Options() const
{
    return App().options;
}

// Null without a main form, so callers test the result before they touch the database.
TBaseDataModule* TminiForm::GetDataMod() const
{
    TCommonMainForm* main = GetMainForm();
    return main ? main->DataMod() : nullptr;
}

TCommonMainForm* TminiForm::GetMainForm() const
{
    return MainForm();
}

// --- commands --------------------------------------------------------------------------

void TminiForm::UpdateHookedCommands()
{
    // Runs in the constructor and again on each FormShow, so a hook installed in between still
    // enables its command. Both menu editors use the same hook and differ only in the arguments
    // they pass.
    const bool desktop = CurrentFormRootEdition() == FormRootEdition::Desktop;
    const FormRootHooks& hooks = FormHooks();
    cmdEditRaporList->setEnabled(desktop && hooks.editRaporMenu);
    cmdEditTemplateMenu->setEnabled(desktop && hooks.editRaporMenu);
    cmdRunTemplate->setEnabled(desktop && hooks.showTemplateRunner);
}

void TminiForm::cmdHelpExecute()
{
    // A help id of -1 means that the window has no help topic; F1 then does nothing.
    if (FHelpID != -1 && GetMainForm())
        GetMainForm()->ShowHelpContext(FHelpID);
}

void TminiForm::cmdShowLogExecute()
{
    // The check for an enabled log is made here, so overrides of ShowLog need not repeat it.
    if (GetMainForm() && GetMainForm()->IsLogEnabled())
        ShowLog();
}

// The base window has no record whose history it could show; list windows override this.
void TminiForm::ShowLog() {}

void TminiForm::cmdEditRaporListExecute()
{
    // The caption is the key under which the menu's entries are stored, so without one there is
    // nothing to edit.
    if (!FUseRaporMenu || IniCaption().isEmpty() || !FormHooks().editRaporMenu)
        return;
    // The last argument picks the menu: 0 for reports, 1 for templates. The menu is built again
    // afterwards because its items were made from the list as it stood before the edit.
    FormHooks().editRaporMenu(QStringLiteral("Rapor Menüsü Ögeleri"), IniCaption(), 0);
    BuildReportMenu();
}

void TminiForm::cmdEditTemplateMenuExecute()
{
    if (!FUseTemplateMenu || IniCaption().isEmpty() || !FormHooks().editRaporMenu)
        return;
    FormHooks().editRaporMenu(QStringLiteral("Şablon Menüsü Ögeleri"), IniCaption(), 1);
    BuildTemplateMenu();
}

void TminiForm::cmdRunTemplateExecute()
{
    if (FormHooks().showTemplateRunner && CurrentFormRootEdition() == FormRootEdition::Desktop)
        FormHooks().showTemplateRunner(this);
}

void TminiForm::cmdMainMenuExecute()
{
    if (FUseRaporMenu || FUseTemplateMenu)
        mainMenu->popup(QCursor::pos());
}

// --- Enter as Tab ---------------------------------------------------------------------

void TminiForm::SendKey(QWidget* target, int key, bool press, bool release)
{
    // Makes eventFilter let the sent key through. Without the flag a sent Enter would trigger
    // cmdSonraki again, which would send another Enter without end. sendEvent returns only after
    // the event is handled, so the flag covers the whole delivery.
    m_sendingKey = true;
    const QString text = key == Qt::Key_Space ? QStringLiteral(" ") : QStringLiteral("\r");
    if (press) {
        QKeyEvent down(QEvent::KeyPress, key, Qt::NoModifier, text);
        QCoreApplication::sendEvent(target, &down);
    }
    if (release) {
        QKeyEvent up(QEvent::KeyRelease, key, Qt::NoModifier, text);
        QCoreApplication::sendEvent(target, &up);
    }
    m_sendingKey = false;
}

void TminiForm::cmdSonrakiExecute()
{
    // isAncestorOf is false for a control in another window, even in a dialog opened from this
    // one, so only this form's own controls are handled.
    QWidget* control = QApplication::focusWidget();
    if (!control || !isAncestorOf(control))
        return;
    const QString kind = UpperClassName(control);
    // A memo keeps Enter as its line break.
    if (kind.contains(QLatin1String("MEMO")) || qobject_cast<QPlainTextEdit*>(control) || qobject_cast<QTextEdit*>(control)) {
        SendKey(control, Qt::Key_Return, true, true);
        return;
    }
    // A button is clicked by a Space press and release, and the focus stays on it.
    if (kind.contains(QLatin1String("BUTTON"))) {
        SendKey(control, Qt::Key_Space, true, true);
        return;
    }
    // An editor inside a grid can lie several levels below it, so the parent and the grandparent
    // are searched for GRID and the level above that for TCXGRID. MEMO is looked for only in the
    // direct parent.
    bool inside = false;
    if (QWidget* parent = control->parentWidget()) {
        const QString parentKind = UpperClassName(parent);
        inside = parentKind.contains(QLatin1String("GRID")) || parentKind.contains(QLatin1String("MEMO"));
        if (!inside)
            if (QWidget* grand = parent->parentWidget()) {
                inside = UpperClassName(grand).contains(QLatin1String("GRID"))
                         || (grand->parentWidget() && UpperClassName(grand->parentWidget()).contains(QLatin1String("TCXGRID")));
            }
    }
    if (inside) {
        // The grid or memo decides what Enter means, such as closing its cell editor. Only the
        // press is sent and the focus is not moved from here.
        SendKey(control, Qt::Key_Return, true, false);
        return;
    }
    // The control gets Enter first, so that an edit can report its finished text, and then the
    // focus moves on. If the control ignores the key it climbs to keyPressEvent, which swallows
    // it.
    SendKey(control, Qt::Key_Return, true, true);
    focusNextChild();
}

void TminiForm::cmdOncekiExecute()
{
    focusPreviousChild();
}

// Does two jobs: it remembers the grid that was focused last, and it turns Enter into next and
// Shift+Enter into previous. Focus events are passed on unchanged; a handled Enter returns true
// and so never reaches its control directly.
bool TminiForm::eventFilter(QObject* watched, QEvent* event)
{
    // The grid menus and the grid commands follow the grid that gets the focus.
    if (event->type() == QEvent::FocusIn && watched->isWidgetType()) {
        // Climbs from the focused widget, often a cell editor, to the grid around it. If no grid
        // is found FPopupGrid keeps its value, so the grid commands still work after the focus has
        // moved to another control.
        for (QWidget* w = static_cast<QWidget*>(watched); w && w != this; w = w->parentWidget())
            if (auto* grid = qobject_cast<TcxGrid*>(w); grid && isAncestorOf(grid)) {
                FPopupGrid = grid;
                break;
            }
        return QDialog::eventFilter(watched, event);
    }
    if (event->type() != QEvent::KeyPress || m_sendingKey || !watched->isWidgetType())
        return QDialog::eventFilter(watched, event);
    auto* key = static_cast<QKeyEvent*>(event);
    // A list window hosted in the main window is no window of its own: its controls count.
    if ((key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter) || !isAncestorOf(static_cast<QWidget*>(watched)))
        return QDialog::eventFilter(watched, event);
    // Enter on the numeric keypad carries the keypad modifier, which must be dropped or it would
    // not count as a plain Enter.
    const Qt::KeyboardModifiers modifiers = key->modifiers() & ~Qt::KeypadModifier;
    // While the action is disabled the key goes on to the control as usual. Enter with Ctrl or Alt
    // is not taken either.
    if (modifiers == Qt::NoModifier && cmdSonraki->isEnabled()) {
        cmdSonraki->trigger();
        return true;
    }
    if (modifiers == Qt::ShiftModifier && cmdOnceki->isEnabled()) {
        cmdOnceki->trigger();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void TminiForm::keyPressEvent(QKeyEvent* event)
{
    // Enter belongs to the rule above, never to a default button.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        event->accept();
        return;
    }
    // Escape closes a dialog, not a list hosted inside the main window.
    if (!isWindow()) {
        // QWidget ignores the key, so it goes on to the parent of the hosted window.
        QWidget::keyPressEvent(event);
        return;
    }
    QDialog::keyPressEvent(event);
}

// --- life cycle ----------------------------------------------------------------------

void TminiForm::FormCreate()
{
    // Runs once, from the first showEvent, when the descendant's constructor has added its
    // controls; controls added later are not touched by this loop.
    BuildGridPopupMenu();
    for (QObject* object : findChildren<QObject*>()) {
        // The meta-objects are compared for the exact class, so a subclass of a label, grid or tab
        // widget keeps the look it set itself.
        const QMetaObject* meta = object->metaObject();
        if (meta == &QLabel::staticMetaObject)
            static_cast<QLabel*>(object)->setAutoFillBackground(false);
        else if (meta == &TcxTreeList::staticMetaObject)
            static_cast<QWidget*>(object)->setFont(QFont(QStringLiteral("Tahoma"), 9));
        else if (meta == &TcxVerticalGrid::staticMetaObject)
            static_cast<QWidget*>(object)->setFont(QFont(QStringLiteral("Tahoma"), 8));
        else if (meta == &TcxGrid::staticMetaObject)
            static_cast<QWidget*>(object)->setFont(QFont(QStringLiteral("Tahoma"), 10));
        else if (meta == &QTabWidget::staticMetaObject)
            static_cast<QTabWidget*>(object)->setDocumentMode(true);
    }
}

// FormCreate comes before the base call so that menus and fonts are ready when the window appears,
// and FormShow comes after it.
void TminiForm::showEvent(QShowEvent* event)
{
    if (!m_created) {
        m_created = true;
        FormCreate();
    }
    // Allows the next FormClose to store the position again after the window has been closed and
    // reopened.
    m_closed = false;
    QDialog::showEvent(event);
    // A spontaneous event comes from the window system, for instance when a minimized window is
    // restored; repeating FormShow then would rebuild the menus and move the window.
    if (!event->spontaneous())
        FormShow();
}

void TminiForm::FormShow()
{
    raise();
    activateWindow();
    UpdateHookedCommands();
    if (FUseRaporMenu)
        BuildReportMenu();
    if (FUseTemplateMenu)
        BuildTemplateMenu();
    // Runs on each FormShow after FormCreate, so named grids exist by then whether a designer or a
    // constructor made them.
    RestoreGridLayouts();
    QPalette colours = palette();
    colours.setColor(QPalette::Window, QColor(227, 241, 254));
    setPalette(colours);
    // A child widget does not paint its own background unless told to, so a form hosted in the
    // main window needs this to show the colour.
    setAutoFillBackground(true);
    // Scaling must precede the fixed size below, or an oversized dialog would be locked at a size
    // larger than the screen.
    if (FUseScaleForm)
        ScaleToScreen();
    if (!FSizeable && isWindow())
        setFixedSize(size());
    if (TCommonMainForm* main = GetMainForm())
        main->LangForms().LoadForm(*this);
    // The stored geometry is applied last, by a posted event, and replaces the size reached here
    // if the window is sizeable.
    PostRestorePosition(this);
}

void TminiForm::closeEvent(QCloseEvent* event)
{
    // Must come before the base call, which hides the window, because FormClose skips a window
    // that is not visible. QDialog::closeEvent goes on to reject and done, so FormClose is reached
    // a second time and returns on m_closed.
    FormClose();
    QDialog::closeEvent(event);
}

void TminiForm::done(int result)
{
    // accept and reject both end here without a close event, so the position is stored on this way
    // too.
    FormClose();
    QDialog::done(result);
}

void TminiForm::FormClose()
{
    // Keeps one closing from being stored twice, and keeps a window that was never shown from
    // writing its default geometry.
    if (m_closed || !isVisible())
        return;
    m_closed = true;
    TAppOptions* options = Options();
    // A fixed window, a window hosted in another and a program without a settings store have no
    // position to keep. RestorePosition tests the same conditions.
    if (!FSizeable || !isWindow() || !options || !options->ReaderWriter())
        return;
    TBaseReaderWriter& store = *options->ReaderWriter();
    // x and y include the window frame while width and height do not, which is how move and resize
    // in RestorePosition take them. Storing geometry() instead would shift the window by its frame
    // on each reopening.
    store.WriteInteger(PositionSection(), QStringLiteral("LEFT"), x());
    store.WriteInteger(PositionSection(), QStringLiteral("TOP"), y());
    store.WriteInteger(PositionSection(), QStringLiteral("WIDTH"), width());
    store.WriteInteger(PositionSection(), QStringLiteral("HEIGHT"), height());
}

bool TminiForm::event(QEvent* event)
{
    // The event posted by PostRestorePosition arrives here; all others go to QDialog.
    if (event->type() == TRestorePositionEvent::kType) {
        WMRestorePosition(static_cast<TRestorePositionEvent*>(event)->Tag());
        return true;
    }
    return QDialog::event(event);
}

void TminiForm::WMRestorePosition(int)
{
    RestorePosition();
}

void TminiForm::RestorePosition()
{
    TAppOptions* options = Options();
    if (!FSizeable || !isWindow() || !options || !options->ReaderWriter())
        return;
    TBaseReaderWriter& store = *options->ReaderWriter();
    // Each value falls back to the present geometry on its own, so a first run or a partly filled
    // section leaves those sides unchanged.
    const int left = store.ReadInteger(PositionSection(), QStringLiteral("LEFT"), x());
    const int top = store.ReadInteger(PositionSection(), QStringLiteral("TOP"), y());
    const int w = store.ReadInteger(PositionSection(), QStringLiteral("WIDTH"), width());
    const int h = store.ReadInteger(PositionSection(), QStringLiteral("HEIGHT"), height());
    // The stored numbers describe a normal window, so the maximized and minimized states are
    // cleared before they are applied.
    setWindowState(windowState() & ~(Qt::WindowMaximized | Qt::WindowMinimized));
    move(left, top);
    resize(w, h);
}

// Returns the factor for the font, and in fitted the window size cut to the screen. A 1600 x 900
// window on 1280 x 1024 gives a = 1.25 and b = 0, so the factor is 1280 / 1600 = 0.8 and the
// fitted size is 1280 x 900. Each side is cut by itself, so the proportions can change.
double TminiForm::ScreenScale(const QSize& window, const QSize& screen, QSize* fitted)
{
    double a = 0;
    double b = 0;
    QSize size = window;
    if (window.width() > screen.width()) {
        a = double(window.width()) / screen.width();
        size.setWidth(screen.width());
    }
    if (window.height() > screen.height()) {
        b = double(window.height()) / screen.height();
        size.setHeight(screen.height());
    }
    if (fitted)
        *fitted = size;
    // Zero means that the side fits; if both fit, nothing is scaled.
    if (a == 0 && b == 0)
        return 1;
    // The worse of the two ratios decides, even when it comes from the height: 1000 x 900 on 1024
    // x 768 gives b = 1.171875 and 1024 / 1200, about 0.853. The product is cut to a whole number
    // of pixels.
    return double(screen.width()) / std::trunc(screen.width() * std::max(a, b));
}

void TminiForm::ScaleToScreen()
{
    const QScreen* screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    QSize fitted;
    const double scale = ScreenScale(size(), screen->availableGeometry().size(), &fitted);
    // The window is only ever made smaller. After resize(fitted) the next show finds a factor of 1
    // as long as the size stays, so the font does not shrink again.
    if (scale >= 1)
        return;
    QFont scaled = font();
    // A 9 point font with a factor of 0.8 becomes 7.2 points. Controls given a font of their own
    // in FormCreate, such as the grids, do not follow the form's size.
    scaled.setPointSizeF(scaled.pointSizeF() * scale);
    setFont(scaled);
    resize(fitted);
}

// --- number format state ---------------------------------------------------------------

void TminiForm::SetMenuDataSets(TDataSet* master, TDataSet* detail)
{
    // The report and template menus share the same pair. The datasets are read when an item is
    // clicked, so the row current at that moment counts; with a null master the clicks start
    // neither a report nor a template.
    FRaporMenuQ = master;
    FTemplateMenuQ = master;
    FRaporMenuDetailQ = detail;
    FTemplateMenuDetailQ = detail;
}

void TminiForm::SetSQLSeparators()
{
    // The flag marks the separators as set, so a nested call returns without touching them.
    if (FSeperatorChanged)
        return;
    // A dot groups the thousands and a comma starts the decimals, as in 1.234,56.
    FThousandSeparator = QLatin1Char('.');
    FDecimalSeparator = QLatin1Char(',');
    FSeperatorChanged = true;
}

void TminiForm::RestoreSeparators()
{
    FSeperatorChanged = false;
}

// --- SQL and temporary tables --------------------------------------------------------

void TminiForm::SetConnection(TQuery* dataSet)
{
    if (!dataSet || !GetDataMod())
        return;
    // The query is closed first because its open rows belong to the old connection.
    dataSet->Close();
    dataSet->SetConnection(&GetDataMod()->conn());
}

bool TminiForm::ExecSQL(const QString& sql)
{
    // False stands both for a missing data module and for a statement the module reports as
    // failed.
    TBaseDataModule* dm = GetDataMod();
    return dm && dm->ExecQuery(sql);
}

void TminiForm::SetQuerySQL(const QString& sql, TQuery* query)
{
    if (!query)
        return;
    // Only stores the new text; the query stays closed until someone opens it, unlike OpenSQL,
    // which runs it.
    query->Close();
    query->SetSQLText(sql);
}

void TminiForm::OpenSQL(const QString& sql, TQuery* query)
{
    // Without a data module the query is left as it was, and the caller gets no result to test.
    if (TBaseDataModule* dm = GetDataMod())
        dm->openQuery(sql, query);
}

// Keeps two windows of one class from sharing a temporary table: TMP becomes TMP_3 in the third
// form made and TMP_4 in the fourth. The number stays the same for the life of the window, so
// create, use and drop agree.
QString TminiForm::InstanceTableName(const QString& name) const
{
    return name + QLatin1Char('_') + QString::number(m_instance);
}

QString TminiForm::GetTempTableName(const QString& name)
{
    // An empty name means that there is no table builder; callers must not put it into SQL.
    if (!FTable)
        return QString();
    // The builder is shared by the temporary table methods, and this call leaves it set to the
    // named table. Asking for another name between DefineTempTableFrom and CreateTempTable would
    // redirect the create.
    FTable->SetTableName(InstanceTableName(name));
    FTable->SetTempTable(true);
    return FTable->FullTableName();
}

void TminiForm::DefineTempTableFrom(const QString& tempName, const QString& sql, TQuery* dataSet)
{
    if (!FTable || !dataSet)
        return;
    // The builder gets the name and the temporary flag first, then the sample select is opened,
    // and CopyFrom works on that open dataset. The table itself is made only by CreateTempTable.
    FTable->SetTableName(InstanceTableName(tempName));
    FTable->SetTempTable(true);
    // One row is requested, as the query serves as a pattern and not as the source of the data.
    // The dataset stays open on that sample until the caller changes it.
    OpenSQL(FTable->LimitedSelect(sql, 1), dataSet);
    FTable->CopyFrom(*dataSet);
}

void TminiForm::CreateTempTable()
{
    if (!FTable)
        return;
    // Expects the builder to hold a definition already, for example from DefineTempTableFrom.
    FTable->CreateTableSQL(true);
    ExecSQL(FTable->Text());
    // The builder is emptied and taken out of temporary mode so that its next user does not
    // inherit these settings. The result of the statement is not passed on.
    FTable->Clear();
    FTable->SetTempTable(false);
}

void TminiForm::DropTempTable(const QString& name)
{
    if (!FTable)
        return;
    // Builds the same numbered name as at creation, so the caller passes the plain name and not
    // the one from GetTempTableName.
    FTable->SetTableName(InstanceTableName(name));
    FTable->SetTempTable(true);
    ExecSQL(FTable->DropTableText());
    FTable->SetTempTable(false);
    FTable->SetTableName(QString());
}

// --- images and editors ------------------------------------------------------------------

void TminiForm::ZDLoadBitmap(int index, QPixmap& bitmap) const
{
    const TCommonMainForm* main = GetMainForm();
    // The bitmap is left untouched when there is no picture, so the caller should pass an empty
    // one and test it. A list of 11 images or fewer gives none, whatever the index.
    if (main && main->MainImages16 && main->MainImages16->Count() > 11 && index >= 0 && index < main->MainImages16->Count())
        bitmap = main->MainImages16->Image(index);
}

void TminiForm::ZDLoadLargeBitmap(int index, QPixmap& bitmap) const
{
    const TCommonMainForm* main = GetMainForm();
    // The same rule for the large pictures, except that a list with more than one image is enough.
    if (main && main->MainImages32 && main->MainImages32->Count() > 1 && index >= 0 && index < main->MainImages32->Count())
        bitmap = main->MainImages32->Image(index);
}

// Adds a clickable button at the right end of the editor and returns its action, or null without
// an editor. A negative image index asks for the caption; an index whose picture cannot be loaded
// falls back to the caption too.
QAction* TminiForm::AddEditButtonWithCaption(QLineEdit* editor, const QString& caption, int imageIndex,
                                             const std::function<void()>& handler)
{
    if (!editor)
        return nullptr;
    QPixmap glyph;
    if (imageIndex >= 0)
        ZDLoadBitmap(imageIndex, glyph);
    const QIcon icon = imageIndex >= 0 && !glyph.isNull() ? QIcon(glyph) : TextButtonIcon(caption, editor->font());
    // QLineEdit creates the action as its own child, so it disappears with the editor and the
    // caller must not delete it.
    QAction* button = editor->addAction(icon, QLineEdit::TrailingPosition);
    button->setText(imageIndex >= 0 ? QString() : caption);
    // The editor is the connection's context, so the handler is not called once the editor is
    // gone. Without a handler the caller can connect the returned action itself.
    if (handler)
        connect(button, &QAction::triggered, editor, handler);
    return button;
}

QAction* TminiForm::AddEditButton(QLineEdit* editor, int imageIndex, const std::function<void()>& handler)
{
    return AddEditButtonWithCaption(editor, QStringLiteral("..."), imageIndex, handler);
}

void TminiForm::DisableAction(QAction* action)
{
    if (!action)
        return;
    action->setEnabled(false);
    action->setVisible(false);
    // Removes every receiver, so calling trigger from code has no effect either. Enabling the
    // action again later does not bring the handlers back.
    disconnect(action, &QAction::triggered, nullptr, nullptr);
}

// --- user fields, user tables and attachments (filled in by their part) ------------------

bool TminiForm::HasUserFields(int modul, TQuery* query)
{
    // Without the hook the answer is false, so callers treat the module as having no user fields.
    return FormHooks().hasUserFields && FormHooks().hasUserFields(modul, query);
}

void TminiForm::LoadUserFields(int modul, TQuery* query, const QString& extraCondition, TcxVerticalGrid& grid)
{
    if (FormHooks().loadUserFields)
        FormHooks().loadUserFields(modul, query, extraCondition, grid);
}

void TminiForm::ClearUserFields(TcxVerticalGrid& grid)
{
    if (FormHooks().clearUserFields)
        FormHooks().clearUserFields(grid);
}

void TminiForm::SaveUserFields(int modul, const QString& keyColumn, TcxVerticalGrid& grid, TQuery* query, const QVariant& key)
{
    if (FormHooks().saveUserFields)
        FormHooks().saveUserFields(modul, keyColumn, grid, query, key);
}

bool TminiForm::GetUserFieldsSQL(int modul, QString& selectText, QString& captions, QString& fields)
{
    // When no hook is installed the three texts keep the values the caller gave them.
    return FormHooks().getUserFieldsSQL && FormHooks().getUserFieldsSQL(modul, selectText, captions, fields);
}

bool TminiForm::UserTableExists(const QString& tableName)
{
    return FormHooks().userTableExists && FormHooks().userTableExists(tableName);
}

void TminiForm::OpenUserTable(const QString& tableName, int kartNo, TcxGrid& grid, TDataSet& dataSet)
{
    if (FormHooks().openUserTable)
        FormHooks().openUserTable(tableName, kartNo, grid, dataSet);
}

void TminiForm::OpenAttachments(int modul, int kartNo, TcxGrid& grid, TQuery& query)
{
    // The query is remembered even if no hook opens it.
    FBelgeQ = &query;
    if (FormHooks().openAttachments)
        FormHooks().openAttachments(modul, kartNo, grid, query);
}

// --- report and template menus -------------------------------------------------------------

void TminiForm::BuildFileMenu(QMenu* menu, const QString& section, int image, bool enabled,
                              void (TminiForm::*handler)(QAction*))
{
    // The window caption is part of the storage key, so a window without one keeps its menu as it
    // is.
    if (IniCaption().trimmed().isEmpty())
        return;
    // Removes only what an earlier call added; fixed items have no tag and stay. actions() returns
    // a copy, so removing inside the loop is allowed, and deleteLater keeps an item alive if its
    // own click led to the rebuild.
    for (QAction* item : menu->actions())
        if (item->property(kTag).toInt() == kBuiltTag && item->property(kTag).isValid()) {
            menu->removeAction(item);
            item->deleteLater();
        }
    TAppOptions* options = Options();
    if (!options || !options->ReaderWriter())
        return;
    TFileNameList list;
    // The section and caption are joined without a separator: RAPOR and a caption of Stok give
    // RAPORStok.
    list.Load(*options->ReaderWriter(), section + IniCaption());
    QPixmap glyph;
    if (const TCommonMainForm* main = GetMainForm())
        glyph = main->tbSmall.Image(image);
    for (int i = 0; i < list.Count(); ++i) {
        // The separator is needed only when fixed items stand above the list. It carries the tag
        // as well, or each rebuild would leave another one behind.
        if (i == 0 && !menu->actions().isEmpty())
            menu->addSeparator()->setProperty(kTag, kBuiltTag);
        QAction* item = menu->addAction(QIcon(glyph), list.Items(i).FCaption);
        // Besides being a hint, the tooltip carries the file name: ReportMenuClick and
        // TemplateMenuClick read it back, so it must not be changed to a friendlier text.
        item->setToolTip(list.Items(i).FFileName);
        item->setProperty(kTag, kBuiltTag);
        item->setEnabled(enabled);
        // The handler is a member pointer, which lets one builder serve both menus. The connection
        // ends when either the item or the form is deleted.
        connect(item, &QAction::triggered, this, [this, item, handler] { (this->*handler)(item); });
    }
}

void TminiForm::BuildReportMenu()
{
    BuildFileMenu(printMenu, QStringLiteral("RAPOR"), 40, true, &TminiForm::ReportMenuClick);
}

void TminiForm::BuildTemplateMenu()
{
    if (CurrentFormRootEdition() == FormRootEdition::Administration)
        return;
    // Without the hook the templates are still listed, but greyed.
    BuildFileMenu(templateMenu, QStringLiteral("TEMPLATE"), 7, bool(FormHooks().executeTemplate), &TminiForm::TemplateMenuClick);
}

void TminiForm::ReportMenuClick(QAction* item)
{
    RunReport(item->toolTip());
}

void TminiForm::TemplateMenuClick(QAction* item)
{
    // RunTemplate is virtual, so a list window can handle the click in its own way.
    RunTemplate(item->toolTip());
}

void TminiForm::GetReportValue(int kind, QVariant& value)
{
    // Indexed by kind. Entries 0 and 3 name the same field but are read from the main and the
    // detail query.
    static const char* const fields[] = {"KARTNO", "CARIID", "TARIH", "KARTNO"};
    // The default stands for an unknown kind, a missing query and a missing field, so value is set
    // on each path.
    value = 1;
    if (kind < 0 || kind > 3)
        return;
    const TDataSet* query = kind == 3 ? FRaporMenuDetailQ : FRaporMenuQ;
    const QString field = QString::fromLatin1(fields[kind]);
    const TField* found = query ? query->FindField(field) : nullptr;
    if (!found) {
        // A layout that names a field this window lacks would otherwise print record 1 unnoticed.
        ProgramLog().Add(QStringLiteral("Hata: "), QStringLiteral("%1 penceresinin rapor sorgusunda %2 alanı yok; rapora 1 verildi")
                                                        .arg(objectName(), query ? field : (kind == 3 ? QStringLiteral("detay sorgusu") : QStringLiteral("sorgu"))));
        return;
    }
    // The value comes from the row the dataset stands on at this moment.
    value = found->Value();
}

void TminiForm::BindReportValues(TReport& report)
{
    // These four are created first, so an empty report in the designer offers them and the loop
    // below fills them along with the layout's own variables.
    for (const char* name : {"KARTNO", "CARIID", "TARIH", "DETAYKARTNO"})
        report.Variables().Create(QString::fromLatin1(name));
    for (const QString& name : report.Variables().Names()) {
        const int kind = ReportValueKind(name);
        if (kind < 0)
            continue;
        QVariant value;
        GetReportValue(kind, value);
        // A variable holds an expression, so text is quoted here; the query parameters below take
        // the bare value.
        report.Variables().Set(name, AsReportVariable(value));
    }
    for (ReportDataset* dataset : report.Datasets()) {
        // Other kinds of dataset have no parameters to fill and are passed over.
        auto* query = dynamic_cast<ReportQuery*>(dataset);
        if (!query)
            continue;
        for (ReportParam& param : query->Params()) {
            const int kind = ReportValueKind(param.name);
            // A parameter that asks for the detail key keeps what the layout gave it, so only the
            // variable DETAYKARTNO carries that key.
            if (kind < 0 || kind == 3)
                continue;
            QVariant value;
            GetReportValue(kind, value);
            // The binding is switched to a plain value, so that the value set next is the one
            // used. The loop runs by reference because the parameters are changed in place.
            param.binding = ReportParam::Value;
            param.value = value;
        }
    }
}

void TminiForm::RunReport(const QString& fileName)
{
    TBaseDataModule* dm = GetDataMod();
    if (!dm)
        return;
    // The data module has one report object, shared with PrintGrid, so whatever it held before is
    // cleared first.
    TReport& report = dm->report();
    report.Clear();
    if (!FRaporMenuQ)
        return;
    // With the designer keys held the chosen file is not loaded: the designer starts with an empty
    // report that has only the window's values.
    if (DesignerKeysDown() && FormHooks().designReport) {
        report.Clear();
        BindReportValues(report);
        if (dm->InstallReportLibrary && CurrentFormRootEdition() == FormRootEdition::Desktop)
            dm->InstallReportLibrary(report);
        FormHooks().designReport(report);
        return;
    }
    if (!dm->LoadReport(fileName))
        return;
    // Must follow the load, since the layout brings the variables and queries that are to be
    // filled.
    BindReportValues(report);
    // The preview title is the bare file name, taken from the loaded report if it knows one:
    // reports/stok.fr3 becomes stok.fr3.
    dm->PreviewReport(false, true, QFileInfo(report.fileName.isEmpty() ? fileName : report.fileName).fileName());
}

void TminiForm::RunTemplate(const QString& fileName)
{
    if (!FTemplateMenuQ || !FormHooks().executeTemplate || CurrentFormRootEdition() == FormRootEdition::Administration)
        return;
    // KARTNO is preferred, and ID serves tables that lack it; null when there is no query or
    // neither field.
    const auto keyOf = [](const TDataSet* query) -> const TField* {
        if (!query)
            return nullptr;
        const TField* field = query->FindField(QStringLiteral("KARTNO"));
        return field ? field : query->FindField(QStringLiteral("ID"));
    };
    const TField* key = keyOf(FTemplateMenuQ);
    // A template needs a main key. The detail key is optional and is passed as an invalid QVariant
    // when absent.
    if (!key)
        return;
    const TField* detail = keyOf(FTemplateMenuDetailQ);
    FormHooks().executeTemplate(fileName, key->Value(), detail ? detail->Value() : QVariant());
}

// --- grids -------------------------------------------------------------------------------

QString TminiForm::GetLayoutName() const
{
    // The form's object name is part of the stored key, so renaming a form or a grid loses the
    // layouts saved under the old name.
    return objectName();
}

QString TminiForm::GridLayoutKey(const TcxGrid& grid) const
{
    // Saving and restoring share this key, for example ROOT\GRID\StokForm\Grid1.
    return FRegistryRoot + QStringLiteral("\\GRID\\") + GetLayoutName() + QLatin1Char('\\') + grid.objectName();
}

void TminiForm::RestoreGridLayouts()
{
    for (TcxGrid* grid : findChildren<TcxGrid*>()) {
        // A grid without a name would have no key of its own and would share one with other
        // unnamed grids.
        if (grid->objectName().isEmpty())
            continue;
        auto settings = OpenRegistryKey(GridLayoutKey(*grid));
        grid->RestoreLayout(*settings);
    }
}

void TminiForm::SaveGridLayout()
{
    // Saves one grid, the last one focused or right-clicked, and not all grids of the window.
    if (!FPopupGrid)
        return;
    auto settings = OpenRegistryKey(GridLayoutKey(*FPopupGrid));
    FPopupGrid->StoreLayout(*settings);
}

void TminiForm::AddGridColumns(TcxGrid* view, const QString& fields, const QString& captions)
{
    if (!view)
        return;
    const QStringList names = fields.split(QLatin1Char(';'));
    const QStringList texts = captions.split(QLatin1Char(';'));
    // Names and captions are paired by position, so a blank name is skipped but still uses up its
    // caption: KOD;;AD with Kod;x;Ad gives two columns, Kod and Ad. A missing caption becomes
    // empty, and a field that already has a column is left alone, so a repeated call adds nothing
    // twice.
    for (int i = 0; i < names.size(); ++i) {
        const QString field = names[i].trimmed();
        if (field.isEmpty() || view->ColumnIndex(field) >= 0)
            continue;
        view->AddColumn(field, texts.value(i).trimmed());
    }
}

// Turns an export tag into a format and asks for the file name. False means an unknown tag or no
// file chosen, and fileName should then not be used.
bool TminiForm::ChooseExportFile(int kind, QString& fileName, GridExportKind& format)
{
    if (kind < 0 || kind > 3)
        return false;
    const ExportKind& chosenKind = kExports[kind];
    const QString extension = QString::fromLatin1(chosenKind.extension);
    const QString description = QString::fromLatin1(chosenKind.description);
    format = chosenKind.kind;
    return GetMainForm() ? GetMainForm()->SelectSaveFile(fileName, extension, description)
                         : RunSaveFileDialog(this, fileName, extension, FileFilterText(extension, description));
}

// The format has no start value, which is allowed because ChooseExportFile sets it whenever it
// returns true. An empty grid pointer ends the call before any dialog opens.
void TminiForm::ExportGrid(TcxGrid* grid, int kind)
{
    QString fileName;
    GridExportKind format;
    if (!grid || !ChooseExportFile(kind, fileName, format))
        return;
    QString error;
    if (!grid->ExportToFile(format, fileName, &error))
        ShowErrorBox(QStringLiteral("Hata"), error);
}

void TminiForm::OnCmdExport(QAction* action)
{
    // The save actions act on the last grid used; ExportGrid returns at once when there is none.
    ExportGrid(FPopupGrid, action->property(kTag).toInt());
}

void TminiForm::OnGridPrint()
{
    if (FPopupGrid && CurrentFormRootEdition() != FormRootEdition::Administration)
        PrintGrid(&FPopupGrid->View(), nullptr);
}

// Builds a report from a grid view or a pivot grid, with the other pointer null, in the data
// module's shared report. This replaces a report loaded there earlier.
void TminiForm::PrintGrid(TGridTableView* view, TPivotGrid* pivot)
{
    TBaseDataModule* dm = GetDataMod();
    if (!dm || (!view && !pivot))
        return;
    TCxGridToFastReport builder;
    builder.FReport = &dm->report();
    builder.FcxGrid = view;
    builder.FcxPivotGrid = pivot;
    // The separators are set just for the time the report is built, when the numbers are turned
    // into text.
    SetSQLSeparators();
    builder.CreateReport();
    RestoreSeparators();
    if (DesignerKeysDown() && FormHooks().designReport) {
        FormHooks().designReport(dm->report());
        return;
    }
    // The preview opens only if the report could be prepared.
    if (dm->report().Prepare())
        dm->report().ShowPreview(dm->report().showOutline, windowTitle(), this);
}

// Called for each grid menu just before its save submenu is added, with the menu and its position;
// it adds nothing here.
void TminiForm::ReservedHook(QMenu*, int) {}

// May be called again after grids have been added. The menus are made once, and the property on a
// grid keeps it from being connected twice, which would open its menu twice for one right click.
void TminiForm::BuildGridPopupMenu()
{
    if (m_gridMenus.isEmpty())
        BuildGridMenus();
    // Grids made since the last call (a script's) get the menus too.
    const auto text = [](const char* id) { return ToolkitText(QString::fromLatin1(id)); };
    for (TcxGrid* grid : findChildren<TcxGrid*>()) {
        if (grid->property("zdGridMenus").toBool())
            continue;
        grid->setProperty("zdGridMenus", true);
        grid->SetGroupBoxHint(QStringLiteral("Gruplamak için kolon başlığına sağ tıklayın"));
        grid->FindEdit()->setPlaceholderText(text("zdFindPrompt"));
        // The grid is captured, so PopupFor knows which one was clicked without relying on the
        // focus.
        connect(grid, &TcxGrid::ContextMenuRequested, this,
                [this, grid](GridHitArea area, int column, const QPoint& pos) { PopupFor(grid, area, column, pos); });
    }
}

// Builds three menus that serve all grids of the window. No handler keeps a grid: each takes
// FPopupGrid and m_popupColumn when it runs, and the check marks are refreshed just before a menu
// opens. Outside the desktop edition only the common entries from the filter downwards are made.
void TminiForm::BuildGridMenus()
{
    const bool desktop = CurrentFormRootEdition() == FormRootEdition::Desktop;
    const auto text = [](const char* id) { return ToolkitText(QString::fromLatin1(id)); };
    // Position 0 is the header, 1 the footer and 2 the group box. PopupFor uses the same numbers.
    for (int position = 0; position < 3; ++position) {
        QMenu* menu = MakeMenu(this, position == 0 ? "gridHeaderMenu" : position == 1 ? "gridFooterMenu" : "gridGroupBoxMenu");
        const QString n = QString::number(position);
        const auto grid = [this] { return FPopupGrid.data(); };
        if (position == 0 && desktop) {
            connect(menu->addAction(text("zdGridGroupByThisField")), &QAction::triggered, this, [this, grid] {
                if (grid()) grid()->GroupByColumn(m_popupColumn);
            });
            connect(menu->addAction(text("zdGridRemoveFromGrouping")), &QAction::triggered, this, [this, grid] {
                if (grid()) grid()->UngroupColumn(m_popupColumn);
            });
            connect(menu->addAction(text("zdGridRemoveThisColumn")), &QAction::triggered, this, [this, grid] {
                // The column is -1 when the click hit no column, and indexing with it would run
                // outside the list. The flag is changed directly in the view, so the grid has to
                // be told by LayoutChanged.
                if (grid() && m_popupColumn >= 0) {
                    grid()->View().columns[m_popupColumn].visible = false;
                    grid()->LayoutChanged();
                }
            });
            QMenu* chooser = menu->addMenu(text("zdGridFieldChooser"));
            // The list is filled on each opening, as the columns differ between grids and may have
            // changed since the last time.
            connect(chooser, &QMenu::aboutToShow, this, [chooser, grid] {
                chooser->clear();
                if (!grid())
                    return;
                for (int c = 0; c < grid()->View().columns.size(); ++c) {
                    QAction* item = chooser->addAction(grid()->View().columns[c].caption);
                    item->setCheckable(true);
                    // Set before the connection is made, otherwise filling the menu would fire
                    // toggled and lay the grid out for each visible column.
                    item->setChecked(grid()->View().columns[c].visible);
                    QObject::connect(item, &QAction::toggled, chooser, [grid, c](bool on) {
                        if (!grid()) return;
                        grid()->View().columns[c].visible = on;
                        grid()->LayoutChanged();
                    });
                }
            });
            connect(menu->addAction(text("zdGridBestFit")), &QAction::triggered, this, [this, grid] {
                if (grid() && m_popupColumn >= 0) grid()->BestFit(m_popupColumn);
            });
            connect(menu->addAction(text("zdGridBestFitAllColumns")), &QAction::triggered, this, [grid] {
                // -1 asks for all columns, where the entry above passes a single one.
                if (grid()) grid()->BestFit(-1);
            });
        }
        if (position != 1 && desktop) {
            QAction* box = menu->addAction(text("zdGridGroupByBox"));
            box->setCheckable(true);
            // setChecked emits toggled but not triggered, and the grid is changed on triggered, so
            // refreshing the mark does not write back to the grid.
            connect(menu, &QMenu::aboutToShow, box, [box, grid] { box->setChecked(grid() && grid()->ShowGroupBox()); });
            connect(box, &QAction::triggered, this, [grid](bool on) { if (grid()) grid()->SetShowGroupBox(on); });
            QAction* footer = menu->addAction(text("zdGridFooter"));
            footer->setCheckable(true);
            connect(menu, &QMenu::aboutToShow, footer, [footer, grid] { footer->setChecked(grid() && grid()->ShowFooter()); });
            connect(footer, &QAction::triggered, this, [grid](bool on) { if (grid()) grid()->SetShowFooter(on); });
            QAction* groupFooters = menu->addAction(text("zdGridGroupFooters"));
            groupFooters->setCheckable(true);
            connect(menu, &QMenu::aboutToShow, groupFooters, [groupFooters, grid] {
                groupFooters->setChecked(grid() && grid()->View().showGroupFooters);
            });
            connect(groupFooters, &QAction::triggered, this, [grid](bool on) {
                if (!grid()) return;
                grid()->View().showGroupFooters = on;
                grid()->LayoutChanged();
            });
        }
        if (position == 1 && desktop) {
            const QList<QPair<QString, GridSummaryKind>> kinds = {
                {QStringLiteral("Toplam"), GridSummaryKind::Sum}, {text("zdGridSummaryMin"), GridSummaryKind::Min},
                {text("zdGridSummaryMax"), GridSummaryKind::Max}, {QStringLiteral("Adet"), GridSummaryKind::Count},
                {text("zdGridSummaryAverage"), GridSummaryKind::Average}, {QStringLiteral("Yok"), GridSummaryKind::None}};
            // The group is exclusive, so one summary kind at most is marked for the column.
            auto* group = new QActionGroup(menu);
            for (const auto& kind : kinds) {
                QAction* item = menu->addAction(kind.first);
                item->setCheckable(true);
                group->addAction(item);
                const GridSummaryKind value = kind.second;
                connect(menu, &QMenu::aboutToShow, item, [this, item, grid, value] {
                    // Sum and average need a numeric column; count, minimum, maximum and none are
                    // open to any column. A click outside the columns disables all six.
                    const bool numeric = grid() && m_popupColumn >= 0 && IsNumericColumn(grid()->View(), grid()->View().columns[m_popupColumn]);
                    item->setEnabled(m_popupColumn >= 0 && (numeric || value == GridSummaryKind::Count || value == GridSummaryKind::None
                                                            || value == GridSummaryKind::Min || value == GridSummaryKind::Max));
                    item->setChecked(grid() && m_popupColumn >= 0
                                     && grid()->FooterSummaryKind(grid()->View().columns[m_popupColumn].fieldName) == value);
                });
                connect(item, &QAction::triggered, this, [this, grid, value] {
                    // The summary belongs to the field name and not to the column's index.
                    if (grid() && m_popupColumn >= 0)
                        grid()->SetFooterSummary(grid()->View().columns[m_popupColumn].fieldName, value);
                });
            }
        }
        // The position is added to the object names so that they stay distinct over the three
        // menus, as in gridMenuYazdir0 to gridMenuYazdir2.
        menu->addSeparator()->setObjectName(QStringLiteral("gridMenuSeparator") + n);
        QAction* filter = menu->addAction(QStringLiteral("Filtrele"));
        filter->setObjectName(QStringLiteral("gridMenuFiltrele") + n);
        filter->setCheckable(true);
        connect(filter, &QAction::triggered, this, [this, filter] {
            if (!FPopupGrid)
                return;
            // Clicking a checkable item has already flipped its mark, so after the dialog the mark
            // is set to the filter's real state. The grid is tested again because it may be gone
            // once the modal dialog returns.
            ShowGridFilterDialog(*FPopupGrid, this);
            filter->setChecked(FPopupGrid && FPopupGrid->Filter().active);
        });
        QAction* autoWidth = menu->addAction(QStringLiteral("Kolonları Ekrana Sığdır"));
        autoWidth->setObjectName(QStringLiteral("gridMenuKolonSigdir") + n);
        autoWidth->setCheckable(true);
        connect(menu, &QMenu::aboutToShow, autoWidth, [this, autoWidth, filter] {
            autoWidth->setChecked(FPopupGrid && FPopupGrid->ColumnAutoWidth());
            filter->setChecked(FPopupGrid && FPopupGrid->Filter().active);
        });
        connect(autoWidth, &QAction::triggered, this, [this](bool on) {
            if (FPopupGrid)
                FPopupGrid->SetColumnAutoWidth(on);
        });
        QAction* save = menu->addAction(QStringLiteral("Görünümü Kaydet"));
        save->setObjectName(QStringLiteral("gridMenuGorunumKaydet") + n);
        connect(save, &QAction::triggered, this, &TminiForm::SaveGridLayout);
        QAction* print = menu->addAction(QStringLiteral("Yazdır"));
        print->setObjectName(QStringLiteral("gridMenuYazdir") + n);
        print->setEnabled(desktop);
        connect(print, &QAction::triggered, this, &TminiForm::OnGridPrint);
        ReservedHook(menu, position);
        QMenu* saveAs = menu->addMenu(QStringLiteral("... Olarak Kaydet"));
        saveAs->setObjectName(QStringLiteral("gridMenuSaveAs") + n);
        // The order shown differs from the order of the tags, so each entry carries its own
        // kExports index, with HTML as 3 in second place.
        const QList<QPair<QString, int>> exports = {{QStringLiteral("Excel Dosyası Olarak Kaydet"), 0},
                                                    {QStringLiteral("HTML Dosyası Olarak Kaydet"), 3},
                                                    {QStringLiteral("XML Dosyası Olarak Kaydet"), 1},
                                                    {QStringLiteral("Text Dosyası Olarak Kaydet"), 2}};
        for (const auto& entry : exports) {
            const int kind = entry.second;
            connect(saveAs->addAction(entry.first), &QAction::triggered, this, [this, kind] { ExportGrid(FPopupGrid, kind); });
        }
        // The index in this list must equal the position, because PopupFor looks the menus up by
        // it.
        m_gridMenus << menu;
    }
}

// Stores the grid and the column before the menu opens, since the aboutToShow handlers read both
// to set their marks.
void TminiForm::PopupFor(TcxGrid* grid, GridHitArea area, int column, const QPoint& globalPos)
{
    FPopupGrid = grid;
    m_popupColumn = column;
    // The data area gets the general popup with the save actions. value() gives null if the menus
    // have not been built, and then nothing opens.
    QMenu* menu = area == GridHitArea::Data     ? rbPopup
                  : area == GridHitArea::Header ? m_gridMenus.value(0)
                  : area == GridHitArea::Footer ? m_gridMenus.value(1)
                                                : m_gridMenus.value(2);
    if (menu)
        menu->popup(globalPos);
}

} // namespace zd
