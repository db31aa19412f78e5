/*
 * Builds filter texts of "|"-separated pairs, turns them into Qt name filters and runs save or
 * open dialogs with them. Both dialog functions end in RunFileDialog, which takes the accept mode
 * and title from them and lets the presenter run the dialog. The caller's fileName is both the
 * proposal and the result, and it changes only when a file was confirmed.
 */
#include "framework/mainwindow/filedialogs.h"

#include "framework/messages/presenter.h"

#include <QFileDialog>
#include <QRegularExpression>

namespace zd {

namespace {

const QString kAllFiles = QStringLiteral("Tüm Dosyalar(*.*)|*.*");

bool RunFileDialog(QWidget* owner, QFileDialog::AcceptMode mode, const QString& title, QString& fileName,
                   const QString& extension, const QString& filterText)
{
    QFileDialog dialog(owner, title);
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(mode);
    // Opening accepts one file that exists; saving must also take a name that does not exist yet.
    dialog.setFileMode(mode == QFileDialog::AcceptOpen ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    // Qt appends this to a typed name that has no suffix; an empty extension appends nothing.
    dialog.setDefaultSuffix(extension);
    dialog.setNameFilters(NameFilters(filterText));
    if (!fileName.isEmpty())
        dialog.selectFile(fileName);
    if (Presenter().RunDialog(dialog) != QDialog::Accepted)
        return false;
    const QStringList chosen = dialog.selectedFiles();
    // A confirmed dialog without a usable name counts as cancelled, so fileName keeps its old
    // value.
    if (chosen.isEmpty() || chosen.first().isEmpty())
        return false;
    fileName = chosen.first();
    return true;
}

}  // namespace

QString FileFilterText(const QString& extension, const QString& description)
{
    if (extension.isEmpty())
        return kAllFiles;
    const QString caption = description.isEmpty() ? extension : description;
    // "xml" without a description gives "xml Dosyaları(*.xml)|*.xml|Tüm Dosyalar(*.*)|*.*".
    return caption + QStringLiteral(" Dosyaları(*.") + extension + QStringLiteral(")|*.") + extension
           + QLatin1Char('|') + kAllFiles;
}

QStringList NameFilters(const QString& filterText)
{
    // Qt reads the patterns from the parentheses, so those already closing the caption are cut
    // before the real ones are added.
    static const QRegularExpression trailingPatterns(QStringLiteral("\\s*\\([^()]*\\)\\s*$"));
    const QStringList parts = filterText.split(QLatin1Char('|'));
    QStringList filters;
    // Steps by pairs; a last caption without a pattern is dropped, and an empty text gives no
    // filters.
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        QString caption = parts[i];
        caption.remove(trailingPatterns);
        QString patterns = parts[i + 1];
        patterns.replace(QLatin1Char(';'), QLatin1Char(' '));
        // "*.*" meant every file where it was written; here it would skip names without a dot.
        if (patterns == QLatin1String("*.*"))
            patterns = QStringLiteral("*");
        // "Tüm Dosyalar(*.*)|*.*" becomes "Tüm Dosyalar(*)".
        filters << caption + QLatin1Char('(') + patterns + QLatin1Char(')');
    }
    return filters;
}

bool RunSaveFileDialog(QWidget* owner, QString& fileName, const QString& extension, const QString& filterText)
{
    return RunFileDialog(owner, QFileDialog::AcceptSave, QStringLiteral("Bilgilerin saklanacağı dosyayı seçin"),
                         fileName, extension, filterText);
}

bool RunOpenFileDialog(QWidget* owner, QString& fileName, const QString& extension, const QString& filterText)
{
    // The fifth argument selects the overload with a title, so this does not call itself.
    return RunOpenFileDialog(owner, QStringLiteral("Bilgilerin okunacağı dosyayı seçin"), fileName, extension, filterText);
}

bool RunOpenFileDialog(QWidget* owner, const QString& title, QString& fileName, const QString& extension,
                       const QString& filterText)
{
    return RunFileDialog(owner, QFileDialog::AcceptOpen, title, fileName, extension, filterText);
}

}  // namespace zd
