/*
 * Writes one script form definition to disk in two encodings, text and binary, and checks that
 * ReadFormFromFile builds the same widgets and event list from both. BinaryForm assembles the byte
 * stream, ScriptFormBinary fills it with the values of kTextForm, and Describe flattens a finished
 * form into lines that can be compared. The fixture saves the bytes in the program folder and
 * passes the path to the reader; for bad input it returns the text of the thrown error. The
 * remaining tests cover existing components, unknown classes and properties, damaged data and the
 * choice of format from the first bytes.
 */
#include "framework/forms/edioutils.h"

#include "platform/script/scriptcontrols.h"
#include "platform/text/codepage.h"
#include "testsupport/appservicesfixture.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtEndian>
#include <functional>

using namespace zd;

// Stands outside the anonymous namespace, beside QString itself, because GoogleTest finds PrintTo
// by argument-dependent lookup. Failed comparisons then show readable text.
inline void PrintTo(const QString& text, std::ostream* os) { *os << '"' << text.toStdString() << '"'; }

namespace {

// The script form both fixtures describe.
const char kTextForm[] =
    "object ScriptForm: TScriptForm\r\n"
    "  Left = 10\r\n"
    "  Top = 20\r\n"
    "  Width = 300\r\n"
    "  Height = 200\r\n"
    "  Caption = 'M'#252#351'teri Se'#231'imi'\r\n"
    "  Font.Name = 'Tahoma'\r\n"
    "  Font.Style = [fsBold]\r\n"
    "  OnShow = FormShow\r\n"
    "  object Label1: TLabel\r\n"
    "    Left = 8\r\n"
    "    Top = 8\r\n"
    "    Caption = 'Ad'#305':' +\r\n"
    "      ' soyad'\r\n"
    "  end\r\n"
    "  object Edit1: TEdit\r\n"
    "    Left = 60\r\n"
    "    Top = 8\r\n"
    "    Width = 120\r\n"
    "    Text = 'O''Neil'\r\n"
    "    TabOrder = 1\r\n"
    "    OnChange = Edit1Change\r\n"
    "    OnExit = Edit1Exit\r\n"
    "  end\r\n"
    "  object Button1: TButton\r\n"
    "    Left = 8\r\n"
    "    Top = 40\r\n"
    "    Caption = 'Tamam'\r\n"
    "    TabOrder = 0\r\n"
    "    OnClick = ButtonClick\r\n"
    "  end\r\n"
    "  object Button2: TButton\r\n"
    "    Caption = 'Vazge\xE7'\r\n"
    "    Enabled = False\r\n"
    "    OnClick = ButtonClick\r\n"
    "  end\r\n"
    "  object ComboBox1: TComboBox\r\n"
    "    Items.Strings = (\r\n"
    "      'Bir'\r\n"
    "      '\xDD\x6Bi')\r\n"
    "    ItemIndex = 1\r\n"
    "  end\r\n"
    "  object CheckBox1: TCheckBox\r\n"
    "    Checked = True\r\n"
    "  end\r\n"
    "  object Panel1: TPanel\r\n"
    "    Top = 100\r\n"
    "    object Label2: TLabel\r\n"
    "      Caption = '\xDD\xE7'\r\n"
    "    end\r\n"
    "  end\r\n"
    "end\r\n";

// Type bytes that go before a value in the binary stream. The enum is unscoped so that its members
// convert to int and can be mixed with plain numbers in Bytes().
enum : char { vaNull = 0, vaList = 1, vaInt8 = 2, vaInt16 = 3, vaString = 6, vaIdent = 7, vaFalse = 8, vaTrue = 9,
              vaSet = 11, vaLString = 12, vaWString = 18 };

// Writes the binary form value by value, as the form designer would.
class BinaryForm {
public:
    // Takes ints so that type bytes and masked values need no casts at the call; only the low
    // eight bits of each are stored.
    BinaryForm& Bytes(std::initializer_list<int> bytes)
    {
        for (int b : bytes)
            m_data += char(b);
        return *this;
    }
    // The length is counted after encoding and stored in a single byte, so the encoded text must
    // not exceed 255 bytes. "Left" becomes 04 followed by its four letters.
    BinaryForm& Short(const QString& text)
    {
        const QByteArray bytes = EncodeText(text, CodePage::Cp1254);
        m_data += char(bytes.size());
        m_data += bytes;
        return *this;
    }
    // Leaves the object open: its properties come next, then End(), then its child objects, then a
    // second End(). An object without children therefore ends in End().End().
    BinaryForm& Object(const QString& className, const QString& name) { return Short(className).Short(name); }
    BinaryForm& End() { return Bytes({0}); }
    // Values from -128 to 127 take one byte, others two with the low byte first: 120 is stored as
    // vaInt8 78, 300 (0x012C) as vaInt16 2C 01. Higher bits are dropped, so the value must fit in
    // 16 bits.
    BinaryForm& Int(const QString& property, int value)
    {
        Short(property);
        if (value >= -128 && value <= 127)
            return Bytes({vaInt8, value & 0xFF});
        return Bytes({vaInt16, value & 0xFF, (value >> 8) & 0xFF});
    }
    BinaryForm& Str(const QString& property, const QString& value)
    {
        return Short(property).Bytes({vaString}).Short(value);
    }
    // The length counts UTF-16 units, not bytes, and each unit is written low byte first: "ş"
    // (U+015F) gives 5F 01. This carries characters without going through code page 1254.
    BinaryForm& WStr(const QString& property, const QString& value)
    {
        Short(property).Bytes({vaWString}).Length(value.size());
        for (QChar c : value)
            Bytes({c.unicode() & 0xFF, c.unicode() >> 8});
        return *this;
    }
    BinaryForm& Ident(const QString& property, const QString& value) { return Short(property).Bytes({vaIdent}).Short(value); }
    // The type byte is the value itself; no data follows it.
    BinaryForm& Bool(const QString& property, bool value) { return Short(property).Bytes({value ? vaTrue : vaFalse}); }
    // Four bytes, lowest first, whatever the byte order of the host: 0x7FFFFFF0 is written as F0
    // FF FF 7F.
    BinaryForm& Length(int length)
    {
        return Bytes({length & 0xFF, (length >> 8) & 0xFF, (length >> 16) & 0xFF, (length >> 24) & 0xFF});
    }
    // The short resource header of a form file before the definition.
    QByteArray FormFile(const QByteArray& resourceName) const
    {
        // The explicit size keeps the final zero byte, which would otherwise be taken as the end
        // of the string.
        QByteArray file("\xFF\x0A\x00", 3);
        file += resourceName + '\0';
        file += QByteArray("\x30\x10", 2);
        // Counts the whole definition including its TPF0 signature, and is fixed to little-endian
        // before its raw bytes are copied.
        quint32 size = qToLittleEndian(quint32(m_data.size()));
        file += QByteArray(reinterpret_cast<const char*>(&size), 4);
        return file + m_data;
    }
    const QByteArray& Data() const { return m_data; }

private:
    // Starts with the signature, so the first Object() call lands directly behind it.
    QByteArray m_data = "TPF0";
};

// Must stay equal to kTextForm value by value, since the tests compare the widgets and events read
// from both. Captions with letters beyond ASCII use WStr in some places and Str in others, so both
// string types get read.
BinaryForm ScriptFormBinary()
{
    BinaryForm form;
    // The set in Font.Style is a run of short names closed by a zero byte. The last End() closes
    // only the form's properties; its child list stays open until the end of the function.
    form.Object("TScriptForm", "ScriptForm")
        .Int("Left", 10).Int("Top", 20).Int("Width", 300).Int("Height", 200)
        .WStr("Caption", QStringLiteral("Müşteri Seçimi"))
        .Str("Font.Name", "Tahoma")
        .Short("Font.Style").Bytes({vaSet}).Short("fsBold").Bytes({0})
        .Ident("OnShow", "FormShow").End();
    form.Object("TLabel", "Label1").Int("Left", 8).Int("Top", 8).WStr("Caption", QStringLiteral("Adı: soyad")).End().End();
    form.Object("TEdit", "Edit1").Int("Left", 60).Int("Top", 8).Int("Width", 120).Str("Text", "O'Neil")
        .Int("TabOrder", 1).Ident("OnChange", "Edit1Change").Ident("OnExit", "Edit1Exit").End().End();
    form.Object("TButton", "Button1").Int("Left", 8).Int("Top", 40).Str("Caption", "Tamam").Int("TabOrder", 0)
        .Ident("OnClick", "ButtonClick").End().End();
    form.Object("TButton", "Button2").Str("Caption", QStringLiteral("Vazgeç")).Bool("Enabled", false)
        .Ident("OnClick", "ButtonClick").End().End();
    // Each list item carries its own type byte, and vaNull marks the end of the list.
    form.Object("TComboBox", "ComboBox1").Short("Items.Strings").Bytes({vaList})
        .Bytes({vaString}).Short("Bir").Bytes({vaString}).Short(QStringLiteral("İki")).Bytes({vaNull})
        .Int("ItemIndex", 1).End().End();
    form.Object("TCheckBox", "CheckBox1").Bool("Checked", true).End().End();
    // A single End() here, so that Label2 is written into the panel's still open child list.
    form.Object("TPanel", "Panel1").Int("Top", 100).End();
    form.Object("TLabel", "Label2").Str("Caption", QStringLiteral("İç")).End().End();
    form.End();  // Panel1's children
    form.End();  // the form's children
    return form;
}

// The widgets of a form as the reader left them, one line each, children in order.
QStringList Describe(QWidget& form)
{
    QStringList lines;
    // A std::function, because the lambda has to call itself by name. Each level indents by two
    // spaces, so a widget with the wrong parent changes the text even when everything else
    // matches.
    const std::function<void(QWidget&, int)> walk = [&](QWidget& widget, int depth) {
        QString line = QString(depth * 2, u' ') + widget.objectName() + u' ' + ScriptControls::ClassNameOf(&widget)
                     + QStringLiteral(" %1,%2 %3x%4").arg(widget.x()).arg(widget.y()).arg(widget.width()).arg(widget.height());
        if (auto* button = qobject_cast<QAbstractButton*>(&widget))
            line += u' ' + button->text() + (button->isChecked() ? QStringLiteral(" ticked") : QString());
        if (auto* label = qobject_cast<QLabel*>(&widget))
            line += u' ' + label->text();
        if (auto* edit = qobject_cast<QLineEdit*>(&widget))
            line += u' ' + edit->text();
        if (auto* combo = qobject_cast<QComboBox*>(&widget))
            line += QStringLiteral(" %1 @%2").arg(combo->count()).arg(combo->currentText());
        // isEnabled() is also false for a widget inside a disabled parent, so the mark can appear
        // on children that were not disabled themselves.
        if (!widget.isEnabled())
            line += QStringLiteral(" disabled");
        lines << line;
        // children() may also hold objects that are not widgets, such as layouts; the cast leaves
        // them out.
        for (QObject* child : widget.children())
            if (auto* w = qobject_cast<QWidget*>(child))
                walk(*w, depth + 1);
    };
    walk(form, 0);
    return lines;
}

}  // namespace

class FormReaderTest : public AppServicesTest {
protected:
    // Opening with WriteOnly truncates, so repeated calls in one test may reuse the default name.
    // The check is an EXPECT because ASSERT macros cannot be used in a function that returns a
    // value.
    QString Write(const QByteArray& content, const QString& name = QStringLiteral("form.dfm"))
    {
        const QString path = pathInProgramFolder(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
        return path;
    }
    // Returns the message of the EFormReadError, or an empty string when the read succeeds, so
    // callers test for failure with isEmpty(). Other exception types pass through and fail the
    // test.
    QString ReadError(const QByteArray& content)
    {
        QDialog form;
        // Filled beforehand so that the check in the handler proves a failed read empties the
        // caller's list.
        QStringList events{"eski"};
        try {
            ReadFormFromFile(Write(content), form, &events);
        } catch (const EFormReadError& error) {
            EXPECT_TRUE(events.isEmpty());
            return error.Message();
        }
        return QString();
    }
    QString Log()
    {
        QFile file(pathInProgramFolder("test.log"));
        file.open(QIODevice::ReadOnly);
        return QString::fromUtf8(file.readAll());
    }
    // The form's own event comes first and has no component prefix; the others follow the order of
    // the objects in the file. ButtonClick appears twice because entries are per component event,
    // not per handler.
    const QStringList expectedEvents = {"OnShow=FormShow", "Edit1.OnChange=Edit1Change", "Edit1.OnExit=Edit1Exit",
                                        "Button1.OnClick=ButtonClick", "Button2.OnClick=ButtonClick"};
};

TEST_F(FormReaderTest, TextAndBinaryFormsGiveTheSameWidgetsAndEvents)
{
    QDialog fromText;
    QStringList textEvents;
    ReadFormFromFile(Write(kTextForm), fromText, &textEvents);
    EXPECT_EQ(textEvents, expectedEvents);
    EXPECT_EQ(fromText.windowTitle(), "Müşteri Seçimi");
    EXPECT_EQ(fromText.objectName(), "ScriptForm");
    EXPECT_EQ(fromText.geometry(), QRect(10, 20, 300, 200));
    EXPECT_EQ(fromText.font().family(), "Tahoma");
    EXPECT_TRUE(fromText.font().bold());
    auto* edit = fromText.findChild<QLineEdit*>("Edit1");
    ASSERT_NE(edit, nullptr);
    EXPECT_EQ(edit->text(), "O'Neil");
    EXPECT_EQ(fromText.findChild<QLabel*>("Label1")->text(), "Adı: soyad");
    EXPECT_EQ(fromText.findChild<QPushButton*>("Button2")->text(), "Vazgeç");
    EXPECT_EQ(fromText.findChild<QComboBox*>("ComboBox1")->currentText(), "İki");
    EXPECT_TRUE(fromText.findChild<QCheckBox*>("CheckBox1")->isChecked());
    // Label2 is nested in the definition, so its parent must be the panel and not the form.
    EXPECT_EQ(fromText.findChild<QLabel*>("Label2")->parentWidget()->objectName(), "Panel1");
    // TabOrder: Button1 (0) comes before Edit1 (1).
    EXPECT_EQ(fromText.findChild<QPushButton*>("Button1")->nextInFocusChain(), edit);

    QDialog fromBinary;
    QStringList binaryEvents;
    ReadFormFromFile(Write(ScriptFormBinary().FormFile("TSCRIPTFORM"), "form2.dfm"), fromBinary, &binaryEvents);
    EXPECT_EQ(binaryEvents, expectedEvents);
    // Describe covers names, classes, geometry, texts and states, but not the window title, which
    // is compared separately below.
    EXPECT_EQ(Describe(fromBinary), Describe(fromText));
    EXPECT_EQ(fromBinary.windowTitle(), fromText.windowTitle());
}

TEST_F(FormReaderTest, TheEmpty32BitResourceHeaderIsSkippedToo)
{
    const QByteArray definition = ScriptFormBinary().Data();
    // Sixteen bytes from hex plus sixteen zeros make an empty 32-byte header, which stands before
    // the real one.
    QByteArray file = QByteArray::fromHex("0000000020000000FFFF0000FFFF0000") + QByteArray(16, '\0');
    QByteArray header = QByteArray::fromHex("00000000" "20000000" "FFFF0A00" "FFFF0100" "00000000" "3010" "0904"
                                            "00000000" "00000000");
    // Overwrites the first four zero bytes of the second header with the size of the definition;
    // the header keeps its length of 32 bytes.
    const quint32 size = qToLittleEndian(quint32(definition.size()));
    header.replace(0, 4, QByteArray(reinterpret_cast<const char*>(&size), 4));
    file += header + definition;
    QDialog form;
    QStringList events;
    ReadFormFromFile(Write(file), form, &events);
    EXPECT_EQ(events, expectedEvents);
}

TEST_F(FormReaderTest, ReaderListsEachHandlerOnceAndGivesPlaceholdersInOrder)
{
    QDialog root;
    TMyReader reader(root);
    // The result is the one-based position of the name in FEvents. A repeated name gives its
    // earlier number and adds nothing, hence 1, 2, 1 and a list of two.
    EXPECT_EQ(reader.DoFindMethod("ButtonClick"), 1);
    EXPECT_EQ(reader.DoFindMethod("FormShow"), 2);
    EXPECT_EQ(reader.DoFindMethod("ButtonClick"), 1);
    EXPECT_EQ(reader.FEvents, QStringList({"ButtonClick", "FormShow"}));
}

TEST_F(FormReaderTest, AComponentOfTheSameNameAndClassIsUpdatedNotMadeAgain)
{
    QDialog form;
    // Reuse needs both name and class to match: this button qualifies, while the label named Edit1
    // below clashes with the TEdit in the file.
    QWidget* existing = ScriptControls::Create("TButton", &form);
    existing->setObjectName("Button1");
    QWidget* otherClass = ScriptControls::Create("TLabel", &form);
    otherClass->setObjectName("Edit1");
    QStringList events;
    ReadFormFromFile(Write(kTextForm), form, &events);
    const QList<QPushButton*> buttons = form.findChildren<QPushButton*>("Button1");
    ASSERT_EQ(buttons.size(), 1);
    // Comparing pointers shows that the widget was kept and only its properties were changed.
    EXPECT_EQ(buttons.first(), existing);
    EXPECT_EQ(buttons.first()->text(), "Tamam");
    // A name held by a component of another class is made anew beside it.
    EXPECT_EQ(form.findChildren<QWidget*>("Edit1").size(), 2);
    // The form owned Button1 before the file was read: its event comes first.
    EXPECT_EQ(events, QStringList({"OnShow=FormShow", "Button1.OnClick=ButtonClick", "Edit1.OnChange=Edit1Change",
                                   "Edit1.OnExit=Edit1Exit", "Button2.OnClick=ButtonClick"}));
}

TEST_F(FormReaderTest, UnknownClassesAndPropertiesAreSkippedAndLogged)
{
    QByteArray text(kTextForm);
    // The unknown object brings a list property and a nested button of a known class. The reader
    // has to pass over the whole block, Inner included, and continue correctly at Button1.
    text.replace("  object Button1", "  object Query1: TADOQuery\r\n    SQL.Strings = (\r\n      'Select 1')\r\n"
                                     "    object Inner: TButton\r\n    end\r\n  end\r\n  object Button1");
    // An unknown property costs only itself: Edit1 keeps its text and the events that follow it in
    // the file.
    text.replace("    Text = 'O''Neil'", "    Text = 'O''Neil'\r\n    Sparkle = 3");
    QDialog form;
    QStringList events;
    ReadFormFromFile(Write(text), form, &events);
    EXPECT_EQ(events, expectedEvents);
    EXPECT_EQ(form.findChild<QWidget*>("Query1"), nullptr);
    EXPECT_EQ(form.findChild<QWidget*>("Inner"), nullptr);
    EXPECT_EQ(form.findChild<QLineEdit*>("Edit1")->text(), "O'Neil");
    EXPECT_NE(form.findChild<QPushButton*>("Button2"), nullptr);
    const QString log = Log();
    EXPECT_TRUE(log.contains("TADOQuery")) << log.toStdString();
    EXPECT_TRUE(log.contains("Edit1.Sparkle")) << log.toStdString();
}

TEST_F(FormReaderTest, DamagedDefinitionsFailWithAnError)
{
    const QByteArray binary = ScriptFormBinary().FormFile("TSCRIPTFORM");
    // Every cut of the binary file fails cleanly.
    for (qsizetype cut = 1; cut < binary.size(); cut += 7)
        EXPECT_FALSE(ReadError(binary.left(cut)).isEmpty()) << cut;
    QByteArray text(kTextForm);
    // Removes only the final "end", so the form itself is left unclosed while its children are
    // complete.
    text.chop(QByteArray("end\r\n").size());
    EXPECT_TRUE(ReadError(text).contains("\"end\"")) << ReadError(text).toStdString();
    EXPECT_FALSE(ReadError("object F: TForm\r\n  Caption = 'open\r\nend\r\n").isEmpty());

    // Announces a string of 2147483632 bytes with no data behind it; the reader must report an
    // error for a length the file cannot hold.
    BinaryForm huge;
    huge.Object("TForm", "F").Short("Caption").Bytes({vaLString}).Length(0x7FFFFFF0);
    EXPECT_FALSE(ReadError(huge.FormFile("F")).isEmpty());
    // The 200 objects are all properly closed, so the nesting depth is the only thing left to
    // complain about.
    QByteArray deep;
    for (int i = 0; i < 200; ++i)
        deep += "object P: TPanel\r\n";
    for (int i = 0; i < 200; ++i)
        deep += "end\r\n";
    EXPECT_TRUE(ReadError(deep).contains("derin")) << ReadError(deep).toStdString();
}

TEST_F(FormReaderTest, FirstBytesDecideTheFormat)
{
    // The messages are compared whole, not searched for a part. The content starting with zeros
    // needs its explicit length, or it would become an empty array.
    const struct {
        const char* name;
        QByteArray content;
        QString error;
    } cases[] = {
        {"signature without header", ScriptFormBinary().Data(), "Invalid stream format"},
        {"zero word", QByteArray("\0\0\x01\x02", 4), "Invalid stream format"},
        {"digit", "123", "Unsupported resource format"},
        {"binary junk", QByteArray("\x01\x02\x03\x04", 4), "Unsupported resource format"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ReadError(c.content), c.error) << c.name;

    QDialog form;
    QStringList events;
    // The UTF-8 byte order mark makes the reader take the caption as UTF-8, whereas the eight-bit
    // letters in kTextForm are in code page 1254.
    ReadFormFromFile(Write("\xEF\xBB\xBFobject F: TForm\r\n  Caption = 'Çay'\r\n  OnShow = FormShow\r\nend\r\n"), form, &events);
    EXPECT_EQ(form.windowTitle(), "Çay");
    EXPECT_EQ(events, QStringList{"OnShow=FormShow"});
    // A file that does not exist is reported with the same exception type as a damaged one.
    EXPECT_THROW(ReadFormFromFile(pathInProgramFolder("yok.dfm"), form, &events), EFormReadError);
}
