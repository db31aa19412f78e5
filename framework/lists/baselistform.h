#pragma once

#include "framework/forms/listbaseform.h"

class QLabel;
class QTabWidget;
class QToolBar;
class QToolButton;

namespace zd {

class TNavBar;
class TRecordNavigator;
class TcxVerticalGrid;

// The card list: a navigation bar of the record commands, the selected card in a vertical
// grid, the documents of the card below it, the criteria search and the record picker.
class TBaseListForm : public TlistBaseForm {
    Q_OBJECT
public:
    explicit TBaseListForm(QWidget* parent = nullptr);

    QString SearchOrderBy;
    QString SearchFilteredFields;
    QString SearchFilteredCaptions;
    QString SearchSQL;
    QString SearchFilter;
    QString SearchListCaptions;
    QString SelectSQL;
    QString SelectListCaptions;
    QString SearchListFields;
    QString SelectListFields;

    // Moves to the card of the key (partial-key match on IndexField).
    virtual void LocateRecord(const QVariant& keyValue);
    virtual void ShowDetailDocument() = 0;
    // Cancels the document of the selected detail row; refreshes when it was cancelled.
    virtual void CancelDetailDocument();
    virtual TDataSet* GetDetailDataSet();
    virtual TcxGrid* GetDetailGrid();

    void ActionList1Update() override;
    // "Kayıt Ara": the criteria search; the chosen card becomes current.
    void SearchRecord();
    // "Kayıt Seç": the picker; with one row that row is current without a window.
    void SelectRecord();
    void PrintDetailDocument();

    TNavBar* myNavBar;
    QWidget* Panel4;
    QLabel* mainLabel;
    TRecordNavigator* mainNavigator;
    // The document commands and the drop-down buttons of the template and report menus.
    QToolBar* belgeBar;
    QToolButton* sablonlarButton;
    QToolButton* raporlarButton;
    TcxVerticalGrid* masterGrid;
    QTabWidget* mainPage;
    TcxGrid* detayGrid;
    QAction* cmdSearch;
    QAction* cmdSelect;
    QAction* cmdYazdir;

protected:
    void FormShow() override;
};

}  // namespace zd
