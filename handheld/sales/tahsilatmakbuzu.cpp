/*
 * Builds the printed receipt of one collection and sends it to the port. ReadTahsilatDizayni loads
 * the layout row, whose strings say where a field goes and with what caption. FillTahsilatMakbuzu
 * looks up the collection, its customer, balance and last invoice, then the sums per payment kind,
 * and places them on the page through Put. PrintTahsilatMakbuzu sends that page between the start
 * and end text, and gives up before filling it when the frame cannot begin.
 */
#include "handheld/sales/tahsilatmakbuzu.h"

#include "handheld/core/dizayn.h"
#include "handheld/core/documenthelpers.h"
#include "handheld/core/localdatabase.h"
#include "handheld/core/printframe.h"
#include "handheld/core/printftext.h"
#include "handheld/core/settings.h"
#include "handheld/core/yaziciport.h"
#include "handheld/core/yazicisayfa.h"
#include "platform/text/clock.h"

#include <QDateTime>

namespace zd {

namespace {

// The values index CTahsilatDizayni::fields, so their order must follow the table: OdemeSekli is 0
// and reads column 1, TeslimAlan is 14 and reads column 15.
enum Alan {
    OdemeSekli, Firma, OncekiBakiye, SonBakiye, Tarih, Saat, SonFaturaTarihi, SonFaturaTutari, NakitToplami,
    CekToplami, SenetToplami, VisaToplami, GenelToplam, TeslimEden, TeslimAlan
};
constexpr int kPageLines = 20;
constexpr int kPageColumns = 80;

// The caption directly followed by the value; the width and decimals of the field are not used.
void Put(CYaziciSayfa& page, const CTahsilatDizayni& dizayn, Alan hangi, const QString& value = QString())
{
    const CDizaynAlani alan = DizaynAlaniCoz(dizayn.fields.at(hangi));
    if (alan.on)
        page.PutText(alan.a, alan.b, alan.caption + value);
}

// Right-aligned in ten characters with two decimals: 118 gives four spaces and then 118.00.
QString Tutar(double value)
{
    return HandheldFormat(QStringLiteral("%10.02f"), value);
}

// An empty text stays empty, so that no bare line end is sent for it.
QString FrameText(const QString& text)
{
    const QString sent = CPrintFrame::SentText(text, false);
    return sent.isEmpty() ? sent : sent + QStringLiteral("\r\n");
}

struct CSonFatura {
    QString tarih;
    QString toplam;
};

// Each document names its customer by the ID in the table of its own kind, so the customer is
// matched by DBIND in that table.
CSonFatura SonFatura(const QString& dbind)
{
    CLocalQuery query = LocalDatabase().ExecQuery(
        QStringLiteral("Select Fatura.FaturaTipi, Fatura.AraIslem, Fatura.MusteriID, Fatura.Tarih, "
                       "Fatura.Tutari + Fatura.KDV, (Select ID From Musteri Where DBIND = ?1), "
                       "(Select ID From TumMusteriler Where DBIND = ?1) From Fatura Where "
                       "MusteriID In (Select ID From Musteri Where DBIND = ?1 Union "
                       "Select ID From TumMusteriler Where DBIND = ?1) Order By Fatura.ID Desc"),
        {dbind});
    // The query accepts an ID found in either table, and the same ID can name two different
    // customers. The newest invoice comes first, so the first row whose MusteriID equals the ID
    // from its own table (column 6 for TumMusteriler, 5 for Musteri) is the last invoice.
    for (; !query.Eof(); query.NextRow()) {
        const bool tum = GetMusteriTableName(query.GetInt(0), query.GetInt(1) == 1) == QLatin1String("TumMusteriler");
        if (query.GetInt(2) == query.GetInt(tum ? 6 : 5, -1))
            return {query.GetText(3), query.GetText(4)};
    }
    return {};
}

void FillFields(CYaziciSayfa& page, const CTahsilatDizayni& dizayn, int tahsilatId)
{
    CLocalQuery tahsilat = LocalDatabase().ExecQuery(
        QStringLiteral("Select MusteriID, AraIslem, Modul, Tutari From Tahsilat Where ID = ?"), {tahsilatId});
    // Without the row these fields stay off the page; the caller still places the sums and the
    // delivery captions.
    if (tahsilat.Eof())
        return;
    // An assigned-document collection names a TumMusteriler row and moves no customer total.
    const bool zimmet = tahsilat.GetInt(2) == 2;
    const QString tablo = zimmet || tahsilat.GetInt(1) == 1 ? QStringLiteral("TumMusteriler") : QStringLiteral("Musteri");
    const int musteriId = tahsilat.GetInt(0, -1);
    const double bakiye = GetMusteriBakiye(musteriId, tablo);
    // The saved collection has already lowered the balance, so its amount is added back: with 60
    // left after collecting 40, the previous balance is 100.
    const double onceki = zimmet ? bakiye : bakiye + tahsilat.GetFloat(3);
    CLocalQuery musteri = LocalDatabase().ExecQuery(
        QStringLiteral("Select Unvani, DBIND From %1 Where ID = ?").arg(tablo), {musteriId});
    const QString unvan = musteri.Eof() ? QString() : musteri.GetText(0);
    const CSonFatura sonFatura = musteri.Eof() ? CSonFatura() : SonFatura(musteri.GetText(1));
    const QDateTime now = Clock::Now();
    Put(page, dizayn, Firma, unvan);
    Put(page, dizayn, OdemeSekli);
    Put(page, dizayn, OncekiBakiye, Tutar(onceki));
    Put(page, dizayn, SonBakiye, Tutar(bakiye));
    Put(page, dizayn, Saat, HandheldFormat(QStringLiteral("%02d:%02d"), now.time().hour(), now.time().minute()));
    Put(page, dizayn, Tarih,
        HandheldFormat(QStringLiteral("%02d.%02d.%d"), now.date().day(), now.date().month(), now.date().year()));
    Put(page, dizayn, GenelToplam, tahsilat.GetText(3));
    Put(page, dizayn, SonFaturaTarihi, sonFatura.tarih);
    Put(page, dizayn, SonFaturaTutari, sonFatura.toplam);
}

} // namespace

CTahsilatDizayni ReadTahsilatDizayni()
{
    CTahsilatDizayni dizayn;
    CLocalQuery query = LocalDatabase().ExecQuery(QStringLiteral("Select * From TAHSILATDIZAYN"));
    // Column 0 is skipped. The list gets 15 entries even without a row, which keeps the fields.at
    // call in Put in range.
    for (int i = 1; i <= CTahsilatDizayni::kSpecCount; ++i)
        dizayn.fields.append(query.Eof() ? QString() : query.GetText(i));
    if (!query.Eof()) {
        dizayn.baslarkenYaz = FrameText(query.GetText(16));
        dizayn.biterkenYaz = FrameText(query.GetText(17));
        dizayn.port = query.GetText(18);
    }
    return dizayn;
}

void FillTahsilatMakbuzu(CYaziciSayfa& page, const CTahsilatDizayni& dizayn, int tahsilatId)
{
    FillFields(page, dizayn, tahsilatId);
    // A Select of scalar subqueries without a From returns one row, so no Eof test is needed. Its
    // column order must stay that of toplamAlanlari below.
    CLocalQuery sums = LocalDatabase().ExecQuery(
        QStringLiteral("Select (Select Sum(Tutari) From CEK Where TahsilatID = ?1), "
                       "(Select Sum(Tutari) From SENET Where TahsilatID = ?1), "
                       "(Select Sum(Tutari) From VISA Where TahsilatID = ?1), "
                       "(Select Sum(Tutari) From NAKIT Where TahsilatID = ?1)"),
        {tahsilatId});
    const Alan toplamAlanlari[] = {CekToplami, SenetToplami, VisaToplami, NakitToplami};
    for (int i = 0; i < 4; ++i)
        Put(page, dizayn, toplamAlanlari[i], Tutar(sums.GetFloat(i)));
    Put(page, dizayn, TeslimAlan);
    Put(page, dizayn, TeslimEden);
}

void PrintTahsilatMakbuzu(CYaziciPort& port, CYaziciSayfa& page, const CTahsilatDizayni& dizayn,
                          const QString& portField, int tahsilatId)
{
    const bool printer = ProgramSettings().YaziciTipi == 0;
    CPrintFrame frame(port, {printer, portField, false, false, dizayn.baslarkenYaz, dizayn.biterkenYaz});
    if (!frame.Begin())
        return;
    // The caller's page may still hold an earlier receipt, so it is sized and cleared before the
    // fields go in.
    page.SetSize(kPageLines, kPageColumns);
    page.Clear();
    FillTahsilatMakbuzu(page, dizayn, tahsilatId);
    // With another printer type the page is filled but not sent.
    if (printer)
        page.Print(port, false);
    frame.End();
}

} // namespace zd
