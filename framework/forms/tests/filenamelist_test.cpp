/*
 * Checks that a file name list survives a trip through the options file and that its data source
 * edits the list behind it. The first test saves a long and then a short list to one section and
 * loads it back; the second works through the model's rows and columns.
 */
#include "framework/core/readerwriter.h"
#include "framework/forms/filenamelist.h"
#include "testsupport/programfolderfixture.h"

#include <gtest/gtest.h>

using namespace zd;

namespace {

using FileNameListTest = ProgramFolderTest;

TEST_F(FileNameListTest, SavesAndLoadsASectionAndAShorterListHidesTheRest)
{
    TIniReaderWriter store(pathInProgramFolder(QStringLiteral("Zandrel.Dat")));
    TFileNameList five;
    for (int i = 0; i < 5; ++i) {
        TFileNameObject* item = five.AddNewItem();
        item->FCaption = QStringLiteral("Rapor %1").arg(i);
        item->FFileName = QStringLiteral("r%1.fr3").arg(i);
    }
    ASSERT_TRUE(five.Save(store, QStringLiteral("RAPORCARIKARTEKSTRE")));
    TFileNameList two;
    two.AddNewItem()->FCaption = QStringLiteral("Ekstre");
    // Inserting at 0 puts this item ahead of "Ekstre", so the test also covers the saved order.
    two.InsertNewItem(0)->FCaption = QStringLiteral("Özet");
    ASSERT_TRUE(two.Save(store, QStringLiteral("RAPORCARIKARTEKSTRE")));
    // The second save leaves the old keys of items 2 to 4 in place, so Load must not take a
    // leftover CAPTION4 as an item.
    EXPECT_EQ(store.ReadString(QStringLiteral("RAPORCARIKARTEKSTRE"), QStringLiteral("CAPTION4"), QString()), QStringLiteral("Rapor 4"));

    TFileNameList loaded;
    loaded.Load(store, QStringLiteral("RAPORCARIKARTEKSTRE"));
    ASSERT_EQ(loaded.Count(), 2);
    EXPECT_EQ(loaded.Items(0).FCaption, QStringLiteral("Özet"));
    EXPECT_EQ(loaded.Items(1).FCaption, QStringLiteral("Ekstre"));
    // Loading replaces the previous content: the two items from before are gone, not kept.
    loaded.Load(store, QStringLiteral("TEMPLATECARIKARTEKSTRE"));  // no such section
    EXPECT_EQ(loaded.Count(), 0);
}

TEST_F(FileNameListTest, DataSourceEditsTheList)
{
    TFileNameDataSource source;
    source.AppendRecord();
    source.InsertRecord(0);
    ASSERT_EQ(source.rowCount(), 2);
    EXPECT_TRUE(source.setData(source.index(0, 0), QStringLiteral("Başlık")));
    // Column 1 writes through to FFileName of the item in that row.
    EXPECT_TRUE(source.setData(source.index(0, 1), QStringLiteral("/raporlar/a.fr3")));
    EXPECT_EQ(source.List().Items(0).FFileName, QStringLiteral("/raporlar/a.fr3"));
    EXPECT_EQ(source.data(source.index(0, 0)).toString(), QStringLiteral("Başlık"));
    source.DeleteRecord(1);
    // Only one row is left, so index 5 is out of range and must change nothing.
    source.DeleteRecord(5);
    EXPECT_EQ(source.rowCount(), 1);
}

} // namespace
