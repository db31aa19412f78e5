/*
 * Puts the stored openings of one module in an editable grid with no work table between, so a
 * posted row goes directly to TBLDEVIR. The shared base constructor prepares and opens devirQ
 * first. The bank or cash box constructor then fills its lookup lists, adds the columns and hands
 * devirQ to the grid last.
 */
#include "admin/openings/bankakasadevir.h"

#include "admin/openings/devirsql.h"
#include "framework/data/basetable.h"
#include "framework/messages/zdcomp.h"
#include "platform/db/field.h"
#include "platform/ui/cxgrid.h"

#include <QPushButton>

namespace zd {

namespace {

const QString kAmountFormat = QStringLiteral("#,#0.#0");

// A null DELETED counts as 0, so rows whose flag was never set stay in the lists; a bare DELETED =
// 0 would lose them.
QString Live(const TBaseTable& d)
{
    return d.WithIsNull(QStringLiteral("DELETED"), QStringLiteral("0")) + QStringLiteral(" = 0");
}

}  // namespace

TdevirTableDialog::TdevirTableDialog(QWidget* parent, int modul, const QString& selectText)
    : TperiodGridDialog(parent), devirQ(nullptr, this), listQ(nullptr, this)
{
    okButton->setText(QStringLiteral("Kapat"));
    cancelButton->hide();
    cxGrid1->SetEditable(true);
    cxGrid1->SetAppendable(true);
    cxGrid1->SetPostNewRowByCell(true);
    devirQ.SetConnection(&Conn());
    devirQ.SetSQLText(selectText);
    // ID tells which row to change, so the select passed in has to return it.
    devirQ.SetKeyFields(QStringLiteral("ID"));
    devirQ.SetUpdateTableName(QStringLiteral("TBLDEVIR"));
    // MODULID has no grid column, so it is filled here; without it the row would miss the select's
    // module filter the next time. The number is captured by value because the handler outlives
    // this constructor.
    devirQ.OnNewRecord = [modul](TDataSet& dataSet) { dataSet.FieldByName(QStringLiteral("MODULID")).SetValue(modul); };
    devirQ.Open();
    resize(520, 420);
}

TbankaDevirFrm::TbankaDevirFrm(QWidget* parent) : TdevirTableDialog(parent, kBankaDevirModul, BankaDevirSelectText())
{
    setObjectName(QStringLiteral("bankaDevirFrm"));
    setWindowTitle(QStringLiteral("Banka Devir"));
    myPanel->SetHeader(QStringLiteral("Banka Devir"));
    myPanel->SetRemark(QStringLiteral("Banka Devir Tutarları"));
    SetHeaderImageIndex(50);
    OpenList(listQ, "Select ID, KARTNO, BANKAKODU, BANKAADI From TBLBANKALAR Where " + Live(*Table()));
    SetGridLookupColumn(AddGridColumn("KARTNO", "Banka", 260), &listQ, QStringLiteral("KARTNO"),
                        {QStringLiteral("BANKAKODU"), QStringLiteral("BANKAADI")});
    AddGridColumn("DEVIR", "Devir Tutarı", 120).displayFormat = kAmountFormat;
    cxGrid1->SetDataSet(&devirQ);
}

TkasaDevirFrm::TkasaDevirFrm(QWidget* parent)
    : TdevirTableDialog(parent, kKasaDevirModul, KasaDevirSelectText()), dovizQ(nullptr, this)
{
    setObjectName(QStringLiteral("kasaDevirFrm"));
    setWindowTitle(QStringLiteral("Kasa Devir"));
    myPanel->SetHeader(QStringLiteral("Kasa Devir"));
    myPanel->SetRemark(QStringLiteral("Kasa Devir Tutarları"));
    SetHeaderImageIndex(34);
    const TBaseTable& d = *Table();
    OpenList(listQ, "Select ID, KASAADI, ACIKLAMA FROM TBLKASALAR WHERE " + Live(d));
    OpenList(dovizQ, "Select ID, KARTNO, SEMBOL, ACIKLAMA FROM TBLDOVIZLER WHERE " + Live(d));
    // A cash box is stored by its ID, where a bank is stored by its KARTNO: box 7 puts 7 in the
    // opening's KARTNO.
    SetGridLookupColumn(AddGridColumn("KARTNO", "Kasa", 200), &listQ, QStringLiteral("ID"),
                        {QStringLiteral("KASAADI"), QStringLiteral("ACIKLAMA")});
    AddGridColumn("DEVIR", "Devir", 110).displayFormat = kAmountFormat;
    SetGridLookupColumn(AddGridColumn("PB", "P.B.", 70), &dovizQ, QStringLiteral("KARTNO"),
                        {QStringLiteral("SEMBOL"), QStringLiteral("ACIKLAMA")});
    cxGrid1->SetDataSet(&devirQ);
}

}  // namespace zd
