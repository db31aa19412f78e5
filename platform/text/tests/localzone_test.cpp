#include "platform/text/localzone.h"

#include <QByteArray>
#include <QFileInfo>
#include <ctime>
#include <gtest/gtest.h>
#include <optional>

namespace {

// Puts TZ back as the test found it, so the other tests convert in the same zone.
class LocalZone : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (qEnvironmentVariableIsSet("TZ"))
            m_saved = qgetenv("TZ");
    }
    void TearDown() override
    {
        SetZone(m_saved);
    }
    static void SetZone(const std::optional<QByteArray>& zone)
    {
        if (zone)
            qputenv("TZ", *zone);
        else
            qunsetenv("TZ");
        tzset();
    }
    // Seconds east of UTC of the C library's local time at a winter and a summer moment.
    static std::pair<long, long> Offsets()
    {
        std::pair<long, long> offsets;
        for (auto [moment, offset] : {std::pair{std::time_t(1704067200), &offsets.first},   // 2024-01-01
                                      std::pair{std::time_t(1719792000), &offsets.second}}) { // 2024-07-01
            std::tm local{};
            localtime_r(&moment, &local);
            *offset = local.tm_gmtoff;
        }
        return offsets;
    }

private:
    std::optional<QByteArray> m_saved;
};

TEST_F(LocalZone, OnlyAMissingZoneIsFilledIn)
{
    if (!QFileInfo::exists(QStringLiteral("/etc/localtime")))
        GTEST_SKIP() << "no system zone file";
    struct Case {
        std::optional<QByteArray> before;
        QByteArray after;
    };
    const Case cases[] = {
        {std::nullopt, ":/etc/localtime"},
        {QByteArray("Europe/Istanbul"), "Europe/Istanbul"},
        {QByteArray(""), ""},  // UTC to the C library, kept
        {QByteArray("UTC"), "UTC"},
    };
    for (const Case& c : cases) {
        SetZone(c.before);
        zd::CacheLocalZone();
        EXPECT_TRUE(qEnvironmentVariableIsSet("TZ")) << c.after.constData();
        EXPECT_EQ(qgetenv("TZ"), c.after);
    }
}

TEST_F(LocalZone, TheNamedFileGivesTheDefaultZone)
{
    SetZone(std::nullopt);
    const auto byDefault = Offsets();
    zd::CacheLocalZone();
    tzset();
    EXPECT_EQ(Offsets(), byDefault);
}

} // namespace
