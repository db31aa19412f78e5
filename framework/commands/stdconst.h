#pragma once

#include <QString>
#include <span>
#include <stdexcept>

namespace zd {

// Document type of a document editor; the ordinals are stored and must not move.
enum TFaturaType : unsigned char {
    ftFtNone, ftSatis, ftAlis, ftSatisIade, ftAlisIade, ftAlinanSiparis, ftVerilenSiparis, ftServis,
    ftBakim, ftDepoHareket, ftUretimSatis, ftUretimSatisIade, ftUretimAlinanSiparis,
    ftUretimeHammaddeCikisi, ftIplikAlis, ftIplikAlisIade, ftSevkiyatEmri, ftStokAcilis, ftPCPOS,
    ftUretimAlis, ftUretimVerilenSiparis, ftDepoKabul, ftTeklif, ftSatisIrsaliyesi, ftAlisIrsaliyesi,
    ftProje, ftProjeRevize, ftIplikSatis, ftIplikSatisIade, ftKumasDokumaCikis, ftKumasDokumaGiris,
    ftKumasBoyamaCikis, ftKumasBoyamaGiris, ftKarmaSatis, ftKarmaSatisIade, ftKarmaAlis,
    ftKarmaAlisIade, ftKarmaAlinanSiparis, ftKarmaVerilenSiparis, ftKarmaSatisIrsaliyesi,
    ftKarmaAlisIrsaliyesi, ftStokHareket, ftSatisIadeIrsaliyesi, ftAlisIadeIrsaliyesi
};
constexpr int kFaturaTypeCount = ftAlisIadeIrsaliyesi + 1;

// Kind of a collection or payment voucher.
enum TFinansType : unsigned char {
    ftChNone, ftCariGiris, ftCariCikis, ftCariGirisIade, ftCariCikisIade, ftCariCikisTahsil,
    ftCariGirisTahsil, ftZimmet, ftZimmetIade
};
constexpr int kFinansTypeCount = ftZimmetIade + 1;

// Kind of portfolio document.
enum TPortfoyType { ptAll, ptCek, ptSenet, ptVISA, ptTaksit, ptDekont };

// Handheld edition served by the exchange.
enum TTerminalAppType { appFerunmak, appSevkiyat, appRazIved };

// Mail sender settings and one message.
struct TMailData {
    QString Addr;
    QString fromCompany;
    QString fromName;
    QString fromMail;
    QString userName;
    QString PassWord;
    QString signature;  // lines separated by CR LF
    QString subject;
    QString Mail;
    QString smtpHost;
    qint32 smtpPort = 0;
    bool useSSL = false;
};

// A text that is not the number it should be.
class EConvertError : public std::runtime_error {
public:
    explicit EConvertError(const QString& message);
    const QString& Message() const { return FMessage; }

private:
    QString FMessage;
};

// ---- Module numbers ----------------------------------------------------------------

struct TModulTraits {
    int modulNo;
    const char* adi;        // UTF-8 caption; nullptr: none ("Bilinmiyor")
    const char* tableName;  // main table; "" when the module has none
};

// Every module number that has a caption or a main table, in ascending order.
std::span<const TModulTraits> ModulTable();

// The administration program's rights editor captions a few modules differently.
enum class TModulAdiSet { Program, RightsEditor };

QString ModulAdi(int modulNo, TModulAdiSet set = TModulAdiSet::Program);  // "Bilinmiyor" when none
QString ModulTableName(int modulNo);                                         // empty when none

// Module whose rights an operation needs; -1 when it needs none.
int IslemModulNo(int islemNo);

// ---- Document types ----------------------------------------------------------------

enum class DocumentSide { Sale, Purchase };
// Stock card counter a posted line moves.
enum class StockCounter { None, In /* GIREN */, Out /* CIKAN */, ByMovementKind /* GIRIS of the kind */ };
// Which of the account's discounts a new line of the document starts with.
enum class DiscountSource { None, Sale /* SatisIskonto1-4 */, Purchase /* AlisIskonto1-4 */ };

// One row per TFaturaType: what the document engine, finance, reports and the
// handheld exchange need to know of a document type.
struct TFaturaTypeTraits {
    TFaturaType type;
    const char* name;      // enumerator name, for messages
    const char* tableKey;  // header "TBL" key "BASLIK", lines "TBL" key "HAREKET"; "" none
    int islemNo;           // operation number it prints under (0 none)
    int modulNo;           // module of its window (FModulID); -1 none
    DocumentSide side;     // purchase or sale prices, limits, discounts
    int cariSign;          // +1 adds the total to the account balance, -1 subtracts, 0 no posting
    StockCounter stockCounter;
    bool repostOnEdit;     // an edit undoes the stored document and posts it again
    int riskSign;          // risk check: +1 balance + total, -1 balance - total, 0 no check
    int stockCheckSign;    // stock level check: -1 issue, +1 receipt, 0 no check
    int protokolTip;       // price protocol kind: 0 sales, 1 purchase, -1 none
    const char* cariFirmaTipleri;  // FIRMATIPI list of the editor's account filter; "" none
    bool lineRates;        // lines take the currency rate of the document date
    bool closable;         // may take part in invoice closing
    DiscountSource discounts;  // the account's discounts a new line starts with
    int kapatIslem;        // ISLEM of its closing rows; -1 none (only the closing kind counts)
    int kapatBelgeTipi;    // KAPATBELGETIPI of its closing rows; -1 when not closable
};

std::span<const TFaturaTypeTraits> FaturaTypeTable();  // indexed by TFaturaType
// A value outside the enumeration gives the row of ftFtNone.
const TFaturaTypeTraits& FaturaTypeTraits(TFaturaType type);
QString FaturaHeaderTable(TFaturaType type);  // empty when the type has no tables
QString FaturaLineTable(TFaturaType type);
int FaturaTypeIslemNo(TFaturaType type);

// ---- Voucher types -----------------------------------------------------------------

struct TFinansTypeTraits {
    TFinansType type;
    const char* name;
    int islemNo;            // -1 none
    int modulNo;            // -1 none
    const char* headerTable;
    const char* lineTable;
};

std::span<const TFinansTypeTraits> FinansTypeTable();  // indexed by TFinansType
const TFinansTypeTraits& FinansTypeTraits(TFinansType type);
int FinansTypeIslemNo(TFinansType type);

// ---- Other codes -------------------------------------------------------------------

QString CariTipiAdi(int cariTipi);  // empty when none

// One discount of a chain: a number with "," or "." as decimal separator.
bool TryReadIskonto(const QString& text, double* value);
// Total percent of a chain such as "10+5"; parts that are not numbers are skipped.
double CalcIskontoChain(const QString& chain);

// One SQL condition for operator 0-9 (starts with, ends with, contains, does not contain,
// =, <>, is null, is not null, >, <); empty for another operator or a column that is not
// a plain (optionally qualified) identifier, the latter logged. The value is searched for
// literally ("%" and "_" in it are no wildcards); one holding a NUL raises SqlTextError.
QString MakeFilterCondition(int operatorIndex, const QString& column, const QString& value);

// Mail user and server names: the cp1254 bytes of the text, two hex digits each.
QString EncodeHexText(const QString& text);
QString DecodeHexText(const QString& hex);  // raises EConvertError

// Fills the sender and server fields from [RAPOR] of the options file; Addr, subject
// and Mail stay as the caller set them.
void ReadMailData(TMailData& data);

}  // namespace zd
