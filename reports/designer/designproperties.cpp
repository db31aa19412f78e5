/*
 * Describes what can be edited on an object, a band or a page as a list of properties with a key,
 * a caption, an editor kind and functions to read and write the value. PropertiesOf picks the row
 * functions for the target, and these add to the list through a Builder, which stamps the current
 * category on what follows. The functions in a property work directly on the fields of the target
 * and know nothing of undo; the inspector wraps their use in edits. The order of the calls is the
 * order of the rows.
 */
#include "reports/designer/designproperties.h"

#include "platform/report/report.h"

namespace zd {

namespace {

// Collects properties in the caller's list, which must outlive the builder. A category stays in
// force until the next call of Category, so it has to be set before the rows that belong to it.
class Builder {
public:
    explicit Builder(QList<DesignProperty>& out) : m_out(out) {}

    void Category(const char* caption) { m_category = QString::fromUtf8(caption); }
    void Category(const QString& caption) { m_category = caption; }

    // The property holds a reference to the field, not a copy, so it is valid only while the owner
    // of the field exists at the same address. A value that cannot be converted to T is written as
    // a default T.
    template <class T> DesignProperty& Add(const char* key, const char* caption, TcxEditorRow::EditorKind kind, T& field)
    {
        return Custom(key, caption, kind, [&field] { return QVariant::fromValue(field); },
                      [&field](const QVariant& v) { field = v.value<T>(); });
    }

    DesignProperty& Custom(const char* key, const char* caption, TcxEditorRow::EditorKind kind,
                           std::function<QVariant()> get, std::function<void(const QVariant&)> set)
    {
        return Custom(QString::fromLatin1(key), QString::fromUtf8(caption), kind, std::move(get), std::move(set));
    }

    // The key must be unique within one target, because the inspector finds both the row and the
    // property by it.
    DesignProperty& Custom(const QString& key, const QString& caption, TcxEditorRow::EditorKind kind,
                           std::function<QVariant()> get, std::function<void(const QVariant&)> set)
    {
        DesignProperty p;
        p.key = key;
        p.caption = caption;
        p.category = m_category;
        p.kind = kind;
        p.get = std::move(get);
        p.set = std::move(set);
        m_out << p;
        // The reference points into the list, and the next added property may move the elements.
        // Callers set hasButton, items or keep on it before adding anything else.
        return m_out.last();
    }

    // A choice among texts, stored as its index.
    void Pick(const char* key, const char* caption, const QStringList& items, std::function<int()> get,
              std::function<void(int)> set)
    {
        Pick(QString::fromLatin1(key), QString::fromUtf8(caption), items, std::move(get), std::move(set));
    }

    // The row deals in texts and the layout in numbers, so the order of `items` is the meaning of
    // the stored value. With Sol, Orta, Sağ the text Orta is stored as 1.
    void Pick(const QString& key, const QString& caption, const QStringList& items, std::function<int()> get,
              std::function<void(int)> set)
    {
        // An index outside the list reads as an empty text. A text outside the list is found at -1
        // and stored as 0, the first choice.
        DesignProperty& p = Custom(key, caption, TcxEditorRow::PickList,
                                   [items, get] { return QVariant(items.value(get())); },
                                   [items, set](const QVariant& v) { set(std::max(0, static_cast<int>(items.indexOf(v.toString())))); });
        p.items = items;
    }

private:
    QList<DesignProperty>& m_out;
    QString m_category;
};

QStringList Texts(std::initializer_list<const char*> texts)
{
    QStringList list;
    for (const char* text : texts)
        list << QString::fromUtf8(text);
    return list;
}

QStringList Fields(const QString& joined)
{
    // Empty parts are dropped, so "A;;B;" gives A and B, and an empty text gives an empty list.
    // Spaces are kept, so "A; B" gives a second field that starts with a space.
    return joined.split(QLatin1Char(';'), Qt::SkipEmptyParts);
}

void Geometry(Builder& b, ReportObject& o)
{
    b.Category("Genel");
    // The inspector treats the key "name" apart: it trims the value and refuses one that is empty
    // or in use. Bands and pages use the same key for that reason.
    b.Add("name", "Ad", TcxEditorRow::Text, o.name);
    b.Add("visible", "Görünür", TcxEditorRow::CheckBox, o.visible);
    b.Add("onbeforeprint", "Yazdırmadan Önce", TcxEditorRow::Text, o.onBeforePrint);
    b.Category("Konum ve Boyut");
    b.Add("left", "Sol", TcxEditorRow::Float, o.left);
    b.Add("top", "Üst", TcxEditorRow::Float, o.top);
    b.Add("width", "Genişlik", TcxEditorRow::Float, o.width);
    b.Add("height", "Yükseklik", TcxEditorRow::Float, o.height);
}

// These keys carry the prefix "frame" so that they do not meet left, top and width from Geometry,
// which are in the same list.
void Frame(Builder& b, ReportObject& o)
{
    b.Category("Çerçeve ve Dolgu");
    b.Add("frameleft", "Sol Kenar", TcxEditorRow::CheckBox, o.frame.left);
    b.Add("frametop", "Üst Kenar", TcxEditorRow::CheckBox, o.frame.top);
    b.Add("frameright", "Sağ Kenar", TcxEditorRow::CheckBox, o.frame.right);
    b.Add("framebottom", "Alt Kenar", TcxEditorRow::CheckBox, o.frame.bottom);
    b.Add("framewidth", "Çerçeve Kalınlığı", TcxEditorRow::Float, o.frame.width);
    b.Add("framecolor", "Çerçeve Rengi", TcxEditorRow::Color, o.frame.color);
    b.Add("fill", "Dolgu", TcxEditorRow::Color, o.fill);
}

void Memo(Builder& b, ReportMemo& m)
{
    b.Category("Metin");
    // Besides typing in the row, the button makes the inspector emit ButtonClicked with the key
    // "text".
    b.Add("text", "Metin", TcxEditorRow::Text, m.text).hasButton = true;
    b.Add("font", "Yazı", TcxEditorRow::Font, m.font);
    b.Add("color", "Yazı Rengi", TcxEditorRow::Color, m.textColor);
    // Right is tested first, then centre; an alignment with neither flag is shown as Sol.
    b.Pick("halign", "Yatay Hizalama", Texts({"Sol", "Orta", "Sağ"}),
           [&m] { return m.alignment & Qt::AlignRight ? 2 : m.alignment & Qt::AlignHCenter ? 1 : 0; },
           [&m](int i) {
               const Qt::Alignment h[] = {Qt::AlignLeft, Qt::AlignHCenter, Qt::AlignRight};
               // Only the horizontal part is replaced. Left and bottom with a choice of Orta
               // becomes centre and bottom; without the mask the old horizontal flag would stay
               // set beside the new one.
               m.alignment = (m.alignment & Qt::AlignVertical_Mask) | h[i];
           });
    b.Pick("valign", "Dikey Hizalama", Texts({"Üst", "Orta", "Alt"}),
           [&m] { return m.alignment & Qt::AlignBottom ? 2 : m.alignment & Qt::AlignVCenter ? 1 : 0; },
           [&m](int i) {
               const Qt::Alignment v[] = {Qt::AlignTop, Qt::AlignVCenter, Qt::AlignBottom};
               // The counterpart of the horizontal row: the horizontal flags are kept and the
               // vertical ones replaced.
               m.alignment = (m.alignment & Qt::AlignHorizontal_Mask) | v[i];
           });
    b.Add("wordwrap", "Satır Kaydır", TcxEditorRow::CheckBox, m.wordWrap);
    b.Add("markup", "Biçim Etiketleri", TcxEditorRow::CheckBox, m.markup);
    // The three texts are cast to and from the enum by position, so they must stay in the order of
    // ReportDisplayFormat::Kind.
    b.Pick("format", "Gösterim Biçimi", Texts({"Yok", "Sayı", "Tarih"}), [&m] { return static_cast<int>(m.format.kind); },
           [&m](int i) { m.format.kind = static_cast<ReportDisplayFormat::Kind>(i); });
    b.Add("pattern", "Biçim Kalıbı", TcxEditorRow::Text, m.format.pattern);
}

QStringList DatasetNames(const TReport& report)
{
    // The first entry is empty and stands for no dataset. It has to be listed, since the inspector
    // refuses texts that are not among the items, and a chosen dataset could otherwise not be
    // cleared.
    QStringList names{QString()};
    // The report's own datasets come before the global ones. The names offered are the user names,
    // and the rows store the chosen text itself, not an index.
    for (const QList<ReportDataset*>* list : {&report.Datasets(), &report.GlobalDatasets()})
        for (const ReportDataset* ds : *list)
            names << ds->UserName();
    return names;
}

// A chart's series by its place; the rows read the list anew, so a resized list is safe.
void Series(Builder& b, ReportChart& c, int i, const TReport& report)
{
    // Captions count from 1 and keys from 0, so the first series is shown as "Seri 1" and has keys
    // such as "series0kind".
    b.Category(QStringLiteral("Seri %1").arg(i + 1));
    const QString key = QStringLiteral("series%1").arg(i);
    // Makes a row for one text field of the series, chosen by a pointer to member. `key` is
    // captured by reference, which is enough because this lambda runs only while the rows are
    // built; the functions stored in the property take the index and the member by value.
    auto text = [&b, &c, i, &key](const char* part, const char* caption, QString ReportChart::Series::*member) -> DesignProperty& {
        return b.Custom(key + QLatin1String(part), QString::fromUtf8(caption), TcxEditorRow::Text,
                 [&c, i, member] { return QVariant(i < c.series.size() ? c.series[i].*member : QString()); },
                 [&c, i, member](const QVariant& v) {
                     // After the series count is lowered, old rows exist until the inspector
                     // rebuilds them, so a place past the end is ignored on writing and read as an
                     // empty text.
                     if (i < c.series.size())
                         c.series[i].*member = v.toString();
                 });
    };
    b.Pick(key + QStringLiteral("kind"), QStringLiteral("Tür"), Texts({"Çubuk", "Çizgi", "Pasta"}),
           [&c, i] { return i < c.series.size() ? static_cast<int>(c.series[i].kind) : 0; },
           [&c, i](int kind) {
               if (i < c.series.size())
                   c.series[i].kind = static_cast<ReportChart::Series::Kind>(kind);
           });
    // Made as a text row, so the name is stored as text, and then turned into a pick list. Both
    // fields are set before the next call of text(), which may move the list's elements.
    DesignProperty& dataset = text("dataset", "Veri Kümesi", &ReportChart::Series::dataset);
    dataset.kind = TcxEditorRow::PickList;
    dataset.items = DatasetNames(report);
    text("value", "Değer Alanı", &ReportChart::Series::valueField);
    text("label", "Etiket Alanı", &ReportChart::Series::labelField);
    text("title", "Başlık", &ReportChart::Series::title);
}

// Adds the rows that only one kind of object has. Kind() alone decides the cast, so a case must
// name the class that returns that kind.
void KindOwn(Builder& b, ReportObject& o, const TReport& report)
{
    switch (o.Kind()) {
    case ObjectKind::Memo:
        Memo(b, static_cast<ReportMemo&>(o));
        break;
    case ObjectKind::Line: {
        auto& l = static_cast<ReportLine&>(o);
        b.Category("Çizgi");
        b.Add("penwidth", "Kalınlık", TcxEditorRow::Float, l.penWidth);
        b.Add("color", "Renk", TcxEditorRow::Color, l.color);
        b.Add("diagonal", "Çapraz", TcxEditorRow::CheckBox, l.diagonal);
        break;
    }
    case ObjectKind::Shape: {
        auto& s = static_cast<ReportShape&>(o);
        b.Category("Şekil");
        // Stored by position as well, so the texts follow the order of ReportShape::Shape.
        b.Pick("shape", "Şekil", Texts({"Dikdörtgen", "Yuvarlak Köşeli", "Elips"}), [&s] { return static_cast<int>(s.shape); },
               [&s](int i) { s.shape = static_cast<ReportShape::Shape>(i); });
        b.Add("linecolor", "Çizgi Rengi", TcxEditorRow::Color, s.lineColor);
        b.Add("linewidth", "Çizgi Kalınlığı", TcxEditorRow::Float, s.lineWidth);
        break;
    }
    case ObjectKind::Gradient: {
        auto& g = static_cast<ReportGradient&>(o);
        b.Category("Geçişli Renk");
        b.Add("begincolor", "Başlangıç Rengi", TcxEditorRow::Color, g.beginColor);
        b.Add("endcolor", "Bitiş Rengi", TcxEditorRow::Color, g.endColor);
        b.Pick("orientation", "Yön", Texts({"Yatay", "Dikey"}), [&g] { return g.orientation == Qt::Vertical ? 1 : 0; },
               [&g](int i) { g.orientation = i == 1 ? Qt::Vertical : Qt::Horizontal; });
        break;
    }
    case ObjectKind::Picture: {
        auto& p = static_cast<ReportPicture&>(o);
        b.Category("Resim");
        // The row only shows the size, such as "640 x 480", or nothing without an image. Its
        // setter does nothing, because an image cannot be made from that text; the button is the
        // way to act on it.
        b.Custom("picture", "Resim", TcxEditorRow::Text,
                 [&p] { return p.image.isNull() ? QString() : QStringLiteral("%1 x %2").arg(p.image.width()).arg(p.image.height()); },
                 [](const QVariant&) {})
            .hasButton = true;
        b.Add("keepaspect", "Oranı Koru", TcxEditorRow::CheckBox, p.keepAspect);
        break;
    }
    case ObjectKind::CheckBox: {
        auto& c = static_cast<ReportCheckBox&>(o);
        b.Category("Onay Kutusu");
        b.Add("expression", "İfade", TcxEditorRow::Text, c.expression);
        b.Add("checked", "İşaretli", TcxEditorRow::CheckBox, c.checked);
        b.Add("checkcolor", "İşaret Rengi", TcxEditorRow::Color, c.checkColor);
        break;
    }
    case ObjectKind::Barcode: {
        auto& c = static_cast<ReportBarcode&>(o);
        b.Category("Barkod");
        b.Add("type", "Tür", TcxEditorRow::Text, c.barcodeType);
        b.Add("text", "Metin", TcxEditorRow::Text, c.text);
        b.Add("showtext", "Metni Göster", TcxEditorRow::CheckBox, c.showText);
        b.Add("color", "Renk", TcxEditorRow::Color, c.color);
        break;
    }
    case ObjectKind::RichText:
        b.Category("Zengin Metin");
        b.Add("html", "HTML", TcxEditorRow::Text, static_cast<ReportRichText&>(o).html);
        break;
    case ObjectKind::Chart: {
        auto& c = static_cast<ReportChart&>(o);
        b.Category("Grafik");
        b.Add("title", "Başlık", TcxEditorRow::Text, c.title);
        b.Add("legend", "Açıklama", TcxEditorRow::CheckBox, c.legend);
        // Limited to 0 to 20, so an entry of 50 gives 20 series. Growing adds default series at
        // the end, and shrinking drops the last ones with their fields.
        DesignProperty& count = b.Custom("seriescount", "Seri Sayısı", TcxEditorRow::Integer,
                                         [&c] { return QVariant(static_cast<int>(c.series.size())); },
                                         [&c](const QVariant& v) { c.series.resize(std::clamp(v.toInt(), 0, 20)); });
        // The count alone cannot bring back dropped series: going from 3 to 1 and back by number
        // would give two blank ones. The whole list is therefore offered as the snapshot for undo.
        count.keep = [&c] { return QVariant::fromValue(c.series); };
        count.restore = [&c](const QVariant& v) { c.series = v.value<QList<ReportChart::Series>>(); };
        // The number of rows depends on the data here. A changed count gives other keys, by which
        // the inspector notices that its rows are out of date.
        for (int i = 0; i < c.series.size(); ++i)
            Series(b, c, i, report);
        break;
    }
    case ObjectKind::CrossTab: {
        auto& c = static_cast<ReportCrossTab&>(o);
        b.Category("Çapraz Tablo");
        b.Add("dataset", "Veri Kümesi", TcxEditorRow::PickList, c.dataset).items = DatasetNames(report);
        // The field lists are edited as one text joined by semicolons, such as "City;Year". A
        // field name that contains a semicolon would be split in two when written back.
        b.Custom("rows", "Satır Alanları", TcxEditorRow::Text, [&c] { return QVariant(c.rowFields.join(QLatin1Char(';'))); },
                 [&c](const QVariant& v) { c.rowFields = Fields(v.toString()); });
        b.Custom("columns", "Sütun Alanları", TcxEditorRow::Text, [&c] { return QVariant(c.columnFields.join(QLatin1Char(';'))); },
                 [&c](const QVariant& v) { c.columnFields = Fields(v.toString()); });
        b.Custom("cells", "Hücre Alanları", TcxEditorRow::Text, [&c] { return QVariant(c.cellFields.join(QLatin1Char(';'))); },
                 [&c](const QVariant& v) { c.cellFields = Fields(v.toString()); });
        b.Add("showcorner", "Köşeyi Göster", TcxEditorRow::CheckBox, c.showCorner);
        b.Add("showtitle", "Başlığı Göster", TcxEditorRow::CheckBox, c.showTitle);
        b.Add("font", "Yazı", TcxEditorRow::Font, c.font);
        b.Add("cellwidth", "Hücre Genişliği", TcxEditorRow::Float, c.cellWidth);
        b.Add("cellheight", "Hücre Yüksekliği", TcxEditorRow::Float, c.cellHeight);
        break;
    }
    // Nothing of its own to edit; such an object shows only the general and position rows.
    case ObjectKind::Unsupported:
        break;
    }
}

void BandRows(Builder& b, ReportBand& band, const TReport& report)
{
    b.Category("Genel");
    b.Add("name", "Ad", TcxEditorRow::Text, band.name);
    b.Add("height", "Yükseklik", TcxEditorRow::Float, band.height);
    b.Add("visible", "Görünür", TcxEditorRow::CheckBox, band.visible);
    b.Add("onbeforeprint", "Yazdırmadan Önce", TcxEditorRow::Text, band.onBeforePrint);
    // Set outside the test below because the condition, outline and page rows belong to this
    // category for bands without data too.
    b.Category("Veri");
    // Only data bands get a dataset, a row count and columns, so two bands can have different rows
    // and the inspector must build them anew for a new target.
    if (band.IsData()) {
        b.Add("dataset", "Veri Kümesi", TcxEditorRow::PickList, band.dataset).items = DatasetNames(report);
        b.Add("rowcount", "Satır Sayısı", TcxEditorRow::Integer, band.rowCount);
        b.Add("columns", "Sütun Sayısı", TcxEditorRow::Integer, band.columns);
        b.Add("columnwidth", "Sütun Genişliği", TcxEditorRow::Float, band.columnWidth);
        b.Add("columngap", "Sütun Arası", TcxEditorRow::Float, band.columnGap);
    }
    if (band.type == ReportBand::GroupHeader)
        b.Add("condition", "Koşul", TcxEditorRow::Text, band.condition);
    b.Add("outline", "Ana Hat", TcxEditorRow::Text, band.outlineText);
    b.Add("startnewpage", "Yeni Sayfada Başla", TcxEditorRow::CheckBox, band.startNewPage);
    b.Add("reprint", "Her Sayfada Tekrarla", TcxEditorRow::CheckBox, band.reprintOnNewPage);
}

void PageRows(Builder& b, ReportPage& page, TReport& report)
{
    b.Category("Genel");
    b.Add("name", "Ad", TcxEditorRow::Text, page.name);
    // This field belongs to the report and not to the page, so the same value is shown and changed
    // from whichever page is selected. It is also why the report is passed as non-const.
    b.Add("outline", "Raporda Ana Hat", TcxEditorRow::CheckBox, report.showOutline);
    b.Category("Kağıt");
    b.Add("paperwidth", "Kağıt Genişliği (mm)", TcxEditorRow::Float, page.paperWidth);
    b.Add("paperheight", "Kağıt Yüksekliği (mm)", TcxEditorRow::Float, page.paperHeight);
    // Only the flag is changed; the paper width and height above keep their values.
    b.Pick("orientation", "Yön", Texts({"Dikey", "Yatay"}), [&page] { return page.landscape ? 1 : 0; },
           [&page](int i) { page.landscape = i == 1; });
    b.Category("Kenar Boşlukları (mm)");
    b.Add("marginleft", "Sol", TcxEditorRow::Float, page.marginLeft);
    b.Add("margintop", "Üst", TcxEditorRow::Float, page.marginTop);
    b.Add("marginright", "Sağ", TcxEditorRow::Float, page.marginRight);
    b.Add("marginbottom", "Alt", TcxEditorRow::Float, page.marginBottom);
}

} // namespace

// Reads the layout without changing it, which matters because the inspector also calls it on each
// refresh merely to compare keys. The result must not be used after the target is destroyed.
QList<DesignProperty> PropertiesOf(const DesignTarget& target, TReport& report)
{
    QList<DesignProperty> list;
    Builder b(list);
    switch (target.kind) {
    case DesignTarget::Object: {
        // The item is an untyped pointer, so `kind` must match it. It must also have been stored
        // from a ReportObject pointer, as a cast from void cannot adjust the address of a derived
        // class.
        auto& o = *static_cast<ReportObject*>(target.item);
        Geometry(b, o);
        KindOwn(b, o, report);
        if (o.Kind() != ObjectKind::Unsupported)
            Frame(b, o);
        break;
    }
    case DesignTarget::Band:
        BandRows(b, *static_cast<ReportBand*>(target.item), report);
        break;
    case DesignTarget::Page:
        PageRows(b, *static_cast<ReportPage*>(target.item), report);
        break;
    // No target gives an empty list, and the inspector then shows an empty grid without touching
    // the item.
    case DesignTarget::None:
        break;
    }
    return list;
}

} // namespace zd
