#pragma once

#include <QList>

namespace zd {

// The arithmetic of a line-item document, kept apart from its window: every line's
// amounts, the header totals and the two header sub-discounts. Amounts stay unrounded
// doubles; the decimals of the options only decide how they are shown.

// A withholding ratio of the ratio list: PAY / PAYDA of the VAT is kept.
struct TTevkifatOrani {
    int id = 0;
    double pay = -1;
    double payda = -1;
};

// The ratio of the id in the list, in list order; -1 / -1 when the list has none.
TTevkifatOrani FindTevkifatOrani(const QList<TTevkifatOrani>& list, int id);

// A line as the lines work table holds it; nulls read as 0.
struct TLineInput {
    double miktar = 0;
    double fiyat = 0;
    double kdv = 0;
    double kur = 0;
    double iskonto[4] = {0, 0, 0, 0};
    int tevkifatId = 0;
    double maliyetTL = 0;
    double kdvDahilFiat = 0;
};

// What the line pass writes back into the line.
struct TLineAmounts {
    double tutar = 0;
    double iskontoToplami = 0;  // document currency
    double brutKdv = 0;         // before withholding, document currency
    double kdvTutari = 0;       // after withholding, local currency
    double maliyet = 0;         // unit cost in line currency
    double hesapTutari = 0;     // net, document currency
    double satirTutari = 0;     // net, line currency
    double kdvDahilTutar = 0;
    double gerKarOrani = 0;
};

// The three sums of a line pass, in document currency.
struct TLineSums {
    double satirToplami = 0;   // gross line amounts
    double iskontoToplami = 0; // line discounts
    double kdvToplami = 0;     // VAT after withholding
};

// The header values the line pass reads.
struct TLinePassHeader {
    double kur = 1;  // the document's rate; 0 or less counts as 1
    double altIskonto1Y = 0;
    double altIskonto2Y = 0;
};

// One line of the pass: its amounts, and its share added to the sums.
TLineAmounts CalculateLine(const TLineInput& line, const TLinePassHeader& header, const QList<TTevkifatOrani>& ratios,
                           TLineSums& sums);

struct THeaderInput {
    double altIskonto1 = 0;
    double altIskonto2 = 0;
    double masraf = 0;
    double masrafKdv = 0;
    double kur = 0;
    double cariDovizKuru = 0;
};

struct THeaderTotals {
    double kdv = 0;
    double faturaTutari = 0;
    double satirIskontosu = 0;
    double iskontoToplami = 0;
    double araToplam = 0;
    double tutari = 0;
    double cariDovizTutari = 0;
};

THeaderTotals CalculateHeaderTotals(const TLineSums& sums, const THeaderInput& header);

// The header's extra amount: with the flag (MASRAF + KDV - ISKONTOTOPLAMI) x KUR, else MASRAF.
double ExtraAmount(bool withTotals, double masraf, double kdv, double iskontoToplami, double kur);

// The two sub-discounts: ISKONTOTIP 0 when the amounts were entered last, 1 the percentages.
struct TAltIskonto {
    int tip = 0;
    double tutar1 = 0;
    double tutar2 = 0;
    double yuzde1 = 0;
    double yuzde2 = 0;
};

// Derives the pair that was not entered from the one that was, over the line amounts
// after their own discounts.
void ConvertAltIskonto(const TLineSums& sums, TAltIskonto& values);

// A typed sub-discount amount kept within what the lines leave: the changed one no higher
// than the invoice amount, the two together no higher than that less the line discounts.
void LimitAltIskontoAmounts(bool firstChanged, double faturaTutari, double satirIskontosu, TAltIskonto& values);

// A percentage typed by the user: never above 100.
double LimitPercent(double value);

// a / b, or the fallback when b is 0 (a reaction then leaves its value as it was).
double DivideOr(double a, double b, double fallback);

}  // namespace zd
