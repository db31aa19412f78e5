/*
 * Prepares the period database and the main window that the bank tests run on, and gives them
 * helpers that work through the real editors. SetUp builds on the trade setup in a fixed order:
 * rows, then a new main window, then hooks, rights and clock, so a form opened by a test finds
 * them in place. SaveWire enters its lines through AddLine and calls the form's own save, so the
 * balances and log rows it leaves come from the document operations and not from inserts.
 */
#include "finance/bank/tests/bankafixture.h"

#include "framework/mainwindow/basemain.h"
#include "framework/operations/operationhooks.h"
#include "framework/operations/zdislemler.h"
#include "masterdata/sqlbase/deletions.h"
#include "platform/text/clock.h"
#include "schema/builder/dbschemaconnection.h"
#include "schema/builder/sqlitetables.h"
#include "schema/tables/tablegroups.h"
#include "schema/views/periodviews.h"

#include <QSet>

std::unique_ptr<zd::TBaseMainForm> MakeBankMain()
{
    return MakeOfficeMain([] { return std::unique_ptr<zd::TIslemler>(std::make_unique<zd::TZdIslemler>()); });
}

void BankaTest::FillBankData()
{
    zd::Connection& conn = Conn();
    zd::TDbSchemaConnection target(conn);
    zd::TSQLiteTables schema;
    zd::TSQLiteTable builder;
    QSet<QString> existing;
    // Names are compared in upper case, so a table that the trade setup created in other casing is
    // not created a second time.
    for (const QString& name : conn.TableNames())
        existing.insert(name.toUpper());
    QList<zd::schema::TableDef> tables = zd::schema::BankTables() + zd::schema::CashTables() +
                                         zd::schema::VoucherTables() + zd::schema::ChequeTables();
    for (const zd::schema::TableDef& table : zd::schema::ProtocolPersonnelTables())
        if (table.Name() == QLatin1String("TBLPERSONELHAREKET"))
            tables.append(table);
    for (const zd::schema::TableDef& table : tables)
        if (!existing.contains(table.Name().toUpper())) {
            schema.CreateTable(target, builder, table);
            // Recording the name here also covers a table listed by two of the groups: its second
            // definition is skipped.
            existing.insert(table.Name().toUpper());
        }
    conn.Execute(zd::PeriodViewText(QStringLiteral("KASAHAREKET"), builder));
    Insert("TBLDOVIZLER", {{"ID", 2}, {"KARTNO", 2}, {"SEMBOL", "EUR"}, {"DELETED", 0}});
    Insert("TBLKURLAR", {{"TARIH", Day3().toString("yyyy-MM-dd 00:00:00")}, {"DOVIZID", 1}, {"ALIS", 29.0}, {"SATIS", 30.0}});
    Insert("TBLBANKALAR", {{"ID", 1}, {"KARTNO", 1}, {"BANKAKODU", "B01"}, {"BANKAADI", "Ziraat TL"}, {"SUBE", "Merkez"},
                              {"DOVIZID", 0}, {"DELETED", 0}});
    Insert("TBLBANKALAR", {{"ID", 2}, {"KARTNO", 2}, {"BANKAKODU", "B02"}, {"BANKAADI", "Garanti USD"}, {"SUBE", "Kadıköy"},
                              {"DOVIZID", 1}, {"DELETED", 0}});
    Insert("TBLBANKALAR", {{"ID", 3}, {"KARTNO", 3}, {"BANKAKODU", "B03"}, {"BANKAADI", "Akbank USD"}, {"SUBE", "Şişli"},
                              {"DOVIZID", 1}, {"DELETED", 0}});
    Insert("TBLKASALAR", {{"ID", 1}, {"KASAADI", "MERKEZ"}, {"ACIKLAMA", "Merkez Kasa"}});
    Insert("TBLKASALAR", {{"ID", 2}, {"KASAADI", "ŞUBE"}, {"ACIKLAMA", "Şube Kasası"}});
    Insert("TBLCARI", {{"KARTNO", 3}, {"FIRMAKODU", "S001"}, {"FIRMAADI", "Ova Tedarik"}, {"FIRMAUNVANI", "Ova Tedarik A.Ş."},
                          {"FIRMATIPI", 1}, {"DOVIZID", 0}, {"BAKIYE", 0.0}, {"TLBAKIYE", 0.0}, {"DELETED", 0}});
    Insert("TBLCARI", {{"KARTNO", 4}, {"FIRMAKODU", "C004"}, {"FIRMAADI", "Rhein Handel"}, {"FIRMAUNVANI", "Rhein Handel GmbH"},
                          {"FIRMATIPI", 2}, {"DOVIZID", 2}, {"BAKIYE", 0.0}, {"TLBAKIYE", 0.0}, {"DELETED", 0}});
}

void BankaTest::SetUp()
{
    TradeDataTest::SetUp();
    FillBankData();
    // The old window goes first. A plain assignment would build the new window while the old one
    // still existed.
    main.reset();
    main = MakeBankMain();
    zd::RegisterDeletions();
    // The bank card routines are there only in the tests that register the bank library.
    zd::OperationHooks().EditBankaKarti = nullptr;
    zd::OperationHooks().ShowBankaOdemeTalimat = nullptr;
    for (int modul : {37, 38, 39, 40, 41, 42, 69, 79})
        SetRight(modul, 15);
    // The clock stands at 10:30 while a new document is expected to carry midnight, so a time part
    // slipping into TARIH would be noticed.
    zd::Clock::SetFixed(QDateTime(Day3(), QTime(10, 30)));
}

void BankaTest::AddLine(zd::TbankaHareketBaseFrm& form, const QString& keyField, const QVariant& key, const QVariant& amount)
{
    form.detayQ->Append();
    form.detayQ->FieldByName(keyField).SetValue(key);
    form.detayQ->FieldByName(QStringLiteral("TUTAR")).SetValue(amount);
    // Post throws when the key is missing or the amount is empty or zero. A negative amount is
    // accepted.
    form.detayQ->Post();
}

int BankaTest::SaveWire(bool incoming, int bankaKartNo, const QList<QPair<int, double>>& lines, const QDate& day)
{
    // Both branches of the conditional need one type. The outgoing form converts because it
    // derives from the incoming one.
    std::unique_ptr<zd::TgelenHavaleFrm> form = incoming ? NewForm<zd::TgelenHavaleFrm>(bankaKartNo)
                                                         : std::unique_ptr<zd::TgelenHavaleFrm>(NewForm<zd::TgidenHavaleFrm>(bankaKartNo));
    form->baslikQ->Edit();
    form->Baslik(QStringLiteral("TARIH")).SetValue(QDateTime(day, QTime(0, 0)));
    for (const auto& [cari, tutar] : lines)
        AddLine(*form, QStringLiteral("CARIID"), cari, tutar);
    form->cmdSaveExecute();
    // EXPECT is used because the ASSERT macros return without a value and so compile only in void
    // functions.
    EXPECT_TRUE(form->FSaved);
    return form->FIslemNo;
}
