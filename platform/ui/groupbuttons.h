#pragma once

#include <QGroupBox>
#include <QList>
#include <QStringList>

class QAbstractButton;
class QButtonGroup;

namespace zd {

// A group box holding one button per item, top to bottom.
class TGroupButtons : public QGroupBox {
    Q_OBJECT
public:
    // Replaces the items; empty texts are items too.
    void SetItems(const QStringList& items);
    QStringList Items() const;
    int Count() const { return static_cast<int>(m_buttons.size()); }
    QAbstractButton* Button(int index) const { return m_buttons.value(index, nullptr); }

signals:
    void Changed();

protected:
    explicit TGroupButtons(QWidget* parent);
    virtual QAbstractButton* MakeButton(const QString& text) = 0;
    const QList<QAbstractButton*>& Buttons() const { return m_buttons; }

private:
    QList<QAbstractButton*> m_buttons;
};

// Check boxes whose state is read as one mask.
class TcxCheckGroup : public TGroupButtons {
    Q_OBJECT
public:
    explicit TcxCheckGroup(QWidget* parent = nullptr);
    // -1 when nothing is checked, else bit i+1 set for each checked item i (items from 31
    // on have no bit in the 32-bit mask).
    int Checked() const;
    void SetItemChecked(int index, bool checked);

protected:
    QAbstractButton* MakeButton(const QString& text) override;
};

// Radio buttons of which at most one is chosen.
class TcxRadioGroup : public TGroupButtons {
    Q_OBJECT
public:
    explicit TcxRadioGroup(QWidget* parent = nullptr);
    int ItemIndex() const; // -1: none chosen
    void SetItemIndex(int index); // out of range: none chosen

protected:
    QAbstractButton* MakeButton(const QString& text) override;

private:
    QButtonGroup* m_group;
};

} // namespace zd
