/*
 * Exports data to a text file under the control of a script template. The dialog collects the
 * target file and the template, RunExportTemplate compiles the template, opens the query it asks
 * for and runs its functions over the rows, and the dialog writes the gathered lines. The script
 * reaches the query and the line list through the routines that InstallExportRoutines adds. Lines
 * are collected in memory first, so a run that fails leaves the target file as it was.
 */
#include "reports/textexport/exportdata.h"

#include "framework/core/tools.h"
#include "framework/data/basedatamod.h"
#include "framework/mainwindow/filedialogs.h"
#include "framework/messages/messages.h"
#include "framework/messages/zdcomp.h"
#include "platform/db/dberror.h"
#include "platform/db/query.h"
#include "platform/script/script.h"
#include "platform/ui/buttonedit.h"
#include "reports/scripting/templatefiles.h"
#include "reports/textexport/textlines.h"

#include <QComboBox>
#include <QLabel>

namespace zd {

namespace {

constexpr int kHeaderImage = 13;

QLabel* Label(QWidget* parent, const char* name, const QString& text, int top)
{
    // The label starts four pixels lower, so that its 18 pixel height sits level with the 24 pixel
    // field beside it.
    auto* label = new QLabel(text, parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setGeometry(8, top + 4, 130, 18);
    return label;
}

// The script's error as the runners show it, "Hatalı Kod" for a compile error.
bool Failed(const Script& script, const QString& remark)
{
    ShowError(remark, script.WholeFileErrorText());
    return false;
}

}  // namespace

// The routines keep references to query and lines, so both must outlive the script. Fields are
// looked up at each call and therefore give the values of the row the query stands on at that
// moment.
void InstallExportRoutines(Script& script, TQuery& query, QStringList& lines)
{
    script.AddRoutine(QStringLiteral("procedure AddLine(S: String)"), [&lines](ScriptCall& call) {
        lines << call[0].ToString();
        return ScriptValue();
    });
    script.AddRoutine(QStringLiteral("function GenerateString(S: String; W: Integer; F: String; T: Integer): String"),
                      [&query](ScriptCall& call) {
                          const QString name = call[0].ToString();
                          const TField* field = name.isEmpty() ? nullptr : query.FindField(name);
                          // An unknown field does not stop the export but shows up in the text:
                          // "KOD" gives "KOD Bilinmiyor". GetFieldValue answers the same case with
                          // an empty value.
                          if (!field)
                              return ScriptValue(name + QStringLiteral(" Bilinmiyor"));
                          return ScriptValue(FillString(field->AsString(), call[1].ToInt32(), call[2].ToString(),
                                                        call[3].ToInt32()));
                      });
    script.AddRoutine(QStringLiteral("function GetFieldValue(S: String): Variant"), [&query](ScriptCall& call) {
        const QString name = call[0].ToString();
        const TField* field = name.isEmpty() ? nullptr : query.FindField(name);
        return field ? ScriptValue::FromVariant(field->Value()) : ScriptValue();
    });
    script.AddRoutine(QStringLiteral("function FillString(S: String; W: Integer; F: String; T: Integer): String"),
                      [](ScriptCall& call) {
                          return ScriptValue(
                              FillString(call[0].ToString(), call[1].ToInt32(), call[2].ToString(), call[3].ToInt32()));
                      });
    script.AddRoutine(QStringLiteral("function ReplaceString(S, O, N: String): String"), [](ScriptCall& call) {
        return ScriptValue(ReplaceString(call[0].ToString(), call[1].ToString(), call[2].ToString()));
    });
}

// Runs DataSQL, Start, Execute for each row and Finish, in that order; for three rows Execute runs
// three times and the others once. Errors are shown here, so a caller only needs the result.
bool RunExportTemplate(TBaseDataModule& dm, TQuery& query, const QString& templateFile, QStringList& lines)
{
    // Declared before the script, and so destroyed after it, because the script's routines refer
    // to it.
    QStringList output;
    Script script;
    // The routines are added before Compile, so that the template's calls to them can be resolved.
    InstallExportRoutines(script, query, output);
    if (!script.LoadFromFile(templateFile)) {
        ShowError(QStringLiteral("Hata"), QStringLiteral("'%1' dosyası açılamadı").arg(templateFile));
        return false;
    }
    if (!script.Compile())
        return Failed(script, QStringLiteral("Hatalı Kod"));
    ScriptArgList none;
    ScriptValue dataSQL;
    // DataSQL returns the text of the query. Only a Failed result ends the run, here and in the
    // calls below.
    if (script.Call(QStringLiteral("DataSQL"), none, &dataSQL) == ScriptCallResult::Failed)
        return Failed(script, QStringLiteral("Hata"));
    try {
        dm.openQuery(dataSQL.ToString(), &query);
    } catch (const DbError&) {
        return false;  // the data module has shown it
    }
    // The query is already open at this point, so Start can use the field routines.
    if (script.Call(QStringLiteral("Start")) == ScriptCallResult::Failed)
        return Failed(script, QStringLiteral("Hata"));
    // Execute is optional: without it the rows are not walked. With an empty result the loop does
    // nothing, and Finish still runs.
    if (script.FunctionExists(QStringLiteral("Execute"))) {
        for (query.First(); !query.Eof(); query.Next()) {
            if (script.Call(QStringLiteral("Execute")) == ScriptCallResult::Failed)
                return Failed(script, QStringLiteral("Hata"));
        }
    }
    if (script.Call(QStringLiteral("Finish")) == ScriptCallResult::Failed)
        return Failed(script, QStringLiteral("Hata"));
    // Handed over only after every step has succeeded; after a failure the caller's list is
    // unchanged.
    lines = output;
    return true;
}

// The query is a child of the dialog and is deleted with it; each export reuses it.
TexportDataFrm::TexportDataFrm(QWidget* parent) : TminiDialog(parent), tempQ(new TQuery(nullptr, this))
{
    const QString caption = QStringLiteral("Dışa Veri Aktar");
    setObjectName(QStringLiteral("exportDataFrm"));
    setWindowTitle(caption);
    myPanel->SetHeader(caption);
    myPanel->SetRemark(QStringLiteral("Kullandığınız bilgilerin herhangi bir dosyaya yazdırılması"));
    SetHeaderImageIndex(kHeaderImage);
    QWidget* client = ClientArea();
    Label1 = Label(client, "Label1", QStringLiteral("Yazılacak Dosya Adı"), 10);
    fName = new TcxButtonEdit(client);
    fName->setObjectName(QStringLiteral("fName"));
    fName->setGeometry(140, 10, 300, 24);
    connect(fName, &TcxButtonEdit::ButtonClick, this, [this](int) { fNamePropertiesButtonClick(); });
    Label2 = Label(client, "Label2", QStringLiteral("Düzen Dosyası"), 42);
    tempName = new QComboBox(client);
    tempName->setObjectName(QStringLiteral("tempName"));
    tempName->setGeometry(140, 42, 300, 24);
    tempQ->setObjectName(QStringLiteral("tempQ"));
    SetConnection(tempQ);
    resize(480, 60 + 84 + 45 + 12);
}

void TexportDataFrm::FormShow()
{
    TminiDialog::FormShow();
    tempName->clear();
    tempName->addItems(ListTemplateFiles());
    // The first template is preselected. With none in the folder the box stays without a
    // selection, which cmdOKExecute reports.
    tempName->setCurrentIndex(tempName->count() > 0 ? 0 : -1);
}

void TexportDataFrm::fNamePropertiesButtonClick()
{
    // The dialog starts from the name already typed and changes this copy; the field takes it over
    // only when the dialog is accepted.
    QString fileName = fName->text();
    if (RunSaveFileDialog(this, fileName, QStringLiteral("txt"),
                          QStringLiteral("Text Dosyaları (*.txt)|*.txt|Tüm Dosyalar (*.*)|*.*")))
        fName->setText(fileName);
}

void TexportDataFrm::cmdOKExecute()
{
    if (fName->text().isEmpty()) {
        ShowError(QStringLiteral("Hata"), QStringLiteral("Yazılacak Dosya Adı Boş Olamaz"));
        return;
    }
    if (tempName->currentText().isEmpty()) {
        ShowError(QStringLiteral("Hata"), QStringLiteral("Düzen Dosyası Seçilmedi"));
        return;
    }
    TBaseDataModule* dm = GetDataMod();
    if (!dm)
        return;
    QStringList lines;
    // The names are joined without a separator, so the template folder has to end in one.
    const QString templateFile = TemplateFolder() + tempName->currentText();
    const bool done = RunExportTemplate(*dm, *tempQ, templateFile, lines);
    // Closed after success and failure alike, so no result set stays open between exports. The
    // lines are already copied out by then.
    tempQ->Close();
    QString error;
    // When done is false the reason has already been dealt with in RunExportTemplate, so only a
    // write error is shown here.
    if (done && !WriteTextLines(fName->text(), lines, &error))
        ShowError(QStringLiteral("Hata"), error);
}

}  // namespace zd
