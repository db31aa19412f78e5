#pragma once

#include <QList>
#include <QString>

namespace zd {

class ReportDataset;
class TBaseReaderWriter;
class TBaseTable;
class TReport;

// The template group of an operation: its print list is section "RAPOR" + group + "_YAZDIR".
QString BelgeRaporGrubu(int islemTipi);
QString BelgeRaporBolumu(int islemTipi);
// The key of the operation's stored tables ("SATFAT": TBLSATFATBASLIK / TBLSATFATHAREKET,
// "CARIGIRIS": TBLCARIGIRIS / TBLCARIGIRISDETAY); empty for other operations.
QString BelgeTabloAnahtari(int islemTipi);
// Collection and payment vouchers and their returns print from the voucher tables.
bool IsFinansBelgesi(int islemTipi);
// The operations whose lines take the discount breakdown when the report opens them.
bool HasIskontoDetay(int islemTipi);
// The invoices and orders, whose new layout also gets the VAT groups.
bool HasKdvGruplari(int islemTipi);

struct TBelgeSablonu {
    QString caption;
    QString fileName;
    int index = 0;  // the i of CAPTION i and FILENAME i
};
// The entries of the section in order; none when COUNT is missing.
QList<TBelgeSablonu> ReadBelgeSablonlari(TBaseReaderWriter& options, const QString& section);

// The SQL of the print data: the account, the header and the lines of one document.
struct TBelgeSorgulari {
    QString cari;
    QString baslik;
    QString detay;
};
TBelgeSorgulari BelgeSorgulari(const TBaseTable& builder, const QString& key, int kartNo);
TBelgeSorgulari FinansSorgulari(const TBaseTable& builder, const QString& key, int kartNo);
// Base and VAT per VAT rate of the stored lines; for an unsaved document (KARTNO below 1)
// those of the editor's lines work table, named as the builder writes it.
QString KdvGruplariSQL(const QString& key, int kartNo, const QString& detayWorkTable);

// Per line of the lines dataset: the amount each of the four discounts took off
// (ISKONTO1TOPLAMI..ISKONTO4TOPLAMI) and the VAT-inclusive price and amount.
void CalculateIskontoDetay(ReportDataset& lines);

// Empties the report and gives it the data page "ZDData" with the queries of the print
// data (and "KDVQ" for invoices and orders) and an empty A4 page "Sayfa".
void BuildNewBelgeLayout(TReport& report, int islemTipi, const TBelgeSorgulari& sql, const QString& kdvSql);

}  // namespace zd
