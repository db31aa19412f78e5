#pragma once

#include "platform/report/report.h"
#include "reports/designer/reportdesigner.h"
#include "testsupport/programfolderfixture.h"
#include "testsupport/scriptedpresenter.h"

#include <QString>
#include <memory>

namespace zd {
class DesignCanvas;
class TcxVerticalGrid;
}

// A designer on a report whose host gives the in-memory table T (AD, GRUP) its rows,
// shown offscreen and active so that its shortcuts answer; the presenter is scripted.
class DesignerTest : public ProgramFolderTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // The designer over `report` as it stands now.
    zd::TReportDesigner& OpenDesigner();
    zd::DesignCanvas& Canvas() const;
    // The save and open dialogs choose this file.
    void AnswerFileDialogs(const QString& path);

    // A mouse drag on the canvas from and to points of a band (layout pixels).
    void Drag(const zd::ReportBand* band, QPointF from, QPointF to, Qt::KeyboardModifiers modifiers = {});
    void ClickObject(const zd::ReportObject* object, Qt::KeyboardModifiers modifiers = {});
    // Presses a tool bar button (or menu action) as a user would.
    void Press(const QString& action);
    // Types into the inspector's row and confirms with Enter; a check row is toggled with Space.
    void TypeInRow(const QString& row, const QString& text);
    void ToggleRow(const QString& row);
    // Picks the text in the row's list with the arrow keys.
    void ChooseInRow(const QString& row, const QString& text);

    zd::TReport report;
    zd::ReportMemTable* table = nullptr;
    ScriptedPresenter presenter;
    std::unique_ptr<ScopedPresenter> scope;
    std::unique_ptr<zd::TReportDesigner> designer;
};

QByteArray ReadFile(const QString& path);

// Two layouts hold the same pages, bands, objects, datasets, variables and script.
void ExpectSameLayout(const zd::TReport& expected, const zd::TReport& actual);
