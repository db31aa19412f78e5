/*
 * Stores the money side of an invoice that is paid at once. SaveTahsilat reserves a voucher
 * number, ReadTahsilat copies the header row into a plain struct, and one of two writers turns
 * that struct into rows: TahsilatBatchText as one SQL Server text, WriteTahsilat as bound
 * statements for the other servers. Both writers share the column lists and must insert matching
 * rows, so a change to one belongs in the other too. A failed step raises, which abandons the
 * surrounding save.
 */
#include "documents/pesinsatis.h"

#include "framework/data/basedatamod.h"
#include "framework/data/basetable.h"
#include "framework/records/numbering.h"
#include "masterdata/sqlbase/postings.h"
#include "platform/db/connection.h"
#include "platform/db/query.h"
#include "platform/text/clock.h"
#include "platform/text/sqltext.h"

#include <cmath>

// The payment of a cash sale: its collection voucher, the voucher's line, a card record for
// a card payment and the account's balance, written in the invoice's transaction.
namespace zd {

namespace {

// The voucher number is reserved and released under this module number; both calls must use the
// same one or the reservation would not be found again.
constexpr int kTahsilatModul = 9;
constexpr int kKartDigits = 15;

// The values are matched to these columns by position in both writers, so a column added or moved
// here needs the same change in the batch text and in the bound statement.
const QString kVoucherColumns = QStringLiteral(
    "ACIKLAMA, BELGENO, TARIH, CARIID, KASA, PERSONELID, DOVIZID, KUR, TUTARI, CARIDOVIZTUTARI, OZELKOD1, OZELKOD2, "
    "OZELKOD3, OZELKOD4, OZELKOD5, KAYITTARIHI, DELETED, YIL, AY, KARTNO, SENDSERVER, ENTEGRE");
const QString kLineColumns =
    QStringLiteral("BASLIKID, ACIKLAMA, VADE, TUTAR, DOVIZID, KUR, STATUS, PORTFOYNO, SIRANO, ISLEM");
const QString kCardColumns = QStringLiteral(
    "BASLIKID, PORTFOYNO, BANKA, KARTADI, KARTNOSU, BELGENO, ONAYKODU, SONKULLANMATARIHI, ISLEMTARIHI, TUTARI, "
    "TAKSITSAYISI, STATUS, KAYITTARIHI, SIRANO");

bool IsCard(const TTahsilatBilgisi& t)
{
    return t.odeme == 1;
}

QString Amount(double value)
{
    return FloatToSQLText(value, 4);
}

// The digits after the first character of PORTFOYNO; rows whose tail is empty or holds
// anything else count as 0.
QString PortfoyTail(const TBaseTable& builder)
{
    return builder.TextAfter(QStringLiteral("PORTFOYNO"), 1);
}

// The length test drops rows holding nothing after the first character, and the digit test drops
// tails that a cast to a number would fail on.
QString PortfoyCondition(const TBaseTable& builder)
{
    return builder.LengthOf(QStringLiteral("PORTFOYNO")) + QStringLiteral(" > 1 AND ") + builder.AllDigits(PortfoyTail(builder));
}

}  // namespace

// Number 42 gives B000000000000042. The fixed width makes the text order of the numbers equal to
// their numeric order.
QString KartPortfoyNo(qint64 number)
{
    return QStringLiteral("B") + QStringLiteral("%1").arg(number, kKartDigits, 10, QLatin1Char('0'));
}

// Builds text only and runs nothing. Numbers are written into the statements and texts go through
// QuotedStr, because the batch has no bound values.
QString TahsilatBatchText(const TBaseTable& builder, const TTahsilatBilgisi& t)
{
    // Style 104 writes dd.mm.yyyy without a time, so converting there and back gives the server's
    // today at midnight.
    const QString today = QStringLiteral("CONVERT(DATETIME, CONVERT(VARCHAR(10), GETDATE(), 104), 104)");
    const QString a = Amount(t.tutar);
    QStringList s;
    // Dates below travel as dd.MM.yyyy text. In a month-first session 03.04 would be stored as
    // March 4 instead of April 3.
    s << QStringLiteral("Set DateFormat DMY");
    s << QStringLiteral("Declare @KartNo int, @BankaNo int, @PersonelID int, @Kasa int, @MaxPortfoy bigint");
    s << QStringLiteral("Declare @PortfoyNo varchar(32)");
    s << QStringLiteral("Set @KartNo = %1").arg(t.kartNo);
    s << QStringLiteral("Set @BankaNo = %1").arg(t.bankaId);
    s << QStringLiteral("Set @Kasa = %1").arg(t.kasaId);
    s << QStringLiteral("Set @PersonelID = %1").arg(t.personelId);
    QStringList kodlar;
    for (const QString& kod : t.ozelKod)
        kodlar << QuotedStr(kod);
    // The arg calls apply only to the literal they follow, so a percent sign in the document
    // number or in a code is not taken for a marker. TARIH gets the invoice's date, while YIL and
    // AY come from the server's present date.
    s << QStringLiteral("INSERT INTO TBLCARIGIRIS (") + kVoucherColumns + QStringLiteral(") VALUES ('', ") +
             QuotedStr(t.belgeNo) + QStringLiteral(", ") + QuotedStr(t.tarih.toString(QStringLiteral("dd.MM.yyyy"))) +
             QStringLiteral(", %1, @Kasa, @PersonelID, %2, %3, %4, %5, ").arg(t.cariId).arg(t.dovizId).arg(Amount(t.kur), a,
                                                                                          Amount(t.cariDovizTutari)) +
             kodlar.join(QStringLiteral(", ")) +
             QStringLiteral(", GETDATE(), 0, YEAR(GETDATE()), MONTH(GETDATE()), @KartNo, 0, 0)");
    // The part common to cash and card lines. It stops before PORTFOYNO, SIRANO and ISLEM, which
    // the branches below append together with the closing bracket.
    const QString lineHead = QStringLiteral("INSERT INTO TBLCARIGIRISDETAY (") + kLineColumns + QStringLiteral(") VALUES (@KartNo, '', ") +
                             today + QStringLiteral(", ") + a + QStringLiteral(", %1, %2, 0, ").arg(t.dovizId).arg(Amount(t.kur));
    // An ODEME other than 0 or 1 adds neither line nor card record; the voucher and the balance
    // are still written.
    if (t.odeme == 0) {
        s << lineHead + QStringLiteral("'', 0, 0)");
    } else if (IsCard(t)) {
        // SUBSTRING counts from 1, so starting at 2 skips the leading B.
        const QString tail = QStringLiteral("SUBSTRING(PORTFOYNO, 2, 32)");
        // With no usable number stored MAX is null, and ISNULL makes it 0, so the first card
        // record gets 1.
        s << QStringLiteral("Select @MaxPortfoy = ISNULL(MAX(CAST(") + tail + QStringLiteral(" AS BIGINT)), 0) FROM TBLVISAGIRIS") +
                 builder.WithReadLock() + QStringLiteral(" WHERE ") + PortfoyCondition(builder);
        // Server-side twin of KartPortfoyNo. With 41 as the highest, fifteen zeros followed by 42
        // are cut to the last fifteen characters, giving B000000000000042.
        s << QStringLiteral("Set @PortfoyNo = 'B' + RIGHT(REPLICATE('0', %1) + CAST(@MaxPortfoy + 1 AS VARCHAR(%1)), %1)")
                 .arg(kKartDigits);
        s << lineHead + QStringLiteral("@PortfoyNo, 1, 3)");
        // Shares @KartNo and @PortfoyNo with the line above, which ties the two rows together.
        // KARTADI, KARTNOSU and BELGENO stay empty, and SONKULLANMATARIHI gets today just like
        // ISLEMTARIHI.
        s << QStringLiteral("INSERT INTO TBLVISAGIRIS (") + kCardColumns +
                 QStringLiteral(") VALUES (@KartNo, @PortfoyNo, @BankaNo, '', '', '', '0', ") + today + QStringLiteral(", ") +
                 today + QStringLiteral(", ") + a + QStringLiteral(", 1, 0, GETDATE(), 1)");
    }
    // An id below 1 is the cash customer, who has no balance to post. The last amount is the
    // payment times its rate: 100 at 32.5 is 3250.
    if (t.cariId > 0)
        s << CariBakiyeText(builder, t.cariId, t.cariDovizTutari, t.tutar * t.kur, -1);
    return s.join(QStringLiteral("\r\n"));
}

// The caller takes the time once and passes it in, so the voucher, line and card record agree on
// the day even when the save runs across midnight.
void WriteTahsilat(Connection& conn, const TBaseTable& builder, const TTahsilatBilgisi& t, const QDateTime& now)
{
    const QDateTime today(now.date(), QTime(0, 0));
    const QDateTime tarih(t.tarih, QTime(0, 0));
    conn.Execute(QStringLiteral("INSERT INTO TBLCARIGIRIS (") + kVoucherColumns +
                     QStringLiteral(") VALUES ('', :BELGENO, :TARIH, :CARIID, :KASA, :PERSONELID, :DOVIZID, :KUR, :TUTARI, "
                                    ":CARIDOVIZTUTARI, :K1, :K2, :K3, :K4, :K5, :NOW, 0, :YIL, :AY, :KARTNO, 0, 0)"),
                 {{QStringLiteral("BELGENO"), t.belgeNo},
                  {QStringLiteral("TARIH"), tarih},
                  {QStringLiteral("CARIID"), t.cariId},
                  {QStringLiteral("KASA"), t.kasaId},
                  {QStringLiteral("PERSONELID"), t.personelId},
                  {QStringLiteral("DOVIZID"), t.dovizId},
                  {QStringLiteral("KUR"), t.kur},
                  {QStringLiteral("TUTARI"), t.tutar},
                  {QStringLiteral("CARIDOVIZTUTARI"), t.cariDovizTutari},
                  {QStringLiteral("K1"), t.ozelKod[0]},
                  {QStringLiteral("K2"), t.ozelKod[1]},
                  {QStringLiteral("K3"), t.ozelKod[2]},
                  {QStringLiteral("K4"), t.ozelKod[3]},
                  {QStringLiteral("K5"), t.ozelKod[4]},
                  {QStringLiteral("NOW"), now},
                  {QStringLiteral("YIL"), now.date().year()},
                  {QStringLiteral("AY"), now.date().month()},
                  {QStringLiteral("KARTNO"), t.kartNo}});
    // Same choice as in the batch: with another ODEME value only the voucher and the balance are
    // written.
    if (t.odeme == 0 || IsCard(t)) {
        QString portfoyNo;
        if (IsCard(t)) {
            // The next number is the highest plus one, which stays unique only while the caller's
            // write transaction keeps other writers out. An empty result counts as 0.
            const ResultSet max = conn.Fetch(QStringLiteral("SELECT MAX(CAST(") + PortfoyTail(builder) +
                                             QStringLiteral(" AS INTEGER)) FROM TBLVISAGIRIS WHERE ") + PortfoyCondition(builder));
            portfoyNo = KartPortfoyNo((max.rows.empty() ? 0 : max.rows.front().value(0).toLongLong()) + 1);
        }
        conn.Execute(QStringLiteral("INSERT INTO TBLCARIGIRISDETAY (") + kLineColumns +
                         QStringLiteral(") VALUES (:KARTNO, '', :VADE, :TUTAR, :DOVIZID, :KUR, 0, :PORTFOYNO, :SIRANO, :ISLEM)"),
                     {{QStringLiteral("KARTNO"), t.kartNo},
                      {QStringLiteral("VADE"), today},
                      {QStringLiteral("TUTAR"), t.tutar},
                      {QStringLiteral("DOVIZID"), t.dovizId},
                      {QStringLiteral("KUR"), t.kur},
                      {QStringLiteral("PORTFOYNO"), portfoyNo},
                      {QStringLiteral("SIRANO"), IsCard(t) ? 1 : 0},
                      {QStringLiteral("ISLEM"), IsCard(t) ? 3 : 0}});
        // Must carry the same portfoyNo as the line just written, so the number is worked out
        // once, before both inserts.
        if (IsCard(t))
            conn.Execute(QStringLiteral("INSERT INTO TBLVISAGIRIS (") + kCardColumns +
                             QStringLiteral(") VALUES (:KARTNO, :PORTFOYNO, :BANKA, '', '', '', '0', :TODAY, :TODAY2, :TUTARI, 1, 0, "
                                            ":NOW, 1)"),
                         {{QStringLiteral("KARTNO"), t.kartNo},
                          {QStringLiteral("PORTFOYNO"), portfoyNo},
                          {QStringLiteral("BANKA"), t.bankaId},
                          {QStringLiteral("TODAY"), today},
                          {QStringLiteral("TODAY2"), today},
                          {QStringLiteral("TUTARI"), t.tutar},
                          {QStringLiteral("NOW"), now}});
    }
    if (t.cariId > 0)
        PostCariBakiye(conn, builder, t.cariId, t.cariDovizTutari, t.tutar * t.kur, -1);
}

// Takes its values from the header row as it stands; only the voucher number comes from outside,
// since it is reserved during the save.
TTahsilatBilgisi TpesinSatisFaturasi::ReadTahsilat(int kartNo)
{
    const auto number = [this](const char* name) { return Baslik(QLatin1String(name)).AsFloat(); };
    const auto integer = [this](const char* name) { return Baslik(QLatin1String(name)).AsInteger(); };
    TTahsilatBilgisi t;
    t.kartNo = kartNo;
    t.cariId = integer("CARIID");
    t.bankaId = integer("BANKAID");
    t.kasaId = integer("KASAID");
    t.personelId = integer("PERSONELID");
    t.odeme = integer("ODEME");
    t.belgeNo = Baslik(QStringLiteral("BELGENO")).AsString();
    t.tarih = Baslik(QStringLiteral("TARIH")).AsDateTime().date();
    t.dovizId = integer("DOVIZID");
    // A missing or negative rate becomes 1, otherwise the balance amount, tutar times kur, would
    // be zero or change its sign.
    t.kur = number("KUR") > 0 ? number("KUR") : 1;
    // For a sale of 200 that is 50 in the account's currency, a payment of 120 gives 50 * 120 /
    // 200 = 30. A total of zero cannot be divided by, so the payment is then taken unchanged.
    const double tutari = number("TUTARI");
    // The cash customer always pays the whole sale.
    t.tutar = t.cariId < 1 ? tutari : number("ODEMETUTARI");
    // The account is paid down in its own currency in the proportion the invoice raised it.
    t.cariDovizTutari = std::abs(tutari) > 0 ? number("CARIDOVIZTUTARI") * t.tutar / tutari : t.tutar;
    // The array counts from 0 and the fields from 1: ozelKod[0] is OZELKOD1.
    for (int i = 0; i < 5; ++i)
        t.ozelKod[i] = Baslik(QStringLiteral("OZELKOD%1").arg(i + 1)).AsString();
    return t;
}

// The order matters: get the number, reserve it, write the rows, release it.
void TpesinSatisFaturasi::SaveTahsilat()
{
    TBaseDataModule* dm = GetDataMod();
    TNumbering numbering(*dm, *Table());
    const QString reserve = QStringLiteral("IDRESERV");
    // Read and reserved inside the invoice's write transaction: no second station takes it.
    const int kartNo = numbering.GetNextID(QStringLiteral("TBLCARIGIRIS"), QStringLiteral("KARTNO"), kTahsilatModul, reserve);
    // Read before the reservation, which needs the document number from it.
    const TTahsilatBilgisi t = ReadTahsilat(kartNo);
    if (!numbering.ReserveBelgeNo(kTahsilatModul, QStringLiteral("KARTNO"), QuotedStr(t.belgeNo), kartNo, reserve,
                                  QStringLiteral("MODULID")))
        throw TReportedSaveError(QStringLiteral("Tahsilat numarası ayrılamadı"));
    // The batch reports failure by its result, so it must be turned into an exception here, or the
    // invoice would be stored without its payment.
    if (dm->ServerType() == ssMSSQL) {
        if (!dm->ExecQuery(TahsilatBatchText(*Table(), t)))
            throw TReportedSaveError(QStringLiteral("Tahsilat saklanamadı"));
    } else {
        WriteTahsilat(dm->conn(), *Table(), t, Clock::Now());
    }
    // Uses the same number, module and columns as the reservation. By now the voucher row itself
    // holds the number.
    if (!numbering.ReleaseBelgeNo(kartNo, kTahsilatModul, reserve, QStringLiteral("MODULID"), QStringLiteral("KARTNO")))
        throw TReportedSaveError(QStringLiteral("Tahsilat numarası bırakılamadı"));
}

}  // namespace zd
