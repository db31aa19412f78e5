#pragma once

#include "platform/report/report.h"

#include <QObject>
#include <QUndoStack>
#include <functional>

namespace zd {

// The layout under design: the report the designer was given, edited in place. Every
// edit (geometry, properties, bands, objects, datasets, variables, script) is one
// command on the undo stack, done at once and taken back by undo.
class DesignDocument : public QObject {
    Q_OBJECT
public:
    explicit DesignDocument(TReport& report, QObject* parent = nullptr);

    TReport& Report() const { return m_report; }
    QUndoStack& UndoStack() { return m_undo; }

    // `apply` makes the edit and `revert` takes it back; both run again on redo and undo.
    void Edit(const QString& text, std::function<void()> apply, std::function<void()> revert);
    // Several edits as one step of undo.
    void BeginMacro(const QString& text) { m_undo.beginMacro(text); }
    void EndMacro() { m_undo.endMacro(); }

    bool Modified() const { return !m_undo.isClean(); }
    void MarkSaved() { m_undo.setClean(); }
    // A layout replaced as a whole (opened, new): no undo across it.
    void Reset();

    // Names of objects, bands, pages and datasets are one set, without regard to case;
    // `except` is the item being renamed.
    bool NameInUse(const QString& name, const void* except = nullptr) const;
    // `base` followed by the first number not in use.
    QString NewName(const QString& base) const;

signals:
    // After every edit, undo, redo and reset.
    void Changed();

private:
    TReport& m_report;
    QUndoStack m_undo;
};

// A copy of an object of any kind, for the clipboard and paste.
std::unique_ptr<ReportObject> CloneObject(const ReportObject& object);
// The band holding the object, nullptr when the layout has none.
ReportBand* BandOf(const TReport& report, const ReportObject* object);
ReportPage* PageOf(const TReport& report, const ReportBand* band);

// The texts of the kinds as the designer shows them.
QString BandTypeText(ReportBand::Type type);
QString ObjectKindText(ObjectKind kind);
// The base of new names ("Memo" for Memo1, Memo2 ...).
QString ObjectNameBase(ObjectKind kind);
std::unique_ptr<ReportObject> NewObject(ObjectKind kind);

} // namespace zd
