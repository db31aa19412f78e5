/*
 * Shows a window that lists template files and runs the chosen one as a script, logging its
 * progress. OK leads to RunTemplate, which loads the file, adds the routines, compiles and then
 * calls Start, Execute and Finish in that order. The window closes after a complete run and stays
 * open after a failure, so the log can be read and another template tried. The script runs on the
 * window's own thread, which is why AddLog pumps events.
 */
#include "reports/scripting/importdata.h"

#include "framework/core/tools.h"
#include "framework/messages/messages.h"
#include "framework/messages/presenter.h"
#include "framework/messages/zdcomp.h"
#include "platform/script/script.h"
#include "platform/script/scriptseparators.h"
#include "platform/text/clock.h"
#include "reports/scripting/templatefiles.h"
#include "reports/scripting/zdfrxlibrary.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

namespace zd {

namespace {

constexpr int kHeaderImage = 13;
constexpr int kInfoIcon = 140;

// The separators switched for SQL text and the hourglass, for one run, undone on any exit.
class RunScope {
public:
    RunScope()
    {
        // The destructor undoes these two steps in reverse order. The override cursor is a stack
        // in Qt, so each set needs exactly one restore.
        QApplication::setOverrideCursor(Qt::WaitCursor);
        ScriptSeparators::Save();
    }
    ~RunScope()
    {
        ScriptSeparators::Update();
        QApplication::restoreOverrideCursor();
    }
};

}  // namespace

TimportDataFrm::TimportDataFrm(QWidget* parent) : TminiDialog(parent)
{
    setObjectName(QStringLiteral("importDataFrm"));
    setWindowTitle(QStringLiteral("Şablon Dosyası Çalıştır"));
    myPanel->SetHeader(QStringLiteral("Şablon Çalıştır"));
    myPanel->SetRemark(QStringLiteral("Şablon Komut Dosyasını Çalıştır"));
    SetHeaderImageIndex(kHeaderImage);
    QWidget* client = ClientArea();
    lblTempName = new QLabel(QStringLiteral("Şablon Dosyası"), client);
    lblTempName->setObjectName(QStringLiteral("lblTempName"));
    lblTempName->setGeometry(8, 8, 100, 20);
    tempName = new QComboBox(client);
    tempName->setObjectName(QStringLiteral("tempName"));
    tempName->setGeometry(110, 4, 330, 24);
    logMemo = new QPlainTextEdit(client);
    logMemo->setObjectName(QStringLiteral("logMemo"));
    logMemo->setReadOnly(true);
    logMemo->setGeometry(8, 36, 432, 220);
    logMemo->setPlainText(QStringLiteral("Bekliyor"));
    connect(cmdOK, &QAction::changed, okButton, [this] { okButton->setEnabled(cmdOK->isEnabled()); });
    resize(460, 60 + 270 + 45 + 12);
}

// Defined here, where Script is a complete type; the header only declares it, and the unique_ptr
// member needs the full type to delete it.
TimportDataFrm::~TimportDataFrm() = default;

// The list is read again on each show, so it reflects the template files present at that moment.
void TimportDataFrm::FormShow()
{
    TminiDialog::FormShow();
    tempName->clear();
    const QStringList names = ListTemplateFiles();
    tempName->addItems(names);
    if (!names.isEmpty())
        tempName->setCurrentIndex(0);
}

// Handling events before and after the line keeps the window painting during a long run. It also
// lets clicks through, so code that logs must be ready for other handlers to run in between.
void TimportDataFrm::AddLog(const QString& S)
{
    QApplication::processEvents();
    logMemo->appendPlainText(Clock::Now().toString(QStringLiteral("dd.MM.yyyy hh:mm:ss")) + QStringLiteral(" -- ") + S);
    QApplication::processEvents();
}

void TimportDataFrm::cmdOKExecute()
{
    // the events AddLog lets through must not start a second run
    cmdOK->setEnabled(false);
    const bool done = RunTemplate();
    cmdOK->setEnabled(true);
    if (done)
        accept();
}

bool TimportDataFrm::RunTemplate()
{
    QString error;
    bool done = false;
    {
        RunScope scope;
        AddLog(QStringLiteral("Başladı"));
        if (tempName->currentText().isEmpty()) {
            ShowError(QStringLiteral("Hata"), QStringLiteral("Düzen Dosyası Seçilmedi"));
        } else {
            // Each run gets a fresh Script, which replaces the one left from the run before, so no
            // script state carries over.
            fs = std::make_unique<Script>();
            fs->LoadFromFile(TemplateFolder() + tempName->currentText());
            InstallLibToScript(*fs, false);
            // Added before Compile so that the template's calls to AddLog can be resolved. The
            // lambda may hold this because the dialog owns the script.
            fs->AddRoutine(QStringLiteral("procedure AddLog(S: String)"), [this](ScriptCall& call) {
                AddLog(call[0].ToString());
                return ScriptValue();
            });
            if (!fs->Compile()) {
                ShowError(QStringLiteral("Hatalı Kod"), fs->WholeFileErrorText());
            } else {
                done = true;
                for (const char* entry : {"Start", "Execute", "Finish"})
                    if (fs->Call(QString::fromLatin1(entry)) == ScriptCallResult::Failed) {
                        error = fs->WholeFileErrorText();
                        done = false;
                        break;
                    }
                if (done)
                    ShowMsg(QStringLiteral("İşlem Tamamlandı"), QStringLiteral("İşlem Tamamlandı"),
                            QStringLiteral("Template Çalıştırma Bitti"), kInfoIcon);
            }
        }
    }
    // Logged after every outcome, and after the scope has put the cursor and separators back. A
    // run-time error is kept in a local until here so that its message box appears under the
    // normal cursor.
    AddLog(QStringLiteral("Bitti "));
    if (!error.isEmpty())
        ShowError(QStringLiteral("Hata"), error);
    return done;
}

void ShowTemplateRunner(QWidget* owner)
{
    TimportDataFrm dialog(owner);
    Presenter().RunDialog(dialog);
}

}  // namespace zd
