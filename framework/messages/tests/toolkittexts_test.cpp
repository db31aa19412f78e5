/*
 * Checks the table of toolkit texts that InstallToolkitTexts fills and ToolkitText reads by
 * identifier. The table is shared by the whole process, so each test installs the edition it needs
 * first. Overrides from a language file are applied on top of an installed table, and the fixture
 * installs the default texts again afterwards.
 */
#include "framework/messages/toolkittexts.h"
#include "framework/messages/xmlinifile.h"
#include "testsupport/programfolderfixture.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace {

class ToolkitTextsTest : public ProgramFolderTest {
protected:
    // Without this, the administration texts or the overrides of one test would still be in force
    // in the next.
    void TearDown() override
    {
        zd::InstallToolkitTexts();
        ProgramFolderTest::TearDown();
    }

    // The strings go in unescaped, so they must be well-formed elements. The local QFile closes on
    // return, which puts the bytes on disk before the caller opens the path.
    QString WriteLanguageFile(const QByteArray& strings)
    {
        const QString path = pathInProgramFolder(QStringLiteral("Deneme.lng"));
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Zandrel><STRINGS>" + strings +
                   "</STRINGS></Zandrel>\n");
        return path;
    }
};

TEST_F(ToolkitTextsTest, TextsAreTurkishWithoutALanguageFile)
{
    zd::InstallToolkitTexts();
    const std::pair<const char*, const char*> expected[] = {
        {"zdGridSortAscending", "A-Z Sıralaması"},
        {"cxSFilterBoolOperatorAnd", "VE"},
        {"cxSFilterBoolOperatorOr", "VEYA"},
        {"zdFilterValueTrue", "Evet"},
        {"zdFilterValueFalse", "Hayır"},
        {"cxSTextTrue", "Doğru"},
        {"zdFindPrompt", "Aranacak Kelimeyi Girin"},
        {"CXSDATEFRIDAY", "Cuma"},  // identifiers are found without regard to case
    };
    for (const auto& [identifier, text] : expected)
        EXPECT_EQ(zd::ToolkitText(identifier), QString::fromUtf8(text)) << identifier;
    EXPECT_TRUE(zd::ToolkitText("cxSNoSuchText").isEmpty());
}

TEST_F(ToolkitTextsTest, AdministrationProgramLacksTheGridMenuRibbonAndFindPrompt)
{
    // This edition mixes languages: the grid menu, ribbon and find prompt stay English, while the
    // find button and filter operators are Turkish as usual.
    zd::InstallToolkitTexts(zd::ToolkitEdition::Administration);
    EXPECT_EQ(zd::ToolkitText("zdGridSortAscending"), "Sort Ascending");
    EXPECT_EQ(zd::ToolkitText("zdRibbonCustomize"), "Customize the &Ribbon...");
    EXPECT_EQ(zd::ToolkitText("zdFindPrompt"), "Enter text to search...");
    EXPECT_EQ(zd::ToolkitText("zdGridSummaryFor"), "%1 for %2");
    EXPECT_EQ(zd::ToolkitText("zdFindButton"), "Bul");
    EXPECT_EQ(zd::ToolkitText("cxSFilterBoolOperatorAnd"), "VE");
}

TEST_F(ToolkitTextsTest, LanguageFileOverridesByIdentifierAndTheTextShowsInADialog)
{
    zd::InstallToolkitTexts();
    // One entry for each outcome: taken over, ignored as empty, refused for a locked identifier,
    // and unknown, which must not add a new text.
    zd::TXMLConfig strings(WriteLanguageFile("<cxSFilterBoolOperatorAnd Text=\"AND\"/>"
                                             "<cxSFilterBoolOperatorOr Text=\"\"/>"
                                             "<zdGridSortAscending Text=\"Sort Ascending\"/>"
                                             "<cxSNoSuchText Text=\"x\"/>"));
    zd::ApplyToolkitOverrides(strings);
    EXPECT_EQ(zd::ToolkitText("cxSFilterBoolOperatorAnd"), "AND");
    EXPECT_EQ(zd::ToolkitText("cxSFilterBoolOperatorOr"), "VEYA");            // empty text is ignored
    EXPECT_EQ(zd::ToolkitText("zdGridSortAscending"), "A-Z Sıralaması");      // cannot be overridden
    EXPECT_TRUE(zd::ToolkitText("cxSNoSuchText").isEmpty());

    QDialog dialog;
    auto* label = new QLabel(zd::ToolkitText("cxSFilterBoolOperatorAnd"), &dialog);
    dialog.show();
    EXPECT_EQ(label->text(), "AND");
}

TEST_F(ToolkitTextsTest, QtStandardButtonsAreTurkish)
{
    // The button box is built only after this succeeds, so that its buttons get their captions
    // with the Turkish texts in place.
    ASSERT_TRUE(zd::InstallToolkitTexts());
    QDialogButtonBox box(QDialogButtonBox::Yes | QDialogButtonBox::No | QDialogButtonBox::Cancel);
    // Strips the mnemonic mark, which may stand anywhere in the caption.
    EXPECT_EQ(box.button(QDialogButtonBox::Yes)->text().remove('&'), "Evet");
    EXPECT_EQ(box.button(QDialogButtonBox::No)->text().remove('&'), "Hayır");
}

}  // namespace
