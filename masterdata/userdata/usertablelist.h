#pragma once

#include "framework/forms/miniform.h"

class QLineEdit;
class QPushButton;
class QTimer;

namespace zd {

class TQuery;

// The master records of a module with the rows of its user table below the current one.
class TuserTableListFrm : public TminiForm {
    Q_OBJECT
public:
    explicit TuserTableListFrm(QWidget* parent = nullptr);

    int FModulID = -1;
    QString FSQL;
    QString FDetaySQL;
    QString FFields;
    QString FCaptions;
    TQuery* mainQ;
    TQuery* detayQ;
    TcxGrid* mainGrid;
    TcxGrid* detayGrid;
    QLineEdit* aramaEdit;
    QPushButton* kapatBtn;

protected:
    void FormShow() override;

private:
    void OpenDetail();
    void BuildDetailColumns();

    QTimer* m_searchDelay;
};

void ShowUserTableList(int ModulID);

}  // namespace zd
