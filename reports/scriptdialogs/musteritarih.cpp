/*
 * Fills the pick box of the date range dialog from the account picker and runs the dialog over the
 * main window.
 */
#include "reports/scriptdialogs/musteritarih.h"

#include "framework/mainwindow/commonmain.h"
#include "framework/operations/pickers.h"

namespace zd {

namespace {

constexpr int kHeaderImage = 371;

}  // namespace

// The last argument is the id before a pick; -1 is not positive, so RunDateRangePick refuses it.
TmusteriTarihFrm::TmusteriTarihFrm(QWidget* parent)
    : TDateRangePickDialog(parent, QStringLiteral("musteriTarihFrm"), kHeaderImage, QStringLiteral("Firma"), -1)
{
}

void TmusteriTarihFrm::stokEditPropertiesButtonClick()
{
    TSelectCari cari;
    if (SelectCari(QString(), cari))
        SetPicked(cari.KartNo, cari.FirmaKodu, cari.FirmaAdi);
}

bool ReadMusteriTarih(int& musteriID, QDate& Tarih1, QDate& Tarih2)
{
    TmusteriTarihFrm dialog(MainForm());
    return RunDateRangePick(dialog, musteriID, Tarih1, Tarih2);
}

}  // namespace zd
