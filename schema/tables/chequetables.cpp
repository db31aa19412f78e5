/*
 * Defines the tables for cheques, bonds and card slips, once as received and once as the firm's
 * own, plus the table of credit cards. The received tables are written out in full, and the own
 * tables are derived from them by renaming and then dropping or replacing a column. A column added
 * to a received table therefore reaches its own counterpart without further work.
 */
#include "schema/tables/tablegroups.h"

namespace zd::schema {

namespace {

// A part payment keeps its fraction, as on bonds.
TableDef ReceivedCheques()
{
    // BANKA is the bank's name as text and BANKAID a separate number. CIROEDEN is the column
    // OwnDocuments removes, which leaves 19 of these 20 columns in TBLSAHSICEK.
    return TableDef("TBLCEKGIRIS",
        {
            AutoInc("ID"),
            Int("BASLIKID"),
            Text("BANKA", 32),
            Text("SUBE", 32),
            Text("HESAPNO", 32),
            Text("BELGENO", 32),
            Text("PORTFOYNO", 32),
            Text("KESIDEYERI", 32),
            Text("KESIDEEDEN", 32),
            Decimal("TUTARI"),
            DateTime("VADE"),
            DateTime("KESIDETARIHI"),
            Decimal("KUR"),
            Int("DOVIZID"),
            Int("STATUS"),
            DateTime("KAYITTARIHI"),
            Int("SIRANO"),
            Decimal("ODENEN"),
            Int("BANKAID"),
            Text("CIROEDEN", 32),
        });
}

TableDef ReceivedBonds()
{
    // TCKIMLIKNO comes just before CIROEDEN, so it is the last column of TBLSAHSISENET.
    return TableDef("TBLSENETGIRIS",
        {
            AutoInc("ID"),
            Int("BASLIKID"),
            Text("KESIDEYERI", 32),
            Text("KESIDEEDEN", 32),
            DateTime("KESIDETARIHI"),
            Text("SEHIR", 32),
            Text("VERGIDAIRESI", 32),
            Text("VERGINOSU", 32),
            Text("BELGENO", 32),
            Text("PORTFOYNO", 32),
            Memo("ADRES1"),
            Memo("ADRES2"),
            Decimal("TUTARI"),
            DateTime("VADE"),
            Decimal("KUR"),
            Int("DOVIZID"),
            Int("STATUS"),
            DateTime("KAYITTARIHI"),
            Int("SIRANO"),
            Decimal("ODENEN"),
            Text("TCKIMLIKNO", 32),
            Text("CIROEDEN", 32),
        });
}

TableDef ReceivedCards()
{
    // BANKA is a number here, unlike on cheques. There is no CIROEDEN to drop, which is why the
    // own card table is not made through OwnDocuments.
    return TableDef("TBLVISAGIRIS",
        {
            AutoInc("ID"),
            Int("BASLIKID"),
            Text("PORTFOYNO", 32),
            Int("BANKA"),
            Text("KARTADI", 32),
            Text("KARTNOSU", 32),
            Text("BELGENO", 32),
            Text("ONAYKODU", 32),
            DateTime("SONKULLANMATARIHI"),
            DateTime("ISLEMTARIHI"),
            Decimal("TUTARI"),
            Int("TAKSITSAYISI"),
            Int("STATUS"),
            DateTime("KAYITTARIHI"),
            Int("SIRANO"),
        });
}

// The editors save an own document by copying the work table built from the received
// table, less the endorser: each own table is its received table without CIROEDEN.
TableDef OwnDocuments(TableDef received, const QString& name)
{
    // The table arrives by value, so renaming and removing touch only this copy.
    return received.Renamed(name).Remove({"CIROEDEN"});
}

} // namespace

QList<TableDef> ChequeTables()
{
    // Each own table starts from a fresh call of the received builder. For TBLSAHSIVISA, BANKA
    // changes from Int to 32 characters of text, so the two card tables cannot be read with the
    // same type for that column.
    return {
        ReceivedCheques(),
        OwnDocuments(ReceivedCheques(), "TBLSAHSICEK"),
        ReceivedBonds(),
        OwnDocuments(ReceivedBonds(), "TBLSAHSISENET"),
        ReceivedCards(),
        ReceivedCards().Renamed("TBLSAHSIVISA").Replace("BANKA", Text("BANKA", 32)),
        TableDef("TBLKREDIKARTLARI",
            {
                AutoInc("ID"),
                Text("ACIKLAMA", 48),
                Text("KARTNO", 25),
                Int("HESAPKESIMTARIHI"),
                Int("SONODEMETARIHI"),
                Decimal("KARTLIMITI"),
                Text("KARTSAHIBI", 32),
                Text("KARTADI", 32),
                Int("BANKAID"),
            }),
    };
}

} // namespace zd::schema
