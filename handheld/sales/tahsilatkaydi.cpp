/*
 * Saves one collection to the local database and can take a stored one back. An edit is an undo
 * followed by a fresh insert, so it ends with a new ID. KaydetTahsilat first books the total on
 * the customer, or later on the Zimmet row in mode 1, then writes the header, whose ID the line
 * rows and the route row need, and last the log and visit rows. The steps depend on one another,
 * so they belong in the one transaction the caller opens.
 */
#include "handheld/sales/tahsilatkaydi.h"

#include "handheld/core/localdatabase.h"
#include "handheld/core/printftext.h"
#include "handheld/core/rootbilgileri.h"
#include "handheld/core/utilities.h"

namespace zd {

namespace {

// Decimal places kept in the database: amounts, exchange rates, and the running total on a Zimmet
// row, which is held finer than the other amounts.
constexpr int kTutarBasamagi = 2;
constexpr int kKurBasamagi = 4;
constexpr int kZimmetBasamagi = 6;

double Tutar(double value)
{
    return RoundToDigits(value, kTutarBasamagi);
}

double Kur(const QString& paraBirimi, const CBelgeDoviz& doviz)
{
    return RoundToDigits(KurOf(paraBirimi, doviz), kKurBasamagi);
}

QString MusteriTablosu(bool rootDisi)
{
    return rootDisi ? QStringLiteral("TumMusteriler") : QStringLiteral("Musteri");
}

// The same customer can have different IDs in the two tables, so the ID must come from the table
// the row will refer to. An unknown DBIND gives an empty QVariant, which cannot be mistaken for a
// real ID.
QVariant MusteriID(const QString& tablo, const QString& dbind)
{
    CLocalQuery query =
        LocalDatabase().ExecQuery(QStringLiteral("Select ID From %1 Where DBIND = ? Limit 1").arg(tablo), {dbind});
    return query.Eof() ? QVariant() : QVariant(query.GetInt(0));
}

// Keeps the customer's total in step in both tables; where the DBIND has no row, the update
// changes nothing. A negative amount takes a booking back. The table name is put into the text
// because SQL cannot bind one as a parameter.
void AddToMusteri(const QString& dbind, double tutar)
{
    for (const char* table : {"Musteri", "TumMusteriler"})
        ExecLocalSQL(QStringLiteral("Update %1 Set Tahsilat = Tahsilat + ? Where DBIND = ?").arg(QLatin1String(table)),
                     {Tutar(tutar), dbind});
}

// Takes the stored collection back the way its cancel does.
void Undo(const CTahsilatKaydi& kayit)
{
    // The amount comes from the stored header, not from the lines in kayit, since those may
    // already carry the user's changes.
    CLocalQuery stored = LocalDatabase().ExecQuery(
        QStringLiteral("Select Tutari, AraIslem, MusteriID From Tahsilat Where ID = ?"), {kayit.tahsilatId});
    if (!stored.Eof()) {
        const double tutar = stored.GetFloat(0);
        // The branch follows the mode in kayit, not the stored Modul, so an edit must arrive with
        // the mode and evrakId the collection was saved with.
        if (kayit.tahsilatModu == 1) {
            ExecLocalSQL(QStringLiteral("Update Zimmet Set TAHSILAT = TAHSILAT - ? Where ID = ?"),
                         {RoundToDigits(tutar, kZimmetBasamagi), kayit.evrakId});
        } else {
            // The customer is found through the stored MusteriID, and AraIslem tells which table
            // that ID belongs to. If the edit moves the collection to another customer, the old
            // one still gets the amount taken back.
            CLocalQuery musteri = LocalDatabase().ExecQuery(
                QStringLiteral("Select DBIND From %1 Where ID = ?").arg(MusteriTablosu(stored.GetInt(1) == 1)),
                {stored.GetInt(2, -1)});
            if (!musteri.Eof())
                AddToMusteri(musteri.GetText(0), -tutar);
        }
    }
    // The stored lines may be of different kinds, so the four line tables are all cleared.
    for (const char* table : {"Cek", "Senet", "VISA", "Nakit"})
        ExecLocalSQL(QStringLiteral("Delete From %1 Where TahsilatID = ?").arg(QLatin1String(table)),
                     {kayit.tahsilatId});
    ExecLocalSQL(QStringLiteral("Delete From Tahsilat Where ID = ?"), {kayit.tahsilatId});
}

// Sekli must agree with the type held in Detay, otherwise std::get throws std::bad_variant_access.
// The amount is written in the line's own currency with its rate beside it; conversion matters
// only for the total.
void WriteSatir(const TahsilatSatiri& satir, int tahsilatId, const CBelgeDoviz& doviz)
{
    const QString paraBirimi = satir.ParaBirimi();
    const double kur = Kur(paraBirimi, doviz);
    switch (satir.Sekli()) {
    case kSekliNakit: {
        const auto& s = std::get<NakitSatiri>(satir.Detay);
        ExecLocalSQL(QStringLiteral("Insert Into Nakit (PARABIRIMI, KUR, TahsilatID, Tutari) Values (?, ?, ?, ?)"),
                     {paraBirimi, kur, tahsilatId, Tutar(s.Tutari)});
        break;
    }
    case kSekliCek: {
        const auto& s = std::get<CekSatiri>(satir.Detay);
        ExecLocalSQL(QStringLiteral("Insert Into Cek (PARABIRIMI, KUR, TahsilatID, CiroEden, CekNosu, Banka, Sube, "
                                    "BankaHesapNo, Vade, Tutari, KesideTarihi, KesideYeri, KesideEden) Values "
                                    "(?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                     {paraBirimi, kur, tahsilatId, s.CiroEden, s.CekNosu, s.Banka, s.Sube, s.BankaHesapNo, s.Vade,
                      Tutar(s.Tutari), s.KesideTarihi, s.KesideYeri, s.KesideEden});
        break;
    }
    case kSekliSenet: {
        const auto& s = std::get<SenetSatiri>(satir.Detay);
        ExecLocalSQL(QStringLiteral("Insert Into Senet (PARABIRIMI, KUR, TahsilatID, CiroEden, SenetNosu, "
                                    "VergiDairesi, VergiNosu, Vade, Tutari, KesideTarihi, KesideYeri, KesideEden, "
                                    "Adres1, Adres2, Sehir) Values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                     {paraBirimi, kur, tahsilatId, s.CiroEden, s.SenetNosu, s.VergiDairesi, s.VergiNosu, s.Vade,
                      Tutar(s.Tutari), s.KesideTarihi, s.KesideYeri, s.KesideEden, s.Adres1, s.Adres2, s.Sehir});
        break;
    }
    case kSekliVisa: {
        // Currency and rate keep the table's defaults.
        const auto& s = std::get<VisaSatiri>(satir.Detay);
        ExecLocalSQL(QStringLiteral("Insert Into VISA (KartAdi, BelgeNo, TahsilatID, Tarih, Tutari, KartNosu, "
                                    "KartSonKullanmaTarihi, OnayKodu, TaksitSayisi, Banka) Values "
                                    "(?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                     {s.KartAdi, s.BelgeNo, tahsilatId, s.Tarih, Tutar(s.Tutari), s.KartNosu,
                      s.KartSonKullanmaTarihi, s.OnayKodu, s.TaksitSayisi, s.Banka});
        break;
    }
    }
}

} // namespace

CTahsilatHooks& TahsilatHooks()
{
    // Created on the first call and shared from then on. A hook nobody has set is empty, and
    // calling it would throw std::bad_function_call, so test it first.
    static CTahsilatHooks hooks;
    return hooks;
}

double TahsilatToplami(const CTahsilatKaydi& kayit)
{
    double toplam = 0.0;
    for (const TahsilatSatiri& satir : kayit.satirlar)
        toplam += SatirTutari(satir, kayit.doviz);
    return toplam;
}

// Takes the record by value, because the currency and the route's IslemID are changed below
// without touching the caller's copy.
int KaydetTahsilat(CTahsilatKaydi kayit)
{
    const bool duzelt = kayit.acilisModu == 1;
    // Must come before the new booking. With 100 stored and 80 after the edit, the undo takes off
    // 100 and the save adds 80, leaving the total 20 lower.
    if (duzelt)
        Undo(kayit);
    const double toplam = TahsilatToplami(kayit);
    const bool zimmet = kayit.tahsilatModu == 1;
    if (!zimmet)
        AddToMusteri(kayit.musteriDbind, toplam);
    if (kayit.doviz.doviz.isEmpty())
        kayit.doviz.doviz = QStringLiteral("TL");
    // Mode 0 gives 1, mode 1 gives 2 and mode 2 gives 3.
    const int modul = zimmet ? 2 : kayit.tahsilatModu == 2 ? 3 : 1;
    // Mode 1 takes the ID from TumMusteriler whatever rootDisi says; its undo goes through the
    // Zimmet row and does not read MusteriID.
    const QString musteriTablosu = zimmet ? QStringLiteral("TumMusteriler") : MusteriTablosu(kayit.rootDisi);
    // evrakId fills one of two columns and the other gets -1: 57 in mode 1 is stored as EvrakID 57
    // and FaturaID -1, in the other modes the reverse.
    ExecLocalSQL(QStringLiteral("Insert Into Tahsilat (PARABIRIMI, KUR, FaturaID, EvrakID, Modul, KM, IslemZamani, "
                                "MusteriID, Tarih, Aciklama, Tutari, AraIslem) Values "
                                "(?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                 {kayit.doviz.doviz, Kur(kayit.doviz.doviz, kayit.doviz), zimmet ? -1 : kayit.evrakId,
                  zimmet ? kayit.evrakId : -1, modul, kayit.root.KM, GetDateTimeText(),
                  MusteriID(musteriTablosu, kayit.musteriDbind), kayit.tarih, kayit.aciklama, Tutar(toplam),
                  kayit.rootDisi ? 1 : 0});
    // Reads back the ID of the header just inserted, so no other insert into Tahsilat may come
    // between.
    const int tahsilatId = LocalDatabase().ExecQuery(QStringLiteral("Select Max(ID) From Tahsilat")).GetInt(0, -1);
    // Coalesce is needed because adding to a NULL total would leave it NULL.
    if (zimmet)
        ExecLocalSQL(QStringLiteral("Update Zimmet Set TAHSILAT = Coalesce(TAHSILAT, 0) + ? Where ID = ?"),
                     {RoundToDigits(toplam, kZimmetBasamagi), kayit.evrakId});
    for (const TahsilatSatiri& satir : kayit.satirlar)
        WriteSatir(satir, tahsilatId, kayit.doviz);
    // The route row can be written only now, since it points to the new ID.
    kayit.root.IslemID = tahsilatId;
    WriteRootKaydi(kayit.root);
    WriteLog(QStringLiteral("Tahsilat"), duzelt ? QStringLiteral("Düzeltme") : QStringLiteral("Ekleme"),
             HandheldFormat(QStringLiteral("%s, Tutar: %s"), kayit.unvan, kayit.toplamMetni));
    WriteTahsilatZiyaret(kayit, true);
    return tahsilatId;
}

// Adds a new visit row on each call; an edit keeps the earlier visit and describes itself as a
// change to it.
void WriteTahsilatZiyaret(const CTahsilatKaydi& kayit, bool aciklamali)
{
    QString text;
    if (aciklamali) {
        // Both patterns take date, customer name and total in this order, so one format call
        // serves them.
        const QString pattern = kayit.acilisModu == 1
            ? QStringLiteral("%s Tarihinde\r\n%s e uğranıldı.\r\nDaha önceki ziyarette değişiklik yapıldı.\r\n%s YTL "
                             "lik tahsilat alındı.\r\n")
            : QStringLiteral("%s Tarihinde\r\n%s e uğranıldı.\r\n%s YTL lik yeni tahsilat alındı.\r\n");
        text = HandheldFormat(pattern, kayit.tarih, kayit.unvan, kayit.toplamMetni);
    }
    if (!kayit.root.Adres.isEmpty())
        text = HandheldFormat(QStringLiteral("%s\r\nAdres: %s\r\n"), text, kayit.root.Adres);
    // Visits refer to TumMusteriler even when the collection's header uses the ID from Musteri.
    ExecLocalSQL(QStringLiteral("Insert Into Ziyaret (KM, MusteriID, Konu, Sonuc, Tarih, Aciklama, IslemZamani) "
                                "Values (?, ?, ?, ?, ?, ?, ?)"),
                 {kayit.root.KM, MusteriID(QStringLiteral("TumMusteriler"), kayit.musteriDbind),
                  QStringLiteral("Tahsilat"), QStringLiteral("İşlem Yapıldı"), kayit.tarih, text, GetDateTimeText()});
}

} // namespace zd
