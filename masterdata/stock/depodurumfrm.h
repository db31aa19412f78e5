#pragma once

#include "framework/forms/minidialog.h"

namespace zd {

class TQuery;
class TcxPivotGrid;

// The read-only stock windows: no Cancel, OK "Kapat" closes.
class TStokGoruntuDialog : public TminiDialog {
    Q_OBJECT
public:
    explicit TStokGoruntuDialog(QWidget* parent = nullptr);

protected:
    // Opens the query on the window's connection; false (after the box) on a failure.
    bool OpenQuery(TQuery& query, const QString& sql);
};

// Every stock's quantity over the warehouses as a pivot; its menu prints it.
class TdepoDurumuAnalizFrm : public TStokGoruntuDialog {
    Q_OBJECT
public:
    explicit TdepoDurumuAnalizFrm(QWidget* parent = nullptr);
    ~TdepoDurumuAnalizFrm() override;
    void PrintPivot();

    TQuery* depoQ;
    TcxPivotGrid* cxPivotGrid;

protected:
    void FormShow() override;
};

// One warehouse's stocks: the live warehouses above, the chosen one's stocks below.
class TdepoDurumuFrm : public TStokGoruntuDialog {
    Q_OBJECT
public:
    explicit TdepoDurumuFrm(QWidget* parent = nullptr);
    ~TdepoDurumuFrm() override;

    TQuery* depoQ;
    TQuery* detayQ;
    TcxGrid* depoGrid;
    TcxGrid* detayGrid;

protected:
    void FormShow() override;

private:
    void OpenDetail();
};

// Every live stock card with its quantity in the main unit and its prices.
class TstokListesiFrm : public TStokGoruntuDialog {
    Q_OBJECT
public:
    explicit TstokListesiFrm(QWidget* parent = nullptr);
    ~TstokListesiFrm() override;

    TQuery* stokQ;
    TcxGrid* cxGrid1;

protected:
    void FormShow() override;
};

}  // namespace zd
