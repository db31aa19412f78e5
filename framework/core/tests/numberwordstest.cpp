/*
 * Compares the Turkish wording that SayiYaziyla gives for whole numbers and TutarYaziyla for
 * amounts with tables of expected texts; a failing row prints its input.
 */
#include "framework/core/numberwords.h"

#include <gtest/gtest.h>

using namespace zd;

TEST(NumberWords, SayiYaziyla)
{
    // The sign is dropped and zero gives an empty text. One thousand is plain "Bin" while one
    // million keeps its "Bir", so 1001000 reads "BirMilyonBin".
    const struct { qint64 value; const char* words; } cases[] = {
        {0, ""},
        {7, "Yedi"},
        {10, "On"},
        {100, "Yüz"},
        {101, "YüzBir"},
        {999, "DokuzYüzDoksanDokuz"},
        {1000, "Bin"},
        {1100, "BinYüz"},
        {1999, "BinDokuzYüzDoksanDokuz"},
        {2345, "İkiBinÜçYüzKırkBeş"},
        {11000, "OnBirBin"},
        {101000, "YüzBirBin"},
        {1000000, "BirMilyon"},
        {1001000, "BirMilyonBin"},
        {1001001, "BirMilyonBinBir"},
        {2000000001, "İkiMilyarBir"},
        {-2345, "İkiBinÜçYüzKırkBeş"},
        {Q_INT64_C(9223372036854775807),
         "DokuzKentilyonİkiYüzYirmiÜçKatrilyonÜçYüzYetmişİkiTrilyonOtuzAltıMilyar"
         "SekizYüzElliDörtMilyonYediYüzYetmişBeşBinSekizYüzYedi"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SayiYaziyla(c.value), QString::fromUtf8(c.words)) << c.value;
}

TEST(NumberWords, TutarYaziyla)
{
    // A part that is zero is left out, but the blank after "TL" stays. 0.999 is rounded to 1.00
    // first and so gives "Bir TL " without a KR part.
    const struct { double amount; const char* words; } cases[] = {
        {0, ""},
        {12.5, "Onİki TL Elli KR"},
        {12.345, "Onİki TL OtuzBeş KR"},  // as printed: 12,35
        {12, "Onİki TL "},
        {0.05, "Beş KR"},
        {0.999, "Bir TL "},
        {1000000.01, "BirMilyon TL Bir KR"},
        {-12.5, "Onİki TL Elli KR"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TutarYaziyla(c.amount), QString::fromUtf8(c.words)) << c.amount;
}
