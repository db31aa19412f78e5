/*
 * Checks the message routines against a scripted presenter that records each request and supplies
 * the answer, so no test waits for a user. Most tests compare the fields of the recorded request.
 * The last one calls PresentTaskDialog directly to build the real form, and a handler takes the
 * place of its modal loop. Title, log, options and language strings are global state, set for a
 * test and detached again in TearDown.
 */
#include "framework/core/appoptions.h"
#include "framework/core/appservices.h"
#include "framework/core/logfile.h"
#include "framework/messages/glyphs.h"
#include "framework/messages/messages.h"
#include "framework/messages/xmlinifile.h"
#include "framework/messages/zdcomp.h"
#include "platform/text/inifile.h"
#include "testsupport/programfolderfixture.h"
#include "testsupport/scriptedpresenter.h"
#include "testsupport/screenshot.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <gtest/gtest.h>
#include <memory>

namespace {

class MessagesTest : public ProgramFolderTest {
protected:
    void SetUp() override
    {
        ProgramFolderTest::SetUp();
        zd::App().applicationTitle = QStringLiteral("BRUMELKA");
        // Without options the support address falls back to its built-in text, which the footer
        // checks rely on.
        zd::App().options = nullptr;
        log = std::make_unique<zd::TLogFile>(pathInProgramFolder(QStringLiteral("test.log")));
        zd::App().log = log.get();
    }

    void TearDown() override
    {
        // App() holds bare pointers to objects the fixture owns, so they are detached before those
        // objects are destroyed.
        zd::App().log = nullptr;
        zd::App().options = nullptr;
        // A test may have installed strings that were local to its body and are already gone by
        // now.
        zd::SetLanguageStrings(nullptr);
        ProgramFolderTest::TearDown();
    }

    // Options with the given [GENEL] values.
    void UseOptions(const QList<std::pair<QString, QString>>& values)
    {
        const QString file = pathInProgramFolder(QStringLiteral("Zandrel.Dat"));
        zd::IniFile ini(file);
        for (const auto& [key, value] : values)
            ini.WriteString(QStringLiteral("GENEL"), key, value);
        // The fixture keeps the options alive for the whole test, as App() stores just the
        // pointer.
        options = std::make_unique<zd::TAppOptions>(zd::scIniFile);
        options->SetValue(file);
        zd::App().options = options.get();
    }

    std::unique_ptr<zd::TLogFile> log;
    std::unique_ptr<zd::TAppOptions> options;
    // Must be declared before installed, which refers to it: members are destroyed in reverse
    // order, so installed goes first.
    ScriptedPresenter presenter;
    ScopedPresenter installed{presenter};
};

TEST_F(MessagesTest, ErrorBoxIsLoggedBeforeItIsShown)
{
    // No real count is -1, so the test also fails if the hook never runs. Inside the hook, 1 means
    // the entry was there before the box, and 0 would mean it was logged too late.
    qsizetype entriesWhenShown = -1;
    presenter.whenShown = [&](const zd::MessageRequest&) { entriesWhenShown = log->Entries().size(); };

    zd::ShowErrorBox(QStringLiteral("Yetki Hatası"), QStringLiteral("Bu Modülü Görmeye Yetkili Değilsiniz"));

    ASSERT_EQ(presenter.Shown().size(), 1);
    const zd::MessageRequest& box = presenter.Last();
    EXPECT_EQ(box.caption, "BRUMELKA");
    EXPECT_EQ(box.instruction, "Hata");
    EXPECT_EQ(box.remark, "Yetki Hatası");
    EXPECT_EQ(box.text, "Bu Modülü Görmeye Yetkili Değilsiniz");
    EXPECT_EQ(box.glyph, 144);
    EXPECT_EQ(box.buttons, QStringList{"Kapat"});
    EXPECT_EQ(box.footer, "Daha Fazla Bilgi için Sistem Yöneticinize Başvurun");
    EXPECT_EQ(box.footerGlyph, 19);
    EXPECT_EQ(entriesWhenShown, 1);
    ASSERT_EQ(log->Entries().size(), 1);
    EXPECT_EQ(log->Entries().last().title, "Hata: ");
    EXPECT_EQ(log->Entries().last().text, "Bu Modülü Görmeye Yetkili Değilsiniz");
    // Read back while the log is still open, so the entry must have reached the disk at once and
    // not only the list in memory.
    QFile file(log->FileName());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_TRUE(QString::fromUtf8(file.readAll()).contains("Bu Modülü Görmeye Yetkili Değilsiniz"));
}

TEST_F(MessagesTest, RoutinesBuildTheirBoxes)
{
    struct Case {
        const char* name;
        std::function<void()> show;
        QString instruction;
        QString remark;
        QString text;
        // The cases give plain numbers instead of the glyph constants, so a changed constant fails
        // here.
        int glyph;
        QStringList buttons;
    };
    // No language strings are installed in this test, so "Danışma", "Evet" and "Hayır" are the
    // built-in texts.
    const Case cases[] = {
        {"message box", [] { zd::ShowMessageBox("Bilgi", "İşlem Tamamlandı", 140, "Bitti"); }, "Bilgi",
         "İşlem Tamamlandı", "Bitti", 140, {"Kapat"}},
        {"ShowMsg takes the icon last", [] { zd::ShowMsg("Dikkat !!!", "Uygulama Uyarısı", "Metin", 140); },
         "Dikkat !!!", "Uygulama Uyarısı", "Metin", 140, {"Kapat"}},
        {"ShowError", [] { zd::ShowError("Hatalı Kod", "Satır 3"); }, "Hata", "Hatalı Kod", "Satır 3", 144,
         {"Kapat"}},
        {"question", [] { zd::AskYesNo("Soru", "Devam?"); }, "Danışma", "Soru", "Devam?", 65, {"Evet", "Hayır"}},
        {"warning question", [] { zd::AskYesNoWarning("Uyarı", "Emin?"); }, "Danışma", "Uyarı", "Emin?", 145,
         {"Evet", "Hayır"}},
        {"delete", [] { zd::ConfirmDelete(); }, "Danışma", "İşlem Silme Onayı",
         "Bu işlem silinecektir.\r\n\r\nEmin misiniz?", 145, {"Evet", "Hayır"}},
        {"exit", [] { zd::ConfirmExit(); }, "Danışma", "Program Sonlanacaktır",
         "\nÇalışmanız sona erecek.\r\n\r\nEmin misiniz?", 145, {"Evet", "Hayır"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The questions get no queued answer and their results are ignored, since only the request
        // they build matters here.
        c.show();
        const zd::MessageRequest& box = presenter.Last();
        EXPECT_EQ(box.instruction, c.instruction);
        EXPECT_EQ(box.remark, c.remark);
        EXPECT_EQ(box.text, c.text);
        EXPECT_EQ(box.glyph, c.glyph);
        EXPECT_EQ(box.buttons, c.buttons);
        EXPECT_TRUE(box.footer.startsWith("Daha Fazla Bilgi için "));
    }
}

TEST_F(MessagesTest, QuestionsAreYesOnlyForTheFirstButton)
{
    // Each queued answer serves one box. The exit question between the queued ones therefore meets
    // an empty queue.
    presenter.QueueAnswer(0);
    EXPECT_TRUE(zd::AskYesNo("Soru", "Devam?"));
    presenter.QueueAnswer(1);
    EXPECT_FALSE(zd::AskYesNoWarning("Soru", "Devam?"));
    EXPECT_FALSE(zd::ConfirmExit());  // nothing queued: the rightmost, "Hayır"
    presenter.QueueAnswer(0);
    EXPECT_TRUE(zd::ConfirmDelete());
}

TEST_F(MessagesTest, SupportAddressAndLanguageTextsComeFromTheirFiles)
{
    UseOptions({{QStringLiteral("DESTEKADRESI"), QStringLiteral("destek@ornek.com.tr")}});
    const QString lang = pathInProgramFolder(QStringLiteral("LANG/Deneme.lng"));
    QDir().mkpath(QFileInfo(lang).absolutePath());
    QFile file(lang);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // "Tamam" and "Soru" differ from the built-in "Evet" and "Danışma", so finding them proves
    // that the file was used. The bare HAYIR element shows that an entry without its attribute
    // still falls back.
    file.write("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Zandrel><STRINGS>"
               "<EVET Text=\"Tamam\"/><DANISMA Text=\"Soru\"/><HAYIR/></STRINGS></Zandrel>\n");
    // Closing flushes the buffered text, which must be on disk before the configuration reads the
    // file.
    file.close();
    zd::TXMLConfig strings(lang);
    zd::SetLanguageStrings(&strings);

    zd::AskYesNo("Uyarı", "Devam?");
    const zd::MessageRequest& box = presenter.Last();
    EXPECT_EQ(box.footer, "Daha Fazla Bilgi için destek@ornek.com.tr");
    EXPECT_EQ(box.instruction, "Soru");
    EXPECT_EQ(box.buttons, (QStringList{"Tamam", "Hayır"}));  // HAYIR has no Text
}

TEST_F(MessagesTest, AnEmptySupportAddressLeavesNoFooterHalfSaid)
{
    // Unlike a null options pointer, this goes through reading the setting: the key exists with an
    // empty value, and the check on the trimmed text must choose the fallback.
    UseOptions({{QStringLiteral("DESTEKADRESI"), QString()}});
    zd::ShowMessageBox("Bilgi", "Not", zd::glyph::kInformation, "Metin");
    EXPECT_EQ(presenter.Last().footer, QStringLiteral("Daha Fazla Bilgi için Sistem Yöneticinize Başvurun"));
}

// Shows the real task dialog of each box, saves its picture and answers it.
TEST_F(MessagesTest, TaskDialogsLookLikeMessageBoxes)
{
    struct Case {
        const char* picture;
        zd::MessageRequest request;
        QString press;
        int answer;
    };
    zd::MessageRequest checks = zd::StandardMessageRequest(
        "Aktarım Seçenekleri", "Aktarılacak Bilgileri Seçin", zd::glyph::kInformation,
        "Seçtiğiniz bilgiler el terminaline aktarılacaktır.", {"Aktar", "Vazgeç"});
    // StandardMessageRequest has no parameters for check boxes or the verification text, so they
    // are set on the finished request.
    checks.checkBoxes = QStringList{"Cari Kartlar", "Stok Kartları", "Fiyat Listeleri"};
    checks.verify = QStringLiteral("Bu seçimi hatırla");
    const Case cases[] = {
        {"error-box",
         zd::StandardMessageRequest("Hata", "Yetki Hatası", zd::glyph::kError,
                                    "Bu Modülü Görmeye Yetkili Değilsiniz\r\nLütfen Sistem Yöneticinize Başvurun",
                                    {"Kapat"}),
         "Kapat", 0},
        {"yes-no-question",
         zd::StandardMessageRequest("Danışma", "İşlem Silme Onayı", zd::glyph::kWarning,
                                    "Bu işlem silinecektir.\r\n\r\nEmin misiniz?", {"Evet", "Hayır"}),
         "Evet", 0},
        {"check-boxes", checks, "Aktar", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.picture);
        QString saved;
        // The handler runs in place of exec on the form that PresentTaskDialog built. The cast is
        // unchecked and relies on the name given here selecting only forms of that class.
        presenter.OnDialog("TZDTaskDialogForm", [&](QDialog& window) {
            auto& form = static_cast<zd::TZDTaskDialogForm&>(window);
            saved = SaveScreenshot(form, QString::fromLatin1(c.picture));
            for (QPushButton* button : form.Buttons()) {
                if (button->text() == c.press)
                    button->click();
            }
            // The click has set the form's result, which is returned as exec would return it.
            return form.result();
        });
        zd::MessageChoices choices;
        // Going through Presenter().Present would only record the request, because the scripted
        // presenter is installed. The direct call builds the window and reaches the presenter just
        // for RunDialog.
        EXPECT_EQ(zd::PresentTaskDialog(c.request, &choices), c.answer);
        EXPECT_TRUE(QFile::exists(saved)) << saved.toStdString();
        if (!c.request.checkBoxes.isEmpty()) {
            // The test ticks nothing itself. The request leaves checkValue at -1, which as a mask
            // has all bits set, and the three boxes come back as 1 + 2 + 4 = 7.
            EXPECT_EQ(choices.checkValue, 7);
        }
    }
}

}  // namespace
