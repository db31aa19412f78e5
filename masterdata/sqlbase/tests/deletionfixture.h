/*
 * Gives the deletion tests an office with the tables they need, short helpers to insert and read
 * rows, and a way to answer the confirmation in advance. A test inserts its rows, queues Yes or
 * No, calls the deletion and then compares single values, a snapshot of several rows, the log or
 * the boxes shown. The answer has to be queued before the call, because the question comes up
 * while the deletion is running.
 */
#pragma once

#include "framework/data/basetable.h"
#include "masterdata/sqlbase/deletions.h"
#include "platform/db/connection.h"
#include "schema/builder/dbschemaconnection.h"
#include "schema/builder/sqlitetables.h"
#include "testsupport/officefixture.h"

#include <QVariantMap>

// The office main window on a period database holding the tables the deletions touch.
class DeletionTest : public OfficeMainTest {
protected:
    void SetUp() override
    {
        OfficeMainTest::SetUp();
        zd::RegisterDeletions();
        zd::TDbSchemaConnection conn(Conn());
        // The tables come from the program's schema class, not from text written here, so the
        // tests run on its columns. A deletion that touches a further table needs that table's
        // name in the list below.
        zd::TSQLiteTables schema;
        zd::TSQLiteTable builder;
        for (const char* table :
             {"TBLCARI", "TBLSTOKLAR", "TBLBIRIMLEREX", "TBLLOG", "TBLFATURAKAPAT", "TBLSATFATBASLIK", "TBLSATFATHAREKET",
              "TBLSATFATIADEBASLIK", "TBLSATFATIADEHAREKET", "TBLALFATBASLIK", "TBLSATIRSBASLIK", "TBLSTOKHAREKETBASLIK",
              "TBLSTOKHAREKETHAREKET", "TBLSTOKHAREKETTANIMLAR", "TBLCARICIKIS", "TBLCARICIKISDETAY", "TBLCARIGIRIS",
              "TBLCARIGIRISDETAY", "TBLCEKGIRIS", "TBLSENETGIRIS", "TBLSAHSICEK", "TBLSAHSISENET", "TBLVISAGIRIS",
              "TBLCARICIKISTAHSIL", "TBLCARICIKISTAHSILDETAY", "TBLCARIVIRMAN", "TBLCARIVIRMANDETAY", "TBLBANKALAR",
              "TBLKURLAR", "TBLBANKATAHSILAT", "TBLBANKATAHSILATDETAY", "TBLBANKATAKAS", "TBLBANKATAKASDETAY",
              "TBLBANKAGIDENHAVALE", "TBLBANKAGIDENHAVALEDETAY", "TBLPERSONELHAREKET"})
            schema.CreateTable(conn, builder, QLatin1String(table));
    }

    QVariant Value(const QString& sql)
    {
        const zd::ResultSet result = Conn().Fetch(sql);
        return result.rows.empty() ? QVariant() : result.rows.front().value(0);
    }
    // Every value of the columns over the rows of the select, one text to compare before and after.
    QString Snapshot(const QString& sql)
    {
        // Commas part the columns and semicolons the rows, so "1,0;2,3" is two rows of two. NULL
        // is spelled out to keep it apart from 0 and empty text. Rows come in the order of the
        // select, so a comparison over several rows needs an Order By.
        QStringList out;
        for (const QVariantList& row : Conn().Fetch(sql).rows) {
            QStringList values;
            for (const QVariant& v : row)
                values << (v.isNull() ? QStringLiteral("null") : v.toString());
            out << values.join(u',');
        }
        return out.join(u';');
    }
    // Log rows in the order of their ID, each as module, record and operation: {12, 7, 3} is
    // record 7 of module 12.
    QList<QList<int>> Logs()
    {
        QList<QList<int>> rows;
        for (const QVariantList& row : Conn().Fetch("Select MODUL, KAYITNO, ISLEM From TBLLOG Order By ID").rows)
            rows << QList<int>{row.value(0).toInt(), row.value(1).toInt(), row.value(2).toInt()};
        return rows;
    }
    // The default currency 0 has no row in TBLKURLAR unless a test adds one, so a wire values such
    // an account at rate 1.
    void AddCari(int kartNo, double bakiye, double tlBakiye, int dovizId = 0)
    {
        Insert("TBLCARI", {{"KARTNO", kartNo}, {"FIRMAKODU", QString::number(kartNo)}, {"DELETED", 0},
                           {"BAKIYE", bakiye}, {"TLBAKIYE", tlBakiye}, {"DOVIZID", dovizId}});
    }
    void AddStok(int kartNo, double giren, double cikan)
    {
        Insert("TBLSTOKLAR", {{"KARTNO", kartNo}, {"STOKKODU", QString::number(kartNo)}, {"DELETED", 0},
                              {"GIREN", giren}, {"CIKAN", cikan}});
    }
    void AddBirim(int kartNo, int stokId, double carpan)
    {
        Insert("TBLBIRIMLEREX", {{"KARTNO", kartNo}, {"STOKID", stokId}, {"CARPAN", carpan}});
    }
    // key is the middle of the table name: SATFAT leads to TBLSATFATBASLIK here and to
    // TBLSATFATHAREKET in AddSatir.
    void AddBelge(const QString& key, int kartNo, int cariId, double tutari, double kur, double cariDovizTutari)
    {
        Insert("TBL" + key + "BASLIK", {{"KARTNO", kartNo}, {"CARIID", cariId}, {"TUTARI", tutari}, {"KUR", kur},
                                        {"CARIDOVIZTUTARI", cariDovizTutari}, {"DELETED", 0}});
    }
    // miktar is in the line's own unit; the CARPAN of birimId, added with AddBirim, makes base
    // units of it.
    void AddSatir(const QString& key, int faturaId, int stokId, int birimId, double miktar)
    {
        Insert("TBL" + key + "HAREKET", {{"FATURAID", faturaId}, {"STOKID", stokId}, {"BIRIMID", birimId},
                                         {"MIKTARI", miktar}});
    }
    // The answers are button numbers, 0 to confirm and 1 to decline.
    void Yes() { presenter.QueueAnswer(0); }
    void No() { presenter.QueueAnswer(1); }
    // Searches the boxes shown so far for the title of the confirmation, so once the question has
    // come up it stays true for later checks in the same test.
    bool Asked() const
    {
        for (const zd::MessageRequest& box : presenter.Shown())
            if (box.remark == QStringLiteral("İşlem Silme Onayı"))
                return true;
        return false;
    }
};
