/*
 * Shows the account list in a grid and narrows it with four radio buttons. The constructor sets up
 * columns, totals and the statement without running it; FormShow opens the query once and resets
 * the choice. After that SetListeleme only changes the grid's filter, so switching the choice
 * doesn't query the database again. Radio id, position in kListelemeler and the switch in
 * SetListeleme share one numbering and must change together.
 */
#include "masterdata/accounts/carilist.h"

#include "framework/data/basedatamod.h"
#include "framework/data/basetable.h"
#include "framework/mainwindow/commonmain.h"
#include "framework/messages/presenter.h"
#include "framework/messages/zdcomp.h"
#include "framework/operations/pickers.h"
#include "masterdata/accounts/accountsql.h"
#include "masterdata/accounts/carikartlarsql.h"
#include "platform/db/query.h"
#include "platform/ui/cxgrid.h"
#include "platform/ui/gridfilter.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace zd {

namespace {

constexpr int kCariListImage = 0;

struct Listeleme {
    const char* text;
    const char* remark;
};
// The position is the radio button's id and the index SetListeleme takes. The text labels the
// button, the remark goes to the dialog's header.
const Listeleme kListelemeler[] = {
    {"Tüm Cariler", "Tüm Cari Kartlar Listesi"},
    {"Hesabı SIFIR olan Cariler", "Hesabı SIFIR OLan Cari Kartlar Listesi"},
    {"Borçlu Cariler", "Borçlu Cariler Listesi"},
    {"Alacaklı Cariler", "Alacaklı Cariler Listesi"},
};

}  // namespace

// The query gets a null connection when there is no data module; the dialog can still be built,
// and FormShow then leaves it closed.
TcariListFrm::TcariListFrm(QWidget* parent)
    : TminiDialog(parent), cariQ(new TQuery(GetDataMod() ? &GetDataMod()->conn() : nullptr, this)),
      cariGrid(new TcxGrid(ClientArea())), listelemeRG(new QGroupBox(QStringLiteral(" Cari Kart Listeleme "), ClientArea())),
      listelemeButtons(new QButtonGroup(this))
{
    setObjectName(QStringLiteral("cariListFrm"));
    setWindowTitle(QStringLiteral("Cari Kartlar Listesi"));
    myPanel->SetHeader(QStringLiteral("Cari Kartlar"));
    SetHeaderImageIndex(kCariListImage);
    okButton->setText(QStringLiteral("Kapat"));
    cmdOK->setText(QStringLiteral("Kapat"));
    cancelButton->setVisible(false);
    cariQ->setObjectName(QStringLiteral("cariQ"));
    cariGrid->setObjectName(QStringLiteral("cariGrid"));
    cariGrid->SetDataSet(cariQ);
    const QList<std::tuple<const char*, const char*, int>> columns = {
        {"FIRMAKODU", "Firma Kodu", 80},     {"FIRMAADI", "Firma Adı", 150},     {"FIRMAUNVANI", "Firma Ünvanı", 150},
        {"FIRMATIPI", "Firma Tipi", 90},     {"BORC", "Borç", 90},               {"ALACAK", "Alacak", 90},
        {"PARABIRIMI", "P.B.", 40},          {"GRUPADI", "Grup", 70},            {"SEHIR", "Şehir", 70},
        {"REFERANS", "Referans", 80},        {"KEFIL", "Kefil", 80},             {"SORUMLUPERSONEL", "Sorumlu Personel", 100},
        {"ANAHESAP", "Ana Hesap", 100},      {"KOD1", "Kod 1", 50},              {"KOD2", "Kod 2", 50},
        {"KOD3", "Kod 3", 50},               {"KOD4", "Kod 4", 50},              {"KOD5", "Kod 5", 50},
        {"YETKILI", "Yetkili", 80},          {"POSTAKODU", "Posta Kodu", 60},    {"REFERANSTEL", "Referans Telefon", 90},
        {"KEFILTEL", "Kefil Telefon", 90}};
    for (const auto& [field, caption, width] : columns)
        cariGrid->AddColumn(QLatin1String(field), QString::fromUtf8(caption), width);
    TGridTableView& view = cariGrid->View();
    // Has to follow the AddColumn loop, as ColumnIndex is used unchecked to index view.columns.
    // Both amounts are summed in the grid footer and again in each group's footer.
    for (const char* money : {"BORC", "ALACAK"}) {
        GridColumn& column = view.columns[cariGrid->ColumnIndex(QLatin1String(money))];
        column.displayFormat = QStringLiteral("#,#0.#0");
        column.alignment = Qt::AlignRight;
        cariGrid->SetFooterSummary(QLatin1String(money), GridSummaryKind::Sum, QStringLiteral("#,#0.#0"));
        view.groupSummaries << GridSummaryItem{QLatin1String(money), GridSummaryKind::Sum, QStringLiteral("#,#0.#0")};
    }
    cariGrid->SetFooterSummary(QStringLiteral("FIRMAADI"), GridSummaryKind::Count, QStringLiteral("# Adet"));
    view.groupSummaries << GridSummaryItem{QStringLiteral("FIRMAADI"), GridSummaryKind::Count, QStringLiteral("# Adet")};
    view.showGroupFooters = true;
    cariGrid->LayoutChanged();
    cariGrid->SetShowFooter(true);

    listelemeRG->setObjectName(QStringLiteral("listelemeRG"));
    auto* radios = new QHBoxLayout(listelemeRG);
    for (int i = 0; i < int(std::size(kListelemeler)); ++i) {
        auto* radio = new QRadioButton(QString::fromUtf8(kListelemeler[i].text), listelemeRG);
        radios->addWidget(radio);
        // The explicit id ties the button to its row in kListelemeler; without it QButtonGroup
        // would hand out negative ids, which SetListeleme rejects.
        listelemeButtons->addButton(radio, i);
    }
    radios->addStretch();
    // idClicked comes only from a user's click, so the setChecked call in SetListeleme doesn't
    // call it again.
    connect(listelemeButtons, &QButtonGroup::idClicked, this, &TcariListFrm::SetListeleme);
    auto* layout = new QVBoxLayout(ClientArea());
    layout->addWidget(listelemeRG);
    layout->addWidget(cariGrid, 1);
    resize(1000, 560);

    // Without a main form the statement is built for SQLite, so a builder exists in either case.
    const std::unique_ptr<TBaseTable> builder =
        MainForm() ? MainForm()->CreateTableBuilder() : CreateTableBuilder(ssSQLite);
    cariQ->SetSQLText(CariListesiSQL(*builder, LocalCurrencySymbol(), ActiveCariFiltre()));
}

TcariListFrm::~TcariListFrm()
{
    cariQ->Close();
}

void TcariListFrm::FormShow()
{
    TminiDialog::FormShow();
    // The Active test keeps a second show from opening the query again, and without a connection
    // the grid stays empty.
    if (cariQ->GetConnection() && !cariQ->Active())
        cariQ->Open();
    SetListeleme(0);
}

// Works on the loaded rows. An index outside the table is ignored and leaves the present filter as
// it was.
void TcariListFrm::SetListeleme(int index)
{
    if (index < 0 || index >= int(std::size(kListelemeler)))
        return;
    TGridFilter& filter = cariGrid->Filter();
    // Old conditions go first, or going from debtors to creditors would ask for both sides above
    // 0, which no row meets.
    filter.Clear();
    const auto add = [&filter](const char* field, GridFilterOperator op) {
        filter.conditions << GridFilterCondition{QLatin1String(field), op, 0};
    };
    switch (index) {
    // Both sides must be tested: a creditor has BORC 0 too, and a debtor ALACAK 0. For debtors and
    // creditors one test is enough, as the other side is then 0.
    case 1:
        add("BORC", GridFilterOperator::Equal);
        add("ALACAK", GridFilterOperator::Equal);
        break;
    case 2: add("BORC", GridFilterOperator::Greater); break;
    case 3: add("ALACAK", GridFilterOperator::Greater); break;
    default: break;
    }
    filter.active = index > 0;
    cariGrid->ApplyFilter();
    myPanel->SetRemark(QString::fromUtf8(kListelemeler[index].remark));
    // A click has already checked its button; this is for calls from code, such as the one in
    // FormShow.
    if (listelemeButtons->checkedId() != index)
        listelemeButtons->button(index)->setChecked(true);
}

void ShowCariList()
{
    TcariListFrm form(MainForm());
    Presenter().RunDialog(form);
}

}  // namespace zd
