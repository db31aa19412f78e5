/*
 * Sets up the module's database connection from the program options and writes the audit log. A
 * handler on the connection takes the server type from the options, then SetConnectionParams
 * builds a list of "key=value" texts for that type, and ApplyParams reads the list back into the
 * connection's settings. FParams is the state they share: it is rebuilt on each call and can be
 * read through ConnectionParams. SaveLog stands apart and uses only the connection and the
 * program-wide App() object.
 */
#include "framework/data/dm.h"

#include "framework/core/appoptions.h"
#include "framework/core/appservices.h"
#include "platform/text/clock.h"
#include "platform/db/databasename.h"


namespace zd {

TmainDM::TmainDM(QObject* parent) : TBaseDataModule(parent)
{
    conn().BeforeConnect = [this](Connection&) { connBeforeConnect(); };
}

void TmainDM::connBeforeConnect()
{
    // The type must be set before SetConnectionParams, which switches on FServerType and doesn't
    // read it from the options itself. Without options it becomes ssNone.
    TAppOptions* options = App().options;
    FServerType = options ? options->ServerType() : ssNone;
    SetupTrace();
    SetConnectionParams();
}

void TmainDM::SetConnectionParams()
{
    // Cleared first, so that a repeated call doesn't append a second set of parameters.
    FParams.clear();
    TAppOptions* options = App().options;
    if (!options) {
        // Even an empty list is applied, so the settings of an earlier call don't stay in force.
        ApplyParams();
        return;
    }
    const QString database = QStringLiteral("Database=") + options->FirmaDatabase();
    const QString user = QStringLiteral("user_Name=") + options->ServerUser();
    const QString password = QStringLiteral("password=") + options->Password();
    const QString server = QStringLiteral("Server=") + options->Server();
    switch (FServerType) {
    case ssMSSQL: {
        const bool mars = options->ReaderWriter()->ReadInteger(QStringLiteral("SERVER"), QStringLiteral("MARS"), 1) == 1;
        // DriverID goes first because ApplyParams splits a port off the server only once it knows
        // the driver is MSSQL. A port of -1 means none; with port 1500 the entry becomes
        // "Server=name,1500".
        FParams << QStringLiteral("DriverID=MSSQL") << (mars ? QStringLiteral("MARS=yes") : QStringLiteral("MARS=no"))
                << database << user << password
                << (options->ServerPort() != -1 ? server + u',' + QString::number(options->ServerPort()) : server);
        break;
    }
    case ssMYSQL:
        FParams << QStringLiteral("DriverID=MySQL") << database << user << password << server;
        break;
    case ssSQLite:
        // OpenMode, Collations and StringFormat have no branch in ApplyParams; they appear only in
        // ConnectionParams.
        FParams << QStringLiteral("DriverID=SQLite") << database << QStringLiteral("OpenMode=CreateUTF16")
                << QStringLiteral("Collations=True") << QStringLiteral("StringFormat=Unicode");
        break;
    case ssFirebird:
        FParams << QStringLiteral("DriverID=IB") << QStringLiteral("Protocol=TCPIP") << database << user << password
                << server << QStringLiteral("CharacterSet=WIN1254");
        break;
    case ssPostgre:
        FParams << QStringLiteral("DriverID=pg") << database << user << password << server;
        break;
    case ssNone:
        break;
    }
    ApplyParams();
}

void TmainDM::ApplyParams()
{
    ConnectionSettings s;
    s.programName = App().applicationTitle;
    for (const QString& param : std::as_const(FParams)) {
        // Splits at the first '=', so a value may hold more of them: "password=a=b" gives the
        // value "a=b".
        const qsizetype eq = param.indexOf(u'=');
        const QString key = param.left(eq).toLower();
        const QString value = param.mid(eq + 1);
        if (key == u"driverid") {
            const QString id = value.toLower();
            s.driver = id == u"mssql" ? DbDriver::MSSQL
                     : id == u"mysql" ? DbDriver::MySQL
                     : id == u"sqlite" ? DbDriver::SQLite
                     : id == u"ib" ? DbDriver::Firebird
                     : id == u"pg" ? DbDriver::Postgre
                                   : DbDriver::None;
        } else if (key == u"database") {
            s.database = value;
        } else if (key == u"user_name") {
            s.user = value;
        } else if (key == u"password") {
            s.password = value;
        } else if (key == u"server") {
            const qsizetype comma = s.driver == DbDriver::MSSQL ? value.lastIndexOf(u',') : -1;
            s.server = comma < 0 ? value : value.left(comma);
            if (comma >= 0) s.port = value.mid(comma + 1).toInt();
        } else if (key == u"mars") {
            s.mars = value.compare(QLatin1String("yes"), Qt::CaseInsensitive) == 0;
        } else if (key == u"characterset") {
            s.characterSet = value;
        }
    }
    // Waits for the end of the loop, when both the driver and the database text are known.
    if (s.driver == DbDriver::SQLite) s.database = SqliteDatabaseFile(s.database);
    conn().Settings() = s;
}

void TmainDM::SaveLog(int modul, int recordNo, int operation)
{
    // isLogEnabled is itself tested before it is called, as it may not be set.
    if (!App().isLogEnabled || !App().isLogEnabled()) return;
    const int userId = App().options ? App().options->UserID() : -1;
    conn().Execute(QStringLiteral("INSERT INTO TBLLOG(USERID, TARIH, MODUL, ISLEM, KAYITNO) "
                                  "VALUES(:USERID, :TARIH, :MODUL, :ISLEM, :KAYITNO)"),
                   {{QStringLiteral("USERID"), userId},
                    {QStringLiteral("TARIH"), Clock::Now()},
                    {QStringLiteral("MODUL"), modul},
                    {QStringLiteral("ISLEM"), operation},
                    {QStringLiteral("KAYITNO"), recordNo}});
}

}  // namespace zd
