#pragma once

#include "platform/ui/verticalgrid.h"

#include <QList>
#include <QString>
#include <QVariant>
#include <functional>

namespace zd {

class TReport;
class ReportObject;
class ReportBand;
class ReportPage;

// What the inspector shows: one object, band or page of the layout.
struct DesignTarget {
    enum Kind { None, Object, Band, Page };
    Kind kind = None;
    void* item = nullptr;

    static DesignTarget Of(ReportObject* object) { return {Object, object}; }
    static DesignTarget Of(ReportBand* band) { return {Band, band}; }
    static DesignTarget Of(ReportPage* page) { return {Page, page}; }
    bool operator==(const DesignTarget&) const = default;
};

// One attribute of the layout as an inspector row: read and written as a QVariant of
// the row's kind (pick lists by their texts).
struct DesignProperty {
    QString key; // the row's name
    QString caption;
    QString category;
    TcxEditorRow::EditorKind kind = TcxEditorRow::Text;
    QStringList items;      // pick lists
    bool hasButton = false; // edited in a window of its own too (memo text, picture)
    std::function<QVariant()> get;
    std::function<void(const QVariant&)> set;
    // A row standing for more than its value (a chart's series count): what undo puts back.
    std::function<QVariant()> keep;
    std::function<void(const QVariant&)> restore;
};

// Every attribute the layout file keeps for the target, in the inspector's order; the
// band's dataset offers the report's datasets, the page carries the report's outline.
QList<DesignProperty> PropertiesOf(const DesignTarget& target, TReport& report);

} // namespace zd
