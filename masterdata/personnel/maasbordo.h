#pragma once

#include "framework/forms/miniform.h"

class QComboBox;
class QToolBar;

namespace zd {

class TQuery;
class TcxGrid;

// "Personel Maaş Bordrosu": the payroll report files previewed and designed. The payroll
// computation behind "Hesapla" and its table TMPBORDRO are not part of the system, so the
// command does nothing and the grid is never opened.
class TpersonelMaasBordoFrm : public TminiForm {
    Q_OBJECT
public:
    explicit TpersonelMaasBordoFrm(QWidget* parent = nullptr);

    void HesapRapor();
    void PusulaRapor();
    void Dizayn();

    QToolBar* bordroBar;
    QComboBox* ayCombo;
    TQuery* bordroQ;
    TcxGrid* bordroGrid;
    QAction* cmdHesapla;
    QAction* cmdDizayn;
    QAction* cmdHesapRapor;
    QAction* cmdPusulaRapor;
    QAction* cmdCikis;
};

}  // namespace zd
