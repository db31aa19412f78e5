/*
 * Tests the skins library helper against a full library, one with gaps in its icon numbering, and
 * a file that is no library at all. They cover loading and unloading, the rule that a group ends
 * at its first missing number, the fitting of icons to the list, and style sheets looked up by
 * skin name. Lists filled beforehand show whether a load cleared them or left them alone. The last
 * test paints one window with three skins and compares the pictures.
 */
#include "framework/skinsaccess/dllhelper.h"

#include "platform/ui/imagelist.h"
#include "testsupport/programfolderfixture.h"
#include "testsupport/screenshot.h"

#include <QComboBox>
#include <QFile>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace {

using zd::TDLLHelper;
using zd::TImageList;

// Both library paths are macros supplied by the build. The second library holds the incomplete
// icon groups.
const QString kLibrary = QStringLiteral(ZD_SKINS_LIBRARY);
const QString kGapLibrary = QStringLiteral(ZD_GAP_SKINS_LIBRARY);

// A plain 16 by 16 picture, so a single pixel is enough to recognise it later.
QPixmap Filled(QColor colour)
{
    QPixmap picture(16, 16);
    picture.fill(colour);
    return picture;
}

class DLLHelperTest : public ProgramFolderTest {
protected:
    // A list holding three pictures, to see whether a load touched it.
    static TImageList ThreePictures()
    {
        TImageList list(16, 16);
        for (QColor c : {Qt::red, Qt::green, Qt::blue})
            list.Add(Filled(c));
        return list;
    }
};

TEST_F(DLLHelperTest, LoadsTheLibraryFromTheProgramFolder)
{
    // The file is found whatever the case of its name.
    for (const char* fileName : {"Zandrel.DLL", "zandrel.dll"}) {
        ASSERT_TRUE(QFile::copy(kLibrary, pathInProgramFolder(QString::fromLatin1(fileName))));
        TDLLHelper helper;
        EXPECT_FALSE(helper.DLLLoaded());
        EXPECT_EQ(helper.DLLHandle(), nullptr);
        // The path is asked for under the default name in both passes, so the second pass succeeds
        // only if the lookup ignores case.
        helper.SetDLLName(zd::SkinsLibraryPath());
        EXPECT_TRUE(helper.LoadDLL()) << fileName;
        EXPECT_TRUE(helper.DLLLoaded());
        EXPECT_NE(helper.DLLHandle(), nullptr);
        EXPECT_TRUE(helper.LoadDLL());  // a second load keeps the one handle
        helper.UnLoadDLL();
        EXPECT_FALSE(helper.DLLLoaded());
        EXPECT_EQ(helper.DLLHandle(), nullptr);
        // Removed so that the next pass finds only its own spelling in the folder. The helper has
        // let go of the file by then.
        QFile::remove(pathInProgramFolder(QString::fromLatin1(fileName)));
    }
}

// The two paths fail at different steps: Zandrel.DLL was never created and stops at the file
// check, while Broken.DLL exists and fails in the load itself.
TEST_F(DLLHelperTest, AMissingOrBrokenLibraryLoadsNothingAndLeavesTheListAlone)
{
    QFile broken(pathInProgramFolder(QStringLiteral("Broken.DLL")));
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    broken.write("no library");
    broken.close();
    for (const QString& path : {pathInProgramFolder(QStringLiteral("Zandrel.DLL")), broken.fileName()}) {
        TDLLHelper helper;
        helper.SetDLLName(path);
        TImageList list = ThreePictures();
        helper.LoadImageListFromIcon(list, QStringLiteral("TBSMALL"));
        EXPECT_FALSE(helper.DLLLoaded());
        ASSERT_EQ(list.Count(), 3);
        // The centre of the third picture is checked as well as the count, since a list cleared
        // and refilled could also hold three.
        EXPECT_EQ(list.Image(2).toImage().pixelColor(8, 8), QColor(Qt::blue));
        // With no library the style sheet is simply absent, whereas the direct resource read below
        // throws.
        EXPECT_EQ(helper.LoadSkinStyleSheet(QStringLiteral("MoneyTwins")), std::nullopt);
        EXPECT_THROW(helper.LoadResource(QStringLiteral("DXSKINS"), QStringLiteral("MONEYTWINS")), zd::EResNotFound);
    }
}

// The counts are exact, so a library built with an icon too few or too many fails here. One helper
// serves all the groups, which also shows that a library already loaded can be read again and
// again.
TEST_F(DLLHelperTest, EveryIconGroupLoadsAllItsIconsAtTheListSize)
{
    const struct {
        const char* group;
        int size;
        int count;
    } cases[] = {
        {"SKIN48", 48, 50}, {"SKIN16", 16, 50}, {"TBSMALL", 16, 371}, {"TBLARGE", 32, 676},
        {"DBNAVNORMAL", 32, 10}, {"DBNAVHOT", 32, 10}, {"DBNAVDISABLED", 32, 10},
    };
    TDLLHelper helper;
    helper.SetDLLName(kLibrary);
    for (const auto& c : cases) {
        TImageList list(c.size, c.size);
        helper.LoadImageListFromIcon(list, QString::fromLatin1(c.group));
        ASSERT_EQ(list.Count(), c.count) << c.group;
        for (int i = 0; i < list.Count(); ++i)
            ASSERT_EQ(list.Image(i).size(), QSize(c.size, c.size)) << c.group << i;
    }
}

// The list starts with three pictures, so a count of 0 proves it was cleared. For TBSMALL the loop
// adds 0 to 4, misses 5 and stops, never reaching 6. TBLARGE misses 0 at once, so its 1 and 2 are
// not read.
TEST_F(DLLHelperTest, AGroupEndsAtItsFirstMissingNumber)
{
    const struct {
        const char* group;
        int count;
    } cases[] = {
        {"TBSMALL", 5},  // 0..4 and 6: stops at 5
        {"TBLARGE", 0},  // 1 and 2 without 0
        {"NOSUCHGROUP", 0},
    };
    TDLLHelper helper;
    helper.SetDLLName(kGapLibrary);
    for (const auto& c : cases) {
        TImageList list = ThreePictures();
        helper.LoadImageListFromIcon(list, QString::fromLatin1(c.group));
        EXPECT_EQ(list.Count(), c.count) << c.group;
    }
}

// TBLARGE icons are 32 pixels wide and shrink to 16, and DBNAVNORMAL icons grow from 32 to 48. The
// inner block destroys the helper and so unloads the library before any picture is looked at.
TEST_F(DLLHelperTest, IconsAreFittedToTheListAndOutliveTheLibrary)
{
    TImageList small(16, 16);
    TImageList large(48, 48);
    {
        TDLLHelper helper;
        helper.SetDLLName(kLibrary);
        helper.LoadImageListFromIcon(small, QStringLiteral("TBLARGE"));
        helper.LoadImageListFromIcon(large, QStringLiteral("DBNAVNORMAL"));
    }
    ASSERT_EQ(small.Count(), 676);
    ASSERT_EQ(large.Count(), 10);
    EXPECT_EQ(small.Image(144).size(), QSize(16, 16));
    EXPECT_EQ(large.Image(9).size(), QSize(48, 48));
    // A picture with some colour in it shows that real image data survived, not just a blank of
    // the right size.
    EXPECT_FALSE(large.Image(9).toImage().allGray());
}

TEST_F(DLLHelperTest, SkinStyleSheetsAreReadByNameWithoutRegardToCase)
{
    TDLLHelper helper;
    helper.SetDLLName(kLibrary);
    for (const char* name : {"DarkSide", "DARKSIDE", "darkside"}) {
        const std::optional<QString> sheet = helper.LoadSkinStyleSheet(QString::fromLatin1(name));
        ASSERT_TRUE(sheet.has_value()) << name;
        // The sheet opens with the skin's own spelling, so the same first line for each request
        // shows that all three reached one skin.
        EXPECT_TRUE(sheet->startsWith(QStringLiteral("/* skin: DarkSide */\n"))) << name;
    }
    try {
        // The library is loaded at this point, so an unknown skin must throw rather than return
        // nothing.
        helper.LoadSkinStyleSheet(QStringLiteral("Yokİşte"));
        FAIL() << "no error for an unknown skin";
    } catch (const zd::EResNotFound& e) {
        EXPECT_STREQ(e.what(), "Kaynak bulunamadı: Yokİşte");
    }
}

// The window's contents stay the same between shots and only the style sheet changes, so a
// difference in the pictures comes from the skin.
TEST_F(DLLHelperTest, TwoSkinsPaintTheSameWindowDifferently)
{
    QWidget window;
    window.resize(360, 240);
    auto* layout = new QVBoxLayout(&window);
    layout->addWidget(new QLabel(QStringLiteral("Cari Kartlar")));
    layout->addWidget(new QLineEdit(QStringLiteral("İkiz Paralar")));
    auto* table = new QTableWidget(3, 2);
    table->setHorizontalHeaderLabels({QStringLiteral("Kodu"), QStringLiteral("Adı")});
    table->setItem(0, 0, new QTableWidgetItem(QStringLiteral("120.01")));
    table->selectRow(0);
    layout->addWidget(table);
    auto* combo = new QComboBox;
    combo->addItem(QStringLiteral("Kahve"));
    layout->addWidget(combo);
    layout->addWidget(new QPushButton(QStringLiteral("Kaydet")));

    TDLLHelper helper;
    helper.SetDLLName(kLibrary);
    QList<QImage> shots;
    for (const char* skin : {"MoneyTwins", "DarkSide", "Office2010Blue"}) {
        // Taking the value throws if the library did not load, which fails the test instead of
        // painting an unstyled window.
        window.setStyleSheet(helper.LoadSkinStyleSheet(QString::fromLatin1(skin)).value());
        const QString path = SaveScreenshot(window, QStringLiteral("skin-%1").arg(QString::fromLatin1(skin)));
        ASSERT_FALSE(path.isEmpty()) << skin;
        shots << QImage(path);
    }
    // All three pairs are compared, since two skins differing from a third could still equal each
    // other.
    EXPECT_NE(shots[0], shots[1]);
    EXPECT_NE(shots[1], shots[2]);
    EXPECT_NE(shots[0], shots[2]);
}

}  // namespace
