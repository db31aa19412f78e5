/*
 * Pins which texts pass as a database name, how a refusal is worded and how an accepted name
 * becomes a file path. The throwing check and the boolean one run over the same lists, so the two
 * must agree on each entry.
 */
#include "platform/db/databasename.h"

#include "platform/db/dberror.h"
#include "testsupport/programfolderfixture.h"

using namespace zd;

TEST(DatabaseName, OnlyPlainNamesAreTaken)
{
    for (const char* good : {"ZANDREL", "FIRMA2024", "firma_2024", "_X", "2024"}) {
        EXPECT_NO_THROW(ValidateDatabaseName(QString::fromUtf8(good))) << good;
        EXPECT_TRUE(IsPlainDatabaseName(QString::fromUtf8(good))) << good;
    }
    // İ and Ş are letters, so a Unicode letter test would let them in; the rule is A-Z only. The
    // trailing newline catches a pattern whose end anchor also matches before a final line break.
    for (const char* bad : {"", " ", "FIRMA 2024", "FIRMA;DROP DATABASE X", "../FIRMA", "FIRMA.db", "FİRMA",
                            "ŞİRKET", "[FIRMA]", "FIRMA'--", "a/b", "a\\b", "FIRMA\n"}) {
        EXPECT_THROW(ValidateDatabaseName(QString::fromUtf8(bad)), DbError) << bad;
        EXPECT_FALSE(IsPlainDatabaseName(QString::fromUtf8(bad))) << bad;
    }
}

TEST(DatabaseName, RefusalSaysWhatAPlainNameIs)
{
    try {
        ValidateDatabaseName("FIRMA 2024");
        FAIL();
    } catch (const DbError& e) {
        EXPECT_EQ(e.Message(), QString::fromUtf8("Geçersiz veritabanı adı: \"FIRMA 2024\". Veritabanı adı yalnızca "
                                                 "A-Z harfleri, rakamlar ve alt çizgi (_) içerebilir."));
    }
    try {
        ValidateDatabaseName("");
        FAIL();
    } catch (const DbError& e) {
        EXPECT_EQ(e.Message(), QString::fromUtf8("Veritabanı adı boş olamaz."));
    }
}

class DatabaseFile : public ProgramFolderTest {};

TEST_F(DatabaseFile, SqliteDatabaseIsTheNamedFileInTheProgramFolder)
{
    EXPECT_EQ(SqliteDatabaseFile("DONEM2024"), pathInProgramFolder("DONEM2024.db"));
    EXPECT_EQ(SqliteDatabaseFile("DONEM2024BELGELER"), pathInProgramFolder("DONEM2024BELGELER.db"));
    // The path builder applies the name rule itself, so a name cannot climb out of the folder.
    EXPECT_THROW(SqliteDatabaseFile("../DONEM2024"), DbError);
}
