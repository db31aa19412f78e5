/*
 * Builds the summary list of accounts: a grid of codes, names and balances, a row of radio buttons
 * that narrows it, and commands for the statement and the movement windows. The constructor lays
 * out the columns and gives the query its SQL with the active account filter already worked in;
 * FormShow then fills the menu. Narrowing by balance goes through the grid's filter and leaves the
 * query as it is, while the statement and the deletion act on the current account and then refresh
 * the list.
 */
#include "masterdata/accounts/cariozet.h"

#include "framework/core/tools.h"
#include "framework/data/basetable.h"
#include "framework/mainwindow/commonmain.h"
#include "masterdata/accounts/accountsql.h"
#include "masterdata/accounts/cariekstre.h"
#include "masterdata/accounts/carisil.h"
#include "masterdata/sqlbase/hareketmenus.h"
#include "platform/db/query.h"
#include "platform/ui/cxgrid.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace zd {

namespace {

constexpr int kCariModul = 1;

}  // namespace

TcariKartlarOzetFrm::TcariKartlarOzetFrm(QWidget* parent)
    : TbaseMiniListForm(parent), listelemeRG(new QGroupBox(QStringLiteral(" Cari Kart Listeleme "), this)),
      listelemeButtons(new QButtonGroup(this)), cmdHesapEkstresi(new QAction(QStringLiteral("Cari Hareketler"), this)),
      hareketlerMenu(new QMenu(QStringLiteral("Hareketler"), this))
{
    setObjectName(QStringLiteral("cariKartlarOzetFrm"));
    setWindowTitle(QStringLiteral("Cari Kartlar (Özet)"));
    SetTableName(QStringLiteral("TBLCARI"));
    SetActionCaption(QStringLiteral("Cari Kart"));
    SetModulID(kCariModul);
    SetIndexField(QStringLiteral("ID"));
    SetKeyField(QStringLiteral("KARTNO"));
    // The editor is named by a string, so it must stay equal to the name RegisterAccounts gives
    // the dialog.
    SetEditDialogClass(QStringLiteral("TcariKartEditDialog"));
    cmdOK->setEnabled(false);
    // Hiding the parent takes away the whole strip that holds the button, and the disabled action
    // above cannot be triggered by other means.
    okButton->parentWidget()->setVisible(false);

    const QList<std::tuple<const char*, const char*, int>> columns = {
        {"FIRMAKODU", "Firma Kodu", 90}, {"FIRMAADI", "Firma Adı", 160}, {"FIRMAUNVANI", "Ünvanı", 160},
        {"SEHIR", "Şehir", 80},          {"ILCE", "İlçe", 80},           {"KOD1", "1. Özel Kod", 70},
        {"KOD2", "2. Özel Kod", 70},     {"KOD3", "3. Özel Kod", 70},    {"KOD4", "4. Özel Kod", 70},
        {"KOD5", "5. Özel Kod", 70},     {"TELEFON1", "1. Telefon", 90}, {"CIHAZNO", "Cihaz No", 70},
        {"GRUPADI", "Grup Adı", 80},     {"BORC", "Borç", 90},           {"ALACAK", "Alacak", 90},
        {"BAKIYE", "Bakiye", 90},        {"TLBAKIYE", "TL Bakiye", 90},  {"DURUM", "Durum", 40}};
    for (const auto& [field, caption, width] : columns)
        miniGrid->AddColumn(QLatin1String(field), QString::fromUtf8(caption), width);
    // ColumnIndex looks a column up by its field, so this loop has to follow the one above, and
    // each name here must also stand in the column list.
    for (const char* money : {"BORC", "ALACAK", "BAKIYE", "TLBAKIYE"}) {
        GridColumn& column = miniGrid->View().columns[miniGrid->ColumnIndex(QLatin1String(money))];
        column.displayFormat = QStringLiteral("#,#0.#0");
        column.alignment = Qt::AlignRight;
        miniGrid->SetFooterSummary(QLatin1String(money), GridSummaryKind::Sum, QStringLiteral("#,#0.#0"));
    }
    miniGrid->SetFooterSummary(QStringLiteral("FIRMAADI"), GridSummaryKind::Count);
    miniGrid->LayoutChanged();
    miniGrid->SetShowFooter(true);
    miniGrid->SetHeaderFilterButtons(true);
    miniGrid->ShowFindPanel();

    listelemeRG->setObjectName(QStringLiteral("listelemeRG"));
    auto* radios = new QHBoxLayout(listelemeRG);
    const QStringList choices = {QStringLiteral("Tüm Cariler"), QStringLiteral("Hesabı SIFIR olan Cariler"),
                                 QStringLiteral("Borçlu Cariler"), QStringLiteral("Alacaklı Cariler")};
    // The button id is the position in choices, and SetListeleme takes that id as its index.
    // Reordering the texts therefore means reordering kDurum there as well: id 2 is "Borçlu
    // Cariler" and selects "B".
    for (int i = 0; i < choices.size(); ++i) {
        auto* radio = new QRadioButton(choices[i], listelemeRG);
        radios->addWidget(radio);
        listelemeButtons->addButton(radio, i);
    }
    listelemeButtons->button(0)->setChecked(true);
    // idClicked comes from a click and not from setChecked, so the default choice above applies no
    // filter, and SetListeleme can check a button without calling itself again.
    connect(listelemeButtons, &QButtonGroup::idClicked, this, &TcariKartlarOzetFrm::SetListeleme);
    // The unchecked cast relies on the base form having a QVBoxLayout; position 1 puts the group
    // second from the top.
    static_cast<QVBoxLayout*>(layout())->insertWidget(1, listelemeRG);

    cmdHesapEkstresi->setObjectName(QStringLiteral("cmdHesapEkstresi"));
    connect(cmdHesapEkstresi, &QAction::triggered, this, &TcariKartlarOzetFrm::ShowHesapEkstresi);
    mainBCommands->addSeparator();
    mainBCommands->addAction(cmdHesapEkstresi);
    auto* hareketler = new QToolButton(mainBCommands);
    hareketler->setObjectName(QStringLiteral("hareketlerButton"));
    hareketler->setText(hareketlerMenu->title());
    hareketler->setMenu(hareketlerMenu);
    hareketler->setPopupMode(QToolButton::InstantPopup);
    mainBCommands->addWidget(hareketler);

    // Without a main window the SQL is built in the SQLite dialect. The builder is needed just for
    // composing the text, so it ends with the constructor.
    const std::unique_ptr<TBaseTable> builder =
        MainForm() ? MainForm()->CreateTableBuilder() : CreateTableBuilder(ssSQLite);
    mainQ->SetSQLText(CariOzetSQL(*builder, ActiveCariFiltre()));
}

void TcariKartlarOzetFrm::FormShow()
{
    TbaseMiniListForm::FormShow();
    // After the base, which gives every find panel the toolkit's prompt.
    miniGrid->FindEdit()->setPlaceholderText(QStringLiteral("Aranacak Firma Blgisini Girin"));
    // The form can be shown more than once; the test for an empty menu keeps the groups from being
    // added twice.
    if (hareketlerMenu->isEmpty())
        AddCommandGroupMenus(*hareketlerMenu, {{QStringLiteral("Faturalar"), QStringLiteral("Faturalar")},
                                               {QStringLiteral("Ödeme / Tahsilatlar"), QStringLiteral("Cari Hareketler")},
                                               {QStringLiteral("Banka İşlemleri"), QStringLiteral("Banka Kartları")}});
    cmdHesapEkstresi->setEnabled(HasRows());
}

void TcariKartlarOzetFrm::WMRestorePosition(int tag)
{
    TbaseMiniListForm::WMRestorePosition(tag);
    ReFreshTables();
}

void TcariKartlarOzetFrm::SetListeleme(int index)
{
    // The position is the index of the choice and the value is the DURUM letter to match; 0 has
    // none because it shows every account.
    static const char* const kDurum[] = {nullptr, "-", "B", "A"};
    TGridFilter& filter = miniGrid->Filter();
    // Clearing first makes a new choice replace the former one instead of adding to it. An index
    // of 0 or outside 1 to 3 adds no condition, so applying the empty filter brings all loaded
    // rows back.
    filter.Clear();
    if (index > 0 && index < 4) {
        filter.conditions << GridFilterCondition{QStringLiteral("DURUM"), GridFilterOperator::Equal,
                                                 QString::fromLatin1(kDurum[index])};
        filter.active = true;
    }
    miniGrid->ApplyFilter();
    // Keeps the radio buttons in step when the call comes from code. For an unknown index such as
    // 7, button() returns null and the checked button stays.
    if (listelemeButtons->checkedId() != index && listelemeButtons->button(index))
        listelemeButtons->button(index)->setChecked(true);
}

void TcariKartlarOzetFrm::ShowHesapEkstresi()
{
    // Tested again here because FormShow sets the command's enabled state when the form is shown,
    // and the list can become empty later.
    if (!HasRows())
        return;
    ShowCariKartEkstre(mainQ->FieldByName(QStringLiteral("KARTNO")).AsInteger(),
                       mainQ->FieldByName(QStringLiteral("FIRMAADI")).AsString());
    ReFreshTables();
}

void TcariKartlarOzetFrm::DeleteRecord()
{
    if (!HasRows())
        return;
    // DeleteCariKart reports no result, so the refresh below runs whether the card was deleted,
    // refused or kept by the user.
    DeleteCariKart(CurrentKey().toInt());
    ReFreshTables();
    ClearKeyboardBuffer(this);
}

}  // namespace zd
