#pragma once

#include "handheld/core/handhelddialog.h"
#include "handheld/core/rootkaydi.h"

#include <QString>
#include <QStringList>
#include <optional>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace zd {

// A customer found by its barcode in the customer table of a document type.
struct CRootMusterisi {
    int id = -1;
    QString firmaKodu;
    QString unvan;
};

// The highest route position among the table's customers that ROOT has a row for; 0 when none.
int VisitedRootSira(int faturaTipi);
// The customer with that barcode whose position (NULL as 0) is at most limit + 1.
std::optional<CRootMusterisi> FindRootMusterisi(int faturaTipi, const QString& barkod, int limit);
// The delivery addresses of the firm code, in Turkish order.
QStringList RootAdresleri(const QString& firmaKodu);
// ADRESID of that address of the firm code; 0 when there is none or it is NULL.
int RootAdresId(const QString& firmaKodu, const QString& adres);

// "Root Bilgileri": the customer identified by its scanned barcode, the vehicle's kilometre
// reading and the delivery address; in route order only the next customers are found.
class CRootBilgileriDialog : public CHandheldDialog {
    Q_OBJECT
public:
    static constexpr int kTemplateId = 10021;
    static constexpr int kIdMusteri = 10092;
    static constexpr int kIdKm = 10187;
    static constexpr int kIdAdres = 10086;
    static constexpr int kIdUnvan = 10095;
    static constexpr int kModeSerbest = 0;
    static constexpr int kModeRootSirasi = 1;
    static constexpr int kSerbestLimit = 1000000;

    explicit CRootBilgileriDialog(int mode = kModeRootSirasi, int faturaTipi = 0, QWidget* parent = nullptr);

    int Mode() const { return m_mode; }
    int Limit() const { return m_limit; }
    const QString& Unvan() const { return m_found.unvan; }
    const QString& Adres() const { return m_adres; }
    int Km() const { return m_km; }

    // Finds the customer of the barcode field and enables OK for it and a kilometre above 0.
    void RefreshMusteri();
    void FillAdresler();
    // Copies the choice into the record; a record without a found customer stays as it was.
    void FillRootKaydi(RootKaydi& root) const;

    void accept() override;

protected:
    void OnInitDialog() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    int TypedKm() const;

    int m_mode;
    int m_faturaTipi;
    int m_limit = 0;
    CRootMusterisi m_found;
    QString m_adres;
    int m_km = 0;
    QLineEdit* m_musteri;
    QLineEdit* m_kmEdit;
    QComboBox* m_adresler;
    QLabel* m_unvan;
    QPushButton* m_ok = nullptr;
};

// The route step: with ROOTAUY on, the dialog in route order, whose choice is written to ROOT
// when the owner saves; false when it was cancelled. Otherwise the customer step.
bool GetRootBilgileri(RootKaydi& root);
// The customer step: with SILME bit 16, or without a settings row, the dialog in free mode;
// cancelled, the record has no customer and the answer is false. Otherwise true at once.
bool GetRootMusteri(RootKaydi& root);
// One ROOT row for a record that is to be written; nothing otherwise.
void WriteRootKaydi(RootKaydi root);
// ROOTAUY's text: on when it holds "null" or its value is 1.
bool IsRootAuyOn(const QString& rootAuy);

} // namespace zd
