/*
 * Builds the six pages of the set-up wizard in one dialog and passes the answers on to the build.
 * Page changes from the buttons, the constructor or a show event go through EnterPage, which lets
 * WizardTargetPage settle the page and then refreshes the subtitle, the buttons and the start
 * check. Answers live only in the widgets: Settings reads them afresh for the start check, the
 * connection test and the build. startBtnClick asks before replacing an existing database, calls
 * RunWizardBuild directly and then closes the main window's connection.
 */
#include "admin/wizard/vtmain.h"

#include "admin/wizard/pageflow.h"
#include "admin/wizard/serverlist.h"
#include "framework/core/appoptions.h"
#include "framework/core/appservices.h"
#include "framework/data/basedatamod.h"
#include "framework/mainwindow/commonmain.h"
#include "framework/messages/messages.h"
#include "framework/messages/presenter.h"
#include "platform/text/turkish.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

namespace zd {

namespace {

const QString kGenel = QStringLiteral("GENEL");
const QString kServer = QStringLiteral("SERVER");

void ShowPlainMessage(const QString& text)
{
    MessageRequest request;
    request.text = text;
    request.buttons = {QStringLiteral("Tamam")};
    Presenter().Present(request);
}

QString OptionString(const QString& section, const QString& key, const QString& defaultValue)
{
    return App().options ? App().options->ReaderWriter()->ReadString(section, key, defaultValue) : defaultValue;
}

// Gives each radio button its position in items as its group id, which checkedId returns later.
// The order of the captions is therefore part of the logic: Settings compares these ids with
// wsSQLite and with 1.
QGroupBox* RadioGroup(const QString& caption, const QStringList& items, QButtonGroup* group, QWidget* parent)
{
    auto* box = new QGroupBox(caption, parent);
    auto* layout = new QVBoxLayout(box);
    for (int i = 0; i < items.size(); ++i) {
        auto* radio = new QRadioButton(items[i], box);
        group->addButton(radio, i);
        layout->addWidget(radio);
    }
    // Sets a first choice, so Settings doesn't get -1 from checkedId. items must hold at least one
    // caption, or button(0) is null.
    group->button(0)->setChecked(true);
    layout->addStretch(1);
    return box;
}

}  // namespace

// Each widget has a Qt parent, so the dialog deletes them all with itself. The input fields,
// startBtn and ErrLabel are assigned only in the body, so EnterPage has to wait until the pages
// are built.
TvtmainForm::TvtmainForm(QWidget* parent)
    : QDialog(parent),
      titleLabel(new QLabel(QStringLiteral("Database Kurulum Sihirbazı"), this)),
      subTitle(new QLabel(this)),
      sidePicture(new QLabel(this)),
      wzPages(new QStackedWidget(this)),
      welcomeText(nullptr),
      serverType(new QButtonGroup(this)),
      islem(new QButtonGroup(this)),
      prevBtn(new QPushButton(QStringLiteral("Geri"), this)),
      nextBtn(new QPushButton(QStringLiteral("İleri"), this)),
      cancelBtn(new QPushButton(QStringLiteral("İptal"), this))
{
    setObjectName(QStringLiteral("vtmainForm"));
    setWindowTitle(QStringLiteral("Database Kurulum Sihirbazı"));
    QFont bold = titleLabel->font();
    bold.setBold(true);
    bold.setPointSize(bold.pointSize() + 3);
    titleLabel->setFont(bold);
    subTitle->setObjectName(QStringLiteral("subTitle"));
    sidePicture->setObjectName(QStringLiteral("sidePicture"));
    sidePicture->setPixmap(style()->standardIcon(QStyle::SP_DriveNetIcon).pixmap(96, 96));
    sidePicture->setAlignment(Qt::AlignTop | Qt::AlignHCenter);
    wzPages->setObjectName(QStringLiteral("wzPages"));

    // 0: welcome.
    QWidget* giris = NewPage("Giris");
    const QString link = OptionString(kGenel, QStringLiteral("WEBADRESI"), QString());
    QString welcome = QStringLiteral(
        "<p>Bu sihirbaz programın sunucu bağlantısını ve ana veritabanını kurar.</p>"
        "<p>Devam etmek için <b>Sonraki</b> (İleri) düğmesine basın. Kurulumu herhangi bir adımda "
        "<b>İptal</b> düğmesi ile sonlandırabilirsiniz.</p>");
    // Escaped because the label renders HTML: a quote or an ampersand in the address would
    // otherwise break the tag. arg fills both %1 marks, the target and the visible text.
    if (!link.isEmpty())
        welcome += QStringLiteral("<p><a href=\"%1\">%1</a></p>").arg(link.toHtmlEscaped());
    welcomeText = new QLabel(welcome, giris);
    welcomeText->setWordWrap(true);
    welcomeText->setOpenExternalLinks(true);
    (new QVBoxLayout(giris))->addWidget(welcomeText, 0, Qt::AlignTop);

    // 1: server type; SQLite is the local installation.
    QWidget* typePage = NewPage("ServerType");
    (new QVBoxLayout(typePage))
        ->addWidget(RadioGroup(QStringLiteral(" Database Tipi "),
                               {QStringLiteral("MS SQL Server"), QStringLiteral("SQLite (Local)")}, serverType, typePage));

    // 2: SQL Server.
    QWidget* mssql = NewPage("MSSQL");
    MSSQLserverNames = new QComboBox(mssql);
    MSSQLserverNames->setObjectName(QStringLiteral("MSSQLserverNames"));
    MSSQLserverNames->setEditable(true);
    MSSQLserverNames->addItem(QStringLiteral("(local)"));
    SpeedButton1 = new QToolButton(mssql);
    SpeedButton1->setObjectName(QStringLiteral("SpeedButton1"));
    SpeedButton1->setText(QStringLiteral("..."));
    SpeedButton1->setToolTip(QStringLiteral("Ağdaki Sunucuları Listele"));
    MSSQLuserName = new QLineEdit(QStringLiteral("sa"), mssql);
    MSSQLuserName->setObjectName(QStringLiteral("MSSQLuserName"));
    MSSQLPassword = new QLineEdit(mssql);
    MSSQLPassword->setObjectName(QStringLiteral("MSSQLPassword"));
    MSSQLPassword->setEchoMode(QLineEdit::Password);
    MSSQLDBName = new QLineEdit(mssql);
    MSSQLDBName->setObjectName(QStringLiteral("MSSQLDBName"));
    MSSQLOSAuthent = new QCheckBox(QStringLiteral("Sistem Kullanıcısı İle Giriş Yap"), mssql);
    MSSQLOSAuthent->setObjectName(QStringLiteral("MSSQLOSAuthent"));
    BitBtn1 = new QPushButton(QStringLiteral("Bağlantıyı Kontrol et"), mssql);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    auto* serverRow = new QHBoxLayout;
    serverRow->addWidget(MSSQLserverNames, 1);
    serverRow->addWidget(SpeedButton1);
    auto* mssqlForm = new QFormLayout(mssql);
    mssqlForm->addRow(QStringLiteral("Kurulum Yapılacak Server"), serverRow);
    mssqlForm->addRow(QStringLiteral("Kullanıcı Adı"), MSSQLuserName);
    mssqlForm->addRow(QStringLiteral("Şifre"), MSSQLPassword);
    mssqlForm->addRow(QStringLiteral("Database Adı"), MSSQLDBName);
    mssqlForm->addRow(QString(), MSSQLOSAuthent);
    mssqlForm->addRow(QString(), BitBtn1);

    // 3: SQLite: a plain name, the file in the program folder.
    QWidget* sqlite = NewPage("SQLite");
    SQLiteDBName = new QLineEdit(sqlite);
    SQLiteDBName->setObjectName(QStringLiteral("SQLiteDBName"));
    (new QFormLayout(sqlite))->addRow(QStringLiteral("Database İsmi"), SQLiteDBName);

    // 4: the operation.
    QWidget* islemPage = NewPage("Islem");
    (new QVBoxLayout(islemPage))
        ->addWidget(RadioGroup(QStringLiteral(" Yapmak İstediğiniz İşlemi Seçin "),
                               {QStringLiteral("Yeniden Kurulum"), QStringLiteral("VeriTabanı Güncelleme")}, islem,
                               islemPage));

    // 5: start.
    QWidget* basla = NewPage("Basla");
    startBtn = new QPushButton(QStringLiteral("Kurulum Başla"), basla);
    startBtn->setObjectName(QStringLiteral("startBtn"));
    ErrLabel = new QLabel(QStringLiteral("HATA: Database İsmi Boş OLAMAZ"), basla);
    ErrLabel->setObjectName(QStringLiteral("ErrLabel"));
    ErrLabel->setStyleSheet(QStringLiteral("color: red; font-weight: bold;"));
    auto* baslaLayout = new QVBoxLayout(basla);
    baslaLayout->addWidget(startBtn, 0, Qt::AlignLeft);
    baslaLayout->addWidget(ErrLabel);
    baslaLayout->addStretch(1);

    prevBtn->setObjectName(QStringLiteral("prevBtn"));
    nextBtn->setObjectName(QStringLiteral("nextBtn"));
    cancelBtn->setObjectName(QStringLiteral("cancelBtn"));

    auto* header = new QVBoxLayout;
    header->addWidget(titleLabel);
    header->addWidget(subTitle);
    auto* body = new QHBoxLayout;
    body->addWidget(sidePicture);
    body->addWidget(wzPages, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(prevBtn);
    buttons->addWidget(nextBtn);
    buttons->addWidget(cancelBtn);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(header);
    layout->addLayout(body, 1);
    layout->addLayout(buttons);
    setFixedSize(560, 360);

    // The name is upper-cased as it is typed, by Turkish rules.
    connect(MSSQLDBName, &QLineEdit::textEdited, this, [this](const QString& text) {
        // setText moves the cursor to the end, so its position is kept and set again; otherwise
        // typing in the middle of a name would jump to the end after each letter.
        const int cursor = MSSQLDBName->cursorPosition();
        // setText emits textChanged but not textEdited, so this handler doesn't call itself.
        MSSQLDBName->setText(TurkishUpper(text));
        MSSQLDBName->setCursorPosition(cursor);
    });
    connect(nextBtn, &QPushButton::clicked, this, &TvtmainForm::nextBtnClick);
    connect(prevBtn, &QPushButton::clicked, this, &TvtmainForm::prevBtnClick);
    connect(cancelBtn, &QPushButton::clicked, this, &QDialog::reject);
    connect(SpeedButton1, &QToolButton::clicked, this, &TvtmainForm::SpeedButton1Click);
    connect(BitBtn1, &QPushButton::clicked, this, &TvtmainForm::BitBtn1Click);
    connect(startBtn, &QPushButton::clicked, this, &TvtmainForm::startBtnClick);
    EnterPage(wpGiris);
}

// Appends the page, so its index is the number of pages added before it: MSSQL comes third and
// gets 2. CurrentPage returns that index and it is compared with the wp constants, so the order of
// the NewPage calls must match them. The name becomes only the object name.
QWidget* TvtmainForm::NewPage(const char* name)
{
    auto* page = new QWidget(wzPages);
    page->setObjectName(QString::fromLatin1(name));
    wzPages->addWidget(page);
    return page;
}

// Each show event asks for the welcome page again, while the fields keep what was entered.
void TvtmainForm::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    sidePicture->raise();
    EnterPage(wpGiris);
}

int TvtmainForm::CurrentPage() const
{
    return wzPages->currentIndex();
}

void TvtmainForm::EnterPage(int requested)
{
    // The rule also gets the current page and the server type, so the page entered can differ from
    // the one requested; the lines below therefore use target.
    const int target = WizardTargetPage(CurrentPage(), requested, serverType->checkedId());
    wzPages->setCurrentIndex(target);
    subTitle->setText(WizardSubtitle(target));
    // Back is off on the welcome page and Next on the last one, which keeps the two button slots
    // from asking for an index before the first page or past the end.
    prevBtn->setEnabled(target > wpGiris);
    nextBtn->setEnabled(target < kWizardLastPage);
    UpdateStart();
}

void TvtmainForm::UpdateStart()
{
    // On other pages there is nothing to refresh; arriving at the start page runs the check again
    // with the names as they then stand.
    if (CurrentPage() != wpBasla)
        return;
    // Settings trims the name, so a field holding only blanks counts as empty: startBtn goes off
    // and ErrLabel shows.
    startBtn->setEnabled(!Settings().server.database.isEmpty());
    ErrLabel->setVisible(!startBtn->isEnabled());
}

void TvtmainForm::nextBtnClick()
{
    EnterPage(CurrentPage() + 1);
}

void TvtmainForm::prevBtnClick()
{
    EnterPage(CurrentPage() - 1);
}

// Fills only the fields of the chosen server type. For SQLite the server, user, password and
// osAuthent keep their defaults, even if the SQL Server page was filled in earlier.
TWizardSettings TvtmainForm::Settings() const
{
    TWizardSettings settings;
    if (serverType->checkedId() == wsSQLite) {
        settings.server.serverType = ssSQLite;
        settings.server.database = SQLiteDBName->text().trimmed();
    } else {
        settings.server.serverType = ssMSSQL;
        settings.server.server = MSSQLserverNames->currentText().trimmed();
        settings.server.user = MSSQLuserName->text();
        settings.server.password = MSSQLPassword->text();
        settings.server.database = MSSQLDBName->text().trimmed();
        settings.osAuthent = MSSQLOSAuthent->isChecked();
    }
    // Id 1 is the second caption, VeriTabanı Güncelleme; any other id means a rebuild.
    settings.mode = islem->checkedId() == 1 ? stGuncelle : stKur;
    return settings;
}

void TvtmainForm::SpeedButton1Click()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // Without a setting the search goes to the limited broadcast address, which routers don't pass
    // on, so it stays within the local network.
    const QHostAddress address(OptionString(kServer, QStringLiteral("SUNUCUARAMAADRESI"), QStringLiteral("255.255.255.255")));
    const int port = OptionString(kServer, QStringLiteral("SUNUCUARAMAPORTU"), QString::number(kSqlBrowserPort)).toInt();
    const QStringList servers = ListSqlServers(address, quint16(port));
    MSSQLserverNames->clear();
    MSSQLserverNames->addItems(servers);
    if (!servers.isEmpty())
        MSSQLserverNames->setCurrentIndex(0);
    QApplication::restoreOverrideCursor();
}

// Connection errors come back from TestWizardConnection as text, so no try block is needed here.
// The test logs in to master, so a good result says nothing about the database name entered.
void TvtmainForm::BitBtn1Click()
{
    ShowPlainMessage(TestWizardConnection(Settings()));
}

void TvtmainForm::startBtnClick()
{
    // One snapshot serves the check, the question and the build, so all three work on the same
    // database.
    const TWizardSettings settings = Settings();
    if (settings.mode == stKur) {
        bool exists = false;
        try {
            exists = MainDatabaseExists(settings);
        } catch (const std::exception& error) {
            ShowErrorBox(QStringLiteral("Hata"), QString::fromUtf8(error.what()));
            return;
        }
        // The question comes only when the database exists; a new name goes straight to the build.
        // Answering no leaves the page as it was.
        if (exists
            && !AskYesNoWarning(QStringLiteral("Yeniden Kurulum"),
                                QStringLiteral("\"%1\" veritabanı silinip yeniden oluşturulacak; içindeki firmalar, "
                                               "dönemler ve kullanıcılar kaybolacak.\r\nDevam edilsin mi?")
                                    .arg(settings.server.database)))
            return;
    }
    prevBtn->setEnabled(false);
    nextBtn->setEnabled(false);
    cancelBtn->setEnabled(false);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    try {
        // App().options must be set, as the build writes to its file and reloads it. Closing the
        // connection below shares this try, so an exception from it is shown as an error too,
        // although the build has finished by then.
        RunWizardBuild(settings, *App().options);
        // The program's connection opens the new main database when next used.
        if (TCommonMainForm* mainForm = MainForm(); mainForm && mainForm->DataMod())
            mainForm->DataMod()->conn().Close();
    } catch (const std::exception& error) {
        QApplication::restoreOverrideCursor();
        // startBtn was left enabled, so the build can be tried again at once. nextBtn stays off
        // until EnterPage sets it on the way back.
        cancelBtn->setEnabled(true);
        prevBtn->setEnabled(true);
        ShowErrorBox(QStringLiteral("Hata"), QString::fromUtf8(error.what()));
        return;
    }
    QApplication::restoreOverrideCursor();
    // Only the caption changes: the button still calls reject, so the dialog ends with the
    // Rejected result after a finished build too.
    cancelBtn->setText(QStringLiteral("Kapat"));
    cancelBtn->setEnabled(true);
    // prevBtn and nextBtn stay off as well, so the finished build can't be started again until
    // EnterPage runs.
    startBtn->setEnabled(false);
    ShowPlainMessage(QStringLiteral("Kurulum Tamamlandı"));
}

}  // namespace zd
