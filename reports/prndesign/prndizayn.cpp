/*
 * Edits one row of print placement texts in a vertical grid. The kind, set before the dialog is
 * shown, picks the grid, the table and the row; FormShow then loads that row, inserting it first
 * if there is none, and binds it to the grid through dizaynQ. Every way of closing passes through
 * done, which posts the row in a transaction and lets the dialog close only when that worked.
 */
#include "reports/prndesign/prndizayn.h"

#include "framework/data/basedatamod.h"
#include "framework/forms/baseeditdialog.h"
#include "framework/mainwindow/commonmain.h"
#include "framework/messages/messages.h"
#include "framework/messages/presenter.h"
#include "framework/messages/zdcomp.h"
#include "platform/db/query.h"
#include "platform/ui/verticalgrid.h"
#include "reports/prndesign/prndizaynrows.h"

#include <QLabel>
#include <QPushButton>

namespace zd {

namespace {

constexpr int kHeaderImage = 15;

// Each row is named "row" plus its column, for example rowPORT, and that name is how it can be
// found later. The grid starts hidden; SetDizaynType decides which one appears.
TcxVerticalGrid* DesignGrid(QWidget* parent, const char* name, const QList<TDizaynRow>& rows)
{
    auto* grid = new TcxVerticalGrid(parent);
    grid->setObjectName(QString::fromLatin1(name));
    for (const TDizaynRow& row : rows) {
        const QString column = QString::fromLatin1(row.column);
        const bool number = column == QLatin1String("BOSBIRAK");
        TcxEditorRow* editor = grid->AddRow(QStringLiteral("row") + column, QString::fromUtf8(row.caption),
                                            number ? TcxEditorRow::Integer : TcxEditorRow::Text);
        editor->SetFieldName(column);
    }
    grid->SetCaptionWidth(200);
    grid->setGeometry(90, 70, 560, 430);
    grid->hide();
    return grid;
}

QLabel* Hint(QWidget* parent, const char* name, const QString& text, int top)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setGeometry(90, top, 580, 18);
    return label;
}

}  // namespace

QString DizaynName(TDizaynType kind)
{
    switch (kind) {
    case ftFatura: return QStringLiteral("Fatura");
    case ftIrsaliye: return QStringLiteral("İrsaliye");
    case ftStokCikis: return QStringLiteral("Stok Çıkış Fişi");
    case ftFis: return QStringLiteral("Fiş");
    case ftTahsilat: return QStringLiteral("Tahsilat Makbuzu");
    case ftSiparis: return QStringLiteral("Sipariş Makbuzu");
    case ftNone: break;
    }
    return QString();
}

int DizaynTableType(TDizaynType kind)
{
    switch (kind) {
    case ftIrsaliye: return 1;
    case ftStokCikis: return 2;
    case ftFis: return 3;
    case ftSiparis: return 4;
    // ftFatura and ftNone share row 0. ftTahsilat lands here as well, but LoadDesign reads its own
    // table and doesn't ask for a number.
    default: return 0;
    }
}

TprnDizaynFrm::TprnDizaynFrm(QWidget* parent)
    : TminiDialog(parent),
      cxVerticalGrid1(DesignGrid(myPanel, "cxVerticalGrid1", FaturaDizaynRows())),
      cxVerticalGrid2(DesignGrid(myPanel, "cxVerticalGrid2", TahsilatDizaynRows())),
      Label1(Hint(myPanel, "Label1", QStringLiteral("Değerleri Başlık (Sol, Üst, Genişlik, Hane) Şeklinde Girin."), 506)),
      Label2(Hint(myPanel, "Label2",
                  QStringLiteral("Yazılmayacak Değerler için *Başlık (Sol, Sağ, Genişlik, Hane) (Başlığın ilk Karekteri "
                                 "Yıldız olacak)"),
                  526)),
      dizaynQ(new TQuery(nullptr, this))
{
    setObjectName(QStringLiteral("prnDizaynFrm"));
    SetHeaderImageIndex(kHeaderImage);
    dizaynQ->setObjectName(QStringLiteral("dizaynQ"));
    dizaynQ->SetKeyFields(QStringLiteral("ID"));
    // There is no way to discard: done saves whatever the result is, so a cancel button would
    // mislead.
    cancelButton->hide();
    resize(680, 600);
}

void TprnDizaynFrm::SetDizaynType(TDizaynType kind)
{
    // A new dialog already has ftNone, so setting ftNone returns here and both grids stay hidden.
    if (kind == FDizaynType)
        return;
    FDizaynType = kind;
    cxVerticalGrid1->setVisible(kind != ftTahsilat);
    cxVerticalGrid2->setVisible(kind == ftTahsilat);
}

TcxVerticalGrid* TprnDizaynFrm::ShownGrid() const
{
    // Goes by the kind and not by visibility, so ftNone loads into cxVerticalGrid1 even while that
    // is hidden.
    return FDizaynType == ftTahsilat ? cxVerticalGrid2 : cxVerticalGrid1;
}

void TprnDizaynFrm::FormShow()
{
    TminiDialog::FormShow();
    const QString caption = DizaynName(FDizaynType) + QStringLiteral(" Dizaynı");
    setWindowTitle(caption);
    myPanel->SetHeader(caption);
    myPanel->SetRemark(DizaynName(FDizaynType) + QStringLiteral(" Dizaynı Değerleri"));
    LoadDesign();
}

void TprnDizaynFrm::LoadDesign()
{
    TBaseDataModule* dm = GetDataMod();
    // The query then stays closed, which SaveDesign takes as nothing to save, so the dialog can
    // still be closed.
    if (!dm)
        return;
    SetConnection(dizaynQ);
    dizaynQ->SQL().clear();
    QString select;
    // The grid edits an existing row and can't add one, so an empty table gets its single row
    // before the select.
    if (FDizaynType == ftTahsilat) {
        if (dm->GetDBValue(QStringLiteral("Select Count(*) AS ADET From TBLTAHSILATDIZAYN")).toInt() == 0)
            dm->ExecQuery(QStringLiteral("INSERT INTO TBLTAHSILATDIZAYN(PORT) VALUES('COM4')"));
        select = QStringLiteral("Select * from TBLTAHSILATDIZAYN");
    } else {
        // For ftSiparis the number is 4: the count, the insert and the select all use DIZAYNTYPE =
        // 4, so a row just inserted is the one opened.
        const QString number = QString::number(DizaynTableType(FDizaynType));
        if (dm->GetDBValue(QStringLiteral("Select Count(*) AS ADET From TBLFATURAPRINTDIZAYN  WHERE DIZAYNTYPE = ") + number)
                .toInt() == 0)
            dm->ExecQuery(QStringLiteral("INSERT INTO TBLFATURAPRINTDIZAYN(PORT, BOSBIRAK, DIZAYNTYPE) VALUES('COM4', 0, ") +
                          number + QLatin1Char(')'));
        select = QStringLiteral("Select * from TBLFATURAPRINTDIZAYN WHERE DIZAYNTYPE = ") + number;
    }
    dm->openQuery(select, dizaynQ);
    ShownGrid()->SetDataSet(dizaynQ);
}

bool TprnDizaynFrm::SaveDesign()
{
    TBaseDataModule* dm = GetDataMod();
    // Also covers a second call after a successful save, which has closed the query.
    if (!dm || !dizaynQ->Active())
        return true;
    // An editor still open hands its text to the row when it loses the focus.
    okButton->setFocus();
    try {
        TransactionScope scope(dm->conn());
        // Commit is reached only when the post went through; an exception leaves the scope without
        // it.
        dm->PostDataset(dizaynQ);
        scope.Commit();
    } catch (const std::exception& error) {
        ShowErrorBox(QStringLiteral("Hata"), QStringLiteral("Kayıt Saklanamadı\r\n") + ErrorText(error));
        return false;
    }
    // The grid lets go of the query before it closes. After a failure neither happens, so the
    // edits stay on screen and can be corrected.
    ShownGrid()->SetDataSet(nullptr);
    dizaynQ->Close();
    return true;
}

// Qt routes accept, reject and the window's close box through here, so a rejected dialog saves its
// edits as well.
void TprnDizaynFrm::done(int result)
{
    // The edits stay in the dialog until they are saved.
    if (!SaveDesign())
        return;
    TminiDialog::done(result);
}

void ShowPrnDizayn(TDizaynType kind)
{
    TprnDizaynFrm dialog(MainForm());
    // Has to precede the showing, because FormShow loads the row of the kind set by then.
    dialog.SetDizaynType(kind);
    Presenter().RunDialog(dialog);
}

}  // namespace zd
