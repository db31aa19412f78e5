/*
 * Checks the text lengths of a new stock card and writes the card with its single unit in one
 * transaction. SQL Server gets one batch that draws both numbers and inserts both rows; the other
 * path draws the numbers through TNumbering and runs two parameterised inserts. The two rows refer
 * to each other, the card by ANABIRIM and the unit by STOKID, so both numbers must be known before
 * the first insert. A change to the columns or defaults has to be made in both paths.
 */
#include "masterdata/stock/yenistokkayit.h"

#include "framework/data/basedatamod.h"
#include "framework/data/basetable.h"
#include "framework/records/numbering.h"
#include "platform/db/connection.h"
#include "platform/text/clock.h"
#include "platform/text/sqltext.h"

namespace zd {
namespace {

// The MODULID values under which IDRESERV keeps reserved numbers: 2 goes with TBLSTOKLAR and 8
// with TBLBIRIMLEREX.
constexpr int kStokModul = 2;
constexpr int kBirimModul = 8;

// The batch is built as plain text without parameters, so the card's texts go through this quoting
// before they are joined in.
QString Q(const QString& text) { return QuotedStr(text); }

// Takes the larger of the reserved and the stored maximum plus one: 45 reserved and 47 stored give
// 48, and two empty sources give 1 through ISNULL. The locks last until the transaction ends, so
// another session cannot draw the same number in between.
QString NextNumberText(const QString& variable, int module, const QString& table)
{
    return "SELECT " + variable + " = MAX(K) + 1 FROM (SELECT ISNULL(MAX(KARTNO), 0) AS K FROM IDRESERV WITH(UPDLOCK, HOLDLOCK) "
           "WHERE MODULID = " + QString::number(module) + " UNION ALL SELECT ISNULL(MAX(KARTNO), 0) AS K FROM " + table +
           " WITH(UPDLOCK, HOLDLOCK)) AS A";
}

}  // namespace

// Returns the message for the first text over its limit, or an empty string when all fit; exactly
// 50 characters still pass for Stok Kodu. Cinsi is not checked because both save paths cut it to
// 50.
QString YeniStokLengthError(const TYeniStok& stok)
{
    const QList<std::tuple<const QString*, const char*, int>> checks = {
        {&stok.StokKodu, "Stok Kodu", 50}, {&stok.Grup, "Grup Adı", 50},    {&stok.AltGrup, "Alt Grup Adı", 32},
        {&stok.Barkod, "Barkod", 40},      {&stok.BirimAdi, "Birim Adı", 16}};
    for (const auto& [value, caption, length] : checks)
        if (value->size() > length)
            return QString::fromUtf8(caption) + QStringLiteral(" en fazla ") + QString::number(length) +
                   QStringLiteral(" karakter olabilir.\r\n\r\nLütfen kontrol edin");
    return QString();
}

QString YeniStokBatchText(const TYeniStok& s)
{
    // Both numbers are drawn first because the card row already names @BK. KDV is written as a
    // whole number, so 8.0 becomes 8. Grup goes to ETKENMADDE and AltGrup to GRUPADI, and the
    // values must keep the order of the column lists.
    return "Declare @SK Int, @BK Int\r\n" + NextNumberText("@SK", kStokModul, "TBLSTOKLAR") + "\r\n" +
           NextNumberText("@BK", kBirimModul, "TBLBIRIMLEREX") + "\r\n" +
           "INSERT INTO TBLSTOKLAR(    CINSI,STOKKODU,KOD1,KOD2,KOD3,KOD4,KOD5,KDV,KDVDAHIL,ANABIRIM,    "
           "KARTNO,ALTSEVIYE,USTSEVIYE,GIREN,CIKAN,ISTIHBARAT,KAYITTARIHI,DELETED,    "
           "RESIM,STOKTIPI,SATF1DTARIH,SATF2DTARIH,SATF3DTARIH,SATF4DTARIH,    "
           "ETKENMADDE,TEDARIKCI,MALIYET,GRUPADI,ISLEMUYARISI,UYARIACIKLAMA, KDVGRUBU)  SELECT CONVERT(NVARCHAR(50), " +
           Q(s.Cinsi) + ")," + Q(s.StokKodu) + "," + "'','','','',''," + QString::number(qint64(s.KDV)) + "," +
           (s.KDVDahil ? "1" : "0") + "," + "@BK," + "@SK," + "0, 0," +
           "0, 0, NULL,GETDATE(),0, NULL,0,GETDATE(),GETDATE(),GETDATE(),GETDATE()," + Q(s.Grup) + ",0,0," +
           Q(s.AltGrup) + ",'','', " + QString::number(s.KDVDepartmani) + "\r\n" +
           "INSERT INTO TBLBIRIMLEREX(   KARTNO,STOKID,KAYITTARIHI,   BARKOD,BIRIMADI,CARPAN,EN,BOY,YUKSEKLIK,   "
           "SATISFIYATI1,SATISFIYATI2,SATISFIYATI3,   SATISFIYATIPB1,SATISFIYATIPB2,SATISFIYATIPB3,   "
           "ALISFIYATI1,ALISFIYATI2,ALISFIYATI3,ALISFIYATI4,   "
           "ALISFIYATIPB1,ALISFIYATIPB2,ALISFIYATIPB3,ALISFIYATIPB4)  SELECT @BK, @SK, GETDATE()," +
           Q(s.Barkod) + "," + Q(s.BirimAdi) + ", 1, 0, 0, 0, " + FloatToSQLText(s.Fiyat1, 4) + ", 0, 0," +
           "0, 0, 0, 0, 0, 0, 0, " + "0, 0, 0, 0";
}

void SaveYeniStok(TBaseDataModule& dm, const TYeniStok& s)
{
    Connection& conn = dm.conn();
    // Opened before any number is drawn, so that numbering and inserts belong to one transaction.
    // An exception leaves before Commit and neither row is kept.
    TransactionScope scope(conn);
    if (dm.ServerType() == ssMSSQL) {
        conn.Execute(YeniStokBatchText(s));
        // This branch returns early and needs its own Commit; without it the batch would not be
        // kept.
        scope.Commit();
        return;
    }
    const std::unique_ptr<TBaseTable> builder = CreateTableBuilder(dm.ServerType());
    TNumbering numbering(dm, *builder);
    const int kartNo = numbering.GetNextID(QStringLiteral("TBLSTOKLAR"), QStringLiteral("KARTNO"), kStokModul,
                                           QStringLiteral("IDRESERV"));
    const int birimNo = numbering.GetNextID(QStringLiteral("TBLBIRIMLEREX"), QStringLiteral("KARTNO"), kBirimModul,
                                            QStringLiteral("IDRESERV"));
    // One timestamp serves both rows, so the card's record and price dates equal the unit's record
    // date.
    const QString now = SqliteDateTimeText(Clock::Now());
    // Named parameters let :NOW fill five columns from one value. left(50) matches the CONVERT to
    // NVARCHAR(50) in the batch.
    conn.Execute(QStringLiteral(
                     "INSERT INTO TBLSTOKLAR(CINSI, STOKKODU, KOD1, KOD2, KOD3, KOD4, KOD5, KDV, KDVDAHIL, ANABIRIM, "
                     "KARTNO, ALTSEVIYE, USTSEVIYE, GIREN, CIKAN, ISTIHBARAT, KAYITTARIHI, DELETED, RESIM, STOKTIPI, "
                     "SATF1DTARIH, SATF2DTARIH, SATF3DTARIH, SATF4DTARIH, ETKENMADDE, TEDARIKCI, MALIYET, GRUPADI, "
                     "ISLEMUYARISI, UYARIACIKLAMA, KDVGRUBU) VALUES(:CINSI, :STOKKODU, '', '', '', '', '', :KDV, "
                     ":KDVDAHIL, :BK, :SK, 0, 0, 0, 0, NULL, :NOW, 0, NULL, 0, :NOW, :NOW, :NOW, :NOW, :GRUP, 0, 0, "
                     ":ALTGRUP, '', '', :KDVGRUBU)"),
                 {{"CINSI", s.Cinsi.left(50)}, {"STOKKODU", s.StokKodu}, {"KDV", qint64(s.KDV)},
                  {"KDVDAHIL", s.KDVDahil ? 1 : 0}, {"BK", birimNo}, {"SK", kartNo}, {"NOW", now}, {"GRUP", s.Grup},
                  {"ALTGRUP", s.AltGrup}, {"KDVGRUBU", s.KDVDepartmani}});
    // The unit gets CARPAN 1 and Fiyat1 as SATISFIYATI1; the other prices start at 0, as in the
    // batch.
    conn.Execute(QStringLiteral(
                     "INSERT INTO TBLBIRIMLEREX(KARTNO, STOKID, KAYITTARIHI, BARKOD, BIRIMADI, CARPAN, EN, BOY, "
                     "YUKSEKLIK, SATISFIYATI1, SATISFIYATI2, SATISFIYATI3, SATISFIYATIPB1, SATISFIYATIPB2, "
                     "SATISFIYATIPB3, ALISFIYATI1, ALISFIYATI2, ALISFIYATI3, ALISFIYATI4, ALISFIYATIPB1, ALISFIYATIPB2, "
                     "ALISFIYATIPB3, ALISFIYATIPB4) VALUES(:BK, :SK, :NOW, :BARKOD, :BIRIMADI, 1, 0, 0, 0, :FIYAT, 0, 0, "
                     "0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0)"),
                 {{"BK", birimNo}, {"SK", kartNo}, {"NOW", now}, {"BARKOD", s.Barkod}, {"BIRIMADI", s.BirimAdi},
                  {"FIYAT", s.Fiyat1}});
    scope.Commit();
}

}  // namespace zd
