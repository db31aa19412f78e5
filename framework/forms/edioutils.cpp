/*
 * Builds a form's widgets from a parsed definition tree and lists which script procedure handles
 * which event. ReadFormFromFile parses the file and runs a TMyReader over the result: ReadRoot
 * applies the form's own properties, then ReadObject walks the children depth first, reusing a
 * widget that is already there or creating one. On the way SetProperty translates values to Qt,
 * while event assignments and tab positions are collected in the reader. Tab order is linked after
 * the walk, and EventLines must follow ReadRoot because it reports what the walk collected.
 */
#include "framework/forms/edioutils.h"

#include "framework/core/logfile.h"
#include "framework/messages/propertymap.h"
#include "platform/script/scriptcontrols.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QFile>
#include <QListWidget>
#include <QMetaProperty>
#include <QPlainTextEdit>
#include <QWidget>
#include <algorithm>

namespace zd {

namespace {

// A binding whose placeholder would pass this is dropped, though its handler name stays in
// FEvents.
constexpr int kMaxPlaceholder = 999999;
// Bounds the recursion of ReadObject: the form's direct children are depth 1, so 64 levels are
// read and a 65th raises EFormReadError.
constexpr int kMaxDepth = 64;
constexpr qint64 kMaxFormFile = 64 * 1024 * 1024;

void LogSkipped(const QString& what)
{
    ProgramLog().Add(QStringLiteral("Form Tanımı"), what);
}

QVariant Plain(const DfmValue& value)
{
    switch (value.kind) {
    case DfmValue::Integer: return value.integer;
    case DfmValue::Float: return value.number;
    case DfmValue::Boolean: return value.boolean;
    case DfmValue::String:
    case DfmValue::Ident: return value.text;
    default: return QVariant();
    }
}

// An item without text gives an empty string rather than being left out, so positions still agree
// with ItemIndex.
QStringList Strings(const DfmValue& value)
{
    QStringList strings;
    for (const DfmValue& item : value.list)
        strings << item.text;
    return strings;
}

// The colour of a Color value: a number (blue, green, red) or one of the named base
// colours; system colours leave the widget's own.
QColor ColorOf(const DfmValue& value)
{
    // The lowest byte is red: 255 gives (255, 0, 0) and 16711680 gives (0, 0, 255). A negative
    // number gives an invalid colour, which callers test for before they change a palette.
    if (value.kind == DfmValue::Integer)
        return value.integer < 0 ? QColor() : QColor(int(value.integer & 0xFF), int((value.integer >> 8) & 0xFF), int((value.integer >> 16) & 0xFF));
    static const QHash<QString, QColor> named = {
        {"clblack", Qt::black}, {"clmaroon", QColor(128, 0, 0)}, {"clgreen", QColor(0, 128, 0)},
        {"clolive", QColor(128, 128, 0)}, {"clnavy", QColor(0, 0, 128)}, {"clpurple", QColor(128, 0, 128)},
        {"clteal", QColor(0, 128, 128)}, {"clgray", QColor(128, 128, 128)}, {"clsilver", QColor(192, 192, 192)},
        {"clred", Qt::red}, {"cllime", Qt::green}, {"clyellow", Qt::yellow}, {"clblue", Qt::blue},
        {"clfuchsia", Qt::magenta}, {"claqua", Qt::cyan}, {"clwhite", Qt::white},
    };
    return named.value(value.text.toLower());
}

}  // namespace

TMyReader::TMyReader(QWidget& root) : m_root(root) {}

// Repeated names share a number: FormShow, BtnClick, FormShow give 1, 2, 1. The match is
// case-sensitive.
int TMyReader::DoFindMethod(const QString& methodName)
{
    const qsizetype known = FEvents.indexOf(methodName);
    if (known >= 0)
        return int(known) + 1;
    FEvents << methodName;
    return int(FEvents.size());
}

QWidget* TMyReader::FindAncestorComponent(const QString& name, const QString& className)
{
    if (FFinded)
        return FFinded;
    // Searches all levels below the root, so a component is found even when the definition nests
    // it under another parent.
    QWidget* found = m_root.findChild<QWidget*>(name);
    return found && ScriptControls::ClassNameOf(found).compare(className, Qt::CaseInsensitive) == 0 ? found : nullptr;
}

bool TMyReader::ReadPrefix(const DfmObject& object)
{
    // Must come first, or FindAncestorComponent would hand back the previous object's widget
    // without looking at the name.
    FFinded = nullptr;
    // findChild takes a null name as matching any child, so a nameless object must not reach the
    // search.
    if (object.name.isEmpty())
        return false;
    FFinded = FindAncestorComponent(object.name, object.className);
    return FFinded != nullptr;
}

void TMyReader::ReadRoot(const DfmObject& definition)
{
    if (!definition.name.isEmpty() && m_root.objectName().isEmpty())
        m_root.setObjectName(definition.name);
    ReadProperties(m_root, definition.properties);
    for (const DfmObject& child : definition.children)
        ReadObject(child, m_root, 1);
    // Sorts by the number SetProperty left in _tabOrder, because the definition may list widgets
    // in another order. Being stable, the sort keeps widgets with equal numbers in the order they
    // were read.
    std::stable_sort(m_tabOrder.begin(), m_tabOrder.end(),
                     [](QWidget* a, QWidget* b) { return a->property("_tabOrder").toInt() < b->property("_tabOrder").toInt(); });
    for (qsizetype i = 1; i < m_tabOrder.size(); ++i)
        if (m_tabOrder[i - 1]->parentWidget() == m_tabOrder[i]->parentWidget())
            QWidget::setTabOrder(m_tabOrder[i - 1], m_tabOrder[i]);
}

void TMyReader::ReadObject(const DfmObject& object, QWidget& parent, int depth)
{
    if (depth > kMaxDepth)
        throw EFormReadError(QStringLiteral("Form tanımı okunamadı: nesneler çok derin iç içe"));
    QWidget* widget = nullptr;
    if (ReadPrefix(object)) {
        // A reused widget stays under its present parent; the parent argument matters just for a
        // new one.
        widget = FFinded;
    } else {
        if (object.inherited)
            LogSkipped(QStringLiteral("%1 (%2) formda yok, yeniden yapıldı").arg(object.name, object.className));
        widget = ScriptControls::Create(object.className, &parent);
        if (!widget) {
            LogSkipped(QStringLiteral("Bilinmeyen bileşen sınıfı %1 (%2) atlandı").arg(object.className, object.name));
            // Leaves before the recursion, so everything nested in the unknown component is
            // skipped with it.
            return;
        }
        widget->setObjectName(object.name);
    }
    // From here the local pointer is used; a value left in FFinded would answer the next
    // FindAncestorComponent call whatever its name.
    FFinded = nullptr;
    m_components << widget;
    ReadProperties(*widget, object.properties);
    for (const DfmObject& child : object.children)
        ReadObject(child, *widget, depth + 1);
}

void TMyReader::ReadProperties(QWidget& widget, const QList<DfmProperty>& properties)
{
    for (const DfmProperty& property : properties) {
        // An event needs both the "On" prefix and an identifier as its value; an "On" name with
        // another kind of value is tried as an ordinary property.
        if (property.name.startsWith(QLatin1String("On")) && property.value.kind == DfmValue::Ident) {
            const int placeholder = DoFindMethod(property.value.text);
            if (placeholder >= 1 && placeholder <= kMaxPlaceholder)
                m_bound << BoundEvent{&widget, property.name, placeholder};
            continue;
        }
        if (!SetProperty(widget, property.name, property.value))
            LogSkipped(QStringLiteral("Bilinmeyen özellik %1.%2 atlandı").arg(widget.objectName(), property.name));
    }
}

// Returns false to have ReadProperties log the property as skipped. Names are compared in lower
// case, and the cases written out here take precedence over the Qt name mapping and the published
// properties at the end.
bool TMyReader::SetProperty(QWidget& widget, const QString& name, const DfmValue& value)
{
    const QString key = name.toLower();
    const int number = int(value.integer);
    // Left and Top arrive as separate properties, so each keeps the other coordinate: from (0, 0),
    // Left = 10 and then Top = 20 pass through (10, 0) to (10, 20).
    if (key == QLatin1String("left") || key == QLatin1String("top")) {
        widget.move(key == QLatin1String("left") ? number : widget.x(), key == QLatin1String("top") ? number : widget.y());
        return value.kind == DfmValue::Integer;
    }
    if (key == QLatin1String("width") || key == QLatin1String("clientwidth"))
        return widget.resize(number, widget.height()), value.kind == DfmValue::Integer;
    if (key == QLatin1String("height") || key == QLatin1String("clientheight"))
        return widget.resize(widget.width(), number), value.kind == DfmValue::Integer;
    if (key == QLatin1String("visible")) {
        // The form's own Visible is accepted without effect, so reading a definition does not show
        // or hide the window.
        if (&widget != &m_root)
            widget.setVisible(value.boolean);
        return value.kind == DfmValue::Boolean;
    }
    if (key == QLatin1String("enabled"))
        return widget.setEnabled(value.boolean), value.kind == DfmValue::Boolean;
    if (key == QLatin1String("taborder")) {
        // The number is only noted here: setTabOrder links pairs of widgets, and the later ones
        // may not exist yet.
        widget.setProperty("_tabOrder", number);
        m_tabOrder << &widget;
        return true;
    }
    if (key.startsWith(QLatin1String("font."))) {
        QFont font = widget.font();
        // Font.Height counts pixels and loses its sign, so -13 gives 13 pixels, while Font.Size
        // counts points. Both are raised to at least 1, since Qt refuses a size of zero or less.
        if (key == QLatin1String("font.name"))
            font.setFamily(value.text);
        else if (key == QLatin1String("font.height"))
            font.setPixelSize(std::max(1, std::abs(number)));
        else if (key == QLatin1String("font.size"))
            font.setPointSize(std::max(1, number));
        else if (key == QLatin1String("font.style")) {
            // The set replaces the whole style: [fsBold] turns bold on and the other three off.
            font.setBold(value.set.contains(QStringLiteral("fsBold")));
            font.setItalic(value.set.contains(QStringLiteral("fsItalic")));
            font.setUnderline(value.set.contains(QStringLiteral("fsUnderline")));
            font.setStrikeOut(value.set.contains(QStringLiteral("fsStrikeOut")));
        } else if (key == QLatin1String("font.color")) {
            QPalette palette = widget.palette();
            if (const QColor color = ColorOf(value); color.isValid())
                palette.setColor(QPalette::WindowText, color), palette.setColor(QPalette::Text, color);
            widget.setPalette(palette);
        } else if (key != QLatin1String("font.charset")) {
            // Font.Charset passes with no effect; other unhandled font names are reported as
            // unknown.
            return false;
        }
        widget.setFont(font);
        return true;
    }
    if (key == QLatin1String("color")) {
        // A colour that cannot be resolved, such as a system colour, still counts as read, so it
        // is not logged and the palette stays as it was.
        if (const QColor color = ColorOf(value); color.isValid()) {
            QPalette palette = widget.palette();
            palette.setColor(QPalette::Window, color);
            palette.setColor(QPalette::Base, color);
            widget.setPalette(palette);
            // Without this a child widget does not paint its Window colour and the parent shows
            // through.
            widget.setAutoFillBackground(true);
        }
        return true;
    }
    // Old entries are cleared first, so a reused widget does not end up with both lists.
    if (key == QLatin1String("items.strings") || key == QLatin1String("lines.strings")) {
        if (auto* combo = qobject_cast<QComboBox*>(&widget))
            return combo->clear(), combo->addItems(Strings(value)), true;
        if (auto* list = qobject_cast<QListWidget*>(&widget))
            return list->clear(), list->addItems(Strings(value)), true;
        if (auto* memo = qobject_cast<QPlainTextEdit*>(&widget))
            return memo->setPlainText(Strings(value).join(u'\n')), true;
        return false;
    }
    if (key == QLatin1String("checked")) {
        auto* button = qobject_cast<QAbstractButton*>(&widget);
        return button && (button->setChecked(value.boolean), true);
    }
    if (key == QLatin1String("itemindex")) {
        // Selects among the entries present now. Properties are applied in file order, so the
        // strings have to come before ItemIndex.
        if (auto* combo = qobject_cast<QComboBox*>(&widget))
            return combo->setCurrentIndex(number), true;
        if (auto* list = qobject_cast<QListWidget*>(&widget))
            return list->setCurrentRow(number), true;
        return false;
    }
    if (const QByteArray mapped = QtPropertyName(widget, name); !mapped.isEmpty())
        return widget.setProperty(mapped.constData(), Plain(value)), true;
    // What the registered classes publish under the same name.
    const QMetaObject* meta = widget.metaObject();
    // Ignoring case lets ReadOnly match Qt's readOnly. Inherited properties are covered too, and a
    // value that cannot be converted makes write return false, which gets it logged.
    for (int i = 0; i < meta->propertyCount(); ++i) {
        const QMetaProperty published = meta->property(i);
        if (QString::fromLatin1(published.name()).compare(name, Qt::CaseInsensitive) == 0 && published.isWritable())
            return published.write(&widget, Plain(value));
    }
    return false;
}

// Assignments were stored in reading order, so they are regrouped by widget, following
// findChildren. With FEvents holding FormShow and BtnClick, placeholder 2 for OnClick of Button1
// gives "Button1.OnClick=BtnClick".
QStringList TMyReader::EventLines() const
{
    QList<QWidget*> order{&m_root};
    for (QWidget* component : m_root.findChildren<QWidget*>())
        if (m_components.contains(component))
            order << component;
    QStringList lines;
    for (QWidget* component : order)
        for (const BoundEvent& bound : m_bound)
            if (bound.component == component)
                lines << (component == &m_root ? QString() : component->objectName() + u'.') + bound.event + u'='
                             + FEvents.at(bound.placeholder - 1);
    return lines;
}

void ReadFormFromFile(const QString& fileName, QWidget& form, QStringList* events)
{
    if (events)
        events->clear();
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        throw EFormReadError(QStringLiteral("%1 dosyası açılamıyor: %2").arg(fileName, file.errorString()));
    // One byte past the largest definition taken, so that a larger file is refused unread.
    const DfmObject definition = ParseFormFile(file.read(kMaxFormFile + 1));
    // The form is first touched here, so a parse error leaves it unchanged; nesting that is too
    // deep is noticed during the walk, when earlier widgets have already been made or updated.
    TMyReader reader(form);
    reader.ReadRoot(definition);
    if (events)
        *events = reader.EventLines();
}

}  // namespace zd
