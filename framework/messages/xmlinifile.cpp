/*
 * Moves texts between the program and a language file kept in memory as an XML tree. TXMLConfig
 * owns the tree and an open flag: when a file cannot be read the flag stays off, string lookups
 * give their defaults and saving refuses to write. TXMLForms matches a window's named objects with
 * entries under FORMS, treating grid rows and header panels apart from objects with plain
 * properties, both when loading and when saving. Changes set a modified flag, and the file is
 * written only while it is set, also on a change of file name and on destruction. LanguageText
 * reads from one registered file and falls back to a small built-in table.
 */
#include "framework/messages/xmlinifile.h"

#include "framework/core/appoptions.h"
#include "framework/core/appservices.h"
#include "framework/core/logfile.h"
#include "framework/messages/glyphs.h"
#include "framework/messages/messages.h"
#include "framework/messages/propertymap.h"
#include "framework/messages/zdcomp.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QVariant>
#include <QWidget>
#include <array>
#include <exception>
#include <optional>

namespace zd {

namespace {

// Names the root of a new document. The root of an existing file is taken as it is, whatever its
// name.
const QString kRootName = QStringLiteral("Zandrel");
const QString kStrings = QStringLiteral("STRINGS");
const QString kForms = QStringLiteral("FORMS");
const QString kCaption = QStringLiteral("CAPTION");
const QString kRemarks = QStringLiteral("REMARKS");
const QString kTextAttribute = QStringLiteral("Text");
const QString kCaptionAttribute = QStringLiteral("Caption");
const QString kHintAttribute = QStringLiteral("Hint");
// The order matters when loading: where Text and Caption lead to the same property, Caption is
// applied later and wins.
const std::array<QString, 3> kComponentAttributes{kTextAttribute, kCaptionAttribute, kHintAttribute};

void LogProblem(const QString& text)
{
    ProgramLog().Add(QStringLiteral("Hata: "), QStringLiteral("Dil dosyası: ") + text);
}

// The components of a window: every named object it holds, the toolkit's own inner
// widgets left out.
QList<QObject*> Components(QWidget& form)
{
    QList<QObject*> components;
    // The search goes through all levels below the window. Entries are found by object name, so
    // objects that share a name share one entry: loading gives them the same texts, and saving
    // keeps the last value written.
    for (QObject* object : form.findChildren<QObject*>()) {
        if (!object->objectName().isEmpty() && !object->objectName().startsWith(QLatin1String("qt_")))
            components.append(object);
    }
    return components;
}

// A row is recognised by carrying the row caption property, whatever its class.
bool IsGridRow(const QObject& object)
{
    return HasProperty(object, kRowCaptionProperty);
}

// Compares the exact class, which makes the cast valid. An object of a class derived from TPanelEx
// gives nullptr and is handled through the plain attributes.
TPanelEx* HeaderPanel(QObject& object)
{
    return object.metaObject() == &TPanelEx::staticMetaObject ? static_cast<TPanelEx*>(&object) : nullptr;
}

// Edit boxes keep their content: no Text goes into or out of them.
bool NamesAnEdit(const QString& name)
{
    // A plain substring test without regard to case, so "edtName" does not match but "NameEdit"
    // does, and so does "lblCredit". QString's upper-casing ignores the locale, so a Turkish
    // system does not turn i into a dotted capital here.
    return name.toUpper().contains(QLatin1String("EDIT"));
}

// Qt's setProperty returns false for a dynamic property even though it stored the value, hence the
// second test. False is left for a declared property that did not take the value.
bool SetComponentProperty(QObject& object, const QByteArray& property, const QString& value)
{
    return object.setProperty(property.constData(), value) || object.dynamicPropertyNames().contains(property);
}

// QVariant would turn numbers and flags into text as well; this test keeps them out of the
// language file. A property that does not exist gives an invalid variant and is refused too.
bool IsStringLike(const QVariant& value)
{
    switch (value.typeId()) {
    case QMetaType::QString:
    case QMetaType::QByteArray:
    case QMetaType::QChar:
        return true;
    default:
        return false;
    }
}

// The property's text; nullopt when it is not a text or could not be read (then the
// user is told which component it was).
std::optional<QString> ReadTextProperty(const QObject& object, const QByteArray& property)
{
    try {
        const QVariant value = object.property(property.constData());
        if (!IsStringLike(value))
            return std::nullopt;
        return value.toString();
    } catch (const std::exception& error) {
        ShowMessageBox(object.objectName(), QStringLiteral("Dil Dosyasına Yazılamadı"), glyph::kWarning,
                       QString::fromLocal8Bit(error.what()));
        return std::nullopt;
    }
}

// Counterpart of the writing loop in SaveForm; both must agree on which attributes belong to which
// kind of object. Presence of an attribute is tested, not its content, so an empty one clears the
// text, while a missing one leaves the component as it is.
void ApplyComponent(const QWidget& form, QObject& object, const XmlElement& element)
{
    if (IsGridRow(object)) {
        if (element.HasAttribute(kCaption))
            SetComponentProperty(object, kRowCaptionProperty, element.Attribute(kCaption));
        return;
    }
    if (TPanelEx* panel = HeaderPanel(object)) {
        if (element.HasAttribute(kCaption))
            panel->SetHeader(element.Attribute(kCaption));
        if (element.HasAttribute(kRemarks))
            panel->SetRemark(element.Attribute(kRemarks));
        return;
    }
    for (const QString& attribute : kComponentAttributes) {
        if (!element.HasAttribute(attribute) || (attribute == kTextAttribute && NamesAnEdit(object.objectName())))
            continue;
        const QByteArray property = QtPropertyName(object, attribute);
        // A name the component does not answer to must not keep the window from showing.
        if (property.isEmpty() || !SetComponentProperty(object, property, element.Attribute(attribute)))
            LogProblem(QStringLiteral("%1.%2 bileşeninin %3 özelliği yok")
                           .arg(form.objectName(), object.objectName(), attribute));
    }
}

struct DefaultText {
    const char* key;
    const char* text;
};

// Last resort for LanguageText. Keys are compared exactly, and the texts are read as UTF-8.
const DefaultText kDefaultTexts[] = {
    {"ANAFORMOLUSUYOR", "Anaform Oluşturuluyor"},
    {"DANISMA", "Danışma"},
    {"EVET", "Evet"},
    {"HAYIR", "Hayır"},
    {"KUCUKRESIMLEROKUNUYOR", "Küçük Resimler Yükleniyor"},
    {"KULLANICIOKUNUYOR", "Kullanıcı Bilgileri Alınıyor"},
    {"PROGRAMSON", "Program Sonlanacaktır"},
    {"PROGRAMSON2", "Çalışmanız sona erecek.\r\n\r\nEmin misiniz?"},
    {"PROGRAMSTART", "Program Başlatılıyor"},
};

// Borrowed, not owned: the registered object must outlive its use here, or be replaced through
// SetLanguageStrings before it is destroyed.
const TXMLConfig* g_languageStrings = nullptr;

}  // namespace

// --- TXMLConfig -------------------------------------------------------------------

TXMLConfig::TXMLConfig() = default;

// An empty name equals the initial one, so nothing is opened. A file that cannot be read is logged
// and does not throw; IsOpen tells the difference.
TXMLConfig::TXMLConfig(const QString& fileName)
{
    SetFileName(fileName);
}

TXMLConfig::~TXMLConfig()
{
    Save();
}

void TXMLConfig::SetFileName(const QString& fileName)
{
    if (fileName == FFileName)
        return;
    // Has to come before the name changes, because Save writes to the path in FFileName.
    Save();  // changes to the old file are not lost
    FFileName = fileName;
    FModified = false;
    Open();
}

void TXMLConfig::Open()
{
    // Closed and empty until a step below succeeds, so a failed read leaves nothing of the
    // previous document behind.
    m_open = false;
    m_content = XmlFileContent{};
    if (FFileName.isEmpty())
        return;
    // A missing file counts as open with an empty root; otherwise Save would refuse and the first
    // language file could not be created.
    if (!QFileInfo::exists(FFileName)) {
        m_content.root.name = kRootName;
        m_content.encoding = QStringLiteral("ISO-8859-9");
        m_open = true;
        return;
    }
    QFile file(FFileName);
    // Returning with the document closed is what protects an unreadable file: Save does not write
    // while m_open is false.
    if (!file.open(QIODevice::ReadOnly)) {
        LogProblem(FFileName + QStringLiteral(" okunamadı: ") + file.errorString());
        return;
    }
    QString error;
    std::optional<XmlFileContent> content = ParseXmlFile(file.readAll(), &error);
    if (!content) {
        LogProblem(FFileName + QStringLiteral(" okunamadı: ") + error);
        return;
    }
    m_content = std::move(*content);
    m_open = true;
}

// Gives a file that failed earlier another chance, for instance when it was locked at start-up.
// LoadString is const and does not try again.
bool TXMLConfig::EnsureOpen()
{
    if (!m_open && !FFileName.isEmpty())
        Open();
    return m_open;
}

// The default stands for a missing entry or a missing Text attribute; an attribute that is present
// but empty is returned as an empty text.
QString TXMLConfig::LoadString(const QString& name, const QString& def) const
{
    if (FFileName.isEmpty() || !m_open)
        return def;
    const XmlElement* strings = Root().Child(kStrings);
    const XmlElement* element = strings ? strings->Child(name) : nullptr;
    if (!element || !element->HasAttribute(kTextAttribute))
        return def;
    return element->Attribute(kTextAttribute);
}

// Nothing to write counts as success. The modified flag is cleared only after the commit, so a
// failed save can be repeated.
bool TXMLConfig::Save()
{
    if (!FModified)
        return true;
    if (FFileName.isEmpty() || !m_open)
        return false;
    const QFileInfo info(FFileName);
    QDir().mkpath(info.absolutePath());
    if (FBackup && info.exists()) {
        const QString backup = FFileName + QStringLiteral(".bak");
        // QFile::copy does not overwrite, so the former backup has to go first. If the copy then
        // fails, the language file is left unwritten.
        QFile::remove(backup);
        if (!QFile::copy(FFileName, backup)) {
            LogProblem(backup + QStringLiteral(" yedeği alınamadı; dosya yazılmadı"));
            return false;
        }
    }
    // QSaveFile writes to a temporary file and puts it in place on commit, so a failure midway
    // leaves the old language file whole.
    QSaveFile file(FFileName);
    if (!file.open(QIODevice::WriteOnly) || file.write(WriteXmlFile(m_content)) < 0 || !file.commit()) {
        LogProblem(FFileName + QStringLiteral(" yazılamadı: ") + file.errorString());
        return false;
    }
    FModified = false;
    return true;
}

// --- TXMLForms --------------------------------------------------------------------

void TXMLForms::LoadForm(QWidget& form)
{
    if (!EnsureOpen())
        return;
    const XmlElement* forms = Root().Child(kForms);
    const XmlElement* entry = forms ? forms->Child(form.objectName()) : nullptr;
    if (!entry)
        return;
    if (entry->HasAttribute(kCaption))
        form.setWindowTitle(entry->Attribute(kCaption));
    for (QObject* object : Components(form)) {
        // Objects without an entry keep the texts they were built with.
        if (const XmlElement* element = entry->Child(object->objectName()))
            ApplyComponent(form, *object, *element);
    }
}

void TXMLForms::SaveForm(QWidget& form)
{
    // The object name becomes an element name, so a window without a name, or with one XML does
    // not allow, is not saved.
    if (!EnsureOpen() || !IsWritableXmlName(form.objectName(), Encoding()))
        return;
    // The reference stays valid through the loop because children are added below this entry, not
    // beside it in FORMS.
    XmlElement& entry = Root().EnsureChild(kForms).EnsureChild(form.objectName());
    entry.SetAttribute(kCaption, form.windowTitle());
    for (QObject* object : Components(form)) {
        const QString name = object->objectName();
        if (!IsWritableXmlName(name, Encoding()))
            continue;
        if (IsGridRow(*object)) {
            entry.EnsureChild(name).SetAttribute(kCaption, object->property(kRowCaptionProperty).toString());
            continue;
        }
        if (TPanelEx* panel = HeaderPanel(*object)) {
            XmlElement& element = entry.EnsureChild(name);
            element.SetAttribute(kCaption, panel->Header());
            element.SetAttribute(kRemarks, panel->Remark());
            continue;
        }
        // This tests the class, so a QLineEdit is skipped whole, its hint included. The object
        // name test below drops just the Text attribute.
        if (NamesAnEdit(QString::fromLatin1(object->metaObject()->className())))
            continue;
        const QByteArray captionProperty = QtPropertyName(*object, kCaptionAttribute);
        for (const QString& attribute : kComponentAttributes) {
            const QByteArray property = QtPropertyName(*object, attribute);
            if (property.isEmpty())
                continue;
            // Text and Caption are the same property on most Qt widgets: written once.
            if (attribute == kTextAttribute && (NamesAnEdit(name) || property == captionProperty))
                continue;
            const std::optional<QString> value = ReadTextProperty(*object, property);
            // An empty value writes nothing, and an attribute from an earlier save then stays in
            // the file.
            if (value && !value->isEmpty())
                entry.EnsureChild(name).SetAttribute(attribute, *value);
        }
    }
    // Save does nothing without this mark, since setting attributes in the tree does not raise it.
    MarkModified();
    Save();
}

void TXMLForms::SaveFormIfAsked(QWidget& form)
{
    if (SaveFormTextsOption())
        SaveForm(form);
}

bool SaveFormTextsOption()
{
    return App().options
           && App().options->ReaderWriter()->ReadBool(QStringLiteral("GENEL"), QStringLiteral("FORMSAKLA"), false);
}

void SetLanguageStrings(const TXMLConfig* strings)
{
    g_languageStrings = strings;
}

// The built-in text is handed to LoadString as its default. With no file registered, "EVET" gives
// "Evet"; a key found in neither place gives an empty text.
QString LanguageText(const QString& key)
{
    QString builtIn;
    for (const DefaultText& row : kDefaultTexts) {
        if (key == QLatin1String(row.key)) {
            builtIn = QString::fromUtf8(row.text);
            break;
        }
    }
    return g_languageStrings ? g_languageStrings->LoadString(key, builtIn) : builtIn;
}

}  // namespace zd
