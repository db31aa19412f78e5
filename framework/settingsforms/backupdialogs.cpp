/*
 * Runs a database backup without blocking the window, and lists the users connected to the same
 * database. The backup dialog copies what it needs on the window thread, hands it to
 * BackupDatabase on a worker thread, and receives progress and the result back as queued calls;
 * Finished then cleans up and closes or keeps the dialog. FThread is the shared state: while it is
 * set, starting again and closing are both refused. The user list fills its query whenever the
 * form is shown, from the server or from local values on SQLite.
 */
#include "framework/settingsforms/backupdialogs.h"

#include "framework/core/appoptions.h"
#include "framework/core/appservices.h"
#include "framework/core/tools.h"
#include "framework/data/basedatamod.h"
#include "framework/mainwindow/backupcheck.h"
#include "framework/messages/messages.h"
#include "framework/messages/zdcomp.h"
#include "framework/settingsforms/dbbackup.h"
#include "platform/db/query.h"
#include "platform/text/clock.h"
#include "platform/text/paths.h"
#include "platform/ui/buttonedit.h"
#include "platform/ui/cxgrid.h"

#include <QFormLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QSysInfo>
#include <QThread>
#include <QVBoxLayout>

namespace zd {

namespace {

constexpr int kBackupImage = 14;
constexpr int kUsersImage = 583;
constexpr int kInfoIcon = 140;

// Gives an empty name when the form has no options, so the constructors can build their captions
// without a check of their own.
QString PeriodDatabase(const TminiForm& form)
{
    return form.Options() ? form.Options()->FirmaDatabase() : QString();
}

// SQLite keeps the period database as a file of the program folder.
bool OnSqlite(const TminiForm& form)
{
    return form.Options() && form.Options()->ServerType() == ssSQLite;
}

}  // namespace

// The widgets start without a parent and are taken over by the layouts of the client area.
// FDatabase can be read in the initializer list because the base class is already built by then.
TdbBackupFrm::TdbBackupFrm(QWidget* parent)
    : TminiDialog(parent),
      dirName(new TcxButtonEdit),
      noteLabel(new QLabel),
      statusLabel(new QLabel),
      progress(new QProgressBar),
      FDatabase(PeriodDatabase(*this))
{
    setObjectName(QStringLiteral("dbBackupFrm"));
    setWindowTitle(QStringLiteral("Veri Tabanı Yedekleme"));
    myPanel->SetHeader(QStringLiteral("Veri Tabanı Yedek"));
    myPanel->SetRemark(FDatabase + QStringLiteral(" Yedek Alma"));
    SetHeaderImageIndex(kBackupImage);
    dirName->setObjectName(QStringLiteral("dirName"));
    noteLabel->setObjectName(QStringLiteral("noteLabel"));
    statusLabel->setObjectName(QStringLiteral("statusLabel"));
    progress->setObjectName(QStringLiteral("progress"));
    auto* layout = new QVBoxLayout(ClientArea());
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Yedek Dizini"), dirName);
    layout->addLayout(form);
    noteLabel->setText(QStringLiteral("Önemli Not:\n   Eğer SQL Server Bu Makinanın Haricinde Kurulu İse\n"
                                      "   Seçeceğiniz/Yazacağınız Dizinin\n   SQL Server Kurulu Makinada Bulunması Gerekir\n"
                                      "   Aksi Takdirde Yedek İşlemi Hata Verebilir\n\n"
                                      "   Yedek Süresi Veritabanının Boyutuna Göre Değişir"));
    layout->addWidget(noteLabel);
    layout->addWidget(statusLabel);
    layout->addWidget(progress);
    layout->addStretch();
    statusLabel->hide();
    progress->hide();
    // The folder is one of the server machine only on SQL Server.
    noteLabel->setVisible(!OnSqlite(*this));
    connect(dirName, &TcxButtonEdit::ButtonClick, this, &TdbBackupFrm::dirNameButtonClick);
    resize(460, 300);
}

// Waits for a backup still running, because the worker calls back into this object and a QThread
// must not be deleted while it runs. Destruction can therefore take as long as the rest of the
// backup.
TdbBackupFrm::~TdbBackupFrm()
{
    if (FThread) {
        FThread->wait();
        delete FThread;
    }
}

void TdbBackupFrm::dirNameButtonClick()
{
    QString folder = dirName->text();
    if (SelectFolder(QStringLiteral("Yedek Dizini"), folder))
        dirName->setText(folder);
}

// Ignores the request during a backup. Disabling the cancel button is not enough, since the Escape
// key also ends in reject.
void TdbBackupFrm::reject()
{
    if (!Running())
        TminiDialog::reject();
}

// Starts the backup and returns at once; the dialog is accepted later, in Finished, and only when
// the backup succeeded.
void TdbBackupFrm::cmdOKExecute()
{
    TBaseDataModule* dm = GetDataMod();
    if (Running() || !dm)
        return;
    try {
        // Opening the main connection first reports an unreachable database right here, before the
        // buttons are disabled or a thread exists.
        dm->conn().Open();
    } catch (const std::exception& error) {
        ShowError(QStringLiteral("Yedek Alınamadı"), QString::fromUtf8(error.what()));
        return;
    }
    // A copy of the settings, so the worker opens its own connection and never touches the one of
    // the window thread.
    const ConnectionSettings settings = dm->conn().Settings();
    QString folder = dirName->text().trimmed();
    // On SQLite an empty folder means the program folder. On SQL Server it stays empty, and the
    // bare file name is resolved by the server.
    if (folder.isEmpty() && OnSqlite(*this))
        folder = ProgramFolder();
    FBackupFile = BackupFileName(folder, FDatabase, Clock::Now());
    statusLabel->setText(QStringLiteral("Yedek Alınıyor. Lütfen Bekleyin"));
    statusLabel->show();
    // A range of 0 to 0 shows a moving busy bar until the first real total arrives.
    progress->setRange(0, 0);
    progress->show();
    okButton->setEnabled(false);
    cancelButton->setEnabled(false);
    // Local copies for the lambda, so the worker does not read members that belong to the window
    // thread.
    const QString database = FDatabase;
    const QString file = FBackupFile;
    FThread = QThread::create([this, settings, database, file] {
        QString error;
        const bool ok = BackupDatabase(settings, database, file,
                                       [this](int done, int total) {
                                           // This callback runs on the worker, where widgets must
                                           // not be touched; the queued call moves the update to
                                           // the window thread.
                                           QMetaObject::invokeMethod(this, [this, done, total] {
                                               progress->setRange(0, total);
                                               progress->setValue(done);
                                           }, Qt::QueuedConnection);
                                       },
                                       &error);
        // Queued to the same object after the progress calls, so Finished is handled after them
        // and no late update follows it.
        QMetaObject::invokeMethod(this, [this, ok, error] { Finished(ok, error); }, Qt::QueuedConnection);
    });
    FThread->start();
}

void TdbBackupFrm::Finished(bool ok, const QString& error)
{
    // The worker may still be on its way out when this queued call arrives, and deleting it before
    // it ends would abort the program.
    FThread->wait();
    delete FThread;
    // Makes Running() false again, which permits closing the dialog and, after a failure, starting
    // another backup.
    FThread = nullptr;
    okButton->setEnabled(true);
    cancelButton->setEnabled(true);
    progress->hide();
    if (!ok) {
        statusLabel->setText(QStringLiteral("Yedek Alınamadı"));
        // After a failure the dialog stays open with its folder, ready for a second attempt.
        ShowError(QStringLiteral("Yedek Alınamadı"), error);
        emit BackupFinished(false);
        return;
    }
    // The time is recorded in the options only for SQLite; for SQL Server nothing is written here.
    if (OnSqlite(*this))
        WriteLastBackupTime(*Options()->ReaderWriter(), FDatabase, Clock::Now());
    statusLabel->setText(QStringLiteral("Yedek Alındı"));
    ShowMsg(QStringLiteral("Bilgi"), QStringLiteral("İşlem Tamamlandı"),
            FDatabase + QStringLiteral(" Veri Tabanının\n\n") + QStringLiteral("Yedek Alma İşlemi Tamamlandı"), kInfoIcon);
    emit BackupFinished(true);
    // Calls the base version on purpose: the override of this class would start another backup
    // instead of closing.
    TminiDialog::cmdOKExecute();
}

TaktifUsersFrm::TaktifUsersFrm(QWidget* parent)
    : TminiDialog(parent), usersGrid(new TcxGrid(ClientArea())), usersQ(new TQuery(nullptr, this))
{
    setObjectName(QStringLiteral("aktifUsersFrm"));
    setWindowTitle(QStringLiteral("Aktif Kullanıcılar"));
    myPanel->SetHeader(QStringLiteral("Aktif Kullanıcılar"));
    myPanel->SetRemark(PeriodDatabase(*this) + QStringLiteral(" Veritabanına Bağlı Aktif Kullanıcılar"));
    SetHeaderImageIndex(kUsersImage);
    cancelButton->hide();
    okButton->setText(QStringLiteral("Kapat"));
    usersGrid->setObjectName(QStringLiteral("usersGrid"));
    usersQ->setObjectName(QStringLiteral("usersQ"));
    auto* layout = new QVBoxLayout(ClientArea());
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(usersGrid);
    // The field names LN, HN, ST and PN must match the column aliases of both queries in FormShow.
    usersGrid->AddColumn(QStringLiteral("LN"), QStringLiteral("Kullanıcı Adı"), 120);
    usersGrid->AddColumn(QStringLiteral("HN"), QStringLiteral("Bilgisayar Adı"), 120);
    usersGrid->AddColumn(QStringLiteral("ST"), QStringLiteral("Durum"), 80);
    usersGrid->AddColumn(QStringLiteral("PN"), QStringLiteral("Bağlanılan Program"), 160);
    usersGrid->SetShowGroupBox(false);
    usersGrid->SetDataSet(usersQ);
    usersQ->SetReadOnly(true);
    // Without a data module the query keeps no connection, and FormShow then leaves the grid
    // empty.
    if (TBaseDataModule* dm = GetDataMod())
        usersQ->SetConnection(&dm->conn());
    resize(560, 340);
}

TaktifUsersFrm::~TaktifUsersFrm()
{
    // Closes the query while it and the grid still exist; both are destroyed later as child
    // objects.
    usersQ->Close();
}

void TaktifUsersFrm::FormShow()
{
    TminiDialog::FormShow();
    if (!usersQ->GetConnection())
        return;
    // Closing before the text is set and opened again makes each showing of the form read a fresh
    // list.
    usersQ->Close();
    if (!OnSqlite(*this)) {
        usersQ->SetSQLText(ActiveUsersQueryText(PeriodDatabase(*this)));
    } else {
        // The file is open only to this program here: its own connection is the list.
        usersQ->SetSQLText(QStringLiteral("SELECT :LN AS LN, :HN AS HN, :ST AS ST, :PN AS PN"));
        // A SELECT without a table returns exactly one row, so these four values become the single
        // line of the grid. They are bound as parameters, so quotes in a name need no escaping.
        usersQ->ParamByName(QStringLiteral("LN")) = Options() ? Options()->User() : QString();
        usersQ->ParamByName(QStringLiteral("HN")) = QSysInfo::machineHostName();
        usersQ->ParamByName(QStringLiteral("ST")) = QStringLiteral("Bağlı");
        usersQ->ParamByName(QStringLiteral("PN")) = App().applicationTitle;
    }
    usersQ->Open();
}

}  // namespace zd
