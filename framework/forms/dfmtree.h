#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <stdexcept>

namespace zd {

// A form definition that cannot be read; the message is the reader's own.
class EFormReadError : public std::runtime_error {
public:
    explicit EFormReadError(const QString& message) : std::runtime_error(message.toStdString()), m_message(message) {}
    const QString& Message() const { return m_message; }

private:
    QString m_message;
};

struct DfmProperty;

// A property value of a form definition, the same whether it was read from text or binary.
struct DfmValue {
    enum Kind { Null, Integer, Float, String, Ident, Boolean, Set, List, Collection, Binary };
    Kind kind = Null;
    qint64 integer = 0;
    double number = 0;
    bool boolean = false;
    QString text;                          // String and Ident
    QStringList set;
    QList<DfmValue> list;
    QList<QList<DfmProperty>> items;       // Collection: the properties of each item
    QByteArray binary;
};

struct DfmProperty {
    QString name;  // dotted for a nested property ("Font.Name")
    DfmValue value;
};

struct DfmObject {
    QString className;
    QString name;
    bool inherited = false;
    bool inlined = false;
    int childPos = -1;
    QList<DfmProperty> properties;
    QList<DfmObject> children;
};

// The text form: objects, inherited and inline objects, and every kind of value. Text is
// cp1254 unless it starts with a UTF-8 byte-order mark.
DfmObject ParseTextForm(const QByteArray& text);
// The binary form from its signature "TPF0" on.
DfmObject ParseBinaryForm(const QByteArray& data);

// The definition inside a form file: a binary one after its resource header is skipped, a
// text one parsed. Raises "Invalid stream format" for a binary file without a resource
// header and "Unsupported resource format" for anything else.
DfmObject ParseFormFile(const QByteArray& content);

}  // namespace zd
