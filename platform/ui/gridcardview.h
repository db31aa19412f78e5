#pragma once

#include <QScrollArea>
#include <QStringList>

namespace zd {

class TcxGrid;

// The card view of a grid: one card per record the grid's view passes (its filter and find
// text), one row per visible column with the column's caption and the cell's text as the
// table view shows it. The cards are read-only.
class TGridCardView : public QScrollArea {
    Q_OBJECT
public:
    explicit TGridCardView(TcxGrid& grid, QWidget* parent = nullptr);

    void Rebuild();
    int CardCount() const { return int(m_cards.size()); }
    int CardRecord(int card) const { return m_cards.value(card); }
    // The captions and the texts of a card's rows, in column order.
    QStringList RowCaptions(int card) const;
    QStringList RowTexts(int card) const;

private:
    QStringList Labels(int card, const QString& kind) const;
    TcxGrid& m_grid;
    QList<int> m_cards;  // the record of each card
};

}  // namespace zd
