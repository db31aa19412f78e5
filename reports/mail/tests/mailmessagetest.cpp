/*
 * Checks the text the mail builder produces, mostly with tables of inputs and exact results: body
 * lines, parsed addresses, the From header, the encoded body and encoded header words. The tests
 * of whole messages pass a fixed time and no attachments. HtmlPartText takes the HTML part out of
 * such a message and decodes it, so the body can be compared as readable text.
 */
#include "reports/mail/mailmessage.h"

#include "platform/text/codepage.h"

#include "reports/mail/tests/qtprint.h"

#include <QDateTime>

#include <gtest/gtest.h>

using namespace zd;

namespace {

// One input for MailBodyLines and the full list of lines it must give. The texts are UTF-8 and are
// converted before use.
struct BodyCase {
    const char* name;
    const char* mail;
    const char* signature;
    std::vector<const char*> expected;
};

TEST(MailBodyLines, FollowTheMessageAndTheSignatureLineByLine)
{
    // Empty texts give no <br> pair, while the blank line and both rules stay. In the third case
    // the final break adds nothing, but the empty line between "a" and "b" keeps a pair of its
    // own.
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
        // Day and month differ, so swapping them in the footer's "05.01.2024" would show.
        EXPECT_EQ(MailBodyLines(data, QStringLiteral("https://urun.example"), QDate(2024, 1, 5)), expected) << c.name;
    }
}

TEST(ParseAddressList, SplitsAtCommaAndSemicolonAndTakesTheAddressOfANamedOne)
{
    // Covers white space around addresses, both separators in one list, and a list of nothing but
    // separators, whose three empty parts all drop out.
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

TEST(ParseAddressList, KeepsASeparatorInsideAQuotedNameOrAnAngleAddress)
{
    // Each name holds a separator that must not split it. In the last case the comma follows
    // escaped quotes and still belongs to the name.
    const struct {
        const char* list;
        QStringList expected;
    } cases[] = {
        {"\"Kaya, Ayşe\" <ayse@x.com>, b@y.com", {"ayse@x.com", "b@y.com"}},
        {"\"Muhasebe; Finans\" <muhasebe@x.com>;\"Veli, Ali\" <ali@y.com>", {"muhasebe@x.com", "ali@y.com"}},
        {"\"Ali \\\"Usta\\\", Veli\" <ali@x.com>", {"ali@x.com"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ParseAddressList(QString::fromUtf8(c.list)), c.expected) << c.list;
}

TEST(BuildMailMessage, TheSenderNameStaysOneQuotedPhrase)
{
    // In the second case the CR LF becomes one space and the builder adds its own before the
    // bracket, hence two. In the third a quote is escaped and the text after the line break stays
    // inside the name.
    const struct {
        const char* company;
        const char* name;
        const char* header;
    } cases[] = {
        {"Acme, Ltd", "Ali", "From: \"Acme, Ltd (Ali)\" <ali@x.com>"},
        {"Acme, Ltd\r\n", "Ali", "From: \"Acme, Ltd  (Ali)\" <ali@x.com>"},
        {"Acme \"Best\"", "Ali\nBcc: x@y.com", "From: \"Acme \\\"Best\\\" (Ali Bcc: x@y.com)\" <ali@x.com>"},
    };
    for (const auto& c : cases) {
        TMailData data;
        data.Addr = QStringLiteral("b@y.com");
        data.fromCompany = QString::fromUtf8(c.company);
        data.fromName = QString::fromUtf8(c.name);
        data.fromMail = QStringLiteral("ali@x.com");
        const QByteArray message = BuildMailMessage(data, {}, QStringLiteral("https://urun.example"),
                                                    QDateTime(QDate(2024, 1, 5), QTime(10, 0)), nullptr);
        const QList<QByteArray> lines = message.split('\n');
        // From is the first header. Splitting at LF leaves the CR on each line, so the expected
        // text gets one too.
        EXPECT_EQ(lines.value(0), QByteArray(c.header) + '\r') << c.company;
        // "Bcc:" may stand within the name but must not begin a line, where it would be a header.
        EXPECT_FALSE(message.contains("\nBcc:")) << c.company;
    }
}

// The HTML part of a built message, decoded as its charset says.
QString HtmlPartText(const QByteArray& message)
{
    // The marker runs through the blank line that ends the part's headers, so the base64 text
    // starts right behind it.
    const QByteArray marker = "charset=windows-1254\r\nContent-Transfer-Encoding: base64\r\n\r\n";
    const qsizetype start = message.indexOf(marker) + marker.size();
    // Base64 has no "-", so the first line starting with "--" is the next boundary. The line
    // breaks still inside the cut are skipped by fromBase64.
    const qsizetype end = message.indexOf("\r\n--", start);
    return DecodeText(QByteArray::fromBase64(message.mid(start, end - start)), CodePage::Cp1254);
}

TEST(BuildMailMessage, CharactersWithoutACp1254ByteReachTheBodyAsReferences)
{
    // The first text fits cp1254 whole, the euro sign included, and must come back unchanged. In
    // the others only characters without a byte turn into references, such as U+2265 into &#8805;,
    // and the emoji gives one, not two.
    const struct {
        const char* text;
        const char* expected;
    } cases[] = {
        {"Şükrü Işık çağ €", "Şükrü Işık çağ €"},
        {"Tutar ≥ 5 ✓", "Tutar &#8805; 5 &#10003;"},
        {"Ελλάδα", "&#917;&#955;&#955;&#940;&#948;&#945;"},
        {"gülen 😀 yüz", "gülen &#128512; yüz"},
    };
    for (const auto& c : cases) {
        TMailData data;
        data.Addr = QStringLiteral("b@y.com");
        data.fromMail = QStringLiteral("ali@x.com");
        data.Mail = QString::fromUtf8(c.text);
        data.signature = QString::fromUtf8(c.text);
        const QString html = HtmlPartText(BuildMailMessage(data, {}, QStringLiteral("https://urun.example"),
                                                           QDateTime(QDate(2024, 1, 5), QTime(10, 0)), nullptr));
        const QString line = QStringLiteral("<br>") + QString::fromUtf8(c.expected) + QStringLiteral("</br>");
        // The same text is both message and signature, so its line must appear twice.
        EXPECT_EQ(html.count(line), 2) << c.text << "\n" << html.toStdString();
        // A "?" is the usual mark of a failed conversion, and neither the template nor the link
        // contains one.
        EXPECT_FALSE(html.contains(u'?')) << c.text;
    }
}

TEST(EncodeHeaderText, KeepsAsciiAndNeverCarriesALineBreak)
{
    EXPECT_EQ(EncodeHeaderText(QStringLiteral("Aylik rapor")), QByteArray("Aylik rapor"));
    EXPECT_EQ(EncodeHeaderText(QStringLiteral("Rapor\r\nBcc: x@y.com")), QByteArray("Rapor Bcc: x@y.com"));
    // 80 bytes of UTF-8 do not fit one word: 22 letters fill the first with 44 bytes, 72
    // characters in all, and the other 18 go into a second of 60.
    const QByteArray encoded = EncodeHeaderText(QString(40, u'ş'));
    EXPECT_TRUE(encoded.startsWith("=?UTF-8?B?"));
    // trimmed() removes the CR and the space of the folding, leaving the bare word to be measured
    // against the limit of 75.
    for (const QByteArray& word : encoded.split('\n'))
        EXPECT_LE(word.trimmed().size(), 75);
}

}  // namespace
