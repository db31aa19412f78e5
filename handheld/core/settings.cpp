/*
 * Reads the program's settings from the AYARLAR table of the local database and writes the
 * exchange rates back. Single values go through one table of definitions that supplies the column
 * name and the substitutes for NULL and for an empty table. The functions ending in OfRow report
 * an empty table as no value, so callers can treat it apart from a stored 0. ReadMenuSettings
 * fetches several columns in one query and also updates the shared object behind ProgramSettings.
 */
#include "handheld/core/settings.h"

#include "handheld/core/localdatabase.h"
#include "platform/text/sqltext.h"

#include <QVariant>
#include <stdexcept>

namespace zd {

namespace {

// QVariant lets integers, rates and texts share one table; the Ayar functions convert to the
// caller's type at the end.
struct AyarDef {
    CAyar ayar;
    const char* column;
    QVariant whenMissing; // the table is empty
    QVariant whenNull;
};

// An empty table gives what a new row of the office program holds; NULL gives 0 or the empty
// text, except where the program needs a usable value (port, speed, sort column, rates).
const AyarDef kAyarlar[] = {
    {CAyar::Opsiyon, "OPSIYON", 0, 0},
    {CAyar::FiatDegis, "FIATDEGIS", 0, 0},
    {CAyar::EksiSatis, "EKSISATIS", 0, 0},
    {CAyar::IlkFatNo, "ILKFATNO", 0, 0},
    {CAyar::OzelKod1, "OzelKod1", QString(), QString()},
    {CAyar::Iskonto, "ISKONTO", 0, 0},
    {CAyar::RootAuy, "ROOTAUY", 0, 0},
    {CAyar::RootDisiTahsilat, "ROOTDISITAHSILAT", 0, 0},
    {CAyar::RootDisiSiparis, "ROOTDISISIPARIS", 0, 0},
    {CAyar::RafKontrol, "RAFKONTROL", 0, 0},
    {CAyar::Version, "VERSION", QString(), QString()},
    {CAyar::DefPort, "DEFPORT", QStringLiteral("COM4"), QStringLiteral("COM4")},
    {CAyar::MusteriSiralama, "MUSTERISIRALAMA", QStringLiteral("Unvani"), QStringLiteral("Unvani")},
    {CAyar::IrsaliyeNo, "IRSALIYENO", QString(), QString()},
    {CAyar::MusteriDoldur, "MUSTERIDOLDUR", 0, 0},
    {CAyar::StokDoldur, "STOKDOLDUR", 0, 0},
    {CAyar::DolarKuru, "DOLARKURU", 1.0, 1.0},
    {CAyar::EuroKuru, "EUROKURU", 1.0, 1.0},
    {CAyar::ProgramData, "PROGRAMDATA", 0, 0},
    {CAyar::DepoId, "DEPOID", -1, 0},
    {CAyar::AppPath, "APPPATH", QString(), QString()},
    {CAyar::ServerIp, "SERVERIP", QString(), QString()},
    {CAyar::ServerPort, "SERVERPORT", 0, 0},
    {CAyar::Silme, "SILME", 7, 0},
    {CAyar::FiatGrubu, "FIATGRUBU", 1, 0},
    {CAyar::PrinterType, "PRINTERTYPE", 0, 0},
    {CAyar::TurkcePrinter, "TURKCEPRINTER", 1, 0},
    {CAyar::Module, "MODULE", 0, 0},
    {CAyar::BaudRate, "BAUDRATE", 9600, 9600},
};

// An enumerator of CAyar without a row in kAyarlar throws on its first read, so a new setting
// needs its row there too.
const AyarDef& Def(CAyar ayar)
{
    for (const AyarDef& def : kAyarlar) {
        if (def.ayar == ayar)
            return def;
    }
    throw std::logic_error("AYARLAR column without a definition");
}

// The column of the first row; none when the table is empty.
std::optional<QVariant> ReadAyarOfRow(CAyar ayar, QVariant (*read)(const CLocalQuery&))
{
    // The column name comes from the definition and not from the caller, so it can be put straight
    // into the statement. NULL is tested before read runs, since the definition's own substitute
    // has to win, such as 9600 for BAUDRATE.
    const AyarDef& def = Def(ayar);
    CLocalQuery query = LocalDatabase().ExecQuery(QStringLiteral("Select %1 From AYARLAR").arg(QLatin1String(def.column)));
    std::optional<QVariant> value;
    if (!query.Eof())
        value = query.IsNull(0) ? def.whenNull : read(query);
    query.Finalize();
    return value;
}

// Adds the substitute for an empty table, which may differ from the one for NULL: DEPOID gives -1
// without a row but 0 when the column is NULL, and SILME gives 7 and 0.
QVariant ReadAyar(CAyar ayar, QVariant (*read)(const CLocalQuery&))
{
    return ReadAyarOfRow(ayar, read).value_or(Def(ayar).whenMissing);
}

QVariant ReadInt(const CLocalQuery& query)
{
    return query.GetInt(0);
}

QVariant ReadText(const CLocalQuery& query)
{
    return query.GetText(0);
}

} // namespace

int AyarInt(CAyar ayar)
{
    return ReadAyar(ayar, ReadInt).toInt();
}

std::optional<int> AyarIntOfRow(CAyar ayar)
{
    const std::optional<QVariant> value = ReadAyarOfRow(ayar, ReadInt);
    if (!value)
        return std::nullopt;
    return value->toInt();
}

double AyarFloat(CAyar ayar)
{
    return ReadAyar(ayar, [](const CLocalQuery& q) { return QVariant(q.GetFloat(0)); }).toDouble();
}

QString AyarText(CAyar ayar)
{
    return ReadAyar(ayar, ReadText).toString();
}

std::optional<QString> AyarTextOfRow(CAyar ayar)
{
    const std::optional<QVariant> value = ReadAyarOfRow(ayar, ReadText);
    if (!value)
        return std::nullopt;
    return value->toString();
}

// Built on the first call and then shared, so what ReadMenuSettings stores is seen by later
// callers.
CProgramSettings& ProgramSettings()
{
    static CProgramSettings settings;
    return settings;
}

// Swaps 2 and 3 and keeps 0, 1, 4 and 5: module 2 gives 5 - 2 = 3, and module 3 gives 2. Values
// outside 0 to 5 give level 0.
int ModulSeviyesiOf(int module)
{
    if (module < 0 || module > 5)
        return 0;
    if (module == 2 || module == 3)
        return 5 - module;
    return module;
}

CMenuSettings ReadMenuSettings()
{
    CProgramSettings& program = ProgramSettings();
    CMenuSettings menu;
    CLocalQuery query = LocalDatabase().ExecQuery(QStringLiteral(
        "Select ROOTDISITAHSILAT, ROOTDISISIPARIS, OzelKod1, PROGRAMDATA, PRINTERTYPE, MODULE, TURKCEPRINTER FROM AYARLAR"));
    // Without a row only the module level and printer type are reset; the serial number and
    // Turkish printer settings keep their earlier values.
    if (query.Eof()) {
        program.ModulSeviyesi = 0;
        program.YaziciTipi = 0;
    } else {
        menu.rootDisiTahsilat = query.GetInt(0) == 1;
        menu.rootDisiSiparis = query.GetInt(1) == 1;
        menu.plasiyerLine = QStringLiteral("Plasiyer Adı: ") + query.GetText(2);
        // One integer carries several switches as bits, here online and serial numbers;
        // IsDovizEnabled tests another bit of the same column.
        const int programData = query.GetInt(3);
        menu.online = HasBit(programData, kProgramDataOnline);
        program.SeriNoTakibi = HasBit(programData, kProgramDataSeriNo) ? 1 : 0;
        const int printerType = query.GetInt(4);
        // Another number leaves the printer type as it was before the call.
        if (printerType == 0 || printerType == 1)
            program.YaziciTipi = printerType;
        program.ModulSeviyesi = ModulSeviyesiOf(query.GetInt(5));
        program.TurkceYazici = query.GetInt(6) == 1 ? 1 : 0;
    }
    query.Finalize();
    return menu;
}

bool IsDovizEnabled()
{
    CLocalQuery query = LocalDatabase().ExecQuery(QStringLiteral("Select PROGRAMDATA From AYARLAR"));
    // The Eof test has to come first, so that no column is read when the table is empty.
    const bool enabled = !query.Eof() && HasBit(query.GetInt(0), kProgramDataDoviz);
    query.Finalize();
    return enabled;
}

CKurlar ReadKurlar()
{
    // With an empty table the result keeps the initial values of CKurlar.
    CKurlar kurlar;
    CLocalQuery query =
        LocalDatabase().ExecQuery(QStringLiteral("Select Coalesce(DOLARKURU, 1), coalesce(EUROKURU, 1) From AYARLAR"));
    if (!query.Eof()) {
        kurlar.dolar = query.GetFloat(0, 1.0);
        kurlar.euro = query.GetFloat(1, 1.0);
    }
    query.Finalize();
    return kurlar;
}

// The rates are written as fixed text with four decimals, so 32.5 becomes 32.5000; a decimal comma
// from a locale would break the Set list. There is no Where, so all rows are updated, and an empty
// table stays empty.
void WriteKurlar(const CKurlar& kurlar)
{
    ExecLocalSQL(QStringLiteral("Update AYARLAR Set DOLARKURU = %1, EUROKURU= %2")
                     .arg(FloatToSQLText(kurlar.dolar, 4), FloatToSQLText(kurlar.euro, 4)));
}

} // namespace zd
