#include "admin/setup/embeddedsetup.h"

#include "admin/perioddb/periodseed.h"
#include "admin/setup/optionsrewrite.h"
#include "admin/setup/serversection.h"
#include "framework/login/presetlogin.h"

#include "framework/core/appoptions.h"
#include "framework/core/passwordhash.h"
#include "framework/core/passwordprotector.h"
#include "framework/core/readerwriter.h"
#include "framework/core/userrights.h"
#include "platform/db/connection.h"
#include "platform/db/databasename.h"
#include "platform/db/ownerfile.h"
#include "platform/db/sqlitefiles.h"
#include "platform/text/clock.h"
#include "platform/text/inifile.h"
#include "platform/text/paths.h"
#include "schema/builder/databasestep.h"

#include <QFile>
#include <QFileInfo>
#include <QTextStream>
#include <openssl/rand.h>
#include <stdexcept>

namespace zd {

namespace {

// The modules a new user gets a rights row for, as the user editor makes them.
constexpr int kFirstRightModul = 1;
constexpr int kLastRightModul = 91;

const QString kServer = QStringLiteral("SERVER");

// The files a run is about to create, one name a line. It is written before anything else
// and removed last, so a run that finds it knows which files an unfinished run left.
QString MarkerFile()
{
    return ProgramFolder() + QStringLiteral("/Zandrel.Kurulum");
}

QString StagedOptionsFile()
{
    return OptionsFileName() + QStringLiteral(".yeni");
}

// The names a run writes into its marker: its database files, the staged options file and
// the installation key when the run makes it. Any other line is no file of the set-up and
// is left alone.
QStringList SetupFileNames(const QStringList& lines)
{
    const QString staged = QFileInfo(StagedOptionsFile()).fileName();
    const QString key = QFileInfo(InstallationKeyFileName()).fileName();
    QStringList names;
    for (const QString& line : lines) {
        if (line == staged || line == key
            || (line.endsWith(QLatin1String(".db")) && IsPlainDatabaseName(line.chopped(3))))
            names << line;
    }
    return names;
}

// Removes the named files (names SetupFileNames takes) of the program folder with what
// SQLite, a rebuild or an options write keeps beside them.
void RemoveSetupFiles(const QStringList& names)
{
    for (const QString& name : names) {
        const QString file = ProgramFolder() + QLatin1Char('/') + name;
        if (name.endsWith(QLatin1String(".db"))) {
            RemoveSqliteDatabase(file);
            RemoveSqliteDatabase(SqliteRebuildFile(file));
        } else {
            QFile::remove(file);
            RemoveIniWriteLeftovers(file);
        }
    }
}

QStringList MarkedFiles()
{
    QFile marker(MarkerFile());
    if (!marker.open(QIODevice::ReadOnly))
        return {};
    return SetupFileNames(QString::fromUtf8(marker.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts));
}

ConnectionSettings SqliteSettings()
{
    ConnectionSettings s;
    s.driver = DbDriver::SQLite;
    return s;
}

struct TMainRows {
    int firmaId;
};

TMainRows FillMainDatabase(Connection& conn, const TEmbeddedSetupNames& names, const QString& donemAdi,
                           const QString& periodDatabase, const QString& passwordHash)
{
    TransactionScope scope(conn);
    conn.Execute(QStringLiteral("INSERT INTO TBLFIRMALAR(FIRMAKODU, FIRMAADI) VALUES(:KOD, :ADI)"),
                 {{QStringLiteral("KOD"), names.firmaKodu}, {QStringLiteral("ADI"), names.firmaAdi}});
    const int firmaId = int(conn.LastInsertId());
    conn.Execute(QStringLiteral("INSERT INTO TBLDONEMLER(FIRMAID, DONEMADI, DATABASEADI) VALUES(:FIRMA, :DONEM, :DB)"),
                 {{QStringLiteral("FIRMA"), firmaId},
                  {QStringLiteral("DONEM"), donemAdi},
                  {QStringLiteral("DB"), periodDatabase}});
    conn.Execute(QStringLiteral("INSERT INTO TBLKULLANICILAR(USERNAME, PASS, FULLNAME, CARIOZELKOD, CARIOKDEGER, "
                                "CARIISLEM, GERIYEDONUKISLEM) VALUES(:NAME, :PASS, :FULLNAME, 0, '', 0, 1)"),
                 {{QStringLiteral("NAME"), names.userName},
                  {QStringLiteral("PASS"), passwordHash},
                  {QStringLiteral("FULLNAME"), names.fullName}});
    const qint64 userId = conn.LastInsertId();
    QList<QVariantList> rights;
    for (int modul = kFirstRightModul; modul <= kLastRightModul; ++modul)
        rights.append({userId, modul, RightAll});
    conn.ExecuteArray(QStringLiteral("INSERT INTO TBLYETKILER(USERID, MODULID, YETKI) VALUES(?, ?, ?)"), rights);
    scope.Commit();
    return {firmaId};
}

// The options file is written whole beside its place and renamed into it: the program
// takes an options file for a finished installation, so none may be there half written.
void WriteOptionsFile(const TEmbeddedSetupNames& names, int firmaId, const TEmbeddedSetupResult& result)
{
    TServerSection server;
    server.serverType = ssSQLite;
    server.database = names.mainDatabase;
    RewriteOptionsFile(OptionsFileName(), [&](TBaseReaderWriter& options) {
        return WriteServerSection(options, server) && options.WriteInteger(kServer, QStringLiteral("FIRMAID"), firmaId)
            && options.WriteString(kServer, QStringLiteral("DONEM"), result.donemAdi)
            && options.WriteString(kServer, QStringLiteral("LASTUSERNAME"), names.userName)
            && options.WritePassword(QStringLiteral("GUVENLIK"), kAdminPasswordKey, result.adminPassword);
    });
}

// An installation made before the administrator password existed has none: neither
// KULLANICISIFRESI nor the installation's own.
bool LacksAdminPassword()
{
    TAppOptions options(scIniFile);
    options.SetValue(OptionsFileName());
    return AdminLoginPair(options).password.isEmpty();
}

// Adds a generated administrator password to the options file in one step; onReady shows
// it before it is stored.
void AddAdminPassword(const std::function<void(const QString&)>& onReady)
{
    const QString password = GenerateInitialPassword();
    RewriteOptionsFile(OptionsFileName(), [&](TBaseReaderWriter& options) {
        if (!options.WritePassword(QStringLiteral("GUVENLIK"), kAdminPasswordKey, password))
            return false;
        onReady(password);
        return true;
    });
}

// The three databases; returns the company's ID. Its connections are closed when it returns or raises.
int BuildDatabases(const TEmbeddedSetupNames& names, const TEmbeddedSetupResult& result, const QString& hash,
                   const std::function<void(const QString&)>& step)
{
    step(QStringLiteral("Ana veritabanı oluşturuluyor: %1").arg(names.mainDatabase));
    Connection mainConn;
    mainConn.Settings() = SqliteSettings();
    RunMainDatabaseStep(mainConn, names.mainDatabase, stKur);
    const TMainRows rows = FillMainDatabase(mainConn, names, result.donemAdi, result.periodDatabase, hash);
    mainConn.Close();

    step(QStringLiteral("Dönem veritabanı oluşturuluyor: %1").arg(result.periodDatabase));
    Connection periodConn;
    periodConn.Settings() = SqliteSettings();
    RunPeriodDatabaseStep(periodConn, result.periodDatabase, stKur);
    WritePeriodSeedRows(periodConn);
    periodConn.Close();

    step(QStringLiteral("Ek belgeler veritabanı oluşturuluyor: %1").arg(BelgelerDatabaseName(result.periodDatabase)));
    Connection belgeConn;
    belgeConn.Settings() = SqliteSettings();
    RunBelgelerDatabaseStep(belgeConn, result.periodDatabase, stKur);
    belgeConn.Close();

    return rows.firmaId;
}

}  // namespace

bool IsSetUp()
{
    return QFileInfo::exists(OptionsFileName());
}

QString GenerateInitialPassword()
{
    static const QString alphabet = QStringLiteral("ABCDEFGHJKLMNPQRSTUVWXYZabcdefghijkmnopqrstuvwxyz23456789");
    // Bytes at or above the largest multiple of the alphabet's size are skipped, so
    // every character is equally likely.
    const int limit = 256 - 256 % int(alphabet.size());
    QString password;
    while (password.size() < 12) {
        unsigned char bytes[32];
        if (RAND_bytes(bytes, sizeof bytes) != 1)
            throw std::runtime_error("Rastgele şifre üretilemedi");
        for (unsigned char b : bytes) {
            if (b < limit && password.size() < 12)
                password += alphabet.at(b % alphabet.size());
        }
    }
    return password;
}

TEmbeddedSetupResult RunEmbeddedSetup(const TEmbeddedSetupNames& names, const std::function<void(const QString&)>& onStep,
                                      const std::function<void(const TEmbeddedSetupResult&)>& onReady)
{
    const auto step = [&](const QString& text) {
        if (onStep)
            onStep(text);
    };
    TEmbeddedSetupResult result;
    result.userName = names.userName;
    result.donemAdi = names.donemAdi.isEmpty() ? QString::number(Clock::Now().date().year()) : names.donemAdi;
    result.periodDatabase = names.periodDatabase.isEmpty() ? QStringLiteral("ZANDREL") + result.donemAdi
                                                           : names.periodDatabase;
    result.password = GenerateInitialPassword();
    result.adminPassword = GenerateInitialPassword();
    const QString hash = HashPassword(result.password);
    if (hash.isEmpty())
        throw std::runtime_error("Şifre özeti oluşturulamadı");
    const QStringList files{SqliteDatabaseFile(names.mainDatabase), SqliteDatabaseFile(result.periodDatabase),
                            SqliteDatabaseFile(BelgelerDatabaseName(result.periodDatabase))};

    const QStringList unfinished = MarkedFiles();
    if (!unfinished.isEmpty()) {
        RemoveSetupFiles(unfinished);
        step(QStringLiteral("Yarım kalan kurulum temizlendi: %1").arg(unfinished.join(QStringLiteral(", "))));
    }
    // Without an options file the databases may still hold a company's data (the options
    // file lost or removed): a rebuild would delete them, so set-up stops instead.
    for (const QString& file : files) {
        if (QFileInfo::exists(file))
            throw std::runtime_error(QStringLiteral("Veritabanı dosyası zaten var: %1\nKurulum var olan bir "
                                                    "veritabanının üzerine yazmaz; ayar dosyasını geri yükleyin "
                                                    "ya da dosyayı kaldırın.")
                                         .arg(file)
                                         .toStdString());
    }
    QStringList created;
    for (const QString& file : files)
        created << QFileInfo(file).fileName();
    created << QFileInfo(StagedOptionsFile()).fileName();
    // The administrator's password is stored protected, which makes the key on first need.
    if (!QFileInfo::exists(InstallationKeyFileName()))
        created << QFileInfo(InstallationKeyFileName()).fileName();
    if (!WriteOwnerOnlyFile(MarkerFile(), created.join(QLatin1Char('\n')).toUtf8() + '\n', false))
        throw std::runtime_error(QStringLiteral("Kurulum işaret dosyası yazılamadı: %1").arg(MarkerFile()).toStdString());
    try {
        const int firmaId = BuildDatabases(names, result, hash, step);
        if (onReady)
            onReady(result);
        step(QStringLiteral("Ayar dosyası yazılıyor: %1").arg(OptionsFileName()));
        WriteOptionsFile(names, firmaId, result);
    } catch (...) {
        // Only files this run made are there: removing them lets the set-up simply run again.
        RemoveSetupFiles(created);
        QFile::remove(MarkerFile());
        throw;
    }
    QFile::remove(MarkerFile());
    return result;
}

int RunSetupCommand(QTextStream& out, QTextStream& err)
{
    const auto printAdmin = [&](const QString& password) {
        out << "  Yönetici Adı    : ADMIN" << Qt::endl << "  Yönetici Şifresi: " << password << Qt::endl;
    };
    const auto printOnce = [&] {
        out << "Şifreler yalnızca bu kez gösterilir ve hiçbir yerde açık olarak saklanmaz; lütfen not edin."
            << Qt::endl
            << Qt::endl;
    };
    try {
        if (IsSetUp()) {
            // The options file is written last: a marker beside it is stale.
            QFile::remove(MarkerFile());
            out << "Kurulum zaten yapılmış: " << OptionsFileName() << Qt::endl;
            if (LacksAdminPassword()) {
                AddAdminPassword([&](const QString& password) {
                    out << Qt::endl << "Yönetim programına bu bilgilerle giriş yapın:" << Qt::endl;
                    printAdmin(password);
                    printOnce();
                });
            }
            return 0;
        }
        out << "Kurulum yapılıyor: " << ProgramFolder() << Qt::endl;
        const auto printLogin = [&](const TEmbeddedSetupResult& result) {
            out << Qt::endl
                << "Programa bu bilgilerle giriş yapın:" << Qt::endl
                << "  Dönem        : " << result.donemAdi << Qt::endl
                << "  Kullanıcı Adı: " << result.userName << Qt::endl
                << "  Şifre        : " << result.password << Qt::endl
                << "Yönetim programına:" << Qt::endl;
            printAdmin(result.adminPassword);
            printOnce();
        };
        RunEmbeddedSetup({}, [&](const QString& text) { out << "  " << text << Qt::endl; }, printLogin);
        out << "Kurulum tamamlandı." << Qt::endl;
        return 0;
    } catch (const std::exception& e) {
        err << "Kurulum yapılamadı: " << QString::fromStdString(e.what()) << Qt::endl;
        return 1;
    }
}

}  // namespace zd
