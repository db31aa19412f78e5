#pragma once

#include "reports/querybuilder/querymodel.h"

#include <QList>
#include <QPoint>
#include <QString>
#include <QStringList>

namespace zd {

class TBaseDataModule;
class TBaseTable;
class TQuery;

// Kinds of the object tree's nodes.
enum QueryObjectKind { okGroup = -1, okTable = 1, okView = 2, okFunction = 3 };

struct CatalogueObject {
    QString name;
    int kind = okTable;
};

// The window's query work without a screen: the database's objects from the table
// builder's catalogue query, the field lists of the objects put on the diagram, and the
// visual query itself. Only names the catalogue lists go into the field-list statement.
class TQueryBuilder {
public:
    TQueryBuilder(TBaseDataModule& dataModule, TBaseTable& tableBuilder, TQuery& fieldQuery, TQuery& paramQuery);

    TQueryModel& Model() { return m_model; }
    const TQueryModel& Model() const { return m_model; }

    // Reads the catalogue; raises the data layer's error.
    void ReadCatalogue();
    // One row of the catalogue: functions of any owner, tables and views of "dbo" only;
    // every "dbo" object's name is highlighted in the editor.
    void AddCatalogueRow(const QString& name, const QString& owner, const QString& objectType);
    const QList<CatalogueObject>& Objects() const { return m_objects; }
    const QStringList& HighlightedNames() const { return m_highlighted; }
    // The catalogue's spelling of an object; empty when it does not list the name.
    QString KnownName(const QString& name, int* kind = nullptr) const;

    // The statement that gives a table's fields without rows: a sub-query cut before its
    // WHERE, or "Select * from %s Where 1 = 0" with a catalogued name (a function's
    // arguments all NULL); empty with error set for a name the catalogue lacks.
    QString FieldListSql(const QueryTable& table, QString* error);
    static QString SubQueryFieldSql(const QString& subQuery);

    // Puts a catalogued object on the diagram with its fields; false with the reason.
    bool AddObject(const QString& name, int kind, const QPoint& position, QString* error);
    // Reads the statement into the diagram and asks for the tables' fields; a table
    // whose fields cannot be read stays on it without fields.
    bool SetSql(const QString& sql, QuerySyntaxError* error);
    bool LoadDiagram(const QString& fileName, QString* error);

private:
    int ParameterCount(const QString& function);
    // The catalogued object as it enters FROM: quoted when needed, a function with its
    // arguments; empty with error set for a name the catalogue lacks.
    QString ObjectText(const QString& name, int* kind, QString* error);
    QStringList ReadFields(const QString& sql);
    void FillFields();

    TBaseDataModule& m_dm;
    TBaseTable& m_tableBuilder;
    TQuery& m_fieldQuery;
    TQuery& m_paramQuery;
    TQueryModel m_model;
    QList<CatalogueObject> m_objects;
    QStringList m_highlighted;
};

}  // namespace zd
