/*
 * Checks the XML language file from both sides: reading program strings and window captions from
 * it, and writing the captions of a window back. TXMLConfig looks strings up with a built-in
 * fallback, and TXMLForms also matches elements to widgets by object name. Most tests put exact
 * bytes on disk, load or save a sample window, then compare the file, its .bak copy and the
 * widgets. The log, the options and the language strings are reached through global pointers,
 * which the fixture sets and clears around each test.
 */
#include "framework/core/appoptions.h"
#include "framework/core/appservices.h"
#include "framework/core/logfile.h"
#include "framework/messages/propertymap.h"
#include "framework/messages/xmlinifile.h"
#include "framework/messages/xmltree.h"
#include "framework/messages/zdcomp.h"
#include "platform/text/codepage.h"
#include "platform/text/inifile.h"
#include "testsupport/programfolderfixture.h"
#include "testsupport/scriptedpresenter.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <gtest/gtest.h>
#include <memory>
#include <stdexcept>

namespace {

// A component whose text cannot be read, as a data-bound control's can fail.
class FailingLabel : public QWidget {
    Q_OBJECT
    Q_PROPERTY(QString text READ text)

public:
    using QWidget::QWidget;
    // Reached through the meta-object when the property is read by name, so the exception comes
    // out of a generic property read. Q_OBJECT in a source file is also why the .moc file is
    // included at the end.
    QString text() const { throw std::runtime_error("veri okunamadı"); }
};

class LanguageFileTest : public ProgramFolderTest {
protected:
    void SetUp() override
    {
        ProgramFolderTest::SetUp();
        log = std::make_unique<zd::TLogFile>(pathInProgramFolder(QStringLiteral("test.log")));
        // Only a raw pointer is handed over; the fixture keeps ownership and must clear it before
        // the log is destroyed.
        zd::App().log = log.get();
        langFile = pathInProgramFolder(QStringLiteral("LANG/Turkce.lng"));
        // Creates the folder but not the file, so a test that writes nothing starts without a
        // language file.
        QDir().mkpath(QFileInfo(langFile).absolutePath());
    }

    // Tests pass the address of a local TXMLConfig to SetLanguageStrings, and that object is gone
    // by now. The pointers are cleared here, before the fixture destroys its log and options.
    void TearDown() override
    {
        zd::App().log = nullptr;
        zd::App().options = nullptr;
        zd::SetLanguageStrings(nullptr);
        ProgramFolderTest::TearDown();
    }

    void WriteFile(const QString& path, const QByteArray& bytes)
    {
        QFile file(path);
        // An ASSERT in a helper returns only from the helper, so the calling test goes on after a
        // failure.
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(bytes);
    }

    // A missing file reads as empty, so comparing with non-empty bytes also proves that the file
    // exists.
    static QByteArray ReadFile(const QString& path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    void UseFormSaving(bool on)
    {
        const QString file = pathInProgramFolder(QStringLiteral("Zandrel.Dat"));
        // The temporary IniFile is gone at the end of this statement, before the options are
        // pointed at the same file.
        zd::IniFile(file).WriteBool(QStringLiteral("GENEL"), QStringLiteral("FORMSAKLA"), on);
        options = std::make_unique<zd::TAppOptions>(zd::scIniFile);
        options->SetValue(file);
        zd::App().options = options.get();
    }

    // A window as the suite names its widgets.
    struct Form {
        // Parent of the widgets below and owner of them all. The raw pointers are valid only as
        // long as this window, and nothing else may delete them.
        QWidget window;
        QLabel* label;
        QGroupBox* group;
        QPushButton* button;
        QLineEdit* edit;
        zd::TPanelEx* header;
        QObject* row;
        QWidget* plain;

        Form()
        {
            // The object names are the keys: they must equal the element names in the language
            // files of these tests.
            window.setObjectName(QStringLiteral("TStokForm"));
            window.setWindowTitle(QStringLiteral("Stok Kartı"));
            label = new QLabel(QStringLiteral("Kodu"), &window);
            label->setObjectName(QStringLiteral("lblKod"));
            group = new QGroupBox(QStringLiteral("Genel"), &window);
            group->setObjectName(QStringLiteral("grpGenel"));
            button = new QPushButton(QStringLiteral("Kaydet"), &window);
            button->setObjectName(QStringLiteral("cmdOK"));
            button->setToolTip(QStringLiteral("Kartı kaydeder"));
            edit = new QLineEdit(QStringLiteral("STK-001"), &window);
            edit->setObjectName(QStringLiteral("uKodEdit"));
            header = new zd::TPanelEx(&window);
            header->setObjectName(QStringLiteral("PanelEx1"));
            header->SetHeader(QStringLiteral("Birim Detayları"));
            header->SetRemark(QStringLiteral("Stok Birim Detaylarını Girin"));
            // A plain QObject and not a widget. Its caption lives in a dynamic property, so it is
            // found only if the search covers all child objects.
            row = new QObject(&window);
            row->setObjectName(QStringLiteral("rowFiyat"));
            row->setProperty(zd::kRowCaptionProperty, QStringLiteral("Fiyat"));
            // Has no text property, which makes it the case where a Text attribute cannot be
            // applied.
            plain = new QWidget(&window);
            plain->setObjectName(QStringLiteral("pnlAlt"));
        }
    };

    std::unique_ptr<zd::TLogFile> log;
    std::unique_ptr<zd::TAppOptions> options;
    QString langFile;
};

TEST_F(LanguageFileTest, TextsComeFromStringsWithTheBuiltInTextWhenAbsent)
{
    WriteFile(langFile, "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                        "<Baska><STRINGS><DANISMA Text=\"Soru\"/><EVET/></STRINGS></Baska>\n");
    zd::TXMLConfig strings(langFile);
    zd::SetLanguageStrings(&strings);
    EXPECT_EQ(zd::LanguageText("DANISMA"), "Soru");              // another root name is still read
    EXPECT_EQ(zd::LanguageText("EVET"), "Evet");                 // no Text attribute
    EXPECT_EQ(zd::LanguageText("PROGRAMSTART"), "Program Başlatılıyor");
    EXPECT_EQ(strings.LoadString("YOK", "varsayılan"), "varsayılan");

    // Built without a path, so there is nothing to look up and the built-in text must come back.
    zd::TXMLConfig none;
    zd::SetLanguageStrings(&none);
    EXPECT_EQ(zd::LanguageText("PROGRAMSON2"), "Çalışmanız sona erecek.\r\n\r\nEmin misiniz?");
}

TEST_F(LanguageFileTest, MissingFileIsNotWrittenUntilSomethingIsSaved)
{
    {
        // The inner block ends the object's life before the check below, so a write from its
        // destructor would be noticed too.
        zd::TXMLConfig strings(langFile);
        EXPECT_TRUE(strings.IsOpen());
        EXPECT_EQ(strings.LoadString("EVET", "Evet"), "Evet");
    }
    EXPECT_FALSE(QFile::exists(langFile));
}

TEST_F(LanguageFileTest, CaptionsHintsAndTextsAreAppliedByName)
{
    // The attribute depends on the kind of component: CAPTION for the window, header panel and
    // row, Caption for the label and group box, Text for the button. Hint goes with the label, the
    // button, the edit and the plain widget.
    WriteFile(langFile,
              "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Zandrel><FORMS>"
              "<TStokForm CAPTION=\"Stock Card\">"
              "<lblKod Caption=\"Code\" Hint=\"The code\"/>"
              "<grpGenel Caption=\"General\"/>"
              "<cmdOK Text=\"Save\" Hint=\"Saves the card\"/>"
              "<uKodEdit Text=\"XXX\" Hint=\"Stock code\"/>"
              "<PanelEx1 CAPTION=\"Unit Details\" REMARKS=\"Enter the unit\"/>"
              "<rowFiyat CAPTION=\"Price\"/>"
              "<pnlAlt Text=\"nothing to hold it\" Hint=\"Bottom\"/>"
              "</TStokForm></FORMS></Zandrel>\n");
    Form form;
    zd::TXMLForms forms(langFile);
    forms.LoadForm(form.window);

    EXPECT_EQ(form.window.windowTitle(), "Stock Card");
    EXPECT_EQ(form.label->text(), "Code");
    EXPECT_EQ(form.label->toolTip(), "The code");
    EXPECT_EQ(form.group->title(), "General");
    EXPECT_EQ(form.button->text(), "Save");
    EXPECT_EQ(form.button->toolTip(), "Saves the card");
    EXPECT_EQ(form.edit->text(), "STK-001");  // an edit keeps its content
    EXPECT_EQ(form.edit->toolTip(), "Stock code");
    EXPECT_EQ(form.header->Header(), "Unit Details");
    EXPECT_EQ(form.header->Remark(), "Enter the unit");
    EXPECT_EQ(form.row->property(zd::kRowCaptionProperty).toString(), "Price");
    // A property the widget does not have is skipped and logged; the rest still applies.
    EXPECT_EQ(form.plain->toolTip(), "Bottom");
    // Exactly one entry: the Text of pnlAlt is reported, while the Text given for the edit is
    // passed over without a message.
    ASSERT_EQ(log->Entries().size(), 1);
    EXPECT_TRUE(log->Entries().last().text.contains("TStokForm.pnlAlt")) << log->Entries().last().text.toStdString();
    // Applying captions to a window must not mark the document as changed.
    EXPECT_FALSE(forms.Modified());
}

TEST_F(LanguageFileTest, WithFormSavingOffTheFileIsNeverWritten)
{
    UseFormSaving(false);
    // Compared byte for byte below, so even a rewrite with the same meaning would fail the test.
    const QByteArray original = "<?xml version=\"1.0\" encoding=\"ISO-8859-9\"?>\n<Zandrel/>\n";
    WriteFile(langFile, original);
    {
        Form form;
        zd::TXMLForms forms(langFile);
        forms.LoadForm(form.window);
        forms.SaveFormIfAsked(form.window);
        forms.SaveFormIfAsked(form.window);
    }
    EXPECT_EQ(ReadFile(langFile), original);
    EXPECT_FALSE(QFile::exists(langFile + ".bak"));
}

TEST_F(LanguageFileTest, WithFormSavingOnCaptionsAreWrittenBackOncePerComponent)
{
    UseFormSaving(true);
    zd::TXMLForms forms(langFile);
    Form form;
    forms.SaveFormIfAsked(form.window);
    // Read while forms is still alive, so the save itself must have written the file.
    const QByteArray first = ReadFile(langFile);
    ASSERT_FALSE(first.isEmpty());
    EXPECT_FALSE(QFile::exists(langFile + ".bak"));  // nothing to keep the first time

    form.label->setText(QStringLiteral("Stok Kodu"));
    forms.SaveFormIfAsked(form.window);
    // The copy holds the state just before the latest save, here the file with the old label text.
    EXPECT_EQ(ReadFile(langFile + ".bak"), first);

    const QString saved = zd::DecodeText(ReadFile(langFile), zd::CodePage::Iso8859_9);
    // A second save updates the existing element instead of adding another. The trailing space
    // keeps longer names from being counted.
    EXPECT_EQ(saved.count("<TStokForm "), 1);
    EXPECT_EQ(saved.count("<lblKod "), 1);
    EXPECT_TRUE(saved.contains("Caption=\"Stok Kodu\""));
    EXPECT_FALSE(saved.contains("STK-001"));        // nothing of an edit's content
    EXPECT_TRUE(saved.contains("REMARKS=\"Stok Birim Detaylarını Girin\""));

    // Read back into a fresh window.
    Form other;
    // A separate object reads the file from disk, so the captions cannot come from what the first
    // one holds in memory.
    zd::TXMLForms reread(langFile);
    reread.LoadForm(other.window);
    EXPECT_EQ(other.label->text(), "Stok Kodu");
    EXPECT_EQ(other.button->toolTip(), "Kartı kaydeder");
    EXPECT_EQ(other.group->title(), "Genel");
    EXPECT_EQ(other.row->property(zd::kRowCaptionProperty).toString(), "Fiyat");
}

TEST_F(LanguageFileTest, Iso8859_9FileKeepsTurkishLettersAndIsNotRewrittenUnmodified)
{
    const QString layout = QStringLiteral(
        "<?xml version=\"1.0\" encoding=\"ISO-8859-9\"?>\n"
        "<Zandrel>\n"
        "  <STRINGS>\n"
        "    <DANISMA Text=\"Danışma ğ İ\"/>\n"
        "  </STRINGS>\n"
        "  <FORMS>\n"
        "    <TStokForm CAPTION=\"Şirket Ğüzel İş\"/>\n"
        "  </FORMS>\n"
        "</Zandrel>\n");
    // In this encoding each Turkish letter is a single byte, so reading the file as UTF-8 would
    // not give these texts.
    const QByteArray bytes = zd::EncodeText(layout, zd::CodePage::Iso8859_9);
    ASSERT_TRUE(bytes.contains('\xFE'));  // ş
    WriteFile(langFile, bytes);
    {
        zd::TXMLForms forms(langFile);
        EXPECT_EQ(forms.LoadString("DANISMA", ""), "Danışma ğ İ");
        Form form;
        forms.LoadForm(form.window);
        EXPECT_EQ(form.window.windowTitle(), "Şirket Ğüzel İş");
    }
    // Only loads took place, so the bytes must be unchanged and no copy may have been made.
    EXPECT_EQ(ReadFile(langFile), bytes);
    EXPECT_FALSE(QFile::exists(langFile + ".bak"));

    {
        zd::TXMLForms forms(langFile);
        Form form;
        form.window.setWindowTitle(QStringLiteral("Şirket Ğüzel İş 2"));
        // Writes without asking for the form-saving option, which this test never sets. The change
        // must keep the declared encoding and the strings that have nothing to do with the window.
        forms.SaveForm(form.window);
    }
    const QByteArray saved = ReadFile(langFile);
    EXPECT_TRUE(saved.startsWith("<?xml version=\"1.0\" encoding=\"ISO-8859-9\"?>"));
    const QString text = zd::DecodeText(saved, zd::CodePage::Iso8859_9);
    EXPECT_TRUE(text.contains("CAPTION=\"Şirket Ğüzel İş 2\""));
    EXPECT_TRUE(text.contains("Text=\"Danışma ğ İ\""));
    EXPECT_EQ(ReadFile(langFile + ".bak"), bytes);
}

TEST_F(LanguageFileTest, CharactersOutsideTheCodePageSurviveAsCharacterReferences)
{
    // ISO-8859-9 holds ş but not the other three signs, so those have to be written as numeric
    // references.
    const QString caption = QStringLiteral("Fiyat € Ω 😀 ş");
    {
        zd::TXMLForms forms(langFile);
        Form form;
        form.window.setWindowTitle(caption);
        forms.SaveForm(form.window);
    }
    const QByteArray saved = ReadFile(langFile);
    EXPECT_TRUE(saved.contains("&#8364;"));
    // The emoji is two UTF-16 units in a QString but one code point, U+1F600 or 128512. Two
    // references for the halves would not be valid XML.
    EXPECT_TRUE(saved.contains("&#128512;"));
    zd::TXMLForms forms(langFile);
    Form form;
    forms.LoadForm(form.window);
    EXPECT_EQ(form.window.windowTitle(), caption);
}

TEST_F(LanguageFileTest, FilesAreReadInTheEncodingTheyDeclare)
{
    struct Case {
        const char* name;
        QByteArray bytes;
        QByteArray writtenDeclaration;
    };
    // These letters have the same bytes in ISO-8859-9 and windows-1254 but different ones in
    // UTF-8.
    const QString body = QStringLiteral("<Zandrel><STRINGS><DANISMA Text=\"Şık İğne\"/></STRINGS></Zandrel>\n");
    // The third field is the declaration expected after a save. A file without one is taken as
    // UTF-8 and gets it written out, and the alias latin5 is replaced by the standard name, while
    // windows-1254 stays as declared.
    const Case cases[] = {
        {"UTF-8", "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n" + body.toUtf8(), "encoding=\"UTF-8\""},
        {"no declaration", body.toUtf8(), "encoding=\"UTF-8\""},
        {"UTF-8 with byte-order mark", "\xEF\xBB\xBF<?xml version=\"1.0\"?>\n" + body.toUtf8(), "encoding=\"UTF-8\""},
        {"latin5 alias", "<?xml version='1.0' encoding='latin5'?>\n" + zd::EncodeText(body, zd::CodePage::Iso8859_9),
         "encoding=\"ISO-8859-9\""},
        {"cp1254", "<?xml version=\"1.0\" encoding=\"windows-1254\"?>\n" + zd::EncodeText(body, zd::CodePage::Cp1254),
         "encoding=\"windows-1254\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WriteFile(langFile, c.bytes);
        zd::TXMLForms forms(langFile);
        EXPECT_EQ(forms.LoadString("DANISMA", ""), "Şık İğne");
        Form form;
        // The form is not in the file yet, so saving it forces a rewrite and with it a new
        // declaration.
        forms.SaveForm(form.window);
        EXPECT_TRUE(ReadFile(langFile).contains(c.writtenDeclaration));
        zd::TXMLConfig reread(langFile);
        EXPECT_EQ(reread.LoadString("DANISMA", ""), "Şık İğne");
    }
}

TEST_F(LanguageFileTest, UnreadableFileGivesBuiltInTextsAndIsNeverOverwritten)
{
    // DANISMA and STRINGS are never closed. The entry stands before the error, yet the built-in
    // text is expected: a file that fails to parse is dropped as a whole.
    const QByteArray broken = "<?xml version=\"1.0\"?>\n<Zandrel><STRINGS><DANISMA Text=\"Soru\"></Zandrel>";
    WriteFile(langFile, broken);
    {
        zd::TXMLForms forms(langFile);
        EXPECT_EQ(forms.LoadString("DANISMA", "Danışma"), "Danışma");
        Form form;
        forms.LoadForm(form.window);
        forms.SaveForm(form.window);
    }
    // Saving must leave such a file alone, or whatever texts it still holds would be lost.
    EXPECT_EQ(ReadFile(langFile), broken);
    EXPECT_FALSE(log->Entries().isEmpty());
}

TEST_F(LanguageFileTest, FilesThatReachOutsideOrNestWithoutEndGiveBuiltInTexts)
{
    // Well formed, with each of the 100000 elements closed again, so only the depth can be the
    // reason for turning it down.
    const QByteArray deep = QByteArray("<a>").repeated(100000) + QByteArray("</a>").repeated(100000);
    // In the second case each entity repeats the one before ten times: a gives 10 characters, b
    // 100, c 1000, d 10000 and e 100000, so the attribute would grow to 1000000. In the third the
    // string stands before the deep part and must still not be used.
    const struct {
        const char* name;
        QByteArray bytes;
    } cases[] = {
        {"external entity", "<?xml version=\"1.0\"?>\n<!DOCTYPE Zandrel [<!ENTITY e SYSTEM \"file:///etc/hostname\">]>"
                            "<Zandrel><STRINGS><DANISMA Text=\"&e;\"/></STRINGS></Zandrel>\n"},
        {"entity expanding without end",
         "<?xml version=\"1.0\"?>\n<!DOCTYPE Zandrel [<!ENTITY a \"aaaaaaaaaa\">"
         "<!ENTITY b \"&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;\"><!ENTITY c \"&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;\">"
         "<!ENTITY d \"&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;\"><!ENTITY e \"&d;&d;&d;&d;&d;&d;&d;&d;&d;&d;\">]>"
         "<Zandrel><STRINGS><DANISMA Text=\"&e;&e;&e;&e;&e;&e;&e;&e;&e;&e;\"/></STRINGS></Zandrel>\n"},
        {"nested far too deep", "<Zandrel><STRINGS><DANISMA Text=\"Soru\"/></STRINGS><FORMS>" + deep + "</FORMS></Zandrel>"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        WriteFile(langFile, c.bytes);
        {
            zd::TXMLForms forms(langFile);
            EXPECT_EQ(forms.LoadString("DANISMA", "Danışma"), "Danışma");
            Form form;
            // The file was turned down on reading, so this save must not replace it either.
            forms.SaveForm(form.window);
        }
        EXPECT_EQ(ReadFile(langFile), c.bytes);
    }
}

TEST_F(LanguageFileTest, PropertyThatCannotBeReadIsReportedThroughThePresenter)
{
    // Must outlive the ScopedPresenter on the next line, hence the order.
    ScriptedPresenter presenter;
    ScopedPresenter installed(presenter);
    Form form;
    auto* failing = new FailingLabel(&form.window);
    failing->setObjectName(QStringLiteral("lblBakiye"));
    zd::TXMLForms forms(langFile);
    forms.SaveForm(form.window);

    // One failing component gives one message, with its object name as the instruction and the
    // text of the exception below it.
    ASSERT_EQ(presenter.Shown().size(), 1);
    EXPECT_EQ(presenter.Last().instruction, "lblBakiye");
    EXPECT_EQ(presenter.Last().text, "veri okunamadı");
    // The other components are still written.
    EXPECT_TRUE(zd::DecodeText(ReadFile(langFile), zd::CodePage::Iso8859_9).contains("<lblKod "));
}

}  // namespace

TEST(XmlNameTest, OnlyWholeNamesAreWritten)
{
    struct Case { const char* name; bool writable; };
    // The names with a line break guard against a pattern whose end mark also matches before a
    // final newline. A digit cannot start an XML name, and names beginning with xml are reserved
    // by the standard.
    const Case cases[] = {
        {"uName", true}, {"Ad_1.x-y", true}, {"ŞekerLabel", true},
        {"AD\n", false}, {"\nAD", false}, {"A B", false}, {"1Ad", false}, {"xmlAd", false}, {"", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(zd::IsWritableXmlName(QString::fromUtf8(c.name), QStringLiteral("UTF-8")), c.writable) << c.name;
}

#include "xmlinifile_test.moc"
