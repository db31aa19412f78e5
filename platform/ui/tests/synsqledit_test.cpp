/*
 * Checks the SQL editor from outside: text goes in with setPlainText, and what the highlighter and
 * the line number gutter make of it is read back. ColourAt turns a block number and a character
 * position into the colour applied there, so the first test compares colours with one another
 * instead of naming fixed ones. The second test covers the width of the gutter and the way
 * SelectRange limits its arguments.
 */
#include "platform/ui/synsqledit.h"

#include <QTextBlock>
#include <QTextLayout>
#include <gtest/gtest.h>

using namespace zd;

namespace {

// The foreground colour the highlighter gave the character at pos of the block.
QColor ColourAt(const TSynSQLEdit& editor, int blockNumber, int pos)
{
    const QTextBlock block = editor.document()->findBlockByNumber(blockNumber);
    for (const QTextLayout::FormatRange& range : block.layout()->formats())
        if (pos >= range.start && pos < range.start + range.length)
            return range.format.foreground().color();
    // An invalid colour means that no format range covers the position; the tests read it as
    // unmarked text.
    return {};
}

TEST(SynSQLEditTest, KeywordsTextsCommentsAndKnownTablesAreMarkedApart)
{
    TSynSQLEdit editor;
    editor.AddTableName(QStringLiteral("TBLCARI"));
    editor.setPlainText(QStringLiteral("select FIRMAADI from tblcari c, TBLYOK\nwhere KOD = 'from' -- yorum\n/* a\nb */ 12"));
    const QColor keyword = ColourAt(editor, 0, 0);
    EXPECT_TRUE(keyword.isValid());
    EXPECT_FALSE(ColourAt(editor, 0, 7).isValid());                     // a column
    EXPECT_EQ(ColourAt(editor, 0, 16), keyword);                        // "from"
    const QColor table = ColourAt(editor, 0, 21);                       // "tblcari", whatever its case
    EXPECT_TRUE(table.isValid());
    EXPECT_NE(table, keyword);
    EXPECT_FALSE(ColourAt(editor, 0, 33).isValid());                    // an unknown table
    const QColor text = ColourAt(editor, 1, 13);                        // 'from' is a text, not a keyword
    EXPECT_TRUE(text.isValid());
    EXPECT_NE(text, keyword);
    EXPECT_TRUE(ColourAt(editor, 1, 22).isValid());                     // the line comment
    EXPECT_EQ(ColourAt(editor, 3, 0), ColourAt(editor, 2, 0));          // a comment over two lines
    // Dropping the names must repaint text already in the editor, since no new text is set before
    // the next check.
    editor.ClearTableNames();
    EXPECT_FALSE(ColourAt(editor, 0, 21).isValid());
}

TEST(SynSQLEditTest, TheGutterGrowsWithTheLineCountAndARangeIsSelected)
{
    TSynSQLEdit editor;
    editor.setPlainText(QStringLiteral("select 1"));
    const int narrow = editor.LineNumberAreaWidth();
    QString lines;
    for (int i = 0; i < 1200; ++i)
        lines += QStringLiteral("select %1\n").arg(i);
    editor.setPlainText(lines);
    EXPECT_GT(editor.LineNumberAreaWidth(), narrow);
    // The first line is "select 0", so position 7 with length 1 is its digit.
    editor.SelectRange(7, 1);
    EXPECT_EQ(editor.textCursor().selectedText(), QStringLiteral("0"));
    editor.SelectRange(-5, 1000000);  // kept inside the text
    // selectedText gives one separator character for a line break, so its length can be compared
    // with that of the text put in.
    EXPECT_EQ(editor.textCursor().selectedText().size(), lines.size());
}

}  // namespace
