#pragma once

#include <QString>
#include <QStringList>

class QWidget;

namespace zd {

// The filter of a file dialog in the form the windows pass it: caption and pattern
// pairs separated by "|". For an extension: description (the extension when empty) +
// " Dosyaları(*.ext)|*.ext|Tüm Dosyalar(*.*)|*.*"; without an extension all files.
QString FileFilterText(const QString& extension, const QString& description);
// The same pairs as the name filters of a Qt file dialog, patterns from the pattern part.
QStringList NameFilters(const QString& filterText);

// A save or open dialog run through the presenter, proposing fileName when one is given;
// true and the chosen file when the user confirmed one. The save dialog asks before it
// lets an existing file be chosen.
bool RunSaveFileDialog(QWidget* owner, QString& fileName, const QString& extension, const QString& filterText);
bool RunOpenFileDialog(QWidget* owner, QString& fileName, const QString& extension, const QString& filterText);
// The open dialog under the window's own title.
bool RunOpenFileDialog(QWidget* owner, const QString& title, QString& fileName, const QString& extension,
                       const QString& filterText);

}  // namespace zd
