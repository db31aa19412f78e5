/*
 * Fills the local tables for the report tests and holds the time still, so that dates and printed
 * pages come out the same on every run. The structs carry defaults for a plain document of the
 * fixed day, and a case names just the fields it is about. AddFatura and AddTahsilat return the
 * new ID, which AddDetay and AddOdeme need to link their lines, so the parent goes in first.
 */
#pragma once

#include "handheld/output/tests/golden.h"
#include "handheld/stock/tests/stokraporfixture.h"

#include "platform/text/clock.h"

#include <QVariant>
#include <gtest/gtest.h>

// A data file for the reports, printing onto a pseudo-terminal named COM4, on 15 May 2014 at
// 09:05, with customers in the route list (Musteri) and in the full list (TumMusteriler).
class RaporFixture : public StokRaporFixture {
protected:
    void SetUp() override
    {
        StokRaporFixture::SetUp();
        zd::Clock::SetFixed(QDateTime(QDate(2014, 5, 15), QTime(9, 5)));
    }
    void TearDown() override
    {
        // The clock is static state: without this the 2014 time would stay in force for later
        // tests of the same process. The base is torn down last, in the reverse order of SetUp.
        zd::Clock::SetFixed(QDateTime());
        StokRaporFixture::TearDown();
    }

    // SQL can't bind a table name, so it is placed in the text while the values are bound. The ID
    // is the caller's choice, as the two lists may give one ID to different customers.
    static void AddMusteri(const char* table, int id, const QString& unvan, double tahsilat = 0)
    {
        zd::ExecLocalSQL(QStringLiteral("Insert Into %1 (ID, Unvani, Tahsilat) Values (?, ?, ?)").arg(QLatin1String(table)),
                         {id, unvan, tahsilat});
    }
    // QVariant lets a case store NULL in either column, such as a settings row without a default
    // port.
    static void AddAyarlar(const QVariant& defPort, const QVariant& personel)
    {
        zd::ExecLocalSQL(QStringLiteral("Insert Into AYARLAR (DEFPORT, OzelKod1) Values (?, ?)"), {defPort, personel});
    }

    // Designated initialisers must follow the order of these fields, so moving one can break the
    // callers: .tipi comes before .tutari, and .tutari before .araIslem.
    struct Belge {
        int musteriId = 1;
        int tipi = 0;
        QString tarih = QStringLiteral("15-05-2014");
        double tutari = 0;
        double kdv = 0;
        int araIslem = 0;
        double kur = 1;
        int no = 1;
        QString islemZamani = QStringLiteral("15.05.2014 09:00:00");
    };
    static int AddFatura(const Belge& b)
    {
        zd::ExecLocalSQL(QStringLiteral("Insert Into Fatura (MusteriID, FaturaTipi, Tarih, Tutari, KDV, AraIslem, IslemKuru, "
                                        "FaturaNo, IslemZamani) Values (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                         {b.musteriId, b.tipi, b.tarih, b.tutari, b.kdv, b.araIslem, b.kur, b.no, b.islemZamani});
        return LastId("Fatura");
    }
    static void AddDetay(int faturaId, int stokId, double miktari, double fiati = 0, double satirNet = 0, double kdv = 0,
                         const QString& birimExId = QStringLiteral("1"))
    {
        zd::ExecLocalSQL(QStringLiteral("Insert Into FaturaDetay (FaturaID, StokID, Miktari, Fiati, SatirNet, KDV, BirimExID) "
                                        "Values (?, ?, ?, ?, ?, ?, ?)"),
                         {faturaId, stokId, miktari, fiati, satirNet, kdv, birimExId});
    }

    struct Tahsilat {
        int musteriId = 1;
        int modul = 1;
        int araIslem = 0;
        double tutari = 0;
        double kur = 1;
        QString tarih = QStringLiteral("15-05-2014");
        QString islemZamani = QStringLiteral("15.05.2014 09:30:00");
    };
    static int AddTahsilat(const Tahsilat& t)
    {
        zd::ExecLocalSQL(QStringLiteral("Insert Into Tahsilat (MusteriID, Modul, AraIslem, Tutari, KUR, Tarih, IslemZamani) "
                                        "Values (?, ?, ?, ?, ?, ?, ?)"),
                         {t.musteriId, t.modul, t.araIslem, t.tutari, t.kur, t.tarih, t.islemZamani});
        return LastId("Tahsilat");
    }
    // A payment line of the collection in NAKIT, CEK, SENET (with their rate) or VISA.
    static void AddOdeme(const char* table, int tahsilatId, double tutari, double kur = 1)
    {
        // VISA is filled without a rate, so kur is ignored for it.
        if (QByteArray(table) == "VISA") {
            zd::ExecLocalSQL(QStringLiteral("Insert Into VISA (TahsilatID, Tutari) Values (?, ?)"), {tahsilatId, tutari});
            return;
        }
        zd::ExecLocalSQL(QStringLiteral("Insert Into %1 (TahsilatID, Tutari, KUR) Values (?, ?, ?)").arg(QLatin1String(table)),
                         {tahsilatId, tutari, kur});
    }
    // Linked to the customer by name, not by ID: firma must equal the Unvani given to AddMusteri.
    static void AddZimmet(const QString& firma, double tutar, double kalan, double kur, double tahsilat = 0)
    {
        zd::ExecLocalSQL(QStringLiteral("Insert Into ZIMMET (FIRMAADI, TUTAR, KALAN, KUR, TAHSILAT) Values (?, ?, ?, ?, ?)"),
                         {firma, tutar, kalan, kur, tahsilat});
    }
    static void AddHarcama(double tutar)
    {
        zd::ExecLocalSQL(QStringLiteral("Insert Into HARCAMA (Tarih, Tutar) Values ('15-05-2014', ?)"), {tutar});
    }

    // Called straight after an insert, when the highest ID is that of the new row.
    static int LastId(const char* table)
    {
        return zd::LocalDatabase().ExecQuery(QStringLiteral("Select Max(ID) From %1").arg(QLatin1String(table))).GetInt(0);
    }

    static const QString& Tamamlandi()
    {
        static const QString text = QStringLiteral("Yazdırma Tamamlandı...");
        return text;
    }
};
