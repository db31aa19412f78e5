/*
 * Lists the stock cards with their quantities, main unit and first prices. The constructor sets up
 * the inherited list form with table, key, editor class and columns, and gives its query a
 * statement in the dialect of the main window's database. ReFreshTables brings the rows up to date
 * after the window is restored and after a deletion. The movement menu is created empty with the
 * form and filled when the form is shown.
 */
#include "masterdata/stock/stokozet.h"

#include "framework/commands/commander.h"
#include "framework/core/tools.h"
#include "framework/data/basetable.h"
#include "framework/mainwindow/commonmain.h"
#include "framework/zdmain/zdmain.h"
#include "masterdata/stock/stoksil.h"
#include "platform/db/query.h"
#include "platform/ui/cxgrid.h"

#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QToolBar>
#include <QToolButton>

namespace zd {

namespace {

constexpr int kStokModul = 2;

}  // namespace

void AddStokHareketMenus(QMenu& menu)
{
    // A filled menu is left alone, so showing the form again does not add the groups twice.
    if (!menu.isEmpty())
        return;
    // The cast gives null when the main form is absent or of another class. Both sub-menus are
    // then still added, but without entries.
    auto* main = qobject_cast<TzdMainForm*>(MainForm());
    for (const QString& group : {QStringLiteral("Faturalar"), QStringLiteral("Stok Kartları")}) {
        QMenu* sub = menu.addMenu(group);
        if (main && main->PopupCommander())
            main->PopupCommander()->CreatedxBarPopupMenuGroup(sub, group);
    }
}

QString StokOzetSQL(const TBaseTable& d)
{
    // An empty total counts as 0 in DEPO: GIREN 10 with CIKAN NULL gives 10, where a plain
    // subtraction would give NULL. The outer join keeps a card whose ANABIRIM matches no unit; its
    // unit, barcode and price columns are then NULL.
    return QStringLiteral("Select \n  S.ID, S.KARTNO, STOKKODU, CINSI, GIREN, CIKAN, ") +
           d.WithIsNull(QStringLiteral("GIREN"), QStringLiteral("0")) + QStringLiteral(" - ") +
           d.WithIsNull(QStringLiteral("CIKAN"), QStringLiteral("0")) +
           QStringLiteral(" AS DEPO, \n  BIRIMADI, B.BARKOD, KOD1, KOD2, KOD3, KOD4, KOD5, ETKENMADDE, GRUPADI, "
                          "B.SATISFIYATI1, B.ALISFIYATI1\nFrom TBLSTOKLAR S\nLEFT OUTER JOIN TBLBIRIMLEREX B ") +
           d.WithIndex(QStringLiteral("TBLBIRIMLEREX_KARTNO")) +
           QStringLiteral(" ON B.KARTNO = S.ANABIRIM\nWhere DELETED = 0 \nORDER BY CINSI");
}

TstokOzetFrm::TstokOzetFrm(QWidget* parent)
    : TbaseMiniListForm(parent), hareketlerMenu(new QMenu(QStringLiteral("Hareketler"), this))
{
    setObjectName(QStringLiteral("stokOzetFrm"));
    setWindowTitle(QStringLiteral("Stok Kartları (Özet)"));
    SetTableName(QStringLiteral("TBLSTOKLAR"));
    SetActionCaption(QStringLiteral("Stok"));
    SetModulID(kStokModul);
    SetIndexField(QStringLiteral("ID"));
    SetKeyField(QStringLiteral("KARTNO"));
    TCommonMainForm* main = MainForm();
    // The main form may name another editor class for this one; without a main form the name is
    // used as it stands.
    SetEditDialogClass(main ? main->GetFormClass(QStringLiteral("TstokKartEditDialog"))
                            : QStringLiteral("TstokKartEditDialog"));
    // Hiding the button's container alone would leave the action enabled, so both are switched
    // off.
    cmdOK->setEnabled(false);
    okButton->parentWidget()->setVisible(false);

    const QList<std::tuple<const char*, const char*, int>> columns = {
        {"STOKKODU", "Stok Kodu", 90},   {"CINSI", "Cinsi", 180},          {"GIREN", "Giren", 80},
        {"CIKAN", "Çıkan", 80},          {"DEPO", "Depo", 80},             {"BIRIMADI", "Birim Adı", 70},
        {"SATISFIYATI1", "1. Satış Fiyatı", 90}, {"ALISFIYATI1", "1. Alış Fiyatı", 90}, {"BARKOD", "Barkod", 110},
        {"KOD1", "1. Özel Kod", 70},     {"KOD2", "2. Özel Kod", 70},      {"KOD3", "3. Özel Kod", 70},
        {"KOD4", "4. Özel Kod", 70},     {"KOD5", "5. Özel Kod", 70},      {"ETKENMADDE", "Grup Adı", 80},
        {"GRUPADI", "Alt Grup", 80}};
    for (const auto& [field, caption, width] : columns)
        miniGrid->AddColumn(QLatin1String(field), QString::fromUtf8(caption), width);
    for (const char* number : {"GIREN", "CIKAN", "DEPO", "SATISFIYATI1", "ALISFIYATI1"}) {
        // The column is looked up by field name, so this loop must follow the one that adds the
        // columns. It changes them directly in the view, and LayoutChanged comes after the last
        // change.
        GridColumn& column = miniGrid->View().columns[miniGrid->ColumnIndex(QLatin1String(number))];
        column.displayFormat = QStringLiteral("#,#0.#0");
        column.alignment = Qt::AlignRight;
    }
    miniGrid->LayoutChanged();
    miniGrid->ShowFindPanel();

    auto* hareketler = new QToolButton(mainBCommands);
    hareketler->setObjectName(QStringLiteral("hareketlerButton"));
    hareketler->setText(hareketlerMenu->title());
    hareketler->setMenu(hareketlerMenu);
    // The button has no action of its own; a click opens the menu at once.
    hareketler->setPopupMode(QToolButton::InstantPopup);
    mainBCommands->addSeparator();
    mainBCommands->addWidget(hareketler);

    // Without a main form the statement is built for SQLite, so the form can still be constructed.
    // The builder is needed only while the text is put together.
    const std::unique_ptr<TBaseTable> builder = main ? main->CreateTableBuilder() : CreateTableBuilder(ssSQLite);
    mainQ->SetSQLText(StokOzetSQL(*builder));
}

void TstokOzetFrm::FormShow()
{
    TbaseMiniListForm::FormShow();
    // After the base, which gives every find panel the toolkit's prompt.
    miniGrid->FindEdit()->setPlaceholderText(QStringLiteral("Aranacak Stok Bilgisini Girin"));
    AddStokHareketMenus(*hareketlerMenu);
}

void TstokOzetFrm::WMRestorePosition(int tag)
{
    TbaseMiniListForm::WMRestorePosition(tag);
    ReFreshTables();
}

void TstokOzetFrm::DeleteRecord()
{
    // An empty list has no current key to delete.
    if (!HasRows())
        return;
    DeleteStokKart(CurrentKey().toInt());
    // DeleteStokKart does not report whether it deleted, so the rows are read again after a
    // refusal too.
    ReFreshTables();
    ClearKeyboardBuffer(this);
}

}  // namespace zd
