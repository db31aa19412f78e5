#pragma once

#include <QApplication>
#include <QCheckBox>
#include <QLayout>

namespace zd {

// The wait cursor for as long as the work runs, however it ends.
class TWaitCursor {
public:
    TWaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~TWaitCursor() { QApplication::restoreOverrideCursor(); }
    TWaitCursor(const TWaitCursor&) = delete;
    TWaitCursor& operator=(const TWaitCursor&) = delete;
};

// A progress box of a step, hidden until the step starts.
inline QCheckBox* AddStepCheck(QLayout& layout, QWidget* parent, const char* name, const char* caption)
{
    auto* box = new QCheckBox(QString::fromUtf8(caption), parent);
    box->setObjectName(QLatin1String(name));
    box->setEnabled(false);
    box->hide();
    layout.addWidget(box);
    return box;
}

// Shows the step's box, empty while it runs and ticked when done, and lets the screen follow.
inline void ShowStep(QCheckBox* box, bool done)
{
    box->setChecked(done);
    box->show();
    QApplication::processEvents();
}

}  // namespace zd
