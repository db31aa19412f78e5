/*
 * Cancels a saved document or collection in the local database by reversing the totals it had
 * changed and then deleting its rows. For a document, the Collect functions first read everything
 * they need and queue the statements, and Run executes them afterwards in that order. A collection
 * is undone step by step instead, with its row read before it is deleted. DeleteFatura and
 * DeleteTahsilat wrap this work in a transaction and return 1 or 0, whereas the two GeriAl
 * functions open none, so their caller must hold one for the undo to be all or nothing.
 */
#include "handheld/core/cancellation.h"

#include "handheld/core/documenthelpers.h"
#include "handheld/core/localdatabase.h"
#include "handheld/core/localdatabaseerror.h"
#include "handheld/core/localtransaction.h"
#include "handheld/core/messagesink.h"
#include "handheld/core/utilities.h"

#include <QList>
#include <QVariantList>
#include <optional>

namespace zd {

namespace {

// The document type of a coupon purchase. One made within a sale holds that sale's ID in
// ToplamKoli, which is how the queries below find it.
constexpr int kKuponAlis = 13;
constexpr int kStockDecimals = 3;
constexpr int kCouponDecimals = 2; // the save lowers Kuponlar by the quantity with two decimals
constexpr int kAmountDecimals = 2;
constexpr int kZimmetDecimals = 6;

// A change waiting to be run, with its values in the order of the question marks in the SQL.
struct Statement {
    QString sql;
    QVariantList parameters;
};

// What the save booked per line: the quantity in base units.
double BaseQuantity(double miktari, double carpan)
{
    // A multiplier of zero or less counts as 1: 2 pieces with multiplier 12 give 24, with
    // multiplier 0 they give 2.
    return RoundToDigits(miktari * (carpan > 0 ? carpan : 1.0), kStockDecimals);
}

void AddCouponReturn(QList<Statement>& statements, const QString& dbind, double miktari)
{
    statements.append({QStringLiteral("Update Kuponlar Set Satis = Satis + ? Where DBIND = ?"),
                       {RoundToDigits(miktari, kCouponDecimals), dbind}});
}

void AddStockChange(QList<Statement>& statements, const QString& dbind, double change)
{
    // Both tables get the same change and are matched by DBIND, since a row's ID is looked up in
    // one particular table. Table names cannot be bound as parameters, hence the fixed names put
    // into the text.
    for (const char* table : {"Stok", "TumStoklar"}) {
        statements.append({QStringLiteral("Update %1 Set Satis = Satis + ? Where DBIND = ?").arg(QLatin1String(table)),
                           {change, dbind}});
    }
}

void AddOrderLineChange(QList<Statement>& statements, const QString& dbind, double change, int siparisId)
{
    statements.append({QStringLiteral("Update EskiSiparisSatir Set Sevk = Sevk + ? Where DBIND = ? And SiparisID = ?"),
                       {change, dbind, siparisId}});
}

int SiparisIdOf(int faturaId)
{
    CLocalQuery query = LocalDatabase().ExecQuery(QStringLiteral("Select SiparisID From Fatura Where ID = ?"), {faturaId});
    return query.Eof() ? 0 : query.GetInt(0);
}

// A sales return brought the sold piece back, so its undo marks it sold again; any other incoming
// document takes back only a piece still in stock; a sold piece goes back in stock.
void AddSerialUndo(QList<Statement>& statements, CBelgeYonu group, int faturaTipi, const QString& serial, const QString& dbind)
{
    // Lines without a serial number arrive here as an empty string, because the query turns null
    // into one.
    if (serial.isEmpty())
        return;
    // The order of the tests matters: type 1 is caught before the incoming group, so its piece is
    // marked as out of stock and its row is not deleted. Documents of other groups leave the
    // serial numbers alone.
    if (group == CBelgeYonu::Cikan)
        statements.append({QStringLiteral("Update SERINO Set STOKTA = 1 Where SERINO = ? And STOKDBIND = ?"), {serial, dbind}});
    else if (faturaTipi == 1)
        statements.append({QStringLiteral("Update SERINO Set STOKTA = 0 Where SERINO = ? And STOKDBIND = ?"), {serial, dbind}});
    else if (group == CBelgeYonu::Giren)
        statements.append({QStringLiteral("Delete From SERINO Where SERINO = ? And STOKDBIND = ? And STOKTA = 1"),
                           {serial, dbind}});
}

void CollectLineChanges(QList<Statement>& statements, int faturaId, int faturaTipi)
{
    // Shipments (10) and product receipts (11) also give their order lines back.
    const int siparisId = faturaTipi == 10 || faturaTipi == 11 ? SiparisIdOf(faturaId) : 0;
    // Coupons bought within this document belong to separate documents of type 13, so their lines
    // are collected first, through the link in ToplamKoli.
    CLocalQuery coupons = LocalDatabase().ExecQuery(
        QStringLiteral("Select k.DBIND, d.Miktari From FaturaDetay d Join Kuponlar k On d.StokID = k.ID "
                       "Where d.FaturaID In (Select ID From Fatura Where FaturaTipi = ? And ToplamKoli = ?)"),
        {kKuponAlis, faturaId});
    for (; !coupons.Eof(); coupons.NextRow())
        AddCouponReturn(statements, coupons.GetText(0), coupons.GetFloat(1));
    coupons.Finalize();

    // The stock table depends on the document type. The join drops a line whose item is not in
    // that table, so such a line changes no totals, though it is still deleted with the document.
    CLocalQuery lines = LocalDatabase().ExecQuery(
        QStringLiteral("Select s.DBIND, d.Miktari, d.Carpan, coalesce(d.SERINO, '') From FaturaDetay d Join %1 s On d.StokID = s.ID "
                       "Where d.FaturaID = ?")
            .arg(GetStokTableName(faturaTipi)),
        {faturaId});
    for (; !lines.Eof(); lines.NextRow()) {
        const QString dbind = lines.GetText(0);
        AddSerialUndo(statements, BelgeYonu(faturaTipi), faturaTipi, lines.GetText(3), dbind);
        // A coupon document books the plain quantity without the multiplier and touches no stock,
        // so the rest of the loop is skipped.
        if (faturaTipi == kKuponAlis) {
            AddCouponReturn(statements, dbind, lines.GetFloat(1));
            continue;
        }
        const double quantity = BaseQuantity(lines.GetFloat(1), lines.GetFloat(2));
        // The sign is the opposite of the booking. A shipment of 2 with multiplier 12 queues -24
        // for Sevk on its order line and -24 for Satis in both stock tables; a product receipt of
        // the same size queues +24 for each.
        switch (BelgeYonu(faturaTipi)) {
        case CBelgeYonu::Cikan:
            if (faturaTipi == 10)
                AddOrderLineChange(statements, dbind, -quantity, siparisId);
            AddStockChange(statements, dbind, -quantity);
            break;
        case CBelgeYonu::Giren:
            if (faturaTipi == 11)
                AddOrderLineChange(statements, dbind, quantity, siparisId);
            AddStockChange(statements, dbind, quantity);
            break;
        case CBelgeYonu::Siparis:
        case CBelgeYonu::Diger:
            break;
        }
    }
}

void CollectCustomerChange(QList<Statement>& statements, int faturaId, int faturaTipi)
{
    // Gives the total after tax and discounts, plus the sum of the coupon purchases tied to the
    // document. With 100 + 18 tax - 5 discount and coupons of 13, the amount below is 113 - 13 =
    // 100, and an outgoing document lowers the customer's Satis by 100.
    CLocalQuery header = LocalDatabase().ExecQuery(
        QStringLiteral("Select coalesce(Tutari, 0) + coalesce(KDV, 0) - coalesce(Iskonto1, 0) - coalesce(Iskonto2, 0), "
                       "MusteriID, AraIslem, "
                       "(Select coalesce(Sum(Tutari), 0) From Fatura Where FaturaTipi = ? And ToplamKoli = f.ID) "
                       "From Fatura f Where ID = ?"),
        {kKuponAlis, faturaId});
    if (header.Eof())
        return;
    const CBelgeYonu group = BelgeYonu(faturaTipi);
    // The save booked the total less the coupons bought back within the sale.
    const double coupons = group == CBelgeYonu::Siparis ? 0.0 : header.GetFloat(3);
    const double amount = RoundToDigits(header.GetFloat(0) - coupons, kAmountDecimals);
    const int musteriId = header.GetInt(1, -1);
    const bool offRoute = header.GetInt(2) == 1;
    header.Finalize();

    // MusteriID is valid in one customer table, chosen by document type and the AraIslem flag. It
    // is exchanged for DBIND, by which both tables can be updated.
    CLocalQuery customer = LocalDatabase().ExecQuery(
        QStringLiteral("Select DBIND From %1 Where ID = ?").arg(GetMusteriTableName(faturaTipi, offRoute)),
        {musteriId});
    // Without a customer row there is no total to correct; the document itself is still deleted.
    if (customer.Eof())
        return;
    const QString dbind = customer.GetText(0);
    customer.Finalize();

    QString column = QStringLiteral("Satis");
    double change = 0.0;
    switch (group) {
    case CBelgeYonu::Cikan:
        change = -amount;
        break;
    case CBelgeYonu::Giren:
        change = amount;
        break;
    case CBelgeYonu::Siparis:
        // Orders are kept in a column of their own, so cancelling one leaves the sales total as it
        // was.
        column = QStringLiteral("Siparis");
        change = -amount;
        break;
    case CBelgeYonu::Diger:
        return;
    }
    for (const char* table : {"Musteri", "TumMusteriler"}) {
        statements.append({QStringLiteral("Update %1 Set %2 = %2 + ? Where DBIND = ?").arg(QLatin1String(table), column),
                           {change, dbind}});
    }
}

void CollectDeletions(QList<Statement>& statements, int faturaId)
{
    // The coupon lines must go before the coupon documents: this subquery finds them through those
    // documents and would match nothing once they were deleted. The document's own lines and
    // header follow.
    statements.append({QStringLiteral("Delete From FaturaDetay Where FaturaID In "
                                      "(Select ID From Fatura Where FaturaTipi = ? And ToplamKoli = ?)"),
                       {kKuponAlis, faturaId}});
    statements.append({QStringLiteral("Delete From Fatura Where FaturaTipi = ? And ToplamKoli = ?"), {kKuponAlis, faturaId}});
    statements.append({QStringLiteral("Delete From FaturaDetay Where FaturaID = ?"), {faturaId}});
    statements.append({QStringLiteral("Delete From Fatura Where ID = ?"), {faturaId}});
}

// Runs the cancel in one transaction; a database error (already shown) rolls it back and the
// user is told that nothing changed.
template <class Work>
int RunCancel(const QString& failureText, Work&& work)
{
    try {
        // Destroyed without a commit when the work throws, and that happens before the handler
        // runs, so the rollback comes ahead of the message. Exceptions of other types pass on to
        // the caller.
        CLocalTransaction transaction;
        work();
        transaction.Commit();
        return 1;
    } catch (const CLocalDatabaseError&) {
        HandheldMessage(failureText);
        return 0;
    }
}

// The defaults stand for a collection that was not found: module -1 matches no branch in
// GeriAlTahsilat, so no totals are changed. The customer stays empty when the collection or its
// customer row is missing.
struct TahsilatKaydi {
    double amount = 0.0;
    int modul = -1; // no such collection
    int evrakId = -1;
    std::optional<QString> customerDbind;
};

// The collection's customer is in the full list when it was taken off the route.
TahsilatKaydi ReadTahsilat(int tahsilatId)
{
    TahsilatKaydi kayit;
    CLocalQuery row = LocalDatabase().ExecQuery(
        QStringLiteral("Select Tutari, Modul, AraIslem, MusteriID, EvrakID From Tahsilat Where ID = ?"), {tahsilatId});
    if (row.Eof())
        return kayit;
    kayit.amount = row.GetFloat(0);
    kayit.modul = row.GetInt(1, -1);
    kayit.evrakId = row.GetInt(4, -1);
    const QString table = row.GetInt(2) == 1 ? QStringLiteral("TumMusteriler") : QStringLiteral("Musteri");
    CLocalQuery customer =
        LocalDatabase().ExecQuery(QStringLiteral("Select DBIND From %1 Where ID = ?").arg(table), {row.GetInt(3, -1)});
    if (!customer.Eof())
        kayit.customerDbind = customer.GetText(0);
    return kayit;
}

void Run(const QList<Statement>& statements)
{
    for (const Statement& statement : statements)
        ExecLocalSQL(statement.sql, statement.parameters);
}

} // namespace

QString FaturaIptalHataMetni()
{
    return QStringLiteral("Belge iptal edilemedi. Hiçbir değişiklik yazılmadı.");
}

QString TahsilatIptalHataMetni()
{
    return QStringLiteral("Tahsilat iptal edilemedi. Hiçbir değişiklik yazılmadı.");
}

void GeriAlFatura(int faturaId, int faturaTipi)
{
    // The whole list is built before anything is written, because the queries read the very rows
    // that the last statements delete.
    QList<Statement> statements;
    CollectLineChanges(statements, faturaId, faturaTipi);
    CollectCustomerChange(statements, faturaId, faturaTipi);
    CollectDeletions(statements, faturaId);
    Run(statements);
}

int DeleteFatura(int faturaId, int faturaTipi)
{
    return RunCancel(FaturaIptalHataMetni(),
                     [&] { GeriAlFatura(faturaId, faturaTipi); });
}

void GeriAlTahsilat(int tahsilatId, int faturaId)
{
    // A collection may have rows in any of these four payment tables; a table without one is left
    // unchanged.
    for (const char* table : {"NAKIT", "CEK", "SENET", "VISA"})
        ExecLocalSQL(QStringLiteral("Delete From %1 Where TahsilatID = ?").arg(QLatin1String(table)), {tahsilatId});
    const TahsilatKaydi tahsilat = ReadTahsilat(tahsilatId);
    // Modules 1 and 3 were counted in the customer's collected total, and module 2 is taken off a
    // Zimmet row further down. Cancelling 50 of module 1 with document 7 lowers Tahsilat by 50 in
    // both customer tables and sets Kapali of document 7 back to 0.
    if (tahsilat.customerDbind && tahsilat.amount != 0.0 && (tahsilat.modul == 1 || tahsilat.modul == 3)) {
        for (const char* table : {"Musteri", "TumMusteriler"}) {
            ExecLocalSQL(QStringLiteral("Update %1 Set Tahsilat = Tahsilat - ? Where DBIND = ?").arg(QLatin1String(table)),
                         {RoundToDigits(tahsilat.amount, kAmountDecimals), *tahsilat.customerDbind});
        }
    }
    // A document number of zero or less means there is no document to reopen.
    if (faturaId > 0 && tahsilat.modul == 1)
        ExecLocalSQL(QStringLiteral("Update Fatura Set Kapali = 0 Where ID = ?"), {faturaId});
    else if (tahsilat.modul == 2)
        ExecLocalSQL(QStringLiteral("Update Zimmet Set TAHSILAT = TAHSILAT - ? Where ID = ?"),
                     {RoundToDigits(tahsilat.amount, kZimmetDecimals), tahsilat.evrakId});
    // Comes last because ReadTahsilat needs this row for the amount, module and customer.
    ExecLocalSQL(QStringLiteral("Delete From Tahsilat Where ID = ?"), {tahsilatId});
}

int DeleteTahsilat(int tahsilatId, int faturaId)
{
    return RunCancel(TahsilatIptalHataMetni(),
                     [&] { GeriAlTahsilat(tahsilatId, faturaId); });
}

} // namespace zd
