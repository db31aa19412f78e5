#pragma once

#include "handheld/core/handhelddialog.h"
#include "handheld/sales/faturasatiri.h"

#include <QList>

class QComboBox;
class QLabel;
class QPushButton;

namespace zd {

class CListeKontrol;

// "Yük Teslim Fişi": goods chosen line by line and delivered from the vehicle to another
// warehouse.
class CYukTeslimDialog : public CHandheldDialog {
    Q_OBJECT
public:
    static constexpr int kTemplateId = 106;
    static constexpr int kIdGirisDepo = 10129;
    static constexpr int kIdListe = 10204;
    static constexpr int kIdToplam = 10152;
    static constexpr int kIdUrunSec = 10208;
    static constexpr int kIdSatirSil = 10211;

    explicit CYukTeslimDialog(QWidget* parent = nullptr);

    const QList<FaturaSatiri>& Satirlar() const { return m_satirlar; }
    CListeKontrol* Liste() const { return m_liste; }

    void UrunSec();
    void SatirSil();
    // Saves and closes; without a warehouse, or on a failure, nothing is written and the rows stay.
    void accept() override;
    // Asks first when rows would be lost.
    void reject() override;

protected:
    void OnInitDialog() override;

private:
    // The piece counter, and "Tamam" only with rows.
    void ShowToplam();

    QList<FaturaSatiri> m_satirlar; // one per list row, in order
    int m_parcaSayisi = 0;
    QComboBox* m_girisDepo;
    CListeKontrol* m_liste;
    QLabel* m_toplam;
    QPushButton* m_ok = nullptr;
};

} // namespace zd
