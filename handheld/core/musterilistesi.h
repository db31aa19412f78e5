#pragma once

#include "handheld/core/handhelddialog.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

class QLineEdit;

namespace zd {

class CListeKontrol;

// The route's customers as "Müşteriler Listesi" shows them: per customer its visits, title,
// balance, sales, returns, purchases, collections and overall balance, and the overall total.
struct CMusteriListesi {
    struct Satir {
        QStringList cells;
        int dbind = 0;
    };
    QList<Satir> rows; // the table's last row first
    QString toplam;
};
CMusteriListesi ReadMusteriListesi();

// "Müşteriler Listesi": the customers of the route with their figures; "Bilgi" opens the card.
class CMusteriListesiDialog : public CHandheldDialog {
    Q_OBJECT
public:
    static constexpr int kTemplateId = 10017;
    static constexpr int kMenuCommand = 32820;
    static constexpr int kIdListe = 10285;
    static constexpr int kIdToplam = 10097;
    static constexpr int kIdBilgi = 10156;

    explicit CMusteriListesiDialog(QWidget* parent = nullptr);

    CListeKontrol* Liste() const { return m_liste; }
    // Opens the card of the selected customer; nothing without a selection.
    void Bilgi();

protected:
    void OnInitDialog() override;

private:
    CListeKontrol* m_liste;
    QLineEdit* m_toplam;
};

// "Müşteri Kart Detayları": the contact and tax data of one customer of the route, read only;
// without a customer the fields stay empty.
class CMusteriDetayDialog : public CHandheldDialog {
    Q_OBJECT
public:
    static constexpr int kTemplateId = 10016;
    static constexpr int kIdUnvani = 10185;
    static constexpr int kIdTelefon = 10192;
    static constexpr int kIdAdres = 10199;
    static constexpr int kIdVergiDairesi = 10202;
    static constexpr int kIdVergiNosu = 10203;
    static constexpr int kIdEmail = 10207;
    static constexpr int kIdWeb = 10210;

    explicit CMusteriDetayDialog(std::optional<int> dbind = std::nullopt, QWidget* parent = nullptr);

protected:
    void OnInitDialog() override;

private:
    std::optional<int> m_dbind;
};

} // namespace zd
