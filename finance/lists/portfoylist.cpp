/*
 * Carries what the two portfolio windows have in common. A derived constructor passes its columns
 * to AddColumns, and its FormShow passes caption and SQL to OpenList, which opens the rows. Each
 * opening then runs the AfterOpen handler set here, which formats the amount and fills the due
 * month and year, so a derived window that replaces that handler loses both.
 */
#include "finance/lists/portfoylist.h"

#include "framework/operations/evrakdetay.h"
#include "platform/db/query.h"
#include "platform/ui/cxgrid.h"

#include <QToolBar>
#include <utility>

namespace zd {

// Walks the rows by record number and overwrites VADEAY and VADEYIL: a VADE of 15 March 2024 gives
// "MART" and 2024. A closed or empty set, or one lacking any of the three fields, is left
// untouched.
void FillDueMonths(TDataSet& rows)
{
    if (!rows.Active() || rows.IsEmpty())
        return;
    TField* vade = rows.FindField(QStringLiteral("VADE"));
    TField* ay = rows.FindField(QStringLiteral("VADEAY"));
    TField* yil = rows.FindField(QStringLiteral("VADEYIL"));
    if (!vade || !ay || !yil)
        return;
    // Taken off during the walk, since each SetRecNo moves the current row and would fire the
    // handler.
    const auto afterScroll = std::exchange(rows.AfterScroll, nullptr);
    {
        ControlsGuard guard(rows);
        const int recNo = rows.RecNo();
        for (int row = 1; row <= rows.RecordCount(); ++row) {
            rows.SetRecNo(row);
            const QDate due = vade->AsDateTime().date();
            // A row without a valid due date gets null in both fields.
            ay->WriteBuffer(due.isValid() ? VadeAyAdi(due.month()) : QVariant());
            yil->WriteBuffer(due.isValid() ? QVariant(due.year()) : QVariant());
        }
        // Back to the row that was current, still under the guard, so the bound controls do not
        // follow the walk.
        rows.SetRecNo(recNo);
    }
    rows.AfterScroll = afterScroll;
}

TportfoyListBase::TportfoyListBase(QWidget* parent)
    : TbaseMiniListForm(parent), cmdEvrakDetay(new QAction(QStringLiteral("Evrak Detayları"), this))
{
    cmdEvrakDetay->setObjectName(QStringLiteral("cmdEvrakDetay"));
    connect(cmdEvrakDetay, &QAction::triggered, this, &TportfoyListBase::cmdEvrakDetayExecute);
    mainBCommands->insertAction(cmdDelete, cmdEvrakDetay);
    SetKeyField(QStringLiteral("EVRAKID"));
    SetIndexField(QStringLiteral("EVRAKID"));
    mainQ->AfterOpen = [](TDataSet& d) {
        if (TField* tutari = d.FindField(QStringLiteral("TUTARI")))
            tutari->SetDisplayFormat(QStringLiteral("#,#0.#0"));
        FillDueMonths(d);
    };
}

void TportfoyListBase::AddColumns(const QList<TListColumn>& columns, const QString& countFormat, const QString& groupFormat)
{
    // The columns passed in must include TARIH, VADE and PORTFOYNO, which are named here and in
    // the footer count.
    AddMovementColumns(columns, {QStringLiteral("TARIH"), QStringLiteral("VADE")});
    ShowAmountTotal(groupFormat);
    miniGrid->SetFooterSummary(QStringLiteral("PORTFOYNO"), GridSummaryKind::Count, countFormat);
    miniGrid->LayoutChanged();
}

void TportfoyListBase::OpenList(const QString& caption, const QString& sql)
{
    setWindowTitle(caption);
    if (!mainQ->Active())
        mainQ->SetSQLText(sql);
    // Names the base class on purpose: OpenList is called from the derived FormShow, so the plain
    // virtual call would recurse without end. The actions are hidden after it for the same reason
    // of order, so the base show cannot bring them back.
    TbaseMiniListForm::FormShow();
    for (QAction* action : {cmdNew, cmdEdit, cmdDelete, cmdCopy, cmdView})
        HideAction(action);
}

// Passes the document's ISLEM along with its id, so the detail window knows which kind of document
// the id belongs to.
void TportfoyListBase::cmdEvrakDetayExecute()
{
    if (HasRows())
        ShowEvrakDetay(mainQ->FieldByName(QStringLiteral("ISLEM")).AsInteger(),
                       mainQ->FieldByName(QStringLiteral("EVRAKID")).AsInteger());
}

}  // namespace zd
