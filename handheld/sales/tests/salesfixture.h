/*
 * Puts one known product, unit and customer into the local database before each test and stops the
 * clock at 10:00 on 15 May 2014, so prices, balances and due dates come out as fixed numbers.
 * SetUp writes the same rows to the route tables and the full tables, so a lookup finds the
 * product and the customer in either. The static helpers add protocol headers, conditions and
 * price rows on top; they insert what they are given without checking it. A derived fixture that
 * overrides SetUp or TearDown has to call the one here as well.
 */
#pragma once

#include "handheld/core/listekontrol.h"
#include "handheld/core/localdatabase.h"
#include "platform/text/clock.h"
#include "testsupport/datafilefixture.h"

#include <QDateTime>

// A data file with one product "S1" (DBIND 900) in the route and the full lists, its unit
// ADET in both unit tables and one customer (DBIND 501) in both customer tables, on
// 15 May 2014.
class SalesFixture : public DataFileFixture {
protected:
    void SetUp() override
    {
        DataFileFixture::SetUp();
        // The clock is stopped before any row is written. Terms count from this day: the
        // customer's OPSIYON of 30 gives 14 June 2014.
        zd::Clock::SetFixed(QDateTime(QDate(2014, 5, 15), QTime(10, 0)));
        for (const char* table : {"Stok", "TumStoklar"}) {
            zd::ExecLocalSQL(QStringLiteral("Insert Into %1 (ID, DBIND, StokKodu, Cinsi, KDV, Birimi, SatisFiati1, "
                                            "OzelKod1, OzelKod2) Values (1, '900', 'S1', 'Çay', 18, 'ADET', 9.5, "
                                            "'SICAK', 'XABY')")
                                 .arg(QLatin1String(table)));
        }
        // A table name cannot be bound as a parameter, so it is pasted in with arg() while the
        // varying values are bound. KDV is 8 here and 18 on the product row, so a result shows
        // which of the two was read.
        for (const char* table : {"BIRIMLEREX", "TUMBIRIMLEREX"}) {
            const QString sql = QStringLiteral(
                "Insert Into %1 (ID, STOKNO, BIRIMADI, DBIND, KDV, KDVDAHIL, CARPAN, SATISFIYATI, SATISFIYATI1, "
                "SATISFIYATI2, SATISFIYATI3, SATISFIYATIPARABIRIMI, SATISFIYATI1PARABIRIMI, SATISFIYATI2PARABIRIMI, "
                "SATISFIYATI3PARABIRIMI, ALISFIYATI, ALISFIYATI1, ALISFIYATI2, ALISFIYATI3, ALISFIYATIPARABIRIMI, "
                "ALISFIYATI1PARABIRIMI, ALISFIYATI2PARABIRIMI, ALISFIYATI3PARABIRIMI) Values "
                "(?, '900', 'ADET', ?, 8, 1, ?, ?, ?, ?, ?, 'TL', 'USD', 'USD', 'EUR', 5, 6, 7, 8, 'TL', 'TL', 'EUR', "
                "'USD')").arg(QLatin1String(table));
            // Binds ID 1, DBIND 71, CARPAN 12 and the prices 10 to 13. The next row has CARPAN 1
            // and prices from 90, so a lookup that took the wrong row gives a clearly different
            // number.
            zd::ExecLocalSQL(sql, {1, QStringLiteral("71"), 12, 10, 11, 12, 13});
            // A second row of the same unit name, which lookups never take.
            zd::ExecLocalSQL(sql, {2, QStringLiteral("72"), 1, 90, 91, 92, 93});
        }
        for (const char* table : {"Musteri", "TumMusteriler"}) {
            zd::ExecLocalSQL(QStringLiteral("Insert Into %1 (ID, DBIND, Unvani, FirmaKodu, OzelKod2, Bakiye, ISKONTO, "
                                            "OPSIYON, PARABIRIMI) Values (1, '501', 'Ayşe Market', 'M1', 'XABY', "
                                            "1000.01, 3, 30, 'TL')")
                                 .arg(QLatin1String(table)));
        }
    }
    void TearDown() override
    {
        // The fixed time is set through a static call and is not tied to this object, so it is
        // replaced here; otherwise 15 May 2014 would carry over into the next test.
        zd::Clock::SetFixed(QDateTime());
        DataFileFixture::TearDown();
    }

    // The list's rows, each its cells joined by "|".
    static QStringList ListeSatirlari(const zd::CListeKontrol& liste)
    {
        QStringList rows;
        for (int row = 0; row < liste.GetItemCount(); ++row) {
            QStringList cells;
            for (int column = 0; column < liste.Store().ColumnCount(); ++column)
                cells.append(liste.GetItemText(row, column));
            rows.append(cells.join(u'|'));
        }
        return rows;
    }

    // The dates are stored as the text passed in, with no parsing, so the caller chooses the
    // format.
    static void AddBaslik(int id, const char* baslama, const char* bitis, int tip, int tumStoklar, int tumCariler)
    {
        zd::ExecLocalSQL(QStringLiteral("Insert Into PROTOKOLBASLIK (ID, BASLAMA, BITIS, PROTOKOLTIPI, TUMSTOKLAR, "
                                        "TUMCARILER) Values (?, ?, ?, ?, ?, ?)"),
                         {id, QString::fromUtf8(baslama), QString::fromUtf8(bitis), tip, tumStoklar, tumCariler});
    }
    static void AddCariKosulu(int baslikId, const char* fldName, const char* op, const char* value)
    {
        zd::ExecLocalSQL(QStringLiteral("Insert Into PROTOKOLCARI (BASLIKID, FLDNAME, OP, VALUE) Values (?, ?, ?, ?)"),
                         {baslikId, QString::fromUtf8(fldName), QString::fromUtf8(op), QString::fromUtf8(value)});
    }
    // The four discounts are 1, 2, 3 and 4 on each row, so a swapped discount shows up in the
    // result.
    static void AddStokSatiri(int id, int baslikId, const char* fldName, const char* op, const char* value, double fiat,
                              int opsiyon = 0)
    {
        zd::ExecLocalSQL(QStringLiteral("Insert Into PROTOKOLSTOK (ID, BASLIKID, FLDNAME, OP, VALUE, FIAT, OPSIYON, "
                                        "ISKONTO1, ISKONTO2, ISKONTO3, ISKONTO4) Values (?, ?, ?, ?, ?, ?, ?, 1, 2, 3, 4)"),
                         {id, baslikId, QString::fromUtf8(fldName), QString::fromUtf8(op), QString::fromUtf8(value), fiat,
                          opsiyon});
    }
    // A PROTOKOL row of the customer (or '-1') for the stock (or '-1'); unset columns keep
    // their defaults of -1.
    static void AddProtokol(int id, const char* dbind, const char* stokNo, const QString& columns = {},
                            const QString& values = {})
    {
        // Columns and values are pasted in as SQL, so both need the same number of entries and
        // text needs its own quotes. With "FIAT" and "5" the statement ends in "StokNo,FIAT)
        // Values (?, ?, ?,5)".
        zd::ExecLocalSQL(QStringLiteral("Insert Into PROTOKOL (ID, DBIND, StokNo%1) Values (?, ?, ?%2)")
                             .arg(columns.isEmpty() ? QString() : u',' + columns,
                                  values.isEmpty() ? QString() : u',' + values),
                         {id, QString::fromLatin1(dbind), QString::fromLatin1(stokNo)});
    }
};
