/*
 * Runs two dialogs over temporary tables: one collects label rows and prints them, the other lists
 * cards with changed prices and hands back the ticked ones. Barcode entry, the pickers and the
 * clear buttons change the ETIKETSTOK table by SQL and then call Refresh, so the grid shows what
 * the table holds. Edits made in the grid travel the other way through stokQ and must be posted
 * before SQL or a loop relies on them. Printing and designing expand the rows into the STOKLAR
 * feed, which is what the layout reads.
 */
#include "masterdata/stock/etiketyazdir.h"

#include "framework/core/appoptions.h"
#include "framework/core/appservices.h"
#include "framework/core/readerwriter.h"
#include "framework/data/basedatamod.h"
#include "framework/data/basetable.h"
#include "framework/forms/baseeditdialog.h"
#include "framework/forms/formhooks.h"
#include "framework/mainwindow/filedialogs.h"
#include "framework/messages/messages.h"
#include "framework/messages/presenter.h"
#include "framework/messages/zdcomp.h"
#include "framework/operations/pickers.h"
#include "masterdata/stock/etiket.h"
#include "masterdata/stock/formworktable.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/report/report.h"
#include "platform/report/reportdataset.h"
#include "platform/text/clock.h"
#include "platform/text/sqltext.h"
#include "platform/ui/cxgrid.h"

#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPushButton>
#include <QSpinBox>
#include <QTimeEdit>
#include <QVBoxLayout>
#include <exception>

namespace zd {
namespace {

// Settings section shared by FormShow, which reads the layout file and printer, and Yazdir, which
// writes them; both sides must keep the same key names.
const QString kSection = QStringLiteral("ETIKET");

// Reads by record number instead of from the current record, so the loops in BuildFeed and
// Secilenler need not step the cursor.
QVariant ValueAt(const TDataSet& ds, int record, const QString& name)
{
    const TField& field = ds.FieldByName(name);
    return field.TypedValue(ds.RawValueAt(record, field.Index()));
}

// An edit still open in the grid has not reached the table. Callers post it first, or a tick just
// set would be missed by a statement such as the DELETE with EKLE = 1.
void PostPending(TDataSet& ds)
{
    if (ds.State() == dsEdit || ds.State() == dsInsert)
        ds.Post();
}

// The report belongs to the data module, so printing and designing work on the same object; null
// when the form has no data module.
TReport* ReportOf(TminiForm& form) { return form.GetDataMod() ? &form.GetDataMod()->report() : nullptr; }

}  // namespace

// ---------------------------------------------------------------- label window

TetiketYazdirfrm::TetiketYazdirfrm(QWidget* parent)
    : TminiDialog(parent), barkodEdit(new QLineEdit(ClientArea())), adet(new QSpinBox(ClientArea())),
      skTarih(new QDateEdit(ClientArea())), etiketDizayn(new QLineEdit(ClientArea())), etiketYazici(new QComboBox(ClientArea())),
      dsgBtn(new QPushButton(QStringLiteral("Dizayn"), ClientArea())),
      stokSecBtn(new QPushButton(QStringLiteral("Stok Seç"), ClientArea())),
      fiyatDegisenBtn(new QPushButton(QStringLiteral("Fiyatı Değişenler"), ClientArea())),
      hepsiniTemizleBtn(new QPushButton(QStringLiteral("Hepsini Temizle"), ClientArea())),
      secilenleriTemizleBtn(new QPushButton(QStringLiteral("Seçilenleri Temizle"), ClientArea())),
      stokQ(new TQuery(nullptr, this)), cxGrid1(new TcxGrid(ClientArea()))
{
    setObjectName(QStringLiteral("etiketYazdirfrm"));
    setWindowTitle(QStringLiteral("Etiket Yazdır"));
    myPanel->SetHeader(QStringLiteral("Etiket Yazdır"));
    const QList<std::pair<QWidget*, const char*>> names = {
        {barkodEdit, "barkodEdit"}, {adet, "adet"}, {skTarih, "skTarih"}, {etiketDizayn, "etiketDizayn"},
        {etiketYazici, "etiketYazici"}, {dsgBtn, "dsgBtn"}, {cxGrid1, "cxGrid1"}};
    for (const auto& [widget, name] : names)
        widget->setObjectName(QLatin1String(name));
    adet->setRange(0, 9999);
    // The count starts at one label. Its value goes to units added by barcode or by picking, and
    // through OnNewRecord to rows started in the grid.
    adet->setValue(1);
    skTarih->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
    skTarih->setCalendarPopup(true);
    etiketDizayn->setReadOnly(true);
    // The box is read-only, so the path changes only through the file dialog behind this button or
    // the stored setting.
    AddEditButton(etiketDizayn, 32, [this] { SelectLayoutFile(); });
    barkodEdit->installEventFilter(this);

    auto* grid = new QGridLayout;
    grid->addWidget(new QLabel(QStringLiteral("Barkod"), ClientArea()), 0, 0);
    grid->addWidget(barkodEdit, 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("Adet"), ClientArea()), 0, 2);
    grid->addWidget(adet, 0, 3);
    grid->addWidget(new QLabel(QStringLiteral("Son Kullanma Tarihi"), ClientArea()), 0, 4);
    grid->addWidget(skTarih, 0, 5);
    grid->addWidget(new QLabel(QStringLiteral("Dizayn Dosyası"), ClientArea()), 1, 0);
    grid->addWidget(etiketDizayn, 1, 1, 1, 3);
    grid->addWidget(dsgBtn, 1, 4);
    grid->addWidget(new QLabel(QStringLiteral("Yazıcı"), ClientArea()), 2, 0);
    grid->addWidget(etiketYazici, 2, 1, 1, 3);
    auto* buttons = new QHBoxLayout;
    for (QPushButton* b : {stokSecBtn, fiyatDegisenBtn, hepsiniTemizleBtn, secilenleriTemizleBtn})
        buttons->addWidget(b);
    buttons->addStretch(1);
    auto* layout = new QVBoxLayout(ClientArea());
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addLayout(grid);
    layout->addLayout(buttons);
    layout->addWidget(cxGrid1, 1);

    struct Col {
        const char* field;
        const char* caption;
    };
    // Captions hold Turkish letters and are decoded as UTF-8 below, while the field names are
    // plain ASCII and can go through QLatin1String.
    for (const Col& c : {Col{"EKLE", "Seç"}, Col{"STOKKODU", "Stok Kodu"}, Col{"CINSI", "Cinsi"}, Col{"BIRIMADI", "Birim Adı"},
                         Col{"BARKOD", "Barkod"}, Col{"SATISFIYATI1", "Satış Fiyatı"}, Col{"ADET", "Adet"}}) {
        const QString field = QLatin1String(c.field);
        GridColumn& column = cxGrid1->AddColumn(field, QString::fromUtf8(c.caption), field == QLatin1String("CINSI") ? 200 : 80);
        // Only the tick and the count can be edited; the other columns show data of the stock
        // unit.
        column.readOnly = field != QLatin1String("EKLE") && field != QLatin1String("ADET");
        column.checkBox = field == QLatin1String("EKLE");
        if (field == QLatin1String("SATISFIYATI1"))
            column.displayFormat = QStringLiteral("#,#0.#0");
    }
    cxGrid1->SetEditable(true);
    cxGrid1->LayoutChanged();
    resize(900, 560);
    // The key and the update table name let stokQ write an edited row back to the work table,
    // although its rows come from the separate select of EtiketGridSQL.
    stokQ->SetKeyFields(QStringLiteral("ID"));
    stokQ->OnNewRecord = [this](TDataSet& ds) { ds.FieldByName(QStringLiteral("ADET")).SetValue(adet->value()); };
    connect(stokSecBtn, &QPushButton::clicked, this, [this] { StokSec(); });
    connect(fiyatDegisenBtn, &QPushButton::clicked, this, [this] { FiyatDegisenler(); });
    connect(hepsiniTemizleBtn, &QPushButton::clicked, this, [this] { HepsiniTemizle(); });
    connect(secilenleriTemizleBtn, &QPushButton::clicked, this, [this] { SecilenleriTemizle(); });
    connect(dsgBtn, &QPushButton::clicked, this, [this] { Dizayn(); });

    // Without a data module the window is still built, but has no tables; Run then skips its
    // steps.
    if (!GetDataMod())
        return;
    try {
        FEtiketStok = std::make_unique<TFormWorkTable>(*this, QStringLiteral("ETIKETSTOK"), DefineEtiketStokTable);
        // Stored label layouts read the feed by this name; the window is modal, so no second one shares it.
        FStoklar = std::make_unique<TFormWorkTable>(*this, QStringLiteral("STOKLAR"), DefineEtiketFeedTable, true);
        stokQ->SetConnection(&GetDataMod()->conn());
        // Keeps the part after the last dot: "temp.X" gives "X", and a name without a dot stays
        // whole.
        stokQ->SetUpdateTableName(EtiketTable().section(u'.', -1));
    } catch (const std::exception& error) {
        // A failure here is shown and the window still opens. If the first table could not be
        // made, FEtiketStok stays null and Run does nothing from then on.
        ShowErrorBox(QStringLiteral("Hata"), ErrorText(error));
    }
}

// The body runs before the members are destroyed, so the query is closed before the two work
// tables are dropped. stokQ itself is a child object and is deleted later still.
TetiketYazdirfrm::~TetiketYazdirfrm() { stokQ->Close(); }

QString TetiketYazdirfrm::EtiketTable() const { return FEtiketStok ? FEtiketStok->Name() : QString(); }

QString TetiketYazdirfrm::FeedTable() const { return FStoklar ? FStoklar->Name() : QString(); }

QString TetiketYazdirfrm::SecilenYazici(const QStringList& installed, const QString& stored, const QString& current)
{
    return installed.contains(stored) ? stored : current;
}

// The printer list must be filled before the choice is set, because setCurrentText on a
// non-editable combo box only selects an entry that is already there. A stored printer that is no
// longer installed gives way to the system default. The expiry date is not stored and starts at
// today each time.
void TetiketYazdirfrm::FormShow()
{
    TminiDialog::FormShow();
    etiketYazici->clear();
    const QStringList printers = QPrinterInfo::availablePrinterNames();
    etiketYazici->addItems(printers);
    TBaseReaderWriter* options = App().options ? App().options->ReaderWriter() : nullptr;
    if (options) {
        etiketDizayn->setText(options->ReadString(kSection, QStringLiteral("DIZAYNDOSYASI"), QString()));
        etiketYazici->setCurrentText(SecilenYazici(printers, options->ReadString(kSection, QStringLiteral("DIZAYNYAZICI"), QString()),
                                                   QPrinterInfo::defaultPrinterName()));
    }
    skTarih->setDate(Clock::Today());
    Refresh();
}

// Common gate for the database work of this window: it skips the step when the table or the data
// module is absent, and turns an exception into an error box. False covers both cases. A return
// inside the step's lambda leaves only that step and still counts as success.
bool TetiketYazdirfrm::Run(const std::function<void()>& step)
{
    if (!FEtiketStok || !GetDataMod())
        return false;
    try {
        step();
        return true;
    } catch (const std::exception& error) {
        ShowErrorBox(QStringLiteral("Hatalı SQL Cümlesi"), ErrorText(error));
        return false;
    }
}

// Reads the table again from the start. Callers run it after their own step even when that step
// failed, so the grid follows the table's real content.
void TetiketYazdirfrm::Refresh()
{
    Run([this] {
        stokQ->Close();
        stokQ->SetSQLText(EtiketGridSQL(EtiketTable()));
        stokQ->Open();
        cxGrid1->SetDataSet(stokQ);
    });
}

// Enter in the barcode box adds the unit. Returning true consumes the key, which would otherwise
// travel on to the dialog, where Enter can press the default button. With the focus kept in the
// box, codes can be entered one after another.
bool TetiketYazdirfrm::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == barkodEdit && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            BarkodEkle();
            return true;
        }
    }
    return TminiDialog::eventFilter(watched, event);
}

// Blank input skips the insert but still refreshes and empties the box. An unknown barcode or a
// unit already listed leaves the rows as they were.
void TetiketYazdirfrm::BarkodEkle()
{
    const QString barkod = barkodEdit->text().trimmed();
    if (!barkod.isEmpty())
        Run([&] { EtiketBarkodEkle(GetDataMod()->conn(), *Table(), EtiketTable(), barkod, adet->value()); });
    Refresh();
    barkodEdit->clear();
    barkodEdit->setFocus();
}

// Fetches the candidates first to decide whether a dialog is needed: none ends the step, a single
// one is taken directly, and several open the picker on the same SQL. The direct case reads column
// 0, so the select must keep the unit's ID as its first column.
void TetiketYazdirfrm::StokSec()
{
    Run([this] {
        const QString sql = EtiketStokSecSQL(*Table(), EtiketTable());
        const ResultSet candidates = GetDataMod()->conn().Fetch(sql);
        QString chosen;
        if (candidates.rows.empty())
            return;
        if (candidates.rows.size() == 1)
            chosen = candidates.rows.front().value(0).toString();
        else if (!SelectFromSQL(sql, QStringLiteral("STOKKODU;CINSI;BIRIMADI"), QStringLiteral("Stok Kodu;Cinsi;Birimi"),
                                QStringLiteral("ID"), QStringLiteral("Cinsi / Stok Kodu"), QStringLiteral("STOKKODU;CINSI"), true, chosen))
            return;
        // The insert accepts only whole numbers joined by commas, so blanks are removed first:
        // "12, 15" becomes "12,15".
        EtiketBirimleriEkle(GetDataMod()->conn(), EtiketTable(), chosen.remove(u' '), adet->value());
    });
    Refresh();
}

// The picker returns card numbers, not units, and one card may bring several units. They arrive
// without a count, which the feed treats as one label each. Cancelling, or confirming with nothing
// ticked, leaves the list alone.
void TetiketYazdirfrm::FiyatDegisenler()
{
    QString kartNos;
    if (!SelectFiyatDegisenUrunler(this, kartNos) || kartNos.isEmpty())
        return;
    Run([&] { EtiketStoklariEkle(GetDataMod()->conn(), *Table(), EtiketTable(), kartNos); });
    Refresh();
}

void TetiketYazdirfrm::HepsiniTemizle()
{
    Run([this] { GetDataMod()->conn().Execute(QStringLiteral("DELETE FROM ") + EtiketTable()); });
    Refresh();
}

void TetiketYazdirfrm::SecilenleriTemizle()
{
    Run([this] {
        // The tick of the row being edited must be in the table before the DELETE looks for it.
        PostPending(*stokQ);
        GetDataMod()->conn().Execute(QStringLiteral("DELETE FROM ") + EtiketTable() + QStringLiteral(" WHERE EKLE = 1"));
    });
    Refresh();
}

// Builds the feed from the rows stokQ holds, not from a new read of the table, so the open edit is
// posted first. The count is passed on as a QVariant because null has its own meaning: a row with
// 3 and a row with no count give 3 + 1 = 4 feed rows. False means the step failed or the tables
// are absent, and callers stop there.
bool TetiketYazdirfrm::BuildFeed()
{
    return Run([this] {
        PostPending(*stokQ);
        QList<TEtiketSatir> rows;
        for (int r = 0; r < stokQ->RecordCount(); ++r)
            rows << TEtiketSatir{ValueAt(*stokQ, r, QStringLiteral("BIRIMID")).toInt(), ValueAt(*stokQ, r, QStringLiteral("ADET"))};
        EtiketFeedYaz(GetDataMod()->conn(), FeedTable(), rows);
    });
}

// Success also proves that the report exists, so Yazdir can dereference ReportOf without another
// check.
bool TetiketYazdirfrm::LoadLayout()
{
    TReport* report = ReportOf(*this);
    if (!report || !report->LoadFromFile(etiketDizayn->text())) {
        ShowErrorBox(QStringLiteral("Hata"), QStringLiteral("Dizayn dosyası yüklenemedi: ") + etiketDizayn->text());
        return false;
    }
    return true;
}

// The order matters: the layout is loaded first because it brings the query and the variables used
// below, and the feed is filled before Prepare so that the report finds its rows. The choices are
// stored before any of this, so they are kept even when printing does not happen.
bool TetiketYazdirfrm::Yazdir(QPrinter& printer)
{
    if (TBaseReaderWriter* options = App().options ? App().options->ReaderWriter() : nullptr) {
        options->WriteString(kSection, QStringLiteral("DIZAYNDOSYASI"), etiketDizayn->text());
        options->WriteString(kSection, QStringLiteral("DIZAYNYAZICI"), etiketYazici->currentText());
    }
    if (!LoadLayout())
        return false;
    TReport& report = *ReportOf(*this);
    // This stokQ is the query inside the layout, found by name, not the grid's member of the same
    // name.
    ReportQuery* query = report.FindQuery(QStringLiteral("stokQ"));
    if (!query)
        return false;
    // A temporary table is visible only to the connection that created it, so the layout's query
    // must run on the same connection as the feed.
    query->SetConnection(&GetDataMod()->conn());
    // The expiry date is set only when the layout declares the variable; a layout without it
    // prints unchanged.
    if (report.Variables().Contains(QStringLiteral("SONKULLANMATARIHI")))
        report.Variables().Set(QStringLiteral("SONKULLANMATARIHI"), QuotedStr(skTarih->date().toString(QStringLiteral("dd.MM.yyyy"))));
    if (!BuildFeed() || !report.Prepare())
        return false;
    report.Print(printer);
    return true;
}

void TetiketYazdirfrm::cmdOKExecute()
{
    QPrinter printer(QPrinter::HighResolution);
    // With no printer chosen, the QPrinter keeps the system default.
    if (const QString name = etiketYazici->currentText(); !name.isEmpty())
        printer.setPrinterName(name);
    Yazdir(printer);
    accept();
}

// The feed is filled first so that the designer works with the current rows. When DesignerKeysDown
// is true the layout file is not loaded and the report opens as it stands.
void TetiketYazdirfrm::Dizayn()
{
    if (!BuildFeed() || (!DesignerKeysDown() && !LoadLayout()))
        return;
    // Valid even when LoadLayout was skipped: BuildFeed succeeds only with a data module, and the
    // report comes from it.
    TReport& report = *ReportOf(*this);
    report.Variables().Set(QStringLiteral("SONKULLANMATARIHI"), QuotedStr(Clock::Today().toString(QStringLiteral("dd.MM.yyyy"))));
    // The designer is supplied through a hook; when none is set, nothing opens.
    if (FormHooks().designReport)
        FormHooks().designReport(report);
}

// The current path goes into the dialog and the chosen one comes back in the same variable; the
// box is left alone when the dialog returns false.
void TetiketYazdirfrm::SelectLayoutFile()
{
    QString fileName = etiketDizayn->text();
    if (RunOpenFileDialog(this, fileName, QStringLiteral("fr3"), QStringLiteral("Dizayn Dosyaları|*.fr3|Tüm Dosyalar|*.*")))
        etiketDizayn->setText(fileName);
}

// ---------------------------------------------------------------- price-changed picker

TfiyatDegisenUrunSecFrm::TfiyatDegisenUrunSecFrm(QWidget* parent)
    : TminiDialog(parent), fiyatGrubu(new QComboBox(ClientArea())), ilkTarih(new QDateEdit(Clock::Today(), ClientArea())),
      ilkSaat(new QTimeEdit(QTime(0, 0), ClientArea())), sonTarih(new QDateEdit(Clock::Today(), ClientArea())),
      sonSaat(new QTimeEdit(QTime(0, 0), ClientArea())), listeleBtn(new QPushButton(QStringLiteral("Listele"), ClientArea())),
      hepsiniSecBtn(new QPushButton(QStringLiteral("Hepsini Seç"), ClientArea())),
      hepsiniCikartBtn(new QPushButton(QStringLiteral("Hepsini Çıkart"), ClientArea())), fiyatQ(new TQuery(nullptr, this)),
      cxGrid1(new TcxGrid(ClientArea()))
{
    setObjectName(QStringLiteral("fiyatDegisenUrunSecFrm"));
    setWindowTitle(QStringLiteral("Fiyatı Değişen Ürünler"));
    myPanel->SetHeader(QStringLiteral("Fiyatı Değişen Ürünler"));
    myPanel->SetRemark(QStringLiteral("Ürünleri Seçmek İçin Gerekli Bilgileri Girin"));
    // The order of the entries is part of the logic: Listele takes the index plus one as the price
    // number.
    fiyatGrubu->addItems({QStringLiteral("1. Fiyat"), QStringLiteral("2. Fiyat"), QStringLiteral("3. Fiyat"), QStringLiteral("4. Fiyat")});
    for (QDateEdit* date : {ilkTarih, sonTarih})
        date->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
    for (QTimeEdit* time : {ilkSaat, sonSaat})
        time->setDisplayFormat(QStringLiteral("HH:mm"));
    auto* grid = new QGridLayout;
    grid->addWidget(new QLabel(QStringLiteral("Fiyat Grubu"), ClientArea()), 0, 0);
    grid->addWidget(fiyatGrubu, 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("İlk Tarih"), ClientArea()), 1, 0);
    grid->addWidget(ilkTarih, 1, 1);
    grid->addWidget(new QLabel(QStringLiteral("Saat"), ClientArea()), 1, 2);
    grid->addWidget(ilkSaat, 1, 3);
    grid->addWidget(new QLabel(QStringLiteral("Son Tarih"), ClientArea()), 2, 0);
    grid->addWidget(sonTarih, 2, 1);
    grid->addWidget(new QLabel(QStringLiteral("Saat"), ClientArea()), 2, 2);
    grid->addWidget(sonSaat, 2, 3);
    grid->addWidget(listeleBtn, 0, 4);
    grid->addWidget(hepsiniSecBtn, 1, 4);
    grid->addWidget(hepsiniCikartBtn, 2, 4);
    auto* layout = new QVBoxLayout(ClientArea());
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addLayout(grid);
    layout->addWidget(cxGrid1, 1);
    GridColumn& sec = cxGrid1->AddColumn(QStringLiteral("SEC"), QStringLiteral("Seçim"), 50);
    sec.checkBox = true;
    cxGrid1->AddColumn(QStringLiteral("STOKKODU"), QStringLiteral("Stok Kodu"), 100).readOnly = true;
    cxGrid1->AddColumn(QStringLiteral("CINSI"), QStringLiteral("Cinsi"), 220).readOnly = true;
    cxGrid1->SetEditable(true);
    cxGrid1->LayoutChanged();
    resize(560, 480);
    fiyatQ->SetKeyFields(QStringLiteral("ID"));
    connect(listeleBtn, &QPushButton::clicked, this, &TfiyatDegisenUrunSecFrm::Listele);
    connect(hepsiniSecBtn, &QPushButton::clicked, this, [this] { SecimYap(true); });
    connect(hepsiniCikartBtn, &QPushButton::clicked, this, [this] { SecimYap(false); });
    if (!GetDataMod())
        return;
    // As in the label window, the table gets a name of this window's own; fiyatQ needs the bare
    // name to write ticks back.
    FFiyatTable = std::make_unique<TFormWorkTable>(*this, QStringLiteral("FIYATTABLE"), DefineFiyatTable);
    fiyatQ->SetConnection(&GetDataMod()->conn());
    fiyatQ->SetUpdateTableName(FiyatTable().section(u'.', -1));
    Refresh();
}

// Closes the query before FFiyatTable drops the table it reads.
TfiyatDegisenUrunSecFrm::~TfiyatDegisenUrunSecFrm() { fiyatQ->Close(); }

QString TfiyatDegisenUrunSecFrm::FiyatTable() const { return FFiyatTable ? FFiyatTable->Name() : QString(); }

void TfiyatDegisenUrunSecFrm::Refresh()
{
    fiyatQ->Close();
    fiyatQ->SetSQLText(QStringLiteral("Select * from ") + FiyatTable());
    fiyatQ->Open();
    cxGrid1->SetDataSet(fiyatQ);
}

// The third entry has index 2 and so asks for price 3. Rows are appended, so listing another price
// or window adds to what is already shown. Date and time boxes are joined into one moment for each
// end of the window.
void TfiyatDegisenUrunSecFrm::Listele()
{
    GetDataMod()->conn().Execute(FiyatDegisenListeleSQL(*Table(), FiyatTable(), fiyatGrubu->currentIndex() + 1,
                                                        QDateTime(ilkTarih->date(), ilkSaat->time()),
                                                        QDateTime(sonTarih->date(), sonSaat->time())));
    Refresh();
}

// Sets the tick on the whole table in one statement. The open edit is posted first, so it cannot
// be left pending when Refresh closes the query.
void TfiyatDegisenUrunSecFrm::SecimYap(bool sec)
{
    PostPending(*fiyatQ);
    GetDataMod()->conn().Execute(QStringLiteral("UPDATE ") + FiyatTable() + QStringLiteral(" SET SEC = ") + (sec ? u'1' : u'0'));
    Refresh();
}

// Collects the ticked rows from the dataset, giving for example "7,12"; with nothing ticked the
// text is empty.
QString TfiyatDegisenUrunSecFrm::Secilenler()
{
    PostPending(*fiyatQ);
    QStringList chosen;
    for (int r = 0; r < fiyatQ->RecordCount(); ++r)
        if (ValueAt(*fiyatQ, r, QStringLiteral("SEC")).toInt() == 1)
            chosen << ValueAt(*fiyatQ, r, QStringLiteral("KARTNO")).toString();
    return chosen.join(u',');
}

void TfiyatDegisenUrunSecFrm::cmdOKExecute()
{
    PostPending(*fiyatQ);
    accept();
}

// The result is read while the form is still alive, because its query and table go with it at the
// end of this function. On cancel kartNos is not touched; true with an empty text means OK was
// pressed with nothing ticked.
bool SelectFiyatDegisenUrunler(QWidget* parent, QString& kartNos)
{
    TfiyatDegisenUrunSecFrm form(parent);
    if (Presenter().RunDialog(form) != QDialog::Accepted)
        return false;
    kartNos = form.Secilenler();
    return true;
}

}  // namespace zd
