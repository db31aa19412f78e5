// The skins library as the programs see it: its skin list and its resources.
#include "framework/skinsaccess/dllhelper.h"
#include "platform/ui/imagecombobox.h"
#include "skins/skins.h"

#include <QImage>
#include <QLibrary>
#include <QPushButton>
#include <QSet>
#include <QTableWidget>
#include <QVBoxLayout>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

using zd::TcxImageComboBox;
using zd::TDLLHelper;

const QString kLibrary = QStringLiteral(ZD_SKINS_LIBRARY);

// Every skin of the library in the order the combo box lists them.
const char* const kListed[] = {
    "Black", "Blue", "BluePrint", "Caramel", "Coffee", "DarkRoom", "DarkSide",
    "defaultuserskindata", "DevExpressDarkStyle", "DevExpressStyle", "Foggy", "GlassOceans",
    "HighContrast", "iMaginary", "Lilian", "LiquidSky", "LondonLiquidSky", "McSkin",
    "Metropolis", "MetropolisDark", "MoneyTwins", "Office2007Black", "Office2007Blue",
    "Office2007Green", "Office2007Pink", "Office2007Silver", "Office2010Black",
    "Office2010Blue", "Office2010Silver", "Office2013DarkGray", "Office2013LightGray",
    "Office2013White", "Office2016Colorful", "Office2016Dark", "Pumpkin", "Seven",
    "SevenClassic", "Sharp", "SharpPlus", "Silver", "Springtime", "StarDust", "Summer2008",
    "TheAsphaltWorld", "Valentine", "VisualStudio2013Blue", "VisualStudio2013Dark",
    "VisualStudio2013Light", "VS2010", "WhitePrint", "XMas2008Blue",
};

// The gallery's skin names by skin number, as the main window asks for them.
const char* const kGallerySkins[] = {
    "Liquidsky", "LondonLiquidSky", "Moneytwins", "Springtime", "StarDust", "GlassOceans",
    "iMaginary", "DarkSide", "McSkin", "Summer2008", "Valentine", "XMas2008Blue", "Black",
    "Blue", "Caramel", "Silver", "Pumpkin", "Lilian", "Coffee", "Foggy", "Seven", "Sharp",
    "DarkRoom", "Office2007Black", "Office2007Green", "Office2007Blue", "Office2007Pink",
    "Office2007Silver", "Office2010Black", "Office2010Blue", "Office2010Silver", "VS2010",
    "WhitePrint", "TheAsphaltWorld", "HighContrast", "BluePrint", "DevExpressDarkStyle",
    "SevenClassic", "DevExpressStyle", "SharpPlus", "Office2013DarkGray",
    "Office2013LightGray", "Office2013White", "Metropolis", "MetropolisDark",
    "Office2016Colorful", "Office2016Dark", "VisualStudio2013Blue", "VisualStudio2013Dark",
    "VisualStudio2013Light",
};

// Reaches the library by two routes: m_library resolves the AssignSkins export directly, while
// m_helper fetches style sheets and pictures the way the programs do.
class SkinsLibraryTest : public ::testing::Test {
protected:
    // The assertions are fatal, so a test body does not run with a null m_assign or a helper that
    // failed to load.
    void SetUp() override
    {
        ASSERT_TRUE(m_library.load()) << m_library.errorString().toStdString();
        m_assign = reinterpret_cast<zd::skins::AssignSkinsProc>(m_library.resolve("AssignSkins"));
        ASSERT_NE(m_assign, nullptr);
        m_helper.SetDLLName(kLibrary);
        ASSERT_TRUE(m_helper.LoadDLL());
    }

    // Keeps the item order, so comparing the lists checks sorting as well as content.
    QStringList Descriptions(const TcxImageComboBox& box) const
    {
        QStringList texts;
        for (int i = 0; i < box.ItemCount(); ++i)
            texts << box.Item(i).Description;
        return texts;
    }

    QLibrary m_library{kLibrary};
    zd::skins::AssignSkinsProc m_assign = nullptr;
    TDLLHelper m_helper;
};

TEST_F(SkinsLibraryTest, AssignSkinsListsEverySkinOnceByNameWithItsResource)
{
    TcxImageComboBox box;
    // A leftover item that must vanish: if AssignSkins did not clear the box, there would be 52
    // items instead of 51.
    box.AddItem({QStringLiteral("eski"), 1, 3});
    m_assign(&box);

    QStringList expected;
    for (const char* name : kListed)
        expected << QString::fromLatin1(name);
    // Fatal on purpose: the loop below uses the box's indexes on expected, which is only valid
    // when both have the same length.
    ASSERT_EQ(Descriptions(box), expected);
    for (int i = 0; i < box.ItemCount(); ++i) {
        // The value is the resource name, the skin name in capitals: "BluePrint" has "BLUEPRINT".
        // A name sorted apart from its resource would show up here.
        EXPECT_EQ(box.Item(i).Value, QVariant(expected[i].toUpper())) << expected[i].toStdString();
        EXPECT_EQ(box.Item(i).ImageIndex, -1);
    }
    // Selecting an item must make its resource name the edit value, not its description.
    const int darkSide = expected.indexOf(QStringLiteral("DarkSide"));
    box.setCurrentIndex(darkSide);
    EXPECT_EQ(box.EditValue(), QVariant(QStringLiteral("DARKSIDE")));
    EXPECT_EQ(box.Item(expected.indexOf(QStringLiteral("defaultuserskindata"))).Value.toString(),
              QStringLiteral("DEFAULTUSERSKINDATA"));
}

TEST_F(SkinsLibraryTest, AssignSkinsTwiceGivesTheSameItems)
{
    TcxImageComboBox box;
    m_assign(&box);
    const QStringList first = Descriptions(box);
    m_assign(&box);
    // The 50 gallery skins and the user skin data.
    EXPECT_EQ(box.ItemCount(), 51);
    EXPECT_EQ(Descriptions(box), first);
    // Passes by returning without a crash.
    m_assign(nullptr);  // no box: nothing to fill
}

TEST_F(SkinsLibraryTest, EveryGallerySkinHasAStyleSheetNamingIt)
{
    for (const char* gallery : kGallerySkins) {
        const QString skin = QString::fromLatin1(gallery);
        // A missing sheet becomes an empty string, so the comparison fails with the skin's name in
        // the message and the loop goes on.
        const QString sheet = m_helper.LoadSkinStyleSheet(skin).value_or(QString());
        const QString header = sheet.section(u'\n', 0, 0);
        // Case is ignored because the gallery spells some names differently, such as "Liquidsky"
        // for "LiquidSky".
        EXPECT_EQ(header.compare(QStringLiteral("/* skin: %1 */").arg(skin), Qt::CaseInsensitive), 0)
            << gallery << ": " << header.toStdString();
    }
    // Compared exactly: the lookup ignores case, but the header must keep the skin's own
    // lower-case spelling.
    EXPECT_EQ(m_helper.LoadSkinStyleSheet(QStringLiteral("DefaultUserSkinData")).value().section(u'\n', 0, 0),
              QStringLiteral("/* skin: defaultuserskindata */"));
}

TEST_F(SkinsLibraryTest, StyleSheetsAreDistinctAndParse)
{
    QSet<QString> bodies;
    // A button and a table give the sheets real widgets to be applied to.
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    layout->addWidget(new QPushButton(QStringLiteral("Kaydet")));
    layout->addWidget(new QTableWidget(2, 2));
    window.show();
    // Static because a message handler is a plain function pointer: its lambda cannot capture, so
    // it can reach only static data. Cleared since it would survive a repeated run in the same
    // process.
    static QStringList warnings;
    warnings.clear();
    // Installed after the window is shown, so messages from creating it are not counted.
    const QtMessageHandler previous = qInstallMessageHandler(
        [](QtMsgType, const QMessageLogContext&, const QString& text) { warnings << text; });
    for (const char* name : kListed) {
        const QString sheet = m_helper.LoadSkinStyleSheet(QString::fromLatin1(name)).value_or(QString());
        // Drops the first line, which names the skin; otherwise two skins with equal colours would
        // still look distinct.
        bodies.insert(sheet.section(u'\n', 1));
        window.setStyleSheet(sheet);
        // Applies the style at once instead of at a later event, so complaints about the sheet
        // arrive while the handler is in place.
        window.ensurePolished();
    }
    // Put back before the checks. The loop has no fatal assertion that could leave the test with
    // the handler still installed.
    qInstallMessageHandler(previous);
    // Equal bodies collapse into one set element, so a smaller count means two skins share a style
    // sheet.
    EXPECT_EQ(bodies.size(), 51);
    EXPECT_TRUE(warnings.isEmpty()) << warnings.join(u'\n').toStdString();
}

// These pictures are stored under the skin type, not "ICON", yet are not listed as skins because
// they lack the header line.
TEST_F(SkinsLibraryTest, DefaultSkinPicturesArePngsOfTheirSize)
{
    const struct {
        const char* name;
        int size;
    } cases[] = {{"DEFAULTSKINICONLARGE", 48}, {"DEFAULTSKINICONSMALL", 16}};
    for (const auto& c : cases) {
        const QByteArray data = m_helper.LoadResource(QStringLiteral("DXSKINS"), QString::fromLatin1(c.name));
        EXPECT_TRUE(data.startsWith("\x89PNG")) << c.name;
        // Data that cannot be decoded gives a null image of size 0 x 0, which fails here too.
        EXPECT_EQ(QImage::fromData(data, "PNG").size(), QSize(c.size, c.size)) << c.name;
    }
}

}  // namespace
