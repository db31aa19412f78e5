#include "reports/mail/mailmessage.h"

#include "reports/mail/tests/qtprint.h"

#include <gtest/gtest.h>

using namespace zd;

namespace {

struct BodyCase {
    const char* name;
    const char* mail;
    const char* signature;
    std::vector<const char*> expected;
};

TEST(MailBodyLines, FollowTheMessageAndTheSignatureLineByLine)
{
    const std::vector<BodyCase> cases = {
        {"two lines each", "Merhaba\r\nRapor ektedir", "Ali Veli\r\nMuhasebe",
         {"<html><body>", "<br>Merhaba</br>", "<br>Rapor ektedir</br>", "", "<br/><hr/><br/>", "<br>Ali Veli</br>",
          "<br>Muhasebe</br>", "<br/><hr/>",
          "<br>05.01.2024 tarihinde <b><a href=\"https://urun.example\">BRUMELKA</a></b> ile gönderilmiştir",
          "</body>", "</html>"}},
        {"both empty", "", "",
         {"<html><body>", "", "<br/><hr/><br/>", "<br/><hr/>",
          "<br>05.01.2024 tarihinde <b><a href=\"https://urun.example\">BRUMELKA</a></b> ile gönderilmiştir",
          "</body>", "</html>"}},
        {"trailing break and an empty inner line", "a\n\nb\n", "imza\r\n",
         {"<html><body>", "<br>a</br>", "<br></br>", "<br>b</br>", "", "<br/><hr/><br/>", "<br>imza</br>",
          "<br/><hr/>",
          "<br>05.01.2024 tarihinde <b><a href=\"https://urun.example\">BRUMELKA</a></b> ile gönderilmiştir",
          "</body>", "</html>"}},
    };
    for (const BodyCase& c : cases) {
        TMailData data;
        data.Mail = QString::fromUtf8(c.mail);
        data.signature = QString::fromUtf8(c.signature);
        QStringList expected;
        for (const char* line : c.expected)
            expected << QString::fromUtf8(line);
        EXPECT_EQ(MailBodyLines(data, QStringLiteral("https://urun.example"), QDate(2024, 1, 5)), expected) << c.name;
    }
}

TEST(ParseAddressList, SplitsAtCommaAndSemicolonAndTakesTheAddressOfANamedOne)
{
    const struct {
        const char* list;
        QStringList expected;
    } cases[] = {
        {"a@x.com", {"a@x.com"}},
        {" a@x.com; b@y.com ,c@z.com", {"a@x.com", "b@y.com", "c@z.com"}},
        {"Ali Veli <ali@x.com>, muhasebe@y.com", {"ali@x.com", "muhasebe@y.com"}},
        {";;", {}},
        {"", {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ParseAddressList(QString::fromUtf8(c.list)), c.expected) << c.list;
}

TEST(EncodeHeaderText, KeepsAsciiAndNeverCarriesALineBreak)
{
    EXPECT_EQ(EncodeHeaderText(QStringLiteral("Aylik rapor")), QByteArray("Aylik rapor"));
    EXPECT_EQ(EncodeHeaderText(QStringLiteral("Rapor\r\nBcc: x@y.com")), QByteArray("Rapor Bcc: x@y.com"));
    const QByteArray encoded = EncodeHeaderText(QString(40, u'ş'));
    EXPECT_TRUE(encoded.startsWith("=?UTF-8?B?"));
    for (const QByteArray& word : encoded.split('\n'))
        EXPECT_LE(word.trimmed().size(), 75);
}

}  // namespace
