#include "finance/vouchers/finanskinds.h"

#include "framework/core/servertype.h"
#include "framework/data/basetable.h"

#include <cmath>

namespace zd {

namespace {

const char* const kLineCaptions[] = {"NAKİT",     "ÇEK",    "SENET",  "VİSA",     "ŞAHSİ ÇEK", "ŞAHSİ SENET",
                                     "ŞAHSİ VİSA", "DEKONT", "TAKSİT", "CİRO ÇEK", "CİRO SENET"};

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
    const int days = int(std::trunc(double(from.msecsTo(to)) / kMsecsPerDay));
    return atLeastOne && days < 1 ? 1 : days;
}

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
    rules.vadeEditable = rules.vadeFocusable = islem >= flCek && islem <= flSahsiVisa;
    rules.tutarEditable = rules.tutarFocusable = islem >= flNakit && islem <= flDekont;
    rules.pbEditable = rules.pbFocusable = rules.tutarEditable;
    rules.deleteEnabled = DeletableInState(kind, status);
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
    const QString digits = builder.TextAfter(QStringLiteral("PORTFOYNO"), 1);
    const QString number = builder.ServerType() == ssMSSQL
                               ? QStringLiteral("CAST(SUBSTRING(PORTFOYNO, 2, DATALENGTH(PORTFOYNO) - 2) AS INT)")
                               : QStringLiteral("CAST(SUBSTR(PORTFOYNO, 2) AS INTEGER)");
    return QStringLiteral("Select MAX(") + builder.WithIsNull(number, QStringLiteral("0")) + QStringLiteral(") As Cnt From ") +
           lineTable + QStringLiteral(" WHERE PORTFOYNO LIKE 'B%'") + QStringLiteral(" AND ") +
           builder.LengthOf(QStringLiteral("PORTFOYNO")) + QStringLiteral(" BETWEEN 2 AND ") +
           QString::number(kCounterDigits + 1) + QStringLiteral(" AND ") + builder.AllDigits(digits);
}

}  // namespace zd
