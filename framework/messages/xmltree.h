#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <optional>
#include <utility>

namespace zd {

// An element of a small XML file kept whole in memory: attributes in file order,
// child elements; text between elements is not kept.
struct XmlElement {
    QString name;
    QList<std::pair<QString, QString>> attributes;
    QList<XmlElement> children;

    bool HasAttribute(const QString& attribute) const;
    QString Attribute(const QString& attribute) const;
    void SetAttribute(const QString& attribute, const QString& value);
    const XmlElement* Child(const QString& childName) const;
    XmlElement* Child(const QString& childName);
    XmlElement& EnsureChild(const QString& childName);  // found by name, else appended
};

struct XmlFileContent {
    XmlElement root;
    QString encoding;  // as the file will be written again: "ISO-8859-9", "windows-1254" or "UTF-8"
};

// Decoded as the XML declaration says (ISO-8859-9 and cp1254 through the suite's codec),
// UTF-8 when it says nothing. nullopt and the reason when the file cannot be read.
std::optional<XmlFileContent> ParseXmlFile(const QByteArray& bytes, QString* error = nullptr);

// Indented, with its declaration; a character the encoding cannot hold is written as a
// numeric character reference.
QByteArray WriteXmlFile(const XmlFileContent& content);

// A name that can stand as an element name in the given encoding.
bool IsWritableXmlName(const QString& name, const QString& encoding);

}  // namespace zd
