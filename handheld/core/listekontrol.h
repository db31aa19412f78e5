#pragma once

#include "handheld/core/listestore.h"

#include <QTableView>

class QLineEdit;

namespace zd {

// The list of the handheld's dialogs: the rows of a CListeDeposu under a header whose clicks
// sort, check boxes by the store's check mode, and a cell editor (one line edit over the cell)
// when editing is switched on. The view selects nothing itself: the store's row states are
// what the user sees.
class CListeKontrol : public QTableView {
    Q_OBJECT
public:
    // Extended style bits; full-row select and subitem images are always on.
    static constexpr int kStyleGridLines = 0x1;
    static constexpr int kStyleSubItemImages = 0x2;
    static constexpr int kStyleCheckBoxes = 0x4;
    static constexpr int kStyleFullRowSelect = 0x20;

    enum class CTiklama { ButtonDown, DoubleClick };

    explicit CListeKontrol(QWidget* parent = nullptr);

    CListeDeposu& Store() { return *m_store; }
    const CListeDeposu& Store() const { return *m_store; }

    bool SetColumns(const QString& layout);
    int InsertColumn(int index, const QString& caption, CKolonHizasi alignment, int width);
    bool DeleteColumn(int index);
    int InsertItem(int index, const QString& text);
    void AppendItems(const QList<QStringList>& texts, const QList<int>& values);
    bool SetItemText(int row, int column, const QString& text);
    QString GetItemText(int row, int column) const { return m_store->GetItemText(row, column); }
    bool SetItem(const CListeOgesi& item);
    bool SetItemData(int row, int value) { return m_store->SetItemData(row, value); }
    int GetItemData(int row) const { return m_store->GetItemData(row); }
    int GetItemCount() const { return m_store->GetItemCount(); }
    int CountItems(int filter) const { return m_store->CountItems(filter); }
    int GetNextRow(int filter, int afterRow) const { return m_store->GetNextRow(filter, afterRow); }
    int GetRowStates(int row) const { return m_store->GetRowStates(row); }
    bool SetRowStates(int row, int bits) { return m_store->SetRowStates(row, bits); }
    int SetRowStatesAll(int filter, int bits) { return m_store->SetRowStatesAll(filter, bits); }
    bool DeleteItem(int row, bool selectNext);
    int DeleteItems(int filter);

    void SetExtendedStyle(int bits);
    int ExtendedStyle() const { return m_extendedStyle; }
    void SetCheckMode(CIsaretModu mode);
    void EnableEdit(bool on);
    bool IsEditEnabled() const { return m_editEnabled; }

    // Starts editing the cell; true when the editor is shown.
    virtual bool EditCell(int row, int column);
    void EndEdit(bool commit);
    int EditRow() const { return m_editRow; }
    int EditColumn() const { return m_editColumn; }
    QLineEdit* Editor() const { return m_editor; }

    // As a header click does: sorts, then tells the parent.
    void SortByColumn(int column, bool ascending);

signals:
    void CheckChanged(int row, zd::CListeKontrol::CTiklama click);
    void Sorted(int column, int ascending);
    void CellEdited(int row, int column);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    void OnHeaderClicked(int column);
    void HandleClick(QMouseEvent* event, CTiklama click);
    bool IsOnCheckBox(const QModelIndex& index, const QPoint& position) const;
    void SelectOnly(int row);
    void ApplyColumnWidths();
    bool HandleEditorKey(int key);

    CListeDeposu* m_store;
    QLineEdit* m_editor = nullptr;
    int m_editRow = -1;
    int m_editColumn = -1;
    bool m_editEnabled = false;
    int m_extendedStyle = kStyleFullRowSelect | kStyleSubItemImages;
};

} // namespace zd
