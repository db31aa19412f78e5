/*
 * Checks Turkish case mapping, comparison, sorting and LIKE matching, in which i pairs with İ and
 * ı with I. Comparison and LIKE both work on folded text, so the fold is tested against the slower
 * full mapping as well. Sorting goes through a collator kept per thread, which the thread test
 * exercises. ASCII comparison is tested apart, since names such as "FirmaId" must not follow the
 * Turkish pairs.
 */
#include "platform/text/turkish.h"

#include <gtest/gtest.h>

#include <thread>

namespace {

// Narrow literals here are UTF-8, which the tables' char pointers do not say themselves.
QString U(const char* text)
{
    return QString::fromUtf8(text);
}

TEST(TurkishCase, UpperLowerAndFold)
{
    const struct {
        const char* text;
        const char* upper;
        const char* lower;
    } cases[] = {
        {"istanbul ılık", "İSTANBUL ILIK", "istanbul ılık"},
        {"İZMİR Işık", "İZMİR IŞIK", "izmir ışık"},
        {"çğöşü", "ÇĞÖŞÜ", "çğöşü"},
        {"FirmaId", "FİRMAID", "firmaıd"},
        {"Firmaid", "FİRMAİD", "firmaid"},
        {"ABC 123 xyz", "ABC 123 XYZ", "abc 123 xyz"},
        {"", "", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(zd::TurkishUpper(U(c.text)), U(c.upper)) << c.text;
        EXPECT_EQ(zd::TurkishLower(U(c.text)), U(c.lower)) << c.text;
    }
}

TEST(TurkishCase, CapitalIWithACombiningDotIsTheDottedLetter)
{
    // "I" + U+0307 is how decomposed text writes "İ".
    const struct {
        const char* text;
        const char* lower;
    } cases[] = {
        {"I\xCC\x87STANBUL", "istanbul"},
        {"\xC4\xB0ZM\xC4\xB0R", "izmir"},
        {"I\xCC\x87", "i"},
        {"IIŞIK", "ıışık"},
        {"a\xCC\x87", "a\xCC\x87"},  // any other letter keeps its dot
    };
    for (const auto& c : cases)
        EXPECT_EQ(zd::TurkishLower(U(c.text)), U(c.lower)) << c.text;
    EXPECT_TRUE(zd::TurkishSameText(U("I\xCC\x87stanbul"), U("İSTANBUL")));
    EXPECT_TRUE(zd::TurkishSameText(U("I\xCC\x87stanbul"), U("istanbul")));
}

TEST(TurkishCase, SameTextFollowsTheDottedAndDotlessPairs)
{
    const struct {
        const char* a;
        const char* b;
        bool same;
    } cases[] = {
        {"istanbul", "İSTANBUL", true},
        {"ılık", "ILIK", true},
        {"Işık", "işık", false},
        {"istanbul", "ISTANBUL", false},
        {"Çağrı", "ÇAĞRI", true},
        {"abc", "abd", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(zd::TurkishSameText(U(c.a), U(c.b)), c.same) << c.a << " / " << c.b;
        // Equal folds must mean the same text, so that callers may fold once and compare many
        // times.
        EXPECT_EQ(zd::TurkishFold(U(c.a)) == zd::TurkishFold(U(c.b)), c.same) << c.a << " / " << c.b;
    }
}

TEST(TurkishCase, AsciiSameTextIgnoresOnlyAsciiCase)
{
    EXPECT_TRUE(zd::AsciiSameText("FirmaId", "FIRMAID"));
    EXPECT_TRUE(zd::AsciiSameText("zandrel.dat", "Zandrel.Dat"));
    // The Turkish upper case is "FİRMAID", whose İ is no ASCII letter and so differs from I.
    EXPECT_FALSE(zd::AsciiSameText(zd::TurkishUpper("FirmaId"), "FIRMAID"));
    EXPECT_FALSE(zd::AsciiSameText(U("ç"), U("Ç")));
    EXPECT_FALSE(zd::AsciiSameText("abc", "abcd"));
}

TEST(TurkishOrder, FollowsTheTurkishAlphabet)
{
    const QStringList expected = {U("cam"), U("çay"), U("ılık"), U("Işık"), U("istanbul"), U("İzmir"),
                                  U("oda"), U("Ömer"), U("su"), U("şeker"), U("zeytin")};
    // Uses each of the eleven indices once, in an order that the sort has to change.
    QStringList shuffled = {expected[10], expected[3], expected[0], expected[7], expected[5], expected[1],
                            expected[9], expected[2], expected[6], expected[8], expected[4]};
    zd::TurkishSort(shuffled);
    EXPECT_EQ(shuffled, expected);

    EXPECT_LT(zd::TurkishCompareText(U("cam"), U("çay")), 0);
    EXPECT_LT(zd::TurkishCompareText(U("çay"), U("ılık")), 0);
    EXPECT_GT(zd::TurkishCompareText(U("zeytin"), U("şeker")), 0);
    // Case alone gives 0, but the dotted and dotless letters stay different, as the last line
    // checks.
    EXPECT_EQ(zd::TurkishCompareText(U("ılık"), U("ILIK")), 0);
    EXPECT_EQ(zd::TurkishCompareText(U("istanbul"), U("İSTANBUL")), 0);
    EXPECT_NE(zd::TurkishCompareText(U("ılık"), U("ilik")), 0);
}

TEST(TurkishOrder, CompareWorksOnSeveralThreads)
{
    // Counts wrong answers instead of asserting in the threads; "şeker" sorts after "su", so a
    // positive result is right.
    auto work = [] {
        int wrong = 0;
        for (int i = 0; i < 2000; ++i)
            wrong += zd::TurkishCompareText(U("şeker"), U("su")) > 0 ? 0 : 1;
        return wrong;
    };
    int wrong[4] = {};
    std::thread threads[4];
    // t is captured by value because the loop changes it. Each thread writes its own slot of
    // wrong, which is read only after the joins.
    for (int t = 0; t < 4; ++t)
        threads[t] = std::thread([&, t] { wrong[t] = work(); });
    for (auto& thread : threads)
        thread.join();
    for (int w : wrong)
        EXPECT_EQ(w, 0);
}

TEST(TurkishLike, MatchesWildcardsAndEscape)
{
    // Folded, the text is "xxabzzc": the first % takes "xx", the second "zz" and the last nothing.
    EXPECT_TRUE(zd::TurkishLikeMatch(QStringLiteral("%ab%c%"), QStringLiteral("xxABzzC")));
    EXPECT_FALSE(zd::TurkishLikeMatch(QStringLiteral("ab_"), QStringLiteral("ab")));
    EXPECT_TRUE(zd::TurkishLikeMatch(QStringLiteral("100!%"), QStringLiteral("100%"), u'!'));
    EXPECT_FALSE(zd::TurkishLikeMatch(QStringLiteral("100!%"), QStringLiteral("1000"), u'!'));
    EXPECT_TRUE(zd::TurkishLikeMatch(U("şek%"), U("ŞEKERCİ")));
    // "I" folds to ı and "i" stays i, so the last letters differ.
    EXPECT_FALSE(zd::TurkishLikeMatch(U("ŞEKERCI"), U("şekerci")));
}

// The fold's one-copy path for Latin letters gives what the full case mapping gives.
TEST(TurkishCase, FoldMatchesTheFullCaseMapping)
{
    QString every;
    // Runs past 0x0250, where the fold changes from letter by letter to the full mapping, so both
    // ways are compared.
    for (char16_t c = 1; c < 0x0300; ++c) {
        const QString one(QChar{c});
        EXPECT_EQ(zd::TurkishFold(one), zd::TurkishLower(one).toCaseFolded()) << int(c);
        every += one;
    }
    // The string already holds letters from 0x0250 on, so the fold drops its partial copy and maps
    // the whole text.
    every += QStringLiteral("I\u0307stanbul ΣΑΣ Straße ﬁ");
    EXPECT_EQ(zd::TurkishFold(every), zd::TurkishLower(every).toCaseFolded());
    for (const char* text : {"İZMİR Işık", "I\u0307I", "ŞEKERCİ", "Müşteri Şirketi 00042"})
        EXPECT_EQ(zd::TurkishFold(U(text)), zd::TurkishLower(U(text)).toCaseFolded()) << text;
}

} // namespace
