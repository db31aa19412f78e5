/*
 * Turns protocol and campaign rules into SQL text and plain values without running a query itself.
 * The caller runs the text of ProtokolFiyatSQL and hands the row to ReadProtokolFiyati; the two
 * are tied by the aliases F, P and S with a level number from 1 to 4. The column lookups translate
 * the numbers stored in condition rows into column names.
 */
#include "documents/protokolkurallari.h"

#include "framework/data/basetable.h"
#include "platform/db/dataset.h"
#include "platform/db/field.h"
#include "platform/text/sqltext.h"

#include <cmath>

namespace zd {

namespace {

// The position in the list is the number stored in the condition rows, so entries must keep their
// places and new ones go at the end.
QString ColumnOf(std::initializer_list<const char*> columns, int fieldName)
{
    if (fieldName < 0 || fieldName >= int(columns.size()))
        return QString();
    return QLatin1String(columns.begin()[fieldName]);
}

// A column absent from the row reads as 0 instead of failing.
double Number(const TDataSet& row, const QString& name)
{
    const TField* field = row.FindField(name);
    return field ? field->AsFloat() : 0.0;
}

}  // namespace

// 0 gives FIRMAKODU, 13 gives ULKE, and 14 or -1 gives an empty name.
QString ProtokolCariKolonu(int fieldName)
{
    return ColumnOf({"FIRMAKODU", "FIRMAADI", "FIRMAUNVANI", "GRUPADI", "KOD1", "KOD2", "KOD3", "KOD4", "KOD5", "EMAIL",
                     "URL", "ILCE", "SEHIR", "ULKE"},
                    fieldName);
}

// Numbers 3 to 8 name the same columns as in the account list; 9 and above are empty here.
QString ProtokolStokKolonu(int fieldName)
{
    return ColumnOf({"STOKKODU", "CINSI", "ETKENMADDE", "GRUPADI", "KOD1", "KOD2", "KOD3", "KOD4", "KOD5"}, fieldName);
}

// Validity counts calendar days of today: the document's own date plays no part.
QString CariProtokolSQL(const TBaseTable& builder, int side)
{
    // The bracket opened by IN( is closed at the end of each server's condition below.
    const QString head = QStringLiteral("Select PROTOKOLID, FIELDNAME, OPERAND, VALUE from TBLPROTOKOLCARI WHERE PROTOKOLID IN(");
    const QString tip = QStringLiteral("Select ID FROM TBLPROTOKOLBASLIK WHERE  TIP = ") + QString::number(side) + QStringLiteral(" AND ");
    // Both sides lose their time of day through the dd.mm.yyyy text, so a protocol whose BITIS is
    // today holds until midnight.
    if (builder.ServerType() == ssMSSQL)
        return QStringLiteral("Set DateFormat DMY  ") + head + tip +
               QStringLiteral(" CONVERT(DATETIME, CONVERT(VARCHAR, BASLAMA, 104)) <= CONVERT(DATETIME, CONVERT(VARCHAR, "
                              "GETDATE(), 104)) AND  CONVERT(DATETIME, CONVERT(VARCHAR, BITIS, 104)) >= "
                              "CONVERT(DATETIME, CONVERT(VARCHAR, GETDATE(), 104)))");
    const QString today = builder.DateOf(builder.TodayString());
    return head + tip + builder.DateOf(QStringLiteral("BASLAMA")) + QStringLiteral(" <= ") + today + QStringLiteral(" AND ") +
           builder.DateOf(QStringLiteral("BITIS")) + QStringLiteral(" >= ") + today + QStringLiteral(") ORDER BY ID");
}

// With prefix SATIS, level 2 selects B.SATISFIYATI2 AS F2, B.SATISFIYATIPB2 AS P2 and the symbol
// as S2. The outer joins keep the row when a level has no matching currency, and localSymbol then
// stands in.
QString ProtokolFiyatSQL(const TBaseTable& builder, const QString& table, int rowId, int stokId, const QString& prefix,
                         const QString& localSymbol)
{
    QStringList columns{QStringLiteral("FIATTIP"), QStringLiteral("FIAT"), QStringLiteral("ISKONTO1"),
                        QStringLiteral("ISKONTO2"), QStringLiteral("ISKONTO3"), QStringLiteral("ISKONTO4"),
                        QStringLiteral("OPSIYONGUN")};
    QString joins;
    for (int n = 1; n <= 4; ++n) {
        const QString level = QString::number(n);
        const QString currency = QStringLiteral("B.") + prefix + QStringLiteral("FIYATIPB") + level;
        columns << QStringLiteral("B.") + prefix + QStringLiteral("FIYATI") + level + QStringLiteral(" AS F") + level
                << currency + QStringLiteral(" AS P") + level
                << builder.WithIsNull(QStringLiteral("D") + level + QStringLiteral(".SEMBOL"), QuotedStr(localSymbol)) +
                       QStringLiteral(" AS S") + level;
        joins += QStringLiteral(" LEFT OUTER JOIN TBLDOVIZLER D") + level + QStringLiteral(" ON D") + level +
                 QStringLiteral(".KARTNO = ") + currency;
    }
    // The two tables have no join condition between them; each is narrowed by its own key, the
    // unit through the stock's ANABIRIM.
    return QStringLiteral("Select ") + columns.join(QStringLiteral(", ")) + QStringLiteral(" From ") + table +
           QStringLiteral(" PS, TBLBIRIMLEREX B") + joins + QStringLiteral(" WHERE PS.ID = ") + QString::number(rowId) +
           QStringLiteral(" AND B.KARTNO = (SELECT ANABIRIM FROM TBLSTOKLAR WHERE KARTNO = ") + QString::number(stokId) +
           u')';
}

// 2.9 gives 2, 0 gives 1 and 7 gives 4.
int ProtokolFiyatSeviyesi(double fiat)
{
    const double whole = std::trunc(fiat);
    return whole < 1 ? 1 : whole > 4 ? 4 : int(whole);
}

TProtokolFiyati ReadProtokolFiyati(const TDataSet& row)
{
    TProtokolFiyati fiyati;
    for (int i = 0; i < 4; ++i)
        fiyati.iskonto[i] = Number(row, QStringLiteral("ISKONTO") + QString::number(i + 1));
    fiyati.opsiyonGun = int(Number(row, QStringLiteral("OPSIYONGUN")));
    const double fiat = Number(row, QStringLiteral("FIAT"));
    // A fixed FIAT of 12.5 is the price itself, with P1 and S1 as its currency. With another
    // FIATTIP, a FIAT of 3 selects F3, P3 and S3.
    const bool sabit = int(Number(row, QStringLiteral("FIATTIP"))) == 0;
    const QString level = QString::number(sabit ? 1 : ProtokolFiyatSeviyesi(fiat));
    fiyati.fiyat = sabit ? fiat : Number(row, QStringLiteral("F") + level);
    fiyati.dovizId = int(Number(row, QStringLiteral("P") + level));
    if (const TField* sembol = row.FindField(QStringLiteral("S") + level))
        fiyati.sembol = sembol->AsString();
    return fiyati;
}

// For 25 units, a trigger of 10 and a gift of 2, the trigger fits twice and the result is 4. The
// reach test uses the trigger with its fraction, so 10 units do not reach 10.5. Refusing a whole
// part below 1 also prevents a division by zero.
double KampanyaHediyeMiktari(double baseQuantity, double tetikMiktar, double hedefMiktar)
{
    const double tetik = std::trunc(tetikMiktar);
    if (tetik < 1 || tetikMiktar > baseQuantity)
        return -1;
    return std::trunc(std::trunc(baseQuantity) / tetik) * hedefMiktar;
}

}  // namespace zd
