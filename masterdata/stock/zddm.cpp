/*
 * Keeps a small product catalogue in a SQLite file and answers barcode lookups against it. The
 * constructor finds or creates the file, opens the connection and makes sure the table exists, so
 * both lookups can count on TBLSTOKLAR. They share the inherited temporary query: one lookup's
 * result is gone once the next one runs, which is why values are copied out before it is closed.
 */
#include "masterdata/stock/zddm.h"

#include "platform/db/field.h"
#include "platform/text/paths.h"
#include "platform/text/sqltext.h"

#include <QFileInfo>

namespace zd {
namespace {

TzdDM* g_current = nullptr;

const QString kCreateTable = QStringLiteral(
    "Create Table If Not Exists TBLSTOKLAR(STOKKODU VarChar(50), \r"
    "CINSI VarChar(50), \r"
    "BARKOD VarChar(40), \r"
    "BIRIM VarChar(16), \r"
    "KDV Int, \r"
    "FIYATI Decimal(18, 4),\r"
    "GRUP  VarChar(50),\r"
    "ALTGRUP  VarChar(32)\r"
    ")");

}  // namespace

TzdDM::TzdDM(QObject* parent) : TBaseDataModule(parent)
{
    FServerType = ssSQLite;
    ConnectionSettings& settings = conn().Settings();
    settings.driver = DbDriver::SQLite;
    settings.database = FindFileIgnoringCase(ProgramFolder(), QStringLiteral("ZDStoklar.DB"));
    // Asked before Open(), because opening can create the file and the test would then no longer
    // tell a new catalogue from an old one.
    const bool created = !QFileInfo::exists(settings.database);
    conn().Open();
    // The encoding of a file is fixed by its first table.
    if (created)
        conn().Execute(QStringLiteral("PRAGMA encoding = 'UTF-16'"));
    conn().Execute(kCreateTable);
    g_current = this;
}

TzdDM::~TzdDM()
{
    // With two instances alive, destroying the older one must leave the newer one registered.
    if (g_current == this)
        g_current = nullptr;
}

TzdDM* TzdDM::Current() { return g_current; }

void TzdDM::connAfterConnect()
{
    // A catalogue file needs no date format and carries no reports.
}

bool TzdDM::CheckBarkod(const QString& bKod, QString& cins)
{
    closeQ(&tempQuery());
    openQuery(QStringLiteral("Select CINSI from TBLSTOKLAR WHERE BARKOD = ") + QuotedStr(bKod));
    const bool found = !tempQuery().IsEmpty();
    // cins keeps the caller's value when no row has the barcode.
    if (found)
        cins = tempQuery().FieldByName(QStringLiteral("CINSI")).AsString();
    closeQ(&tempQuery());
    return found;
}

bool TzdDM::ReadUrun(const QString& barkod, TKatalogUrun& urun)
{
    openQuery(QStringLiteral("Select * from TBLSTOKLAR WHERE BARKOD = ") + QuotedStr(barkod));
    TQuery& q = tempQuery();
    const bool found = !q.IsEmpty();
    // Without a matching row urun is left as the caller passed it.
    if (found) {
        urun.StokKodu = q.FieldByName(QStringLiteral("STOKKODU")).AsString();
        urun.Cinsi = q.FieldByName(QStringLiteral("CINSI")).AsString();
        urun.Barkod = q.FieldByName(QStringLiteral("BARKOD")).AsString();
        urun.Birim = q.FieldByName(QStringLiteral("BIRIM")).AsString();
        urun.Grup = q.FieldByName(QStringLiteral("GRUP")).AsString();
        urun.AltGrup = q.FieldByName(QStringLiteral("ALTGRUP")).AsString();
        urun.KDV = q.FieldByName(QStringLiteral("KDV")).AsInteger();
        urun.Fiyati = q.FieldByName(QStringLiteral("FIYATI")).AsFloat();
    }
    closeQ(&q);
    return found;
}

}  // namespace zd
