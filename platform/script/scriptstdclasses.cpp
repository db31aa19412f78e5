// The run-time classes every script knows: TObject, Exception, TStrings / TStringList,
// and the query class on the period connection with its fields and parameters.
#include "platform/db/query.h"
#include "platform/script/scriptdatabase.h"
#include "platform/script/scriptobject.h"
#include "platform/script/scriptruntime.h"
#include "platform/text/codepage.h"
#include "platform/text/paths.h"

#include <QFile>
#include <QSaveFile>

namespace zd {

namespace {

// The script-side Exception object. It is made by a script's Exception.Create or by
// MakeExceptionObject from C++ code, and its text stays open to change through the Message
// property.
class ExceptionObject : public ScriptObject {
public:
    ExceptionObject(const ScriptClass* cls, QString message) : ScriptObject(cls), message(std::move(message)) {}
    QString message;
};

// A list of texts: its own (TStringList) or one a host object holds (a query's SQL).
class StringsObject : public ScriptObject {
public:
    // m_list points into the object itself here, so a StringsObject must not be copied: the copy
    // would go on editing the original's m_own.
    explicit StringsObject(const ScriptClass* cls) : ScriptObject(cls), m_list(&m_own) {}
    // Edits go straight into the external list and m_own stays empty. The owner must be the object
    // whose life the list depends on.
    StringsObject(const ScriptClass* cls, QStringList* external, std::shared_ptr<ScriptObject> owner)
        : ScriptObject(cls), m_list(external), m_owner(std::move(owner)) {}

    // The shared pointer keeps the owner object alive but not what it holds: QueryObject::Free
    // destroys the TQuery, and its SQL list with it. The wrapper therefore counts as freed as soon
    // as its owner does.
    bool Freed() const override { return ScriptObject::Freed() || (m_owner && m_owner->Freed()); }
    // Clears the object's own list only. Freeing the wrapper of a query's SQL leaves the query's
    // text as it was.
    void Free() override
    {
        m_own.clear();
        ScriptObject::Free();
    }
    // Gives the list without a freed check or an index check; callers that use an index check it
    // themselves, mostly through Item.
    QStringList& List() { return *m_list; }

    QChar delimiter = QLatin1Char(',');
    bool strictDelimiter = false;

    QString Item(qint64 index) const
    {
        // The test is made on the 64-bit script value, before the cast to qsizetype. A list of 3
        // takes 0 to 2.
        if (index < 0 || index >= m_list->size())
            throw ScriptError(QStringLiteral("Liste indisi sınırların dışında (%1)").arg(index));
        return m_list->at(static_cast<qsizetype>(index));
    }
    void SetItem(qint64 index, const QString& text)
    {
        // Called for its range check alone: a bad index throws before anything is written.
        Item(index);
        (*m_list)[static_cast<qsizetype>(index)] = text;
    }
    // Each line is closed with CR LF, the last one too: "a" and "b" give "a\r\nb\r\n". An empty
    // list gives an empty text, a list of one empty item gives "\r\n".
    QString Text() const
    {
        QString t;
        for (const QString& line : *m_list)
            t += line + QStringLiteral("\r\n");
        return t;
    }
    // The reverse of Text, taking CR LF, LF or a lone CR as a line break. Splitting an empty text
    // would give one empty item, so a text that was empty from the start is made an empty list
    // instead, while "\r\n" still gives one empty line.
    void SetText(const QString& text)
    {
        QString t = text;
        // CR LF has to go first. If lone CRs were replaced before it, each CR LF would become two
        // breaks and add an empty line.
        t.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
        // The last break closes a line and does not start another, so what Text wrote comes back
        // with the same count. One break at most is dropped: "a\n\n" gives "a" and an empty item.
        if (t.endsWith(QLatin1Char('\n')))
            t.chop(1);
        *m_list = t.isEmpty() && text.isEmpty() ? QStringList() : t.split(QLatin1Char('\n'));
    }
    // Items quoted with " when they hold the delimiter, a quote or (not strict) a blank.
    QString DelimitedText() const
    {
        QStringList parts;
        for (const QString& item : *m_list) {
            // With "," as delimiter, the items "a b" and "c" give "a b",c with the first in
            // quotes, or a b,c when strict. An empty item is written as a pair of quotes when not
            // strict, and as nothing between delimiters when strict.
            const bool quote = item.contains(delimiter) || item.contains(QLatin1Char('"'))
                || (!strictDelimiter && (item.contains(QLatin1Char(' ')) || item.isEmpty()));
            // Quotes inside a quoted item are doubled, which SetDelimitedText turns back into one:
            // a"b is written as "a""b".
            parts << (quote ? QLatin1Char('"') + QString(item).replace(QStringLiteral("\""), QStringLiteral("\"\"")) + QLatin1Char('"')
                            : item);
        }
        return parts.join(delimiter);
    }
    // Reads the text in one pass, gathering the item in current and noting whether it stands
    // inside quotes. The items go into a local list that replaces the old one at the end. When not
    // strict, a blank parts items as the delimiter does, so a b gives two items, and one item when
    // strict.
    void SetDelimitedText(const QString& text)
    {
        QStringList items;
        QString current;
        bool quoted = false, any = false;
        for (qsizetype i = 0; i < text.size(); ++i) {
            const QChar c = text.at(i);
            any = true;
            if (quoted) {
                if (c == QLatin1Char('"')) {
                    // Two quotes in a row inside a quoted part stand for one quote character. The
                    // index is moved past the second, or it would be read as the closing quote.
                    if (i + 1 < text.size() && text.at(i + 1) == QLatin1Char('"')) {
                        current += c;
                        ++i;
                    } else {
                        quoted = false;
                    }
                } else {
                    current += c;
                }
            } else if (c == QLatin1Char('"')) {
                // A quote opens a quoted part in the middle of an item too, and the pieces are
                // joined: a"b c"d gives the one item ab cd.
                quoted = true;
            } else if (c == delimiter || (!strictDelimiter && c == QLatin1Char(' '))) {
                // A blank with nothing gathered before it adds no item, so a run of blanks, or the
                // blank in "a, b", leaves no empty items. A delimiter other than a blank does add
                // one: "a,,b" gives three items, the middle one empty.
                if (!(c == QLatin1Char(' ') && current.isEmpty()))
                    items << current;
                current.clear();
            } else {
                current += c;
            }
        }
        // The last item has no delimiter after it to store it, so it is added here. A text that
        // ends in the delimiter has one more, empty item: "a," gives two. An empty text gives
        // none.
        if (any && (!current.isEmpty() || text.endsWith(delimiter)))
            items << current;
        *m_list = items;
    }

private:
    // Storage of a list made by a script; unused when m_list points to an external list.
    QStringList m_own;
    // Never null: either &m_own or the list handed to the second constructor. All reading and
    // writing goes through it.
    QStringList* m_list;
    std::shared_ptr<ScriptObject> m_owner; // keeps the holder of an external list alive
};

// The script's query, sole owner of its TQuery. The object can outlive the TQuery, because scripts
// and the SQL, field and parameter wrappers may still hold it after Free.
class QueryObject : public ScriptObject {
public:
    QueryObject(const ScriptClass* cls, Connection* connection) : ScriptObject(cls), query(std::make_unique<TQuery>(connection)) {}
    void Free() override
    {
        // Destroys the TQuery at once instead of waiting for the last reference. Wrappers taken
        // from this query report themselves freed from then on.
        query.reset();
        ScriptObject::Free();
    }
    TQuery& Query()
    {
        // Every script member of the query reaches the TQuery through here, so use after Free ends
        // in a script error and not in a null pointer.
        if (!query)
            throw ScriptError(QStringLiteral("Nesne serbest bırakılmış"));
        return *query;
    }
    std::unique_ptr<TQuery> query;
};

// A field or parameter of a query, found again by its name at every use.
class QueryPartObject : public ScriptObject {
public:
    // Holds the name and the query object, not a TField pointer, so nothing dangles when the query
    // is closed or opened again with other columns.
    QueryPartObject(const ScriptClass* cls, std::shared_ptr<QueryObject> query, QString name)
        : ScriptObject(cls), query(std::move(query)), name(std::move(name)) {}
    bool Freed() const override { return ScriptObject::Freed() || query->Freed(); }
    TField& Field() { return query->Query().FieldByName(name); }
    // Gives a reference to the stored value, so the same function serves for reading and for
    // assigning.
    QVariant& Param() { return query->Query().ParamByName(name); }
    std::shared_ptr<QueryObject> query;
    QString name;
};

// An unchecked cast. A member registered on a script class must therefore run only on objects of
// the C++ type it names here; for objects of unknown type use a dynamic_cast, as ScriptStringsOf
// does.
template <class T>
T& As(ScriptObject& o)
{
    return static_cast<T&>(o);
}

StringsObject& Strings(ScriptObject& o) { return As<StringsObject>(o); }

void RegisterObject(ScriptClass& object)
{
    // Free is virtual, so this one registration clears a string list or destroys a query,
    // depending on the object.
    object.AddMethod(QStringLiteral("procedure Free"), [](ScriptObject& self, ScriptArgList&) {
        self.Free();
        return ScriptValue();
    });
    // Taken from the object's own class at run time: a TStringList answers "TStringList", though
    // the property is registered on the root class.
    object.AddProperty(QStringLiteral("ClassName"), QStringLiteral("String"),
                       [](ScriptObject& self, const ScriptArgList&) { return ScriptValue(self.Class()->Name()); });
}

void RegisterException(ScriptClassRegistry& registry)
{
    ScriptClass* cls = registry.Add(QStringLiteral("Exception"));
    // The class pointer is captured by value because the constructor runs long after this function
    // has returned, and each new object needs it to know its script class.
    cls->AddConstructor(QStringLiteral("constructor Create(Msg: String)"), [cls](ScriptArgList& args) {
        return std::make_shared<ExceptionObject>(cls, args[0].ToString());
    });
    cls->AddProperty(
        QStringLiteral("Message"), QStringLiteral("String"),
        [](ScriptObject& self, const ScriptArgList&) { return ScriptValue(As<ExceptionObject>(self).message); },
        [](ScriptObject& self, const ScriptArgList&, const ScriptValue& v) { As<ExceptionObject>(self).message = v.ToString(); });
}

// Everything that works on any list is put on TStrings, which gets no constructor. TStringList
// inherits it and adds Create and Sort, so a query's SQL, wrapped as TStrings, can be edited but
// not sorted.
void RegisterStrings(ScriptClassRegistry& registry)
{
    ScriptClass* strings = registry.Add(QStringLiteral("TStrings"));
    strings->AddMethod(QStringLiteral("function Add(S: String): Integer"), [](ScriptObject& self, ScriptArgList& args) {
        Strings(self).List().append(args[0].ToString());
        // The index of the item just added, which is the last one: 0 for the first Add to an empty
        // list.
        return ScriptValue(static_cast<qint64>(Strings(self).List().size() - 1));
    });
    strings->AddMethod(QStringLiteral("procedure Insert(Index: Integer; S: String)"), [](ScriptObject& self, ScriptArgList& args) {
        QStringList& list = Strings(self).List();
        const qint64 i = args[0].ToInt();
        // The size itself is allowed, unlike in Item: inserting at 3 into a list of 3 appends.
        if (i < 0 || i > list.size())
            throw ScriptError(QStringLiteral("Liste indisi sınırların dışında (%1)").arg(i));
        list.insert(static_cast<qsizetype>(i), args[1].ToString());
        return ScriptValue();
    });
    strings->AddMethod(QStringLiteral("procedure Delete(Index: Integer)"), [](ScriptObject& self, ScriptArgList& args) {
        // Called for its range check; the text it returns is dropped.
        Strings(self).Item(args[0].ToInt());
        Strings(self).List().removeAt(static_cast<qsizetype>(args[0].ToInt()));
        return ScriptValue();
    });
    strings->AddMethod(QStringLiteral("procedure Clear"), [](ScriptObject& self, ScriptArgList&) {
        Strings(self).List().clear();
        return ScriptValue();
    });
    strings->AddMethod(QStringLiteral("function IndexOf(S: String): Integer"), [](ScriptObject& self, ScriptArgList& args) {
        // case is ignored, as the suite's lists always did
        const QString s = args[0].ToString();
        const QStringList& list = Strings(self).List();
        // Scans from the start, so among duplicates the lowest index wins; -1 means not found.
        for (qsizetype i = 0; i < list.size(); ++i)
            if (list.at(i).compare(s, Qt::CaseInsensitive) == 0)
                return ScriptValue(static_cast<qint64>(i));
        return ScriptValue(-1);
    });
    strings->AddMethod(QStringLiteral("procedure SaveToFile(FileName: String)"), [](ScriptObject& self, ScriptArgList& args) {
        // QSaveFile writes to a temporary file and puts it in place at commit, so a failed save
        // leaves an existing file as it was.
        QSaveFile file(FromStoredPath(args[0].ToString()));
        // The steps run in this order and stop at the first failure. Without commit nothing would
        // reach the target file. The text goes out as UTF-8 with the CR LF breaks that Text gives.
        if (!file.open(QIODevice::WriteOnly) || file.write(Strings(self).Text().toUtf8()) < 0 || !file.commit())
            throw ScriptError(QStringLiteral("'%1' dosyası yazılamadı").arg(args[0].ToString()));
        return ScriptValue();
    });
    strings->AddMethod(QStringLiteral("procedure LoadFromFile(FileName: String)"), [](ScriptObject& self, ScriptArgList& args) {
        QFile file(FromStoredPath(args[0].ToString()));
        if (!file.open(QIODevice::ReadOnly))
            throw ScriptError(QStringLiteral("'%1' dosyası açılamadı").arg(args[0].ToString()));
        // Reached only once the file is open, so a file that cannot be opened leaves the list
        // unchanged. The content replaces the list, it is not added to it.
        Strings(self).SetText(DecodeUtf8OrCp1254(file.readAll()));
        return ScriptValue();
    });
    strings->AddProperty(QStringLiteral("Count"), QStringLiteral("Integer"), [](ScriptObject& self, const ScriptArgList&) {
        return ScriptValue(static_cast<qint64>(Strings(self).List().size()));
    });
    strings->AddIndexedProperty(
        QStringLiteral("Strings"), QStringLiteral("String"), 1,
        [](ScriptObject& self, const ScriptArgList& i) { return ScriptValue(Strings(self).Item(i[0].ToInt())); },
        [](ScriptObject& self, const ScriptArgList& i, const ScriptValue& v) { Strings(self).SetItem(i[0].ToInt(), v.ToString()); },
        true);
    strings->AddProperty(
        QStringLiteral("Text"), QStringLiteral("String"),
        [](ScriptObject& self, const ScriptArgList&) { return ScriptValue(Strings(self).Text()); },
        [](ScriptObject& self, const ScriptArgList&, const ScriptValue& v) { Strings(self).SetText(v.ToString()); });
    strings->AddProperty(
        QStringLiteral("Delimiter"), QStringLiteral("String"),
        [](ScriptObject& self, const ScriptArgList&) { return ScriptValue(QString(Strings(self).delimiter)); },
        [](ScriptObject& self, const ScriptArgList&, const ScriptValue& v) {
            const QString d = v.ToString();
            // Just the first character counts, and an empty text brings back the comma, so there
            // is always a delimiter.
            Strings(self).delimiter = d.isEmpty() ? QLatin1Char(',') : d.at(0);
        });
    strings->AddProperty(
        QStringLiteral("StrictDelimiter"), QStringLiteral("Boolean"),
        [](ScriptObject& self, const ScriptArgList&) { return ScriptValue(Strings(self).strictDelimiter); },
        [](ScriptObject& self, const ScriptArgList&, const ScriptValue& v) { Strings(self).strictDelimiter = v.ToBool(); });
    strings->AddProperty(
        QStringLiteral("DelimitedText"), QStringLiteral("String"),
        [](ScriptObject& self, const ScriptArgList&) { return ScriptValue(Strings(self).DelimitedText()); },
        [](ScriptObject& self, const ScriptArgList&, const ScriptValue& v) { Strings(self).SetDelimitedText(v.ToString()); });
    // Has a getter but no setter. It gives the comma form whatever the list's own settings are:
    // with ";" and strict, "a b" and "c" read as a b;c in DelimitedText and as "a b",c here.
    strings->AddProperty(
        QStringLiteral("CommaText"), QStringLiteral("String"),
        [](ScriptObject& self, const ScriptArgList&) {
            StringsObject& s = Strings(self);
            const QChar d = s.delimiter;
            const bool strict = s.strictDelimiter;
            // DelimitedText works from the object's fields, so they are changed for this one call
            // and put back after it; otherwise reading CommaText would alter later DelimitedText
            // results.
            s.delimiter = QLatin1Char(',');
            s.strictDelimiter = false;
            const QString text = s.DelimitedText();
            s.delimiter = d;
            s.strictDelimiter = strict;
            return ScriptValue(text);
        });

    ScriptClass* list = registry.Add(QStringLiteral("TStringList"), QStringLiteral("TStrings"));
    list->AddConstructor(QStringLiteral("constructor Create"),
                         [list](ScriptArgList&) { return std::make_shared<StringsObject>(list); });
    list->AddMethod(QStringLiteral("procedure Sort"), [](ScriptObject& self, ScriptArgList&) {
        QStringList& l = Strings(self).List();
        // Stable, so items that differ only in case keep their order: b, A, a becomes A, a, b. The
        // comparison goes by character code, not by the locale's alphabet, so "ç" comes after "z".
        std::stable_sort(l.begin(), l.end(), [](const QString& a, const QString& b) {
            return a.compare(b, Qt::CaseInsensitive) < 0;
        });
        return ScriptValue();
    });
}

QueryObject& Query(ScriptObject& o) { return As<QueryObject>(o); }

void RegisterQuery(ScriptClassRegistry& registry)
{
    ScriptClass* field = registry.Add(QStringLiteral("TField"));
    // Captured by value in the handlers below, which are kept and called after this function has
    // ended.
    const auto part = [](ScriptObject& o) -> QueryPartObject& { return As<QueryPartObject>(o); };
    field->AddProperty(QStringLiteral("AsString"), QStringLiteral("String"), [part](ScriptObject& o, const ScriptArgList&) {
        return ScriptValue(part(o).Field().AsString());
    });
    field->AddProperty(QStringLiteral("AsInteger"), QStringLiteral("Integer"), [part](ScriptObject& o, const ScriptArgList&) {
        return ScriptValue(part(o).Field().AsInteger());
    });
    field->AddProperty(QStringLiteral("AsFloat"), QStringLiteral("Double"), [part](ScriptObject& o, const ScriptArgList&) {
        return ScriptValue(part(o).Field().AsFloat());
    });
    // Goes through FromDateTime so that the script gets a date value and not a bare number.
    field->AddProperty(QStringLiteral("AsDateTime"), QStringLiteral("TDateTime"), [part](ScriptObject& o, const ScriptArgList&) {
        return ScriptValue::FromDateTime(part(o).Field().AsDateTime());
    });
    field->AddProperty(QStringLiteral("AsBoolean"), QStringLiteral("Boolean"), [part](ScriptObject& o, const ScriptArgList&) {
        return ScriptValue(part(o).Field().AsBoolean());
    });
    field->AddProperty(QStringLiteral("Value"), QStringLiteral("Variant"), [part](ScriptObject& o, const ScriptArgList&) {
        return ScriptValue::FromVariant(part(o).Field().Value());
    });
    field->AddProperty(QStringLiteral("IsNull"), QStringLiteral("Boolean"), [part](ScriptObject& o, const ScriptArgList&) {
        return ScriptValue(part(o).Field().IsNull());
    });
    field->AddProperty(QStringLiteral("FieldName"), QStringLiteral("String"), [part](ScriptObject& o, const ScriptArgList&) {
        return ScriptValue(part(o).Field().FieldName());
    });

    ScriptClass* param = registry.Add(QStringLiteral("TParam"));
    // Stores the script's value in the query's parameter as ToVariant gives it. The property name
    // plays no part, so assigning through AsInteger does not convert a text to a number.
    const auto setParam = [part](ScriptObject& o, const ScriptArgList&, const ScriptValue& v) {
        part(o).Param() = v.ToVariant();
    };
    const auto getParam = [part](ScriptObject& o, const ScriptArgList&) { return ScriptValue::FromVariant(part(o).Param()); };
    for (const char* name : {"Value", "AsString", "AsInteger", "AsFloat", "AsDateTime"})
        param->AddProperty(QString::fromLatin1(name), QStringLiteral("Variant"), getParam, setParam);

    ScriptClass* query = registry.Add(QStringLiteral("TFDQuery"));
    query->AddConstructor(QStringLiteral("constructor Create(AOwner: TObject = nil)"), [query](ScriptArgList&) {
        // Asked for at each Create and not at registration, so a new query uses the connection
        // that is current at that moment.
        Connection* connection = ScriptDatabase::Current();
        if (!connection)
            throw ScriptError(QStringLiteral("Sorgu için veritabanı bağlantısı yok"));
        return std::make_shared<QueryObject>(query, connection);
    });
    // Needs TStrings to be registered already, hence RegisterStrings before RegisterQuery.
    const ScriptClass* strings = registry.Find(QStringLiteral("TStrings"));
    query->AddProperty(QStringLiteral("SQL"), QStringLiteral("TStrings"), [strings](ScriptObject& o, const ScriptArgList&) {
        // Each read makes a new wrapper, but all of them point to the query's one SQL list, so
        // SQL.Add changes the query itself. The wrapper holds the query object to keep it alive.
        return ScriptValue(std::static_pointer_cast<ScriptObject>(
            std::make_shared<StringsObject>(strings, &Query(o).Query().SQL(), o.shared_from_this())));
    });
    // Takes a plain function pointer, so the lambdas passed to it cannot capture anything. The
    // pointer is copied into the handler and stays valid after registration.
    const auto action = [query](const char* declaration, void (*run)(TQuery&)) {
        query->AddMethod(QString::fromLatin1(declaration), [run](ScriptObject& o, ScriptArgList&) {
            run(Query(o).Query());
            return ScriptValue();
        });
    };
    action("procedure Open", [](TQuery& q) { q.Open(); });
    action("procedure Close", [](TQuery& q) { q.Close(); });
    action("procedure ExecSQL", [](TQuery& q) { q.ExecSQL(); });
    action("procedure First", [](TQuery& q) { q.First(); });
    action("procedure Next", [](TQuery& q) { q.Next(); });
    action("procedure Prior", [](TQuery& q) { q.Prior(); });
    action("procedure Last", [](TQuery& q) { q.Last(); });
    const auto flag = [query](const char* name, bool (*read)(TQuery&)) {
        query->AddProperty(QString::fromLatin1(name), QStringLiteral("Boolean"),
                           [read](ScriptObject& o, const ScriptArgList&) { return ScriptValue(read(Query(o).Query())); });
    };
    flag("Eof", [](TQuery& q) { return q.Eof(); });
    flag("Bof", [](TQuery& q) { return q.Bof(); });
    flag("Active", [](TQuery& q) { return q.Active(); });
    flag("IsEmpty", [](TQuery& q) { return q.IsEmpty(); });
    query->AddProperty(QStringLiteral("RecordCount"), QStringLiteral("Integer"), [](ScriptObject& o, const ScriptArgList&) {
        return ScriptValue(Query(o).Query().RecordCount());
    });
    query->AddProperty(QStringLiteral("FieldCount"), QStringLiteral("Integer"), [](ScriptObject& o, const ScriptArgList&) {
        return ScriptValue(Query(o).Query().FieldCount());
    });
    query->AddMethod(QStringLiteral("function FieldByName(FieldName: String): TField"), [field](ScriptObject& o, ScriptArgList& args) {
        const QString name = args[0].ToString();
        Query(o).Query().FieldByName(name); // raises for a missing field here, at the call
        return ScriptValue(std::static_pointer_cast<ScriptObject>(std::make_shared<QueryPartObject>(
            field, std::static_pointer_cast<QueryObject>(o.shared_from_this()), name)));
    });
    query->AddMethod(QStringLiteral("function ParamByName(ParamName: String): TParam"), [param](ScriptObject& o, ScriptArgList& args) {
        const QString name = args[0].ToString();
        // The result is dropped, as in FieldByName: the lookup is made here so that an error it
        // raises comes at this call and not at a later use of the parameter.
        Query(o).Query().ParamByName(name);
        return ScriptValue(std::static_pointer_cast<ScriptObject>(std::make_shared<QueryPartObject>(
            param, std::static_pointer_cast<QueryObject>(o.shared_from_this()), name)));
    });
}

} // namespace

// Gives C++ code an object a script can handle as its own Exception. The Exception class must
// already be in the global registry.
std::shared_ptr<ScriptObject> MakeExceptionObject(const QString& message)
{
    return std::make_shared<ExceptionObject>(ScriptClassRegistry::Instance().Find(QStringLiteral("Exception")), message);
}

void RegisterControlClasses(ScriptClassRegistry& registry);

void RegisterStandardClasses(ScriptClassRegistry& registry)
{
    // The registry hands out its root class as const, but Free and ClassName have to be added to
    // it to reach the classes derived from it.
    RegisterObject(*const_cast<ScriptClass*>(registry.ObjectClass()));
    RegisterException(registry);
    RegisterStrings(registry);
    RegisterQuery(registry);
    RegisterControlClasses(registry);
}

// For objects of unknown type: null when the object is no string list. The pointer is borrowed,
// and for a query's SQL it is good only until the query is freed.
QStringList* ScriptStringsOf(ScriptObject& object)
{
    auto* strings = dynamic_cast<StringsObject*>(&object);
    return strings ? &strings->List() : nullptr;
}

// Null for an object that is no query, but a query that was freed throws from Query() instead of
// giving null.
TQuery* ScriptQueryOf(ScriptObject& object)
{
    auto* query = dynamic_cast<QueryObject*>(&object);
    return query ? &query->Query() : nullptr;
}

} // namespace zd
