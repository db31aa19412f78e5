#pragma once

#include <QDialog>
#include <QList>
#include <QString>
#include <functional>

class QAbstractButton;
class QLineEdit;
class QPushButton;

namespace zd {

// Base of every handheld dialog: fitted to the device screen when shown, Enter moves to the
// next field (and never presses a button), a view mode for stored records, and every control
// named by its resource id so that tests and later parts find it.
class CHandheldDialog : public QDialog {
    Q_OBJECT
public:
    static constexpr int kIdOk = 1;
    static constexpr int kIdCancel = 2;

    CHandheldDialog(int templateId, const QString& caption, QWidget* parent = nullptr);

    // Disables the inputs, hides the save buttons and renames "İptal" to "Kapat".
    void SetViewMode(bool viewMode);
    bool IsViewMode() const { return m_viewMode; }

    template <class T>
    T* Control(int id) const
    {
        return findChild<T*>(QString::number(id));
    }

protected:
    template <class T>
    T* AddControl(int id, T* control)
    {
        control->setObjectName(QString::number(id));
        return control;
    }
    // Buttons 1 "Tamam" (a save button, accepts) and 2 "İptal" (rejects), side by side.
    QWidget* CreateOkCancelButtons();
    void AddSaveButton(QAbstractButton* button);
    // The list dialogs' layout: the list over an optional total line (its caption and a
    // read-only field) over one row of buttons that share the screen's width.
    void LayOutList(QWidget* list, const QList<QAbstractButton*>& buttons, const QString& totalCaption = {},
                    QLineEdit* total = nullptr);

    // Runs the save in one transaction scope: all of it is written or, after a database error,
    // nothing, and the user reads "<what> kaydedilemedi. Hiçbir değişiklik yazılmadı.".
    bool SaveAllOrNothing(const QString& what, const std::function<void()>& save);

    // Runs once, the first time the dialog is shown, after it was fitted to the screen.
    virtual void OnInitDialog() {}

    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void WatchEnterKey();

    QList<QAbstractButton*> m_saveButtons;
    bool m_viewMode = false;
    bool m_initialised = false;
};

} // namespace zd
