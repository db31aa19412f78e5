/*
 * Fills the local database with a small set of products, units and codes for the stock tests, and
 * gives them helpers to scan, build lines and read results. The Tum tables are the full lists,
 * while Stok and BIRIMLEREX hold what the vehicle carries; the two sides differ on purpose, so
 * that a test can tell which one was used. DBIND ties them together: a unit's STOKNO holds the
 * DBIND of its stock, and the unit has a DBIND of its own. Scripts added to the sink run when the
 * code under test opens a dialog.
 */
#pragma once

#include "handheld/core/listekontrol.h"
#include "handheld/core/localdatabase.h"
#include "handheld/stock/sayimbarkoddialog.h"
#include "testsupport/datafilefixture.h"

#include <QDialog>
#include <QLineEdit>

// The full lists hold Çay (901, units 71 ADET 8690001 and 72 KOLI 8690002), Kahve (902, unit 73
// 8690003, equivalent code M-1), a second Çay (903, unit 74 8690004), Su (905, unit 75 without
// barcode) and Peynir (906, unit 76 with the scale item code 12345). The vehicle carries Çay
// (Stok ID 1) and Eski (Stok ID 2, 904, no longer in the full list). Scale flag code 27.
class StockFixture : public DataFileFixture {
protected:
    // The base has to run first, since the inserts need its database.
    void SetUp() override
    {
        DataFileFixture::SetUp();
        // The IDs of the full list start at 11 and those of Stok at 1, so mixing up an ID with the
        // other table's ID or with DBIND does not go unnoticed. There is no 904 here.
        const struct {
            int id;
            const char* dbind;
            const char* kod;
            const char* cinsi;
        } stoklar[] = {
            {11, "901", "S1", "Çay"}, {12, "902", "S2", "Kahve"}, {13, "903", "S3", "Çay"},
            {15, "905", "S5", "Su"},  {16, "906", "S6", "Peynir"},
        };
        for (const auto& s : stoklar) {
            // All five products get the same tax, sold quantity and price, so a Satis of 20 on a
            // newly loaded product is the value copied from here.
            zd::ExecLocalSQL(QStringLiteral("Insert Into TumStoklar (ID, DBIND, StokKodu, Cinsi, Birimi, KDV, Satis, "
                                            "SatisFiati1) Values (?, ?, ?, ?, 'ADET', 18, 20, 9.5)"),
                             {s.id, QString::fromUtf8(s.dbind), QString::fromUtf8(s.kod), QString::fromUtf8(s.cinsi)});
        }
        // S1-ESKI differs from the full list's S1, which shows whether a save refreshed the row.
        // The columns not named here, KDV among them, are left unset.
        zd::ExecLocalSQL(QStringLiteral("Insert Into Stok (ID, DBIND, StokKodu, Cinsi, Birimi, Miktar, Yukleme, Satis) "
                                        "Values (1, '901', 'S1-ESKI', 'Çay', 'ADET', 40, 40, 20), "
                                        "(2, '904', 'S4', 'Eski', 'ADET', 3, 3, 0)"));
        const struct {
            int id;
            const char* stokNo;
            const char* birim;
            const char* barkod;
            const char* dbind;
        } birimler[] = {
            {1, "901", "ADET", "8690001", "71"}, {2, "901", "KOLI", "8690002", "72"},
            {3, "902", "ADET", "8690003", "73"}, {4, "903", "ADET", "8690004", "74"},
            {5, "905", "ADET", "", "75"},        {6, "906", "KG", "12345", "76"},
        };
        for (const auto& b : birimler) {
            // The factor CARPAN is 1 throughout, so a quantity is the same in any unit.
            zd::ExecLocalSQL(QStringLiteral("Insert Into TUMBIRIMLEREX (ID, STOKNO, BIRIMADI, BARCODE, DBIND, CARPAN) "
                                            "Values (?, ?, ?, ?, ?, 1)"),
                             {b.id, QString::fromUtf8(b.stokNo), QString::fromUtf8(b.birim), QString::fromUtf8(b.barkod),
                              QString::fromUtf8(b.dbind)});
        }
        // Select * copies by position and relies on both unit tables having the same columns in
        // the same order. 904 gets no unit.
        zd::ExecLocalSQL(QStringLiteral("Insert Into BIRIMLEREX Select * From TUMBIRIMLEREX Where STOKNO = '901'"));
        // The 73 is the DBIND of the unit, not of the stock.
        zd::ExecLocalSQL(QStringLiteral("Insert Into MUADILKODLAR (KOD, DBIND) Values ('M-1', '73')"));
        zd::ExecLocalSQL(QStringLiteral("Insert Into BAYRAKKOD (KOD) Values ('27')"));
    }

    // Types the barcode and the quantity and takes the product, as Enter in the barcode field does.
    static void Scan(zd::CSayimBarkodDialog& dialog, const QString& barkod, const QString& miktar = QString())
    {
        using zd::CSayimBarkodDialog;
        // A null quantity leaves the field as it is, which lets a test see what an earlier scan or
        // the fixed count left there.
        if (!miktar.isNull())
            dialog.Control<QLineEdit>(CSayimBarkodDialog::kIdMiktar)->setText(miktar);
        dialog.Control<QLineEdit>(CSayimBarkodDialog::kIdBarkod)->setText(barkod);
        dialog.AcceptUrun();
    }

    // The next reading dialog a voucher opens scans these barcodes with these quantities.
    void ScriptReading(const QList<std::pair<QString, QString>>& scans)
    {
        // The scans are captured by value, as the script runs after this function has returned.
        // The cast requires the dialog that gets the script to be the reading dialog; a search
        // dialog opened first would be treated as the wrong class.
        sink.dialogScripts.append([scans](QDialog& dialog) {
            auto& okuma = static_cast<zd::CSayimBarkodDialog&>(dialog);
            for (const auto& [barkod, miktar] : scans)
                Scan(okuma, barkod, miktar);
            return int(QDialog::Accepted);
        });
    }

public:
    // Pass -1 for both IDs to get the line of an unknown product. Fields not set here keep the
    // defaults of SayimSatiri.
    static zd::SayimSatiri Line(int stokId, int birimExId, const char* cinsi, const char* barkod, double miktar)
    {
        zd::SayimSatiri satir;
        satir.StokID = stokId;
        satir.BirimExID = birimExId;
        satir.Cinsi = QString::fromUtf8(cinsi);
        satir.Barkod = QString::fromUtf8(barkod);
        satir.Miktar = miktar;
        return satir;
    }

    // The list's rows as "Cinsi|Miktarı".
    static QStringList Rows(zd::CListeKontrol* liste)
    {
        QStringList rows;
        for (int row = 0; row < liste->GetItemCount(); ++row)
            rows.append(liste->GetItemText(row, 0) + u'|' + liste->GetItemText(row, 1));
        return rows;
    }

    // The rows of a movement lines table as "BASLIKID|BIRIMEXID|MIKTAR|KOLIADEDI".
    static QStringList MovementLines(const char* table)
    {
        QStringList rows;
        // The table name is put into the text because an SQL parameter can stand for a value but
        // not for a table.
        zd::CLocalQuery query = zd::LocalDatabase().ExecQuery(
            QStringLiteral("Select BASLIKID, BIRIMEXID, MIKTAR, KOLIADEDI From %1 Order By ID").arg(QLatin1String(table)));
        for (; !query.Eof(); query.NextRow())
            rows.append(QStringList{query.GetText(0), query.GetText(1), query.GetText(2), query.GetText(3)}.join(u'|'));
        return rows;
    }

    // Gives -999 when the query finds no row, so a missing row fails the comparison instead of
    // passing as 0.
    static double Value(const QString& sql)
    {
        zd::CLocalQuery query = zd::LocalDatabase().ExecQuery(sql);
        return query.Eof() ? -999 : query.GetFloat(0, -999);
    }
};
