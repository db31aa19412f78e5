/*
 * Asks for a stock and two dates by plugging a stock picker into the shared date-range dialog. The
 * picker hands its choice to SetPicked, and the base's RunDateRangePick runs the dialog and fills
 * the caller's values.
 */
#include "reports/builtin/stokraporbilgi.h"

#include "framework/mainwindow/commonmain.h"
#include "framework/operations/pickers.h"

namespace zd {

namespace {

constexpr int kHeaderImage = 45;
constexpr int kStokModul = 12;
constexpr int kPriceLevel = 1;

}  // namespace

TstokRaporBilgiFrm::TstokRaporBilgiFrm(QWidget* parent)
    : TDateRangePickDialog(parent, QStringLiteral("stokRaporBilgiFrm"), kHeaderImage, QStringLiteral("Stok"), 0)
{
}

void TstokRaporBilgiFrm::stokEditPropertiesButtonClick()
{
    TSelectStok stok;
    // A cancelled picker leaves the earlier pick in place.
    if (SelectStok(QString(), stok, true, kPriceLevel, 0, kStokModul))
        SetPicked(stok.KartNo, stok.StokKodu, stok.Cinsi);
}

bool InputStokDateRange(int& stokKartNo, QDate& start, QDate& end)
{
    TstokRaporBilgiFrm dialog(MainForm());
    return RunDateRangePick(dialog, stokKartNo, start, end);
}

}  // namespace zd
