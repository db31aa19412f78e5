#pragma once

#include "framework/forms/miniform.h"
#include "masterdata/userdata/userpivot.h"

class QPushButton;

namespace zd {

class TQuery;

// Every live card of a module with its extra-field values side by side: the values are
// pivoted into a work table of this window, one text column per field, joined to the cards.
class TuserFieldsForm : public TminiForm {
    Q_OBJECT
public:
    explicit TuserFieldsForm(QWidget* parent = nullptr);
    ~TuserFieldsForm() override;

    int FModulID = -1;
    QString FTableName;
    QString FSQL;
    QString FFields;
    QString FCaptions;
    QString FJoinTable;
    QString FWhere;
    QString FTempTableName;
    QString FUserFieldsTableName;
    QString FUserFieldsIndexName;
    TQuery* mainQ;
    TcxGrid* grid;
    QPushButton* kapatBtn;

    // The records select as last opened.
    QString RecordsSQL() const;

protected:
    void FormShow() override;
    void done(int result) override;

private:
    void BuildPivot();
    void DropPivot();

    TUserFieldsPivot m_pivot;
    QString m_pivotName;
};

// Modules 1 to 4.
void ShowUserFields(int ModulID);

}  // namespace zd
