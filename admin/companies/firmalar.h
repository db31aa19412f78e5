#pragma once

#include "admin/companies/firmadonemlists.h"
#include "framework/forms/miniform.h"

class QMenu;
class QPushButton;
class QSplitter;

namespace zd {

class TcxGrid;

// The companies of the main database and their periods, and the launch point of the tools
// that work on one period. A tool whose window class is not registered stays disabled.
class TfirmalarFrm : public TminiForm {
    Q_OBJECT
public:
    explicit TfirmalarFrm(QWidget* parent = nullptr);
    ~TfirmalarFrm() override;

    TFirmaDonemLists& Lists() { return FLists; }

    TcxGrid* firmaGrid;
    TcxGrid* donemGrid;
    QSplitter* splitter;
    QPushButton* cxButton1;  // "Database Oluştur"
    QPushButton* cxButton2;  // "Database Güncelle"
    QPushButton* cxButton5;  // "Sayım Fişi"
    QPushButton* cxButton6;  // "Halı Sayım Fişi"
    QPushButton* cxButton7;  // "Devirler"
    QPushButton* cxButton3;  // "Kapat"
    QMenu* devirMenu;

    // The opening-balance editor of the item's tag (0 account, 1 stock, 2 bank, 3 cash).
    void OnDevir(QAction* item);
    // Runs the tool's window modally in the selected period's database; an error of the
    // tool is shown.
    void RunPeriodTool(const QString& formClass);

protected:
    void FormShow() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void UpdateButtons();

    TFirmaDonemLists FLists;
};

}  // namespace zd
