/*
 * Fills a group box with check or radio buttons made from a list of texts. SetItems asks the
 * derived class for each button through MakeButton and forwards its toggles as Changed, so
 * listeners hear of clicks and of changes made in code alike. The button list's order is what item
 * indexes refer to.
 */
#include "platform/ui/groupbuttons.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QRadioButton>
#include <QVBoxLayout>

namespace zd {

TGroupButtons::TGroupButtons(QWidget* parent) : QGroupBox(parent)
{
    new QVBoxLayout(this);
}

void TGroupButtons::SetItems(const QStringList& items)
{
    // Deleting a button also takes it out of the layout and its QButtonGroup, so neither needs
    // clearing.
    qDeleteAll(m_buttons);
    m_buttons.clear();
    for (const QString& text : items) {
        QAbstractButton* button = MakeButton(text);
        connect(button, &QAbstractButton::toggled, this, &TGroupButtons::Changed);
        layout()->addWidget(button);
        m_buttons << button;
    }
    emit Changed();
}

QStringList TGroupButtons::Items() const
{
    QStringList items;
    for (const QAbstractButton* button : m_buttons)
        items << button->text();
    return items;
}

TcxCheckGroup::TcxCheckGroup(QWidget* parent) : TGroupButtons(parent) {}

QAbstractButton* TcxCheckGroup::MakeButton(const QString& text)
{
    return new QCheckBox(text, this);
}

int TcxCheckGroup::Checked() const
{
    quint32 mask = 0;
    bool any = false;
    for (int i = 0; i < Count(); ++i) {
        if (!Buttons()[i]->isChecked())
            continue;
        any = true;
        // Items 0 and 2 give 2 + 8 = 10. Item 30 takes the sign bit, so the result can be
        // negative; bit 0 stays clear, so a mask never equals -1.
        if (i < 31)
            mask |= quint32(2) << i;
    }
    return any ? static_cast<int>(mask) : -1;
}

void TcxCheckGroup::SetItemChecked(int index, bool checked)
{
    if (QAbstractButton* button = Button(index))
        button->setChecked(checked);
}

TcxRadioGroup::TcxRadioGroup(QWidget* parent) : TGroupButtons(parent), m_group(new QButtonGroup(this)) {}

QAbstractButton* TcxRadioGroup::MakeButton(const QString& text)
{
    auto* button = new QRadioButton(text, this);
    m_group->addButton(button);
    return button;
}

int TcxRadioGroup::ItemIndex() const
{
    // With no checked button the search is for a null pointer, which the list does not hold,
    // giving -1.
    return static_cast<int>(Buttons().indexOf(m_group->checkedButton()));
}

void TcxRadioGroup::SetItemIndex(int index)
{
    if (QAbstractButton* button = Button(index)) {
        button->setChecked(true);
        return;
    }
    // an exclusive group keeps one button checked; let go of it to choose none
    if (QAbstractButton* checked = m_group->checkedButton()) {
        m_group->setExclusive(false);
        checked->setChecked(false);
        m_group->setExclusive(true);
    }
}

} // namespace zd
