/*
 * A row of four buttons that moves a dataset's current row. A click calls the move listed for its
 * button, and UpdateButtons then works out from the row number and row count which buttons can
 * still move; the dataset's own signals trigger the same check when the row changes elsewhere.
 */
#include "framework/lists/recordnavigator.h"

#include "framework/messages/toolkittexts.h"
#include "platform/db/dataset.h"
#include "platform/ui/imagelist.h"

#include <QHBoxLayout>
#include <QToolButton>

namespace zd {

namespace {

// The text stands in while the skins library gave no picture.
struct NavigatorButton {
    const char* name;
    const char* hint;
    const char* text;
    void (TDataSet::*move)();
};

// The position counts: the same index picks the button, its picture in SetImages and its enabled
// state in UpdateButtons.
constexpr NavigatorButton kButtons[] = {
    {"navFirst", "cxNavigatorHint_First", "|<", &TDataSet::First},
    {"navPrior", "cxNavigatorHint_Prior", "<", &TDataSet::Prior},
    {"navNext", "cxNavigatorHint_Next", ">", &TDataSet::Next},
    {"navLast", "cxNavigatorHint_Last", ">|", &TDataSet::Last},
};

}  // namespace

TRecordNavigator::TRecordNavigator(QWidget* parent) : QWidget(parent)
{
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(1);
    for (int i = 0; i < 4; ++i) {
        auto* button = new QToolButton(this);
        button->setObjectName(QString::fromLatin1(kButtons[i].name));
        button->setAutoRaise(true);
        button->setToolTip(ToolkitText(QString::fromLatin1(kButtons[i].hint)));
        button->setText(QString::fromLatin1(kButtons[i].text));
        button->setIconSize(QSize(24, 24));
        connect(button, &QToolButton::clicked, this, [this, i] {
            // The dataset may have been closed or destroyed since it was set; the click then moves
            // nothing and only refreshes the buttons.
            if (m_dataSet && m_dataSet->Active())
                (m_dataSet->*kButtons[i].move)();
            UpdateButtons();
        });
        layout->addWidget(button);
        m_buttons[i] = button;
    }
    UpdateButtons();
}

void TRecordNavigator::SetDataSet(TDataSet* dataSet)
{
    // Without this the old dataset would go on driving the buttons, and setting the same one twice
    // would connect it twice.
    if (m_dataSet)
        disconnect(m_dataSet, nullptr, this, nullptr);
    m_dataSet = dataSet;
    if (dataSet) {
        connect(dataSet, &TDataSet::CurrentChanged, this, &TRecordNavigator::UpdateButtons);
        connect(dataSet, &TDataSet::LayoutReset, this, &TRecordNavigator::UpdateButtons);
    }
    UpdateButtons();
}

void TRecordNavigator::SetImages(const TImageList& images)
{
    for (int i = 0; i < 4; ++i)
        m_buttons[i]->setIcon(images.Icon(i));
}

void TRecordNavigator::UpdateButtons()
{
    const bool active = m_dataSet && m_dataSet->Active() && !m_dataSet->IsEmpty();
    // Rows count from 1. On row 4 of 4 only next and last are disabled; with a single row all four
    // are.
    const bool atFirst = !active || m_dataSet->RecNo() <= 1;
    const bool atLast = !active || m_dataSet->RecNo() >= m_dataSet->RecordCount();
    m_buttons[0]->setEnabled(!atFirst);
    m_buttons[1]->setEnabled(!atFirst);
    m_buttons[2]->setEnabled(!atLast);
    m_buttons[3]->setEnabled(!atLast);
}

}  // namespace zd
