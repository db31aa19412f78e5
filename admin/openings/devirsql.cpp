/*
 * Turns the stored TBLDEVIR rows of a module into work table rows and back, with MODULID keeping
 * the kinds of opening apart. A save deletes the module's rows and inserts the work table's again,
 * so an opening that the load left out would be lost. The definition, load, select and save texts
 * share their column names and have to change together.
 */
#include "admin/openings/devirsql.h"

#include "framework/data/basetable.h"
#include "framework/data/recompute.h"
#include "platform/db/connection.h"

namespace zd {

namespace {

// textSize reaches only the string columns of a call, so strings of different sizes need separate
// calls.
void AddColumns(TBaseTable& d, const QList<std::pair<const char*, TFieldType>>& columns, int textSize = 0)
{
    for (const auto& [name, type] : columns)
        d.FieldList().AddField(QString::fromLatin1(name), type, fkData, type == ftString ? textSize : 0,
                               type == ftFloat ? 8 : 0, QString(), true, true);
}

// The recompute runs after the texts and before Commit, so it reads the new rows and both are kept
// together; an exception skips Commit.
void RunSave(Connection& conn, const QStringList& texts, const std::function<void()>& recompute)
{
    TransactionScope scope(conn);
    for (const QString& text : texts)
        conn.Execute(text);
    recompute();
    scope.Commit();
}

}  // namespace

void DefineCariDevirTable(TBaseTable& d)
{
    d.FieldList().Reset();
    d.FieldList().AddField(QStringLiteral("ID"), ftAutoInc, fkData, 0, 0, QString(), false, false);
    AddColumns(d, {{"KARTNO", ftInteger}, {"CARIBORC", ftFloat}, {"CARIALACAK", ftFloat}, {"BORC", ftFloat},
                   {"ALACAK", ftFloat}, {"KUR", ftFloat}, {"PB", ftInteger}});
}

QString CariDevirLoadText(const TBaseTable& d, const QString& workTable)
{
    // The sign picks the side: DEVIR -150 gives CARIALACAK 150 and CARIBORC 0, while 150 gives the
    // reverse. DOVIZDEVIR is split alike into ALACAK and BORC.
    return "INSERT INTO " + workTable + "( " + " KARTNO, PB, KUR, CARIALACAK, CARIBORC, ALACAK, BORC) " + " Select "
           + "   D.KARTNO, PB, KUR, " + "   CASE WHEN DEVIR < 0 THEN -1 * DEVIR ELSE 0 END AS CARIALACAK, "
           + "   CASE WHEN DEVIR < 0 THEN 0 ELSE DEVIR END AS CARIBORC, "
           + "   CASE WHEN DOVIZDEVIR < 0 THEN -1 * DOVIZDEVIR ELSE 0 END AS ALACAK, "
           + "   CASE WHEN DOVIZDEVIR < 0 THEN 0 ELSE DOVIZDEVIR END AS BORC " + " from TBLDEVIR D "
           + d.WithIndex("TBLDEVIR_INDEX") + " " + " WHERE MODULID = 1";
}

// ID too: the grid posts each row by it.
QString CariDevirSelectText(const QString& workTable)
{
    return "Select  ID, KARTNO, CARIALACAK, CARIBORC, ALACAK, BORC, PB, KUR  from " + workTable;
}

QStringList CariDevirSaveTexts(const QString& workTable)
{
    // The old rows go first, or the delete would take the new ones too. BORC 100, ALACAK 40 and
    // KUR 2 give DOVIZDEVIR 60 and TLDEVIR 120.
    return {QStringLiteral("DELETE FROM TBLDEVIR WHERE MODULID = 1"),
            "INSERT INTO TBLDEVIR(DEPO, BIRIMID, AMBALAJID, LOTNO, RENKID, MODULID, KARTNO, DEVIR, TLDEVIR, DOVIZDEVIR, "
            "PB, KUR) SELECT 0, 0, 0, '0', 0, 1, KARTNO, CARIBORC - CARIALACAK, (BORC - ALACAK) * KUR, BORC - ALACAK, "
            "PB, KUR FROM "
                + workTable,
            QStringLiteral("DELETE FROM TBLDEVIR WHERE MODULID = 1 AND DEVIR + DOVIZDEVIR = 0.000")};
}

void SaveCariDevir(Connection& conn, const TBaseTable& d, const QString& workTable)
{
    RunSave(conn, CariDevirSaveTexts(workTable), [&] { RecomputeCariBakiyeleri(conn, d); });
}

// KARTNO is the unit here and STOKKARTNO the card; load and save map them to TBLDEVIR's BIRIMID
// and KARTNO.
void DefineStokDevirTable(TBaseTable& d)
{
    d.FieldList().Reset();
    d.FieldList().AddField(QStringLiteral("ID"), ftAutoInc, fkData, 0, 0, QString(), false, false);
    AddColumns(d, {{"KARTNO", ftInteger}, {"STOKKARTNO", ftInteger}});
    AddColumns(d, {{"STOKKODU", ftString}, {"CINSI", ftString}}, 128);
    AddColumns(d, {{"BIRIMADI", ftString}}, 32);
    AddColumns(d, {{"PB", ftString}}, 16);
    AddColumns(d, {{"PBID", ftInteger}, {"FIYATI", ftFloat}, {"DEVIR", ftFloat}, {"DEPO", ftInteger},
                   {"AMBALAJID", ftInteger}, {"RENKID", ftInteger}});
    AddColumns(d, {{"LOTNO", ftString}}, 64);
}

QString StokDevirLoadText(const TBaseTable& d, const QString& workTable)
{
    // S.DELETED = 0 stands in the join because in WHERE it would drop the openings of deleted
    // cards, and the next save would then erase them. FIYATI is kept in TLDEVIR, and a PB with no
    // currency row shows as TL.
    return "INSERT INTO " + workTable
           + "(STOKKODU, CINSI, STOKKARTNO, KARTNO, BIRIMADI, FIYATI, PB, PBID, DEVIR, DEPO, AMBALAJID, RENKID, LOTNO) "
           + " Select S.STOKKODU, S.CINSI, D.KARTNO AS STOKKARTNO, D.BIRIMID AS KARTNO, B.BIRIMADI, D.TLDEVIR AS FIYATI, "
           + d.WithIsNull("DV.SEMBOL", "'TL'") + " AS PB, D.PB AS PBID, D.DEVIR, D.DEPO, D.AMBALAJID, D.RENKID, D.LOTNO "
           + " from TBLDEVIR D " + d.WithIndex("TBLDEVIR_INDEX")
           + " LEFT OUTER JOIN TBLBIRIMLEREX B " + d.WithIndex("TBLBIRIMLEREX_KARTNO") + " ON B.KARTNO = D.BIRIMID "
           + " LEFT OUTER JOIN TBLSTOKLAR S " + d.WithIndex("TBLSTOKLAR_KARTNO") + " ON S.KARTNO = D.KARTNO AND S.DELETED = 0 "
           + " LEFT OUTER JOIN TBLDOVIZLER DV ON DV.KARTNO = D.PB " + " WHERE D.MODULID = 2";
}

QString StokDevirSelectText(const QString& workTable)
{
    return "Select * from " + workTable;
}

QStringList StokDevirSaveTexts(const QString& workTable)
{
    // The code, names and currency symbol are for display and are not written back. DEVIR <> 0.000
    // also leaves out a null quantity.
    return {QStringLiteral("DELETE FROM TBLDEVIR WHERE MODULID = 2"),
            "INSERT INTO TBLDEVIR(MODULID, KARTNO, DEVIR, TLDEVIR, DEPO, PB, BIRIMID, AMBALAJID, LOTNO, RENKID) "
            "SELECT 2, STOKKARTNO, DEVIR, FIYATI, DEPO, PBID, KARTNO, AMBALAJID, LOTNO, RENKID FROM "
                + workTable + " WHERE DEVIR <> 0.000"};
}

void SaveStokDevir(Connection& conn, const TBaseTable& d, const QString& workTable)
{
    RunSave(conn, StokDevirSaveTexts(workTable), [&] { RecomputeStokSayaclari(conn, d); });
}

QString BankaDevirSelectText()
{
    // MODULID is selected although no grid column shows it, since the dialog's new-row handler
    // writes that field.
    return "Select ID, KARTNO, DEVIR, MODULID From TBLDEVIR Where MODULID = " + QString::number(kBankaDevirModul);
}

QString KasaDevirSelectText()
{
    return "Select ID, KARTNO, DEVIR, PB, MODULID From TBLDEVIR Where MODULID = " + QString::number(kKasaDevirModul);
}

}  // namespace zd
