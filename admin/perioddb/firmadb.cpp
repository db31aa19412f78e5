/*
 * Runs the dialog that builds or updates a period's two databases over one connection.
 * cmdOKExecute reloads the options, turns them into connection settings and asks before a rebuild,
 * then Run does the attachments database first and the period database second. Builder texts pass
 * through SetStatus to the label and on to OnStatus, and the last one shown heads the error box if
 * a step throws. Mode and database name must be set before the form is shown, because FormShow
 * copies them into the captions.
 */
#include "admin/perioddb/firmadb.h"

#include "admin/perioddb/periodseed.h"
#include "framework/core/appoptions.h"
#include "framework/core/appservices.h"
#include "framework/login/mainconnection.h"
#include "framework/messages/messages.h"
#include "platform/db/databasename.h"
#include "platform/db/dberror.h"
#include "framework/messages/zdcomp.h"

#include <QApplication>
#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <exception>

namespace zd {

namespace {

// Picks the sentence that ends an error message, telling the user what the failed run left behind.
// A rebuild on SQLite mentions the attachments database because that step runs first and may
// already have finished when the period step fails.
QString WhatStaysDone(DbDriver driver, TDBSetupType type)
{
    if (driver != DbDriver::SQLite)
        return QStringLiteral("Hatadan önce yapılan işlemler sunucuda kalmıştır.");
    if (type == stGuncelle)
        return QStringLiteral("Hata alan veritabanı güncelleme öncesindeki haliyle kalmıştır.");
    return QStringLiteral("Dönem veritabanı eski haliyle kalmıştır; belgeler veritabanı yeniden oluşturulmuş olabilir.");
}

}  // namespace

bool PeriodServerSettings(TAppOptions& options, ConnectionSettings& settings)
{
    if (options.ServerType() != ssMSSQL && options.ServerType() != ssSQLite)
        return false;
    settings = MainDatabaseSettings(options);
    // The main database's name is dropped, since each build step is given the period's name on its
    // own.
    settings.database.clear();
    return true;
}

TfirmaDBFrm::TfirmaDBFrm(QWidget* parent)
    : TminiDialog(parent),
      dbCaptionLabel(new QLabel(QStringLiteral("Database:"), ClientArea())),
      dbNameLabel(new QLabel(ClientArea())),
      statusLabel(new QLabel(ClientArea()))
{
    setObjectName(QStringLiteral("firmaDBFrm"));
    setWindowTitle(QStringLiteral("Database Oluştur / Güncelle"));
    myPanel->SetHeader(QStringLiteral("Firma Database"));
    SetHeaderImageIndex(13);
    dbCaptionLabel->setObjectName(QStringLiteral("dbCaptionLabel"));
    dbNameLabel->setObjectName(QStringLiteral("dbNameLabel"));
    QFont bold = dbNameLabel->font();
    bold.setBold(true);
    dbNameLabel->setFont(bold);
    statusLabel->setObjectName(QStringLiteral("statusLabel"));
    statusLabel->setWordWrap(true);
    statusLabel->hide();
    auto* grid = new QGridLayout(ClientArea());
    grid->addWidget(dbCaptionLabel, 0, 0);
    grid->addWidget(dbNameLabel, 0, 1);
    grid->addWidget(statusLabel, 1, 0, 1, 2);
    grid->setColumnStretch(1, 1);
    grid->setRowStretch(2, 1);
    resize(420, 220);
}

TfirmaDBFrm::~TfirmaDBFrm()
{
    conn.Close();
}

void TfirmaDBFrm::FormShow()
{
    TminiDialog::FormShow();
    if (FType == stKur) {
        setWindowTitle(QStringLiteral("Database Oluştur"));
        myPanel->SetRemark(QStringLiteral("Yeni Database Oluşturmak İçin Bekliyor"));
    } else {
        setWindowTitle(QStringLiteral("Database Güncelle"));
        myPanel->SetRemark(QStringLiteral("Database Güncelleme İçin Bekliyor"));
    }
    myPanel->SetHeader(FDBName);
    dbNameLabel->setText(FDBName);
    statusLabel->hide();
}

void TfirmaDBFrm::SetStatus(const QString& text)
{
    statusLabel->setText(text);
    statusLabel->show();
    // The build runs inside the button's handler, so events are pumped here to let the label
    // repaint. Clicks arrive here too, which is why cmdOKExecute switches both buttons off before
    // the first status.
    QApplication::processEvents();
    // An exception thrown by the hook travels back through the builder and Run into the catch of
    // cmdOKExecute, and so ends the run.
    if (OnStatus)
        OnStatus(text);
}

bool TfirmaDBFrm::ConfirmRebuild(const ConnectionSettings& settings)
{
    const QString belgeler = BelgelerDatabaseName(FDBName);
    // On SQLite nothing can be lost when neither file exists, so the question is skipped; one
    // existing file is enough to ask. On SQL Server existence is not looked up and the question is
    // always put.
    if (settings.driver == DbDriver::SQLite && !QFileInfo::exists(SqliteDatabaseFile(FDBName))
        && !QFileInfo::exists(SqliteDatabaseFile(belgeler)))
        return true;
    return AskYesNoWarning(QStringLiteral("Database Oluştur"),
                           QStringLiteral("%1 ve %2 veritabanları silinip yeniden oluşturulacak; içlerindeki tüm "
                                          "bilgiler kaybolacak.\r\n\r\nDevam Etmek İstiyor musunuz?")
                               .arg(FDBName, belgeler));
}

void TfirmaDBFrm::Run(const ConnectionSettings& settings)
{
    const TOnMessageEvent onMessage = [this](TTablolarDatabase&, const QString& msg) { SetStatus(msg); };
    SetStatus(QStringLiteral("Belgeler İçin İşlem Başlıyor..."));
    conn.Close();
    conn.Settings() = settings;
    RunBelgelerDatabaseStep(conn, FDBName, FType, onMessage);
    SetStatus(QStringLiteral("İşlem Başlıyor..."));
    // The second step starts from a closed connection and the same settings as the first, whatever
    // the first one left in conn.
    conn.Close();
    conn.Settings() = settings;
    RunPeriodDatabaseStep(conn, FDBName, FType, onMessage);
    // The seed rows go to whatever database conn stands on, so this must follow the period step.
    // An update skips them because they are plain inserts and would come on top of the rows
    // already there.
    if (FType == stKur)
        WritePeriodSeedRows(conn);
}

void TfirmaDBFrm::cmdOKExecute()
{
    okButton->setEnabled(false);
    cancelButton->setEnabled(false);
    TAppOptions& options = *App().options;
    options.Load();
    ConnectionSettings settings;
    if (!PeriodServerSettings(options, settings)) {
        ShowErrorBox(QStringLiteral("Database Oluşturulamadı"),
                     QStringLiteral("Dönem veritabanları yalnız SQL Server ve SQLite üzerinde kurulabilir; hiçbir "
                                    "işlem yapılmadı."));
        // OK stays off after a refused server type; only Cancel comes back.
        cancelButton->setEnabled(true);
        return;
    }
    if (FType == stKur && !ConfirmRebuild(settings)) {
        // Nothing has been touched yet when the user declines, so both buttons return and OK can
        // be pressed again.
        okButton->setEnabled(true);
        cancelButton->setEnabled(true);
        return;
    }
    try {
        Run(settings);
    } catch (const std::exception& error) {
        conn.Close();
        // The label still holds the last status text, which names the step that was under way when
        // the error came.
        ShowErrorBox(statusLabel->text(),
                     QString::fromUtf8(error.what()) + QStringLiteral("\r\n\r\n") + WhatStaysDone(settings.driver, FType));
        cancelButton->setEnabled(true);
        return;
    }
    ShowMsg(QStringLiteral("İşlem Tamam"), QStringLiteral("İşlem Tamamlandı"),
            FType == stKur ? QStringLiteral("Database Kurulumu Tamamlandı")
                           : QStringLiteral("Database Güncelleme Tamamlandı"),
            140);
    accept();
}

}  // namespace zd
