/*
 * Checks how a day's rate file is chosen, fetched, cached and parsed, with a loopback server in
 * place of the bank's service. The date rules and the number parser are tested as plain functions,
 * while the fetch tests go from the requested day through the URL and the cache file to the filled
 * list. Failures are cut short, missing, refused or malformed answers, and each must leave the
 * list empty.
 */
#include "masterdata/currency/kurfile.h"

#include "framework/core/readerwriter.h"
#include "platform/text/clock.h"
#include "testsupport/appservicesfixture.h"
#include "testsupport/httpserver.h"

#include <QFile>
#include <clocale>
#include <gtest/gtest.h>
#include <stdexcept>

using namespace zd;

namespace {

// The central bank's daily file as far as the program reads it: per currency, elements 3-6
// are the buying, selling, banknote buying and banknote selling rates.
QByteArray KurXml(const QString& usdAlis)
{
    // The six values are filled in by one arg call, with the code used for both Kod and
    // CurrencyCode. BanknoteSelling stays empty for each currency, so that reading an empty rate
    // is covered too.
    const QString currency = QStringLiteral(
        "<Currency CrossOrder=\"%1\" Kod=\"%2\" CurrencyCode=\"%2\"><Unit>1</Unit><Isim>%3</Isim>"
        "<CurrencyName>%3</CurrencyName><ForexBuying>%4</ForexBuying><ForexSelling>%5</ForexSelling>"
        "<BanknoteBuying>%6</BanknoteBuying><BanknoteSelling></BanknoteSelling></Currency>");
    return (QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?><Tarih_Date Tarih=\"08.03.2024\">") +
            currency.arg(QStringLiteral("0"), QStringLiteral("USD"), QStringLiteral("ABD DOLARI"), usdAlis,
                         QStringLiteral("31.9781"), QStringLiteral("31.8974")) +
            currency.arg(QStringLiteral("9"), QStringLiteral("EUR"), QStringLiteral("EURO"), QStringLiteral("34.8621"),
                         QStringLiteral("34.9250"), QStringLiteral("34.8377")) +
            currency.arg(QStringLiteral("12"), QStringLiteral("XDR"), QStringLiteral("SDR"), QStringLiteral("42.5"),
                         QString(), QString()) +
            QStringLiteral("</Tarih_Date>"))
        .toUtf8();
}

// Points the program's rate address at the loopback server and fixes the clock at 20 March 2024,
// 10:00, so that the requested paths do not depend on when the tests run.
class KurFileTest : public AppServicesTest {
protected:
    void SetUp() override
    {
        AppServicesTest::SetUp();
        options().ReaderWriter()->WriteString(QStringLiteral("GENEL"), QStringLiteral("KURADRESI"),
                                               server.Address() + u'/');
        Clock::SetFixed(QDateTime(QDate(2024, 3, 20), QTime(10, 0)));
    }
    void TearDown() override
    {
        // An empty date-time replaces the fixed one, so that 20 March does not carry over into
        // later tests.
        Clock::SetFixed(QDateTime());
        AppServicesTest::TearDown();
    }

    LoopbackHttpServer server;
};

TEST(KurYayinGunu, WeekendsAndMondaysTakeTheFridayBeforeAndAPastDayAfterThePublicationTimeTheDayBefore)
{
    const QDate friday(2024, 3, 8);
    struct Case {
        QDate asked;
        QDateTime now;
        QDate expected;
    };
    const QDateTime later(QDate(2024, 3, 20), QTime(10, 0));
    // 8 March 2024 is a Friday, so the 9th, 10th and 11th all lead back to it. The 12th is still
    // itself at 15:30:59, but from 15:31 it steps back to Monday the 11th, which in turn leads to
    // Friday the 8th. The 13th steps back to the 12th, a plain weekday. In the last case the day
    // asked is the clock's own day, so it does not step back even at 16:00.
    const Case cases[] = {
        {QDate(2024, 3, 9), later, friday},
        {QDate(2024, 3, 10), later, friday},
        {QDate(2024, 3, 11), later, friday},
        {QDate(2024, 3, 12), QDateTime(QDate(2024, 3, 20), QTime(15, 30, 59)), QDate(2024, 3, 12)},
        {QDate(2024, 3, 12), QDateTime(QDate(2024, 3, 20), QTime(15, 31)), friday},
        {QDate(2024, 3, 13), QDateTime(QDate(2024, 3, 20), QTime(15, 31)), QDate(2024, 3, 12)},
        {QDate(2024, 3, 12), QDateTime(QDate(2024, 3, 12), QTime(16, 0)), QDate(2024, 3, 12)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.asked.toString(Qt::ISODate).toStdString() + " " + c.now.toString(Qt::ISODate).toStdString());
        EXPECT_EQ(KurYayinGunu(c.asked, c.now), c.expected);
    }
    // The publication day is named "today" only when it equals the current day; otherwise the name
    // is year and month, a slash, then day, month and year.
    EXPECT_EQ(KurServisAdi(QDate(2024, 3, 12), QDate(2024, 3, 12)), QStringLiteral("today"));
    EXPECT_EQ(KurServisAdi(friday, QDate(2024, 3, 12)), QStringLiteral("202403/08032024"));
}

TEST_F(KurFileTest, TheDaysFileIsFetchedIntoTheCacheAndReadInDocumentOrder)
{
    server.Serve(QStringLiteral("/kurlar/202403/08032024.xml"), KurXml(QStringLiteral("31.8210")));
    TDovizList list;
    // Sunday the 10th is asked for, but both the request and the cache file carry Friday the 8th.
    // The cache folder writes the month as 3, whereas the URL has 03.
    ASSERT_TRUE(ReadKurFile(list, QDate(2024, 3, 10)));
    EXPECT_EQ(server.Requests(), QStringList({"/kurlar/202403/08032024.xml"}));
    EXPECT_TRUE(QFile::exists(pathInProgramFolder(QStringLiteral("KURLAR/2024/3/08032024.xml"))));
    ASSERT_EQ(list.size(), 3);
    EXPECT_EQ(list[0].Sembol, QStringLiteral("USD"));
    EXPECT_DOUBLE_EQ(list[0].Alis, 31.8210);
    EXPECT_DOUBLE_EQ(list[0].Satis, 31.9781);
    EXPECT_DOUBLE_EQ(list[0].bAlis, 31.8974);
    // An empty element reads as 0 instead of raising; the same holds for the missing XDR selling
    // rate below.
    EXPECT_DOUBLE_EQ(list[0].bSatis, 0);
    EXPECT_EQ(list[1].Sembol, QStringLiteral("EUR"));
    EXPECT_DOUBLE_EQ(list[2].Satis, 0);
    FreeDovizList(list);
    EXPECT_TRUE(list.isEmpty());
}

TEST_F(KurFileTest, TodayIsAskedAsTodayButCachedUnderItsDate)
{
    // At 16:00 the publication time has passed, yet the current day is still requested as itself.
    // The cache uses the date because "today" would mean another day tomorrow.
    Clock::SetFixed(QDateTime(QDate(2024, 3, 12), QTime(16, 0)));
    server.Serve(QStringLiteral("/kurlar/today.xml"), KurXml(QStringLiteral("32")));
    QString fileName;
    ASSERT_TRUE(DownloadKurFile(fileName, QDate(2024, 3, 12)));
    EXPECT_EQ(fileName, pathInProgramFolder(QStringLiteral("KURLAR/2024/3/12032024.xml")));
}

TEST_F(KurFileTest, AFailedFetchLeavesNoFileAndTheListUnchanged)
{
    const QString cached = pathInProgramFolder(QStringLiteral("KURLAR/2024/3/08032024.xml"));
    server.Serve(QStringLiteral("/kurlar/202403/08032024.xml"), KurXml(QStringLiteral("31.8210")));
    // The answer breaks off midway; a file kept from it would be a partial rate list under a real
    // day's name.
    server.CutShort(QStringLiteral("/kurlar/202403/08032024.xml"));
    TDovizList list;
    EXPECT_FALSE(ReadKurFile(list, QDate(2024, 3, 8)));
    EXPECT_FALSE(QFile::exists(cached));
    EXPECT_FALSE(ReadKurFile(list, QDate(2024, 3, 7)));  // not served: 404
    server.Refuse();
    EXPECT_FALSE(ReadKurFile(list, QDate(2024, 3, 8)));
    EXPECT_TRUE(list.isEmpty());
}

TEST_F(KurFileTest, AMalformedRateRaisesAndAddsNothing)
{
    // The comma is in the first currency and valid ones follow it, so an empty list shows that
    // none of them was added.
    server.Serve(QStringLiteral("/kurlar/202403/08032024.xml"), KurXml(QStringLiteral("31,82")));
    TDovizList list;
    EXPECT_THROW(ReadKurFile(list, QDate(2024, 3, 8)), std::invalid_argument);
    EXPECT_TRUE(list.isEmpty());
}

TEST(KurTextToFloat, ReadsThePointWhateverTheLocale)
{
    // This locale's decimal sign is a comma, so a parser that follows the locale would stop at the
    // point and read 35.1025 as 35.
    std::setlocale(LC_ALL, "tr_TR.UTF-8");
    EXPECT_DOUBLE_EQ(KurTextToFloat(QStringLiteral("35.1025")), 35.1025);
    EXPECT_DOUBLE_EQ(KurTextToFloat(QString()), 0);
    EXPECT_THROW(KurTextToFloat(QStringLiteral("35,10")), std::invalid_argument);
}

}  // namespace
