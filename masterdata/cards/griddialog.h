#pragma once

#include "framework/forms/minidialog.h"

namespace zd {

class TDataSet;
class TQuery;
struct GridDialogKind;

// One small table edited straight in a grid: rows are appended at the end, changed and
// deleted (Ctrl+Del) in place and written as they are left. The type names the table, the
// columns, the checks of a row and whether an edit still open at close is kept.
class TsmallGridDialog : public TminiDialog {
    Q_OBJECT
public:
    explicit TsmallGridDialog(const GridDialogKind& kind, QWidget* parent = nullptr);
    ~TsmallGridDialog() override;

    const GridDialogKind& Kind() const { return m_kind; }
    // Asks, then deletes the focused row.
    void DeleteRow();
    // Writes or drops the edit still open, as the type says, and closes the query.
    void CloseQuery();

    TQuery* mainQ;
    TQuery* listQ;
    TcxGrid* mainGrid;

protected:
    void FormShow() override;

private:
    const GridDialogKind& m_kind;
};

// The dialog types by class name: TambalajFrm, TtevkifatOranlariFrm, TstokgrupTanimlariFrm
// TbayrakKodlariFrm and TstokHareketTanimFrm.
const QList<GridDialogKind>& GridDialogKinds();

struct GridDialogColumn {
    const char* field;
    const char* caption;
    bool checkBox = false;
};

struct GridDialogKind {
    const char* className;
    const char* caption;
    const char* remark;
    int headerImage;
    const char* table;
    QList<GridDialogColumn> columns;
    bool okReadsKapat;
    // Enter moves to the next cell, a new row starting in its first.
    bool enterToNextCell = false;
    bool alwaysShowEditor = false;
    bool keepsPendingEdit = false;
    // The values of this column offered by a drop-down, and their statement.
    const char* listField = nullptr;
    const char* listSQL = nullptr;
    // Refuses a row (after showing why) by raising.
    void (*check)(TDataSet& row) = nullptr;
    // The values a new row starts with.
    void (*newRow)(TDataSet& row) = nullptr;
};

}  // namespace zd
