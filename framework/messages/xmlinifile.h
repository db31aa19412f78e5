#pragma once

#include "framework/messages/xmltree.h"

#include <QString>

class QObject;
class QWidget;

namespace zd {

// A language file (XML, folder LANG of the program folder, extension ".lng") and its
// STRINGS section: texts by key. A missing file starts as an empty document and is
// written only when something is saved into it; a file that cannot be read gives the
// built-in texts and is never overwritten.
class TXMLConfig {
public:
    TXMLConfig();  // no file: every text is the built-in one
    explicit TXMLConfig(const QString& fileName);
    virtual ~TXMLConfig();  // saves unsaved changes

    TXMLConfig(const TXMLConfig&) = delete;
    TXMLConfig& operator=(const TXMLConfig&) = delete;

    const QString& FileName() const { return FFileName; }
    // Another name closes the document and opens that file; the same name does nothing.
    void SetFileName(const QString& fileName);

    bool Backup() const { return FBackup; }
    void SetBackup(bool backup) { FBackup = backup; }
    bool Modified() const { return FModified; }
    bool IsOpen() const { return m_open; }

    QString LoadString(const QString& name, const QString& def) const;

    // Writes the file when modified, after copying the old one to the name + ".bak";
    // false when it could not be written.
    bool Save();

protected:
    // Opens the file when a name is set and the document is closed; true when open.
    bool EnsureOpen();
    XmlElement& Root() { return m_content.root; }
    const XmlElement& Root() const { return m_content.root; }
    const QString& Encoding() const { return m_content.encoding; }
    void MarkModified() { FModified = true; }

private:
    void Open();

    bool FBackup = true;
    QString FFileName;
    bool FModified = false;
    bool m_open = false;
    XmlFileContent m_content;
};

// The FORMS section: the captions of every window by window and component name.
class TXMLForms : public TXMLConfig {
public:
    using TXMLConfig::TXMLConfig;

    // Applies the window's entry to the window and the components it holds.
    void LoadForm(QWidget& form);
    // Writes the window's captions into the file and saves it at once.
    void SaveForm(QWidget& form);
    // SaveForm when [GENEL] FORMSAKLA of the options is on.
    void SaveFormIfAsked(QWidget& form);
};

// [GENEL] FORMSAKLA of the options (off when there are none).
bool SaveFormTextsOption();

// The language file the program's texts come from; nullptr for the built-in texts.
// The caller keeps ownership.
void SetLanguageStrings(const TXMLConfig* strings);
// The text of a key the program reads from STRINGS, its built-in text when absent.
QString LanguageText(const QString& key);

}  // namespace zd
