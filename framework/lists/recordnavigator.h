#pragma once

#include <QPointer>
#include <QWidget>

class QToolButton;

namespace zd {

class TDataSet;
class TImageList;

// First, prior, next and last record of a dataset; a button that would not move is disabled.
class TRecordNavigator : public QWidget {
    Q_OBJECT
public:
    explicit TRecordNavigator(QWidget* parent = nullptr);

    void SetDataSet(TDataSet* dataSet);
    // The navigator pictures in the order first, prior, next, last.
    void SetImages(const TImageList& images);
    QToolButton* Button(int index) const { return m_buttons[index]; }

private:
    void UpdateButtons();

    QPointer<TDataSet> m_dataSet;
    QToolButton* m_buttons[4];
};

}  // namespace zd
