/*
 * Gives the handheld dialogs one shared life cycle. The constructor names and titles the dialog,
 * and the first show event fits it to the screen, installs the Enter filter on the children and
 * then calls OnInitDialog, where a derived dialog loads its data. SetViewMode works on the
 * children that exist when it is called, while m_viewMode also covers save buttons registered
 * later. SaveAllOrNothing wraps a derived dialog's database writes and turns a database error into
 * a message and a false result.
 */
#include "handheld/core/handhelddialog.h"

#include "handheld/core/deviceprofile.h"
#include "handheld/core/localdatabaseerror.h"
#include "handheld/core/localtransaction.h"
#include "handheld/core/messagesink.h"

#include <QAbstractSpinBox>
#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTextEdit>
#include <QVBoxLayout>

namespace zd {

namespace {

// These two captions are also search keys: SetViewMode finds the button to rename by comparing its
// text, so a cancel button captioned in any other way keeps its caption.
const QString kIptal = QStringLiteral("İptal");
const QString kKapat = QStringLiteral("Kapat");

bool IsInput(const QWidget* widget)
{
    // Date and number fields need no entry of their own when they derive from a listed class;
    // QDateEdit, for one, is a QAbstractSpinBox.
    return qobject_cast<const QLineEdit*>(widget) || qobject_cast<const QComboBox*>(widget)
        || qobject_cast<const QAbstractSpinBox*>(widget) || qobject_cast<const QCheckBox*>(widget)
        || qobject_cast<const QRadioButton*>(widget) || qobject_cast<const QTextEdit*>(widget)
        || qobject_cast<const QPlainTextEdit*>(widget);
}

} // namespace

CHandheldDialog::CHandheldDialog(int templateId, const QString& caption, QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QString::number(templateId));
    setWindowTitle(caption);
}

QWidget* CHandheldDialog::CreateOkCancelButtons()
{
    auto* row = new QWidget(this);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* ok = AddControl(kIdOk, new QPushButton(QStringLiteral("Tamam"), row));
    auto* cancel = AddControl(kIdCancel, new QPushButton(kIptal, row));
    layout->addWidget(ok);
    layout->addWidget(cancel);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    AddSaveButton(ok);
    return row;
}

void CHandheldDialog::AddSaveButton(QAbstractButton* button)
{
    m_saveButtons.append(button);
    // Covers a button registered after SetViewMode(true): it starts hidden like the earlier ones.
    button->setVisible(!m_viewMode);
}

void CHandheldDialog::LayOutList(QWidget* list, const QList<QAbstractButton*>& buttons, const QString& totalCaption,
                                 QLineEdit* total)
{
    // Installs the dialog's top-level layout. A widget takes just one, so a dialog calls this once
    // and sets no other layout itself.
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(3, 3, 3, 3);
    layout->setSpacing(3);
    layout->addWidget(list, 1);
    if (total) {
        total->setReadOnly(true);
        total->setAlignment(Qt::AlignRight);
        auto* line = new QHBoxLayout;
        line->addWidget(new QLabel(totalCaption, this));
        line->addWidget(total, 1);
        layout->addLayout(line);
    }
    auto* row = new QHBoxLayout;
    row->setSpacing(2);
    for (QAbstractButton* button : buttons) {
        // Ignored drops the captions' width hints, so a long caption cannot push the row wider
        // than the screen.
        button->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
        row->addWidget(button);
    }
    layout->addLayout(row);
}

bool CHandheldDialog::SaveAllOrNothing(const QString& what, const std::function<void()>& save)
{
    try {
        CLocalTransaction transaction;
        save();
        // Reached only when save() returned normally; an exception leaves the scope uncommitted.
        // Errors other than CLocalDatabaseError pass on to the caller.
        transaction.Commit();
        return true;
    } catch (const CLocalDatabaseError&) {
        // the error has been shown; the user learns that nothing of the save stayed
    }
    HandheldMessage(what + QStringLiteral(" kaydedilemedi. Hiçbir değişiklik yazılmadı."), CMessageButtons::Ok,
                    HandheldCaption(), this);
    return false;
}

void CHandheldDialog::SetViewMode(bool viewMode)
{
    m_viewMode = viewMode;
    for (QWidget* widget : findChildren<QWidget*>()) {
        if (IsInput(widget))
            widget->setEnabled(!viewMode);
    }
    for (QAbstractButton* button : m_saveButtons)
        button->setVisible(!viewMode);
    for (QPushButton* button : findChildren<QPushButton*>()) {
        if (button->text() == (viewMode ? kIptal : kKapat))
            button->setText(viewMode ? kKapat : kIptal);
    }
}

void CHandheldDialog::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (m_initialised)
        return;
    // Set before OnInitDialog runs, so a show event raised during initialisation cannot start it
    // again.
    m_initialised = true;
    FitDialogToScreen(this);
    // Runs before OnInitDialog, so widgets created there do not get the Enter filter.
    WatchEnterKey();
    OnInitDialog();
}

void CHandheldDialog::WatchEnterKey()
{
    for (QWidget* widget : findChildren<QWidget*>()) {
        widget->installEventFilter(this);
        if (auto* button = qobject_cast<QPushButton*>(widget)) {
            button->setAutoDefault(false);
            button->setDefault(false);
        }
    }
    installEventFilter(this);
}

bool CHandheldDialog::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            // Returning true after the move swallows the key, so QDialog never gets it and cannot
            // press a button.
            focusNextChild();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace zd
