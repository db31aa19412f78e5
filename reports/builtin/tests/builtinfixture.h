#pragma once

#include "reports/builtin/zdrapor.h"
#include "testsupport/officefixture.h"

#include <QDate>
#include <QStringList>
#include <memory>
#include <ostream>

inline void PrintTo(const QString& text, std::ostream* os) { *os << '"' << text.toStdString() << '"'; }
inline void PrintTo(const QStringList& list, std::ostream* os) { *os << '{' << list.join(" | ").toStdString() << '}'; }

namespace zd {
class TReport;
}

// An entry of a reports window and the memo views it fills.
struct EntryCase {
    const char* entry;
    QStringList memos;
};

// The whole period schema on SQLite with a few cards and documents, the shipped layouts in
// the report folder, and scripted answers for every dialog and picker the reports ask.
// Accounts: 1 "Akın Ticaret" (KOD1 A, in charge: salesman 1) with a sale and a return before
// Start() and two sales and a return inside the range, 2 (KOD1 B), 3 deleted (KOD1 A), 4
// (KOD1 C) with a purchase.
class BuiltinReportsTest : public OfficeMainTest {
protected:
    static QDate Start() { return QDate(2024, 3, 4); }
    static QDate End() { return QDate(2024, 3, 10); }

    void SetUp() override;
    void TearDown() override;

    zd::TReport& Report();
    // The prepared pages of the shared report; 0 when nothing was shown.
    int Pages();
    QString MemoText(const QString& name);
    // The rows of a layout query as the report read them, one field.
    QStringList Rows(const QString& query, const QString& field);
    QString ParamValue(const QString& query, const QString& param);
    void Run(zd::TzdRaporForm& form, const QString& entry);
    // Runs each entry with the scripted answers: each shows a page and fills its memo views.
    void RunsEveryEntry(zd::TzdRaporForm& window, const QList<EntryCase>& cases);
    // Writes a layout of the report folder, replacing the shipped one.
    void WriteLayout(const QString& name, const QString& xml);

    // What the scripted dialogs answer.
    int pickId = 1;                       // the account a picker locates; others: the first row
    bool cancelDialogs = false;           // every picker and input dialog cancelled
    QString searchCondition;              // what the search dialog gives back
    QStringList searchLists;              // the search dialog's field, caption and list-column lists
    QList<int> evrakKinds = {1};          // ticked document kinds
    QStringList picked;                   // class names of the pickers shown

    std::unique_ptr<zd::TzdRaporForm> form;

private:
    void InsertFixtureRows();
};
