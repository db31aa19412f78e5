/*
 * Holds the rules that depend on the kind of voucher, as functions without shared state: captions
 * and notices, what the grid allows on a line, portfolio numbering, document states, the balance
 * sign and due date averages. The state functions form one scheme: a document is offered in
 * certain states, takes the state of PickedLineStatus, and its line stays deletable while in that
 * state. A change to one of them has to be matched in the others. The two averages share
 * WholeDays, which fixes how part days and past dates count.
 */
#include "finance/vouchers/finanskinds.h"

#include "finance/portfolio/siralievrak.h"
#include "framework/core/servertype.h"
#include "platform/text/clock.h"
#include "framework/data/basetable.h"

#include <algorithm>
#include <cmath>

namespace zd {

namespace {

// Indexed by ISLEM, so the order must follow FinanceLineKind: 0 is flNakit and 10 is flCiroSenet.
const char* const kLineCaptions[] = {"NAKİT",     "ÇEK",    "SENET",  "VİSA",     "ŞAHSİ ÇEK", "ŞAHSİ SENET",
                                     "ŞAHSİ VİSA", "DEKONT", "TAKSİT", "CİRO ÇEK", "CİRO SENET"};

// Indexed by STATUS in the order of PortfolioStatus; entry 0 is a document in portfolio, which
// needs no notice.
const char* const kNotices[] = {
    "",
    "Bu Belge Ödenmiş. İşlem Yapılamaz",
    "Bu Belge Ödenmiş. İşlem Yapılamaz",
    "Bu Belge Ciro Edilmiş. İşlem Yapılamaz",
    "Bu Belge İade Edilmiş. İşlem Yapılamaz",
    "Bu Belge Teminat Verilmiş. İşlem Yapılamaz",
    "Bu Belge Zimmet Olarak Verilmiş. İşlem Ypılamaz",
    "Bu Belge Takasa Verilmiş. İşlem Yapılamaz",
};

constexpr qint64 kMsecsPerDay = 24 * 60 * 60 * 1000;
// The most digits that always fit the counter's integer.
constexpr int kCounterDigits = 9;

// The states in which a voucher kind may still delete its line (-1: any).
bool DeletableInState(TFinansType kind, int status)
{
    // Each case includes the state PickedLineStatus gives for that voucher kind; otherwise a line
    // would be locked as soon as it was picked. A payment voucher also accepts psPortfoyde, the
    // state its own new cheques and bonds start in.
    switch (kind) {
    case ftCariCikis: return status == psPortfoyde || status == psCiro;
    case ftCariGirisIade:
    case ftCariCikisIade: return status == psIadeEdildi;
    case ftCariCikisTahsil:
    case ftCariGirisTahsil: return status == psOdendi;
    case ftZimmet: return status == psZimmet;
    case ftZimmetIade: return status == psPortfoyde;
    default: return true;
    }
}

}  // namespace

QString FinanceLineCaption(int islem)
{
    return islem >= 0 && islem < int(std::size(kLineCaptions)) ? QString::fromUtf8(kLineCaptions[islem])
                                                               : QStringLiteral("BİLİNMİYOR");
}

QString PortfolioStatusNotice(int status)
{
    return status > 0 && status < int(std::size(kNotices)) ? QString::fromUtf8(kNotices[status]) : QString();
}

int WholeDays(const QDateTime& from, const QDateTime& to, bool atLeastOne)
{
    // Truncation goes towards zero: 36 hours give 1 day, and 12 hours back give 0, not -1. With
    // atLeastOne, both 0 and negative counts become 1.
    const int days = int(std::trunc(double(from.msecsTo(to)) / kMsecsPerDay));
    return atLeastOne && days < 1 ? 1 : days;
}

// A collection voucher judges a line by its state alone and returns early; other kinds start from
// the line kind and then lock the fields if the line may not be deleted. The rate depends on
// neither: it is open when the line has a foreign currency, DOVIZID 0 being the local one.
TFinansLineRules FinansLineRules(TFinansType kind, bool hasRows, int islem, int status, int dovizId)
{
    TFinansLineRules rules;
    rules.detailEnabled = hasRows && islem != flNakit && islem != flDekont;
    rules.kurEditable = dovizId != 0;
    if (kind == ftCariGiris) {
        rules.deleteEnabled = status == psPortfoyde;
        rules.panelVisible = status != psPortfoyde;
        rules.notice = PortfolioStatusNotice(status);
        if (status != psPortfoyde) {
            rules.vadeEditable = rules.vadeFocusable = false;
            rules.pbEditable = rules.pbFocusable = false;
            rules.tutarEditable = rules.tutarFocusable = false;
        } else {
            rules.vadeEditable = rules.vadeFocusable = islem != flNakit && islem != flVisa && islem != flDekont;
            rules.pbEditable = islem != flVisa;
        }
        return rules;
    }
    // The ranges rely on the order of FinanceLineKind. Kinds 1 to 6 have a due date of their own;
    // kinds 0 to 7 take an amount, so instalments (8) and endorsed documents (9, 10) keep theirs.
    rules.vadeEditable = rules.vadeFocusable = islem >= flCek && islem <= flSahsiVisa;
    rules.tutarEditable = rules.tutarFocusable = islem >= flNakit && islem <= flDekont;
    rules.pbEditable = rules.pbFocusable = rules.tutarEditable;
    // An instalment's state lives on the collection line it pays, never on this line.
    rules.deleteEnabled = DeletableInState(kind, status) || (kind == ftCariGirisTahsil && islem == flTaksit);
    // On a payment voucher, an own cheque with state psOdendi ends here: not deletable, notice
    // shown, due date, currency and amount locked. Cash and receipt lines carry no document, so
    // their state locks no field.
    if (islem != flNakit && islem != flDekont && !rules.deleteEnabled) {
        rules.panelVisible = hasRows;
        rules.notice = PortfolioStatusNotice(status);
        rules.vadeEditable = rules.vadeFocusable = false;
        rules.pbEditable = rules.pbFocusable = false;
        rules.tutarEditable = rules.tutarFocusable = false;
    }
    return rules;
}

QString LastPortfoyNoSQL(const TBaseTable& builder, const QString& lineTable)
{
    // The filters keep the cast from failing: "B", then one to nine characters, digits only.
    // "B00000042" counts as 42, while "B12X" and a number with ten digits are passed over.
    const QString digits = builder.TextAfter(QStringLiteral("PORTFOYNO"), 1);
    const QString number = builder.ServerType() == ssMSSQL
                               ? QStringLiteral("CAST(SUBSTRING(PORTFOYNO, 2, DATALENGTH(PORTFOYNO) - 2) AS INT)")
                               : QStringLiteral("CAST(SUBSTR(PORTFOYNO, 2) AS INTEGER)");
    return QStringLiteral("Select MAX(") + builder.WithIsNull(number, QStringLiteral("0")) + QStringLiteral(") As Cnt From ") +
           lineTable + QStringLiteral(" WHERE PORTFOYNO LIKE 'B%'") + QStringLiteral(" AND ") +
           builder.LengthOf(QStringLiteral("PORTFOYNO")) + QStringLiteral(" BETWEEN 2 AND ") +
           QString::number(kCounterDigits + 1) + QStringLiteral(" AND ") + builder.AllDigits(digits);
}

QString PortfolioNoText(int counter)
{
    // 42 gives "B00000042". A counter of nine digits gives ten characters, the longest form
    // LastPortfoyNoSQL still reads back.
    return QStringLiteral("B") + QStringLiteral("%1").arg(counter, 8, 10, QChar(u'0'));
}

int PickedLineStatus(TFinansType kind)
{
    switch (kind) {
    case ftCariCikis: return psCiro;
    case ftCariGirisIade:
    case ftCariCikisIade: return psIadeEdildi;
    case ftCariCikisTahsil:
    case ftCariGirisTahsil: return psOdendi;
    case ftZimmet: return psZimmet;
    case ftZimmetIade: return psPortfoyde;
    default: return -1;
    }
}

// The same list feeds the picker and the check at the save, so a document offered is one the save
// accepts, unless its state changes in between.
QList<int> OwnDocumentStates(TFinansType kind)
{
    switch (kind) {
    case ftCariCikisTahsil: return {psPortfoyde, psCiro};
    case ftCariGirisTahsil: return {psPortfoyde, psCiro, psZimmet};
    default: return {psPortfoyde};
    }
}

QList<int> PortfolioDocumentStates(TFinansType kind)
{
    switch (kind) {
    case ftCariCikisIade:
    case ftCariCikisTahsil: return {psCiro};
    case ftCariGirisTahsil: return {psPortfoyde, psZimmet};
    default: return {psPortfoyde};
    }
}

int FinansBakiyeSign(TFinansType kind)
{
    switch (kind) {
    case ftCariGiris:
    case ftCariCikisIade: return -1;
    case ftCariCikis:
    case ftCariGirisIade: return 1;
    default: return 0;
    }
}

int ClosingDocumentKind(TFinansType kind)
{
    return kind == ftCariGiris ? 4 : kind == ftCariCikis ? 5 : -1;
}

TAverageDue AverageDue(const QDateTime& tarih, const QList<TDueLine>& lines)
{
    double weighted = 0;
    TAverageDue due;
    for (const TDueLine& line : lines) {
        due.total += line.tlTutari;
        weighted += line.tlTutari * WholeDays(tarih, line.vade, true);
    }
    // Covers an empty list and amounts that cancel out, and avoids a division by zero; days keeps
    // its default of 1.
    if (due.total <= 0) {
        due.total = 0;
        due.vade = QDateTime(Clock::Today(), QTime(0, 0));
        return due;
    }
    // 100 due in 10 days and 300 due in 30 days give (1000 + 9000) / 400 = 25 days. The number of
    // days is cut to a whole one, but the date is reached with the fraction included and its time
    // dropped afterwards.
    const double mean = weighted / due.total;
    due.days = int(std::trunc(mean));
    due.vade = QDateTime(tarih.addMSecs(qint64(mean * kMsecsPerDay)).date(), QTime(0, 0));
    return due;
}

QDateTime CardDueDate(const QDateTime& tarih, int instalments, const QDateTime& islemTarihi)
{
    const int count = std::max(instalments, 1);
    TSiraliEvrak evrak;
    evrak.baslamaVade = islemTarihi;
    evrak.AralikTip = 1;
    evrak.VadeAralik = 1;
    // Equal instalments weigh alike: the amount cancels out of the weighted mean.
    double days = 0;
    QDateTime vade = islemTarihi;
    for (int i = 0; i < count; ++i) {
        if (i > 0)
            vade = NextVade(evrak, vade);
        // A single instalment on the voucher date counts 0 + 1 = 1 day, so the result is the next
        // day. An instalment before the voucher date also counts as 1 and cannot pull the mean
        // back.
        days += std::max(WholeDays(tarih, vade, false) + 1, 1);
    }
    return QDateTime(tarih.addMSecs(qint64(days / count * kMsecsPerDay)).date(), QTime(0, 0));
}

}  // namespace zd
