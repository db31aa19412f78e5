/*
 * Gives tests a prepared local database and a clock held at one moment. The base set-up runs first
 * and the base tear-down last, with the clock changed inside them. SetUp inserts no rows here, so
 * a test calls the static helpers for the settings, products and units it needs.
 */
#pragma once

#include "handheld/core/localdatabase.h"
#include "platform/text/clock.h"
#include "testsupport/datafilefixture.h"

#include <QDateTime>

// Products written alike into the route's, the full and the coupon tables, so that every
// document type finds them; 15 May 2014 10:00.
class UrunDetayFixture : public DataFileFixture {
protected:
    void SetUp() override
    {
        DataFileFixture::SetUp();
        zd::Clock::SetFixed(QDateTime(QDate(2014, 5, 15), QTime(10, 0)));
    }
    void TearDown() override
    {
        // A null QDateTime replaces the fixed time, so that 2014 is not left in the static clock.
        zd::Clock::SetFixed(QDateTime());
        DataFileFixture::TearDown();
    }

    // Leaves one settings row. Both arguments are pasted into the SQL text, so text values must
    // bring their own quotes.
    static void SetAyarlar(const QString& columns, const QString& values)
    {
        zd::ExecLocalSQL(QStringLiteral("Delete From AYARLAR"));
        zd::ExecLocalSQL(QStringLiteral("Insert Into AYARLAR (%1) Values (%2)").arg(columns, values));
    }
    // The code is bound twice: "K1" is stored as StokKodu and, with the prefix, as OzelKod2 "BK1".
    static void AddStok(const char* kod, const QString& cinsi, int dbind, double kalan, const char* birimi = "ADET",
                        int stokTipi = 0)
    {
        for (const char* table : {"Stok", "TumStoklar", "Kuponlar"})
            zd::ExecLocalSQL(QStringLiteral("Insert Into %1 (StokKodu, Cinsi, DBIND, Miktar, Satis, Birimi, STOKTIPI, "
                                            "OzelKod2) Values (?, ?, ?, ?, 0, ?, ?, 'B' || ?)")
                                 .arg(QLatin1String(table)),
                             {QString::fromUtf8(kod), cinsi, QString::number(dbind), kalan,
                              QString::fromLatin1(birimi), stokTipi, QString::fromUtf8(kod)});
    }
    static void AddBirim(int stokNo, const char* birimAdi, double carpan, int dbind, const char* barkod = "",
                         double fiyat = 10.0)
    {
        for (const char* table : {"BIRIMLEREX", "TUMBIRIMLEREX", "KUPONBIRIMLEREX"})
            zd::ExecLocalSQL(QStringLiteral("Insert Into %1 (STOKNO, BIRIMADI, CARPAN, DBIND, BARCODE, KDV, KDVDAHIL, "
                                            "SATISFIYATI) Values (?, ?, ?, ?, ?, 18, 0, ?)")
                                 .arg(QLatin1String(table)),
                             {QString::number(stokNo), QString::fromLatin1(birimAdi), carpan, QString::number(dbind),
                              QString::fromLatin1(barkod), fiyat});
    }
};
