#pragma once

#include "handheld/core/handhelddialog.h"

class QLineEdit;

namespace zd {

// "Portu Seçin": the printer port of the settings proposed for a report; the salesman's
// text is handed to the caller and never written back.
class CPortEditDialog : public CHandheldDialog {
    Q_OBJECT
public:
    static constexpr int kTemplateId = 10048;
    static constexpr int kIdPort = 10184;

    explicit CPortEditDialog(QWidget* parent = nullptr);

    const QString& Port() const { return m_port; }

    // Takes the field's text, then OnOk.
    void accept() final;

protected:
    void OnInitDialog() override;
    // Closes the dialog with OK; a report that prints from the dialog itself stays open instead.
    virtual void OnOk();

private:
    QLineEdit* m_portEdit;
    QString m_port;
};

} // namespace zd
