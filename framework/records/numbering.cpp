/*
 * Finds the next document and card numbers and holds them with a row in a reservation table until
 * they are released. The next number is one more than the highest among stored records and
 * reservations, so finding and reserving belong in one transaction; ReserveNewDocument and
 * ReserveNewCard do both, while GetNextBelgeNo and GetNextID only propose a number. Writes pass
 * through WriteInScope, which commits or shows the error box and answers false. Document numbers
 * travel as quoted SQL literals, not as plain text.
 */
#include "framework/records/numbering.h"

#include "framework/data/basedatamod.h"
#include "framework/data/basetable.h"
#include "framework/messages/messages.h"
#include "framework/records/attachments.h"
#include "framework/records/sqlnames.h"
#include "framework/records/usertable.h"
#include "platform/text/sqltext.h"

#include <QRegularExpression>
#include <limits>
#include <optional>

namespace zd {
namespace {

// A minimum width: shorter serials are padded with zeros, longer ones are kept whole.
constexpr int kSerialWidth = 7;

// A text is all digits when nothing is left after taking every digit out; the same text on
// every server, unlike LIKE '[0-9]' or GLOB.
QString WithoutDigits(const QString& expression)
{
    // Wraps ten REPLACE calls around each other, one for each digit: 'A12' leaves 'A' and '12'
    // leaves ''.
    QString text = expression;
    for (char d = '0'; d <= '9'; ++d) text = QStringLiteral("REPLACE(%1,'%2','')").arg(text, QChar(d));
    return text;
}

// One more than the highest numeric tail after the first prefixLength characters of column,
// 0 taken when none; a tail holding anything but digits is skipped (CASE keeps the server
// from converting it before the test).
QString NextTailExpression(const TBaseTable& builder, const QString& column, int prefixLength)
{
    // SUBSTRING counts from 1, so after a prefix of one character the tail starts at 2: B0000041
    // gives 0000041, which counts as 41 and makes the next number 42.
    const QString tail = QStringLiteral("SUBSTRING(%1, %2, 1000)").arg(column).arg(prefixLength + 1);
    // DECIMAL(38, 0) holds far more digits than a 64-bit integer, so an overlong stored number
    // does not break the query here; CheckedNext judges the result.
    const QString highest = QStringLiteral("MAX(CASE WHEN %1 <> '' AND %2 = '' THEN CAST(%1 AS DECIMAL(38, 0)) END)")
                                .arg(tail, WithoutDigits(tail));
    // The NULL has to be replaced before the addition, because NULL + 1 stays NULL. Without a
    // usable row the result is 1.
    return builder.WithIsNull(highest, QStringLiteral("0")) + QStringLiteral(" + 1");
}

const QString kBelgeReserveFailure = QStringLiteral("İşlem Nosu Reserve Edilemedi");
const QString kBelgeReleaseFailure = QStringLiteral("Reserve Edilen İşlem Nosu Silinemedi");
const QString kKartReserveFailure = QStringLiteral("Kart Nosu Reserve Edilemedi");
const QString kKartReleaseFailure = QStringLiteral("Reserve Edilen Kart Nosu Silinemedi");

QString ServerMessage(const std::exception& e)
{
    if (const auto* db = dynamic_cast<const DbError*>(&e)) return db->Message();
    return QString::fromUtf8(e.what());
}

// The next number as the server computed it; one a stored number pushed beyond what the
// type counts to is refused rather than wrapped into a negative number.
qint64 CheckedNext(const QVariant& value, qint64 limit)
{
    bool numeric = false;
    // Compared as double because the value may exceed qint64. The largest qint64 rounds up to 2 to
    // the power of 63 as a double, which >= refuses; for int the limit is exact, so 2147483647
    // itself is refused too.
    const double next = value.toDouble(&numeric);
    if (numeric && (next < 0 || next >= double(limit)))
        throw DbError(QStringLiteral("Sıradaki numara çok büyük: %1\r\nKayıtlı numaraları kontrol edin")
                          .arg(value.toString()));
    return value.toLongLong();
}

}  // namespace

// Some modules share the prefix of another: 46 uses that of 12, and 63 that of 13. TNumbering
// applies this only when it reads the prefix; reservations stay under the module's own number.
int NumberingModule(int module)
{
    switch (module) {
    case 46: return 12;
    case 47: return 14;
    case 48: return 43;
    case 63: return 13;
    case 64: return 15;
    case 68: return 44;
    default: return module;
    }
}

// Prefix B and 42 give 'B0000042' including the quotes, and 12345678 gives 'B12345678'. The result
// goes into SQL as it is and must not be quoted again.
QString BelgeNoLiteral(const QString& prefix, qint64 number)
{
    return QuotedStr(prefix + QString::number(number).rightJustified(kSerialWidth, u'0'));
}

TNumbering::TNumbering(TBaseDataModule& dataModule, const TBaseTable& builder) : m_dm(dataModule), m_builder(builder) {}

QString TNumbering::ReadPrefix(int module, TQuery* query)
{
    const QString b = QuotedStr(QStringLiteral("B"));
    // Two defaults are nested: the inner one covers a row whose BASLIK is NULL, the outer one a
    // module without a row, where the whole subselect is NULL.
    const QString sql = QStringLiteral("SELECT %1 AS BASLIK")
                            .arg(m_builder.WithIsNull(QStringLiteral("(Select %1 from TBLBELGEBASLIKLARI WHERE MODULID = %2)")
                                                          .arg(m_builder.WithIsNull(QStringLiteral("BASLIK"), b))
                                                          .arg(NumberingModule(module)),
                                                      b));
    const QString prefix = m_dm.GetDBValue(sql, query).toString();
    // A stored empty text is not NULL and passes both defaults, so it is replaced here.
    return prefix.isEmpty() ? QStringLiteral("B") : prefix;
}

qint64 TNumbering::NextSerial(int module, const QString& prefix, const QString& table, const QString& column,
                              TQuery* query)
{
    const int length = int(prefix.size());
    // Prefix B also matches BA0000007, but the tail A0000007 is not all digits, so the tail
    // expression skips it and the two series do not disturb each other.
    const QString pattern = QuotedLikePattern(prefix, LikeMatch::StartsWith);
    // Each half yields its own highest number plus one, and the outer MAX takes the larger: with
    // B0000041 stored and B0000042 reserved the halves give 42 and 43, so 43 is next. The
    // reservations are limited to this module.
    const QString sql =
        QStringLiteral("SELECT MAX(N) AS N FROM (SELECT %1 AS N FROM %2%3 WHERE %4 LIKE %5 UNION ALL "
                       "SELECT %6 AS N FROM IDRESERV%3 WHERE BELGENO LIKE %5 AND MODULID = %7) AS A")
            .arg(NextTailExpression(m_builder, column, length), table, m_builder.WithReadLock(), column, pattern,
                 NextTailExpression(m_builder, QStringLiteral("BELGENO"), length), QString::number(module));
    return CheckedNext(m_dm.GetDBValue(sql, query), std::numeric_limits<qint64>::max());
}

// Cuts TAKIPNO at the prefix length without comparing the prefix itself. A text no longer than the
// prefix has an empty tail and is skipped.
qint64 TNumbering::NextTakipNo(int prefixLength)
{
    const QString sql = QStringLiteral("SELECT %1 AS N FROM TBLALFATHAREKET WHERE TAKIPNO <> ''")
                            .arg(NextTailExpression(m_builder, QStringLiteral("TAKIPNO"), prefixLength));
    return CheckedNext(m_dm.GetDBValue(sql), std::numeric_limits<qint64>::max());
}

QString TNumbering::GetNextBelgeNo(int module, const QString& table, const QString& column, TQuery* dataset)
{
    CheckSqlName(table);
    CheckSqlName(column);
    TQuery* query = dataset ? dataset : &m_dm.tempQuery();
    const QString prefix = ReadPrefix(module, query);
    qint64 next = NextSerial(module, prefix, table, column, query);
    // Module 89 also counts the TAKIPNO values and takes the higher result, so the number lies
    // above both series.
    if (module == 89) next = std::max(next, NextTakipNo(int(prefix.size())));
    // Closes the query that was used, including one the caller passed in.
    m_dm.closeQ(query);
    return BelgeNoLiteral(prefix, next);
}

// table1 holds the reservations and is filtered by module; table2 holds the records and is
// searched whole. With 17 as the highest record and 18 reserved the result is 19, and with both
// empty it is 1.
int TNumbering::GetNextID(const QString& table2, const QString& column, int module, const QString& table1)
{
    CheckSqlName(table2);
    CheckSqlName(column);
    CheckSqlName(table1);
    const QString highest = m_builder.WithIsNull(QStringLiteral("MAX(%1)").arg(column), QStringLiteral("0"));
    const QString sql = QStringLiteral("SELECT MAX(K) + 1 AS K FROM (SELECT %1 AS K FROM %2%3 WHERE MODULID = %4 "
                                       "UNION ALL SELECT %1 AS K FROM %5%3) AS A")
                            .arg(highest, table1, m_builder.WithReadLock(), QString::number(module), table2);
    // CheckedNext has refused anything from the int limit upwards, so the cast loses nothing.
    return int(CheckedNext(m_dm.GetDBValue(sql), std::numeric_limits<int>::max()));
}

QString TNumbering::ReservationInsert(const QString& reserveTable, const QString& numberColumn,
                                      const QString& moduleColumn, int number, int module,
                                      const QString& belgeNoLiteral) const
{
    CheckSqlName(reserveTable);
    CheckSqlName(numberColumn);
    CheckSqlName(moduleColumn);
    // A null text means a reservation without a document number. An empty but non-null text is not
    // the same: it goes on to the check below and throws.
    if (belgeNoLiteral.isNull())
        return QStringLiteral("INSERT INTO %1(%2,%3) VALUES(%4,%5)")
            .arg(reserveTable, numberColumn, moduleColumn)
            .arg(number)
            .arg(module);
    // The literal enters the statement as it is: only one well-formed quoted text is taken.
    static const QRegularExpression literal(QRegularExpression::anchoredPattern(QStringLiteral("'([^']|'')*'")));
    // An apostrophe inside the quotes must be doubled: 'A''1' is taken, 'A'1' is refused.
    if (!literal.match(belgeNoLiteral).hasMatch())
        throw DbError(QStringLiteral("Geçersiz belge numarası: %1").arg(belgeNoLiteral));
    // The literal is filled in last, so a percent sign with a digit in it is not mistaken for a
    // marker by a later arg.
    return QStringLiteral("INSERT INTO %1(%2,%3, BELGENO) VALUES(%4,%5,%6)")
        .arg(reserveTable, numberColumn, moduleColumn)
        .arg(number)
        .arg(module)
        .arg(belgeNoLiteral);
}

// Number and module together identify the reservation, as ReservationInsert wrote them. If it is
// gone already, the statement simply matches no row.
QString TNumbering::ReservationDelete(const QString& reserveTable, const QString& numberColumn,
                                      const QString& moduleColumn, int number, int module) const
{
    CheckSqlName(reserveTable);
    CheckSqlName(numberColumn);
    CheckSqlName(moduleColumn);
    return QStringLiteral("DELETE FROM %1 WHERE %2 = %3 AND %4 = %5")
        .arg(reserveTable, numberColumn)
        .arg(number)
        .arg(moduleColumn)
        .arg(module);
}

bool TNumbering::WriteInScope(const QString& failureText, const std::function<void()>& read,
                              const std::function<void(Connection&)>& write)
{
    Connection& conn = m_dm.conn();
    std::optional<TransactionScope> scope;
    // With a read step the transaction starts before it, so that read and write share it. This
    // part is outside the try: an exception from read reaches the caller, while one from the write
    // or the commit becomes the error box and false.
    if (read) {
        scope.emplace(conn);
        read();
    }
    try {
        if (!scope) scope.emplace(conn);
        write(conn);
        scope->Commit();
        return true;
    } catch (const std::exception& e) {
        ShowErrorBox(QStringLiteral("Hata"), failureText + QStringLiteral("\r\n") + ServerMessage(e));
        return false;
    }
}

// The number was found earlier, so there is no read step. belgeNoLiteral must have the quoted form
// that GetNextBelgeNo returns.
bool TNumbering::ReserveBelgeNo(int module, const QString& numberColumn, const QString& belgeNoLiteral, int number,
                                const QString& reserveTable, const QString& moduleColumn)
{
    return WriteInScope(kBelgeReserveFailure, {}, [&](Connection& conn) {
        conn.Execute(ReservationInsert(reserveTable, numberColumn, moduleColumn, number, module, belgeNoLiteral));
    });
}

bool TNumbering::ReleaseBelgeNo(int number, int module, const QString& reserveTable, const QString& moduleColumn,
                                const QString& numberColumn)
{
    return WriteInScope(kBelgeReleaseFailure, {}, [&](Connection& conn) {
        conn.Execute(ReservationDelete(reserveTable, numberColumn, moduleColumn, number, module));
    });
}

bool TNumbering::ReserveKartNo(const QString& numberColumn, const QString& moduleColumn, int module, int number,
                               const QString& reserveTable)
{
    return WriteInScope(kKartReserveFailure, {}, [&](Connection& conn) {
        // The null text makes ReservationInsert leave BELGENO out, as a card has only its number.
        conn.Execute(ReservationInsert(reserveTable, numberColumn, moduleColumn, number, module, QString()));
    });
}

bool TNumbering::ReleaseKartNo(const QString& numberColumn, const QString& moduleColumn, int module, int number,
                               const QString& reserveTable)
{
    return WriteInScope(kKartReleaseFailure, {}, [&](Connection& conn) {
        conn.Execute(ReservationDelete(reserveTable, numberColumn, moduleColumn, number, module));
    });
}

TNewDocumentNumber TNumbering::ReserveNewDocument(int module, const QString& headerTable)
{
    TNewDocumentNumber taken;
    WriteInScope(
        kBelgeReserveFailure,
        [&] {
            // Both numbers are read in the transaction that also inserts the reservation. belgeNo
            // comes back as a literal, which is the form ReservationInsert expects.
            taken.belgeNo = GetNextBelgeNo(module, headerTable, QStringLiteral("BELGENO"));
            // The header table goes first and IDRESERV last; swapped, the module filter would fall
            // on the header table instead of the reservations.
            taken.kartNo = GetNextID(headerTable, QStringLiteral("KARTNO"), module, QStringLiteral("IDRESERV"));
        },
        [&](Connection& conn) {
            conn.Execute(ReservationInsert(QStringLiteral("IDRESERV"), QStringLiteral("KARTNO"),
                                           QStringLiteral("MODULID"), taken.kartNo, module, taken.belgeNo));
        });
    return taken;
}

int TNumbering::ReserveNewCard(int module, const QString& cardTable)
{
    int kartNo = 0;
    WriteInScope(
        kKartReserveFailure,
        [&] { kartNo = GetNextID(cardTable, QStringLiteral("KARTNO"), module, QStringLiteral("IDRESERV")); },
        [&](Connection& conn) {
            conn.Execute(ReservationInsert(QStringLiteral("IDRESERV"), QStringLiteral("KARTNO"),
                                           QStringLiteral("MODULID"), kartNo, module, QString()));
        });
    return kartNo;
}

// Gives up a new card's number. The reservation goes in any case; attachments and user table rows
// go only if no card with that number was saved.
bool TNumbering::ReleaseNewCard(int module, int kartNo, const QString& cardTable, const QString& belgeTable)
{
    // Attaching comes before the transaction, and its failure does not stop the release: the error
    // is shown, the flag stays false and only the attachments are left alone.
    bool withAttachments = false;
    try {
        withAttachments = !belgeTable.isEmpty() && AttachBelgeDatabase(m_dm, belgeTable);
    } catch (const std::exception& e) {
        ShowErrorBox(QStringLiteral("Hata"), kKartReleaseFailure + QStringLiteral("\r\n") + ServerMessage(e));
    }
    return WriteInScope(kKartReleaseFailure, {}, [&](Connection& conn) {
        CheckSqlName(cardTable);
        conn.Execute(ReservationDelete(QStringLiteral("IDRESERV"), QStringLiteral("KARTNO"), QStringLiteral("MODULID"),
                                       kartNo, module));
        const ResultSet saved =
            conn.Fetch(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE KARTNO = %2").arg(cardTable).arg(kartNo));
        // A saved card keeps its attachments and user table rows. Returning here leaves only the
        // write step, so WriteInScope still commits the deleted reservation.
        if (!saved.rows.empty() && saved.rows.front().value(0).toInt() > 0) return;
        if (withAttachments) DeleteAttachments(conn, belgeTable, module, kartNo);
        DeleteUserTableRows(m_dm, cardTable, kartNo);
    });
}

}  // namespace zd
