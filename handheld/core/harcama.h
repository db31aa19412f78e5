#pragma once

#include "handheld/core/handhelddialog.h"

#include <QSet>

class QComboBox;
class QDateEdit;
class QLineEdit;
class QPushButton;

namespace zd {

class CListeKontrol;
class CSayiEdit;

// "Harcama Detayları": one road expense with its date, kind and amount.
class CHarcamaDialog : public CHandheldDialog {
    Q_OBJECT
public:
    static constexpr int kTemplateId = 10014;
    static constexpr int kMenuCommand = 2147;
    static constexpr int kIdTarih = 10255;
    static constexpr int kIdAciklama = 10262;
    static constexpr int kIdTutar = 10078;

    explicit CHarcamaDialog(QWidget* parent = nullptr);

    void accept() override;

protected:
    void OnInitDialog() override;

private:
    void Kaydet();

    QDateEdit* m_tarih;
    QComboBox* m_aciklama;
    CSayiEdit* m_tutar;
};

// "Harcamalar Listesi": the expenses, the last first, with their total; those not sent online
// may be deleted when SILME allows it.
class CHarcamalarDialog : public CHandheldDialog {
    Q_OBJECT
public:
    static constexpr int kTemplateId = 10015;
    static constexpr int kMenuCommand = 32797;
    static constexpr int kIdListe = 10258;
    static constexpr int kIdToplam = 10120;
    static constexpr int kIdSil = 10153;

    explicit CHarcamalarDialog(QWidget* parent = nullptr);

    CListeKontrol* Liste() const { return m_liste; }
    void Fill();
    void Sil();

protected:
    void OnInitDialog() override;

private:
    CListeKontrol* m_liste;
    QLineEdit* m_toplam;
    QPushButton* m_sil;
    QSet<int> m_gonderilenler; // IDs of the listed expenses sent online
};

} // namespace zd
