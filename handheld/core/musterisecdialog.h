#pragma once

#include "handheld/core/handhelddialog.h"

#include <QString>

class QComboBox;

namespace zd {

// "Müşteriyi Seçin": one customer, by title, of those with assigned documents (mode 1), with
// account movements (mode 2) or of all customers; gives the customer's DBIND.
class CMusteriSecDialog : public CHandheldDialog {
    Q_OBJECT
public:
    static constexpr int kTemplateId = 10028;
    static constexpr int kIdMusteri = 10068;
    static constexpr int kIdSec = 4040;
    static constexpr int kModeZimmet = 1;
    static constexpr int kModeCariHareket = 2;

    explicit CMusteriSecDialog(int mode = kModeCariHareket, QWidget* parent = nullptr);

    void SetMode(int mode) { m_mode = mode; }
    int Mode() const { return m_mode; }
    // The chosen customer's DBIND after "Tamam"; empty when none was chosen.
    const QString& Sonuc() const { return m_sonuc; }

    // Opens the customer search and selects the customer it took; none selected when the
    // list does not hold it.
    void Sec();

    void accept() override;

protected:
    void OnInitDialog() override;

private:
    void Fill();

    int m_mode;
    QString m_sonuc;
    QComboBox* m_musteri;
};

// Runs the picker in the mode; true after "Tamam", with the DBIND (empty when none).
bool RunMusteriSec(int mode, QString& dbind, QWidget* parent = nullptr);

} // namespace zd
