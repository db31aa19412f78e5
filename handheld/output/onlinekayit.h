#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantList>

namespace zd {

// One statement for the server: columns with their literals, written as an insert of values or,
// where a value is a sub-select (the header just inserted), as an insert of a select.
class COnlineKomut {
public:
    explicit COnlineKomut(QString tablo);

    COnlineKomut& Deger(const QString& sutun, const QString& literal);
    QString Insert() const;       // "Insert Into T (A, B) Values (1, 'x')"
    QString InsertSelect() const; // "Insert Into T (A, B) Select 1, 'x'"

private:
    QString m_tablo;
    QStringList m_sutunlar;
    QStringList m_degerler;
};

// The server's ID of the header a line belongs to: the highest of its table, which the record's
// write lock makes the header just inserted.
QString SonBaslikId(const QString& tablo);

// A local update that marks a record as sent.
struct COnlineIsaret {
    QString sql;
    QVariantList parametreler;
};

// Everything one record sends, in one server transaction, and marks when it went through.
struct COnlineKayit {
    QString tablo; // the local table, part of the record's key
    QString id;    // the local ID
    QStringList komutlar;
    QList<COnlineIsaret> isaretler;
    int bekleme = 0;    // the pauses between its statements, taken after its commit (ms)
    QString hataliSutun; // a value no statement can carry: the record is not sent
};

// The record's key in ONLINEALINAN: the route file's send id, the table and the local ID; a file
// without a send id (empty or "0") keys by table, ID and a SHA-256 of the salesman code and the
// record's statements.
QString OnlineKayitAnahtari(const COnlineKayit& kayit, const QString& yuklemeId, const QString& plasiyer);

} // namespace zd
