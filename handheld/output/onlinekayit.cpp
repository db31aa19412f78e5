/*
 * Builds the SQL text of a record's statements and the key that identifies the record on the
 * server. Literals are inserted as given, so callers must quote and format them first.
 */
#include "handheld/output/onlinekayit.h"

#include <QCryptographicHash>

namespace zd {

COnlineKomut::COnlineKomut(QString tablo)
    : m_tablo(std::move(tablo))
{
}

COnlineKomut& COnlineKomut::Deger(const QString& sutun, const QString& literal)
{
    m_sutunlar.append(sutun);
    m_degerler.append(literal);
    return *this;
}

QString COnlineKomut::Insert() const
{
    // One arg() call takes all three texts, so a "%2" inside a literal is not replaced.
    return QStringLiteral("Insert Into %1 (%2) Values (%3)")
        .arg(m_tablo, m_sutunlar.join(QStringLiteral(", ")), m_degerler.join(QStringLiteral(", ")));
}

QString COnlineKomut::InsertSelect() const
{
    return QStringLiteral("Insert Into %1 (%2) Select %3")
        .arg(m_tablo, m_sutunlar.join(QStringLiteral(", ")), m_degerler.join(QStringLiteral(", ")));
}

QString SonBaslikId(const QString& tablo)
{
    return QStringLiteral("(Select Max(ID) From %1)").arg(tablo);
}

QString OnlineKayitAnahtari(const COnlineKayit& kayit, const QString& yuklemeId, const QString& plasiyer)
{
    const QString id = yuklemeId.trimmed();
    // Send id 57, table Fatura and local ID 12 give "57/Fatura/12".
    if (!id.isEmpty() && id != QLatin1String("0"))
        return QStringLiteral("%1/%2/%3").arg(id, kayit.tablo, kayit.id);
    QCryptographicHash hash(QCryptographicHash::Sha256);
    hash.addData(plasiyer.toUtf8());
    for (const QString& komut : kayit.komutlar) {
        // The separator keeps "ab" + "c" from hashing like "a" + "bc".
        hash.addData(QByteArrayView("\n", 1));
        hash.addData(komut.toUtf8());
    }
    return QStringLiteral("%1/%2/%3").arg(kayit.tablo, kayit.id, QString::fromLatin1(hash.result().toHex()));
}

} // namespace zd
