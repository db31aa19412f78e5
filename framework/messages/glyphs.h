#pragma once

#include <QPixmap>
#include <functional>

namespace zd {

// Image numbers of the program's image lists that the messages name.
namespace glyph {
constexpr int kNone = -1;
constexpr int kQuestion = 65;          // large list: Yes/No question
constexpr int kInformation = 140;      // large list: information
constexpr int kError = 144;            // large list: error box
constexpr int kWarning = 145;          // large list: warning question
constexpr int kApplicationError = 146; // large list: unexpected error
constexpr int kFooterInfo = 19;        // small list: footer of every message
}  // namespace glyph

// The one mapping from image numbers to pictures: the style's standard message icons
// until the main window hands over its image lists. A negative number gives none.
QPixmap LargeGlyph(int index);  // 32 x 32
QPixmap SmallGlyph(int index);  // 16 x 16

// The picture of a number at a size (32 large, 16 small) from the program's image lists;
// an empty source returns to the style's icons.
using GlyphSource = std::function<QPixmap(int index, int size)>;
void SetGlyphSource(GlyphSource source);

}  // namespace zd
