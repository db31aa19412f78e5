/*
 * Builds the options dialog from two field tables plus a few hand-made controls, and moves their
 * values between the screen and the options store. The constructor creates the controls and
 * registers them by name. Each showing then fills them through LoadOptions, and OK runs
 * SaveOptions, which checks the text boxes before it writes. The prefix grid takes another path:
 * its rows are posted straight to the database while the dialog is open, so neither OK nor Cancel
 * affects a row already posted. A table entry needs a page caption that the constructor knows,
 * because controls and pages are found again by these texts.
 */
#include "framework/settingsforms/optionsdialog.h"

#include "framework/core/appoptions.h"
#include "framework/data/basedatamod.h"
#include "framework/mainwindow/basemain.h"
#include "framework/messages/zdcomp.h"
#include "framework/messages/messages.h"
#include "framework/settingsforms/optionfields.h"
#include "platform/db/query.h"
#include "platform/text/paths.h"
#include "platform/ui/buttonedit.h"
#include "platform/ui/cxgrid.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <QStyleOptionTab>
#include <QStylePainter>
#include <QTabBar>
#include <QTabWidget>
#include <QTimeEdit>
#include <QVBoxLayout>

namespace zd {

namespace {

const QString kGenel = QStringLiteral("GENEL");
// Shared by the time box, the reading and the writing, so that a stored "07:45" is parsed back by
// the same pattern that produced it.
const QString kTimeFormat = QStringLiteral("HH:mm");
const QString kLanguageFolder = QStringLiteral("LANG");
constexpr int kHeaderImage = 64;
constexpr int kEmptyButtonImage = 12;

// Captions and page names hold Turkish letters, so they are decoded as UTF-8; object names,
// sections and keys go through fromLatin1 instead.
QString Text(const char* text) { return QString::fromUtf8(text); }

// A control between the two halves of its sentence ("Bir Ay" … "Gündür").
QWidget* Sentence(const QString& before, QWidget* control, const QString& after)
{
    // The row starts without a parent. The form layout it is added to adopts it later, and its own
    // layout makes the labels and the control its children.
    auto* row = new QWidget;
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new QLabel(before));
    layout->addWidget(control);
    layout->addWidget(new QLabel(after));
    // The stretch takes the spare width, so the three parts stay together at the left and still
    // read as one sentence.
    layout->addStretch();
    return row;
}

// Names a widget and hands back the same pointer with its own type, which lets the constructor's
// initializer list create and name a control in one expression.
template <class T>
T* Named(T* widget, const char* name)
{
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}

// Tabs on the left whose captions read across, so that all seven pages fit beside each
// other.
class TLeftTabBar : public QTabBar {
public:
    QSize tabSizeHint(int index) const override
    {
        // For tabs on the left the base class reckons with captions turned sideways, so its hint
        // is tall and narrow. Swapping the sides gives room for level text: a hint of 24 x 90
        // becomes 90 x 24, and the minimum height then makes it 90 x 28.
        QSize size = QTabBar::tabSizeHint(index);
        size.transpose();
        return size.expandedTo(QSize(size.width(), 28));
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QStylePainter painter(this);
        for (int i = 0; i < count(); ++i) {
            QStyleOptionTab tab;
            initStyleOption(&tab, i);
            painter.drawControl(QStyle::CE_TabBarTabShape, tab);
            // The shape is changed after the tab's frame is drawn and before its label. The frame
            // still needs the left-hand shape to join the page, while the label would be turned
            // sideways with it; a top tab's shape keeps the text level.
            tab.shape = QTabBar::RoundedNorth;
            painter.drawControl(QStyle::CE_TabBarTabLabel, tab);
        }
    }
};

// A subclass is needed because QTabWidget lets only derived classes replace the tab bar. The bar
// is set in the constructor since Qt requires that before the first page is added.
class TLeftTabWidget : public QTabWidget {
public:
    explicit TLeftTabWidget(QWidget* parent) : QTabWidget(parent)
    {
        setTabBar(new TLeftTabBar);
        setTabPosition(QTabWidget::West);
    }
};

}  // namespace

// Most controls are created without a parent and get one when a page layout takes them in. The
// query is a child of the dialog from the start, since no layout would adopt it.
TZDOptionsFrm::TZDOptionsFrm(QWidget* parent)
    : TminiDialog(parent),
      pages(Named(new TLeftTabWidget(ClientArea()), "pages")),
      olangs(Named(new QComboBox, "olangs")),
      oRibbon(Named(new QComboBox, "oRibbon")),
      oUserMenuFile(Named(new TcxButtonEdit, "oUserMenuFile")),
      oPB(Named(new QComboBox, "oPB")),
      calismaSaat(Named(new QTimeEdit, "calismaSaat")),
      ayGunu(Named(new QSpinBox, "ayGunu")),
      belgeBaslik(Named(new TcxGrid, "belgeBaslik")),
      belgeBaslikQ(new TQuery(nullptr, this))
{
    setObjectName(QStringLiteral("ZDOptionsFrm"));
    setWindowTitle(QStringLiteral("Seçenekler"));
    myPanel->SetHeader(QStringLiteral("Program Seçenekleri"));
    myPanel->SetRemark(QStringLiteral("Program Çalışması Esnasında Kullanılacak Olan Parametre Girişleri"));
    SetHeaderImageIndex(kHeaderImage);
    belgeBaslikQ->setObjectName(QStringLiteral("belgeBaslikQ"));
    auto* clientLayout = new QVBoxLayout(ClientArea());
    clientLayout->setContentsMargins(0, 0, 0, 0);
    clientLayout->addWidget(pages);
    // The order here is the tab order, and each caption is also the key by which Page finds the
    // widget. An option field whose page text differs from these captions would get a null page.
    for (const char* caption : {"Genel", "Görünüm", "Finansman", "Uyarılar", "Belge Başlıkları", "Sayı Biçimleri",
                                "Personel Çalışma"}) {
        auto* page = new QWidget;
        new QFormLayout(page);
        FPages.insert(Text(caption), page);
        pages->addTab(page, Text(caption));
    }
    // The cast holds as long as the page still has the form layout made above, so this must not be
    // used for "Belge Başlıkları" once its layout is replaced below.
    auto form = [this](const char* page) { return static_cast<QFormLayout*>(Page(Text(page))->layout()); };

    form("Genel")->addRow(QStringLiteral("Program Dil Dosyası"), olangs);
    for (const OptionField& field : OptionTextFields()) {
        auto* edit = Named(new QLineEdit, field.name);
        FTexts.insert(QString::fromLatin1(field.name), edit);
        // This one value sits in the middle of a sentence, with a narrow box, instead of beside
        // its label.
        if (QLatin1String(field.key) == QLatin1String("DBYEDEKTIME")) {
            edit->setMaximumWidth(50);
            form(field.page)->addRow(Sentence(QStringLiteral("Veri Tabanı"), edit, QStringLiteral("gün yedeklenmezse uyarı ver")));
        } else {
            form(field.page)->addRow(Text(field.label), edit);
        }
    }
    oRibbon->addItems({QStringLiteral("Gözükür"), QStringLiteral("Gözükmez"), QStringLiteral("Simge Durumunda")});
    form("Görünüm")->addRow(QStringLiteral("Ribbon Durumu"), oRibbon);
    oUserMenuFile->setReadOnly(true);
    form("Görünüm")->addRow(QStringLiteral("Menü Dosyası"), oUserMenuFile);
    connect(oUserMenuFile, &TcxButtonEdit::ButtonClick, this, &TZDOptionsFrm::oUserMenuFilePropertiesButtonClick);
    // Row 0 puts the currency above any rows the text field table has already added to this page.
    form("Finansman")->insertRow(0, QStringLiteral("Geçerli Para Brimi"), oPB);
    for (const OptionField& field : OptionCheckFields()) {
        auto* box = Named(new QCheckBox(Text(field.label)), field.name);
        FChecks.insert(QString::fromLatin1(field.name), box);
        form(field.page)->addRow(box);
    }
    calismaSaat->setDisplayFormat(kTimeFormat);
    form("Personel Çalışma")->addRow(Sentence(QStringLiteral("Bir Günde"), calismaSaat, QStringLiteral("Saat Çalışılır")));
    // The spin box also clamps what LoadOptions gives it: a stored 0 shows as 1 and a stored 45 as
    // 31.
    ayGunu->setRange(1, 31);
    form("Personel Çalışma")->addRow(Sentence(QStringLiteral("Bir Ay"), ayGunu, QStringLiteral("Gündür")));

    QWidget* prefixes = Page(QStringLiteral("Belge Başlıkları"));
    // A widget can hold one layout at a time, so the form layout every page received has to go
    // before the grid's layout can be installed.
    delete prefixes->layout();
    auto* prefixLayout = new QVBoxLayout(prefixes);
    prefixLayout->addWidget(belgeBaslik);
    GridColumn& islem = belgeBaslik->AddColumn(QStringLiteral("MODULID"), QStringLiteral("İşlem"), 220);
    islem.editor = GridCellEditor::ImageCombo;
    islem.alignment = Qt::AlignLeft;
    GridColumn& baslik = belgeBaslik->AddColumn(QStringLiteral("BASLIK"), QStringLiteral("Belge Başlığı"), 120);
    baslik.editor = GridCellEditor::Text;
    // This limits typing in the cell. Values set on the query directly do not pass the editor, so
    // the length is checked again before each post.
    baslik.maxLength = 8;
    belgeBaslik->SetShowGroupBox(false);
    belgeBaslik->SetEditable(true);
    belgeBaslik->SetAppendable(true);
    belgeBaslik->SetPostNewRowByCell(true);
    belgeBaslik->SetDataSet(belgeBaslikQ);
    // The check throws to stop the post, and the grid's EditFailed signal carries the message to
    // the user.
    belgeBaslikQ->BeforePost = [this](TDataSet&) { CheckBelgeBaslikRow(); };
    connect(belgeBaslik, &TcxGrid::EditFailed, this,
            [](const QString& message) { ShowError(QStringLiteral("Belge Başlığı Kaydedilemedi"), message); });
    // Without a data module the query keeps no connection, and FormShow then leaves the grid
    // unopened while the other pages still work.
    if (TBaseDataModule* dm = GetDataMod())
        belgeBaslikQ->SetConnection(&dm->conn());
    pages->setCurrentIndex(0);
    resize(560, 440);
}

TZDOptionsFrm::~TZDOptionsFrm()
{
    // Grid and query are destroyed as child objects after this body, so the query is closed while
    // both still exist.
    belgeBaslikQ->Close();
}

// Returns null for an unknown caption; the callers rely on the caption being one of those set up
// in the constructor.
QWidget* TZDOptionsFrm::Page(const QString& caption)
{
    return FPages.value(caption);
}

// Runs on every showing, so each step can be repeated: the query is reopened, the second button is
// added once, and the controls are loaded again, which drops unsaved changes.
void TZDOptionsFrm::FormShow()
{
    TminiDialog::FormShow();
    // A reference into the grid's own column list, so the changes below reach the grid directly;
    // LayoutChanged then makes it take them up.
    GridColumn& islem = belgeBaslik->View().columns[belgeBaslik->ColumnIndex(QStringLiteral("MODULID"))];
    islem.comboItems = BelgeBaslikModules();
    islem.comboImages = GetMainForm() ? GetMainForm()->MainImages16 : nullptr;
    islem.alignment = Qt::AlignLeft;
    belgeBaslik->LayoutChanged();
    if (belgeBaslikQ->GetConnection()) {
        belgeBaslikQ->Close();
        belgeBaslikQ->SetSQLText(QStringLiteral("Select * from TBLBELGEBASLIKLARI"));
        belgeBaslikQ->Open();
    }
    // The count guards against a further button on a second showing. The new button has index 1
    // and keeps its "X" caption when no image list is at hand.
    if (oUserMenuFile->ButtonCount() < 2) {
        const int empty = oUserMenuFile->AddButton(QStringLiteral("X"));
        if (GetMainForm() && GetMainForm()->MainImages16)
            oUserMenuFile->Button(empty)->setIcon(GetMainForm()->MainImages16->Icon(kEmptyButtonImage));
    }
    LoadOptions();
}

void TZDOptionsFrm::oUserMenuFilePropertiesButtonClick(int index)
{
    // Button 0 chooses a file and any other button empties the box. The box is read-only, so these
    // buttons are the user's way to change it.
    if (index != 0) {
        oUserMenuFile->clear();
        return;
    }
    auto* main = qobject_cast<TBaseMainForm*>(GetMainForm());
    // The current path goes in as the starting value and the chosen one comes back in the same
    // variable; after a cancel the box keeps its text.
    QString fileName = oUserMenuFile->text();
    if (main && main->SelectOpenFile(fileName, QStringLiteral("MNU"), QStringLiteral("Menü Dosyaları|*.mnu|Tüm Dosyalar|*.*")))
        oUserMenuFile->setText(fileName);
}

// Called before each post of a prefix row. The connection can be used without a test because
// FormShow opens the query only when it has one. The row's ID goes along so that an edited row can
// be told from the others of its module.
void TZDOptionsFrm::CheckBelgeBaslikRow()
{
    const QString error = BelgeBaslikRowError(*belgeBaslikQ->GetConnection(), belgeBaslikQ->FieldByName(QStringLiteral("ID")).Value(),
                                              belgeBaslikQ->FieldByName(QStringLiteral("MODULID")).Value(),
                                              belgeBaslikQ->FieldByName(QStringLiteral("BASLIK")).AsString());
    if (!error.isEmpty())
        throw DbError(error);
}

void TZDOptionsFrm::FillLanguages(const QString& current)
{
    olangs->clear();
    olangs->addItem(QStringLiteral("Orjinal"), QString());
    const QString folder = ProgramFilePath(kLanguageFolder);
    // Loading the options creates the folder when it is missing, so the listing below has a
    // directory to read.
    QDir().mkpath(folder);
    const QFileInfoList files = QDir(folder).entryInfoList({QStringLiteral("*.lng"), QStringLiteral("*.LNG")}, QDir::Files, QDir::Name);
    // Each entry shows the base name and carries the full file name as its data, which is what
    // gets saved. A file name already in the list is skipped, since two patterns are given.
    for (const QFileInfo& file : files)
        if (olangs->findData(file.fileName()) < 0)
            olangs->addItem(file.completeBaseName(), file.fileName());
    // The first entry stays selected unless a file matches. Case is ignored, so a stored
    // "english.LNG" selects "English.lng"; a stored file that is gone leaves "Orjinal", and the
    // next OK saves that choice. If names differ only in case, the last one wins.
    olangs->setCurrentIndex(0);
    for (int i = 1; i < olangs->count(); ++i)
        if (olangs->itemData(i).toString().compare(current, Qt::CaseInsensitive) == 0)
            olangs->setCurrentIndex(i);
}

void TZDOptionsFrm::LoadOptions()
{
    TBaseReaderWriter& store = *Options()->ReaderWriter();
    QStringList currencies;
    if (TBaseDataModule* dm = GetDataMod())
        dm->ReadAndFill(QStringLiteral("TBLDOVIZLER"), QStringLiteral("SEMBOL"), QString(), false, true, QString(), currencies);
    // TL is the default currency, so it must be selectable even if the table lacks it. It is added
    // at the end: USD alone gives USD, TL.
    if (!currencies.contains(QStringLiteral("TL")))
        currencies << QStringLiteral("TL");
    oPB->clear();
    oPB->addItems(currencies);
    // A stored symbol that is not in the list selects nothing new, so the first entry stays
    // current and is what OK would write.
    oPB->setCurrentText(store.ReadString(kGenel, QStringLiteral("DEFAULTPB"), QStringLiteral("TL")));

    // The map was filled from this same table, so the lookup finds a box for each field. A default
    // other than "1" means unchecked.
    for (const OptionField& field : OptionCheckFields())
        FChecks.value(QString::fromLatin1(field.name))
            ->setChecked(store.ReadBool(QString::fromLatin1(field.section), QString::fromLatin1(field.key),
                                        QLatin1String(field.defaultValue) == QLatin1String("1")));
    for (const OptionField& field : OptionTextFields())
        FTexts.value(QString::fromLatin1(field.name))
            ->setText(store.ReadString(QString::fromLatin1(field.section), QString::fromLatin1(field.key),
                                       QString::fromLatin1(field.defaultValue)));
    // The list has three entries, so the stored number is held to 0 to 2: a 7 shows as 2 and a -1
    // as 0.
    oRibbon->setCurrentIndex(qBound(0, store.ReadInteger(kGenel, QStringLiteral("RIBBON"), 0), 2));
    oUserMenuFile->setText(store.ReadString(kGenel, QStringLiteral("USERMENUFILE"), QString()));
    const QTime worked = QTime::fromString(store.ReadString(QStringLiteral("PERSONELCALISMA"), QStringLiteral("SAAT"),
                                                            QStringLiteral("08:00")), kTimeFormat);
    // A missing key already reads as "08:00"; this covers a stored text that is no time, such as
    // "abc".
    calismaSaat->setTime(worked.isValid() ? worked : QTime(8, 0));
    ayGunu->setValue(store.ReadInteger(QStringLiteral("PERSONELCALISMA"), QStringLiteral("AYGUNU"), 30));
    FillLanguages(store.ReadString(kGenel, QStringLiteral("DIL"), QString()));
}

bool TZDOptionsFrm::SaveOptions()
{
    // The check of all text boxes ends before the first write, so one bad value leaves the store
    // as it was. The first bad field stops the loop, and its page is brought forward before the
    // focus is set so that the user sees it.
    for (const OptionField& field : OptionTextFields()) {
        QLineEdit* edit = FTexts.value(QString::fromLatin1(field.name));
        const QString error = OptionTextError(field, edit->text());
        if (!error.isEmpty()) {
            pages->setCurrentWidget(Page(Text(field.page)));
            edit->setFocus();
            ShowError(QStringLiteral("Seçenekler Kaydedilmedi"), error);
            return false;
        }
    }
    TBaseReaderWriter& store = *Options()->ReaderWriter();
    bool ok = true;
    // The write stands left of "&& ok" on purpose: it still runs after an earlier one failed,
    // while ok remembers the failure. Turned round, the first failure would skip all later writes.
    // Blanks around the text are dropped, so " 7 " is stored as "7".
    for (const OptionField& field : OptionTextFields())
        ok = store.WriteString(QString::fromLatin1(field.section), QString::fromLatin1(field.key),
                               FTexts.value(QString::fromLatin1(field.name))->text().trimmed()) && ok;
    for (const OptionField& field : OptionCheckFields())
        ok = store.WriteBool(QString::fromLatin1(field.section), QString::fromLatin1(field.key),
                             FChecks.value(QString::fromLatin1(field.name))->isChecked()) && ok;
    ok = store.WriteString(kGenel, QStringLiteral("DIL"), olangs->currentData().toString()) && ok;
    ok = store.WriteInteger(kGenel, QStringLiteral("RIBBON"), oRibbon->currentIndex()) && ok;
    ok = store.WriteString(kGenel, QStringLiteral("USERMENUFILE"), oUserMenuFile->text()) && ok;
    ok = store.WriteString(kGenel, QStringLiteral("DEFAULTPB"), oPB->currentText()) && ok;
    ok = store.WriteString(QStringLiteral("PERSONELCALISMA"), QStringLiteral("SAAT"), calismaSaat->time().toString(kTimeFormat)) && ok;
    ok = store.WriteInteger(QStringLiteral("PERSONELCALISMA"), QStringLiteral("AYGUNU"), ayGunu->value()) && ok;
    // Unlike the refusal above, this one comes after the writes, so some values may already be
    // stored while the dialog stays open.
    if (!ok) {
        ShowError(QStringLiteral("Seçenekler Kaydedilmedi"), QStringLiteral("Seçenekler dosyasına yazılamadı"));
        return false;
    }
    // The main window's own boxes follow at once (the menu panel shows or hides).
    if (QWidget* main = GetMainForm()) {
        // The boxes are found by object name, so a main window without one of them is simply
        // passed over. This runs after the writes succeeded, so the window does not show a value
        // that was not saved.
        if (auto* ask = main->findChild<QCheckBox*>(QStringLiteral("cbAskForQuit")))
            ask->setChecked(CheckBox(QStringLiteral("oAskForExit"))->isChecked());
        if (auto* menu = main->findChild<QCheckBox*>(QStringLiteral("cbHizliMenuVisible")))
            menu->setChecked(CheckBox(QStringLiteral("oMenuPanel"))->isChecked());
    }
    return true;
}

void TZDOptionsFrm::cmdOKExecute()
{
    // A refused or failed save returns before the base class is reached, which keeps the dialog
    // open with the user's input.
    if (!SaveOptions())
        return;
    ShowMsg(QStringLiteral("Dikkat !!!"), QStringLiteral("Uygulama Uyarısı"),
            QStringLiteral("\nBAZI Değişikliklerin uygulanması için\r\n\r\nProgramdan çıkıp tekrar girmeniz gerekir"), 140);
    TminiDialog::cmdOKExecute();
}

}  // namespace zd
