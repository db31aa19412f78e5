#pragma once

#include <QString>
#include <stdexcept>

namespace zd {

class CLocalQuery;

// A local value that no statement may carry (a number column holding a text that is no number,
// a text the quoting refuses): the record it belongs to is not sent.
class COnlineDegerHatasi : public std::runtime_error {
public:
    explicit COnlineDegerHatasi(const QString& column);
    const QString& Column() const { return m_column; }

private:
    QString m_column;
};

// The literals of the send's statements, from the current row's column of that name (NULL, and
// no current row, give NULL). A number is read as a number and written in the one SQL form,
// an integral one as an integer; text goes through the one quoting function.
QString OnlineMetin(const CLocalQuery& query, const QString& column);
QString OnlineSayi(const CLocalQuery& query, const QString& column);
QString OnlineTamsayi(const CLocalQuery& query, const QString& column);
QString OnlineUcOndalik(const CLocalQuery& query, const QString& column);
// As OnlineTamsayi, with 0 for a row that is not there or a NULL.
QString OnlineTamsayiYoksaSifir(const CLocalQuery& query, const QString& column);

// The same forms for a text in hand.
QString OnlineMetinOf(const QString& text, const QString& column);
QString OnlineSayiOf(const QString& text, const QString& column);
QString OnlineTamsayiOf(const QString& text, const QString& column);

} // namespace zd
