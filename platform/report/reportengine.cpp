/*
 * Turns a report's layout and data into prepared pages. Run arranges the bands into plans of
 * nested levels, parses the expressions and binds their names, opens the datasets, and then lays
 * out the pages, walking rows in RunLevel and placing bands through ShowBand or ShowData.
 * Expressions call back into the engine through GetValue and CallFunction, which read the
 * bindings, the datasets' current rows and the running aggregates. The order matters: binding
 * needs the levels to find an aggregate's data band, and layout needs both. The shared position
 * m_y decides where the next band goes and when a page is full.
 */
#include "platform/report/reportengine.h"
#include "platform/report/barcode.h"
#include "platform/report/chartrender.h"
#include "platform/report/crosstab.h"
#include "platform/text/clock.h"
#include "platform/text/displayformat.h"

#include <cmath>

namespace zd {

// One data band with the group headers around it, outermost first, and the detail bands that run
// for each of its rows. headers, footers and conditions are indexed alike: conditions[i] gives the
// key that opens and closes headers[i]. column is the next column to fill when the band prints
// several side by side.
struct ReportEngine::Level {
    ReportBand* band = nullptr;
    ReportDataset* dataset = nullptr;
    Level* parent = nullptr;
    std::vector<ReportBand*> headers;
    std::vector<ReportBand*> footers; // footers[i] closes headers[i]; may be null
    std::vector<ScriptExpression> conditions;
    std::vector<std::unique_ptr<Level>> details;
    int column = 0;
};

// The bands of one layout page, sorted by role. The band pointers are borrowed from the page, so
// its bands must stay in place while the plan is in use; only the levels are owned.
struct ReportEngine::Plan {
    ReportPage* page = nullptr;
    ReportBand* title = nullptr;
    ReportBand* pageHeader = nullptr;
    ReportBand* columnHeader = nullptr;
    ReportBand* pageFooter = nullptr;
    ReportBand* summary = nullptr;
    std::vector<std::unique_ptr<Level>> levels;
};

// What an object needs at print time, prepared once. The style is shared by the items printed from
// the same memo, so it must not be changed after compiling.
struct ReportEngine::Compiled {
    ReportObject* object = nullptr;
    CompiledText text;
    ScriptExpression expression;
    std::shared_ptr<const TextStyle> style;
};

// A running total that Accumulate feeds for each row of the band in over. argument points into the
// parsed expression's tree, so that expression has to live as long as the aggregate.
struct ReportEngine::Aggregate {
    // IsAggregateName returns a position in its own list that is cast to this type, so both must
    // keep the same order.
    enum Function { Sum, Count, Avg, Min, Max };
    Function function = Sum;
    const ScriptNode* argument = nullptr;
    const ReportBand* over = nullptr;
    double sum = 0;
    qint64 count = 0;
    ScriptValue min, max;

    void Reset()
    {
        sum = 0;
        count = 0;
        min = max = ScriptValue();
    }
    ScriptValue Value() const
    {
        switch (function) {
        case Sum:
            return ScriptValue(sum);
        case Count:
            return ScriptValue(count);
        // With no values counted the average is 0, which avoids a division by zero; Min and Max
        // stay null in that case.
        case Avg:
            return ScriptValue(count ? sum / count : 0.0);
        case Min:
            return min;
        case Max:
            return max;
        }
        return {};
    }
};

// What a name in an expression refers to. A script node stores only its index in m_bindings.
// generation starts at -1, which no dataset's generation equals, so the first read looks the field
// up.
struct ReportEngine::Binding {
    enum Kind { Field, Variable, System, AggregateValue };
    // The order must match the list in SystemValueOf, whose result is stored in index and compared
    // with these values.
    enum SystemValue { Date, Time, Page, TotalPages, Line };
    Kind kind = Field;
    ReportDataset* dataset = nullptr;
    QString field;
    int fieldIndex = -1;
    int generation = -1;
    int index = 0; // variable, system value or aggregate
};

namespace {

// A condition is an expression; written as a memo's field ([T."GRUP"]) it is the field's.
QString GroupConditionText(const QString& condition)
{
    // An empty condition becomes a constant empty text, so its key never changes and all rows fall
    // into one group.
    const QString text = condition.trimmed();
    if (text.isEmpty())
        return QStringLiteral("''");
    // The brackets go only when the first one closes at the very end. [T."GRUP"] becomes T."GRUP",
    // while in [A] + [B] the first bracket closes at position 2 of 8 and the text stays whole.
    if (text.startsWith(QLatin1Char('[')) && MatchingBracket(text, 0) == text.size() - 1)
        return text.mid(1, text.size() - 2);
    return text;
}

QString BandOwner(const ReportBand* band, const ReportObject* object)
{
    return object ? object->name : band->name;
}

bool IsAggregateName(const QString& name, int* function)
{
    static const char* const names[] = {"SUM", "COUNT", "AVG", "MIN", "MAX"};
    for (int i = 0; i < 5; ++i)
        if (name.compare(QLatin1String(names[i]), Qt::CaseInsensitive) == 0) {
            *function = i;
            return true;
        }
    return false;
}

int SystemValueOf(const QString& name)
{
    static const char* const names[] = {"DATE", "TIME", "PAGE#", "TOTALPAGES#", "LINE#"};
    for (int i = 0; i < 5; ++i)
        if (name.compare(QLatin1String(names[i]), Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

} // namespace

ReportEngine::ReportEngine(TReport& report, PreparedReport& out) : m_report(report), m_out(out) {}

ReportEngine::~ReportEngine()
{
    // Covers a Run that ended in an exception: the datasets opened by the engine are still closed.
    CloseDatasets();
}

void ReportEngine::Run()
{
    BuildPlans();
    Compile();
    // The script is bound without a host band, so an aggregate in it has to name its data band;
    // BindNode throws otherwise.
    if (!m_report.script.trimmed().isEmpty()) {
        m_script = std::make_unique<ReportScript>(m_report, *this);
        m_script->Start([this](ScriptNode& node) { BindNode(node, nullptr, QStringLiteral("Rapor betiği")); });
    }
    OpenDatasets();
    m_out.Clear();
    RunPass();
    // The total is known only after all pages are laid out, so a report that uses it is laid out
    // twice. The first pass serves to count the pages, and the second prints that count.
    if (m_usesTotalPages) {
        m_totalPages = static_cast<int>(m_out.pages.size());
        m_out.Clear();
        RunPass();
    }
    CloseDatasets();
}

// The print order follows the order of the bands: group headers before their data
// band, detail bands after their master, group footers innermost first.
void ReportEngine::BuildPlans()
{
    for (const auto& page : m_report.Pages()) {
        auto plan = std::make_unique<Plan>();
        plan->page = page.get();
        // Group headers wait here until the next data band claims them; headers with no data band
        // after them end up in no level and are not printed.
        std::vector<ReportBand*> pendingHeaders;
        Level* current = nullptr;
        for (const auto& b : page->bands) {
            ReportBand* band = b.get();
            switch (band->type) {
            case ReportBand::ReportTitle:
                plan->title = band;
                break;
            case ReportBand::PageHeader:
                plan->pageHeader = band;
                break;
            case ReportBand::ColumnHeader:
                plan->columnHeader = band;
                break;
            case ReportBand::PageFooter:
                plan->pageFooter = band;
                break;
            case ReportBand::ReportSummary:
                plan->summary = band;
                break;
            case ReportBand::GroupHeader:
                pendingHeaders.push_back(band);
                break;
            case ReportBand::MasterData:
            case ReportBand::DetailData: {
                auto level = std::make_unique<Level>();
                level->band = band;
                level->headers = pendingHeaders;
                level->footers.assign(pendingHeaders.size(), nullptr);
                pendingHeaders.clear();
                if (!band->dataset.isEmpty()) {
                    level->dataset = m_report.FindDataset(band->dataset);
                    if (!level->dataset)
                        m_report.AddNote(QStringLiteral("%1: veri kümesi bulunamadı: %2").arg(band->name, band->dataset));
                }
                // The level is about to be moved into its owner's list; the object stays where it
                // is, so this pointer remains good for the maps and for current.
                Level* raw = level.get();
                Level* master = current;
                // Climbing past detail levels makes consecutive detail bands siblings under the
                // same master instead of nesting each in the one before.
                while (master && master->band->type == ReportBand::DetailData)
                    master = master->parent;
                // Depth counts the bands enclosing this one. A master with two group headers gives
                // them 0 and 1 and takes 2 itself; a detail with one header then starts at 3 for
                // the header and has 4 for the band.
                const int base = band->type == ReportBand::DetailData && master ? m_depth.value(master->band) + 1 : 0;
                if (band->type == ReportBand::DetailData && master) {
                    level->parent = master;
                    master->details.push_back(std::move(level));
                } else {
                    plan->levels.push_back(std::move(level));
                }
                for (size_t i = 0; i < raw->headers.size(); ++i) {
                    m_levelOf.insert(raw->headers[i], raw);
                    m_depth.insert(raw->headers[i], base + static_cast<int>(i));
                }
                m_levelOf.insert(band, raw);
                m_depth.insert(band, base + static_cast<int>(raw->headers.size()));
                current = raw;
                break;
            }
            case ReportBand::GroupFooter: {
                // Looks for the nearest level with a header still lacking a footer, going outwards
                // from the last data band. Footers written after the details can therefore still
                // close the groups of the master.
                Level* level = current;
                while (level && std::find(level->footers.begin(), level->footers.end(), nullptr) == level->footers.end())
                    level = level->parent;
                if (!level) {
                    m_report.AddNote(QStringLiteral("%1: grup başlığı olmayan grup altlığı basılmayacak").arg(band->name));
                    break;
                }
                // Searching from the back finds the innermost open header. With headers A and B,
                // the first footer takes slot 1 and closes B, the second takes slot 0 and closes
                // A.
                auto open = std::find(level->footers.rbegin(), level->footers.rend(), nullptr);
                *open = band;
                m_levelOf.insert(band, level);
                // A footer shares the depth of its header. The reverse iterator is turned into a
                // forward index: of two slots, the last one gives 2 - 0 - 1 = 1.
                m_depth.insert(band, m_depth.value(level->headers[level->footers.rend() - open - 1]));
                break;
            }
            }
        }
        m_plans.push_back(std::move(plan));
    }
}

void ReportEngine::Compile()
{
    QStringList notes;
    for (const auto& plan : m_plans) {
        for (const auto& b : plan->page->bands) {
            ReportBand* band = b.get();
            auto& list = m_compiled[band];
            for (const auto& o : band->objects) {
                auto c = std::make_unique<Compiled>();
                c->object = o.get();
                switch (o->Kind()) {
                case ObjectKind::Memo: {
                    auto* memo = static_cast<ReportMemo*>(o.get());
                    c->text = CompiledText::Compile(memo->text, memo->markup, &notes, memo->name);
                    auto style = std::make_shared<TextStyle>();
                    style->font = memo->font;
                    style->color = memo->textColor;
                    style->alignment = memo->alignment;
                    style->wordWrap = memo->wordWrap;
                    c->style = style;
                    break;
                }
                case ObjectKind::Barcode:
                    c->text = CompiledText::Compile(static_cast<ReportBarcode*>(o.get())->text, false, &notes, o->name);
                    break;
                case ObjectKind::RichText:
                    c->text = CompiledText::Compile(static_cast<ReportRichText*>(o.get())->html, false, &notes, o->name);
                    break;
                case ObjectKind::CheckBox: {
                    const QString e = static_cast<ReportCheckBox*>(o.get())->expression;
                    if (!e.trimmed().isEmpty())
                        c->expression = ScriptExpression::Parse(e);
                    break;
                }
                case ObjectKind::Unsupported:
                    m_report.AddNote(QStringLiteral("%1: %2 nesnesi desteklenmiyor, boş çerçeve olarak basılacak")
                                         .arg(o->name, static_cast<ReportUnsupported*>(o.get())->typeName));
                    break;
                default:
                    break;
                }
                // Bound with the band as host, because that decides which data band an aggregate
                // without a named one sums, and when it is reset.
                for (auto& e : c->text.Expressions())
                    CompileExpression(e, band, o->name);
                if (!c->expression.IsEmpty())
                    CompileExpression(c->expression, band, o->name);
                list.push_back(std::move(c));
            }
            if (!band->outlineText.trimmed().isEmpty()) {
                ScriptExpression e = ScriptExpression::Parse(band->outlineText);
                CompileExpression(e, band, band->name);
                m_outlines[band] = std::move(e);
            }
        }
        for (auto& level : plan->levels) {
            // A std::function rather than a plain lambda, because it calls itself for the detail
            // levels. Conditions are added in the order of the headers, which keeps the two lists
            // parallel.
            std::function<void(Level&)> conditions = [&](Level& l) {
                for (ReportBand* header : l.headers) {
                    ScriptExpression e = ScriptExpression::Parse(GroupConditionText(header->condition));
                    CompileExpression(e, header, header->name);
                    l.conditions.push_back(std::move(e));
                }
                for (auto& d : l.details)
                    conditions(*d);
            };
            conditions(*level);
        }
    }
    for (const auto& note : notes)
        m_report.AddNote(note);
}

// Binds names to datasets, variables, system values and aggregates once, so that
// printing a row looks nothing up by name.
void ReportEngine::CompileExpression(ScriptExpression& e, ReportBand* host, const QString& owner)
{
    e.ForEachNode([&](ScriptNode& node) { BindNode(node, host, owner); });
}

void ReportEngine::BindNode(ScriptNode& node, ReportBand* host, const QString& owner)
{
    // A node that is already bound keeps its binding; binding an aggregate twice would register it
    // twice.
    if (node.binding >= 0)
        return;
    Binding b;
    if (node.kind == ScriptNode::Field) {
        b.kind = Binding::Field;
        b.dataset = m_report.FindDataset(node.name);
        b.field = node.member;
        // Left unbound, so GetValue returns false for the node and the name counts as not known to
        // the engine.
        if (!b.dataset)
            return;
    } else if (node.kind == ScriptNode::Name || node.kind == ScriptNode::Reference) {
        const int system = SystemValueOf(node.name);
        const int variable = m_report.Variables().IndexOf(node.name);
        // System names are tested before variables, so a variable called DATE cannot replace the
        // date.
        if (system >= 0) {
            b.kind = Binding::System;
            b.index = system;
            // Noted while binding, so Run knows after the first pass whether a second one is
            // needed.
            m_usesTotalPages = m_usesTotalPages || system == Binding::TotalPages;
        } else if (variable >= 0) {
            b.kind = Binding::Variable;
            b.index = variable;
        } else {
            return;
        }
    } else if (int function = 0; node.kind == ScriptNode::Call && IsAggregateName(node.name, &function)) {
        Aggregate a;
        a.function = static_cast<Aggregate::Function>(function);
        const ScriptNode* bandArgument = nullptr;
        // COUNT takes only an optional band, as it counts rows; the other functions take an
        // expression first and the band second.
        if (a.function == Aggregate::Count) {
            if (!node.children.empty())
                bandArgument = node.children[0].get();
        } else {
            if (node.children.empty())
                throw ScriptError(QStringLiteral("%1: %2 için ifade eksik").arg(owner, node.name), node.position);
            a.argument = node.children[0].get();
            if (node.children.size() > 1)
                bandArgument = node.children[1].get();
        }
        if (bandArgument) {
            a.over = m_report.FindBand(bandArgument->name);
            if (!a.over || !a.over->IsData())
                throw ScriptError(QStringLiteral("%1: %2 bir veri bandı değil").arg(owner, bandArgument->name),
                                  bandArgument->position);
        } else {
            a.over = DefaultDataBand(host);
        }
        if (!a.over)
            throw ScriptError(QStringLiteral("%1: %2 için veri bandı yok").arg(owner, node.name), node.position);
        b.kind = Binding::AggregateValue;
        b.index = static_cast<int>(m_aggregates.size());
        // Each aggregate is listed twice: under the band whose rows feed it, for Accumulate, and
        // under the band that shows it, for ResetAggregates. A sum in a group footer thus grows
        // with the data band but restarts with its group.
        m_aggregatesOver[a.over].push_back(b.index);
        m_aggregatesIn[host].push_back(b.index);
        m_aggregates.push_back(a);
    } else {
        return;
    }
    node.binding = static_cast<int>(m_bindings.size());
    m_bindings.push_back(b);
}

// The band's OnBeforePrint runs first; the layout's script may hide the band.
bool ReportEngine::BandPrints(ReportBand* band)
{
    return m_script ? m_script->BeforePrint(band) : band->visible;
}

bool ReportEngine::ObjectPrints(const ReportObject& object)
{
    return m_script ? m_script->BeforePrint(&object) : object.visible;
}

// An aggregate without a band named sums the data band its text belongs to: the band
// itself, the data band of a group band, else the first master band of the page.
const ReportBand* ReportEngine::DefaultDataBand(const ReportBand* host) const
{
    if (!host)
        return nullptr;
    if (host->IsData())
        return host;
    // Group headers and footers are in this map too and lead to the data band they enclose.
    if (Level* level = m_levelOf.value(host))
        return level->band;
    // Titles, page bands and summaries belong to no level. A page without data bands gives
    // nullptr, which BindNode reports as an error.
    for (const auto& plan : m_plans)
        for (const auto& band : plan->page->bands)
            if (band.get() == host)
                return plan->levels.empty() ? nullptr : plan->levels.front()->band;
    return nullptr;
}

void ReportEngine::ResolveParams(ReportDataset& ds)
{
    for (auto& p : ds.Params()) {
        switch (p.binding) {
        case ReportParam::Value:
            p.current = p.value;
            break;
        case ReportParam::Expression: {
            // The key holds the expression text as well as the dataset and parameter names, so an
            // expression is parsed and bound once but a changed text gets an entry of its own.
            const QString key = ds.Name() + QLatin1Char('.') + p.name + QLatin1Char('=') + p.value.toString();
            auto it = m_paramExpressions.find(key);
            if (it == m_paramExpressions.end()) {
                ScriptExpression e = ScriptExpression::Parse(p.value.toString());
                CompileExpression(e, nullptr, ds.Name());
                it = m_paramExpressions.emplace(key, std::move(e)).first;
            }
            p.current = it->second.Evaluate(*this).ToVariant();
            break;
        }
        case ReportParam::Master: {
            ReportDataset* master = m_report.FindDataset(p.master);
            // The field is matched by the parameter's name in the master's current row. A missing
            // master or field gives a null value, since FieldIndex returns -1 and Value answers
            // that with an empty variant.
            p.current = master ? master->CurrentValue(master->FieldIndex(p.name)) : QVariant();
            break;
        }
        }
    }
}

// Datasets the host left open are printed as they stand; the others are opened here,
// masters before their details, and closed again after preparing.
void ReportEngine::OpenDatasets()
{
    QList<ReportDataset*> pending;
    for (ReportDataset* ds : m_report.Datasets())
        if (!ds->IsOpen())
            pending << ds;
    while (!pending.isEmpty()) {
        bool progressed = false;
        for (int i = 0; i < pending.size(); ++i) {
            ReportDataset* ds = pending[i];
            // Ready means that no master is still waiting to be opened. With Kalem bound to Belge
            // and listed first, the first sweep skips Kalem and opens Belge, and the second opens
            // Kalem on Belge's first row. A master that is not found, or is the dataset itself,
            // does not hold it back.
            const bool ready = std::all_of(ds->Params().begin(), ds->Params().end(), [&](const ReportParam& p) {
                if (p.binding != ReportParam::Master)
                    return true;
                ReportDataset* master = m_report.FindDataset(p.master);
                return !master || master == ds || !pending.contains(master);
            });
            if (!ready)
                continue;
            ResolveParams(*ds);
            // Recorded before opening, so a dataset whose AfterOpen throws after it was marked
            // open is still closed at the end.
            m_openedHere.insert(ds);
            ds->Open();
            // Stepping back after the removal keeps the next entry, which has moved into this
            // place, from being skipped.
            pending.removeAt(i--);
            progressed = true;
        }
        // A whole sweep that opened nothing means the remaining datasets wait for one another, so
        // further sweeps would never end.
        if (!progressed)
            throw std::runtime_error("Veri kümelerinin ana-detay bağları döngü oluşturuyor");
    }
}

void ReportEngine::CloseDatasets()
{
    // Only pointers are compared here: a dataset that has left both lists is not touched, since it
    // may no longer exist.
    for (ReportDataset* ds : std::as_const(m_openedHere))
        if (m_report.Datasets().contains(ds) || m_report.GlobalDatasets().contains(ds))
            ds->Close();
    m_openedHere.clear();
}

void ReportEngine::RunPass()
{
    for (auto& a : m_aggregates)
        a.Reset();
    m_titleDone = false;
    // The stack points at nodes of the prepared outline, which Run cleared before this pass.
    m_outlineStack.clear();
    for (const auto& plan : m_plans) {
        m_plan = plan.get();
        m_openHeaders.clear();
        m_pendingColumns = nullptr;
        StartPage();
        for (auto& level : plan->levels)
            RunLevel(*level);
        FlushColumns();
        if (plan->summary)
            ShowBand(plan->summary);
        EndPage();
    }
}

QStringList ReportEngine::GroupKeys(Level& level)
{
    QStringList keys;
    for (const auto& c : level.conditions)
        keys << c.Evaluate(*this).ToString();
    return keys;
}

// A global dataset is opened when a band or an expression first reads it.
void ReportEngine::EnsureOpen(ReportDataset* ds)
{
    if (ds->IsOpen())
        return;
    ResolveParams(*ds);
    m_openedHere.insert(ds);
    ds->Open();
}

void ReportEngine::RunLevel(Level& level)
{
    ReportDataset* ds = level.dataset;
    if (ds)
        EnsureOpen(ds);
    // Parameters that follow the master are resolved again for its current row, and the detail is
    // reopened to fetch the matching rows. A detail the host left open is not in m_openedHere and
    // prints the same rows under each master row.
    if (ds && level.band->type == ReportBand::DetailData && m_openedHere.contains(ds) && ds->DependsOnMaster()) {
        ResolveParams(*ds);
        ds->Open();
    }
    // Without a dataset the band prints its fixed row count; a dataset that is named but was not
    // found gives no rows.
    const int rows = ds ? ds->RowCount() : (level.band->dataset.isEmpty() ? level.band->rowCount : 0);
    level.column = 0;
    if (rows <= 0)
        return;
    const int groups = static_cast<int>(level.headers.size());
    const auto setRow = [&](int r) {
        if (ds)
            ds->SetCurrentRow(r);
    };
    setRow(0);
    QStringList keys = GroupKeys(level);
    // The outermost group that has to be opened before the next row; 0 opens them all for the
    // first one.
    int start = 0;
    for (int r = 0; r < rows; ++r) {
        setRow(r);
        for (int g = start; g < groups; ++g)
            OpenGroup(level, g);
        m_line = r + 1;
        ShowData(level);
        // Added after printing, so when this row moves to a new page, the footer of the page
        // before it is printed without the row in its totals.
        Accumulate(level.band);
        for (auto& detail : level.details) {
            RunLevel(*detail);
            // A detail band may walk the same dataset, so this level's row is put back before its
            // keys and footers are evaluated.
            setRow(r);
        }
        // Stays 0 after the last row, which closes every group.
        int end = 0;
        QStringList next;
        if (r + 1 < rows) {
            // The next row is only looked at for its keys; the current row is restored because the
            // group footers below still print values of the group that ends.
            setRow(r + 1);
            next = GroupKeys(level);
            setRow(r);
            end = groups;
            // The first key that differs ends its own group and all groups inside it. From keys
            // A,1 to A,2 only group 1 is closed and reopened; from A,1 to B,1 both are, though the
            // inner key is the same.
            for (int g = 0; g < groups; ++g)
                if (keys[g] != next[g]) {
                    end = g;
                    break;
                }
        }
        // Counting down closes the inner groups first. The next row then reopens from the same
        // index, so closing and opening stay paired.
        for (int g = groups - 1; g >= end; --g)
            CloseGroup(level, g);
        start = end;
        keys = next;
    }
    FlushColumns();
}

void ReportEngine::OpenGroup(Level& level, int index)
{
    ReportBand* header = level.headers[index];
    // The totals shown in the header and footer start anew for each group, before its first row is
    // accumulated.
    ResetAggregates(header);
    if (level.footers[index])
        ResetAggregates(level.footers[index]);
    ShowBand(header);
    // Added only after the header is shown. If showing it starts a new page, StartPage would
    // otherwise reprint it there and it would appear twice.
    m_openHeaders.push_back(header);
}

void ReportEngine::CloseGroup(Level& level, int index)
{
    // The header is still on the stack while its footer prints, so a footer that moves to a new
    // page has the group's header reprinted above it.
    if (level.footers[index])
        ShowBand(level.footers[index]);
    if (!m_openHeaders.empty())
        m_openHeaders.pop_back();
}

void ReportEngine::StartPage()
{
    const ReportPage* page = m_plan->page;
    PreparedPage prepared;
    prepared.width = page->PaperWidthPx();
    prepared.height = page->PaperHeightPx();
    m_out.pages.push_back(std::move(prepared));
    m_y = page->marginTop * kPixelsPerMm;
    // The footer's space is reserved in advance. On paper 1100 high with a bottom margin of 40 and
    // a footer of 30, bands may reach down to 1030.
    m_bottom = page->PaperHeightPx() - page->marginBottom * kPixelsPerMm - BandHeight(m_plan->pageFooter);
    if (m_plan->title && !m_titleDone) {
        // Set before showing the title, so that a new page begun meanwhile does not print it
        // again. With m_contentTop at the current position, ShowBand sees an empty page and does
        // not break before the title.
        m_titleDone = true;
        m_contentTop = m_y;
        ShowBand(m_plan->title);
    }
    // These bands are placed directly rather than through ShowBand, which could find the page full
    // and call StartPage again from within itself.
    m_inPageFrame = true;
    for (ReportBand* band : {m_plan->pageHeader, m_plan->columnHeader})
        if (band) {
            PlaceBand(band, 0, m_y);
            m_y += BandHeight(band);
        }
    for (const ReportBand* header : m_openHeaders)
        if (header->reprintOnNewPage) {
            PlaceBand(header, 0, m_y);
            m_y += BandHeight(header);
        }
    m_inPageFrame = false;
    // Marks where the page's own content begins. A band is moved to a new page only when m_y is
    // below this line, so one taller than the page is printed here instead of starting pages
    // without end.
    m_contentTop = m_y;
}

void ReportEngine::EndPage()
{
    if (ReportBand* footer = m_plan->pageFooter) {
        const ReportPage* page = m_plan->page;
        m_inPageFrame = true;
        // Placed from the bottom edge of the paper and not at m_y, so the footer sits at the same
        // height however full the page is.
        PlaceBand(footer, 0, page->PaperHeightPx() - page->marginBottom * kPixelsPerMm - BandHeight(footer));
        m_inPageFrame = false;
    }
    // Done after the footer is printed, so page totals cover the rows of one page and restart for
    // the next.
    for (ReportBand* band : {m_plan->pageHeader, m_plan->pageFooter})
        if (band)
            ResetAggregates(band);
}

void ReportEngine::NewPage()
{
    EndPage();
    StartPage();
}

double ReportEngine::BandHeight(const ReportBand* band) const
{
    return band ? band->height : 0;
}

void ReportEngine::ShowBand(ReportBand* band)
{
    if (!BandPrints(band))
        return;
    // A half-filled row of columns has not moved m_y yet, so it is finished before the position is
    // used.
    FlushColumns();
    const double h = BandHeight(band);
    // With m_y at 1000, a band 40 high and the bottom at 1030, 1040 does not fit and a new page
    // begins. At the top of a page even startNewPage is ignored, which avoids an empty page.
    if ((band->startNewPage || m_y + h > m_bottom) && m_y > m_contentTop)
        NewPage();
    AddOutline(band);
    const double top = m_y;
    PlaceBand(band, 0, top);
    m_y += h;
    const size_t pages = m_out.pages.size();
    for (const auto& o : band->objects)
        if (o->Kind() == ObjectKind::CrossTab && ObjectPrints(*o)) {
            PlaceCrossTab(static_cast<const ReportCrossTab&>(*o), top + o->top);
            // On the same page the position must clear at least the band's own height. After a
            // page change top belongs to an earlier page, so the position where the cross-tab
            // ended is kept.
            if (m_out.pages.size() == pages)
                m_y = std::max(m_y, top + h);
        }
}

void ReportEngine::ShowData(Level& level)
{
    ReportBand* band = level.band;
    if (band->columns <= 1) {
        ShowBand(band);
        return;
    }
    if (!BandPrints(band))
        return;
    // Another level's unfinished row has to be closed first, as m_rowY serves only one row at a
    // time.
    if (m_pendingColumns && m_pendingColumns != &level)
        FlushColumns();
    const double h = BandHeight(band);
    // Only the first column checks for room; the others share its row and height and so always
    // stay on the same page.
    if (level.column == 0) {
        if ((band->startNewPage || m_y + h > m_bottom) && m_y > m_contentTop)
            NewPage();
        m_rowY = m_y;
    }
    AddOutline(band);
    // With columns 200 wide and a gap of 10, the third cell starts at 2 * 210 = 420.
    PlaceBand(band, level.column * (band->columnWidth + band->columnGap), m_rowY);
    m_pendingColumns = &level;
    if (++level.column >= band->columns)
        FlushColumns();
}

void ReportEngine::FlushColumns()
{
    if (!m_pendingColumns)
        return;
    // m_y moves down once for the whole row, however many of its columns were filled. Resetting
    // column makes the next row of data start at the left, for instance after a group header has
    // cut in.
    m_y = m_rowY + BandHeight(m_pendingColumns->band);
    m_pendingColumns->column = 0;
    m_pendingColumns = nullptr;
}

void ReportEngine::AddOutline(const ReportBand* band)
{
    const auto it = m_outlines.find(band);
    if (it == m_outlines.end())
        return;
    // Entries at this depth or deeper are dropped, leaving the enclosing ones. When a group header
    // at depth 0 and its data band at 1 both have outline text, the second row cuts the stack from
    // two entries to one and hangs under the header.
    const size_t depth = static_cast<size_t>(m_depth.value(band));
    if (m_outlineStack.size() > depth)
        m_outlineStack.resize(depth);
    OutlineNode* parent = m_outlineStack.empty() ? &m_out.outline : m_outlineStack.back();
    auto node = std::make_unique<OutlineNode>();
    node->text = it->second.Evaluate(*this).ToString();
    // A zero-based index, unlike the page number printed by PAGE#, which starts at 1.
    node->page = static_cast<int>(m_out.pages.size()) - 1;
    node->y = m_y;
    m_outlineStack.push_back(node.get());
    parent->children.push_back(std::move(node));
}

QString ReportEngine::FormatValue(const ScriptValue& value, const ReportDisplayFormat& format) const
{
    if (value.IsNull())
        return {};
    double number = 0;
    switch (format.kind) {
    case ReportDisplayFormat::Number:
        // Texts that read as numbers are formatted too; any other text leaves the switch and
        // prints unchanged.
        if (value.IsNumeric() || value.type() == ScriptValue::Bool
            || (value.type() == ScriptValue::String && ScriptValue::TryTextToFloat(value.ToString(), &number)))
            return FormatFloat(format.pattern, value.ToFloat());
        break;
    case ReportDisplayFormat::Date:
        try {
            return FormatDateTime(format.pattern, value.ToDateTime());
        } catch (const ScriptError&) {
            break; // a text that is no date prints as it is
        }
    case ReportDisplayFormat::None:
        break;
    }
    return value.ToString();
}

// Adds the band's objects to the current page at the given position. It neither moves m_y nor
// checks for room; both are up to the caller. x is counted from the left margin.
void ReportEngine::PlaceBand(const ReportBand* band, double x, double y)
{
    const double left = m_plan->page->marginLeft * kPixelsPerMm + x;
    const auto it = m_compiled.find(band);
    if (it == m_compiled.end())
        return;
    PreparedPage& page = Page();
    for (const auto& c : it->second) {
        const ReportObject& o = *c->object;
        if (o.Kind() == ObjectKind::CrossTab || !ObjectPrints(o))
            continue; // a cross-tab is laid out row by row by PlaceCrossTab
        PreparedItem item;
        item.rect = QRectF(left + o.left, y + o.top, o.width, o.height);
        item.frame = o.frame;
        item.fill = o.fill;
        item.objectName = o.name;
        const auto expand = [&](const ReportDisplayFormat& format) {
            c->text.Expand([&](int i) {
                try {
                    return FormatValue(c->text.Expressions()[i].Evaluate(*this), format);
                } catch (const ScriptError& e) {
                    // The object's name is put in front of the message, so the user can find which
                    // text of the layout failed, and the position within the expression is kept.
                    throw ScriptError(QStringLiteral("%1: %2").arg(BandOwner(band, &o), e.Message()), e.Position());
                }
            }, item.text, item.runs);
        };
        switch (o.Kind()) {
        case ObjectKind::Memo: {
            const auto& memo = static_cast<const ReportMemo&>(o);
            item.kind = PreparedItem::Text;
            item.style = c->style;
            // a text the script gave is data, not a template: no [fields] in it are filled in
            if (const QString* given = m_script ? m_script->TextOf(&o) : nullptr)
                item.text = *given;
            else
                expand(memo.format);
            break;
        }
        case ObjectKind::Line: {
            const auto& line = static_cast<const ReportLine&>(o);
            item.kind = PreparedItem::Line;
            item.color = line.color;
            const QRectF r = item.rect;
            if (line.diagonal) {
                item.penWidth = line.penWidth;
            } else if (o.width >= o.height) {
                // A flat rectangle stands for a line of that thickness: 200 wide and 3 high with a
                // pen of 1 becomes a pen of 3 along the middle. The taller-than-wide case below
                // does the same with the width.
                item.penWidth = std::max(line.penWidth, o.height);
                item.rect = QRectF(QPointF(r.left(), r.center().y()), QPointF(r.right(), r.center().y()));
            } else {
                item.penWidth = std::max(line.penWidth, o.width);
                item.rect = QRectF(QPointF(r.center().x(), r.top()), QPointF(r.center().x(), r.bottom()));
            }
            break;
        }
        case ObjectKind::Shape: {
            const auto& shape = static_cast<const ReportShape&>(o);
            item.kind = PreparedItem::Box;
            item.shape = shape.shape;
            item.color = shape.lineColor;
            item.penWidth = shape.lineWidth;
            break;
        }
        case ObjectKind::Gradient: {
            const auto& g = static_cast<const ReportGradient&>(o);
            item.kind = PreparedItem::Gradient;
            // A gradient has no fields of its own in the item: it uses fill for the first colour,
            // color for the second and shape for the orientation.
            item.fill = g.beginColor;
            item.color = g.endColor;
            item.shape = g.orientation;
            break;
        }
        case ObjectKind::Picture: {
            const auto& p = static_cast<const ReportPicture&>(o);
            item.kind = PreparedItem::Image;
            item.image = p.image;
            item.flag = p.keepAspect;
            break;
        }
        case ObjectKind::CheckBox: {
            const auto& box = static_cast<const ReportCheckBox&>(o);
            item.kind = PreparedItem::CheckBox;
            // The expression, when there is one, takes precedence over the state stored in the
            // layout.
            item.flag = c->expression.IsEmpty() ? box.checked : c->expression.Evaluate(*this).ToBool();
            item.color = box.checkColor;
            break;
        }
        case ObjectKind::Barcode: {
            const auto& code = static_cast<const ReportBarcode&>(o);
            item.kind = PreparedItem::Barcode;
            // The fields must be filled in first, because the bars are encoded from the finished
            // text.
            expand(ReportDisplayFormat());
            item.barcode = EncodeBarcode(code.barcodeType, item.text, code.showText);
            item.color = code.color;
            break;
        }
        case ObjectKind::RichText:
            item.kind = PreparedItem::RichText;
            expand(ReportDisplayFormat());
            break;
        case ObjectKind::Chart:
            item.kind = PreparedItem::Picture;
            item.picture = RenderChart(static_cast<const ReportChart&>(o),
                                       [&](const QString& name) { return m_report.FindDataset(name); });
            break;
        case ObjectKind::CrossTab:
            continue;
        case ObjectKind::Unsupported:
            item.kind = PreparedItem::Box;
            item.color = Qt::gray;
            break;
        }
        page.items.push_back(std::move(item));
    }
}

// A cross-tab grows below its band as far as its rows need, continuing on new pages
// with its header rows repeated.
void ReportEngine::PlaceCrossTab(const ReportCrossTab& crossTab, double y)
{
    ReportDataset* ds = m_report.FindDataset(crossTab.dataset);
    if (!ds)
        return;
    const std::vector<CrossTabRow> rows = LayoutCrossTab(crossTab, *ds, crossTab.width);
    auto style = std::make_shared<TextStyle>();
    style->font = crossTab.font;
    style->wordWrap = false;
    auto bold = std::make_shared<TextStyle>(*style);
    bold->font.setBold(true);
    const double left = m_plan->page->marginLeft * kPixelsPerMm + crossTab.left;
    const double h = crossTab.cellHeight;
    // Rows are stacked by moving m_y itself, so the band that follows continues below the last
    // row.
    m_y = y;
    const auto place = [&](const CrossTabRow& row) {
        for (const auto& cell : row.cells) {
            PreparedItem item;
            item.kind = PreparedItem::Text;
            item.rect = QRectF(left + cell.x, m_y, cell.width, h);
            item.text = cell.text;
            // Each cell has its own alignment, so it gets a copy of the style instead of changing
            // the shared one.
            auto s = std::make_shared<TextStyle>(*(cell.header ? bold : style));
            s->alignment = cell.alignment;
            item.style = s;
            item.frame.SetAll(true);
            item.frame.color = Qt::darkGray;
            if (cell.header)
                item.fill = QColor(0xE4, 0xE4, 0xE4);
            item.objectName = crossTab.name;
            Page().items.push_back(std::move(item));
        }
        m_y += h;
    };
    for (const auto& row : rows) {
        if (m_y + h > m_bottom && m_y > m_contentTop && !m_inPageFrame) {
            NewPage();
            // When a data row causes the break, the header rows are placed above it again. A
            // header row that causes it is placed just below anyway, so repeating it would print
            // it twice.
            if (!row.header)
                for (const auto& header : rows)
                    if (header.header)
                        place(header);
        }
        place(row);
    }
}

void ReportEngine::Accumulate(const ReportBand* dataBand)
{
    const auto it = m_aggregatesOver.find(dataBand);
    if (it == m_aggregatesOver.end())
        return;
    for (int index : it->second) {
        Aggregate& a = m_aggregates[index];
        // COUNT counts every row of the band, while the others skip nulls. For the values 10, null
        // and 20, COUNT gives 3, SUM 30 and AVG 30 / 2 = 15.
        if (a.function == Aggregate::Count) {
            ++a.count;
            continue;
        }
        const ScriptValue v = EvaluateNode(*a.argument, *this);
        if (v.IsNull())
            continue;
        a.sum += v.ToFloat();
        ++a.count;
        // Values are compared as numbers, but the original value is kept, so a smallest date is
        // still a date when it is formatted.
        if (a.min.IsNull() || v.ToFloat() < a.min.ToFloat())
            a.min = v;
        if (a.max.IsNull() || v.ToFloat() > a.max.ToFloat())
            a.max = v;
    }
}

void ReportEngine::ResetAggregates(const ReportBand* host)
{
    const auto it = m_aggregatesIn.find(host);
    if (it != m_aggregatesIn.end())
        for (int index : it->second)
            m_aggregates[index].Reset();
}

ScriptValue ReportEngine::VariableValue(int index)
{
    const QVariant value = m_report.Variables().At(index).value;
    // Only texts are treated as expressions; a number or date set by the host is returned as it
    // is.
    if (value.typeId() != QMetaType::QString)
        return ScriptValue::FromVariant(value);
    const QString text = value.toString();
    if (text.trimmed().isEmpty())
        return {};
    // Variables may refer to one another, so a circular reference would recurse without end. Once
    // 17 evaluations are nested, the next one throws.
    if (m_variableDepth > 16)
        throw ScriptError(QStringLiteral("%1 değişkeni kendine başvuruyor").arg(m_report.Variables().At(index).name));
    auto it = m_variableExpressions.find(index);
    if (it == m_variableExpressions.end()) {
        try {
            ScriptExpression e = ScriptExpression::Parse(text);
            CompileExpression(e, nullptr, m_report.Variables().At(index).name);
            it = m_variableExpressions.emplace(index, std::move(e)).first;
        } catch (const ScriptError&) {
            return ScriptValue(text); // not an expression: the text itself
        }
    }
    ++m_variableDepth;
    // Lowers the depth on every way out, also when the evaluation throws; otherwise failed
    // variables would use up the limit for later ones.
    struct Leave {
        int& depth;
        ~Leave() { --depth; }
    } leave{m_variableDepth};
    // An unknown name is recognised only by the beginning of the error message, so changing that
    // wording would turn plain-word variables into errors. Other errors, such as a circular
    // reference, go on to the caller.
    try {
        return it->second.Evaluate(*this);
    } catch (const ScriptError& e) {
        // an unquoted word the layout meant as text
        if (e.Message().startsWith(QStringLiteral("Bilinmeyen ad")))
            return ScriptValue(text);
        throw;
    }
}

bool ReportEngine::GetValue(const ScriptNode& node, ScriptValue& out)
{
    // False tells the evaluator that the engine does not know the name.
    if (node.binding < 0)
        return false;
    Binding& b = m_bindings[node.binding];
    switch (b.kind) {
    case Binding::Field:
        EnsureOpen(b.dataset);
        // The index is looked up once for each open, because reopening may bring the fields in a
        // different order.
        if (b.generation != b.dataset->Generation()) {
            b.fieldIndex = b.dataset->FieldIndex(b.field);
            b.generation = b.dataset->Generation();
        }
        if (b.fieldIndex < 0)
            throw ScriptError(QStringLiteral("%1 veri kümesinde %2 alanı yok").arg(b.dataset->UserName(), b.field), node.position);
        out = ScriptValue::FromVariant(b.dataset->CurrentValue(b.fieldIndex));
        return true;
    case Binding::Variable:
        out = VariableValue(b.index);
        return true;
    case Binding::System:
        switch (b.index) {
        case Binding::Date:
            out = ScriptValue::FromDate(Clock::Today());
            break;
        case Binding::Time:
            // Time is a fraction of a day: noon is 43200000 / 86400000 = 0.5.
            out = ScriptValue::FromDays(Clock::Now().time().msecsSinceStartOfDay() / 86400000.0);
            break;
        case Binding::Page:
            // StartPage adds the page before placing its bands, so the number of pages so far is
            // the number of the current one, starting at 1.
            out = ScriptValue(static_cast<qint64>(m_out.pages.size()));
            break;
        case Binding::TotalPages:
            out = ScriptValue(static_cast<qint64>(m_totalPages));
            break;
        case Binding::Line:
            out = ScriptValue(m_line);
            break;
        }
        return true;
    // Aggregates are calls, so CallFunction answers them.
    case Binding::AggregateValue:
        return false;
    }
    return false;
}

bool ReportEngine::CallFunction(const ScriptNode& call, const ScriptArgs&, ScriptValue& out)
{
    if (call.binding < 0 || m_bindings[call.binding].kind != Binding::AggregateValue)
        return false;
    // The arguments are not used here: Accumulate has already evaluated them row by row, and the
    // result covers the rows added since the last reset.
    out = m_aggregates[m_bindings[call.binding].index].Value();
    return true;
}

} // namespace zd
