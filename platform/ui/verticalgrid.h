#pragma once

#include "platform/db/dataset.h"
#include "platform/ui/imagecombobox.h"

#include <QAbstractTableModel>
#include <QFont>
#include <QHash>
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QVariant>
#include <QWidget>

class QTableView;

namespace zd {

class TDataSet;
class TcxVerticalGrid;

// One row of a vertical grid: a caption and an editor. A row bound to a field shows and
// edits that field of the grid's current record; an unbound row holds its own value.
// Its caption is the property "rowCaption", which the language files set by row name.
// A category row is a heading that shows or hides the rows put under it; a picture row
// shows stored JPEG bytes scaled; a row with a button reports its clicks to the grid.
// A colour row holds a QColor (an invalid one: none) written as "#rrggbb" or a colour
// name; a font row holds a QFont edited through its part rows (family, size, bold,
// italic, underline) under it.
class TcxEditorRow : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString rowCaption READ Caption WRITE SetCaption NOTIFY Changed)
public:
    // Calc: a number edited in the calculator entry. Lookup: a key of a list dataset shown
    // as the list field of its row and chosen from the list's rows.
    // ImageCombo: a value chosen from fixed items, each shown by its description.
    enum EditorKind { Text, Integer, Float, Date, DateTime, CheckBox, PickList, Category, Picture, Color, Font, Calc, Lookup,
                      ImageCombo };

    TcxEditorRow(TcxVerticalGrid& grid, const QString& name);

    const QString& Caption() const { return m_caption; }
    void SetCaption(const QString& caption);
    EditorKind Kind() const { return m_kind; }
    void SetKind(EditorKind kind);
    const QString& FieldName() const { return m_fieldName; }
    void SetFieldName(const QString& fieldName);
    // PickList: the texts offered.
    const QStringList& Items() const { return m_items; }
    void SetItems(const QStringList& items);
    // Lookup: the list dataset, its key field and the field shown for a key.
    void SetLookup(TDataSet* listSource, const QString& keyField, const QString& listField);
    TDataSet* ListSource() const { return m_listSource; }
    const QString& KeyField() const { return m_keyField; }
    const QString& ListField() const { return m_listField; }
    // ImageCombo: the items offered.
    void SetImageComboItems(const QList<TcxImageComboBoxItem>& items);
    // The keys and shown texts of the list's rows (an image combo's items), in order.
    QList<QPair<QVariant, QString>> LookupItems() const;
    // Numbers and dates are shown through the suite's display patterns.
    const QString& DisplayFormat() const { return m_displayFormat; }
    void SetDisplayFormat(const QString& format);
    bool ReadOnly() const { return m_readOnly; }
    void SetReadOnly(bool readOnly);
    bool Visible() const { return m_visible; }
    void SetVisible(bool visible);
    // The category row the row is under; nullptr: at the top.
    TcxEditorRow* CategoryRow() const { return m_category; }
    void SetCategoryRow(TcxEditorRow* category);
    // A category: its rows are shown while it is expanded.
    bool Expanded() const { return m_expanded; }
    void SetExpanded(bool expanded);
    bool HasButton() const { return m_hasButton; }
    void SetHasButton(bool hasButton);
    // A row that takes no focus is passed over by the cursor and never edited.
    bool Focusable() const { return m_focusable; }
    void SetFocusable(bool focusable);
    // A highlighted row shows its value bold on the highlight colour (a total).
    bool Highlighted() const { return m_highlighted; }
    void SetHighlighted(bool highlighted);
    // A picture row: the height the picture is scaled into.
    int PictureHeight() const { return m_pictureHeight; }
    void SetPictureHeight(int height);
    // A double row: the partner's caption and editor stand beside this row's, the two
    // editors sharing the value cell by the widths given; the partner has no line of its own.
    void SetPartner(TcxEditorRow* partner, int width, int partnerWidth);
    TcxEditorRow* Partner() const { return m_partner; }
    // Shown: visible and under expanded categories only.
    bool Shown() const;

    // The bound field's value, else the row's own.
    QVariant Value() const;
    // False when the bound field refused it.
    bool SetValue(const QVariant& value);
    QString DisplayText() const;

signals:
    void Changed();

private:
    friend class TcxVerticalGrid;
    QFont FontOfParts() const;
    void ShowFontParts();
    QList<TcxEditorRow*> m_fontParts; // family, size, bold, italic, underline

    TcxVerticalGrid& m_grid;
    QString m_caption;
    EditorKind m_kind = Text;
    QString m_fieldName;
    QStringList m_items;
    QString m_displayFormat;
    bool m_readOnly = false;
    bool m_visible = true;
    bool m_expanded = true;
    bool m_hasButton = false;
    bool m_focusable = true;
    bool m_highlighted = false;
    int m_pictureHeight = 64;
    TcxEditorRow* m_category = nullptr;
    TcxEditorRow* m_partner = nullptr;
    TcxEditorRow* m_partnerOf = nullptr;
    int m_width = 1;
    int m_partnerWidth = 1;
    QVariant m_value;
    QList<TcxImageComboBoxItem> m_imageItems;
    QPointer<TDataSet> m_listSource;
    QString m_keyField;
    QString m_listField;
};

// A record shown as rows of caption and editor.
class TcxVerticalGrid : public QWidget {
    Q_OBJECT
public:
    explicit TcxVerticalGrid(QWidget* parent = nullptr);

    TcxEditorRow* AddRow(const QString& name, const QString& caption, TcxEditorRow::EditorKind kind = TcxEditorRow::Text);
    // A category heading, expanded or collapsed to start with.
    TcxEditorRow* AddCategory(const QString& name, const QString& caption, bool expanded = true);
    // A font row with its part rows named name + "Family", "Size", "Bold", "Italic", "Underline".
    TcxEditorRow* AddFontRow(const QString& name, const QString& caption);
    TcxEditorRow* RowByName(const QString& name) const;
    const QList<TcxEditorRow*>& Rows() const { return m_rows; }
    void ClearRows();

    // Bound rows follow the dataset's current record; one row per field when asked.
    void SetDataSet(TDataSet* dataSet);
    TDataSet* DataSet() const { return m_dataSet; }
    void CreateAllRows();

    QTableView* View() const { return m_view; }
    // The caption column's width in pixels.
    void SetCaptionWidth(int width);

    void RowsChanged();  // the shown rows are read again
    // The row with the cursor; nullptr when none. Focusing a row puts the cursor on its value.
    TcxEditorRow* FocusedRow() const;
    void FocusRow(TcxEditorRow* row);

signals:
    void ValueChanged(zd::TcxEditorRow* row);
    void ButtonClicked(zd::TcxEditorRow* row);
    // Enter or Space on a row while its value is not being edited.
    void EditKey(zd::TcxEditorRow* row, int key);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    friend class TcxEditorRow;
    void PlaceRowWidgets();
    void RowValueChanged(TcxEditorRow* row);
    // New values of the current record: cells and their widgets show them in place.
    void RecordValuesChanged();
    void ShowCellValues(TcxEditorRow* row);
    QList<TcxEditorRow*> m_rows;
    // The widget placed in the value cell of a row with a button or a partner.
    QHash<TcxEditorRow*, QWidget*> m_cells;
    QPointer<TDataSet> m_dataSet;
    quint64 m_shownGeneration = 0;  // of the record's values the cells were last told of
    QTableView* m_view;
    QAbstractTableModel* m_model;
};

} // namespace zd
