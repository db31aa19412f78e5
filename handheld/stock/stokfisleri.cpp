/*
 * Moves voucher lines between SayimSatiri lists and the local database. The loaders join each
 * saved row to unit and stock tables to recover names and ids. The savers replace or add rows
 * inside a CLocalTransaction, and their writes count once Commit is reached. Two of them also
 * maintain the vehicle's own tables, Stok and BIRIMLEREX, by copying from the full lists
 * TumStoklar and TUMBIRIMLEREX. Those copies use column lists worked out at run time, so they
 * cover whatever columns both tables share.
 */
#include "handheld/stock/stokfisleri.h"

#include "handheld/core/combotext.h"
#include "handheld/core/localdatabase.h"
#include "handheld/core/localtransaction.h"
#include "handheld/core/settings.h"
#include "handheld/core/utilities.h"

#include <QHash>
#include <QSet>

namespace zd {

namespace {

// Voucher quantities are rounded to three decimals; CarryStock rounds the Stok quantities to four.
constexpr int kMiktarDecimals = 3;
constexpr int kStokMiktarDecimals = 4;

// NULL becomes -1, the same mark SayimSatiri uses for an unknown stock or unit row.
int DbindOf(const CLocalQuery& query, int column)
{
    return query.IsNull(column) ? -1 : TextAsInt(query.GetText(column));
}

QStringList ColumnsOf(const QString& table)
{
    QStringList columns;
    CLocalQuery query = LocalDatabase().ExecQuery(QStringLiteral("Select name From pragma_table_info(?)"), {table});
    for (; !query.Eof(); query.NextRow())
        columns.append(query.GetText(0));
    return columns;
}

// The columns of `target` that `source` has too, but the excluded ones, joined for a statement.
QString SharedColumns(const QString& target, const QString& source, const QStringList& excluded = {})
{
    const QStringList sourceColumns = ColumnsOf(source);
    QStringList shared;
    // Names are compared without regard to case, as SQLite does. The joined text serves as both
    // the insert list and the select list, so the columns line up whatever their order in either
    // table.
    for (const QString& column : ColumnsOf(target)) {
        if (sourceColumns.contains(column, Qt::CaseInsensitive) && !excluded.contains(column, Qt::CaseInsensitive))
            shared.append(column);
    }
    return shared.join(QStringLiteral(", "));
}

// The vehicle carries the stock, refreshed from the full list with the voucher's quantity: in
// the row it has (its ID stays what the day's documents refer to), else in a new row. False
// when the full list does not know the stock.
bool CarryStock(const QString& columns, const QString& dbind, double miktar)
{
    CLocalDatabase& db = LocalDatabase();
    const double value = RoundToDigits(miktar, kStokMiktarDecimals);
    // The columns passed in must leave out Miktar and Yukleme, which are set separately here.
    // Without the Exists test, a stock missing from the full list would have its shared columns
    // overwritten with NULL. A count of zero means there was no row to refresh, and the insert
    // below is tried.
    if (db.ExecDML(QStringLiteral("Update Stok Set (%1) = (Select %1 From TumStoklar t Where t.DBIND = Stok.DBIND "
                                  "Order By t.ID Limit 1), Miktar = ?, Yukleme = ? "
                                  "Where DBIND = ? And Exists (Select 1 From TumStoklar t Where t.DBIND = Stok.DBIND)")
                       .arg(columns),
                   {value, value, dbind})
        > 0)
        return true;
    return db.ExecDML(QStringLiteral("Insert Into Stok (%1, Miktar, Yukleme) Select %1, ?, ? From TumStoklar "
                                     "Where DBIND = ? Order By ID")
                          .arg(columns),
                      {value, value, dbind})
           > 0;
}

void DropStocksNotCarried(const QSet<int>& carried)
{
    QList<int> ids;
    {
        // The ids are collected first and the query ends with this block, so rows are not deleted
        // while it is still stepping through Stok.
        CLocalQuery query = LocalDatabase().ExecQuery(QStringLiteral("Select ID, DBIND From Stok"));
        for (; !query.Eof(); query.NextRow()) {
            // A row without DBIND cannot belong to a voucher product and goes as well.
            if (query.IsNull(1) || !carried.contains(DbindOf(query, 1)))
                ids.append(query.GetInt(0));
        }
    }
    for (int id : ids)
        LocalDatabase().ExecDML(QStringLiteral("Delete From Stok Where ID = ?"), {id});
}

// The vehicle gets the stock and its unit rows from the full lists when it does not carry it yet.
class CYeniStoklar {
public:
    // The column lists are read once here and reused by each Carry call. ID is left out so that
    // copied rows get an ID of their own in the vehicle's tables.
    CYeniStoklar()
        : m_stokColumns(SharedColumns(QStringLiteral("Stok"), QStringLiteral("TumStoklar"), {QStringLiteral("ID")}))
        , m_birimColumns(SharedColumns(QStringLiteral("BIRIMLEREX"), QStringLiteral("TUMBIRIMLEREX"), {QStringLiteral("ID")}))
    {
    }

    void Carry(const QString& dbind) const
    {
        CLocalDatabase& db = LocalDatabase();
        // For a stock already carried nothing is copied, not even its unit rows.
        if (db.ExecQuery(QStringLiteral("Select Count(*) From STOK Where DBIND = ?"), {dbind}).GetInt(0) > 0)
            return;
        db.ExecDML(QStringLiteral("Insert Into Stok (%1) Select %1 From TumStoklar Where DBIND = ? Order By ID Limit 1")
                       .arg(m_stokColumns),
                   {dbind});
        db.ExecDML(QStringLiteral("Insert Into BIRIMLEREX (%1) Select %1 From TUMBIRIMLEREX Where STOKNO = ? Order By ID")
                       .arg(m_birimColumns),
                   {dbind});
    }

private:
    QString m_stokColumns;
    QString m_birimColumns;
};

} // namespace

QStringList DigerDepolar()
{
    QStringList depolar;
    const std::optional<int> aracDeposu = AyarIntOfRow(CAyar::DepoId);
    CLocalQuery query = LocalDatabase().ExecQuery(QStringLiteral("Select DEPOADI, DBIND From DEPOLAR"));
    for (; !query.Eof(); query.NextRow()) {
        // When the setting is absent the optional is empty and compares unequal to any number, so
        // all warehouses are listed. One without DBIND is listed too.
        if (query.IsNull(1) || query.GetInt(1) != aracDeposu)
            depolar.append(query.GetText(0));
    }
    return SortedComboTexts(depolar);
}

bool KaydetYuklemeIrsaliyesi(const QString& cikisDepo, const QList<SayimSatiri>& satirlar)
{
    CLocalTransaction transaction;
    CLocalDatabase& db = LocalDatabase();
    // The header is inserted from a select, so an unknown warehouse name inserts no row and the
    // count of 0 reports it. Of several warehouses with the name, the one with the lowest ID is
    // used.
    if (db.ExecDML(QStringLiteral("Insert Into YUKLEMEBASLIK (CIKISDEPO, TARIH) Select DBIND, ? From DEPOLAR "
                                  "Where DepoAdi = ? Order By ID Limit 1"),
                   {GetDateTimeText(), cikisDepo})
        == 0)
        return false;
    // The highest ID is taken as that of the header just inserted, so nothing may insert another
    // header in between.
    const int baslikId = db.ExecQuery(QStringLiteral("Select Max(ID) From YUKLEMEBASLIK")).GetInt(0);
    const CYeniStoklar yeniStoklar;
    for (const SayimSatiri& satir : satirlar) {
        const QString dbind = QString::number(satir.StokID);
        // This must precede the updates: a product new to the vehicle has no Stok row yet for its
        // loaded quantity to land in.
        yeniStoklar.Carry(dbind);
        const double miktar = RoundToDigits(satir.Miktar, kMiktarDecimals);
        // Coalesce is needed because NULL plus a number stays NULL. From NULL, a line of 12 gives
        // 12 and a further line of 5 gives 17.
        db.ExecDML(QStringLiteral("Update Stok Set Yukleme = Coalesce(Yukleme, 0) + ? Where DBIND = ?"), {miktar, dbind});
        db.ExecDML(QStringLiteral("Update TumStoklar Set Yukleme = Coalesce(Yukleme, 0) + ? Where DBIND = ?"),
                   {miktar, dbind});
        // A line without barcode is of the stock's base unit.
        db.ExecDML(QStringLiteral(
                       "Insert Into YUKLEMEDETAY (BASLIKID, BIRIMEXID, MIKTAR, KOLIADEDI) Values (?, (Select u.DBIND "
                       "From TUMBIRIMLEREX u Where Case When ? <> '' Then u.BARCODE = ? Else u.STOKNO = ? And "
                       "u.BIRIMADI = (Select s.BIRIMI From TumStoklar s Where s.DBIND = ? Order By s.ID Limit 1) End "
                       "Order By u.ID Limit 1), ?, 1)"),
                   {baslikId, satir.Barkod, satir.Barkod, dbind, dbind, miktar});
    }
    transaction.Commit();
    return true;
}

QList<SayimSatiri> LoadDepoHareket()
{
    QList<SayimSatiri> satirlar;
    // The join picks one unit row by its ID, so duplicate DBIND values in TUMBIRIMLEREX cannot
    // multiply a voucher line. As a left join it also keeps lines whose unit row is unknown.
    CLocalQuery query = LocalDatabase().ExecQuery(QStringLiteral(
        "Select d.BIRIMEXID, d.MIKTAR, u.BARCODE, u.STOKNO, "
        "(Select s.Cinsi From TumStoklar s Where s.DBIND = u.STOKNO Order By s.ID Limit 1) "
        "From HAREKETDETAY d Left Join TUMBIRIMLEREX u "
        "On u.ID = (Select x.ID From TUMBIRIMLEREX x Where x.DBIND = d.BIRIMEXID Order By x.ID Limit 1) "
        "Order By d.ID"));
    for (; !query.Eof(); query.NextRow()) {
        SayimSatiri satir;
        satir.BirimExID = query.GetInt(0, -1);
        // Later readings raise Miktar alone, so KayitliMiktar keeps the saved amount.
        satir.Miktar = satir.KayitliMiktar = query.GetFloat(1);
        satir.Barkod = query.GetText(2);
        satir.StokID = DbindOf(query, 3);
        satir.Cinsi = query.GetText(4);
        satirlar.append(satir);
    }
    return satirlar;
}

void KaydetDepoHareket(const QList<SayimSatiri>& satirlar)
{
    CLocalTransaction transaction;
    CLocalDatabase& db = LocalDatabase();
    // The previous voucher is removed whole, since the list passed in already holds its lines
    // along with the new readings.
    db.ExecDML(QStringLiteral("Delete From HAREKETBASLIK"));
    db.ExecDML(QStringLiteral("Delete From HAREKETDETAY"));
    db.ExecDML(QStringLiteral("Insert Into HAREKETBASLIK (GIRISDEPO, CIKISDEPO, ISLEM) Values (?, 1, 0)"),
               {AyarIntOfRow(CAyar::DepoId).value_or(1)});
    const int baslikId = db.ExecQuery(QStringLiteral("Select Max(ID) From HAREKETBASLIK")).GetInt(0);

    QList<int> stoklar; // in the order of their first line
    QHash<int, double> miktarlar; // the last line's quantity
    for (const SayimSatiri& satir : satirlar) {
        db.ExecDML(QStringLiteral("Insert Into HAREKETDETAY (BASLIKID, BIRIMEXID, MIKTAR, KOLIADEDI) Values (?, ?, ?, 1)"),
                   {baslikId, satir.BirimExID, RoundToDigits(satir.Miktar, kMiktarDecimals)});
        // A line of unknown stock stays in the voucher's details but has no part in the vehicle's
        // stock.
        if (satir.StokID == -1)
            continue;
        if (!miktarlar.contains(satir.StokID))
            stoklar.append(satir.StokID);
        // Assigned, not added. Lines of stock 7 with 10, stock 9 with 4 and stock 7 with 6 give
        // the order 7, 9 and the quantities 6 and 4.
        miktarlar[satir.StokID] = satir.Miktar;
    }

    const QString columns = SharedColumns(QStringLiteral("Stok"), QStringLiteral("TumStoklar"),
                                          {QStringLiteral("ID"), QStringLiteral("Miktar"), QStringLiteral("Yukleme")});
    QSet<int> carried;
    for (int stokId : stoklar) {
        if (CarryStock(columns, QString::number(stokId), miktarlar.value(stokId)))
            carried.insert(stokId);
    }
    // Stocks unknown to the full list are not in the set, so their old rows go too; an empty
    // voucher empties Stok. This has to come before the unit rows are rebuilt, because they are
    // selected by what Stok then holds.
    DropStocksNotCarried(carried);

    // ID is copied here, unlike in CYeniStoklar, because BIRIMLEREX is emptied first.
    const QString birimColumns = SharedColumns(QStringLiteral("BIRIMLEREX"), QStringLiteral("TUMBIRIMLEREX"));
    db.ExecDML(QStringLiteral("Delete From BIRIMLEREX"));
    db.ExecDML(QStringLiteral("Insert Into BIRIMLEREX (%1) Select %1 From TUMBIRIMLEREX "
                              "Where STOKNO In (Select DBIND From Stok) Order By ID")
                   .arg(birimColumns));
    transaction.Commit();
}

QList<SayimSatiri> LoadSayim()
{
    QList<SayimSatiri> satirlar;
    // The test for an empty barcode keeps such a line from matching a unit row whose barcode is
    // empty as well.
    CLocalQuery query = LocalDatabase().ExecQuery(QStringLiteral(
        "Select c.BARKOD, c.ADET, u.STOKNO, u.DBIND, "
        "(Select s.Cinsi From Stok s Where s.DBIND = u.STOKNO Order By s.ID Limit 1) "
        "From SAYIM c Left Join BIRIMLEREX u "
        "On c.BARKOD <> '' And u.ID = (Select x.ID From BIRIMLEREX x Where x.BARCODE = c.BARKOD Order By x.ID Limit 1) "
        "Order By c.ID"));
    for (; !query.Eof(); query.NextRow()) {
        SayimSatiri satir;
        satir.Barkod = query.GetText(0);
        satir.Miktar = query.GetFloat(1);
        satir.StokID = DbindOf(query, 2);
        satir.BirimExID = DbindOf(query, 3);
        satir.Cinsi = query.GetText(4);
        satirlar.append(satir);
    }
    return satirlar;
}

void KaydetSayim(const QList<SayimSatiri>& satirlar)
{
    CLocalTransaction transaction;
    LocalDatabase().ExecDML(QStringLiteral("Delete From SAYIM"));
    for (const SayimSatiri& satir : satirlar) {
        // Stock and name are not stored; LoadSayim finds them again through the barcode.
        LocalDatabase().ExecDML(QStringLiteral("Insert Into SAYIM (BARKOD, ADET) Values (?, ?)"),
                                {satir.Barkod, RoundToDigits(satir.Miktar, kMiktarDecimals)});
    }
    transaction.Commit();
}

QList<SayimSatiri> LoadTalep()
{
    QList<SayimSatiri> satirlar;
    CLocalQuery query = LocalDatabase().ExecQuery(QStringLiteral(
        "Select t.BARKOD, t.MIKTAR, t.STOKID, "
        "(Select s.Cinsi From TumStoklar s Where s.DBIND = t.STOKID Order By s.ID Limit 1) "
        "From Talep t Order By t.ID"));
    for (; !query.Eof(); query.NextRow()) {
        SayimSatiri satir;
        satir.Barkod = query.GetText(0);
        satir.Miktar = satir.KayitliMiktar = query.GetFloat(1);
        // The stock is stored in the row itself, so no unit table is needed and BirimExID stays
        // -1.
        satir.StokID = query.GetInt(2, -1);
        satir.Cinsi = query.GetText(3);
        satirlar.append(satir);
    }
    return satirlar;
}

void KaydetTalep(const QList<SayimSatiri>& satirlar)
{
    CLocalTransaction transaction;
    // The table is rewritten from the list, so a row deleted on screen disappears here, and an
    // empty list leaves the table empty.
    LocalDatabase().ExecDML(QStringLiteral("Delete From Talep"));
    for (const SayimSatiri& satir : satirlar) {
        LocalDatabase().ExecDML(
            QStringLiteral("Insert Into Talep (STOKID, MIKTAR, BARKOD, KOLIADEDI) Values (?, ?, ?, 1)"),
            {satir.StokID, RoundToDigits(satir.Miktar, kMiktarDecimals), satir.Barkod});
    }
    transaction.Commit();
}

} // namespace zd
