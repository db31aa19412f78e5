#pragma once

#include <QColor>
#include <QFont>
#include <QImage>
#include <QList>
#include <QRectF>
#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

namespace zd {

// Layout measures are pixels at 37.8 per centimetre (96 per inch); paper in millimetres.
constexpr double kPixelsPerCm = 37.8;
constexpr double kPixelsPerMm = 3.78;
inline double Cm(double cm) { return cm * kPixelsPerCm; }

struct ReportFrame {
    bool left = false, top = false, right = false, bottom = false;
    double width = 1;
    QColor color = Qt::black;
    bool Any() const { return left || top || right || bottom; }
    void SetAll(bool on) { left = top = right = bottom = on; }
};

enum class ObjectKind { Memo, Line, Shape, Gradient, Picture, CheckBox, Barcode, RichText, Chart, CrossTab, Unsupported };

class ReportObject {
public:
    explicit ReportObject(ObjectKind kind) : m_kind(kind) {}
    virtual ~ReportObject() = default;
    ObjectKind Kind() const { return m_kind; }
    QRectF Rect() const { return QRectF(left, top, width, height); }
    void SetRect(double l, double t, double w, double h) { left = l; top = t; width = w; height = h; }

    QString name;
    double left = 0, top = 0, width = 0, height = 0;
    ReportFrame frame;
    QColor fill; // invalid: transparent
    bool visible = true;   // as designed; the layout's script may change it while preparing
    QString onBeforePrint; // the layout script's procedure run before the object prints

private:
    ObjectKind m_kind;
};

struct ReportDisplayFormat {
    enum Kind { None, Number, Date };
    Kind kind = None;
    QString pattern; // the display pattern language of the suite ("#,#0.#0", "dd.mm.yyyy")
};

// A text view: literal text with [expression] fields; with markup on, <b> <i> <u> style it.
class ReportMemo : public ReportObject {
public:
    ReportMemo() : ReportObject(ObjectKind::Memo) { font.setPointSizeF(10); }
    QString text;
    QFont font = QFont(QStringLiteral("Arial"));
    QColor textColor = Qt::black;
    Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignTop;
    bool wordWrap = true;
    bool markup = false;
    ReportDisplayFormat format;
};

// A line from the top-left corner: across when wider than high, else down; diagonal
// lines go corner to corner.
class ReportLine : public ReportObject {
public:
    ReportLine() : ReportObject(ObjectKind::Line) {}
    double penWidth = 1;
    QColor color = Qt::black;
    bool diagonal = false;
};

class ReportShape : public ReportObject {
public:
    enum Shape { Rectangle, RoundRectangle, Ellipse };
    ReportShape() : ReportObject(ObjectKind::Shape) {}
    Shape shape = Rectangle;
    QColor lineColor = Qt::black; // invalid: no outline
    double lineWidth = 1;
};

class ReportGradient : public ReportObject {
public:
    ReportGradient() : ReportObject(ObjectKind::Gradient) {}
    QColor beginColor = Qt::white;
    QColor endColor = Qt::gray;
    Qt::Orientation orientation = Qt::Horizontal;
};

class ReportPicture : public ReportObject {
public:
    ReportPicture() : ReportObject(ObjectKind::Picture) {}
    QImage image;
    bool stretch = true;
    bool keepAspect = true;
};

// Checked when its expression is true; without an expression, `checked` holds.
class ReportCheckBox : public ReportObject {
public:
    ReportCheckBox() : ReportObject(ObjectKind::CheckBox) {}
    QString expression;
    bool checked = false;
    QColor checkColor = Qt::black;
};

// The code's text may hold [expression] fields like a memo.
class ReportBarcode : public ReportObject {
public:
    ReportBarcode() : ReportObject(ObjectKind::Barcode) {}
    QString barcodeType = QStringLiteral("EAN13");
    QString text;
    bool showText = true;
    QColor color = Qt::black;
};

// Rich text as HTML; [expression] fields are filled in like a memo's.
class ReportRichText : public ReportObject {
public:
    ReportRichText() : ReportObject(ObjectKind::RichText) {}
    QString html;
};

class ReportChart : public ReportObject {
public:
    struct Series {
        enum Kind { Bar, Line, Pie };
        Kind kind = Bar;
        QString dataset;
        QString valueField;
        QString labelField;
        QString title;
    };
    ReportChart() : ReportObject(ObjectKind::Chart) {}
    QString title;
    bool legend = true;
    QList<Series> series;
};

// Rows of a dataset summed into a table: row values down, column values across, the
// sums of the cell fields in the cells, with grand totals.
class ReportCrossTab : public ReportObject {
public:
    ReportCrossTab() : ReportObject(ObjectKind::CrossTab) { font.setPointSizeF(8); }
    QString dataset;
    QStringList rowFields, columnFields, cellFields;
    bool showCorner = false;
    bool showTitle = false;
    QFont font = QFont(QStringLiteral("Arial"));
    double cellWidth = 75.6;
    double cellHeight = 18.9;
};

// An object this engine cannot draw (OLE objects): kept with its attributes, printed
// as an empty frame.
class ReportUnsupported : public ReportObject {
public:
    ReportUnsupported() : ReportObject(ObjectKind::Unsupported) {}
    QString typeName;
    QList<std::pair<QString, QString>> attributes;
};

class ReportBand {
public:
    enum Type { ReportTitle, PageHeader, ColumnHeader, MasterData, DetailData, GroupHeader, GroupFooter,
                PageFooter, ReportSummary };

    ReportBand(Type type, const QString& name) : type(type), name(name) {}
    bool IsData() const { return type == MasterData || type == DetailData; }

    template <class T> T* Add(const QString& objectName)
    {
        auto object = std::make_unique<T>();
        object->name = objectName;
        T* raw = object.get();
        objects.push_back(std::move(object));
        return raw;
    }

    Type type;
    QString name;
    double top = 0;    // the designer's position; the order of the bands decides the print
    double height = 0;
    double width = 0;
    QString dataset;   // data bands: the dataset's name or user name
    int rowCount = 1;  // data bands without a dataset print this many rows
    QString condition; // group headers
    QString outlineText;
    bool startNewPage = false;
    bool reprintOnNewPage = false; // group headers repeated at the top of a continued page
    int columns = 1;               // data bands: labels across the sheet
    double columnWidth = 0;
    double columnGap = 0;
    bool visible = true;   // as designed; the layout's script may change it while preparing
    QString onBeforePrint; // the layout script's procedure run before the band prints
    std::vector<std::unique_ptr<ReportObject>> objects;
};

class ReportPage {
public:
    explicit ReportPage(const QString& name) : name(name) {}

    ReportBand* AddBand(ReportBand::Type type, const QString& bandName);
    double PaperWidthPx() const { return (landscape ? paperHeight : paperWidth) * kPixelsPerMm; }
    double PaperHeightPx() const { return (landscape ? paperWidth : paperHeight) * kPixelsPerMm; }
    double PrintableWidthPx() const { return PaperWidthPx() - (marginLeft + marginRight) * kPixelsPerMm; }

    QString name;
    double paperWidth = 210, paperHeight = 297; // portrait measures in mm
    bool landscape = false;
    double marginLeft = 10, marginTop = 10, marginRight = 10, marginBottom = 10;
    std::vector<std::unique_ptr<ReportBand>> bands;
};

} // namespace zd
