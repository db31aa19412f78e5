/*
 * Sets up both sides of a read-back for tests: a period database reached through Conn() and a
 * handheld file reached through its own connection. Tests fill the handheld side with Hand,
 * AddFatura and AddTahsilat, then call Read, which gets the file by path and writes into the
 * period database. Dump and Bakiye then show what arrived there. Rows must be committed on the
 * handheld connection before Read, since another connection cannot see an open transaction.
 */
#pragma once

#include "exchange/datafile/createdatafile.h"
#include "exchange/terminal/handheldreadback.h"
#include "exchange/terminal/tests/terminalfixture.h"
#include "framework/data/basetable.h"
#include "schema/tables/indextables.h"
#include "platform/text/clock.h"

#include <QVariantList>

// A period database with the tables a read-back writes and a handheld route file made with
// the one definition, filled as the handheld fills it: salesman 5 on warehouse 3, customer
// row 1 of the route (office account 10) and stock 7 with unit 70.
class ReadBackTest : public TerminalTest {
protected:
    void SetUp() override
    {
        TerminalTest::SetUp();
        // A fixed clock makes Context() return the same moment on each call, so times written by a
        // read-back can be compared exactly.
        zd::Clock::SetFixed(QDateTime(QDate(2024, 3, 15), QTime(9, 30, 0)));
        zd::TDbSchemaConnection conn(Conn());
        zd::TSQLiteTables schema;
        zd::TSQLiteTable builder;
        for (const char* table :
             {"TBLSATFATBASLIK", "TBLSATFATHAREKET", "TBLSATFATIADEBASLIK", "TBLSATFATIADEHAREKET", "TBLALFATBASLIK",
              "TBLALFATHAREKET", "TBLALFATIADEBASLIK", "TBLALFATIADEHAREKET", "TBLALSIPBASLIK", "TBLALSIPHAREKET",
              "TBLVERSIPBASLIK", "TBLVERSIPHAREKET", "TBLCARIGIRIS", "TBLCARIGIRISDETAY", "TBLCEKGIRIS",
              "TBLSENETGIRIS", "TBLVISAGIRIS", "TBLBANKALAR", "TBLKASAHAREKET", "TBLKASAISLEMLER", "TBLZIYARET",
              "TBLTERMINALLOG", "TBLTERMINALOKUNAN"})
            schema.CreateTable(conn, builder, QLatin1String(table));
        for (const zd::schema::IndexDef& index : zd::schema::PeriodIndexes())
            if (index.table == u"TBLTERMINALOKUNAN")
                schema.CheckIndex(conn, index);
        AddCari(10, QStringLiteral("C10"));
        Insert(QStringLiteral("TBLSTOKLAR"), {{"KARTNO", 7}, {"STOKKODU", "S7"}, {"DELETED", 0}});
        Insert(QStringLiteral("TBLBIRIMLEREX"), {{"KARTNO", 70}, {"STOKID", 7}});
        Insert(QStringLiteral("TBLDOVIZLER"), {{"KARTNO", 2}, {"SEMBOL", "USD"}});

        // The path and settings have to be in place before the first Hand call, because the
        // fixture does not open the handheld connection itself.
        file = pathInProgramFolder(QStringLiteral("ZANDREL.LUM"));
        zd::CreateDataFile(file, QStringLiteral("TL"), zd::DataFileContent::TablesAndIndexes);
        handheld.Settings().driver = zd::DbDriver::SQLite;
        handheld.Settings().database = file;
        // In SQLite's rollback-journal mode a commit lands in the database file itself rather than
        // in a WAL file beside it, which matters when this file is copied alone.
        handheld.Settings().rollbackJournal = true;
        Hand(QStringLiteral("Insert Into AYARLAR (DEPOID, PERSONELID, YuklemeID, OzelKod1) Values (3, 5, 'S-1', 'Ali')"));
        AddMusteri(QStringLiteral("Musteri"), 1, QStringLiteral("10"));
        AddMusteri(QStringLiteral("TumMusteriler"), 1, QStringLiteral("10"));
    }
    void TearDown() override
    {
        // Closed first, so the fixture holds no open handle on the file in the program folder
        // while the base class tears down.
        handheld.Close();
        TerminalTest::TearDown();
    }

    void Hand(const QString& sql, const zd::SqlParams& params = {}) { handheld.Execute(sql, params); }
    // No row gives an invalid QVariant, which toInt() turns into 0 just like a NULL, so a caller
    // that must tell them apart has to check the variant.
    QVariant HandValue(const QString& sql)
    {
        const zd::ResultSet rows = handheld.Fetch(sql);
        return rows.rows.empty() ? QVariant() : rows.rows.front().value(0);
    }

    void AddMusteri(const QString& table, int id, const QString& dbind, const QString& kod = QStringLiteral("C10"),
                    const QString& unvan = QStringLiteral("C10 Ünvanı"))
    {
        Hand(QStringLiteral("Insert Into %1 (ID, DBIND, FirmaKodu, FirmaAdi, Unvani) Values (:ID, :DBIND, :KOD, :ADI, :UNVAN)")
                 .arg(table),
             {{"ID", id}, {"DBIND", dbind}, {"KOD", kod}, {"ADI", kod + QStringLiteral(" Adı")}, {"UNVAN", unvan}});
    }

    // The defaults point at the seeded stock 7 and its unit 70. Two units of factor 12 stand for
    // 24 pieces.
    struct Satir {
        double miktar = 2;
        double carpan = 12;
        double fiyat = 10;
        double kdv = 18;
        QString birimEx = QStringLiteral("70");
        int stokId = 7;
    };
    // The header amounts are written as given and are not summed from satirlar: the default has
    // 100 in the header beside one line of 2 at price 10. A test that needs matching totals has to
    // set both.
    struct Belge {
        int tip = 0;
        int musteriId = 1;
        double tutari = 100;
        double kdv = 18;
        QString doviz = QStringLiteral("TL");
        double kur = 1;
        int araIslem = 0;
        QString tarih = QStringLiteral("14.03.2024");
        QList<Satir> satirlar = {Satir()};
    };
    // The document as the handheld saves it; returns its ID.
    int AddFatura(const Belge& b)
    {
        // belgeNo is raised before use, so a test's first document has number 1, and documents of
        // different FaturaTipi share the one sequence.
        Hand(QStringLiteral("Insert Into Fatura (FaturaNo, FaturaTipi, MusteriID, Tarih, Tutari, KDV, OpsiyonGun, Iskonto1, "
                            "Iskonto2, SatirIskontosu, OzelKod1, OzelKod2, IslemZamani, AraIslem, IslemDovizi, IslemKuru) "
                            "Values (:NO, :TIP, :MUS, :TARIH, :TUTAR, :KDV, 30, 0, 0, 0, 'not', 'oz2', "
                            "'14.03.2024 10:00:00', :ARA, :DOVIZ, :KUR)"),
             {{"NO", ++belgeNo}, {"TIP", b.tip}, {"MUS", b.musteriId}, {"TARIH", b.tarih}, {"TUTAR", b.tutari},
              {"KDV", b.kdv}, {"ARA", b.araIslem}, {"DOVIZ", b.doviz}, {"KUR", b.kur}});
        // The insert leaves the ID to the database, so the highest ID is the new row's as long as
        // IDs ascend and nothing else writes in between.
        const int id = HandValue(QStringLiteral("Select Max(ID) From Fatura")).toInt();
        // The lines carry PARABIRIMI 'TL' whatever b.doviz says; only the header takes the
        // document's currency and rate. An empty satirlar leaves a header without lines.
        for (const Satir& s : b.satirlar)
            Hand(QStringLiteral("Insert Into FaturaDetay (FaturaID, StokID, Miktari, Carpan, BirimExID, Fiati, KDV, "
                                "Iskonto1, Iskonto2, Iskonto3, Iskonto4, PARABIRIMI) "
                                "Values (:F, :S, :M, :C, :B, :P, :K, 0, 0, 0, 0, 'TL')"),
                 {{"F", id}, {"S", s.stokId}, {"M", s.miktar}, {"C", s.carpan}, {"B", s.birimEx}, {"P", s.fiyat},
                  {"K", s.kdv}});
        return id;
    }
    // A collection on account; returns its ID.
    int AddTahsilat(double tutari, int modul = 1, const QString& doviz = QStringLiteral("TL"), double kur = 1)
    {
        // Only the Tahsilat row is written, for customer 1. A test that needs its payment detail,
        // such as a NAKIT row, inserts that with the returned ID.
        Hand(QStringLiteral("Insert Into Tahsilat (MusteriID, Tarih, Aciklama, Tutari, AraIslem, Modul, PARABIRIMI, KUR) "
                            "Values (1, '14.03.2024', 'tahsilat', :T, 0, :M, :D, :K)"),
             {{"T", tutari}, {"M", modul}, {"D", doviz}, {"K", kur}});
        return HandValue(QStringLiteral("Select Max(ID) From Tahsilat")).toInt();
    }

    zd::THandheldReadBackResult Read(const zd::THandheldReadBackOptions& options = {})
    {
        return zd::ReadHandheldBack(Conn(), builder, file, options, Context());
    }
    zd::THandheldBatchContext Context() const
    {
        return {1, QStringLiteral("ZANDREL"), zd::Clock::Now()};
    }

    // Every row of every table of the period database, as text.
    QString Dump()
    {
        // Two dumps compare equal only if row order and values agree. NULL is spelled out to
        // differ from empty text: a row of 7, NULL and '' becomes "7|NULL||". SQLite's internal
        // tables are left out, so its autoincrement counters are not compared.
        QString dump;
        for (const QString& table : Column(QStringLiteral(
                 "Select name From sqlite_master Where type = 'table' And name Not Like 'sqlite%' Order By name"))) {
            dump += table + u'\n';
            const zd::ResultSet rows = Conn().Fetch(QStringLiteral("Select * From %1 Order By rowid").arg(table));
            for (const QVariantList& row : rows.rows) {
                for (const QVariant& value : row)
                    dump += (value.isNull() ? QStringLiteral("NULL") : value.toString()) + u'|';
                dump += u'\n';
            }
        }
        return dump;
    }
    double Bakiye(int kartNo, const char* column = "BAKIYE")
    {
        return Value(QStringLiteral("Select %1 From TBLCARI Where KARTNO = %2").arg(QLatin1String(column)).arg(kartNo))
            .toDouble();
    }

    zd::Connection handheld;
    zd::TSQLiteTable builder;
    QString file;
    int belgeNo = 0;
};
