/*
 * Defines the tables for banks and for the cash, wires, transfers and portfolio documents that
 * pass through them. A movement is split into a header table and a line table, save
 * TBLBANKAGELIRGIDER, which keeps the whole entry in one row. Small builders supply the repeated
 * column sets, and BankTables calls them and returns the finished list. A change in a builder
 * therefore reaches each table made with it.
 */
#include "schema/tables/periodfamilies.h"
#include "schema/tables/tablegroups.h"

namespace zd::schema {

namespace {

// The columns come whole from BankHeaderColumns, so a change there shows up in all eight header
// tables built below, the exported ones included.
TableDef BankHeader(const QString& name)
{
    return TableDef(name, BankHeaderColumns());
}

// Wire transfers and transfers between bank accounts carry the export flag.
TableDef ExportedBankHeader(const QString& name)
{
    // ENTEGRE goes behind the shared columns, which keep the positions they have in a plain
    // header.
    return BankHeader(name).Append({Int("ENTEGRE")});
}

// Lines that move money to or from one account, cash box or bank account.
TableDef ReferenceLine(const QString& name, const QString& reference)
{
    // The caller names the third column: KASAID for cash, CARIID for wires, BANKAID for transfers
    // between banks. The amount is TUTAR here but TUTARI in DocumentLine, so a query written for
    // one kind of line does not fit the other.
    return TableDef(name,
        {
            AutoInc("ID"),
            Int("BASLIKID"),
            Int(reference),
            Decimal("TUTAR"),
            Text("ACIKLAMA", 64),
            Decimal("KUR"),
        });
}

// Lines that carry a portfolio document.
TableDef DocumentLine(const QString& name)
{
    return TableDef(name,
        {
            AutoInc("ID"),
            Int("BASLIKID"),
            Int("ISLEM"),
            Int("EVRAKID"),
            Text("ACIKLAMA", 64),
            Int("SIRANO"),
            Int("OLDSTATUS"),
            Decimal("KUR"),
            Decimal("TUTARI"),
        });
}

} // namespace

QList<TableDef> BankTables()
{
    TableDef paymentLines = DocumentLine("TBLBANKAODEMEDETAY");
    // MoveAfter changes the named table in place, so its result can be dropped. The order becomes
    // ID, BASLIKID, ISLEM, EVRAKID, TUTARI, ACIKLAMA, SIRANO, OLDSTATUS, KUR, while the other two
    // document line tables keep TUTARI last.
    MoveAfter(paymentLines, "TUTARI", "EVRAKID");

    return {
        TableDef("TBLBANKALAR",
            {
                AutoInc("ID"),
                Text("BANKAKODU", 16),
                Text("BANKAADI", 32),
                Text("MUDUR", 50),
                Text("MUDURCEPTEL", 20),
                Text("YETKILI", 50),
                Text("TELEFON", 20),
                Text("FAX", 20),
                Text("HESAPNO", 50),
                Int("DOVIZID"),
                Text("KOD1", 20),
                Text("KOD2", 20),
                Text("KOD3", 20),
                Text("KOD4", 20),
                Text("KOD5", 20),
                Int("KOMISYON"),
                Memo("ADRES"),
                Text("SUBE", 32),
                Int("DELETED"),
                DateTime("KAYITTARIHI"),
                Int("KARTNO"),
                Memo("ISLEMUYARISI"),
                Memo("UYARIACIKLAMA"),
                Text("IBANNO", 64),
                Text("YETKILI2", 50),
                Text("SEHIR", 50),
            }),
        BankHeader("TBLBANKANAKITGIRIS"),
        ReferenceLine("TBLBANKANAKITGIRISDETAY", "KASAID"),
        BankHeader("TBLBANKANAKITCIKIS"),
        ReferenceLine("TBLBANKANAKITCIKISDETAY", "KASAID"),
        ExportedBankHeader("TBLBANKAGELENHAVALE"),
        ReferenceLine("TBLBANKAGELENHAVALEDETAY", "CARIID"),
        ExportedBankHeader("TBLBANKAGIDENHAVALE"),
        ReferenceLine("TBLBANKAGIDENHAVALEDETAY", "CARIID"),
        BankHeader("TBLBANKATAHSILAT"),
        DocumentLine("TBLBANKATAHSILATDETAY"),
        BankHeader("TBLBANKAODEME"),
        paymentLines,
        ExportedBankHeader("TBLBANKAVIRMAN"),
        ReferenceLine("TBLBANKAVIRMANDETAY", "BANKAID"),
        BankHeader("TBLBANKATAKAS"),
        DocumentLine("TBLBANKATAKASDETAY"),
        TableDef("TBLBANKAGELIRGIDER",
            {
                AutoInc("ID"),
                DateTime("TARIH"),
                Int("BANKAID"),
                Int("ISLEM"),
                Decimal("TUTAR"),
                Text("ACIKLAMA", 64),
            }),
    };
}

} // namespace zd::schema
