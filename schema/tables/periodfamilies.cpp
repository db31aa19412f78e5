/*
 * Supplies the column lists that several period table groups derive their tables from. The
 * voucher, bank and carpet lists are put together in a nameless TableDef, used only for its
 * editing methods, and handed out as plain Columns. The caller then gives them a table name and
 * any further columns.
 */
#include "schema/tables/periodfamilies.h"

#include "schema/tables/documentfamilies.h"

#include <stdexcept>

namespace zd::schema {

TableDef& MoveAfter(TableDef& table, const QString& column, const QString& after)
{
    // Both names are checked before anything changes, so a failed move leaves the table as it was.
    for (const QString& name : {column, after}) {
        if (table.IndexOf(name) < 0)
            throw std::logic_error(QStringLiteral("%1: no column %2").arg(table.Name(), name).toStdString());
    }
    // Copied, because Find points into the column list and Remove would invalidate that pointer.
    // InsertAfter looks up the target again after the removal has shifted the indexes, so the two
    // names must differ.
    const ColumnDef moved = *table.Find(column);
    table.Remove({column});
    table.InsertAfter(after, {moved});
    return table;
}

Columns SpecialCodes()
{
    return {
        Text("OZELKOD1", 20),
        Text("OZELKOD2", 20),
        Text("OZELKOD3", 20),
        Text("OZELKOD4", 20),
        Text("OZELKOD5", 20),
    };
}

namespace {

// Bookkeeping columns the voucher and bank headers carry after their special codes.
Columns RecordColumns()
{
    return {DateTime("KAYITTARIHI"), Int("DELETED"), Int("YIL"), Int("AY"), Int("KARTNO")};
}

} // namespace

TableDef DocumentHeaderTable(const QString& name, const Columns& tail)
{
    return TableDef(name, DocumentHeaderColumns()).Append(tail);
}

Columns VoucherHeaderColumns()
{
    // Ten columns here, five special codes, five record columns and four more make 24; KARTNO,
    // which the lines refer to, ends up at index 19.
    TableDef header(QString(),
        {
            AutoInc("ID"),
            Text("ACIKLAMA", 64),
            Text("BELGENO", 32),
            DateTime("TARIH"),
            Int("CARIID"),
            Int("PERSONELID"),
            Int("DOVIZID"),
            Decimal("KUR"),
            Decimal("TUTARI"),
            Decimal("CARIDOVIZTUTARI"),
        });
    return header.Append(SpecialCodes())
        .Append(RecordColumns())
        .Append({
            Int("SENDSERVER"),
            Int("ENTEGRE"),
            Int("KASA"),
            Memo("NOTLAR"),
        })
        .Cols();
}

Columns VoucherLineColumns()
{
    return {
        AutoInc("ID"),
        Int("BASLIKID"),
        Text("PORTFOYNO", 16),
        Text("ACIKLAMA", 64),
        DateTime("VADE"),
        Decimal("TUTAR"),
        Int("DOVIZID"),
        Decimal("KUR"),
        Int("SIRANO"),
        Int("STATUS"),
        Int("ISLEM"),
        Int("EVRAKID"),
    };
}

Columns BankHeaderColumns()
{
    // The same build as the voucher header with 6 + 5 + 5 + 2 = 18 columns.
    TableDef header(QString(),
        {
            AutoInc("ID"),
            Text("ACIKLAMA", 64),
            Text("BELGENO", 32),
            DateTime("TARIH"),
            Int("BANKAID"),
            Decimal("TUTARI"),
        });
    return header.Append(SpecialCodes())
        .Append(RecordColumns())
        .Append({
            Memo("NOTLAR"),
            Decimal("BASLIKKURU"),
        })
        .Cols();
}

Columns CarpetLineColumns()
{
    TableDef line(QString(), DocumentLineColumns());
    // RENKID has to move first, since the inserts below use it as their anchor. The result reads
    // BIRIMID, KALITEID, EBATID, RENKID, DESENID; the six added columns bring 35 to 41.
    MoveAfter(line, "RENKID", "BIRIMID");
    line.InsertBefore("RENKID", {Int("KALITEID"), Int("EBATID")})
        .InsertAfter("RENKID", {Int("DESENID")})
        .InsertAfter("SERINO", {Decimal("M2"), Decimal("UZUNLUK"), Int("OYMALI")});
    MoveAfter(line, "BEDENID", "BOBINADET");
    return line.Cols();
}

} // namespace zd::schema
