/*
 * Shows the properties of one target as grid rows and turns a changed row into an undoable edit.
 * SetTarget builds the rows from PropertiesOf, and Refresh fills in the values; RowChanged takes
 * the opposite way, checking the row's value and handing it to edits::SetValue. A row and its
 * property are matched by key, which is also the row's object name. m_filling is set while the
 * code itself works on the rows, so that this is not taken for input by the user.
 */
#include "reports/designer/designinspector.h"

#include "framework/messages/glyphs.h"
#include "framework/messages/messages.h"
#include "platform/ui/verticalgrid.h"
#include "reports/designer/designdocument.h"
#include "reports/designer/designedits.h"

#include <QTimer>
#include <QVBoxLayout>

namespace zd {

DesignInspector::DesignInspector(DesignDocument& doc, QWidget* parent)
    : QWidget(parent), m_doc(doc), m_grid(new TcxVerticalGrid(this))
{
    m_grid->setObjectName(QStringLiteral("inspectorGrid"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_grid);
    connect(m_grid, &TcxVerticalGrid::ValueChanged, this, &DesignInspector::RowChanged);
    connect(m_grid, &TcxVerticalGrid::ButtonClicked, this, [this](TcxEditorRow* row) { emit ButtonClicked(row->objectName()); });
}

void DesignInspector::SetTarget(const DesignTarget& target)
{
    m_target = target;
    m_filling = true;
    m_grid->ClearRows();
    // The properties refer to fields of the target, so the target must live as long as they are in
    // use.
    m_properties = PropertiesOf(target, m_doc.Report());
    QString category;
    TcxEditorRow* heading = nullptr;
    for (const DesignProperty& p : m_properties) {
        // A heading starts whenever the category differs from the previous one, so properties of
        // one category must follow one another.
        if (p.category != category) {
            category = p.category;
            heading = m_grid->AddCategory(QStringLiteral("cat") + QString::number(m_grid->Rows().size()), category);
        }
        TcxEditorRow* row = p.kind == TcxEditorRow::Font ? m_grid->AddFontRow(p.key, p.caption) : m_grid->AddRow(p.key, p.caption, p.kind);
        row->SetCategoryRow(heading);
        row->SetItems(p.items);
        row->SetHasButton(p.hasButton);
        if (p.kind == TcxEditorRow::Float)
            row->SetDisplayFormat(QStringLiteral("0.##"));
    }
    m_filling = false;
    // The rows are still empty here; Refresh compares them with the layout and writes the values.
    Refresh();
}

void DesignInspector::Refresh()
{
    // An edit may change the rows themselves (a chart's series): they are made anew once the
    // row that reported the edit is done with it.
    const auto keys = [](const QList<DesignProperty>& list) {
        QStringList names;
        // The choices count as well, so a dataset added to the report also leads to new rows.
        for (const DesignProperty& p : list)
            names << p.key + p.items.join(QLatin1Char(','));
        return names;
    };
    if (keys(PropertiesOf(m_target, m_doc.Report())) != keys(m_properties)) {
        // The target is read when the timer fires, so a selection made in between wins. With
        // `this` as context the call is dropped if the inspector is gone.
        QTimer::singleShot(0, this, [this] { SetTarget(m_target); });
        return;
    }
    m_filling = true;
    for (const DesignProperty& p : m_properties)
        if (TcxEditorRow* row = m_grid->RowByName(p.key); row && row->Value() != p.get())
            row->SetValue(p.get());
    m_filling = false;
}

void DesignInspector::RowChanged(TcxEditorRow* row)
{
    if (m_filling)
        return;
    const auto it = std::find_if(m_properties.cbegin(), m_properties.cend(), [row](const DesignProperty& p) { return p.key == row->objectName(); });
    if (it == m_properties.cend())
        return;
    // The old value comes from the layout, as the row already shows the new one.
    const QVariant before = it->get();
    QVariant after = row->Value();
    if (it->kind == TcxEditorRow::Float || it->kind == TcxEditorRow::Integer) {
        bool ok = false;
        const double number = after.toDouble(&ok);
        // Input that is not a number becomes the old value and ends at the comparison below. Whole
        // number rows are rounded, 2.6 to 3.
        after = ok ? QVariant(it->kind == TcxEditorRow::Integer ? QVariant(qRound(number)) : QVariant(number)) : before;
    }
    if (it->kind == TcxEditorRow::PickList && !it->items.contains(after.toString())) {
        Refresh(); // only the listed texts
        return;
    }
    if (after == before)
        return;
    if (it->key == QLatin1String("name")) {
        const QString name = after.toString().trimmed();
        // The target itself is left out of the search, so a change of case alone is accepted.
        if (name.isEmpty() || m_doc.NameInUse(name, m_target.item)) {
            ShowMsg(QStringLiteral("Uyarı"), QStringLiteral("Ad kullanılamaz"),
                    name.isEmpty() ? QStringLiteral("Ad boş olamaz.") : QStringLiteral("\"%1\" adı raporda zaten kullanılıyor.").arg(name), glyph::kWarning);
            Refresh();
            return;
        }
        after = name;
    }
    // Some setters lose data that the shown value cannot bring back. The setter is tried once
    // between two snapshots, and the command then stores the snapshots instead of the value.
    if (it->keep) {
        const QVariant kept = it->keep();
        it->set(after);
        const QVariant changed = it->keep();
        // The trial is taken back before the edit, so that the change reaches the layout through
        // the command.
        it->restore(kept);
        edits::SetValue(m_doc, it->caption, it->restore, kept, changed);
        return;
    }
    // The command keeps its own copy of the setter and does not depend on m_properties, which the
    // next SetTarget replaces.
    edits::SetValue(m_doc, it->caption, it->set, before, after);
}

} // namespace zd
