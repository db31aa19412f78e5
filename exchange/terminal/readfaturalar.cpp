/*
 * Turns the handheld documents of one FaturaTipi into SQL text for the office database. For each
 * accepted header it appends the header insert, the account balance change, the log entry and the
 * mark, then the document's lines, with a stock counter change where the type asks for one.
 * Nothing is written to the office here: the statements only collect in FSQL, and their order
 * matters because they find the document's number again by an expression.
 */
#include "exchange/terminal/handheldbatch.h"

#include "framework/data/basetable.h"
#include "masterdata/sqlbase/postings.h"
#include "platform/db/connection.h"
#include "platform/text/sqltext.h"

namespace zd {

namespace {

// The stock counter that a document's lines raise; with Yok, as for ALSIP and VERSIP, the lines
// leave stock alone.
enum class Sayac { Yok, Giren, Cikan };

// How a handheld document type enters the office tables.
struct FaturaTipi {
    const char* key;         // TBL + key + BASLIK / HAREKET
    int module;              // audit module and numbering reservations
    bool iadeDepo;           // the salesman's return warehouse
    const char* cariTablo;   // where the handheld saved its customer (off-route: TumMusteriler)
    Sayac sayac;
    int sign;                // account balance: +1 up, -1 down, 0 none
};

// The position in this array is the handheld's FaturaTipi, 0 to 13, so rows may be neither sorted
// nor merged, although several are equal. Type 2, for example, shares its row's content with type
// 0 but is told apart by kStokDusen.
const FaturaTipi kTipler[] = {
    {"SATFAT", 12, false, "Musteri", Sayac::Cikan, +1},
    {"SATFATIADE", 14, true, "TumMusteriler", Sayac::Giren, -1},
    {"SATFAT", 12, false, "Musteri", Sayac::Cikan, +1},
    {"SATFAT", 12, false, "Musteri", Sayac::Cikan, +1},
    {"ALFAT", 13, false, "TumMusteriler", Sayac::Giren, -1},
    {"ALFATIADE", 15, false, "TumMusteriler", Sayac::Cikan, +1},
    {"ALFAT", 13, false, "TumMusteriler", Sayac::Giren, -1},
    {"ALFAT", 13, false, "TumMusteriler", Sayac::Giren, -1},
    {"ALSIP", 43, false, "Musteri", Sayac::Yok, 0},
    {"VERSIP", 44, false, "TumMusteriler", Sayac::Yok, 0},
    {"SATFAT", 12, false, "Musteri", Sayac::Cikan, +1},
    {"ALFAT", 13, false, "TumMusteriler", Sayac::Giren, -1},
    {"ALFAT", 13, false, "TumMusteriler", Sayac::Giren, -1},
    {"ALFAT", 13, false, "TumMusteriler", Sayac::Giren, -1},
};

const int kStokDusen = 2;  // stock issue: marked "FİŞ"

}  // namespace

// The type indexes kTipler directly and must therefore lie between 0 and 13.
void THandheldBatch::ReadFaturalar(int faturaTipi)
{
    const FaturaTipi& tip = kTipler[faturaTipi];
    const QString key = QString::fromLatin1(tip.key);
    const QString baslikTablo = QStringLiteral("TBL") + key + QStringLiteral("BASLIK");
    const QString hareketTablo = QStringLiteral("TBL") + key + QStringLiteral("HAREKET");
    const int depo = tip.iadeDepo ? FIadeDepoID : FDepoID;
    const QString table = QStringLiteral("Fatura");
    const QString lineTable = QStringLiteral("FaturaDetay");
    // An SQL expression, not a number: the database evaluates it anew in each statement. The
    // header is stored under n + 1, and from then on plain n means that header. If n yields 41
    // before the insert, the document becomes 42, and the log, the mark and the lines all read 42.
    // They must therefore run after their own header and before the next one.
    const QString n = NumberExpr(baslikTablo, tip.module);

    const ResultSet headers = m_handheld.Fetch(
        QStringLiteral("Select F.ID, F.MusteriID, F.AraIslem, F.FaturaNo, F.OzelKod1, F.Tarih, F.Iskonto1, F.Iskonto2, "
                       "F.SatirIskontosu, F.OzelKod2, F.IslemDovizi, F.IslemKuru, F.Tutari, F.KDV, F.OpsiyonGun "
                       "From Fatura F Where F.FaturaTipi = :TIP Order By F.ID"),
        {{QStringLiteral("TIP"), faturaTipi}});
    for (const QVariantList& row : headers.rows) {
        const QVariant id = row.value(0);
        // A row turned down here adds no statement and no warning. Mark further down gets the same
        // table, id and row, together with the office number.
        if (!Unread(table, id, row))
            continue;
        // AraIslem 1 overrides the customer table of the type: a type 0 document is normally
        // looked up in Musteri, but then in TumMusteriler.
        const bool araIslem = row.value(2).toInt() == 1;
        const Cari cari = FindCari(araIslem ? QStringLiteral("TumMusteriler") : QString::fromLatin1(tip.cariTablo),
                                   row.value(1));
        // A document without an account is reported but still imported; the balance change below
        // is skipped when kartNo is 0.
        if (!cari.found)
            FWithoutAccount.append(QStringLiteral("%1 No: %2").arg(HandheldStepCaption(faturaTipi), row.value(3).toString()));
        const QDate tarih = Date(row.value(5), table, id);
        double kur = Number(row.value(11), table, id);
        // A missing rate reads as no usable factor; with 1 the converted total equals the total
        // itself.
        if (kur <= 0)
            kur = 1;
        // The office total includes the tax: Tutari 100 and KDV 18 give 118, while the header's
        // KDV column keeps the 18.
        const double toplam = Number(row.value(12), table, id) + Number(row.value(13), table, id);
        const int opsiyon = Integer(row.value(14), table, id);
        // An invalid date leaves year and month as SQL NULL, written without quotes, instead of a
        // made-up period.
        const QString yil = tarih.isValid() ? QString::number(tarih.year()) : QStringLiteral("NULL");
        const QString ay = tarih.isValid() ? QString::number(tarih.month()) : QStringLiteral("NULL");

        FSQL.append(QString());
        // One statement is spread over several FSQL entries and ends with the entry that closes in
        // a semicolon. The values must keep the order of these columns.
        FSQL.append(QStringLiteral("INSERT INTO %1(").arg(baslikTablo));
        FSQL.append(QStringLiteral("KARTNO, CARIID, TUTARI, BELGENO, ACIKLAMA, TARIH, ALTISKONTO1, ALTISKONTO2, SATIRISKONTOSU,"));
        FSQL.append(QStringLiteral("OZELKOD1, OZELKOD2, OZELKOD3, OZELKOD4, OZELKOD5, DOVIZID, KUR, VADE,ISKONTOTIP,"));
        FSQL.append(QStringLiteral("DEPOID, PERSONELID, CARIDOVIZTUTARI, KDV, AY, YIL, DELETED, KAYITTARIHI)"));
        // The handheld's texts go in with the last arg call, which fills its places all at once,
        // so a %1 typed into a note stays as typed.
        FSQL.append(QStringLiteral("SELECT %1 + 1, %2, %3, %4, %5, %6, %7, %8, %9,")
                        .arg(n)
                        .arg(cari.kartNo)
                        .arg(Amount(toplam), Text(row.value(3)), Text(row.value(4)),
                             DateLiteral(row.value(5), false, table, id), Amount(Number(row.value(6), table, id)),
                             Amount(Number(row.value(7), table, id)), Amount(Number(row.value(8), table, id))));
        // OzelKod1 has already filled ACIKLAMA and fills OZELKOD1 too. OZELKOD3 names the
        // application, OZELKOD4 holds the slip mark of type 2, and VADE is the document date with
        // OpsiyonGun applied.
        FSQL.append(QStringLiteral("%1, %2, %3, %4, '', %5, %6, %7, 1,")
                        .arg(Text(row.value(4)), Text(row.value(9)), QuotedStr(m_context.appName),
                             QuotedStr(faturaTipi == kStokDusen ? QStringLiteral("FİŞ") : QString()),
                             Currency(row.value(10)), Amount(kur), DateLiteral(row.value(5), false, table, id, opsiyon)));
        FSQL.append(QStringLiteral("%1, %2, %3, %4, %5, %6, 0, %7;")
                        .arg(depo)
                        .arg(FPersonelID)
                        .arg(Amount(toplam), Amount(Number(row.value(13), table, id)), ay, yil, NowLiteral()));
        // The balance text takes the total both as entered and multiplied by the rate: 118 at a
        // rate of 2 passes 118 and 236. Types with sign 0 leave the account untouched.
        if (tip.sign != 0 && cari.kartNo != 0)
            FSQL.append(CariBakiyeText(FTable, cari.kartNo, toplam, toplam * kur, tip.sign) + u';');
        FSQL.append(QStringLiteral("INSERT INTO TBLLOG(USERID, TARIH, MODUL, ISLEM, KAYITNO) SELECT %1, %2, %3, 1, %4;")
                        .arg(m_context.userId)
                        .arg(NowLiteral())
                        .arg(tip.module)
                        .arg(n));
        Mark(table, id, row, n);
        FSQL.append(QString());

        const ResultSet lines = m_handheld.Fetch(
            QStringLiteral("Select ID, StokID, BirimExID, Miktari, KDV, Iskonto1, Iskonto2, Iskonto3, Iskonto4, Fiati, "
                           "PARABIRIMI, Carpan From FaturaDetay Where FaturaID = :ID Order By ID"),
            {{QStringLiteral("ID"), id}});
        for (const QVariantList& line : lines.rows) {
            const QVariant lineId = line.value(0);
            const int birim = Integer(line.value(2), lineTable, lineId);
            const double miktar = Number(line.value(3), lineTable, lineId);
            const double kdv = Number(line.value(4), lineTable, lineId);
            const double fiyat = Number(line.value(9), lineTable, lineId);
            double iskontolar[4];
            for (int i = 0; i < 4; ++i)
                iskontolar[i] = Number(line.value(5 + i), lineTable, lineId);
            FSQL.append(QString());
            FSQL.append(QStringLiteral("INSERT INTO %1(").arg(hareketTablo));
            FSQL.append(QStringLiteral("FATURAID, STOKID, BIRIMID, MIKTARI, KDV, KDVTUTARI, ISKONTO1,"));
            FSQL.append(QStringLiteral("ISKONTO2, ISKONTO3, ISKONTO4, FIYATI, DOVIZID, KUR, ISKONTOTOPLAMI)"));
            // The item is looked up from the unit, which also fills BIRIMID. KDVTUTARI is quantity
            // times tax rate times price over 100: 3 at 50 with 18 give 27.
            FSQL.append(QStringLiteral("SELECT %1, (SELECT STOKID FROM TBLBIRIMLEREX WHERE KARTNO = %2), %2, %3, %4, %5, %6,")
                            .arg(n)
                            .arg(birim)
                            .arg(Amount(miktar), Amount(kdv), Amount(miktar * kdv * fiyat / 100.0), Amount(iskontolar[0])));
            FSQL.append(QStringLiteral("%1, %2, %3, %4, %5, %6, %7;")
                            .arg(Amount(iskontolar[1]), Amount(iskontolar[2]), Amount(iskontolar[3]), Amount(fiyat),
                                 Currency(line.value(10)), Amount(kur),
                                 Amount(iskontolar[0] + iskontolar[1] + iskontolar[2] + iskontolar[3])));
            if (tip.sayac != Sayac::Yok) {
                // Stock counts in base units, so the quantity is multiplied by Carpan, inside the
                // SQL: 3 with a Carpan of 12 is written as (3 * 12).
                const QString base = QStringLiteral("(%1 * %2)").arg(Amount(miktar),
                                                                   Amount(Number(line.value(11), lineTable, lineId)));
                // The change is +1 for returns as well: SATFATIADE raises Giren instead of
                // lowering Cikan.
                FSQL.append(StokSayacText(FTable, tip.sayac == Sayac::Giren ? StokSayac::Giren : StokSayac::Cikan, +1,
                                          base, Integer(line.value(1), lineTable, lineId)) +
                            u';');
            }
            FSQL.append(QString());
        }
    }
}

}  // namespace zd
