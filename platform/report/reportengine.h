/*
 * Declares the engine that turns a TReport into the pages of a PreparedReport while serving as the
 * script host of the report's expressions. Run is the single entry point besides the two
 * ScriptHost callbacks, through which expressions ask the engine for names and function results.
 * Compiled expressions are kept in maps keyed by band, variable index or parameter name, apart
 * from the plans and levels that drive the bands. The fields from m_plan down are the working
 * state of a pass: current plan, line, vertical position, open headers and outline stack.
 */
#pragma once

#include "platform/report/memotext.h"
#include "platform/report/report.h"
#include "platform/report/reportscript.h"
#include "platform/script/scriptexpression.h"

#include <QHash>
#include <QSet>
#include <unordered_map>

namespace zd {

// Prepares a report into pages: master and detail bands over their datasets, groups
// with headers, footers and outline, page headers and footers, aggregates, and a
// second pass when [TotalPages#] is printed. Used by TReport::Prepare only.
class ReportEngine : public ScriptHost {
public:
    ReportEngine(TReport& report, PreparedReport& out);
    // Defined out of line because Plan and Compiled are only declared here, and destroying a
    // unique_ptr to them needs the complete types.
    ~ReportEngine() override;
    void Run(); // raises ScriptError, DbError or std::runtime_error

    bool GetValue(const ScriptNode& node, ScriptValue& out) override;
    bool CallFunction(const ScriptNode& call, const ScriptArgs& args, ScriptValue& out) override;

private:
    struct Level;
    struct Plan;
    struct Compiled;
    struct Aggregate;
    struct Binding;

    void BuildPlans();
    void Compile();
    void CompileExpression(ScriptExpression& e, ReportBand* host, const QString& owner);
    void BindNode(ScriptNode& node, ReportBand* host, const QString& owner);
    bool BandPrints(ReportBand* band);
    bool ObjectPrints(const ReportObject& object);
    void OpenDatasets();
    void CloseDatasets();
    void ResolveParams(ReportDataset& ds);
    void EnsureOpen(ReportDataset* ds);
    const ReportBand* DefaultDataBand(const ReportBand* host) const;
    void RunPass();
    void RunLevel(Level& level);
    QStringList GroupKeys(Level& level);
    void OpenGroup(Level& level, int index);
    void CloseGroup(Level& level, int index);
    void StartPage();
    void EndPage();
    void NewPage();
    void ShowBand(ReportBand* band);
    void ShowData(Level& level);
    void FlushColumns();
    double BandHeight(const ReportBand* band) const;
    void PlaceBand(const ReportBand* band, double x, double y);
    void PlaceCrossTab(const ReportCrossTab& crossTab, double y);
    void AddOutline(const ReportBand* band);
    void Accumulate(const ReportBand* dataBand);
    void ResetAggregates(const ReportBand* host);
    QString FormatValue(const ScriptValue& value, const ReportDisplayFormat& format) const;
    ScriptValue VariableValue(int index);
    // Needs at least one page in m_out, since back() on an empty vector is undefined. Adding a
    // page may move the others, so the reference should not be kept across that.
    PreparedPage& Page() { return m_out.pages.back(); }

    // Both objects are held by reference and must outlive the engine.
    TReport& m_report;
    PreparedReport& m_out;
    std::vector<std::unique_ptr<Plan>> m_plans;
    std::unordered_map<const ReportBand*, std::vector<std::unique_ptr<Compiled>>> m_compiled;
    std::unordered_map<const ReportBand*, ScriptExpression> m_outlines;
    // Plain pointers that own nothing, so they hold only as long as the Level objects stay where
    // they are.
    QHash<const ReportBand*, Level*> m_levelOf; // data bands and their group bands
    QHash<const ReportBand*, int> m_depth;
    std::vector<Binding> m_bindings;
    std::vector<Aggregate> m_aggregates;
    std::unordered_map<const ReportBand*, std::vector<int>> m_aggregatesOver;
    std::unordered_map<const ReportBand*, std::vector<int>> m_aggregatesIn;
    std::unordered_map<int, ScriptExpression> m_variableExpressions;
    std::unordered_map<QString, ScriptExpression> m_paramExpressions;
    int m_variableDepth = 0;
    QSet<ReportDataset*> m_openedHere;
    std::unique_ptr<ReportScript> m_script;
    bool m_usesTotalPages = false;

    // state of a pass
    const Plan* m_plan = nullptr;
    int m_totalPages = 0;
    int m_line = 0;
    double m_y = 0, m_bottom = 0, m_contentTop = 0, m_rowY = 0;
    bool m_titleDone = false;
    bool m_inPageFrame = false;
    Level* m_pendingColumns = nullptr;
    std::vector<const ReportBand*> m_openHeaders;
    std::vector<OutlineNode*> m_outlineStack;
};

} // namespace zd
