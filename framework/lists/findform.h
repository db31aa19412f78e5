#pragma once

#include "framework/forms/minidialog.h"

#include <QVariant>
#include <memory>

class QComboBox;
class QPlainTextEdit;
class QTabWidget;

namespace zd {

class TQuery;
class TcxGrid;

enum TFindType { ftAll, ftWhere };

// "Kayıt Bul": finds records of one table from criteria per field ("Filtre"), words looked
// up in the listed fields ("Gelişmiş Arama") or one read-only query ("SQL"). In ftAll the
// user picks a record and its key is the result; in ftWhere only the condition is.
class TFindForm : public TminiDialog {
    Q_OBJECT
public:
    explicit TFindForm(QWidget* parent = nullptr);
    ~TFindForm() override;

    TFindType FFindType = ftAll;
    QString FTableName;
    QString FSelectSQL;
    QString FFilteredFields;
    QString FFilteredCaptions;
    QString FSelectListFields;
    QString FSelectListCaptions;
    QString FIndexField;
    QString FSearchOrderBy;
    QString FSearchFilter;
    bool FAddNewValue = false;
    QString FEditFormClass;
    bool FNewValueAdded = false;
    QVariant FResult;
    QString FGeneratedSQL;
    QString FFilteredSQL;
    QString FSearchSQL;

    const QVariant& Result() const { return FResult; }
    bool NewValueAdded() const { return FNewValueAdded; }
    // The statement of the page shown; empty when there is none. Throws TFindRefusal.
    QString BuildStatement();
    // OK: the statement, then the picker (ftAll); false while the window stays open.
    bool RunSearch();

    QTabWidget* pages;
    TcxGrid* filterGrid;
    QComboBox* filterJoin;
    QPlainTextEdit* advancedText;
    QComboBox* advancedJoin;
    QPlainTextEdit* sqlText = nullptr;
    TQuery* filterQ;
    TQuery* dataQ;

protected:
    void FormShow() override;
    void FormClose() override;
    void cmdOKExecute() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void CreateFindTable();
    void PrepareData();
    void DropTables();
    bool AddNewCard();
    // The existing values of a field, for its drop-down.
    QStringList FieldValues(const QString& field);

    QString FFindTable;
    QString FFindTableData;
    QString FLastField;
    QStringList FLastValues;
    bool FPrepared = false;
    bool FTablesMade = false;
    friend class TFindValueDelegate;
};

// The condition (without "Where") of a search over the table, for callers that put it into
// their own statement; false when the user cancelled. The list columns' captions go with
// selectListFields in the same order; none leaves them without.
bool GetSearchCondition(const QString& tableName, const QString& selectSQL, const QString& searchFilter, QString& where,
                        const QString& indexField, const QString& orderBy, const QString& filteredCaptions,
                        const QString& filteredFields, const QString& selectListFields,
                        const QString& selectListCaptions = QString());

}  // namespace zd
