#pragma once

#include <QPoint>
#include <QString>
#include <QWidget>

class QCheckBox;
class QLineEdit;
class QTableWidget;
class QTreeWidget;

namespace zd {

class TQueryModel;
class DiagramCanvas;

// The visual builder over a query model: table boxes with their fields (a ticked field is
// a column; a field dragged onto another table's field links the two), the links with
// their join kinds, the columns with expression, alias, sort and grouping, and the
// conditions. Objects are dropped in from the object tree named by SetObjectSource.
class TQueryDiagram : public QWidget {
    Q_OBJECT
public:
    explicit TQueryDiagram(TQueryModel& model, QWidget* parent = nullptr);

    void SetObjectSource(QTreeWidget* tree);
    QTreeWidget* ObjectSource() const { return m_source; }
    // Shows the model as it stands now.
    void Refresh();
    TQueryModel& Model() { return m_model; }

    QTableWidget* columnsGrid;
    QTableWidget* linksGrid;
    QLineEdit* whereEdit;
    QLineEdit* havingEdit;
    QCheckBox* distinctBox;

    // What a user's drag from one field to another does.
    void LinkFields(const QString& leftTable, const QString& leftField, const QString& rightTable,
                    const QString& rightField);

signals:
    // The user changed the query.
    void ModelChanged();
    // An object of the tree dropped at that place of the diagram.
    void ObjectDropped(const QString& name, int kind, const QPoint& position);

private:
    friend class DiagramCanvas;
    void FillColumns();
    void FillLinks();
    void ColumnEdited(int row, int column);
    void Changed();

    TQueryModel& m_model;
    DiagramCanvas* m_canvas;
    QTreeWidget* m_source = nullptr;
    bool m_filling = false;
};

}  // namespace zd
