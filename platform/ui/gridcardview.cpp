/*
 * Shows the grid's records as a vertical run of cards, with a caption and a value label for each
 * visible column. Rebuild makes all cards anew and notes in m_cards which record each one shows.
 * The text getters then find the labels by the object names Rebuild gave them, so the names in
 * both places must agree. The cards are a snapshot and follow later changes only through another
 * Rebuild.
 */
#include "platform/ui/gridcardview.h"

#include "platform/ui/cxgrid.h"

#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace zd {

namespace {
constexpr int kCardWidth = 320;
}

TGridCardView::TGridCardView(TcxGrid& grid, QWidget* parent) : QScrollArea(parent), m_grid(grid)
{
    setObjectName(QStringLiteral("qt_cardview"));
    setWidgetResizable(true);
}

void TGridCardView::Rebuild()
{
    auto* content = new QWidget;
    auto* flow = new QVBoxLayout(content);
    flow->setContentsMargins(6, 6, 6, 6);
    flow->setSpacing(8);
    m_cards.clear();
    const TGridTableView& view = m_grid.View();
    const QList<int> columns = view.VisibleColumns();
    // Cards follow the order of the flattened tree; nodes that are not records get none.
    for (const GridNode* node : FlattenGridTree(m_grid.Model().Root())) {
        if (node->kind != GridNode::Record)
            continue;
        auto* card = new QFrame(content);
        // Named before the record is appended below, so the number equals the card's index in
        // m_cards, starting with "card0".
        card->setObjectName(QStringLiteral("card") + QString::number(m_cards.size()));
        card->setFrameShape(QFrame::StyledPanel);
        card->setFixedWidth(kCardWidth);
        auto* rows = new QGridLayout(card);
        rows->setContentsMargins(6, 4, 6, 4);
        rows->setVerticalSpacing(2);
        for (int r = 0; r < columns.size(); ++r) {
            const GridColumn& column = view.columns[columns[r]];
            auto* caption = new QLabel(column.caption, card);
            caption->setObjectName(QStringLiteral("caption"));
            QFont bold = caption->font();
            bold.setBold(true);
            caption->setFont(bold);
            auto* value = new QLabel(GridCellText(view, node->record, column), card);
            value->setObjectName(QStringLiteral("value"));
            value->setTextInteractionFlags(Qt::TextSelectableByMouse);
            rows->addWidget(caption, r, 0);
            rows->addWidget(value, r, 1);
        }
        flow->addWidget(card);
        m_cards << node->record;
    }
    // Takes up the spare height, so a few cards stay at the top instead of spreading out.
    flow->addStretch(1);
    // The scroll area takes ownership of the new content and deletes the previous one with its
    // cards.
    setWidget(content);
}

QStringList TGridCardView::Labels(int card, const QString& kind) const
{
    QStringList texts;
    // Before the first Rebuild, or for an index without a card, the list stays empty.
    if (const QWidget* frame = widget() ? widget()->findChild<QWidget*>(QStringLiteral("card") + QString::number(card)) : nullptr)
        for (const QLabel* label : frame->findChildren<QLabel*>(kind))
            texts << label->text();
    return texts;
}

QStringList TGridCardView::RowCaptions(int card) const
{
    return Labels(card, QStringLiteral("caption"));
}

QStringList TGridCardView::RowTexts(int card) const
{
    return Labels(card, QStringLiteral("value"));
}

}  // namespace zd
