/*
 * Lets the user pick a source and a target database, checks the pair, asks for confirmation and
 * runs TFirmaDevir on the window's own thread. One connection, conn, serves both the lists and the
 * run: FillLists sets it up when the form is shown, and on a server Run goes on with those
 * settings. cmdOKExecute locks the controls around Run, and the steps come back through OnStep
 * into the label and the bar.
 */
#include "admin/carryover/firmadevirfrm.h"

#include "admin/carryover/firmadevir.h"
#include "framework/core/appoptions.h"
#include "framework/core/appservices.h"
#include "framework/data/basetable.h"
#include "framework/login/mainconnection.h"
#include "framework/messages/messages.h"
#include "framework/messages/zdcomp.h"
#include "platform/db/databasename.h"

#include <QApplication>
#include <QComboBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <exception>

namespace zd {

namespace {

const QString kCaption = QStringLiteral("Firma Devir");

bool OnSqlite()
{
    return App().options->ServerType() == ssSQLite;
}

}  // namespace

TfirmaDevirFrm::TfirmaDevirFrm(QWidget* parent)
    : TminiDialog(parent),
      kaynakDB(new QComboBox(ClientArea())),
      hedefDB(new QComboBox(ClientArea())),
      StatusLabel(new QLabel(ClientArea())),
      ProgressBar(new QProgressBar(ClientArea()))
{
    setObjectName(QStringLiteral("firmaDevirFrm"));
    setWindowTitle(kCaption);
    myPanel->SetHeader(kCaption);
    myPanel->SetRemark(QStringLiteral("Firma Bilgilerinin Başka Firmaya Aktarılması"));
    SetHeaderImageIndex(315);
    kaynakDB->setObjectName(QStringLiteral("kaynakDB"));
    hedefDB->setObjectName(QStringLiteral("hedefDB"));
    StatusLabel->setObjectName(QStringLiteral("StatusLabel"));
    ProgressBar->setObjectName(QStringLiteral("ProgressBar"));
    // Both appear only after the question is answered with yes, so a refused run shows no empty
    // bar.
    StatusLabel->hide();
    ProgressBar->hide();
    auto* grid = new QGridLayout(ClientArea());
    grid->addWidget(new QLabel(QStringLiteral("Kaynak Firma Database"), ClientArea()), 0, 0);
    grid->addWidget(kaynakDB, 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("Hedef Firma Database"), ClientArea()), 1, 0);
    grid->addWidget(hedefDB, 1, 1);
    grid->addWidget(StatusLabel, 2, 0, 1, 2);
    grid->addWidget(ProgressBar, 3, 0, 1, 2);
    grid->setColumnStretch(1, 1);
    // Row 4 holds no widget and takes the spare height, which keeps the rows above it together at
    // the top.
    grid->setRowStretch(4, 1);
    resize(460, 260);
}

TfirmaDevirFrm::~TfirmaDevirFrm()
{
    conn.Close();
}

void TfirmaDevirFrm::FormShow()
{
    TminiDialog::FormShow();
    StatusLabel->hide();
    ProgressBar->hide();
    // The lists are changed after the queries, so a failing query leaves them as they were and the
    // dialog still opens.
    try {
        FillLists();
    } catch (const std::exception& error) {
        ShowErrorBox(QStringLiteral("Veritabanları Listelenemedi"), QString::fromUtf8(error.what()));
    }
}

void TfirmaDevirFrm::FillLists()
{
    TAppOptions& options = *App().options;
    QStringList names;
    if (OnSqlite()) {
        ConnectMainDatabase(conn, options);
        // No catalogue on SQLite: the periods of the main database that have their file.
        for (const QVariantList& row :
             conn.Fetch(QStringLiteral("SELECT DATABASEADI FROM TBLDONEMLER ORDER BY DATABASEADI")).rows) {
            const QString name = row.value(0).toString().trimmed();
            // The name is checked before a path is built from it, and two periods that share a
            // database give one entry.
            if (IsPlainDatabaseName(name) && QFileInfo::exists(SqliteDatabaseFile(name)) && !names.contains(name))
                names << name;
        }
    } else {
        conn.Close();
        conn.Settings() = MainDatabaseSettings(options);
        conn.Settings().database = QStringLiteral("master");
        for (const QVariantList& row : conn.Fetch(QStringLiteral("SELECT name FROM sys.databases ORDER BY name")).rows)
            names << row.value(0).toString();
    }
    for (QComboBox* list : {kaynakDB, hedefDB}) {
        list->clear();
        list->addItems(names);
        // Nothing is preselected. OK without a choice gives two empty names, which Run refuses as
        // the same company.
        list->setCurrentIndex(-1);
    }
}

void TfirmaDevirFrm::SetRunning(bool running)
{
    // Step lets events through in the middle of a run, so enabled buttons could start a second run
    // or close the dialog.
    okButton->setEnabled(!running);
    cancelButton->setEnabled(!running);
    kaynakDB->setEnabled(!running);
    hedefDB->setEnabled(!running);
}

void TfirmaDevirFrm::Step(const QString& text)
{
    StatusLabel->setText(text);
    // The text is set before the value, so a listener on valueChanged already reads the label of
    // the new step.
    ProgressBar->setValue(ProgressBar->value() + 1);
    // The run blocks the window's thread, so the label and the bar repaint here.
    QApplication::processEvents();
}

bool TfirmaDevirFrm::Run()
{
    TAppOptions& options = *App().options;
    const TDevirNames names{kaynakDB->currentText(), hedefDB->currentText(), options.Database()};
    const QString refusal = DevirNameRefusal(names);
    if (refusal == kKendiUzerine) {
        ShowErrorBox(kKendiUzerine, QStringLiteral("Kaynak ve hedef firma olarak iki ayrı veritabanı seçin."));
        return false;
    }
    if (!refusal.isEmpty()) {
        ShowErrorBox(kCaption, refusal);
        return false;
    }
    const std::unique_ptr<TBaseTable> builder = CreateTableBuilder(options.ServerType());
    // Declared outside the try, so the handler can still ask for the step that failed.
    TFirmaDevir devir(conn, *builder, names);
    try {
        if (OnSqlite())
            OpenDevirConnection(conn, names);
        if (const QString why = devir.Refusal(); !why.isEmpty()) {
            ShowErrorBox(kCaption, why);
            return false;
        }
        if (!AskYesNoWarning(kCaption, devir.Question()))
            return false;
        ProgressBar->setRange(0, int(TFirmaDevir::StepTexts().size()));
        ProgressBar->setValue(0);
        StatusLabel->show();
        ProgressBar->show();
        devir.OnStep = [this](const QString& text) { Step(text); };
        devir.Run();
    } catch (const std::exception& error) {
        ShowErrorBox(devir.Step().isEmpty() ? kCaption : devir.Step(),
                     QString::fromUtf8(error.what())
                         + QStringLiteral("\r\n\r\nHedef veritabanı devirden önceki haliyle kalmıştır."));
        return false;
    }
    return true;
}

void TfirmaDevirFrm::cmdOKExecute()
{
    SetRunning(true);
    // Run reports a failure and returns false, so the controls come back and the user can choose
    // again.
    const bool done = Run();
    SetRunning(false);
    if (done)
        accept();
}

}  // namespace zd
