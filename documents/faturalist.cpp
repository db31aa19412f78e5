/*
 * Lists the documents of one type number, FFaturaTip, and runs the commands on the selected row:
 * open, cancel, show or undo closings, invoice a waybill, print. The constructor builds one set of
 * columns and actions for all types and leaves the query empty. OpenFaturaListForm sets the module
 * and the type, then FormShow finds the kind, builds the SQL, opens mainQ and hides or relabels
 * what the type does not use. From then on each move to another row passes through
 * mainDSDataChange, which switches the document commands. The type must therefore be set before
 * the first show.
 */
#include "documents/faturalist.h"

#include "framework/core/oneof.h"
#include "documents/faturaforms.h"
#include "documents/faturalistsql.h"
#include "framework/core/appservices.h"
#include "framework/core/userrights.h"
#include "framework/data/basedatamod.h"
#include "framework/data/basetable.h"
#include "framework/mainwindow/commonmain.h"
#include "framework/mainwindow/formclasses.h"
#include "framework/mainwindow/mainwindowhooks.h"
#include "framework/messages/presenter.h"
#include "framework/operations/operationhooks.h"
#include "framework/operations/operationrights.h"
#include "framework/operations/readers.h"
#include "framework/operations/zdislemler.h"
#include "platform/db/query.h"
#include "platform/text/clock.h"
#include "platform/ui/cxgrid.h"

#include <QAction>
#include <QDialog>
#include <QEvent>
#include <QToolBar>
#include <memory>

namespace zd {

namespace {

// The modules whose right to create is needed when a waybill is invoiced, since the new document
// belongs to them and not to the list's own module.
constexpr int kSatisFaturaModul = 12;
constexpr int kAlisFaturaModul = 13;

// A column is found by its component name and not by its field, because the field can be replaced
// at run time: kodCol starts on FIRMAKODU and shows CDEPOKOD in warehouse lists.
struct ListColumnDef {
    const char* component;
    const char* caption;  // empty: the field name
    const char* field;
    // The starting visibility; ApplyColumnVisibility and ApplySummaries change it for some types.
    bool shown;
    int width;
};

// The grid in the order of the view; a column's place here is its place in the grid.
const ListColumnDef kColumns[] = {
    {"miniGridDBTableView1BELGENO", "Belge No", "BELGENO", true, 90},
    {"miniGridDBTableView1TARIH", "Tarih", "TARIH", true, 90},
    {"miniGridDBTableView1Column1", "Açıklama", "ACIKLAMA", true, 140},
    {"kodCol", "Firma Kodu", "FIRMAKODU", true, 110},
    {"adCol", "Firma Adı", "FIRMAADI", true, 150},
    {"UnvanCol", "Firma Ünvanı", "FIRMAUNVANI", true, 170},
    {"VadeCol", "Vade", "VADE", true, 110},
    {"TutarCol", "Tutarı", "TUTARI", true, 100},
    {"OdenenCol", "Ödenen", "ODENEN", true, 90},
    {"KalanCol", "Kalan", "KALAN", true, 90},
    {"teslimCol", "Teslim Edildi", "TESLIMEDILDI", false, 80},
    {"kgCol", "Kğ", "KG", false, 70},
    {"m2Col", "", "M2", false, 70},
    {"sevkedilenCol", "Sevkedilen", "SEVKEDILEN", false, 80},
    {"kalanm2Col", "Kalan M2", "KALANM2", false, 80},
    {"durumCol", "Durum", "DURUM", false, 70},
    {"perCol", "Personel", "PERSONEL", true, 100},
    {"kod1Col", "Ö. K. 1", "OZELKOD1", false, 70},
    {"kod2Col", "Ö. K. 2", "OZELKOD2", false, 70},
    {"kod3Col", "Ö. K. 3", "OZELKOD3", false, 70},
    {"kod4Col", "Ö. K. 4", "OZELKOD4", false, 70},
    {"kod5Col", "Ö. K. 5", "OZELKOD5", false, 70},
    {"gonderiSekliCol", "Gönderi Şekli", "GONDERISEKLI", false, 90},
    {"entegreCol", "Entegre", "ENTEGRE", true, 70},
    {"kdvCol", "", "KDV", true, 80},
    {"kdvOraniCol", "KDV Orani", "KDVORANI", true, 80},
};

const char* const kAmount = "#,#0.#0";


// Makes a document editor read-only once its own show has loaded the document.
class ReadOnlyAfterShow : public QObject {
public:
    // The editor is the parent, so the filter is deleted with it and the reference cannot outlive
    // the editor.
    explicit ReadOnlyAfterShow(ThareketForm& editor) : QObject(&editor), m_editor(editor) { editor.installEventFilter(this); }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // Qt sends ShowToParent after the show event, so the editor's own show handler has run by
        // then. Setting read-only before the show could be undone while the document loads.
        if (watched == &m_editor && event->type() == QEvent::ShowToParent) {
            // Removed at the first show, so the filter acts once; returning false lets the event
            // travel on to the editor.
            m_editor.removeEventFilter(this);
            m_editor.SetReadOnly();
        }
        return false;
    }

private:
    ThareketForm& m_editor;
};

}  // namespace

TfaturaListFrm::TfaturaListFrm(QWidget* parent) : TbaseMiniListForm(parent)
{
    setObjectName(QStringLiteral("TfaturaListFrm"));
    SetKeyField(QStringLiteral("KARTNO"));
    SetIndexField(QStringLiteral("KARTNO"));
    BuildColumns();
    BuildActions();
    // Closed and without SQL until FormShow knows the type, so that nothing is loaded for a list
    // whose kind is still open.
    mainQ->Close();
    mainQ->SetSQLText(QString());
    // Both handlers refresh the row commands. Opening needs its own, because it can also change
    // whether the list has rows at all.
    mainQ->AfterScroll = [this](TDataSet&) { mainDSDataChange(); };
    mainQ->AfterOpen = [this](TDataSet&) {
        ActionList1Update();
        mainDSDataChange();
    };
}

void TfaturaListFrm::BuildColumns()
{
    // Column() relies on entry i of kColumns being column i of the grid, so the columns are added
    // in table order and nothing may be inserted before or between them.
    for (const ListColumnDef& def : kColumns) {
        const QString caption = *def.caption ? QString::fromUtf8(def.caption) : QLatin1String(def.field);
        GridColumn& column = miniGrid->AddColumn(QLatin1String(def.field), caption, def.width);
        column.visible = def.shown;
    }
    // From here on the columns are adjusted by name, which works because all of them exist by now.
    Column("miniGridDBTableView1TARIH").displayFormat = QStringLiteral("dd.mm.yyyy");
    GridColumn& vade = Column("VadeCol");
    vade.displayFormat = QStringLiteral("dd.mm.yyyy");
    vade.editor = GridCellEditor::Date;
    Column("entegreCol").checkBox = true;
    for (const char* component : {"TutarCol", "OdenenCol", "KalanCol", "kgCol", "m2Col", "sevkedilenCol", "kalanm2Col",
                                  "kdvCol", "kdvOraniCol"})
        Column(component).alignment = Qt::AlignRight | Qt::AlignVCenter;
    for (const char* field : {"TUTARI", "ODENEN", "KALAN", "M2", "SEVKEDILEN", "KALANM2"})
        miniGrid->SetFooterSummary(QLatin1String(field), GridSummaryKind::Sum, QLatin1String(kAmount));
    // KG is summed with three decimals, where the totals above use two.
    miniGrid->SetFooterSummary(QStringLiteral("KG"), GridSummaryKind::Sum, QStringLiteral("#,#0.##0"));
    // The footer under the document number counts rows instead of summing, as in "12 Adet".
    miniGrid->SetFooterSummary(QStringLiteral("BELGENO"), GridSummaryKind::Count, QStringLiteral("# Adet"));
    miniGrid->SetShowFooter(true);
    miniGrid->SetShowGroupBox(true);
    miniGrid->LayoutChanged();
}

void TfaturaListFrm::BuildActions()
{
    const auto make = [this](const char* name, const char* text) {
        auto* action = new QAction(QString::fromUtf8(text), this);
        action->setObjectName(QLatin1String(name));
        // Added to the form itself, so that a shortcut such as Ctrl+P works in the window and does
        // not depend on the toolbar.
        addAction(action);
        return action;
    };
    cmdBelgeEdit = make("cmdBelgeEdit", "Belge Detayları");
    cmdBelgeSil = make("cmdBelgeSil", "Belge İptal");
    cmdkDetay = make("cmdkDetay", "Kapatma Detayı");
    cmdkIptal = make("cmdkIptal", "Kapatma İptal");
    cmdFaturaKes = make("cmdFaturaKes", "Fatura Kes");
    cmdPrint = make("cmdPrint", "Yazdır");
    cmdPrint->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_P));
    // These are created hidden with their object name as text and collected in FOtherActions.
    for (const char* name : {"cmdCekiListesi", "cmdBelgeKapat", "cmdDisaAktar", "cmdBekleyenSiparisler", "cmdSevkEmri",
                             "cmdBugunSevkedilmesiGerekenSiparisler", "cmdAktifSevkiyatlar", "cmdHizliSevkEmri",
                             "cmdSiparisFaturalastir"}) {
        QAction* action = make(name, name);
        HideAction(action);
        FOtherActions << action;
    }
    connect(cmdBelgeEdit, &QAction::triggered, this, &TfaturaListFrm::cmdBelgeEditExecute);
    connect(cmdBelgeSil, &QAction::triggered, this, &TfaturaListFrm::cmdBelgeSilExecute);
    connect(cmdkDetay, &QAction::triggered, this, &TfaturaListFrm::kDetayClick);
    connect(cmdkIptal, &QAction::triggered, this, &TfaturaListFrm::kIptalClick);
    connect(cmdFaturaKes, &QAction::triggered, this, &TfaturaListFrm::ufFaturaKesBtnClick);
    connect(cmdPrint, &QAction::triggered, this, &TfaturaListFrm::cmdPrintExecute);
    // The toolbar shows new, the document commands, print and the menus.
    mainBCommands->clear();
    // The toolbar has just been emptied, so the order of these calls is the order on screen.
    mainBCommands->addAction(cmdNew);
    for (QAction* action : {cmdBelgeEdit, cmdBelgeSil, cmdkDetay, cmdkIptal, cmdFaturaKes, cmdPrint})
        mainBCommands->addAction(action);
    mainBCommands->addSeparator();
    mainBCommands->addAction(cmdEkTablo);
    raporButton = AddMenuButton(mainBCommands, QStringLiteral("Rapor"), printMenu);
    sablonButton = AddMenuButton(mainBCommands, QStringLiteral("Şablon"), templateMenu);
    cmdOK->setText(QStringLiteral("Kapat"));
    // cmdBelgeEdit and cmdBelgeSil stand in for the base form's edit and delete, so those are
    // hidden together with view and copy.
    for (QAction* action : {cmdEdit, cmdDelete, cmdView, cmdCopy})
        HideAction(action);
}

// Finds the place of the name in kColumns and returns the grid column at the same place: "VadeCol"
// is the seventh entry and gives index 6. The reference leads into the grid's own view, so changes
// made through it alter the column itself.
GridColumn& TfaturaListFrm::Column(const char* component)
{
    for (int i = 0; i < int(std::size(kColumns)); ++i)
        if (qstrcmp(kColumns[i].component, component) == 0)
            return miniGrid->View().columns[i];
    // An unknown name is a programming error and asserts in debug builds; elsewhere the first
    // column is returned so that the reference is still valid.
    Q_ASSERT_X(false, "TfaturaListFrm::Column", component);
    return miniGrid->View().columns[0];
}

// FKind is null until FormShow has found the type, and stays null for an unknown one; this method
// and the two below then return an empty string.
QString TfaturaListFrm::GetDocumentCaption() const
{
    return FKind ? QString::fromUtf8(FKind->belgeAdi) : QString();
}

QString TfaturaListFrm::GetDocumentFormClass() const
{
    return FKind ? QLatin1String(FKind->formClass) : QString();
}

QString TfaturaListFrm::GetTableKey() const
{
    return FKind ? QLatin1String(FKind->key) : QString();
}

bool TfaturaListFrm::CanCancelDocument() const
{
    return FKind != nullptr;
}

// Each kind gets a layout name of its own from its key, so lists of different types do not share
// one. Without a kind the object name is used.
QString TfaturaListFrm::GetLayoutName() const
{
    const QString key = GetTableKey();
    return key.isEmpty() ? objectName() : key + QStringLiteral("FORM");
}

// Empty here, as is the inner prefix below; FormShow passes both to FaturaListSQL.
QString TfaturaListFrm::GetOuterSelectPrefix()
{
    return QString();
}

QString TfaturaListFrm::GetInnerSelectPrefix()
{
    return QString();
}

void TfaturaListFrm::FormShow()
{
    // On a repeated show with the query still open, only the base part runs. Going through the
    // rest again would add the user columns and the group summaries a second time.
    if (mainQ->Active()) {
        TbaseMiniListForm::FormShow();
        return;
    }
    // Null for an unknown type: the window still appears, but no query is opened.
    FKind = FindFaturaListKind(FFaturaTip);
    TFaturaListParts parts;
    QString captions, fields;
    // User-defined fields are needed twice: as extra grid columns and, split at the semicolons, as
    // part of the SQL. Both must be ready before the query text is built below.
    if (GetDataMod() && GetUserFieldsSQL(ModulID(), parts.userFieldsSQL, captions, fields)) {
        AddGridColumns(miniGrid, fields, captions);
        parts.userFields = fields.split(QLatin1Char(';'));
    }
    SetEditDialogClass(GetDocumentFormClass());
    SetIniCaption(QString::number(FFaturaTip));
    FUseRaporMenu = true;
    FUseTemplateMenu = true;
    // The table name is put together from the kind's key; a key SATFAT, for example, gives
    // TBLSATFATBASLIK.
    if (FKind) {
        FTBLHeader = GetTableKey();
        setWindowTitle(QString::fromUtf8(FKind->caption));
        SetTableName(QStringLiteral("TBL") + FTBLHeader + QStringLiteral("BASLIK"));
    }
    TbaseMiniListForm::FormShow();
    // Set after the base show, so that this text is the one that remains.
    cmdNew->setText(QStringLiteral("Yeni ") + GetDocumentCaption());
    cmdNew->setToolTip(cmdNew->text());
    if (!FKind)
        return;
    ApplyColumnVisibility();
    parts.outerPrefix = GetOuterSelectPrefix();
    parts.innerPrefix = GetInnerSelectPrefix();
    SetConnection(mainQ);
    mainQ->SetSQLText(FaturaListSQL(*Table(), *FKind, parts));
    mainQ->Open();
    // Formats belong to the field objects, which are looked up once the query is open. FindField
    // lets a list without one of these columns pass.
    for (const char* field : {"TUTARI", "ODENEN", "KALAN"})
        if (TField* f = mainQ->FindField(QLatin1String(field)))
            f->SetDisplayFormat(QLatin1String(kAmount));
    if (FaturaListHasKdv(FFaturaTip))
        for (const char* field : {"KDV", "KDVORANI"})
            if (TField* f = mainQ->FindField(QLatin1String(field)))
                f->SetDisplayFormat(QLatin1String(kAmount));
    ApplySummaries();
    ApplyShowStates();
    // Opening the query already ran this once, but ApplyShowStates has since changed which actions
    // are visible, and the enabled states here depend on that.
    mainDSDataChange();
    // The list starts unfiltered, so a filter set earlier does not hide rows without the user
    // noticing.
    miniGrid->Filter().Clear();
    miniGrid->ApplyFilter();
}

void TfaturaListFrm::ApplyColumnVisibility()
{
    const int n = FFaturaTip;
    // Paid and remaining amounts are shown for types 2 to 5; for other types both columns are
    // hidden, whatever kColumns says.
    const bool paid = IsOneOf(n, {2, 3, 4, 5});
    Column("OdenenCol").visible = paid;
    Column("KalanCol").visible = paid;
    // Warehouse lists drop the VAT columns here; ApplySummaries gives their account columns a new
    // meaning later.
    if (FaturaListHasDepolar(n)) {
        Column("kdvCol").visible = false;
        Column("kdvOraniCol").visible = false;
    }
    GridColumn& entegre = Column("entegreCol");
    if (IsOneOf(n, {8, 31, 156})) {
        entegre.visible = false;
    } else if (FaturaListHasFaturalasti(n)) {
        // The check box column is reused: it keeps its place and its component name but shows
        // whether the waybill has been invoiced.
        entegre.fieldName = QStringLiteral("FATURALASTI");
        entegre.caption = QStringLiteral("Faturalaştı");
    }
    if (n == 31)
        for (const char* component : {"kodCol", "UnvanCol", "VadeCol", "OdenenCol", "KalanCol"})
            Column(component).visible = false;
    // The columns were changed directly through references, so the grid is told once at the end.
    miniGrid->LayoutChanged();
}

// Group totals are appended for ordinary lists; warehouse lists get relabelled columns instead.
// Because appending twice would double the totals, this must run once per form, which the early
// return in FormShow ensures.
void TfaturaListFrm::ApplySummaries()
{
    if (!FaturaListHasDepolar(FFaturaTip)) {
        TGridTableView& view = miniGrid->View();
        view.groupSummaries.append({QStringLiteral("BELGENO"), GridSummaryKind::Count, QStringLiteral("#,#0 Fatura")});
        view.groupSummaries.append({QStringLiteral("TUTARI"), GridSummaryKind::Sum, QStringLiteral("Tutarı: #,#0.#0")});
    } else {
        // The account columns show the warehouses the goods leave and enter.
        const struct {
            const char* component;
            const char* caption;
            const char* field;
        } depolar[] = {{"kodCol", "Çıkış Depo Kodu", "CDEPOKOD"},
                       {"adCol", "Çıkış Depo Adı", "CDEPOAD"},
                       {"UnvanCol", "Giriş Depo Kodu", "GDEPOKOD"},
                       {"VadeCol", "Giriş Depo Adı", "GDEPOAD"}};
        // VadeCol was built for dates. Here it shows a warehouse name, so the date editor and date
        // format must go first.
        GridColumn& vade = Column("VadeCol");
        vade.editor = GridCellEditor::Default;
        vade.displayFormat.clear();
        // Caption, field and visibility change together. The component name stays the same, so
        // Column("kodCol") still finds the column afterwards.
        for (const auto& def : depolar) {
            GridColumn& column = Column(def.component);
            column.caption = QString::fromUtf8(def.caption);
            column.fieldName = QLatin1String(def.field);
            column.visible = true;
        }
        Column("perCol").visible = true;
        Column("TutarCol").visible = false;
    }
    miniGrid->LayoutChanged();
}

// Sets the commands once after the query is opened, from the row count, the user's rights and the
// type. mainDSDataChange later enables edit and cancel only while they are visible, so what is
// hidden here is not enabled by moving to another row.
void TfaturaListFrm::ApplyShowStates()
{
    const int n = FFaturaTip;
    const bool rows = HasRows();
    cmdEdit->setEnabled(rows);
    // The waybill types that can be invoiced; ufFaturaKesBtnClick handles the same four numbers,
    // and the two lists must stay in step.
    const bool faturaKes = IsOneOf(n, {157, 158, 159, 160});
    cmdFaturaKes->setVisible(faturaKes);
    cmdFaturaKes->setEnabled(faturaKes && rows);
    // An empty list keeps these hidden for its life, as it was shown.
    const bool view = rows && HasRight(RightView);
    cmdBelgeEdit->setEnabled(view);
    cmdBelgeEdit->setVisible(view);
    const bool cancel = rows && HasRight(RightDelete);
    cmdBelgeSil->setEnabled(cancel);
    cmdBelgeSil->setVisible(cancel);
    if (IsOneOf(n, {6, 7, 10, 153, 156, 157, 158, 241, 242, 243}))
        for (QAction* action : {cmdkDetay, cmdkIptal})
            action->setVisible(false);
    // Comes last so that it overrides the rights checked above: a list of open documents offers no
    // command to create, edit or cancel, even to a user who has the right.
    if (FaturaListOnlyOpen(n))
        for (QAction* action : {cmdNew, cmdEdit, cmdDelete, cmdBelgeEdit, cmdBelgeSil, cmdkDetay, cmdkIptal})
            HideAction(action);
}

void TfaturaListFrm::mainDSDataChange()
{
    // Scroll and open events can arrive before the kind is known or while the query is closed,
    // when there is no field to read.
    if (!FKind || !mainQ->Active())
        return;
    const bool row = HasRows();
    // Any amount paid counts, so an invoice of 1000 with 50 paid already offers the closing detail
    // and its cancellation.
    const bool closed = row && mainQ->FieldByName(QStringLiteral("ODENEN")).AsFloat() > 0;
    cmdkDetay->setVisible(closed);
    cmdkIptal->setVisible(closed);
    cmdkDetay->setEnabled(closed);
    cmdkIptal->setEnabled(closed);
    if (!FaturaListOnlyOpen(FFaturaTip))
        cmdBelgeSil->setEnabled(CanCancelDocument() && row && cmdBelgeSil->isVisible());
    // KARTNO 0 stands for no stored document, either because the list is empty or because the row
    // has no number.
    const bool stored = RowKartNo() > 0;
    cmdView->setEnabled(stored && cmdView->isVisible());
    if (!FaturaListOnlyOpen(FFaturaTip))
        cmdBelgeEdit->setEnabled(stored && cmdBelgeEdit->isVisible());
}

void TfaturaListFrm::ActionList1Update()
{
    // The hiding follows the base update so that it has the last word on these actions.
    TbaseMiniListForm::ActionList1Update();
    HideAction(cmdDelete);
    if (FaturaListOnlyOpen(FFaturaTip))
        for (QAction* action : {cmdNew, cmdEdit})
            HideAction(action);
}

// Gives 0 without a row, so callers can test for a stored document without checking the dataset
// first.
int TfaturaListFrm::RowKartNo() const
{
    return HasRows() ? mainQ->FieldByName(QStringLiteral("KARTNO")).AsInteger() : 0;
}

// Translates the list type into the closing number used as ISLEM in TBLFATURAKAPAT: sales invoices
// (2) become 0, purchase invoices (3) become 1. The result -1 means that the type has no closings,
// and the closing commands then do nothing.
int TfaturaListFrm::KapatNo() const
{
    return FFaturaTip == 2 ? 0 : FFaturaTip == 3 ? 1 : -1;
}

void TfaturaListFrm::NewRecord()
{
    if (TCommonMainForm* main = GetMainForm())
        main->Islemler().YeniIslem(FFaturaTip);
}

void TfaturaListFrm::EditRecord()
{
    // Goes by the state of the button, so the view right and the row checks behind it hold on this
    // route as well.
    if (cmdBelgeEdit->isEnabled() && cmdBelgeEdit->isVisible())
        EditDocument();
}

void TfaturaListFrm::cmdBelgeEditExecute()
{
    EditDocument();
    // The editor is modal, so the reload happens after it has closed and picks up what was saved.
    ReFreshTables();
}

// Null when the type has no editor class or the class is not registered; in the second case the
// user is told. The caller owns the window.
QWidget* TfaturaListFrm::CreateDocumentForm()
{
    const QString formClass = GetDocumentFormClass();
    if (formClass.isEmpty())
        return nullptr;
    if (!IsFormClassRegistered(formClass)) {
        ShowNotInThisVersion(formClass);
        return nullptr;
    }
    return CreateFormOfClass(formClass, GetMainForm());
}

void TfaturaListFrm::EditDocument()
{
    if (!HasRows())
        return;
    // A document dated before today needs the right to work on past dates, while one dated today
    // passes. With no active user the date is not checked.
    const bool geriye = !App().activeUser || App().activeUser->GeriyeDonukIslem();
    if (!geriye && mainQ->FieldByName(QStringLiteral("TARIH")).AsDateTime().date() < Clock::Today()) {
        TZdIslemler::YetkiHatasi();
        return;
    }
    std::unique_ptr<QWidget> window(CreateDocumentForm());
    if (!window)
        return;
    // Account, module and document number are handed over before the window runs, so the editor
    // has them when it is shown.
    if (auto* editor = dynamic_cast<TIslemEditor*>(window.get())) {
        TSelectCari cari;
        ReadCari(mainQ->FieldByName(QStringLiteral("CARIID")).Value(), QStringLiteral("KARTNO"), cari);
        editor->SetIslemCari(cari);
        editor->SetIslemModul(ModulID());
        editor->SetIslemBelge(RowKartNo());
    }
    // Opening only shows the document; changing it takes the edit right.
    if (auto* hareket = dynamic_cast<ThareketForm*>(window.get()); hareket && !HasRight(RightEdit))
        new ReadOnlyAfterShow(*hareket);
    if (auto* dialog = qobject_cast<QDialog*>(window.get()))
        Presenter().RunDialog(*dialog);
}

void TfaturaListFrm::cmdBelgeSilExecute()
{
    TCommonMainForm* main = GetMainForm();
    if (!CanCancelDocument() || !main || !HasRows())
        return;
    // Reloaded only when IslemSil reports success, so a refused or abandoned cancellation leaves
    // the list as it is.
    if (main->Islemler().IslemSil(FFaturaTip, RowKartNo()))
        ReFreshTables();
}

void TfaturaListFrm::cmdPrintExecute()
{
    if (HasRows())
        CallRoutine(MainHooks().printBelge, "ShowBelgeYazdir", FFaturaTip, RowKartNo());
}

void TfaturaListFrm::kDetayClick()
{
    // For types without a closing number this does nothing, even if the action is triggered.
    if (KapatNo() >= 0 && HasRows())
        CallRoutine(OperationHooks().ShowKapatmaDetay, "ShowKapatmaDetay", KapatNo(), RowKartNo());
}

void TfaturaListFrm::kIptalClick()
{
    TCommonMainForm* main = GetMainForm();
    if (KapatNo() < 0 || !HasRows() || !main)
        return;
    // The right is checked before the question, so nobody confirms a deletion that is then
    // refused.
    if (!HasRight(RightDelete)) {
        TZdIslemler::YetkiHatasi();
        return;
    }
    if (!main->ConfirmDelete())
        return;
    // The closing number goes along with KARTNO because sales and purchase invoices live in
    // separate tables and can carry the same number.
    GetDataMod()->ExecQuery(KapatmaIptalSQL(KapatNo(), RowKartNo()));
    ReFreshTables();
}

void TfaturaListFrm::ufFaturaKesBtnClick()
{
    const int n = FFaturaTip;
    const bool satis = IsOneOf(n, {157, 159});
    // A waybill already marked FATURALASTI is left alone, so it is not invoiced twice from here.
    // The field is read last, after the type and the row have been checked.
    if (!(satis || IsOneOf(n, {158, 160})) || !HasRows() ||
        mainQ->FieldByName(QStringLiteral("FATURALASTI")).AsInteger() != 0)
        return;
    if (!HasModulRight(satis ? kSatisFaturaModul : kAlisFaturaModul, RightNew)) {
        TZdIslemler::YetkiHatasi();
        return;
    }
    // A sales waybill (157, 159) leads to the sales invoice window, a purchase one (158, 160) to
    // the purchase window.
    const QString formClass = satis ? QStringLiteral("TsatisFaturasiFrm") : QStringLiteral("TalisFaturasiFrm");
    if (!IsFormClassRegistered(formClass)) {
        ShowNotInThisVersion(formClass);
        return;
    }
    std::unique_ptr<QWidget> window(CreateFormOfClass(formClass, this));
    // The same field that the waybill picker fills with a list such as "11,15"; here it holds the
    // one selected document.
    if (auto* fatura = dynamic_cast<TFaturaForm*>(window.get()))
        fatura->FIrsaliyeNo = QString::number(RowKartNo());
    auto* dialog = qobject_cast<QDialog*>(window.get());
    // Only an accepted invoice can have changed the waybill's FATURALASTI mark, so a cancelled
    // window needs no reload.
    if (dialog && Presenter().RunDialog(*dialog) == QDialog::Accepted)
        ReFreshTables();
}

void TfaturaListFrm::FormClose()
{
    TbaseMiniListForm::FormClose();
    TCommonMainForm* main = GetMainForm();
    // The list hosted in the main window may show the same documents and is reloaded when this one
    // closes. The comparison with this keeps a hosted list from reloading itself while closing.
    if (auto* hosted = main ? qobject_cast<TlistBaseForm*>(main->CurrentForm()) : nullptr; hosted && hosted != this)
        hosted->ReFreshTables();
}

void OpenFaturaListForm(int modul, int islem)
{
    // The form lives on the stack and is destroyed on return, which works because RunDialog blocks
    // until it is closed. Module and type are set before that call, since FormShow builds the list
    // from them.
    TfaturaListFrm list(MainForm());
    list.SetModulID(modul);
    list.FFaturaTip = islem;
    Presenter().RunDialog(list);
}

}  // namespace zd
