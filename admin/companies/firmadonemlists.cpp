/*
 * Keeps two linked queries in step: the companies, and the periods of the current company. A
 * scroll in the company query runs the period query again with the new ID, and period changes are
 * reported through onDonemChanged. Period edits are guarded by the dataset events set in the
 * constructor. A tool run moves the shared connection into the period's database, and afterwards
 * both queries are closed and reopened on the remembered company. Open has to come first, since it
 * gives both queries their connection.
 */
#include "admin/companies/firmadonemlists.h"

#include "admin/shell/datamod.h"
#include "framework/messages/messages.h"
#include "platform/db/databasename.h"
#include "platform/db/field.h"

#include <stdexcept>

namespace zd {

namespace {

// The post refused after its box was shown: nothing more to report.
class EPostRefused : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

const QString kRemark = QStringLiteral("Yanlış Bilgi");

}  // namespace

TFirmaDonemLists::TFirmaDonemLists()
{
    firmaQ.setObjectName(QStringLiteral("firmaQ"));
    firmaQ.SetSQLText(QStringLiteral("Select * from TBLFIRMALAR"));
    firmaQ.SetKeyFields(QStringLiteral("ID"));
    donemQ.setObjectName(QStringLiteral("donemQ"));
    donemQ.SetSQLText(QStringLiteral("Select * from TBLDONEMLER\nWhere FIRMAID = :ID"));
    donemQ.SetKeyFields(QStringLiteral("ID"));

    // The handlers capture this, so the object has to stay at one address. While controls are
    // disabled the periods are not read again for the company rows passed over.
    firmaQ.AfterScroll = [this](TDataSet&) {
        if (!firmaQ.ControlsDisabled())
            OpenDonemler();
    };
    donemQ.BeforeInsert = [this](TDataSet&) { return HasFirma(); };
    donemQ.OnNewRecord = [this](TDataSet& donem) { donem.FieldByName(QStringLiteral("FIRMAID")).SetValue(FirmaId()); };
    donemQ.BeforePost = [this](TDataSet& donem) { CheckDonem(donem); };
    donemQ.AfterScroll = [this](TDataSet&) {
        if (onDonemChanged)
            onDonemChanged();
    };
}

// Throwing here, inside BeforePost, stops the post. The blank check runs first, so an empty
// database name gets the message about blanks and not the text of the name rule.
void TFirmaDonemLists::CheckDonem(TDataSet& donem)
{
    const QString name = donem.FieldByName(QStringLiteral("DONEMADI")).AsString().trimmed();
    const QString database = donem.FieldByName(QStringLiteral("DATABASEADI")).AsString().trimmed();
    if (name.isEmpty() || database.isEmpty()) {
        ShowErrorBox(kRemark, QStringLiteral("Dönem Adı/Veritabanı Adı Boş Olamaz\r\nLütfen Kontrol Edin"));
        throw EPostRefused("empty period");
    }
    // The name later enters CREATE and DROP DATABASE unquoted.
    try {
        ValidateDatabaseName(database);
    } catch (const std::exception& error) {
        ShowErrorBox(kRemark, QString::fromUtf8(error.what()));
        throw EPostRefused("database name");
    }
}

void TFirmaDonemLists::Open(Connection& conn)
{
    Close();
    firmaQ.SetConnection(&conn);
    donemQ.SetConnection(&conn);
    firmaQ.Open();
    OpenDonemler();
}

void TFirmaDonemLists::Close()
{
    donemQ.Close();
    firmaQ.Close();
}

void TFirmaDonemLists::OpenDonemler()
{
    donemQ.Close();
    // Without a company row the parameter is -1, so the query still opens with a value bound.
    donemQ.ParamByName(QStringLiteral("ID")) = HasFirma() ? QVariant(FirmaId()) : QVariant(-1);
    if (firmaQ.Active())
        donemQ.Open();
    // Reported here as well, so that a list left closed or read back empty also reaches the
    // listener.
    if (onDonemChanged)
        onDonemChanged();
}

bool TFirmaDonemLists::HasFirma() const
{
    return firmaQ.Active() && !firmaQ.IsEmpty();
}

bool TFirmaDonemLists::HasDonem() const
{
    return HasFirma() && donemQ.Active() && !donemQ.IsEmpty();
}

int TFirmaDonemLists::FirmaId() const
{
    return firmaQ.FieldByName(QStringLiteral("ID")).AsInteger();
}

QString TFirmaDonemLists::DatabaseAdi() const
{
    return HasDonem() ? donemQ.FieldByName(QStringLiteral("DATABASEADI")).AsString() : QString();
}

void TFirmaDonemLists::ReopenOn(int firmaId)
{
    Close();
    firmaQ.Open();
    firmaQ.Locate(QStringLiteral("ID"), {firmaId});
    // Called directly because RunInPeriod holds controls disabled, and the company scroll handler
    // then does nothing.
    OpenDonemler();
}

void TFirmaDonemLists::RunInPeriod(TDataMod& dataMod, const std::function<void()>& tool)
{
    const QString database = DatabaseAdi();
    // Without a period, or with a name no database can have, the connection stays where it is.
    ValidateDatabaseName(database);
    // Read before the tool runs, because ReopenOn closes the query this ID comes from.
    const int firmaId = FirmaId();
    const ControlsGuard firmaControls(firmaQ);
    const ControlsGuard donemControls(donemQ);
    try {
        dataMod.RunInDatabase(database, tool);
    } catch (...) {
        try {
            ReopenOn(firmaId);
        } catch (...) {
            // The tool's error is the one to show; the lists stay closed.
        }
        throw;
    }
    ReopenOn(firmaId);
}

}  // namespace zd
