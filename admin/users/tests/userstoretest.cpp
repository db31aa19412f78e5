/*
 * Checks the rules of the user store: which rights modules count as missing, how names and
 * passwords are stored, when a name is taken, and what replacing rights or deleting a user does to
 * the tables. The first three tests call functions that need no connection. The others run on the
 * fixture's mainConn, make their rows with AddUser and AddRight, and then count what is left, with
 * a second user as the control.
 */
#include "admin/users/userstore.h"
#include "framework/core/passwordhash.h"
#include "framework/login/tests/maindatabasefixture.h"
#include "platform/db/dberror.h"

#include <gtest/gtest.h>

using namespace zd;

namespace {

class UserStoreTest : public MainDatabaseTest {
protected:
    int Count(const QString& sql) { return mainConn.Fetch(sql).rows.at(0).at(0).toInt(); }
};

TEST(UserRights, MissingModulesAreThoseUpToTheLastNotPresent)
{
    EXPECT_EQ(MissingRightsModules({}).size(), kLastRightsModule);
    QList<int> expected{2};
    for (int m = 4; m <= 90; ++m)
        expected << m;
    // 91 is itself the last module, so the gaps end at 90; 120 lies beyond the range and has no
    // effect.
    EXPECT_EQ(MissingRightsModules({1, 3, 91, 120}), expected);
}

TEST(UserRights, NamesAreStoredInTurkishUpperCase)
{
    EXPECT_EQ(StoredUserName(QStringLiteral(" irsaliye ")), QStringLiteral("İRSALİYE"));
    EXPECT_EQ(StoredUserName(QStringLiteral("ışık")), QStringLiteral("IŞIK"));
}

TEST(UserRights, ATypedPasswordIsHashedAndAnUntypedOneKeepsTheStoredValue)
{
    const QString stored = HashPassword(QStringLiteral("eski"));
    EXPECT_EQ(PassToStore(QString(), stored), stored);
    const QString hashed = PassToStore(QStringLiteral("yeni1234"), stored);
    EXPECT_NE(hashed, QStringLiteral("yeni1234"));
    EXPECT_EQ(VerifyPassword(hashed, QStringLiteral("yeni1234")), PasswordMatch::Hash);
    // With nothing typed and nothing kept the result stays empty instead of becoming the hash of
    // an empty text.
    EXPECT_TRUE(PassToStore(QString(), QString()).isEmpty());
}

TEST_F(UserStoreTest, ANameIsTakenWithTurkishCaseFoldedButNotByItsOwnUser)
{
    const int depo = AddUser(QStringLiteral("depo"), HashPassword("x"), QStringLiteral("Depo"));
    EXPECT_TRUE(UserNameTaken(mainConn, QStringLiteral("DEPO")));
    // Excepting his own ID lets a user be saved again under an unchanged name.
    EXPECT_FALSE(UserNameTaken(mainConn, QStringLiteral("DEPO"), depo));
    AddUser(QStringLiteral("İRSALİYE"), HashPassword("x"), QStringLiteral("İrsaliye"));
    EXPECT_TRUE(UserNameTaken(mainConn, QStringLiteral("irsaliye")));
    // Whole names are compared, so a longer name with the same beginning is free.
    EXPECT_FALSE(UserNameTaken(mainConn, QStringLiteral("irsaliyeci")));
}

TEST_F(UserStoreTest, RightsAreReplacedFromTheWorkTable)
{
    const int user = AddUser(QStringLiteral("A"), HashPassword("x"), QStringLiteral("A"));
    const int other = AddUser(QStringLiteral("B"), HashPassword("x"), QStringLiteral("B"));
    AddRight(user, 1, 15);
    // The work table has no module 120, so a total of 91 afterwards proves that old rows are
    // deleted, not merged.
    AddRight(user, 120, 3);
    AddRight(other, 1, 7);
    mainConn.Execute("CREATE TEMP TABLE YETKITEMP1(ID INTEGER PRIMARY KEY, MODULID INTEGER, YETKI INTEGER)");
    for (int m = 1; m <= kLastRightsModule; ++m)
        mainConn.Execute("INSERT INTO YETKITEMP1(MODULID, YETKI) VALUES(:M, 15)", {{"M", m}});
    ReplaceUserRights(mainConn, user, QStringLiteral("YETKITEMP1"));
    EXPECT_EQ(Count(QStringLiteral("Select Count(*) from TBLYETKILER where USERID = %1 and YETKI = 15").arg(user)), 91);
    EXPECT_EQ(Count(QStringLiteral("Select Count(*) from TBLYETKILER where USERID = %1").arg(user)), 91);
    EXPECT_EQ(Count(QStringLiteral("Select Count(*) from TBLYETKILER where USERID = %1").arg(other)), 1);
    // The name is refused before the delete runs, so the count below is still 91.
    EXPECT_THROW(ReplaceUserRights(mainConn, user, QStringLiteral("YETKITEMP1; DROP TABLE TBLYETKILER")), DbError);
    EXPECT_EQ(Count(QStringLiteral("Select Count(*) from TBLYETKILER where USERID = %1").arg(user)), 91);
}

TEST_F(UserStoreTest, DeletingAUserRemovesHisRightsAndFavouritesOnly)
{
    const int user = AddUser(QStringLiteral("A"), HashPassword("x"), QStringLiteral("A"));
    const int other = AddUser(QStringLiteral("B"), HashPassword("x"), QStringLiteral("B"));
    for (int id : {user, other}) {
        AddRight(id, 1, 15);
        mainConn.Execute("INSERT INTO TBLFAVORIMENU(USERID, CMDID, SIRANO) VALUES(:U, 5, 1)", {{"U", id}});
    }
    DeleteUser(mainConn, user);
    for (const char* table : {"TBLYETKILER", "TBLFAVORIMENU"}) {
        EXPECT_EQ(Count(QStringLiteral("Select Count(*) from %1 where USERID = %2").arg(table).arg(user)), 0);
        EXPECT_EQ(Count(QStringLiteral("Select Count(*) from %1 where USERID = %2").arg(table).arg(other)), 1);
    }
    EXPECT_EQ(Count(QStringLiteral("Select Count(*) from TBLKULLANICILAR")), 1);
}

}  // namespace
