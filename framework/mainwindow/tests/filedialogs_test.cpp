/*
 * Checks how a file is chosen, in two steps. First come the filter texts built from extension and
 * description, and their translation into Qt name filters. Then the open and save calls of the
 * form run with a presenter handler in place of the user, which reads the dialog's settings and
 * picks a file.
 */
#include "mainwindowfixture.h"

#include "framework/mainwindow/filedialogs.h"

#include <QDir>
#include <QFile>
#include <QFileDialog>

namespace {

TEST(FileFilterTest, FilterTextsAndTheirNameFilters)
{
    struct Case {
        const char* extension;
        const char* description;
        const char* text;
        QStringList nameFilters;
    };
    // A filter text is a row of label and pattern pairs parted by "|". An empty description is
    // replaced by the extension, as with fr3, and an empty extension leaves only the pair for all
    // files. Its pattern *.* becomes * in the name filter, so that names without a dot match as
    // well.
    const Case cases[] = {
        {"xls", "Excel", "Excel Dosyaları(*.xls)|*.xls|Tüm Dosyalar(*.*)|*.*",
         {QStringLiteral("Excel Dosyaları(*.xls)"), QStringLiteral("Tüm Dosyalar(*)")}},
        {"fr3", "", "fr3 Dosyaları(*.fr3)|*.fr3|Tüm Dosyalar(*.*)|*.*",
         {QStringLiteral("fr3 Dosyaları(*.fr3)"), QStringLiteral("Tüm Dosyalar(*)")}},
        {"", "", "Tüm Dosyalar(*.*)|*.*", {QStringLiteral("Tüm Dosyalar(*)")}},
    };
    for (const Case& c : cases) {
        const QString text = zd::FileFilterText(QString::fromLatin1(c.extension), QString::fromUtf8(c.description));
        EXPECT_EQ(text, QString::fromUtf8(c.text));
        EXPECT_EQ(zd::NameFilters(text), c.nameFilters) << c.text;
    }
    // This label has no pattern in brackets, so the patterns are added to it, with the semicolon
    // turned into the blank that Qt expects between patterns.
    EXPECT_EQ(zd::NameFilters(QStringLiteral("Resimler|*.jpg;*.png")), QStringList{QStringLiteral("Resimler(*.jpg *.png)")});
}

class FileDialogTest : public MainWindowTest {};

TEST_F(FileDialogTest, DialogsRunThroughThePresenter)
{
    struct Case {
        bool save;
        const char* extension;
        const char* filterOrDescription;
        const char* title;
        QStringList nameFilters;
    };
    // Saving passes a description in the third column. Opening passes a ready filter text or
    // nothing: the ready text is taken as it is, without the pair for all files, and an empty one
    // is built from the extension.
    const Case cases[] = {
        {true, "xml", "XML", "Bilgilerin saklanacağı dosyayı seçin",
         {QStringLiteral("XML Dosyaları(*.xml)"), QStringLiteral("Tüm Dosyalar(*)")}},
        {false, "zdt", "", "Bilgilerin okunacağı dosyayı seçin",
         {QStringLiteral("zdt Dosyaları(*.zdt)"), QStringLiteral("Tüm Dosyalar(*)")}},
        {false, "fr3", "Raporlar(*.fr3)|*.fr3", "Bilgilerin okunacağı dosyayı seçin",
         {QStringLiteral("Raporlar(*.fr3)")}},
        {false, "", "", "Bilgilerin okunacağı dosyayı seçin", {QStringLiteral("Tüm Dosyalar(*)")}},
    };
    auto form = MakeForm();
    const QString chosen = pathInProgramFolder(QStringLiteral("secilen.dat"));
    // Creates the file empty, so that the open dialog has an existing one to select.
    QFile(chosen).open(QIODevice::WriteOnly);
    for (const Case& c : cases) {
        QString title;
        QStringList filters;
        QString suffix;
        // Set anew in each round because it captures that round's variables. It copies the
        // settings out while the dialog is alive, as the test has no access to it after the call.
        presenter.OnDialog(QStringLiteral("QFileDialog"), [&](QDialog& dialog) {
            auto& files = static_cast<QFileDialog&>(dialog);
            title = files.windowTitle();
            filters = files.nameFilters();
            suffix = files.defaultSuffix();
            files.selectFile(chosen);
            return int(QDialog::Accepted);
        });
        QString fileName;
        const QString extension = QString::fromLatin1(c.extension);
        const QString second = QString::fromUtf8(c.filterOrDescription);
        const bool ok = c.save ? form->SelectSaveFile(fileName, extension, second)
                               : form->SelectOpenFile(fileName, extension, second);
        EXPECT_TRUE(ok) << c.title;
        EXPECT_EQ(fileName, chosen);
        EXPECT_EQ(title, QString::fromUtf8(c.title));
        EXPECT_EQ(filters, c.nameFilters);
        EXPECT_EQ(suffix, extension);
    }
}

TEST_F(FileDialogTest, CancelledDialogChoosesNothing)
{
    auto form = MakeForm();
    QString fileName = QStringLiteral("önceki.xls");
    // Without a handler the dialog counts as cancelled. The name passed in must then survive both
    // calls, though both dialogs did run.
    EXPECT_FALSE(form->SelectSaveFile(fileName, QStringLiteral("xls"), QStringLiteral("Excel")));
    EXPECT_FALSE(form->SelectOpenFile(fileName, QStringLiteral("xls"), QString()));
    EXPECT_EQ(fileName, QStringLiteral("önceki.xls"));
    EXPECT_EQ(presenter.DialogsRun().size(), 2);
}

}  // namespace
