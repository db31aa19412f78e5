#pragma once

#include "framework/forms/minidialog.h"

#include <QString>
#include <QStringList>

class QComboBox;
class QLabel;

namespace zd {

class Script;
class TBaseDataModule;
class TQuery;
class TcxButtonEdit;

// The routines an export template sees besides the script's standard library; they read
// the current row of the query and add to the lines.
void InstallExportRoutines(Script& script, TQuery& query, QStringList& lines);
// Runs the template: DataSQL names the rows, then Start, Execute once per row, Finish.
// False after the failure was shown; the lines are the output only when it succeeds.
bool RunExportTemplate(TBaseDataModule& dm, TQuery& query, const QString& templateFile, QStringList& lines);

// Writes rows of the period database into a text file laid out by a template script. OK
// exports and leaves the dialog open for the next export; Cancel closes it.
class TexportDataFrm : public TminiDialog {
    Q_OBJECT
public:
    explicit TexportDataFrm(QWidget* parent = nullptr);

    void fNamePropertiesButtonClick();

    QLabel* Label1;
    TcxButtonEdit* fName;
    QLabel* Label2;
    QComboBox* tempName;
    TQuery* tempQ;

protected:
    void FormShow() override;
    void cmdOKExecute() override;
};

}  // namespace zd
