/*
 * Follows a skin from the table to the screen: the gallery lists the table's skins in groups, and
 * selecting one applies its style sheet from the skins library to the whole application. An item's
 * tag is the skin number, the options store its caption, and CurrentSkin gives its resource name.
 * Tests that apply a skin install the library first, and SelectSkin needs a gallery that has been
 * built.
 */
#include "mainwindowfixture.h"

#include "framework/core/appoptions.h"
#include "framework/mainwindow/skintable.h"
#include "framework/skinsaccess/dllhelper.h"
#include "testsupport/screenshot.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QStatusBar>

namespace {

using zd::TRibbonGallery;

// Keeps the gallery order, so one comparison checks both which skins a group holds and how they
// are sorted.
QList<int> Tags(const TRibbonGallery::Group& group)
{
    QList<int> tags;
    for (const TRibbonGallery::Item& item : group.items)
        tags << item.tag;
    return tags;
}

class SkinGalleryTest : public MainWindowTest {
protected:
    // The skin pictures as the office program's main window loads them when it shows.
    static void LoadSkinPictures(zd::TBaseMainForm& form)
    {
        // The library is named before anything is loaded, so a test has to install it in the
        // program folder before calling this.
        zd::TDLLHelper helper;
        helper.SetDLLName(zd::SkinsLibraryPath());
        helper.LoadImageListFromIcon(form.Skinimg16, QStringLiteral("SKIN16"));
        helper.LoadImageListFromIcon(form.Skinimg48, QStringLiteral("SKIN48"));
    }
};

TEST_F(SkinGalleryTest, GalleryListsTheGroupsInTheirOrder)
{
    auto form = MakeForm();
    // Null picture lists build the gallery without glyphs, so the order can be checked without the
    // library.
    form->BuildSkinGallery(form->SkinGallery(), nullptr, nullptr);
    const QList<TRibbonGallery::Group>& groups = form->SkinGallery().Groups();
    ASSERT_EQ(groups.size(), 2);
    EXPECT_EQ(groups[0].caption, QStringLiteral("Renkler"));
    EXPECT_EQ(groups[1].caption, QStringLiteral("Microsoft Ofis Renkleri"));
    // Tags are skin numbers and not positions: 31 follows 22 because 23 to 30 belong to the other
    // group.
    EXPECT_EQ(Tags(groups[0]), (QList<int>{0,  1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12,
                                           13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 31, 47, 48,
                                           49, 32, 33, 34, 35, 36, 37, 38, 39, 43, 44}));
    EXPECT_EQ(Tags(groups[1]), (QList<int>{23, 24, 25, 26, 27, 28, 29, 30, 40, 41, 42, 45, 46}));
    // Items number their pictures in gallery order.
    EXPECT_EQ(groups[0].items[23].imageIndex, 23);
    // The numbering runs on across groups: the first has 37 items, 0 to 36, so the second starts
    // at 37 and its thirteenth item gets 49.
    EXPECT_EQ(groups[1].items[0].imageIndex, 37);
    EXPECT_EQ(groups[1].items[12].imageIndex, 49);
}

TEST_F(SkinGalleryTest, SkinTableNamesAndCaptions)
{
    struct Case {
        int number;
        const char* name;
        const char* caption;
        const char* group;
    };
    const Case cases[] = {
        {0, "Liquidsky", "Likid Gökyüzü", "Renkler"},
        {2, "Moneytwins", "İkiz Paralar", "Renkler"},
        {23, "Office2007Black", "Ofis 2007 Siyah", "Microsoft Ofis Renkleri"},
        {34, "HighContrast", "Yüksek Constrast", "Renkler"},
        {46, "Office2016Dark", "Ofis 2013 Koyu", "Microsoft Ofis Renkleri"},
        {49, "VisualStudio2013Light", "Visual Studio 2013 Parlak", "Renkler"},
    };
    for (const Case& c : cases) {
        const zd::SkinEntry* skin = zd::SkinByNumber(c.number);
        ASSERT_NE(skin, nullptr);
        EXPECT_EQ(skin->name, QString::fromUtf8(c.name));
        EXPECT_EQ(skin->caption, QString::fromUtf8(c.caption));
        EXPECT_EQ(skin->group, QString::fromUtf8(c.group));
    }
    // The table covers 0 to 49; the numbers just outside give null instead of a neighbour.
    EXPECT_EQ(zd::SkinByNumber(-1), nullptr);
    EXPECT_EQ(zd::SkinByNumber(50), nullptr);
}

TEST_F(SkinGalleryTest, GalleryItemsCarryTheSkinPictures)
{
    InstallSkinsLibrary();
    auto form = MakeForm();
    LoadSkinPictures(*form);
    form->BuildSkinGallery(form->SkinGallery(), &form->Skinimg16, &form->Skinimg48);
    const TRibbonGallery::Item& office = form->SkinGallery().Groups()[1].items[0];
    // This item has tag 23 but picture index 37. The glyph has to be picture 23, so pictures are
    // taken by skin number and not by place in the gallery.
    EXPECT_EQ(office.glyph.pixmap(16, 16).toImage(), form->Skinimg16.Image(23).toImage());
    EXPECT_EQ(office.largeGlyph.pixmap(48, 48).toImage(), form->Skinimg48.Image(23).toImage());
}

TEST_F(SkinGalleryTest, SelectSkinAppliesTheNamedSkinOrTheFirst)
{
    InstallSkinsLibrary();
    struct Case {
        const char* stored;
        int tag;
        const char* storedAfter;
        const char* skin;
    };
    // The stored text is matched against captions without regard to case, including the Turkish İ:
    // "İKİZ PARALAR" finds tag 2. A text that is no caption, or none at all, falls back to the
    // first skin. Either way the options then hold the caption in its proper spelling.
    const Case cases[] = {
        {"MoneyTwins", 0, "Likid Gökyüzü", "Liquidsky"},  // the default: a resource name, no caption
        {"", 0, "Likid Gökyüzü", "Liquidsky"},
        {"Ofis 2007 Mavi", 25, "Ofis 2007 Mavi", "Office2007Blue"},
        {"İKİZ PARALAR", 2, "İkiz Paralar", "Moneytwins"},
        {"visual studio 2013 koyu", 48, "Visual Studio 2013 Koyu", "VisualStudio2013Dark"},
    };
    for (const Case& c : cases) {
        auto form = MakeForm();
        form->BuildSkinGallery(form->SkinGallery(), nullptr, nullptr);
        form->SelectSkin(form->SkinGallery(), QString::fromUtf8(c.stored));
        const QPair<int, int> selected = form->SkinGallery().Selected();
        // The pair is group and item; a negative group would mean no selection, so it is checked
        // before it is used as an index.
        ASSERT_GE(selected.first, 0) << c.stored;
        EXPECT_EQ(form->SkinGallery().Groups()[selected.first].items[selected.second].tag, c.tag) << c.stored;
        EXPECT_EQ(form->Options().SkinName(), QString::fromUtf8(c.storedAfter));
        EXPECT_EQ(form->CurrentSkin(), QString::fromUtf8(c.skin));
        EXPECT_TRUE(qApp->styleSheet().startsWith(QStringLiteral("/* skin: "))) << c.stored;
    }
}

TEST_F(SkinGalleryTest, ApplySkinByIndexIgnoresNumbersOutsideTheTable)
{
    InstallSkinsLibrary();
    auto form = MakeForm();
    // A real skin is applied first, so that an ignored number can be told from one that clears the
    // style sheet.
    form->ApplySkinByIndex(13);
    const QString applied = qApp->styleSheet();
    EXPECT_EQ(form->CurrentSkin(), QStringLiteral("Blue"));
    for (const int n : {-1, 50, 1000}) {
        form->ApplySkinByIndex(n);
        EXPECT_EQ(qApp->styleSheet(), applied);
    }
}

TEST_F(SkinGalleryTest, MissingOrBrokenLibraryLeavesTheCurrentSkin)
{
    InstallSkinsLibrary();
    auto form = MakeForm();
    form->ApplySkinByIndex(18);
    const QString coffee = qApp->styleSheet();
    ASSERT_FALSE(coffee.isEmpty());

    ASSERT_TRUE(QFile::remove(pathInProgramFolder(QStringLiteral("Zandrel.DLL"))));
    // The library is gone, and skin 18 was loaded from it earlier. Skin 12 must not apply, no
    // error may reach the caller, and both sheet and name stay with Coffee.
    form->ApplySkinByIndex(12);
    EXPECT_EQ(qApp->styleSheet(), coffee);
    EXPECT_EQ(form->CurrentSkin(), QStringLiteral("Coffee"));

    QFile broken(pathInProgramFolder(QStringLiteral("Zandrel.DLL")));
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    broken.write("not a library");
    broken.close();
    // A file that exists but cannot be loaded as a library is treated like a missing one.
    form->ApplySkinByIndex(12);
    EXPECT_EQ(qApp->styleSheet(), coffee);
}

TEST_F(SkinGalleryTest, SkinTheLibraryLacksReachesTheCaller)
{
    InstallSkinsLibrary();
    auto form = MakeForm();
    // Here the library is intact and only the skin is missing, and that does throw, unlike the
    // missing library above.
    EXPECT_THROW(form->ApplySkin(QStringLiteral("NoSuchSkin")), zd::EResNotFound);
}

TEST_F(SkinGalleryTest, ScreenshotsInTwoSkins)
{
    InstallSkinsLibrary();
    auto form = MakeForm();
    LoadSkinPictures(*form);
    form->BuildSkinGallery(form->SkinGallery(), &form->Skinimg16, nullptr);
    form->statusBar()->showMessage(QStringLiteral("Veritabanı: ZANDREL2025"));
    auto* hosted = new QLabel(QStringLiteral("Cari Kartlar Listesi — burada açılan pencere gösterilir"));
    hosted->setAlignment(Qt::AlignCenter);
    form->HostForm(hosted);
    // Clears a maximized state, which would otherwise override the size set next.
    form->setWindowState(Qt::WindowNoState);
    form->resize(900, 600);
    form->show();

    QList<QImage> shots;
    for (const char* caption : {"Likid Gökyüzü", "Ofis 2010 Siyah"}) {
        form->SelectSkin(form->SkinGallery(), QString::fromUtf8(caption));
        // Lets the new style sheet take effect in the layout and painting before the picture is
        // taken.
        QApplication::processEvents();
        // The file name holds the skin's name, so the second picture does not overwrite the first.
        const QString path = SaveScreenshot(*form, QStringLiteral("mainwindow-%1").arg(form->CurrentSkin()));
        ASSERT_FALSE(path.isEmpty());
        shots << QImage(path);
    }
    // Pictures of different size would be unequal whatever their colours, so the size is ruled out
    // first.
    ASSERT_EQ(shots[0].size(), shots[1].size());
    EXPECT_NE(shots[0], shots[1]);
    // Small details such as the ribbon would already make the pictures differ; this point in the
    // middle of the 900 by 600 window ties the difference to the hosted area.
    EXPECT_NE(shots[0].pixel(450, 300), shots[1].pixel(450, 300)) << "the window's background follows the skin";
}

}  // namespace
