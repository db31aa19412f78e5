#pragma once

#include "platform/report/reportobjects.h"

#include <QPicture>
#include <memory>
#include <vector>

namespace zd {

// A run of a text drawn bold, italic or underlined (markup of a memo).
struct TextRun {
    enum Style : quint8 { Bold = 1, Italic = 2, Underline = 4 };
    int start = 0;
    int length = 0;
    quint8 style = 0;
};

struct TextStyle {
    QFont font;
    QColor color = Qt::black;
    Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignTop;
    bool wordWrap = true;
};

struct BarcodeSymbol; // barcode.h

// One thing drawn on a prepared page, in layout pixels from the paper's top-left corner.
struct PreparedItem {
    enum Kind { Text, Line, Box, Gradient, Image, CheckBox, Barcode, RichText, Picture };
    Kind kind = Text;
    QRectF rect;                 // Line: from topLeft to bottomRight
    QString text;                // Text: the printed text; RichText: HTML
    std::vector<TextRun> runs;   // Text with markup
    std::shared_ptr<const TextStyle> style;
    ReportFrame frame;
    QColor fill;                 // Box, Text: the fill; Gradient: the begin colour
    QColor color;                // Line, Box outline, Gradient end, CheckBox mark
    double penWidth = 1;
    int shape = 0;               // Box: ReportShape::Shape; Gradient: Qt::Orientation
    bool flag = false;           // CheckBox: checked; Image: keep aspect
    QImage image;
    std::shared_ptr<const BarcodeSymbol> barcode;
    std::shared_ptr<const QPicture> picture;
    QString objectName;
};

struct PreparedPage {
    double width = 0, height = 0; // layout pixels
    std::vector<PreparedItem> items;
};

// The tree of group headers (and other bands with an outline text) of a prepared report.
struct OutlineNode {
    QString text;
    int page = 0; // 0-based
    double y = 0;
    std::vector<std::unique_ptr<OutlineNode>> children;
};

struct PreparedReport {
    std::vector<PreparedPage> pages;
    OutlineNode outline;
    void Clear()
    {
        pages.clear();
        outline.children.clear();
    }
};

} // namespace zd
