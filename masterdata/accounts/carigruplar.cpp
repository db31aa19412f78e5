/*
 * Edits the table of card groups in a grid and holds each insert and post against the user's
 * rights. The constructor sets up the columns and installs the checks on grupQ; FormShow then
 * connects both queries, reads FRights, sets what the grid permits and opens the data. FRights
 * links these parts: the grid settings, the query handlers and DeleteGroup all consult it, and it
 * stays 0, meaning no rights, until FormShow has read it. personelQ serves as the lookup source
 * for the responsible person column.
 */
#include "masterdata/accounts/carigruplar.h"

#include "framework/core/userrights.h"
#include "framework/data/basetable.h"
#include "framework/data/basedatamod.h"
#include "framework/mainwindow/commonmain.h"
#include "framework/messages/messages.h"
#include "framework/messages/zdcomp.h"
#include "masterdata/accounts/accountsql.h"
#include "platform/db/dberror.h"
#include "platform/db/query.h"
#include "platform/ui/cxgrid.h"
#include "platform/ui/gridlookupcolumn.h"

#include <QAction>
#include <QPushButton>
#include <QVBoxLayout>

namespace zd {

namespace {

// Passed to ReadModulRight; the bits that come back decide about adding, changing and deleting
// groups.
constexpr int kCariModul = 1;

}  // namespace

TcariKartGrupTanimlariFrm::TcariKartGrupTanimlariFrm(QWidget* parent)
    : TminiDialog(parent), grupQ(new TQuery(nullptr, this)), personelQ(new TQuery(nullptr, this)),
      grupGrid(new TcxGrid(ClientArea()))
{
    setObjectName(QStringLiteral("cariKartGrupTanimlariFrm"));
    setWindowTitle(QStringLiteral("Cari Kart Grupları"));
    myPanel->SetHeader(QStringLiteral("Cari Kart Grupları"));
    myPanel->SetRemark(QStringLiteral("Hızlı Cari Kart Girişleri İçin Kullanılacak Cari Kart Grupları"));
    SetHeaderImageIndex(0);
    // With Cancel hidden and OK captioned "Kapat", the dialog offers closing and not undoing: rows
    // already posted are in the table.
    cancelButton->setVisible(false);
    okButton->setText(QStringLiteral("Kapat"));
    cmdOK->setText(QStringLiteral("Kapat"));
    grupQ->setObjectName(QStringLiteral("grupQ"));
    grupQ->SetKeyFields(QStringLiteral("ID"));
    personelQ->setObjectName(QStringLiteral("personelQ"));
    grupGrid->setObjectName(QStringLiteral("grupGrid"));
    grupGrid->SetDataSet(grupQ);
    // The third value is the maximum input length and not a width; the loop gives each column a
    // width of 100. GRUPADI, for example, gets a maxLength of 32. The two price and limit fields,
    // the option days and the person carry 0.
    const QList<std::tuple<const char*, const char*, int>> columns = {
        {"ACIKLAMA", "Açıklama", 50},       {"GRUPADI", "Grup Adı", 32},         {"FIYATGRUBU", "Fiyat Grubu", 0},
        {"OPSIYONGUN", "Opsiyon Gün", 0},   {"RISKLIMITI", "Risk Limiti", 0},    {"SATISISKONTO", "Satış İskonto", 16},
        {"ALISISKONTO", "Alış İskonto", 16}, {"SORUMLUPERSONEL", "Sorumlu Personel", 0}, {"KOD1", "1. Özel Kod", 50},
        {"KOD2", "2. Özel Kod", 20},        {"KOD3", "3. Özel Kod", 20},         {"KOD4", "4. Özel Kod", 20},
        {"KOD5", "5. Özel Kod", 20}};
    for (const auto& [field, caption, length] : columns) {
        GridColumn& column = grupGrid->AddColumn(QLatin1String(field), QString::fromUtf8(caption), 100);
        column.maxLength = length;
    }
    GridColumn& fiyat = grupGrid->View().columns[grupGrid->ColumnIndex(QStringLiteral("FIYATGRUBU"))];
    fiyat.editor = GridCellEditor::ImageCombo;
    // The combo stores the number and shows the text: a row with 3 in FIYATGRUBU appears as "3.
    // Fiyat".
    for (int i = 1; i <= 4; ++i)
        fiyat.comboItems << TcxImageComboBoxItem{QStringLiteral("%1. Fiyat").arg(i), i, -1};
    grupGrid->View().columns[grupGrid->ColumnIndex(QStringLiteral("RISKLIMITI"))].displayFormat =
        QStringLiteral("#,#0.#0");
    // The cell keeps the person's KARTNO while the user sees ADSOYAD. The column can be tied to
    // personelQ here although that query is opened later, in FormShow.
    SetGridLookupColumn(grupGrid->View().columns[grupGrid->ColumnIndex(QStringLiteral("SORUMLUPERSONEL"))], personelQ,
                        QStringLiteral("KARTNO"), {QStringLiteral("ADSOYAD")});
    grupGrid->LayoutChanged();

    // The rights are checked where the rows are written, whatever the grid lets the user do.
    grupQ->BeforeInsert = [this](TDataSet&) { return (FRights & RightNew) != 0; };
    // A new row needs RightNew, any other post RightEdit. The exception stops the post before
    // anything is written. A user who has RightNew alone can thus save a new group but is refused
    // when changing it afterwards.
    grupQ->BeforePost = [this](TDataSet& q) {
        const int needed = q.State() == dsInsert ? RightNew : RightEdit;
        if ((FRights & needed) == 0)
            throw DbError(QStringLiteral("Bu işlem için yetkiniz yok"));
    };
    auto* sil = new QAction(QStringLiteral("Grup Sil"), grupGrid);
    sil->setObjectName(QStringLiteral("cmdGrupSil"));
    sil->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Delete));
    // Ctrl+Delete works while the grid or one of its children has the focus. The action must also
    // be added to the grid, since Qt ties this shortcut context to the widgets that own the
    // action.
    sil->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    grupGrid->addAction(sil);
    connect(sil, &QAction::triggered, this, &TcariKartGrupTanimlariFrm::DeleteGroup);

    auto* layout = new QVBoxLayout(ClientArea());
    layout->addWidget(grupGrid);
    resize(900, 480);
}

// The queries are children of the form, so QObject deletes them after this destructor has
// finished. Closing them here happens while FRights, which the handlers on grupQ read through the
// captured this, still exists.
TcariKartGrupTanimlariFrm::~TcariKartGrupTanimlariFrm()
{
    for (TQuery* query : {grupQ, personelQ}) {
        query->Close();
        query->SetSQLText(QString());
    }
}

void TcariKartGrupTanimlariFrm::FormShow()
{
    TminiDialog::FormShow();
    // Without a data module the form still appears, but unconnected and with FRights at 0.
    TBaseDataModule* dm = GetDataMod();
    if (!dm)
        return;
    for (TQuery* query : {grupQ, personelQ})
        if (!query->GetConnection())
            query->SetConnection(&dm->conn());
    FRights = dm->ReadModulRight(kCariModul);
    // Adding also requires typing into cells, so RightNew alone makes the grid editable. Existing
    // rows can then be typed into as well, and the BeforePost handler is what refuses those
    // changes.
    grupGrid->SetEditable((FRights & (RightNew | RightEdit)) != 0);
    grupGrid->SetAppendable((FRights & RightNew) != 0);
    // The persons are opened first, so the lookup has its names when the group rows arrive.
    dm->openQuery(PersonelListSQL(*GetMainForm()->CreateTableBuilder()), personelQ);
    dm->openQuery(QStringLiteral("Select * from TBLCARIGRUPLAR"), grupQ);
}

// The right is tested here because the handlers on grupQ cover insert and post, not delete;
// another way of deleting would need the same test. The question comes from the main window if
// there is one, otherwise from the general ConfirmDelete.
void TcariKartGrupTanimlariFrm::DeleteGroup()
{
    if ((FRights & RightDelete) == 0 || !grupQ->Active() || grupQ->IsEmpty())
        return;
    TCommonMainForm* main = GetMainForm();
    if (!(main ? main->ConfirmDelete() : ConfirmDelete()))
        return;
    grupQ->Delete();
}

}  // namespace zd
