#pragma once

#include "framework/forms/minidialog.h"

namespace zd {

class TQuery;
class TcxGrid;

// "İşlem Geçmişi": who added and changed one record, and when.
class TlogViewForm : public TminiDialog {
    Q_OBJECT
public:
    explicit TlogViewForm(QWidget* parent = nullptr);

    int FModulID = 0;
    int FKartNo = 0;
    TQuery* logQ;
    TcxGrid* logGrid;

protected:
    void FormShow() override;
};

// "İşlem Geçmişleri": the audit log of one module, or of all (-1), with a description of
// each record.
class TislemLogFrm : public TminiDialog {
    Q_OBJECT
public:
    explicit TislemLogFrm(QWidget* parent = nullptr);

    int FModulID = -1;
    TQuery* logQ;
    TcxGrid* logGrid;

protected:
    void FormShow() override;
};

// The record history, modally, owned by the main window.
void ShowLogView(int modul, int kartNo);
// The module history, modally, owned by the main window.
void ShowIslemLog(int modul);

}  // namespace zd
