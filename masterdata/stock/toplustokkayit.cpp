/*
 * Defines the work table of the bulk stock entry, proposes codes and barcodes for its rows, and
 * turns the rows into stock cards and units. Codes and barcodes land in the work rows first;
 * SaveTopluStok then reads those rows back through kRowsText in ID order and writes them inside
 * one transaction. On SQL Server a batch runs per row and decides by itself whether the card
 * exists, while the other path sorts new from stored codes in memory and writes three arrays. On
 * both paths the last row of a code supplies its card's main unit.
 */
#include "masterdata/stock/toplustokkayit.h"

#include "framework/core/tools.h"
#include "framework/data/basedatamod.h"
#include "framework/data/basetable.h"
#include "framework/messages/messages.h"
#include "framework/records/numbering.h"
#include "masterdata/stock/barkodislem.h"
#include "masterdata/stock/stocksql.h"
#include "platform/db/connection.h"
#include "platform/db/dataset.h"
#include "platform/db/field.h"
#include "platform/text/clock.h"
#include "platform/text/turkish.h"

#include <QHash>

namespace zd {
namespace {

constexpr int kStokModul = 2;
constexpr int kBirimModul = 8;
constexpr int kKodHanesi = 6;
constexpr qint64 kEnBuyukTerazi = 99999;

// The seven price columns, in the order kRowsText selects them and both save paths bind them. The
// save loops and cStokId count them as 7, so another price needs those places and the SQL texts
// changed together.
const QStringList kPrices{"SATISFIYATI1", "SATISFIYATI2", "SATISFIYATI3", "SATISFIYATI4",
                          "MINUMUMFIYAT", "ALISFIYATI1",  "MAXIMUMFIYAT"};

bool MsSql(TBaseDataModule& dm) { return dm.ServerType() == ssMSSQL; }

// Expects one code per row in dataset order, since codes.at() has no fallback for a missing one.
// The callers therefore build the full list first, and the cursor is left on the first row.
void WriteBarcodes(TBaseDataModule& dm, TDataSet& rows, const QStringList& codes)
{
    ControlsGuard guard(rows);
    int index = 0;
    for (rows.First(); !rows.Eof(); rows.Next()) {
        dm.EditDataset(&rows);
        rows.FieldByName(QStringLiteral("BARKOD")).SetValue(codes.at(index++));
        rows.Post();
    }
    rows.First();
}

}  // namespace

void DefineTopluStokTable(TBaseTable& d)
{
    TBaseFieldList& f = d.FieldList();
    f.Reset();
    f.AddField(QStringLiteral("ID"), ftAutoInc, fkData, 0, 0, QString(), false, false);
    // The sizes equal the variables declared in TopluStokBatchText (50, 50, 16 and 40). A wider
    // column here would be cut without an error when the batch assigns it.
    for (const auto& [name, size] : QList<std::pair<const char*, int>>{
             {"STOKKODU", 50}, {"CINSI", 50}, {"BIRIMADI", 16}, {"BARKOD", 40}})
        f.AddField(QLatin1String(name), ftString, fkData, size, 0, QString(), true, true);
    f.AddField(QStringLiteral("CARPAN"), ftFloat, fkData, 0, 0, QString(), true, true);
    for (const QString& price : kPrices)
        f.AddField(price, ftFloat, fkData, 0, 0, QStringLiteral("0"), true, true);
}

QString NextTopluStokKodu(TBaseDataModule& dm, const QString& prefix, const QString& workTable)
{
    // With an empty prefix nothing is looked up and the number stays 1, giving 000001. With a
    // prefix but no number found, the conversion yields 0 and the numbering also starts at 1.
    qint64 next = 1;
    if (!prefix.isEmpty())
        next = WholeNumberText(dm.GetDBValue(stocksql::HighestCodeNumberText(*CreateTableBuilder(dm.ServerType()), prefix, workTable))).toLongLong() + 1;
    // Prefix AB with 41 as its highest number gives AB000042; with 1234567 it gives AB1234568,
    // because a number over six digits skips the padding.
    const QString number = QString::number(next);
    return prefix + (number.size() > kKodHanesi ? number : PadNumber(next, kKodHanesi, false));
}

// The prefix comes from the box, then from BarkodOnBaslik, then falls back to 9. The numbering
// goes on from the highest code found for that prefix and length.
bool GenerateTopluEan(TBaseDataModule& dm, TDataSet& rows, const QString& prefixBox, int length)
{
    QString prefix = prefixBox.trimmed();
    if (prefix.isEmpty())
        prefix = BarkodOnBaslik().trimmed();
    if (prefix.isEmpty())
        prefix = QStringLiteral("9");
    if (!AllDigits(prefix)) {
        ShowEanRefused(length);
        return false;
    }
    // Reduces the highest code to its serial by dropping the check digit and then the prefix. For
    // length 13 and prefix 869, 8690000000128 becomes 869000000012, then 000000012, so n is 12 and
    // the first row gets serial 13.
    QString s = WholeNumberText(dm.GetDBValue(stocksql::HighestEanText(*CreateTableBuilder(dm.ServerType()), length, prefix)));
    if (s.size() == length)
        s.chop(1);
    if (s.startsWith(prefix))
        s.remove(0, prefix.size());
    qint64 n = s.toLongLong();
    // Codes are collected before a row is touched. If MakeEan returns an empty code halfway
    // through, the function leaves with the dataset unchanged.
    QStringList codes;
    for (int row = 0; row < rows.RecordCount(); ++row) {
        const QString code = MakeEan(prefix, ++n, length);
        if (code.isEmpty()) {
            ShowEanRefused(length);
            return false;
        }
        codes << code;
    }
    WriteBarcodes(dm, rows, codes);
    return true;
}

bool GenerateTopluTerazi(TBaseDataModule& dm, TDataSet& rows)
{
    // n is the first free number, so the last one needed is n + count - 1. With 99990 as the
    // highest, nine rows end at 99999 and pass, while ten would need 100000 and are refused before
    // any row is written.
    qint64 n = WholeNumberText(dm.GetDBValue(stocksql::HighestScaleText(*CreateTableBuilder(dm.ServerType())))).toLongLong() + 1;
    if (n + rows.RecordCount() - 1 > kEnBuyukTerazi) {
        ShowErrorBox(QStringLiteral("Barkod Üretilemedi"),
                     QStringLiteral("Beş haneli terazi barkodu kalmadı: en büyük terazi barkodu 99999"));
        return false;
    }
    QStringList codes;
    for (int row = 0; row < rows.RecordCount(); ++row)
        codes << PadText(QString::number(n++), 5, false);
    WriteBarcodes(dm, rows, codes);
    return true;
}

// Adds a card when the code is not stored, then a unit, then makes that unit the card's main one.
// A later row with the same code finds the card the earlier row inserted, so it adds just a unit;
// name, groups and KDV of an existing card stay as they are.
QString TopluStokBatchText()
{
    // The first SELECT copies the parameters into variables, and its order is the order
    // SaveOnServer must bind. New numbers are one above the larger of the IDRESERV and table
    // maxima: 120 reserved and 118 stored give 121. UPDLOCK with HOLDLOCK keeps those ranges
    // locked until the transaction ends, so two sessions cannot draw the same number. @SK is read
    // again after the IF because a stored code skips the block that sets it.
    return QStringLiteral(
        "DECLARE @STOKKODU varChar(50), @CINSI varChar(50), @BIRIMADI VarChar(16), @BARKOD varChar(40), "
        "@ANAGRUP VARCHAR(50), @ALTGRUP VARCHAR(32), @CARPAN decimal(18, 4), @SF1 decimal(18, 4), "
        "@SF2 decimal(18, 4), @SF3 decimal(18, 4), @SF4 decimal(18, 4), @MINF decimal(18, 4), @AF decimal(18, 4), "
        "@MAXF decimal(18, 4), @KDV Integer, @KDVDahil SmallInt, @SK Int, @BK Int\r\n"
        "SELECT @STOKKODU = :STOKKODU, @CINSI = :CINSI, @BIRIMADI = :BIRIMADI, @BARKOD = :BARKOD, "
        "@ANAGRUP = :ANAGRUP, @ALTGRUP = :ALTGRUP, @CARPAN = :CARPAN, @SF1 = :SF1, @SF2 = :SF2, @SF3 = :SF3, "
        "@SF4 = :SF4, @MINF = :MINF, @AF = :AF, @MAXF = :MAXF, @KDV = :KDV, @KDVDahil = :KDVDAHIL\r\n"
        "IF (SELECT COUNT(*) FROM TBLSTOKLAR WITH(INDEX=TBLSTOKLAR_STOKKODU) WHERE STOKKODU = @STOKKODU) = 0\r\n"
        "BEGIN\r\n"
        "  SELECT @SK = MAX(K) + 1 FROM (SELECT ISNULL(MAX(KARTNO), 0) AS K FROM IDRESERV WITH(UPDLOCK, HOLDLOCK) "
        "WHERE MODULID = 2 UNION ALL SELECT ISNULL(MAX(KARTNO), 0) AS K FROM TBLSTOKLAR WITH(UPDLOCK, HOLDLOCK)) AS A\r\n"
        "  INSERT INTO TBLSTOKLAR(KARTNO, CINSI, STOKKODU, ALTSEVIYE, USTSEVIYE, GIREN, CIKAN, ISTIHBARAT, "
        "KAYITTARIHI, DELETED, KOD1, KOD2, KOD3, KOD4, KOD5, ANABIRIM, KDV, RESIM, KDVDAHIL, STOKTIPI, SATF1DTARIH, "
        "SATF2DTARIH, SATF3DTARIH, SATF4DTARIH, ETKENMADDE, TEDARIKCI, MALIYET, GRUPADI, ISLEMUYARISI, UYARIACIKLAMA, "
        "KARORANI, IKRAM) VALUES(@SK, @CINSI, @STOKKODU, 0, 0, 0, 0, '', GETDATE(), 0, '', '', '', '', '', 0, @KDV, "
        "NULL, @KDVDahil, 0, GETDATE(), GETDATE(), GETDATE(), GETDATE(), @ANAGRUP, 0, 0, @ALTGRUP, '', '', 0, 0)\r\n"
        "END\r\n"
        "SELECT @SK = MAX(KARTNO) FROM TBLSTOKLAR WITH(INDEX=TBLSTOKLAR_STOKKODU) WHERE STOKKODU = @STOKKODU\r\n"
        "SELECT @BK = MAX(K) + 1 FROM (SELECT ISNULL(MAX(KARTNO), 0) AS K FROM IDRESERV WITH(UPDLOCK, HOLDLOCK) "
        "WHERE MODULID = 8 UNION ALL SELECT ISNULL(MAX(KARTNO), 0) AS K FROM TBLBIRIMLEREX WITH(UPDLOCK, HOLDLOCK)) AS A\r\n"
        "INSERT INTO TBLBIRIMLEREX(KARTNO, STOKID, KAYITTARIHI, BARKOD, BIRIMADI, SATISFIYATI1, SATISFIYATI2, "
        "SATISFIYATI3, SATISFIYATI4, ALISFIYATI1, CARPAN, MINUMUMFIYAT, MAXIMUMFIYAT, ALISFIYATI2, ALISFIYATI3, "
        "ALISFIYATI4, SATISFIYATIPB1, SATISFIYATIPB2, SATISFIYATIPB3, SATISFIYATIPB4, ALISFIYATIPB1, ALISFIYATIPB2, "
        "ALISFIYATIPB3, ALISFIYATIPB4, MINUMUMFIYATPB, MAXIMUMFIYATPB, EN, BOY, YUKSEKLIK, PLUNO, EXTERNALDBIND) "
        "VALUES(@BK, @SK, GETDATE(), @BARKOD, @BIRIMADI, @SF1, @SF2, @SF3, @SF4, @AF, @CARPAN, @MINF, @MAXF, 0, 0, 0, "
        "0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0)\r\n"
        "UPDATE TBLSTOKLAR SET ANABIRIM = @BK WHERE KARTNO = @SK");
}

namespace {

// %1 takes the work table's name. STOKID is null for a code without a card, which is how
// SaveOnSqlite recognises a new one. The ID order matters because the last row of a code wins the
// main unit.
const QString kRowsText = QStringLiteral(
    "SELECT W.ID, W.STOKKODU, W.CINSI, W.BIRIMADI, W.BARKOD, W.CARPAN, W.SATISFIYATI1, W.SATISFIYATI2, "
    "W.SATISFIYATI3, W.SATISFIYATI4, W.MINUMUMFIYAT, W.ALISFIYATI1, W.MAXIMUMFIYAT, "
    "(SELECT MIN(S.KARTNO) FROM TBLSTOKLAR S WHERE S.STOKKODU = W.STOKKODU) AS STOKID FROM %1 W ORDER BY W.ID");

// The placeholders follow the lists built in SaveOnSqlite. AnaGrup is stored in ETKENMADDE and
// AltGrup in GRUPADI, as in the batch.
const QString kCardInsert = QStringLiteral(
    "INSERT INTO TBLSTOKLAR(KARTNO, CINSI, STOKKODU, ALTSEVIYE, USTSEVIYE, GIREN, CIKAN, ISTIHBARAT, KAYITTARIHI, "
    "DELETED, KOD1, KOD2, KOD3, KOD4, KOD5, ANABIRIM, KDV, RESIM, KDVDAHIL, STOKTIPI, SATF1DTARIH, SATF2DTARIH, "
    "SATF3DTARIH, SATF4DTARIH, ETKENMADDE, TEDARIKCI, MALIYET, GRUPADI, ISLEMUYARISI, UYARIACIKLAMA, KARORANI, IKRAM) "
    "VALUES(?, ?, ?, 0, 0, 0, 0, '', ?, 0, '', '', '', '', '', ?, ?, NULL, ?, 0, ?, ?, ?, ?, ?, 0, 0, ?, '', '', 0, 0)");

// CARPAN is bound after the seven prices here, whereas the batch takes it before them.
const QString kUnitInsert = QStringLiteral(
    "INSERT INTO TBLBIRIMLEREX(KARTNO, STOKID, KAYITTARIHI, BARKOD, BIRIMADI, SATISFIYATI1, SATISFIYATI2, "
    "SATISFIYATI3, SATISFIYATI4, MINUMUMFIYAT, ALISFIYATI1, MAXIMUMFIYAT, CARPAN, ALISFIYATI2, ALISFIYATI3, "
    "ALISFIYATI4, SATISFIYATIPB1, SATISFIYATIPB2, SATISFIYATIPB3, SATISFIYATIPB4, ALISFIYATIPB1, ALISFIYATIPB2, "
    "ALISFIYATIPB3, ALISFIYATIPB4, MINUMUMFIYATPB, MAXIMUMFIYATPB, EN, BOY, YUKSEKLIK, PLUNO, EXTERNALDBIND) "
    "VALUES(?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0)");

const QString kMainUnitUpdate = QStringLiteral("UPDATE TBLSTOKLAR SET ANABIRIM = ? WHERE KARTNO = ?");

// Work row columns as kRowsText lists them.
enum { cID, cKod, cCinsi, cBirim, cBarkod, cCarpan, cFirstPrice, cStokId = cFirstPrice + 7 };

// One card to be created, shared by the work rows whose codes fold alike. Code and name come from
// the first such row, anaBirim from the last.
struct NewCard {
    QString kod, cinsi;
    int kartNo = 0;
    int anaBirim = 0;
};

void SaveOnServer(Connection& conn, const QString& workTable, const TTopluStokAyar& ayar)
{
    QList<QVariantList> rows;
    for (const QVariantList& w : conn.Fetch(kRowsText.arg(workTable)).rows) {
        // Bound by position, so this order must match the first SELECT of the batch. STOKID is
        // left out because the batch looks the card up itself.
        QVariantList row{w[cKod], w[cCinsi], w[cBirim], w[cBarkod], ayar.AnaGrup, ayar.AltGrup, w[cCarpan]};
        for (int p = 0; p < 7; ++p)
            row << w[cFirstPrice + p];
        row << ayar.KDV << (ayar.KDVDahil ? 1 : 0);
        rows << row;
    }
    conn.ExecuteArray(TopluStokBatchText(), rows);
}

// Asks for the next card and unit number once and counts on in memory. That holds as long as no
// one else adds rows before the arrays run, so it belongs inside the transaction SaveTopluStok
// opens.
void SaveOnSqlite(TBaseDataModule& dm, const QString& workTable, const TTopluStokAyar& ayar)
{
    Connection& conn = dm.conn();
    const std::unique_ptr<TBaseTable> builder = CreateTableBuilder(dm.ServerType());
    TNumbering numbering(dm, *builder);
    int nextCard = numbering.GetNextID(QStringLiteral("TBLSTOKLAR"), QStringLiteral("KARTNO"), kStokModul,
                                       QStringLiteral("IDRESERV"));
    int nextUnit = numbering.GetNextID(QStringLiteral("TBLBIRIMLEREX"), QStringLiteral("KARTNO"), kBirimModul,
                                       QStringLiteral("IDRESERV"));
    const QString now = SqliteDateTimeText(Clock::Now());
    QList<NewCard> newCards;
    QHash<QString, int> newByCode;  // folded code -> index into newCards
    QHash<int, int> mainUnitOfStored;
    QList<QVariantList> units;
    // With next card 121 and next unit 300, rows A (new), B (stored as 57) and A again get units
    // 300, 301 and 302. Card 121 is created with main unit 302, and card 57 is updated to main
    // unit 301.
    for (const QVariantList& w : conn.Fetch(kRowsText.arg(workTable)).rows) {
        const int unit = nextUnit++;
        int card = w[cStokId].isNull() ? 0 : w[cStokId].toInt();
        if (card) {
            // Inserting an existing key replaces its value, so a stored card keeps the unit of its
            // last row.
            mainUnitOfStored.insert(card, unit);
        } else {
            const QString key = TurkishFold(w[cKod].toString());
            auto it = newByCode.find(key);
            if (it == newByCode.end()) {
                it = newByCode.insert(key, int(newCards.size()));
                newCards << NewCard{w[cKod].toString(), w[cCinsi].toString(), nextCard++, 0};
            }
            // The reference is taken after the append, which may move the list's elements; for the
            // same reason the hash holds an index.
            NewCard& created = newCards[*it];
            created.anaBirim = unit;
            card = created.kartNo;
        }
        QVariantList row{unit, card, now, w[cBarkod], w[cBirim]};
        for (int p = 0; p < 7; ++p)
            row << w[cFirstPrice + p];
        row << w[cCarpan];
        units << row;
    }
    // Built after the loop, because a card's main unit is not settled until the last row has been
    // seen.
    QList<QVariantList> cards;
    for (const NewCard& c : newCards)
        cards << QVariantList{c.kartNo, c.cinsi, c.kod, now, c.anaBirim, ayar.KDV, ayar.KDVDahil ? 1 : 0,
                              now, now, now, now, ayar.AnaGrup, ayar.AltGrup};
    QList<QVariantList> updates;
    for (auto it = mainUnitOfStored.cbegin(); it != mainUnitOfStored.cend(); ++it)
        updates << QVariantList{it.value(), it.key()};
    // Cards go in before the units that refer to them. An entry of stored codes alone has no cards
    // to insert, and one of new codes alone has no main units to update.
    if (!cards.isEmpty())
        conn.ExecuteArray(kCardInsert, cards);
    if (!units.isEmpty())
        conn.ExecuteArray(kUnitInsert, units);
    if (!updates.isEmpty())
        conn.ExecuteArray(kMainUnitUpdate, updates);
}

}  // namespace

void SaveTopluStok(TBaseDataModule& dm, const QString& workTable, const TTopluStokAyar& ayar)
{
    // An exception from either path leaves before Commit, so no part of the entry is kept.
    TransactionScope scope(dm.conn());
    if (MsSql(dm))
        SaveOnServer(dm.conn(), workTable, ayar);
    else
        SaveOnSqlite(dm, workTable, ayar);
    scope.Commit();
}

}  // namespace zd
