#pragma once

#include <QString>
#include <optional>

namespace zd {

// The settings row AYARLAR, written by the office program; every reader takes the first
// row and falls back to its default when the table is empty.

// Bits of PROGRAMDATA.
constexpr int kProgramDataDoviz = 1;  // currency step and currency fields
constexpr int kProgramDataOnline = 2; // online exchange
constexpr int kProgramDataSeriNo = 8; // serial numbers of goods

// Bits of SILME.
constexpr int kSilmeFatura = 1;        // documents may be cancelled
constexpr int kSilmeTahsilat = 2;      // collections may be cancelled; with kSilmeFatura also expenses
constexpr int kSilmeBirimAyari = 8;    // the line dialog adjusts the unit to the quantity
constexpr int kSilmeMusteriArama = 16; // the customer search is offered when the route gives no customer
constexpr int kSilmeKapat = 32;        // "Kapat" preset for sales invoices and stock issues
constexpr int kSilmeMalFazlasi = 128;  // the line dialog shows "Mal Fazlası"

inline bool HasBit(int flags, int bit) { return (flags & bit) == bit; }
inline bool CanDeleteExpenses(int silme) { return HasBit(silme, kSilmeFatura | kSilmeTahsilat); }

// The columns the handheld reads, each with its value for an empty table and for NULL.
enum class CAyar {
    Opsiyon, FiatDegis, EksiSatis, IlkFatNo, OzelKod1, Iskonto, RootAuy, RootDisiTahsilat, RootDisiSiparis,
    RafKontrol, Version, DefPort, MusteriSiralama, IrsaliyeNo, MusteriDoldur, StokDoldur, DolarKuru, EuroKuru,
    ProgramData, DepoId, AppPath, ServerIp, ServerPort, Silme, FiatGrubu, PrinterType, TurkcePrinter, Module,
    BaudRate
};

int AyarInt(CAyar ayar);
// The column's value (NULL as AyarInt gives it), or none when the table has no row.
std::optional<int> AyarIntOfRow(CAyar ayar);
double AyarFloat(CAyar ayar);
QString AyarText(CAyar ayar);
// The column as text (NULL as AyarText gives it), or none when the table has no row.
std::optional<QString> AyarTextOfRow(CAyar ayar);

// The values the main menu reads once and every part of the program shares.
struct CProgramSettings {
    int ModulSeviyesi = 0;
    int SeriNoTakibi = 0;
    int YaziciTipi = 0;
    int TurkceYazici = 1;
};
CProgramSettings& ProgramSettings();

// MODULE as the edition gates hold it: 2 and 3 swapped, 0 for anything outside 0 to 5.
int ModulSeviyesiOf(int module);

struct CMenuSettings {
    bool rootDisiTahsilat = false;
    bool rootDisiSiparis = false;
    bool online = false;
    QString plasiyerLine; // "Plasiyer Adı: <name>"
};
// Reads the main menu's settings and sets the program-wide values.
CMenuSettings ReadMenuSettings();

// Read anew at every call.
bool IsDovizEnabled();

struct CKurlar {
    double dolar = 1.0;
    double euro = 1.0;
};
CKurlar ReadKurlar(); // NULL rates and an empty table give 1
void WriteKurlar(const CKurlar& kurlar); // four decimals

} // namespace zd
