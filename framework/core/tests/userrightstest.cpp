/*
 * Checks how TUserRightList answers for a module from the pairs added to it, and the state in
 * which a new TActiveUser starts.
 */
#include "framework/core/userrights.h"

#include <gtest/gtest.h>

using namespace zd;

TEST(UserRightList, ModulRightFollowsThePairAddedLast)
{
    TUserRightList rights;
    // The pairs cover a plain right, zero, a negative value, one module added twice, and -1.
    // AddRight keeps both rows for 20, and ModulRight lets the later one decide.
    rights.AddRight(12, 5);
    rights.AddRight(13, 0);
    rights.AddRight(14, -3);
    rights.AddRight(20, 1);
    rights.AddRight(20, 6);
    rights.AddRight(-1, 0);

    const struct { int modul; int expected; } cases[] = {
        {15, RightAll},  // no row: fully usable
        {12, 5},
        {13, 0},         // stored 0: no rights
        {14, 0},         // below 0 counts as none
        {20, 6},         // the last of two rows
        {-1, RightAll},  // needs no right, whatever is stored
    };
    for (const auto& c : cases)
        EXPECT_EQ(rights.ModulRight(c.modul), c.expected) << "module " << c.modul;
}

TEST(UserRightList, ResetForgetsEveryPair)
{
    TUserRightList rights;
    rights.AddRight(12, 0);
    rights.Reset();
    // An empty list does not lock anything: module 12 goes from no rights back to RightAll.
    EXPECT_EQ(rights.Count(), 0);
    EXPECT_EQ(rights.ModulRight(12), RightAll);
}

TEST(ActiveUser, StartsWithBackDatedOperationsAllowedAndNoFilter)
{
    TActiveUser user;
    EXPECT_TRUE(user.GeriyeDonukIslem());
    EXPECT_TRUE(user.UserName().isEmpty());
    EXPECT_TRUE(user.CariFiltre().isEmpty());
    EXPECT_EQ(user.RightList().Count(), 0);
}
