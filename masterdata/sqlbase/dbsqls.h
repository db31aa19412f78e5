#pragma once

#include <QObject>
#include <QString>

namespace zd {

class TBaseTable;
class TQuery;

// The account, stock and bank statements shared by the lists, reports and scripts: each
// Create rebuilds and opens the caller's query, each Calc adds the running balance to the
// fetched rows. The main window hands out instances; the caller owns them.
class TSQLBase : public QObject {
    Q_OBJECT
public:
    virtual void CreateCariHesapQuery(TQuery& q, const QString& whereStr);
    virtual void CalcCariHesapDetay(TQuery& q);
    virtual void CreateStokDurumuQuery(TQuery& q, const QString& whereStr);
    virtual void CalcStokDurumu(TQuery& q);
    virtual void CreateBankaHareketQuery(TQuery& q, const QString& whereStr);
    virtual void CalcBankaHareketDetay(TQuery& q);
};

// True when a live card other than kartNo (empty for a new card) already carries the code.
bool CariKoduMevcut(const QString& code, const QString& kartNo);
bool StokKoduMevcut(const QString& code, const QString& kartNo);
bool BankaKoduMevcut(const QString& code, const QString& kartNo);
// The count text the checks run, hints written by the server's table builder.
QString KodSayimSql(const TBaseTable& builder, const QString& table, const QString& field, const QString& index,
                    const QString& code, const QString& kartNo);

// Closing rows of an invoice (islem -1 leaves that side out) plus those made by the document.
int GetFaturaKapatCount(int islem, int kapatBelgeTipi, int belgeNo);
// Lines of tableName under the header baslikId, narrowed by condition when given.
int GetDetayCount(const QString& tableName, int baslikId, const QString& condition);

// A column that carries its type in its alias on SQLite (whose expressions have none) and
// is rounded to decimals (unless -1) on the other servers.
QString TypedColumn(const QString& expr, const QString& alias, const QString& sqliteType, int decimals = -1);

// A balance as the statements show it: "1.234,56 B" debit, "A" credit, "0,00 -" even.
QString BakiyeToText(double value);
// "#,#0" on an integer field, "#,#0.#0" on a floating one; nothing when the query lacks it.
void SetNumericDisplayFormat(TQuery& q, const QString& fieldName);

}  // namespace zd
