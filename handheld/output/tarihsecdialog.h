#pragma once

#include "handheld/core/handhelddialog.h"

#include <QDateTime>

class QDateEdit;

namespace zd {

// "Tarihleri Seçin": the first and the last date of a report, both today to begin with.
class CTarihSecDialog : public CHandheldDialog {
    Q_OBJECT
public:
    static constexpr int kTemplateId = 10036;
    static constexpr int kIdIlkTarih = 10138;
    static constexpr int kIdSonTarih = 10143;

    explicit CTarihSecDialog(QWidget* parent = nullptr);

    const QDateTime& IlkTarih() const { return m_ilk; }
    const QDateTime& SonTarih() const { return m_son; }

    // Takes the pickers' dates; the times stay those of the opening.
    void accept() override;

private:
    QDateEdit* m_ilkEdit;
    QDateEdit* m_sonEdit;
    QDateTime m_ilk;
    QDateTime m_son;
};

} // namespace zd
