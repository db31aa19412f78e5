#pragma once

#include <QList>
#include <QMap>
#include <QPair>
#include <QString>
#include <stdexcept>

namespace zd {

class Connection;
class TBaseTable;

// The voucher lines that follow a document's state: the collection lines that brought a
// received document in, or the payment lines that issued an own document or endorsed a
// received one.
enum class TDurumIzi { Giris, Cikis };

// A save refused because a document it moves is no longer in a state the window counted on.
class TEvrakDurumuDegismis : public std::runtime_error {
public:
    explicit TEvrakDurumuDegismis(const QString& portfoyNo);
    const QString& PortfoyNo() const { return m_portfoyNo; }
    static QString Title();
    QString Text() const;

private:
    QString m_portfoyNo;
};

// The one way portfolio documents change state in a save: every document is checked first,
// under the transaction's lock, against the states the window expects it in; only then do
// the moves run, in the order given, each carrying the new state to the lines of its trail.
// Line kinds as the voucher lines': 1 and 9 received cheques, 2 and 10 received bonds, 4 own
// cheques, 5 own bonds, 3 card vouchers, 6 own card payments. Runs inside the caller's
// transaction scope.
class TPortfoyDurumlari {
public:
    // The document must be in one of the states at the save; given again, in one of both.
    void Bekle(int islem, int evrakId, const QList<int>& durumlar);
    // Then it goes to the state together with the lines of the trail.
    void Tasi(int islem, int evrakId, int durum, TDurumIzi iz);
    bool IsEmpty() const { return m_beklenen.isEmpty() && m_tasimalar.isEmpty(); }

    // Raises TEvrakDurumuDegismis before writing anything when a check fails.
    void Uygula(Connection& conn, const TBaseTable& table) const;

private:
    struct Tasima {
        int islem;
        int evrakId;
        int durum;
        TDurumIzi iz;
    };
    QMap<QPair<QString, int>, QList<int>> m_beklenen;
    QList<Tasima> m_tasimalar;
};

}  // namespace zd
