/*
 * Edits account openings on a work table that keeps the debit and credit side of each balance in
 * separate columns. The base constructor has already made, filled and opened that table when this
 * one adds the lists, columns and handlers. The handlers then give new rows their starting values
 * and carry typed amounts across, and saving hands the table to SaveCariDevir.
 */
#include "admin/openings/caridevirtutar.h"

#include "admin/openings/devirsql.h"
#include "framework/data/basetable.h"
#include "framework/messages/zdcomp.h"
#include "platform/db/field.h"
#include "platform/ui/cxgrid.h"

namespace zd {

namespace {

const QString kAmountFormat = QStringLiteral("#,#0.#0");

}  // namespace

TcariDevirTutar::TcariDevirTutar(QWidget* parent)
    : TdevirWorkDialog(parent, QStringLiteral("TMPDEVIRALACAKLAR"), DefineCariDevirTable, CariDevirLoadText,
                       CariDevirSelectText),
      cariQ(nullptr, this),
      dovizQ(nullptr, this)
{
    setObjectName(QStringLiteral("cariDevirTutar"));
    setWindowTitle(QStringLiteral("Cari Devir Tutarları"));
    myPanel->SetHeader(QStringLiteral("Cari Devir Tutarları"));
    myPanel->SetRemark(QStringLiteral("Cari Bakiye Devir Tutarları"));
    SetHeaderImageIndex(110);
    const TBaseTable& d = *Table();
    const QString live = d.WithIsNull(QStringLiteral("DELETED"), QStringLiteral("0")) + QStringLiteral(" = 0");
    OpenList(cariQ, "SELECT KARTNO, FIRMAKODU, FIRMAADI FROM TBLCARI WHERE " + live);
    // TL is added as KARTNO 0, the PB a new row starts with, so such a row finds its currency in
    // the list.
    OpenList(dovizQ, "SELECT 0 AS KARTNO, 'TL' AS SEMBOL, " + d.TextLiteral(QStringLiteral("TÜRK LİRASI"))
                         + " AS ACIKLAMA UNION ALL  SELECT KARTNO, SEMBOL, ACIKLAMA FROM TBLDOVIZLER WHERE " + live);

    const QStringList cariFields{QStringLiteral("FIRMAKODU"), QStringLiteral("FIRMAADI")};
    // Both columns edit the same KARTNO; the last argument picks the list field shown, 0 the code
    // and 1 the name, so the two cannot disagree.
    SetGridLookupColumn(AddGridColumn("KARTNO", "Firma Kodu", 100), &cariQ, QStringLiteral("KARTNO"), cariFields, 0);
    SetGridLookupColumn(AddGridColumn("KARTNO", "Firma Adı", 190), &cariQ, QStringLiteral("KARTNO"), cariFields, 1);
    SetGridLookupColumn(AddGridColumn("PB", "P.B.", 50), &dovizQ, QStringLiteral("KARTNO"),
                        {QStringLiteral("SEMBOL"), QStringLiteral("ACIKLAMA")}, 0);
    AddGridColumn("KUR", "Kur", 70).displayFormat = kAmountFormat;
    for (const auto& [field, caption] : {std::pair{"BORC", "Borç"}, std::pair{"ALACAK", "Alacak"},
                                         std::pair{"CARIBORC", "Cari Borç"}, std::pair{"CARIALACAK", "Cari Alacak"}}) {
        AddGridColumn(field, caption, 90).displayFormat = kAmountFormat;
        cxGrid1->SetFooterSummary(QString::fromLatin1(field), GridSummaryKind::Sum, kAmountFormat);
    }
    WorkQ().OnNewRecord = [this](TDataSet& dataSet) { WorkNewRecord(dataSet); };
    WorkQ().OnDataChange = [this](TDataSet& dataSet, TField* field) { WorkDataChange(dataSet, field); };
    cxGrid1->SetDataSet(&WorkQ());
    resize(820, 460);
}

// Zeros keep the save's subtractions from giving null, and rate 1 makes the TL amount equal the
// currency amount until another rate is typed.
void TcariDevirTutar::WorkNewRecord(TDataSet& dataSet)
{
    for (const char* field : {"CARIBORC", "CARIALACAK", "BORC", "ALACAK", "PB"})
        dataSet.FieldByName(QString::fromLatin1(field)).SetValue(0);
    dataSet.FieldByName(QStringLiteral("KUR")).SetValue(1);
}

// The currency amount typed is the account's amount too until that is typed itself.
void TcariDevirTutar::WorkDataChange(TDataSet& dataSet, TField* field)
{
    // A null field names no single column, and outside edit or insert there is no open row to
    // write to.
    if (!field || (dataSet.State() != dsEdit && dataSet.State() != dsInsert))
        return;
    for (const auto& [typed, account] : {std::pair{"BORC", "CARIBORC"}, std::pair{"ALACAK", "CARIALACAK"}}) {
        if (field->FieldName().compare(QLatin1String(typed), Qt::CaseInsensitive) != 0)
            continue;
        TField& target = dataSet.FieldByName(QString::fromLatin1(account));
        // Only a 0 is replaced, and the rate is not applied: typing 250 in BORC turns a CARIBORC
        // of 0 into 250, and a later 300 in BORC leaves it at 250. Writing the target cannot loop,
        // as neither account column is among the typed names.
        if (target.AsFloat() == 0)
            target.SetValue(field->AsFloat());
    }
}

void TcariDevirTutar::SaveWork()
{
    // Exceptions pass through to cmdOKExecute, which has posted the open row before this call.
    SaveCariDevir(Conn(), *Table(), WorkTable());
}

QString TcariDevirTutar::SaveFailedRemark() const
{
    return QStringLiteral("Cari Devir Tutarları Kaydedilemedi");
}

}  // namespace zd
