/*
 * Gives line-item tests a document form that opens for a chosen type, and a database of stocks,
 * units and protocol tables to price against. A test can add protocol rows, tying them together by
 * the id that Protokol returns, then open a form, fill lines with Pick, NewLine and SetMiktar, and
 * read the result back as a list of Kalem values to compare. The form's detayQ dataset is the
 * shared state: Pick fills its current line, so the order of calls decides which line changes.
 */
#pragma once

#include "documents/faturabaseform.h"
#include "documents/hareketsql.h"
#include "framework/core/appoptions.h"
#include "framework/forms/editorparts.h"
#include "framework/operations/readers.h"
#include "platform/db/query.h"
#include "platform/text/clock.h"
#include "platform/ui/cxgrid.h"
#include "schema/builder/dbschemaconnection.h"
#include "schema/builder/sqlitetables.h"
#include "testsupport/tradefixture.h"

#include <QCheckBox>
#include <gtest/gtest.h>
#include <memory>

// A line-item document of any type, stored by the line-item base alone.
class TtestKalemForm : public zd::TFaturaBaseForm {
public:
    // Both table names follow from the type, so one class serves each document type. The
    // assignments come after the base constructor and replace what it left in these members.
    TtestKalemForm(QWidget* parent, zd::TFaturaType type) : TFaturaBaseForm(parent)
    {
        FFaturaType = type;
        FMainTableName = zd::FaturaHeaderTable(type);
        FDetayTableName = zd::FaturaLineTable(type);
    }
    int GetModulNo() override { return zd::FaturaTypeTraits(FFaturaType).modulNo; }

    using TFaturaBaseForm::Baslik;
    using TFaturaBaseForm::Detay;
};

// One line as the tests compare it.
struct Kalem {
    QString stokKodu;
    double miktar;
    QString protokolStokKodu;
    // Compares miktar as an exact double, with no tolerance, so an expected quantity must match to
    // the last bit.
    bool operator==(const Kalem&) const = default;
};

// Lets a failed comparison print the line itself, for example {KMP-A, 12, } when the protocol
// stock code is empty.
inline std::ostream& operator<<(std::ostream& os, const Kalem& k)
{
    return os << '{' << k.stokKodu.toStdString() << ", " << k.miktar << ", " << k.protokolStokKodu.toStdString() << '}';
}

// The trade fixture with the protocol tables, the purchase and fabric lines and stocks to
// price: campaign stocks A (piece 10 and box of 12 as unit 11) and B, a dollar-priced stock
// of cost 300, a stock with a minimum sale price in dollars, one with four purchase levels,
// one weighed in "kg", two fabric stocks of type 7 and an employee 8. The stock warnings stay off.
class KalemDataTest : public TradeDataTest {
protected:
    // The base fixture runs first: the stock, unit, staff and currency tables filled below are not
    // created here, so they must exist by then.
    void SetUp() override
    {
        TradeDataTest::SetUp();
        // The clock stands at 10:30 on the day the rates below are dated, so results that depend
        // on the date do not change with the day of the run.
        zd::Clock::SetFixed(QDateTime(Day1(), QTime(10, 30)));
        zd::TDbSchemaConnection conn(Conn());
        zd::TSQLiteTables schema;
        zd::TSQLiteTable builder;
        for (const char* table : {"TBLKUMASDOKUMAGIRISHAREKET", "TBLBAYRAKKODLARI"})
            schema.CreateTable(conn, builder, QLatin1String(table));
        // A form of a type not listed here needs its tables from the base fixture.
        for (zd::TFaturaType type : {zd::ftAlis, zd::ftSatisIade, zd::ftSatisIrsaliyesi, zd::ftVerilenSiparis, zd::ftStokHareket})
            for (const QString& table : {zd::FaturaHeaderTable(type), zd::FaturaLineTable(type)})
                schema.CreateTable(conn, builder, table);
        // The picker's warehouse column; its figures play no part here.
        Conn().Execute(QStringLiteral("CREATE VIEW DEPOSTOKDURUMU AS SELECT 0 AS STOKID, 0 AS DEPOID, 0.0 AS DEPO WHERE 0 = 1"));
        zd::App().options->ReaderWriter()->WriteBool(QStringLiteral("FATURA"), QStringLiteral("STOKSEVIYEMESAJ"), false);
        Insert("TBLPERSONEL", {{"ID", 2}, {"KARTNO", 8}, {"AD", "Ayşe"}, {"SOYAD", "Kaya"}, {"PERSONELTIP", 0}, {"DELETED", 0}});
        Insert("TBLDOVIZLER", {{"ID", 2}, {"KARTNO", 2}, {"SEMBOL", "EUR"}, {"DELETED", 0}});
        // Currency 2 has a rate row for the day, but both its rates are zero.
        Insert("TBLKURLAR", {{"TARIH", Day1().toString("yyyy-MM-dd 00:00:00")}, {"DOVIZID", 2}, {"ALIS", 0.0}, {"SATIS", 0.0}});
        Stok(10, "KMP-A", "Kampanya A", 10, {});
        Birim(10, 10, "ADET", 1, {{"BARKOD", "BARKOD1"}, {"SATISFIYATI1", 10.0}});
        // The box has its own price of 100, while twelve pieces at 10 would be 120, so a test can
        // tell a unit's own price from a multiplied one.
        Birim(11, 10, "KOLİ", 12, {{"BARKOD", "BARKODK"}, {"SATISFIYATI1", 100.0}});
        Stok(11, "KMP-B", "Kampanya B", 12, {});
        // Stock and unit numbers part here: unit 12 belongs to stock 11, while unit 11 is the box
        // of stock 10.
        Birim(12, 11, "ADET", 1, {{"BARKOD", "BARKODB"}, {"SATISFIYATI1", 4.0}, {"SATISFIYATI2", 3.0}});
        Stok(20, "USD-1", "Dolar Fiyatlı", 20, {{"MALIYET", 300.0}});
        Birim(20, 20, "ADET", 1, {{"SATISFIYATI1", 50.0}, {"SATISFIYATIPB1", 1}});
        Stok(21, "MIN-1", "Alt Fiyatlı", 21, {});
        Birim(21, 21, "ADET", 1, {{"SATISFIYATI1", 100.0}, {"MINUMUMFIYAT", 5.0}, {"MINUMUMFIYATPB", 1}});
        Stok(22, "ALS-1", "Alış Seviyeli", 22, {});
        // Only levels 1 and 3 are given, and level 3 alone names a currency.
        Birim(22, 22, "ADET", 1, {{"ALISFIYATI1", 10.0}, {"ALISFIYATI3", 7.5}, {"ALISFIYATIPB3", 1}});
        Stok(23, "KG-1", "Peynir", 23, {});
        Birim(23, 23, "kg", 1, {{"BARKOD", "TARTI1"}, {"SATISFIYATI1", 200.0}});
        Stok(24, "KMS-1", "Ham Kumaş 1", 24, {{"STOKTIPI", 7}});
        Birim(24, 24, "MT", 1, {{"ALISFIYATI1", 20.0}});
        Stok(25, "KMS-2", "Ham Kumaş 2", 25, {{"STOKTIPI", 7}});
        Birim(25, 25, "MT", 1, {{"ALISFIYATI1", 30.0}});
    }

    void Stok(int kartNo, const char* kod, const char* cinsi, int anaBirim, const QVariantMap& extra)
    {
        QVariantMap row{{"KARTNO", kartNo}, {"STOKKODU", kod}, {"CINSI", cinsi}, {"ANABIRIM", anaBirim}, {"KDV", 0},
                        {"GIREN", 1000}, {"CIKAN", 0}, {"DELETED", 0}};
        // Values in extra replace the defaults above where the keys match, so a test can also
        // change KDV or the 1000 received.
        row.insert(extra);
        Insert("TBLSTOKLAR", row);
    }

    // carpan is the number of main units in this unit, 12 for the box. As in Stok, extra wins over
    // the values set here.
    void Birim(int kartNo, int stokId, const char* adi, double carpan, const QVariantMap& extra)
    {
        QVariantMap row{{"KARTNO", kartNo}, {"STOKID", stokId}, {"BIRIMADI", adi}, {"CARPAN", carpan}};
        row.insert(extra);
        Insert("TBLBIRIMLEREX", row);
    }

    // A positive cariId is read from the database by KARTNO; zero or a negative one is handed to
    // the form as it is, without a read. A belgeId of -1 opens no stored document. The form has
    // main as its parent and the returned pointer as its owner, so the pointer must be released
    // before main is destroyed.
    std::unique_ptr<TtestKalemForm> Open(zd::TFaturaType type, int cariId = 1, int belgeId = -1)
    {
        auto form = std::make_unique<TtestKalemForm>(main.get(), type);
        zd::TSelectCari cari;
        if (cariId > 0)
            zd::ReadCari(cariId, QStringLiteral("KARTNO"), cari);
        else
            cari.KartNo = cariId;
        form->SetIslemCari(cari);
        if (belgeId != -1)
            form->SetIslemBelge(belgeId);
        form->show();
        return form;
    }

    // The stock's main unit as the reader gives it, filled into the current line.
    static void Pick(TtestKalemForm& form, int stokId, double miktar = 1, const QString& protokolStokKodu = QString())
    {
        zd::TSelectStok stok;
        // The condition picks the unit named by ANABIRIM, so stock 10 comes with piece unit 10 and
        // not with box 11.
        zd::ReadStok(stokId, QStringLiteral("KARTNO"), QStringLiteral("BIRIM.KARTNO = TBLSTOKLAR.ANABIRIM"), 1, 0, stok);
        // A failed assertion leaves only this helper; the calling test goes on with the line
        // unfilled.
        ASSERT_EQ(stok.KartNo, stokId);
        // Set after the read, which fills stok, and before the line takes its values from it.
        stok.ProtokolStokKodu = protokolStokKodu;
        form.FillLineFromStok(stok, miktar);
    }

    // The next line, as "Satır Ekle" adds it.
    static void NewLine(TtestKalemForm& form)
    {
        form.cmdSatirEkle->setEnabled(true);
        form.AddLineDetached();
    }

    static void SetMiktar(TtestKalemForm& form, int recNo, double miktar)
    {
        form.detayQ->SetRecNo(recNo);
        // The move comes first because Edit opens the current record. A record already being
        // edited or inserted is not opened again.
        if (form.detayQ->State() == zd::dsBrowse)
            form.detayQ->Edit();
        form.Detay(QStringLiteral("MIKTARI")).SetValue(miktar);
        form.detayQ->Post();
    }

    // The lines with a stock, in their order.
    static QList<Kalem> Kalemler(TtestKalemForm& form)
    {
        QList<Kalem> lines;
        zd::TDataSet& d = *form.detayQ;
        // Rows are read by index and the current record is not moved, so a test can look at the
        // lines in the middle of an entry. Lines without a stock code are left out, so a position
        // in the result need not be the row number.
        const int kod = d.FieldByName(QStringLiteral("STOKKODU")).Index();
        const int miktar = d.FieldByName(QStringLiteral("MIKTARI")).Index();
        const int protokol = d.FieldByName(QStringLiteral("PROTOKOLSTOKKODU")).Index();
        for (int row = 0; row < d.RecordCount(); ++row)
            if (!d.RawValueAt(row, kod).toString().isEmpty())
                lines << Kalem{d.RawValueAt(row, kod).toString(), d.RawValueAt(row, miktar).toDouble(),
                               d.RawValueAt(row, protokol).toString()};
        return lines;
    }

    // The grid column of the current cell.
    static QString FocusedColumn(TtestKalemForm& form)
    {
        zd::TcxGrid& grid = *form.belgeGrid;
        // The current index gives a position among the grid's sections, which Sections() maps to a
        // column. Without a current cell the position is -1 and the result is an empty string.
        const int section = grid.Site()->currentIndex().column();
        const QList<int> sections = grid.Model().Sections();
        return section >= 0 && section < sections.size() ? grid.View().columns[sections[section]].fieldName : QString();
    }

    // Returns the new header's id, which the three helpers below take as protokol. It is read as
    // the highest ID, so it is right only while ids rise with each insert. Both dates are stored
    // at midnight, so bitis marks the start of its day.
    int Protokol(int tip, const QDate& baslama, const QDate& bitis)
    {
        Insert("TBLPROTOKOLBASLIK", {{"KOD", "P"}, {"TIP", tip}, {"BASLAMA", baslama.toString("yyyy-MM-dd 00:00:00")},
                                     {"BITIS", bitis.toString("yyyy-MM-dd 00:00:00")}});
        return Value(QStringLiteral("SELECT MAX(ID) FROM TBLPROTOKOLBASLIK")).toInt();
    }

    void CariKosul(int protokol, int field, int operand, const QString& value)
    {
        Insert("TBLPROTOKOLCARI", {{"PROTOKOLID", protokol}, {"FIELDNAME", field}, {"OPERAND", operand}, {"VALUE", value}});
    }

    // Only the first discount can be chosen; the other three are zero, so a price can be traced to
    // iskonto1 alone.
    void StokKosul(int protokol, int field, int operand, const QString& value, int fiatTip, double fiat, double iskonto1)
    {
        Insert("TBLPROTOKOLSTOK", {{"PROTOKOLID", protokol}, {"FIELDNAME", field}, {"OPERAND", operand}, {"VALUE", value},
                                   {"FIATTIP", fiatTip}, {"FIAT", fiat}, {"ISKONTO1", iskonto1}, {"ISKONTO2", 0},
                                   {"ISKONTO3", 0}, {"ISKONTO4", 0}, {"OPSIYONGUN", 30}});
    }

    // The terms of the target stock are fixed, with a first discount of 100 and no further ones.
    // OPSIYONGUN is 0 here and 30 in StokKosul, so the two sources can be told apart on a line.
    void Kampanya(int protokol, int stokId, double miktar, int hedefStok, double hedefMiktar)
    {
        Insert("TBLPROTOKOLKAMPANYA", {{"PROTOKOLID", protokol}, {"STOKID", stokId}, {"MIKTAR", miktar},
                                       {"HEDEFSTOK", hedefStok}, {"HEDEFMIKTAR", hedefMiktar}, {"FIATTIP", 1},
                                       {"FIAT", 2}, {"ISKONTO1", 100}, {"ISKONTO2", 0}, {"ISKONTO3", 0},
                                       {"ISKONTO4", 0}, {"OPSIYONGUN", 0}});
    }
};
