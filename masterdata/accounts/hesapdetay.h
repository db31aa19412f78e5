#pragma once

#include "framework/forms/minidialog.h"

class QLabel;
class QTabWidget;

namespace zd {

class TDBChart;
class TQuery;

// "Cari Kart Hesap Özeti": the account's credit and debit per month of the period, as
// entered and in lira, each as a table and a line chart. Twelve months always show.
class ThesapDetayForm : public TminiDialog {
    Q_OBJECT
public:
    explicit ThesapDetayForm(QWidget* parent = nullptr);
    ~ThesapDetayForm() override;

    int FCariID = -1;
    QString FCariCaption;

    QLabel* captionLabel;
    QTabWidget* pages;
    TQuery* hesapQ;
    TcxGrid* bakiyeGrid;
    TcxGrid* tlBakiyeGrid;
    TDBChart* bakiyeChart;
    TDBChart* tlBakiyeChart;

protected:
    void FormShow() override;

private:
    QString FTableName;
};

void ShowHesapDetay(int cariId, const QString& caption);

}  // namespace zd
