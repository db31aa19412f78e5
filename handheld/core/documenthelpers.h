#pragma once

#include <QString>

namespace zd {

// The copy of the master data a document type works on: the route's rows (Stok, BIRIMLEREX,
// Musteri), the full lists (TumStoklar, TUMBIRIMLEREX, TumMusteriler) or the coupon goods.
QString GetStokTableName(int faturaTipi);
QString GetBirimTableName(int faturaTipi);
// TumMusteriler for every type when all customers are asked for.
QString GetMusteriTableName(int faturaTipi, bool tumMusteriler = false);

// How a kind moves the vehicle stock and the customer, the same way for its save and its cancel:
// goods out (sales, shipments), goods in (returns, purchases, coupon purchases), an order, neither.
enum class CBelgeYonu { Cikan, Giren, Siparis, Diger };
CBelgeYonu BelgeYonu(int faturaTipi);

// Bakiye + Satis - Tahsilat of the row with that ID; 0 when there is none. The table is
// "Musteri" or "TumMusteriler"; any other name is refused (std::invalid_argument).
double GetMusteriBakiye(int musteriId, const QString& musteriTablosu);
// DBIND of the TumMusteriler row with that title, read as a number; -1 when there is none.
int GetMusteriDBIND(const QString& unvan);
// ID of the row with that title in the customer table of the type; -1 when there is none.
int GetMusteriIDByUnvan(const QString& unvan, int faturaTipi);
// What the customer still owes on assigned documents: the sum of KALAN - TAHSILAT over ZIMMET.
double GetZimmetBakiye(const QString& musteriKodu);

// The document entry's count and amount limits are not enforced.
int CheckFaturaSayisi(const QString& unvan);
double GetFaturaLimiti(const QString& unvan);
double GetDefaultLimit();

} // namespace zd
