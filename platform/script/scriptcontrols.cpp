// Script classes of the controls script forms hold, over standard Qt widgets.
#include "platform/script/scriptcontrols.h"

#include "platform/script/scriptruntime.h"
#include "platform/script/scriptuser.h"
#include "platform/script/scriptwindowthread.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDialog>
#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMutex>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QVariant>

namespace zd {

namespace {

// Dynamic property in which Create records the class name it was asked for. ClassNameOf reads it
// first, because one Qt class serves several names: a QPushButton may be a TButton or a TcxButton.
const char* const kClassProperty = "zdControlClass";
// Dynamic property holding a button's ModalResult. Reading it while unset gives an invalid
// QVariant, whose toInt is 0, and 0 means that a click leaves the window open.
const char* const kModalResultProperty = "zdModalResult";

// What is kept per control class besides its script class: how to make the widget, and an optional
// hook that Wrap runs once per widget. The built-in classes leave connect empty.
struct ControlClass {
    ScriptControls::Factory factory;
    ScriptControls::Connector connect;
};

// Guards Classes(). It is not recursive, so nothing run while it is held may come back into
// Register, Knows, Create or ClassNameOf. As a function-local static it exists on first use,
// whatever the order of static initialisation.
QMutex& Mutex()
{
    static QMutex mutex;
    return mutex;
}

// Control classes by folded name. Lookups must pass the name through FoldScriptName as the inserts
// do, and must hold Mutex().
QHash<QString, ControlClass>& Classes()
{
    static QHash<QString, ControlClass> classes;
    return classes;
}

// Common end for access through a script object whose widget is gone: the script gets an error
// instead of a null dereference. Being noreturn, it lets callers dereference straight after their
// check.
[[noreturn]] void Gone()
{
    throw ScriptError(QStringLiteral("Nesne serbest bırakılmış"));
}

// Lives on the widget: the script events bound to it and the one script object of it,
// and those of its parts.
class EventSink : public QObject {
public:
    // Being a child of the widget, the sink dies with it, and so do the bound handlers and the
    // part objects. The object name is what SinkOf searches for.
    explicit EventSink(QWidget* widget) : QObject(widget) { setObjectName(QStringLiteral("zdScriptEvents")); }
    // The handlers lie beside the object rather than in it, so they survive when Part replaces a
    // freed object.
    struct PartSlot {
        ScriptEventTable events;
        std::shared_ptr<ScriptObject> object;
    };
    ScriptEventTable events;
    // Weak, so the sink does not keep the wrapper alive. Once scripts drop it, Wrap makes a new
    // one, and the handlers in events still apply because they belong to the sink.
    std::weak_ptr<ScriptObject> object;
    QHash<QString, PartSlot> parts;

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // ConnectSignals installs this filter on windows. It runs before the widget handles the
        // event, so OnClose fires even if the window then ignores the close.
        if (watched == parent()) {
            if (event->type() == QEvent::Show)
                ScriptControls::Fire(static_cast<QWidget*>(watched), QStringLiteral("OnShow"));
            else if (event->type() == QEvent::Close)
                ScriptControls::Fire(static_cast<QWidget*>(watched), QStringLiteral("OnClose"));
        }
        // False passes the event on, so the window still shows or closes as usual whatever the
        // handler did.
        return false;
    }
};

EventSink* SinkOf(QWidget* widget)
{
    // Direct children only: a recursive search from a form without a sink could return the sink of
    // one of its controls. EventSink has no Q_OBJECT, so the object name is what identifies it.
    return widget->findChild<EventSink*>(QStringLiteral("zdScriptEvents"), Qt::FindDirectChildrenOnly);
}

QDialog* WindowDialog(QWidget* widget)
{
    // Null when the top-level window is not a QDialog; a button's ModalResult then has no effect.
    return qobject_cast<QDialog*>(widget->window());
}

// A button with a ModalResult closes its modal window with it, as script forms expect.
void Clicked(QWidget* button)
{
    // The handler runs before ModalResult is read, so it can still change the outcome: setting it
    // to 0 keeps the window open, setting it to 2 ends the dialog with done(2). If the handler
    // frees the button, deletion is deferred, so the reads below still find it.
    ScriptControls::Fire(button, QStringLiteral("OnClick"));
    const int result = button->property(kModalResultProperty).toInt();
    if (result != 0)
        if (QDialog* dialog = WindowDialog(button))
            dialog->done(result);
}

// Must run once per widget, since a second run would fire each event twice; Wrap ensures this by
// calling it just when it creates the sink. The sink is the context object, so the connections end
// with it and the captured raw pointers are not used after the widget's death.
void ConnectSignals(QWidget* widget, EventSink* sink)
{
    // clicked comes from the user or click(), not from setChecked, so a script that assigns
    // Checked does not trigger OnClick. The change signals below also follow assignments made by
    // the script.
    if (auto* button = qobject_cast<QAbstractButton*>(widget))
        QObject::connect(button, &QAbstractButton::clicked, sink, [button] { Clicked(button); });
    if (auto* edit = qobject_cast<QLineEdit*>(widget))
        QObject::connect(edit, &QLineEdit::textChanged, sink, [edit] { ScriptControls::Fire(edit, QStringLiteral("OnChange")); });
    if (auto* combo = qobject_cast<QComboBox*>(widget))
        QObject::connect(combo, &QComboBox::currentIndexChanged, sink,
                         [combo] { ScriptControls::Fire(combo, QStringLiteral("OnChange")); });
    if (auto* memo = qobject_cast<QPlainTextEdit*>(widget))
        QObject::connect(memo, &QPlainTextEdit::textChanged, sink, [memo] { ScriptControls::Fire(memo, QStringLiteral("OnChange")); });
    if (auto* date = qobject_cast<QDateEdit*>(widget))
        QObject::connect(date, &QDateEdit::dateChanged, sink, [date] { ScriptControls::Fire(date, QStringLiteral("OnChange")); });
    // OnShow and OnClose have no matching widget signal and are taken from the event stream. The
    // test is made when the widget is first wrapped, so a widget that becomes a window later gets
    // no filter.
    if (widget->isWindow())
        widget->installEventFilter(sink);
}

// Script view of one widget. It does not own the widget: Qt may destroy it first, the QPointer
// then turns null, Freed reports true and Widget throws. Create these through Wrap, which keeps
// one live object per widget, so that scripts can compare references.
class WidgetObject : public ScriptObject {
public:
    WidgetObject(const ScriptClass* cls, QWidget* widget) : ScriptObject(cls), m_widget(widget) {}

    bool Freed() const override { return ScriptObject::Freed() || !m_widget; }
    void Free() override
    {
        if (m_widget)
            m_widget->deleteLater(); // it may be the sender of the event that runs now
        // Cleared at once, so the script sees the object as freed although the widget lives on
        // until the event loop deletes it.
        m_widget.clear();
        ScriptObject::Free();
    }
    QWidget& Widget() const
    {
        if (!m_widget)
            Gone();
        return *m_widget;
    }
    ScriptEventTable* Events() override
    {
        // The table belongs to the sink, so handlers bound through this object outlast it. A dead
        // widget has no table.
        EventSink* sink = m_widget ? SinkOf(m_widget) : nullptr;
        return sink ? &sink->events : nullptr;
    }
    // A form's controls by name, then the widget's own Qt properties.
    bool GetDynamic(const QString& name, ScriptValue& out) override
    {
        // Controls come first, so a control named like a Qt property hides that property. With the
        // widget gone, Child already throws through Widget().
        if (QWidget* child = Child(name)) {
            out = ScriptValue(ScriptControls::Wrap(child));
            return true;
        }
        // Unlike the control lookup, this is case-sensitive: "toolTip" is found, "ToolTip" is not.
        const QVariant v = Widget().property(name.toLatin1().constData());
        if (!v.isValid())
            return false;
        out = ScriptValue::FromVariant(v);
        return true;
    }
    bool SetDynamic(const QString& name, const ScriptValue& value) override
    {
        QWidget& w = Widget();
        // setProperty would add a dynamic property under an unknown name, so a misspelt name in a
        // script would appear to work. Checking first reports it as not found.
        if (!w.property(name.toLatin1().constData()).isValid())
            return false;
        return w.setProperty(name.toLatin1().constData(), value.ToVariant());
    }

private:
    QWidget* Child(const QString& name) const
    {
        const QString folded = FoldScriptName(name);
        // The search covers all descendants, so a control inside a panel or group box is reachable
        // straight from the form. If two names fold alike, the first one found wins.
        const QList<QWidget*> children = Widget().findChildren<QWidget*>();
        for (QWidget* child : children)
            if (!child->objectName().isEmpty() && FoldScriptName(child->objectName()) == folded)
                return child;
        return nullptr;
    }
    QPointer<QWidget> m_widget;
};

// The cast is unchecked: it holds for objects of classes descending from TControl, which Wrap
// creates as WidgetObject. For objects of unknown kind use WidgetOf. Throws when the widget is
// gone, so property accessors built on it need no check of their own.
QWidget& W(ScriptObject& o)
{
    return static_cast<WidgetObject&>(o).Widget();
}

template <class T>
T* Cast(ScriptObject& o)
{
    // Null when the widget is of another Qt type; ShowModal uses this to refuse windows that are
    // not dialogs.
    return qobject_cast<T*>(&W(o));
}

QString TextOf(QWidget& w);

// Caption of buttons, labels, group boxes and windows
QString CaptionOf(QWidget& w)
{
    if (auto* b = qobject_cast<QAbstractButton*>(&w))
        return b->text();
    if (auto* l = qobject_cast<QLabel*>(&w))
        return l->text();
    if (auto* g = qobject_cast<QGroupBox*>(&w))
        return g->title();
    if (w.isWindow())
        return w.windowTitle();
    return TextOf(w);
}

void SetCaption(QWidget& w, const QString& text)
{
    // Other kinds of widget, such as an embedded panel, have no caption and are left unchanged
    // without an error.
    if (auto* b = qobject_cast<QAbstractButton*>(&w))
        b->setText(text);
    else if (auto* l = qobject_cast<QLabel*>(&w))
        l->setText(text);
    else if (auto* g = qobject_cast<QGroupBox*>(&w))
        g->setTitle(text);
    else if (w.isWindow())
        w.setWindowTitle(text);
}

QString TextOf(QWidget& w)
{
    if (auto* e = qobject_cast<QLineEdit*>(&w))
        return e->text();
    if (auto* c = qobject_cast<QComboBox*>(&w))
        return c->currentText();
    if (auto* m = qobject_cast<QPlainTextEdit*>(&w))
        return m->toPlainText();
    return CaptionOf(w);
}

void SetText(QWidget& w, const QString& text)
{
    // The kinds with editable content come first; the rest are treated as having a caption, so
    // assigning Text to a button changes its label.
    if (auto* e = qobject_cast<QLineEdit*>(&w))
        e->setText(text);
    else if (auto* c = qobject_cast<QComboBox*>(&w))
        c->setCurrentText(text);
    else if (auto* m = qobject_cast<QPlainTextEdit*>(&w))
        m->setPlainText(text);
    else
        SetCaption(w, text);
}

// The lines of a memo or the items of a combo box, as a TStrings-like object.
class LinesObject : public ScriptObject {
public:
    // Holds no lines itself: Get reads the widget and Set rewrites it, so two such objects on one
    // control agree. The shared owner keeps the control's script object alive, but not its widget.
    LinesObject(const ScriptClass* cls, std::shared_ptr<ScriptObject> owner) : ScriptObject(cls), owner(std::move(owner)) {}
    // Follows the owner, so a script that kept Lines sees it as freed once the control is.
    bool Freed() const override { return ScriptObject::Freed() || owner->Freed(); }
    QStringList Get() const
    {
        QWidget& w = W(*owner);
        if (auto* c = qobject_cast<QComboBox*>(&w)) {
            QStringList items;
            for (int i = 0; i < c->count(); ++i)
                items << c->itemText(i);
            return items;
        }
        // Splitting an empty string would give one empty line, so an empty memo is handled apart
        // and has Count 0. "a\nb" gives two lines.
        if (auto* m = qobject_cast<QPlainTextEdit*>(&w))
            return m->toPlainText().isEmpty() ? QStringList() : m->toPlainText().split(QLatin1Char('\n'));
        return {};
    }
    void Set(const QStringList& items) const
    {
        // The whole content is replaced even when one line was added. For a combo box this drops
        // the current item, and the index changes can fire OnChange.
        QWidget& w = W(*owner);
        if (auto* c = qobject_cast<QComboBox*>(&w)) {
            c->clear();
            c->addItems(items);
        } else if (auto* m = qobject_cast<QPlainTextEdit*>(&w)) {
            m->setPlainText(items.join(QLatin1Char('\n')));
        }
    }
    std::shared_ptr<ScriptObject> owner;
};

void RegisterLines(ScriptClass& lines)
{
    // The unchecked cast holds because these members go on TWidgetStrings alone, whose objects are
    // made by linesProperty as LinesObject.
    const auto self = [](ScriptObject& o) -> LinesObject& { return static_cast<LinesObject&>(o); };
    lines.AddMethod(QStringLiteral("function Add(S: String): Integer"), [self](ScriptObject& o, ScriptArgList& a) {
        QStringList items = self(o).Get();
        items << a[0].ToString();
        self(o).Set(items);
        // The zero-based index of the new line: adding to a memo of two lines returns 2.
        return ScriptValue(static_cast<qint64>(items.size() - 1));
    });
    lines.AddMethod(QStringLiteral("procedure Clear"), [self](ScriptObject& o, ScriptArgList&) {
        self(o).Set({});
        return ScriptValue();
    });
    lines.AddProperty(QStringLiteral("Count"), QStringLiteral("Integer"), [self](ScriptObject& o, const ScriptArgList&) {
        return ScriptValue(static_cast<qint64>(self(o).Get().size()));
    });
    lines.AddIndexedProperty(
        QStringLiteral("Strings"), QStringLiteral("String"), 1,
        [self](ScriptObject& o, const ScriptArgList& i) {
            // Indices run from 0 to Count - 1. The check is made on the 64-bit value, before it is
            // narrowed for at().
            const QStringList items = self(o).Get();
            const qint64 index = i[0].ToInt();
            if (index < 0 || index >= items.size())
                throw ScriptError(QStringLiteral("Liste indisi sınırların dışında (%1)").arg(index));
            return ScriptValue(items.at(static_cast<qsizetype>(index)));
        },
        {}, true);
    // Scripts see CRLF between lines while the widget uses LF. Assigning "a\r\nb" stores "a" and
    // "b" and reads back as "a\r\nb"; an empty string gives no lines.
    lines.AddProperty(
        QStringLiteral("Text"), QStringLiteral("String"),
        [self](ScriptObject& o, const ScriptArgList&) { return ScriptValue(self(o).Get().join(QStringLiteral("\r\n"))); },
        [self](ScriptObject& o, const ScriptArgList&, const ScriptValue& v) {
            QString t = v.ToString();
            t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
            self(o).Set(t.isEmpty() ? QStringList() : t.split(QLatin1Char('\n')));
        });
}

using Getter = ScriptClass::Getter;
using Setter = ScriptClass::Setter;

// Takes plain function pointers, so accessors must be lambdas without captures. W(o) resolves the
// widget at the time of access, and a freed control raises a script error before get or set runs.
void IntProperty(ScriptClass& cls, const char* name, int (*get)(QWidget&), void (*set)(QWidget&, int))
{
    cls.AddProperty(
        QString::fromLatin1(name), QStringLiteral("Integer"),
        [get](ScriptObject& o, const ScriptArgList&) { return ScriptValue(get(W(o))); },
        [set](ScriptObject& o, const ScriptArgList&, const ScriptValue& v) { set(W(o), v.ToInt32()); });
}

void BoolProperty(ScriptClass& cls, const char* name, bool (*get)(QWidget&), void (*set)(QWidget&, bool))
{
    cls.AddProperty(
        QString::fromLatin1(name), QStringLiteral("Boolean"),
        [get](ScriptObject& o, const ScriptArgList&) { return ScriptValue(get(W(o))); },
        [set](ScriptObject& o, const ScriptArgList&, const ScriptValue& v) { set(W(o), v.ToBool()); });
}

void TextProperty(ScriptClass& cls, const char* name, QString (*get)(QWidget&), void (*set)(QWidget&, const QString&))
{
    cls.AddProperty(
        QString::fromLatin1(name), QStringLiteral("String"),
        [get](ScriptObject& o, const ScriptArgList&) { return ScriptValue(get(W(o))); },
        [set](ScriptObject& o, const ScriptArgList&, const ScriptValue& v) { set(W(o), v.ToString()); });
}

void Procedure(ScriptClass& cls, const char* declaration, void (*run)(QWidget&))
{
    // For methods without arguments or result; the empty ScriptValue stands for no result.
    cls.AddMethod(QString::fromLatin1(declaration), [run](ScriptObject& o, ScriptArgList&) {
        run(W(o));
        return ScriptValue();
    });
}

void RegisterControl(ScriptClassRegistry& registry)
{
    // Registered first, since the classes below name it as their ancestor and inherit its
    // properties.
    ScriptClass& c = *registry.Add(QStringLiteral("TControl"), QStringLiteral("TObject"));
    c.AddProperty(QStringLiteral("Name"), QStringLiteral("String"),
                  [](ScriptObject& o, const ScriptArgList&) { return ScriptValue(W(o).objectName()); });
    // Each position or size property changes one coordinate and passes the current value of the
    // other, since Qt sets them in pairs.
    IntProperty(c, "Left", [](QWidget& w) { return w.x(); }, [](QWidget& w, int v) { w.move(v, w.y()); });
    IntProperty(c, "Top", [](QWidget& w) { return w.y(); }, [](QWidget& w, int v) { w.move(w.x(), v); });
    IntProperty(c, "Width", [](QWidget& w) { return w.width(); }, [](QWidget& w, int v) { w.resize(v, w.height()); });
    IntProperty(c, "Height", [](QWidget& w) { return w.height(); }, [](QWidget& w, int v) { w.resize(w.width(), v); });
    // Kept as a dynamic property on the widget, so it outlives the script object. Reads 0 until
    // set.
    IntProperty(c, "Tag", [](QWidget& w) { return w.property("Tag").toInt(); }, [](QWidget& w, int v) { w.setProperty("Tag", v); });
    // isVisible alone is false for a control whose form is not shown yet. Such a control is not
    // hidden explicitly, so it counts as visible here; after Hide, both tests fail and the result
    // is False.
    BoolProperty(c, "Visible", [](QWidget& w) { return w.isVisible() || !w.isHidden(); }, [](QWidget& w, bool v) { w.setVisible(v); });
    BoolProperty(c, "Enabled", [](QWidget& w) { return w.isEnabled(); }, [](QWidget& w, bool v) { w.setEnabled(v); });
    TextProperty(c, "Hint", [](QWidget& w) { return w.toolTip(); }, [](QWidget& w, const QString& v) { w.setToolTip(v); });
    TextProperty(c, "Caption", &CaptionOf, &SetCaption);
    TextProperty(c, "Text", &TextOf, &SetText);
    Procedure(c, "procedure SetFocus", [](QWidget& w) { w.setFocus(); });
    Procedure(c, "procedure Show", [](QWidget& w) { w.show(); });
    Procedure(c, "procedure Hide", [](QWidget& w) { w.hide(); });

    ScriptClass& lines = *registry.Add(QStringLiteral("TWidgetStrings"), QStringLiteral("TObject"));
    RegisterLines(lines);
    // Captured by the property getter below and used as long as scripts run, so the class must
    // stay at this address in the registry.
    const ScriptClass* linesClass = &lines;
    const auto linesProperty = [linesClass](ScriptObject& o, const ScriptArgList&) {
        // A new object per read is enough, as the lines live in the widget.
        return ScriptValue(std::static_pointer_cast<ScriptObject>(std::make_shared<LinesObject>(linesClass, o.shared_from_this())));
    };

    ScriptClass& form = *registry.Add(QStringLiteral("TForm"), QStringLiteral("TControl"));
    form.AddMethod(QStringLiteral("function ShowModal: Integer"), [](ScriptObject& o, ScriptArgList&) {
        QDialog* dialog = Cast<QDialog>(o);
        if (!dialog)
            throw ScriptError(QStringLiteral("Bu pencere modal gösterilemez"));
        int result = 0;
        // The lambda writes to the local result by reference, so this relies on RunOnWindowThread
        // returning only after the dialog has ended.
        RunOnWindowThread([&] { result = ScriptRunDialog(*dialog); });
        return ScriptValue(result);
    });
    Procedure(form, "procedure Close", [](QWidget& w) { w.close(); });
    IntProperty(
        form, "ModalResult", [](QWidget& w) { return qobject_cast<QDialog*>(&w) ? qobject_cast<QDialog*>(&w)->result() : 0; },
        [](QWidget& w, int v) {
            // A nonzero value closes the dialog with that result, so the script needs no Close
            // after it; 0 just resets the result and leaves the window open.
            if (auto* d = qobject_cast<QDialog*>(&w))
                v != 0 ? d->done(v) : d->setResult(0);
        });
    form.AddEvent(QStringLiteral("OnShow"), QStringLiteral("Sender: TObject"));
    form.AddEvent(QStringLiteral("OnClose"), QStringLiteral("Sender: TObject"));

    ScriptClass& button = *registry.Add(QStringLiteral("TButton"), QStringLiteral("TControl"));
    button.AddEvent(QStringLiteral("OnClick"), QStringLiteral("Sender: TObject"));
    // Stored on the widget and acted on by Clicked. Assigning it closes nothing, unlike a form's
    // ModalResult.
    IntProperty(button, "ModalResult", [](QWidget& w) { return w.property(kModalResultProperty).toInt(); },
                [](QWidget& w, int v) { w.setProperty(kModalResultProperty, v); });

    ScriptClass& check = *registry.Add(QStringLiteral("TCheckBox"), QStringLiteral("TControl"));
    // Casts to QAbstractButton rather than QCheckBox because TRadioButton inherits this property
    // and its widget is a QRadioButton.
    BoolProperty(check, "Checked", [](QWidget& w) { return qobject_cast<QAbstractButton*>(&w)->isChecked(); },
                 [](QWidget& w, bool v) { qobject_cast<QAbstractButton*>(&w)->setChecked(v); });
    check.AddEvent(QStringLiteral("OnClick"), QStringLiteral("Sender: TObject"));
    registry.Add(QStringLiteral("TRadioButton"), QStringLiteral("TCheckBox"));

    ScriptClass& edit = *registry.Add(QStringLiteral("TEdit"), QStringLiteral("TControl"));
    edit.AddEvent(QStringLiteral("OnChange"), QStringLiteral("Sender: TObject"));
    BoolProperty(edit, "ReadOnly", [](QWidget& w) { return qobject_cast<QLineEdit*>(&w)->isReadOnly(); },
                 [](QWidget& w, bool v) { qobject_cast<QLineEdit*>(&w)->setReadOnly(v); });

    ScriptClass& memo = *registry.Add(QStringLiteral("TMemo"), QStringLiteral("TControl"));
    memo.AddEvent(QStringLiteral("OnChange"), QStringLiteral("Sender: TObject"));
    memo.AddProperty(QStringLiteral("Lines"), QStringLiteral("TWidgetStrings"), linesProperty);

    ScriptClass& combo = *registry.Add(QStringLiteral("TComboBox"), QStringLiteral("TControl"));
    combo.AddEvent(QStringLiteral("OnChange"), QStringLiteral("Sender: TObject"));
    combo.AddProperty(QStringLiteral("Items"), QStringLiteral("TWidgetStrings"), linesProperty);
    IntProperty(combo, "ItemIndex", [](QWidget& w) { return qobject_cast<QComboBox*>(&w)->currentIndex(); },
                [](QWidget& w, int v) { qobject_cast<QComboBox*>(&w)->setCurrentIndex(v); });

    registry.Add(QStringLiteral("TLabel"), QStringLiteral("TControl"));
    registry.Add(QStringLiteral("TPanel"), QStringLiteral("TControl"));
    registry.Add(QStringLiteral("TGroupBox"), QStringLiteral("TControl"));

    ScriptClass& date = *registry.Add(QStringLiteral("TcxDateEdit"), QStringLiteral("TControl"));
    // Only the day is exchanged: on writing, the time part of the TDateTime is dropped.
    date.AddProperty(
        QStringLiteral("Date"), QStringLiteral("TDateTime"),
        [](ScriptObject& o, const ScriptArgList&) { return ScriptValue::FromDate(Cast<QDateEdit>(o)->date()); },
        [](ScriptObject& o, const ScriptArgList&, const ScriptValue& v) { Cast<QDateEdit>(o)->setDate(v.ToDateTime().date()); });
    date.AddEvent(QStringLiteral("OnChange"), QStringLiteral("Sender: TObject"));
}

// The registered control class a widget's own Qt class is named after (zd::TcxGrid).
QString OwnClassName(const QWidget* widget)
{
    // Held for the whole walk, since each step looks into Classes().
    QMutexLocker lock(&Mutex());
    for (const QMetaObject* meta = widget->metaObject(); meta; meta = meta->superClass()) {
        QString name = QString::fromLatin1(meta->className());
        // Strips the namespace: in "zd::TcxGrid" the last colon is at 3, so mid(4) gives
        // "TcxGrid". Without a colon lastIndexOf is -1 and the whole name stays. Going up through
        // superClass lets a subclass of a registered control count as that control.
        name = name.mid(name.lastIndexOf(QLatin1Char(':')) + 1);
        if (Classes().contains(FoldScriptName(name)))
            return name;
    }
    return {};
}

ScriptControls::Connector ConnectorOf(const QString& className)
{
    QMutexLocker lock(&Mutex());
    // An unknown name yields a default entry with an empty connector. The connector is returned by
    // value, so Wrap calls it with the mutex released.
    return Classes().value(FoldScriptName(className)).connect;
}

} // namespace

void RegisterControlClasses(ScriptClassRegistry& registry)
{
    // Comes first because the table below names these script classes as ancestors.
    RegisterControl(registry);
    // script class, widget; the DevExpress names of the script forms stand on the same widgets
    const struct {
        const char* name;
        const char* scriptClass;
        ScriptControls::Factory factory;
    } controls[] = {
        {"TForm", "TForm", ScriptControls::Make<QDialog>()},
        {"TButton", "TButton", ScriptControls::Make<QPushButton>()},
        {"TcxButton", "TButton", ScriptControls::Make<QPushButton>()},
        {"TLabel", "TLabel", ScriptControls::Make<QLabel>()},
        {"TcxLabel", "TLabel", ScriptControls::Make<QLabel>()},
        {"TEdit", "TEdit", ScriptControls::Make<QLineEdit>()},
        {"TcxTextEdit", "TEdit", ScriptControls::Make<QLineEdit>()},
        {"TCheckBox", "TCheckBox", ScriptControls::Make<QCheckBox>()},
        {"TcxCheckBox", "TCheckBox", ScriptControls::Make<QCheckBox>()},
        {"TRadioButton", "TRadioButton", ScriptControls::Make<QRadioButton>()},
        {"TcxRadioButton", "TRadioButton", ScriptControls::Make<QRadioButton>()},
        {"TComboBox", "TComboBox", ScriptControls::Make<QComboBox>()},
        {"TcxComboBox", "TComboBox", ScriptControls::Make<QComboBox>()},
        {"TMemo", "TMemo", ScriptControls::Make<QPlainTextEdit>()},
        {"TcxMemo", "TMemo", ScriptControls::Make<QPlainTextEdit>()},
        {"TPanel", "TPanel", ScriptControls::Make<QFrame>()},
        {"TGroupBox", "TGroupBox", ScriptControls::Make<QGroupBox>()},
        {"TcxGroupBox", "TGroupBox", ScriptControls::Make<QGroupBox>()},
        {"TcxDateEdit", "TcxDateEdit", [](QWidget* parent) -> QWidget* {
             auto* edit = new QDateEdit(parent);
             edit->setCalendarPopup(true);
             // Affects just what the user sees; the Date property passes a date, so scripts do not
             // depend on this format.
             edit->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
             return edit;
         }},
    };
    // Taken after RegisterControl, to cover the inserts. insert replaces an entry of the same
    // folded name, whereas ScriptControls::Register refuses one.
    QMutexLocker lock(&Mutex());
    for (const auto& c : controls) {
        const QString name = QString::fromLatin1(c.name);
        registry.Add(name, QString::fromLatin1(c.scriptClass));
        Classes().insert(FoldScriptName(name), ControlClass{c.factory, {}});
    }
}

bool ScriptControls::Register(const QString& className, const QString& ancestor, Factory factory, Connector connect)
{
    // Fetched before locking: RegisterControlClasses takes the same mutex, so if first use of the
    // registry runs it, fetching under the lock would deadlock.
    ScriptClassRegistry& registry = ScriptClassRegistry::Instance();
    QMutexLocker lock(&Mutex());
    const QString key = FoldScriptName(className);
    // The first registration of a folded name stays, and neither the registry nor the table is
    // touched by a second. Check and insert share one lock, so two threads cannot both succeed.
    if (Classes().contains(key))
        return false;
    registry.Add(className, ancestor);
    Classes().insert(key, ControlClass{std::move(factory), std::move(connect)});
    return true;
}

bool ScriptControls::Knows(const QString& className)
{
    // Called for its effect alone, so that the registry is set up before the table is searched;
    // kept outside the lock as in Register.
    ScriptClassRegistry::Instance();
    QMutexLocker lock(&Mutex());
    return Classes().contains(FoldScriptName(className));
}

QWidget* ScriptControls::Create(const QString& className, QWidget* parent)
{
    ScriptClassRegistry::Instance();
    Factory factory;
    {
        QMutexLocker lock(&Mutex());
        const auto it = Classes().constFind(FoldScriptName(className));
        if (it == Classes().constEnd())
            return nullptr;
        // Copied so that it can run with the mutex released: a factory that creates further
        // controls through Create would otherwise deadlock.
        factory = it->factory;
    }
    // Factories must not return null, as the result is used at once. An unknown class, by
    // contrast, gives the caller null.
    QWidget* widget = factory(parent);
    widget->setProperty(kClassProperty, className);
    return widget;
}

QString ScriptControls::ClassNameOf(const QWidget* widget)
{
    // Goes from the most to the least specific source: the recorded name, a registered class of
    // the widget's own type, then a guess from its Qt type. A plain QPushButton not made by Create
    // ends as "TButton".
    const QVariant recorded = widget->property(kClassProperty);
    if (recorded.isValid())
        return recorded.toString();
    if (const QString own = OwnClassName(widget); !own.isEmpty())
        return own;
    // Stands before the type tests, so a parentless label without a recorded name counts as a
    // form.
    if (widget->isWindow())
        return QStringLiteral("TForm");
    // Radio buttons and check boxes derive from QAbstractButton, so they must be tested before it
    // or they would become TButton.
    if (qobject_cast<const QRadioButton*>(widget))
        return QStringLiteral("TRadioButton");
    if (qobject_cast<const QCheckBox*>(widget))
        return QStringLiteral("TCheckBox");
    if (qobject_cast<const QAbstractButton*>(widget))
        return QStringLiteral("TButton");
    if (qobject_cast<const QLineEdit*>(widget))
        return QStringLiteral("TEdit");
    if (qobject_cast<const QComboBox*>(widget))
        return QStringLiteral("TComboBox");
    if (qobject_cast<const QPlainTextEdit*>(widget))
        return QStringLiteral("TMemo");
    if (qobject_cast<const QDateEdit*>(widget))
        return QStringLiteral("TcxDateEdit");
    if (qobject_cast<const QLabel*>(widget))
        return QStringLiteral("TLabel");
    if (qobject_cast<const QGroupBox*>(widget))
        return QStringLiteral("TGroupBox");
    return QStringLiteral("TPanel");
}

std::shared_ptr<ScriptObject> ScriptControls::Wrap(QWidget* widget)
{
    if (!widget)
        return nullptr;
    EventSink* sink = SinkOf(widget);
    // Returning the live object keeps one identity per widget: the Sender of an event is the same
    // object the script already holds.
    if (sink)
        if (std::shared_ptr<ScriptObject> known = sink->object.lock())
            return known;
    // An existing sink means the signals are connected, even if the earlier script object has
    // died. The sink is created before the connector runs, so a connector that wraps the same
    // widget does not connect it again.
    if (!sink) {
        sink = new EventSink(widget);
        ConnectSignals(widget, sink);
        if (const Connector connect = ConnectorOf(ClassNameOf(widget)))
            connect(widget);
    }
    const ScriptClass* cls = ScriptClassRegistry::Instance().Find(ClassNameOf(widget));
    // A class name the registry does not know still gives a usable object with the common
    // properties.
    if (!cls)
        cls = ScriptClassRegistry::Instance().Find(QStringLiteral("TControl"));
    auto object = std::make_shared<WidgetObject>(cls, widget);
    sink->object = object;
    return object;
}

bool ScriptControls::Fire(QWidget* widget, const QString& event, ScriptArgList extra)
{
    EventSink* sink = widget ? SinkOf(widget) : nullptr;
    // Tested before Wrap, so signals without a handler create no script object. False means that
    // no handler was bound.
    if (!sink || sink->events.value(FoldScriptName(event)).IsNull())
        return false;
    // Held here so that the object lives through the handler, even if the script drops its own
    // references.
    const std::shared_ptr<ScriptObject> object = Wrap(widget);
    // The control itself goes first as Sender; extra arguments follow in the order given, which
    // must match the event's declaration.
    ScriptArgList args{ScriptValue(object)};
    args.insert(args.end(), extra.begin(), extra.end());
    return object->FireEvent(event, std::move(args));
}

QWidget& ScriptControls::WidgetOf(ScriptObject& object)
{
    // Accepts objects of any class, hence the dynamic casts where W relies on an unchecked one. A
    // part stands for the widget it belongs to.
    if (auto* part = dynamic_cast<ScriptControlPart*>(&object))
        return part->Widget();
    if (auto* control = dynamic_cast<WidgetObject*>(&object))
        return control->Widget();
    throw ScriptError(QStringLiteral("%1 bir denetim değil").arg(object.Class()->Name()));
}

std::shared_ptr<ScriptObject> ScriptControls::Part(QWidget* widget, const QString& part,
                                                   const std::function<std::shared_ptr<ScriptObject>()>& make)
{
    // The widget must not be null, since the sink is dereferenced on the next line. The returned
    // wrapper may die at once; the sink stays with the widget.
    Wrap(widget); // the sink, and the widget's signals connected
    // Part names are used as they are, not folded, so Part, FirePart and PartEvents must be given
    // the same spelling.
    EventSink::PartSlot& slot = SinkOf(widget)->parts[part];
    // The slot owns its object, so a part keeps its identity while the widget lives, even when no
    // script refers to it. make runs just for a missing or freed object.
    if (!slot.object || slot.object->Freed()) // a script's Free takes its object, not the widget's part
        slot.object = make();
    return slot.object;
}

bool ScriptControls::FirePart(QWidget* widget, const QString& part, const QString& event, const ScriptValue& sender,
                              ScriptArgList extra)
{
    EventSink* sink = widget ? SinkOf(widget) : nullptr;
    if (!sink)
        return false;
    // constFind, unlike operator[], adds no empty slot when an event fires for a part nobody has
    // used.
    const auto it = sink->parts.constFind(part);
    if (it == sink->parts.constEnd() || !it->object || it->events.value(FoldScriptName(event)).IsNull())
        return false;
    // Copied out of the slot, because the handler may free the part or cause Part to replace it
    // while the event still runs.
    const std::shared_ptr<ScriptObject> object = it->object;
    // The caller chooses the sender, so it can differ from the part whose handler runs.
    ScriptArgList args{sender};
    args.insert(args.end(), extra.begin(), extra.end());
    return object->FireEvent(event, std::move(args));
}

ScriptEventTable* ScriptControls::PartEvents(QWidget* widget, const QString& part)
{
    EventSink* sink = widget ? SinkOf(widget) : nullptr;
    // Creates the slot if needed, so handlers can be bound before Part has made the object;
    // FirePart fires nothing until then. Use the pointer at once, since adding another part can
    // move the table. Null when the widget has not been wrapped.
    return sink ? &sink->parts[part].events : nullptr;
}

QWidget& ScriptControlPart::Widget() const
{
    // Fails with the same script error as a freed control, so callers of WidgetOf handle both
    // alike.
    if (!m_widget)
        Gone();
    return *m_widget;
}

} // namespace zd
