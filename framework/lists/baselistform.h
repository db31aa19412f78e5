#pragma once

#include "framework/forms/listbaseform.h"
#include "platform/ui/verticalgrid.h"

class QLabel;
class QMenu;
class QTabWidget;
class QToolBar;
class QToolButton;

namespace zd {

class TNavBar;
class TQuery;
class TRecordNavigator;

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
    // The document of the selected detail row (ISLEMTIPI, KARTNO, CARIID) in its editor; the
    // list is read again when it was saved.
    virtual void ShowDetailDocument();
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
    // Builds the statements once the list has its connection, before the base shows it.
    void FormShow() override;
    // The statements of the card and its details; built once.
    virtual void BuildQueries() {}
    bool QueriesBuilt() const { return FQueriesBuilt; }

    // The card list on the left, in the navigation bar's group: the grid (double click views
    // the card), its quick search over searchFields above it and the record commands below.
    void AddCardPane(const QString& name, TcxGrid* grid, const QString& group, const QString& searchCaption,
                     const QString& searchFields, int width = 300);
    // A drop-down menu on the document bar, named name + "Menu", its button name + "Button".
    QMenu* AddBelgeMenu(const QString& caption, const QString& name);
    // A read-only row of the selected card over the field, under the category when given.
    TcxEditorRow* AddCardRow(const char* field, const char* caption, TcxEditorRow* category = nullptr,
                             TcxEditorRow::EditorKind kind = TcxEditorRow::Text);
    // The categories of the selected card's codes KOD1 to KOD5 and of its picture RESIM.
    TcxEditorRow* AddCodeRows();
    TcxEditorRow* AddPictureRow();

    // masterQ read again on the ID of the list's current row (-1 without one).
    void OpenCard();
    bool HasCard() const;
    // The KARTNO of the card shown; -1 without one.
    int CardKartNo() const;

private:
    bool FQueriesBuilt = false;
};

// A list's detail query reopened on the parameter's new value, its controls held meanwhile;
// nothing before its statement is built.
void ReopenOn(TQuery& query, const QString& param, const QVariant& value);

}  // namespace zd
