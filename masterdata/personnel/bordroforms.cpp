/*
 * Implements the personnel dialogs that collect input and leave the payroll SQL to
 * TPersonelBordro. The working hours, payroll and salary payment dialogs name and create a
 * temporary table in FormShow, have TPersonelBordro fill it, show it through a query bound to a
 * grid, and drop it in the destructor. A non-empty FTable marks that this setup has run, and their
 * handlers return at once without it. The advance and leave dialogs have no such table and write
 * one row straight from their controls. Postings run inside Posted, so an exception becomes an
 * error box and the dialog stays open for another try.
 */
#include "masterdata/personnel/bordroforms.h"

#include "framework/core/appoptions.h"
#include "framework/data/basedatamod.h"
#include "framework/data/basetable.h"
#include "framework/forms/listbaseform.h"
#include "framework/mainwindow/commonmain.h"
#include "framework/messages/messages.h"
#include "framework/messages/zdcomp.h"
#include "masterdata/personnel/personelbordro.h"
#include "platform/db/query.h"
#include "platform/text/clock.h"
#include "platform/ui/cxgrid.h"

#include <QComboBox>
#include <QDateEdit>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace zd {

namespace {

// The position in this list is the month number less one. ayCombo is filled in this order and
// Month() adds the one back, so index 2, "Mart", is month 3.
const QStringList kAyAdlari = {"Ocak", "Şubat", "Mart", "Nisan", "Mayıs", "Haziran",
                               "Temmuz", "Ağustos", "Eylül", "Ekim", "Kasım", "Aralık"};

// Puts one title into both the window caption and the header panel. A dialog that needs a
// different caption sets it after this call, as TpersonelAvansFrm does.
void Header(TminiDialog& dialog, const QString& title, const QString& remark, int image)
{
    dialog.setWindowTitle(title);
    dialog.myPanel->SetHeader(title);
    dialog.myPanel->SetRemark(remark);
    dialog.SetHeaderImageIndex(image);
}

// Reads a key of the PERSONELCALISMA section. The fallback also covers a missing options object or
// one without a reader, so callers need no check of their own.
QString Option(TAppOptions* options, const QString& key, const QString& fallback)
{
    return options && options->ReaderWriter()
               ? options->ReaderWriter()->ReadString(QStringLiteral("PERSONELCALISMA"), key, fallback)
               : fallback;
}

// The name becomes the object name, so it has to be plain Latin-1 text. The editor starts on the
// current day.
QDateEdit* DateEdit(QWidget* parent, const char* name)
{
    auto* edit = new QDateEdit(Clock::Today(), parent);
    edit->setObjectName(QLatin1String(name));
    edit->setCalendarPopup(true);
    edit->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
    return edit;
}

QComboBox* PersonCombo(QWidget* parent)
{
    auto* box = new QComboBox(parent);
    box->setObjectName(QStringLiteral("perLCB"));
    return box;
}

// Takes column 0 of each row as the item's data and column 1 as its text. A statement passed here
// must therefore select KARTNO first and the display name second; further columns are ignored.
void FillPersons(TBaseDataModule* dm, QComboBox& box, const QString& sql)
{
    // Clearing comes before the test of dm, so without a data module the box ends up empty instead
    // of keeping old persons.
    box.clear();
    if (!dm)
        return;
    for (const QVariantList& row : dm->conn().Fetch(sql).rows)
        box.addItem(row.value(1).toString(), row.value(0));
    // An empty list gives index -1, which the cmdOKExecute methods test before they use
    // currentData.
    box.setCurrentIndex(box.count() > 0 ? 0 : -1);
}

// Returns an SQL expression to be placed in a statement, not a person's name. Each part is wrapped
// with an empty-string default, because joining text with NULL can make the whole name NULL for
// someone without a surname.
QString NameOf(const TBaseTable& builder, const QString& prefix = QString())
{
    return builder.ConcatText({builder.WithIsNull(prefix + QStringLiteral("AD"), QStringLiteral("''")), QStringLiteral("' '"),
                               builder.WithIsNull(prefix + QStringLiteral("SOYAD"), QStringLiteral("''"))});
}

// Runs a posting; false after the error box, the window staying open.
bool Posted(const std::function<void()>& posting)
{
    // The exception must not leave this function, since the callers run as Qt slots or event
    // handling, where Qt does not support exceptions passing through.
    try {
        posting();
        return true;
    } catch (const std::exception& error) {
        ShowErrorBox(QStringLiteral("Hata"), QStringLiteral("Kayıt Saklanamadı\r\n") + ErrorText(error));
        return false;
    }
}

}  // namespace

void RefreshPersonnelHost(bool cash)
{
    // With no main window, or with a current form that is not a TlistBaseForm, there is nothing to
    // read again and the call does nothing.
    TCommonMainForm* main = MainForm();
    auto* list = main ? qobject_cast<TlistBaseForm*>(main->CurrentForm()) : nullptr;
    if (!list)
        return;
    // The hosted form is recognised by its meta-object class name, namespace included, so no
    // header of the list forms is needed here. If one of those classes is renamed, the strings
    // below must follow, as the compiler will not notice.
    const QString hosted = QString::fromLatin1(list->metaObject()->className());
    if (hosted == u"zd::TpersonelListFrm" || hosted == u"zd::TpersonelOzetFrm" || (cash && hosted == u"zd::TkasaListForm"))
        list->ReFreshTables();
}

// --- working hours -------------------------------------------------------------------------

TperCalismaaatleriFrm::TperCalismaaatleriFrm(QWidget* parent)
    : TminiDialog(parent), tarihEdit(DateEdit(ClientArea(), "tarihEdit")), personelQ(new TQuery(nullptr, this)),
      calismaQ(new TQuery(nullptr, this)), calismaGrid(new TcxGrid(ClientArea()))
{
    setObjectName(QStringLiteral("TperCalismaaatleriFrm"));
    Header(*this, QStringLiteral("Çalışma Saatleri"), QStringLiteral("Maaşlı Personelin Maaş Bordrosuna Geçecek Çalışma Saatleri."),
           271);
    // The handler behind cmdOKExecute only accepts the dialog. Hours reach the database through
    // the "Değişikliği Kaydet" button alone, and what was not saved is lost with the temporary
    // table.
    okButton->setText(QStringLiteral("Tamam"));
    cancelButton->setVisible(false);
    // ID is the key of the rows edited in the grid, which calismaQ posts to the table named in
    // FormShow.
    calismaQ->SetKeyFields(QStringLiteral("ID"));
    auto* layout = new QVBoxLayout(ClientArea());
    auto* bar = new QHBoxLayout;
    auto* listele = new QPushButton(QStringLiteral("Listele"), ClientArea());
    listele->setObjectName(QStringLiteral("cxButton1"));
    auto* kaydet = new QPushButton(QStringLiteral("Değişikliği Kaydet"), ClientArea());
    kaydet->setObjectName(QStringLiteral("cxButton2"));
    bar->addWidget(tarihEdit);
    bar->addWidget(listele);
    bar->addWidget(kaydet);
    bar->addStretch(1);
    layout->addLayout(bar);
    calismaGrid->setObjectName(QStringLiteral("calismaGrid"));
    calismaGrid->SetDataSet(calismaQ);
    GridColumn& person = calismaGrid->AddColumn(QStringLiteral("PERSONEL"), QStringLiteral("Personel"), 180);
    person.readOnly = true;
    // The PERSONEL field holds a KARTNO. The lookup finds that number in personelQ and shows the
    // name column, which there is also called PERSONEL.
    SetGridLookupColumn(person, personelQ, QStringLiteral("KARTNO"), {QStringLiteral("PERSONEL")});
    calismaGrid->AddColumn(QStringLiteral("SAAT"), QStringLiteral("Çalışma Saati"), 90).displayFormat = QStringLiteral("hh:nn");
    // The limit of 50 equals the width of ACIKLAMA in DefineCalismaTable; change the two together.
    calismaGrid->AddColumn(QStringLiteral("ACIKLAMA"), QStringLiteral("Açıklama"), 200).maxLength = 50;
    calismaGrid->LayoutChanged();
    calismaGrid->SetEditable(true);
    calismaGrid->SetShowGroupBox(false);
    layout->addWidget(calismaGrid, 1);
    connect(listele, &QPushButton::clicked, this, &TperCalismaaatleriFrm::cxButton1Click);
    connect(kaydet, &QPushButton::clicked, this, &TperCalismaaatleriFrm::cxButton2Click);
    resize(560, 480);
}

TperCalismaaatleriFrm::~TperCalismaaatleriFrm()
{
    // The query reads from the temporary table, so it is closed before the drop. An empty FTable
    // means FormShow never set one up and there is nothing to drop.
    calismaQ->Close();
    if (!FTable.isEmpty())
        DropTempTable(QStringLiteral("CALISMASAAT"));
}

// Does its setup once: a second show finds FTable set and leaves the table, with any rows in it,
// as it is. The rows themselves come later, when cxButton1Click calls ListCalisma.
void TperCalismaaatleriFrm::FormShow()
{
    TminiDialog::FormShow();
    TBaseDataModule* dm = GetDataMod();
    if (!dm || !FTable.isEmpty())
        return;
    FTable = GetTempTableName(QStringLiteral("CALISMASAAT"));
    // The fields have to be in the builder's list before CreateTempTable runs, since that call
    // takes no description of its own.
    TPersonelBordro::DefineCalismaTable(*Table());
    CreateTempTable();
    for (TQuery* q : {personelQ, calismaQ})
        q->SetConnection(&dm->conn());
    // Edits made in the grid go to the temporary table. The stored hours change only when
    // SaveCalisma copies the rows over.
    calismaQ->SetUpdateTableName(FTable);
    // A person whose DELETED is NULL counts as not deleted, the same test ListCalisma applies, so
    // the persons it adds by default have a name in this lookup.
    personelQ->SetSQLText(QStringLiteral("SELECT KARTNO, ") + NameOf(*Table()) + QStringLiteral(" AS PERSONEL FROM TBLPERSONEL WHERE ") +
                          Table()->WithIsNull(QStringLiteral("DELETED"), QStringLiteral("0")) + QStringLiteral(" = 0"));
    personelQ->Open();
    calismaQ->SetSQLText(QStringLiteral("Select * from ") + FTable);
    calismaQ->Open();
}

// Rebuilds the temporary table for the chosen day, so edits not yet saved are replaced by the
// stored hours or the default time from the SAAT option.
void TperCalismaaatleriFrm::cxButton1Click()
{
    if (FTable.isEmpty())
        return;
    Posted([this] {
        TPersonelBordro(GetDataMod()->conn(), *Table())
            .ListCalisma(FTable, tarihEdit->date(), GunlukCalismaSaati(Option(Options(), QStringLiteral("SAAT"), QStringLiteral("08:00"))));
    });
    // An open query keeps the rows it has read; closing and opening it runs the select again on
    // the refilled table.
    calismaQ->Close();
    calismaQ->Open();
}

void TperCalismaaatleriFrm::cxButton2Click()
{
    if (FTable.isEmpty())
        return;
    // A row still being edited exists only in the query. Posting it first puts it into the
    // temporary table, from which SaveCalisma copies; otherwise the last edit would be left out.
    if (calismaQ->Active() && calismaQ->State() != dsBrowse)
        calismaQ->Post();
    Posted([this] { TPersonelBordro(GetDataMod()->conn(), *Table()).SaveCalisma(FTable, tarihEdit->date()); });
}

// --- payroll -------------------------------------------------------------------------------

TmaasBordrosuFrm::TmaasBordrosuFrm(QWidget* parent)
    : TminiDialog(parent), ayCombo(new QComboBox(ClientArea())),
      listeleButton(new QPushButton(QStringLiteral("Listele"), ClientArea())),
      kaydetButton(new QPushButton(QStringLiteral("Kaydet"), ClientArea())), maasQ(new TQuery(nullptr, this)),
      maasGrid(new TcxGrid(ClientArea()))
{
    setObjectName(QStringLiteral("TmaasBordrosuFrm"));
    Header(*this, QStringLiteral("Maaş Bordrosu"), QStringLiteral("Aylık ödenecek maaşlar"), 52);
    okButton->setText(QStringLiteral("Tamam"));
    cancelButton->setVisible(false);
    ayCombo->setObjectName(QStringLiteral("ayCombo"));
    ayCombo->addItems(kAyAdlari);
    // Months count from 1 and combo rows from 0, so in July the preset index is 6.
    ayCombo->setCurrentIndex(Clock::Today().month() - 1);
    listeleButton->setObjectName(QStringLiteral("cxButton1"));
    kaydetButton->setObjectName(QStringLiteral("cxButton2"));
    // Saving stays disabled until cxButton1Click has listed at least one row.
    kaydetButton->setEnabled(false);
    auto* layout = new QVBoxLayout(ClientArea());
    auto* bar = new QHBoxLayout;
    bar->addWidget(ayCombo);
    bar->addWidget(listeleButton);
    bar->addWidget(kaydetButton);
    bar->addStretch(1);
    layout->addLayout(bar);
    maasGrid->setObjectName(QStringLiteral("maasGrid"));
    maasGrid->SetDataSet(maasQ);
    // TEZGAHADI is the display name worked out in BordroListSQL, which yields the person's name
    // for a positive TEZGAH.
    maasGrid->AddColumn(QStringLiteral("TEZGAHADI"), QStringLiteral("Personel"), 200);
    maasGrid->AddColumn(QStringLiteral("CALISMASAATI"), QStringLiteral("Çalışma Saati"), 90);
    GridColumn& ucret = maasGrid->AddColumn(QStringLiteral("UCRET"), QStringLiteral("Ücret"), 100);
    ucret.displayFormat = QStringLiteral("#,#0.#0");
    ucret.alignment = Qt::AlignRight;
    maasGrid->SetFooterSummary(QStringLiteral("UCRET"), GridSummaryKind::Sum, QStringLiteral("#,#0.#0"));
    maasGrid->SetShowFooter(true);
    maasGrid->SetShowGroupBox(false);
    maasGrid->LayoutChanged();
    layout->addWidget(maasGrid, 1);
    connect(listeleButton, &QPushButton::clicked, this, &TmaasBordrosuFrm::cxButton1Click);
    connect(kaydetButton, &QPushButton::clicked, this, &TmaasBordrosuFrm::cxButton2Click);
    resize(560, 480);
}

TmaasBordrosuFrm::~TmaasBordrosuFrm()
{
    // Closed first because the query may still hold rows of the table dropped next.
    maasQ->Close();
    if (!FTable.isEmpty())
        DropTempTable(QStringLiteral("MAASBORDROSU"));
}

int TmaasBordrosuFrm::Month() const
{
    return ayCombo->currentIndex() + 1;
}

// Prepares the table and the statement but leaves the query closed; cxButton1Click opens it after
// filling the table. BordroListSQL embeds the table name, so FTable must be set before it is
// called.
void TmaasBordrosuFrm::FormShow()
{
    TminiDialog::FormShow();
    TBaseDataModule* dm = GetDataMod();
    if (!dm || !FTable.isEmpty())
        return;
    FTable = GetTempTableName(QStringLiteral("MAASBORDROSU"));
    TPersonelBordro::DefineBordroTable(*Table());
    CreateTempTable();
    maasQ->SetConnection(&dm->conn());
    maasQ->SetSQLText(TPersonelBordro(dm->conn(), *Table()).BordroListSQL(FTable));
}

void TmaasBordrosuFrm::cxButton1Click()
{
    if (FTable.isEmpty())
        return;
    // Disabled before the attempt, so a listing that fails cannot leave the previous permission to
    // save in force.
    kaydetButton->setEnabled(false);
    const bool listed = Posted([this] {
        // An option text that is not a number converts to 0, and ListBordro replaces a value of 0
        // or less with 30.
        const int days = Option(Options(), QStringLiteral("AYGUNU"), QStringLiteral("30")).toInt();
        // BordroYili turns the month into a year: with today in March 2025, choosing December
        // lists December 2024.
        TPersonelBordro(GetDataMod()->conn(), *Table())
            .ListBordro(FTable, Month(), BordroYili(Month(), Clock::Today()),
                        GunlukCalismaSaati(Option(Options(), QStringLiteral("SAAT"), QStringLiteral("08:00"))), days);
    });
    maasQ->Close();
    maasQ->Open();
    // Both conditions count: a failed listing may leave rows in the table, and a successful one
    // may find no hours in the month.
    kaydetButton->setEnabled(listed && !maasQ->IsEmpty());
}

bool TmaasBordrosuFrm::cxButton2Click()
{
    // The method can also be called directly, not just by the button, so it checks the button
    // state itself. It returns true only when the rows were posted.
    if (FTable.isEmpty() || !kaydetButton->isEnabled())
        return false;
    if (!Posted([this] {
            TPersonelBordro(GetDataMod()->conn(), *Table()).PostBordro(FTable, Month(), BordroYili(Month(), Clock::Today()));
        }))
        return false;
    kaydetButton->setEnabled(false);
    // With false a hosted cash list is not read again; only the personnel lists show the new
    // ledger rows.
    RefreshPersonnelHost(false);
    accept();
    return true;
}

// --- salary payment ------------------------------------------------------------------------

TmaasOdemeFrm::TmaasOdemeFrm(QWidget* parent)
    : TminiDialog(parent), odemeQ(new TQuery(nullptr, this)), odemeGrid(new TcxGrid(ClientArea()))
{
    setObjectName(QStringLiteral("TmaasOdemeFrm"));
    Header(*this, QStringLiteral("Maaş Ödemesi"), QStringLiteral("Aylık Maaş / Prim Ödemesi"), 314);
    odemeQ->SetKeyFields(QStringLiteral("ID"));
    auto* layout = new QVBoxLayout(ClientArea());
    odemeGrid->setObjectName(QStringLiteral("odemeGrid"));
    odemeGrid->SetDataSet(odemeQ);
    // The name is read-only, while ODEME stays editable so that a smaller or larger amount can be
    // paid than the ledger shows as owed.
    odemeGrid->AddColumn(QStringLiteral("ADSOYAD"), QStringLiteral("Personel"), 220).readOnly = true;
    GridColumn& odeme = odemeGrid->AddColumn(QStringLiteral("ODEME"), QStringLiteral("Maaş"), 110);
    odeme.displayFormat = QStringLiteral("#,#0.#0");
    odeme.alignment = Qt::AlignRight;
    odemeGrid->SetFooterSummary(QStringLiteral("ODEME"), GridSummaryKind::Sum, QStringLiteral("#,#0.#0"));
    odemeGrid->SetShowFooter(true);
    odemeGrid->SetShowGroupBox(false);
    odemeGrid->SetEditable(true);
    odemeGrid->SetPostNewRowByCell(true);
    odemeGrid->LayoutChanged();
    layout->addWidget(odemeGrid, 1);
    resize(480, 420);
}

TmaasOdemeFrm::~TmaasOdemeFrm()
{
    odemeQ->Close();
    if (!FTable.isEmpty())
        DropTempTable(QStringLiteral("MAAS"));
}

// Unlike the other two table dialogs, this one fills its table at once, since the amounts owed
// depend on no input. If filling fails, the error box appears and the dialog still opens on the
// created table.
void TmaasOdemeFrm::FormShow()
{
    TminiDialog::FormShow();
    TBaseDataModule* dm = GetDataMod();
    if (!dm || !FTable.isEmpty())
        return;
    FTable = GetTempTableName(QStringLiteral("MAAS"));
    TPersonelBordro::DefineMaasTable(*Table());
    CreateTempTable();
    Posted([this, dm] { TPersonelBordro(dm->conn(), *Table()).FillMaasOdeme(FTable); });
    odemeQ->SetConnection(&dm->conn());
    odemeQ->SetUpdateTableName(FTable);
    // Hides persons who are owed nothing or who owe money themselves. ODEME has four decimals, so
    // 0.0002 is the smallest amount shown. PostMaasOdeme repeats the condition, so hidden rows are
    // not paid either.
    odemeQ->SetSQLText(QStringLiteral("Select * from ") + FTable + QStringLiteral(" WHERE ODEME > 0.0001"));
    odemeQ->Open();
}

void TmaasOdemeFrm::cmdOKExecute()
{
    if (FTable.isEmpty())
        return;
    // Writes the amount still being typed into the temporary table, because PostMaasOdeme reads
    // the table and not the grid.
    if (odemeQ->Active() && odemeQ->State() != dsBrowse)
        odemeQ->Post();
    if (!Posted([this] { TPersonelBordro(GetDataMod()->conn(), *Table()).PostMaasOdeme(FTable, Clock::Now()); }))
        return;
    // True includes a hosted cash list, which is read again along with the personnel lists.
    RefreshPersonnelHost(true);
    accept();
}

// --- advance and leave -------------------------------------------------------------------------

TpersonelAvansFrm::TpersonelAvansFrm(QWidget* parent)
    : TminiDialog(parent), perLCB(PersonCombo(ClientArea())), avansEdit(new QDoubleSpinBox(ClientArea())),
      aciklamaEdit(new QLineEdit(ClientArea())), tarihEdit(DateEdit(ClientArea(), "tarihEdit"))
{
    setObjectName(QStringLiteral("TpersonelAvansFrm"));
    Header(*this, QStringLiteral("Personel Avans"), QStringLiteral("Personel Avans Ödemesi"), 310);
    // Replaces only the window caption; the header panel keeps the shorter title set by Header.
    setWindowTitle(QStringLiteral("Personel Avans Ödemesi"));
    avansEdit->setObjectName(QStringLiteral("avansEdit"));
    // A QDoubleSpinBox starts with a range of 0 to 99.99, which would cut off ordinary amounts.
    // Negative amounts can be entered too, as PostAvans turns away only zero.
    avansEdit->setRange(-1e12, 1e12);
    avansEdit->setDecimals(2);
    avansEdit->setValue(0);
    aciklamaEdit->setObjectName(QStringLiteral("aciklamaEdit"));
    aciklamaEdit->setMaxLength(32);  // ACIKLAMA holds 32 characters
    auto* form = new QFormLayout(ClientArea());
    form->addRow(QStringLiteral("Personel"), perLCB);
    form->addRow(QStringLiteral("Avans"), avansEdit);
    form->addRow(QStringLiteral("Açıklama"), aciklamaEdit);
    form->addRow(QStringLiteral("Tarih"), tarihEdit);
    resize(420, 260);
}

void TpersonelAvansFrm::FormShow()
{
    TminiDialog::FormShow();
    // The list is read only while the box is empty, so showing the dialog again keeps the selected
    // person. Table() is tested because NameOf needs the builder for its SQL.
    if (perLCB->count() == 0 && Table())
        FillPersons(GetDataMod(), *perLCB,
                    QStringLiteral("Select KARTNO, ") + NameOf(*Table()) +
                        QStringLiteral(" AS ADSOYAD from TBLPERSONEL WHERE DELETED = 0 AND AKTIF = 1 ORDER BY AD, SOYAD"));
}

void TpersonelAvansFrm::cmdOKExecute()
{
    bool written = false;
    // Returns early only when the posting was tried and failed. With no person selected or no data
    // module, the test stops before Posted and the dialog closes without writing.
    if (perLCB->currentIndex() >= 0 && GetDataMod() &&
        !Posted([&] {
            written = TPersonelBordro(GetDataMod()->conn(), *Table())
                          .PostAvans(perLCB->currentData().toInt(), tarihEdit->date(), aciklamaEdit->text(), avansEdit->value());
        }))
        return;
    // PostAvans returns false for an amount of zero, and then no list needs reading again.
    if (written)
        RefreshPersonnelHost(true);
    accept();
}

TpersonelIzinRaporFrm::TpersonelIzinRaporFrm(QWidget* parent)
    : TminiDialog(parent), perLCB(PersonCombo(ClientArea())), baslamaEdit(DateEdit(ClientArea(), "baslamaEdit")),
      bitisEdit(DateEdit(ClientArea(), "bitisEdit"))
{
    setObjectName(QStringLiteral("TpersonelIzinRaporFrm"));
    auto* form = new QFormLayout(ClientArea());
    form->addRow(QStringLiteral("Personel"), perLCB);
    form->addRow(QStringLiteral("Başlama"), baslamaEdit);
    form->addRow(QStringLiteral("Bitiş"), bitisEdit);
    resize(420, 220);
}

void TpersonelIzinRaporFrm::FormShow()
{
    // The titles and the image depend on FIslemTip, so SetIslemTip has to be called before the
    // dialog is shown.
    const QString text = FIslemTip == pitRapor ? QStringLiteral("Raporlu") : QStringLiteral("Yıllık İzne Ayrılan");
    Header(*this, text + QStringLiteral(" Personel"), text + QStringLiteral(" Personeli ve Tarihleri Girin"),
           FIslemTip == pitRapor ? 265 : 149);
    TminiDialog::FormShow();
    if (perLCB->count() == 0 && Table())
        FillPersons(GetDataMod(), *perLCB,
                    QStringLiteral("SELECT KARTNO, ") + NameOf(*Table()) +
                        QStringLiteral(" AS ADSOYAD, GOREVI FROM TBLPERSONEL WHERE DELETED = 0 ORDER BY ADSOYAD"));
    // The dates go back to today on every show, while the person list, filled once, keeps its
    // selection.
    baslamaEdit->setDate(Clock::Today());
    bitisEdit->setDate(Clock::Today());
}

void TpersonelIzinRaporFrm::cmdOKExecute()
{
    // As in the advance dialog, a missing person or data module closes the dialog without a
    // posting, and only a failed posting keeps it open.
    if (perLCB->currentIndex() >= 0 && GetDataMod() &&
        !Posted([this] {
            // The flag picks the target table: true stores a sick report, false an annual leave.
            // No ledger row is written, so no list is refreshed afterwards.
            TPersonelBordro(GetDataMod()->conn(), *Table())
                .PostIzinRapor(FIslemTip == pitRapor, perLCB->currentData().toInt(), baslamaEdit->date(), bitisEdit->date());
        }))
        return;
    accept();
}

}  // namespace zd
