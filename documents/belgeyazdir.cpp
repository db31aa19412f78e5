/*
 * Drives the print dialog of one stored document. Showing the dialog reads the template list for
 * the operation type; a button then loads the selected layout into the data module's shared
 * report, gives it connection, library, variables and the lines hook, and passes it to the viewer,
 * the printer or the designer. The new-layout button builds the report from the dialog's three
 * queries instead of a file. FIslemTipi and FIslemKartNo must be set before the dialog is shown,
 * because titles, template section and SQL all derive from them.
 */
#include "documents/belgeyazdir.h"

#include "framework/commands/stdconst.h"
#include "framework/core/appoptions.h"
#include "framework/core/readerwriter.h"
#include "framework/data/basedatamod.h"
#include "framework/data/basetable.h"
#include "framework/forms/baseeditdialog.h"
#include "framework/forms/formhooks.h"
#include "framework/mainwindow/commonmain.h"
#include "framework/messages/glyphs.h"
#include "framework/messages/messages.h"
#include "framework/messages/presenter.h"
#include "framework/messages/zdcomp.h"
#include "framework/reportlists/raporlist.h"
#include "platform/db/query.h"
#include "platform/report/report.h"
#include "reports/viewer/viewrapor.h"

#include <QFileInfo>
#include <QGridLayout>
#include <QListWidget>
#include <QPainter>
#include <QPrinterInfo>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QtDebug>

namespace zd {

namespace {

constexpr int kListImage = 40;

// Each entry on a solid background: its picture at 5 pixels in and 3 down, its caption
// from 25 pixels in, centred on one line.
class TBelgeListDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    // Paints everything itself without calling the base class, so the selection colours have to be
    // picked here for both background and text.
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        const bool selected = option.state & QStyle::State_Selected;
        const QPalette& palette = option.palette;
        painter->fillRect(option.rect, selected ? palette.highlight() : palette.base());
        painter->drawPixmap(option.rect.left() + 5, option.rect.top() + 3, SmallGlyph(kListImage));
        painter->setPen(selected ? palette.highlightedText().color() : palette.text().color());
        const QRect text = option.rect.adjusted(25, 0, 0, 0);
        painter->drawText(text, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, index.data().toString());
    }

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        // Raises the height to at least 22 pixels and leaves the width as the base class computed
        // it.
        return QStyledItemDelegate::sizeHint(option, index).expandedTo(QSize(0, 22));
    }
};

QPushButton* Button(QWidget* parent, const char* name, const QString& caption)
{
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(QLatin1String(name));
    return button;
}

}  // namespace

// Returns a reference to one static function object, so a replacement assigned through it stays in
// force for later prints.
TBelgePrinter& BelgeYazdirPrinter()
{
    // Without a default printer the engine would write nowhere and still answer true.
    static TBelgePrinter printer = [](const TReport& report) {
        return !QPrinterInfo::defaultPrinter().isNull() && report.PrintTo(QString(), false);
    };
    return printer;
}

TbelgeYazdirFrm::TbelgeYazdirFrm(QWidget* parent)
    : TminiDialog(parent), cxButton1(Button(ClientArea(), "cxButton1", QStringLiteral("Ekrana"))),
      cxButton2(Button(ClientArea(), "cxButton2", QStringLiteral("Yazıcıya"))),
      cxButton3(Button(ClientArea(), "cxButton3", QStringLiteral("Yeni Dizayn"))),
      cxButton4(Button(ClientArea(), "cxButton4", QStringLiteral("Dizayn"))),
      cxButton5(Button(ClientArea(), "cxButton5", QStringLiteral("Düzenle"))), fnLB(new QListWidget(ClientArea())),
      cariQ(new TQuery(nullptr, this)), detayQ(new TQuery(nullptr, this)), baslikQ(new TQuery(nullptr, this))
{
    setObjectName(QStringLiteral("TbelgeYazdirFrm"));
    setWindowTitle(QStringLiteral("Belge Yazdır"));
    SetHeaderImageIndex(152);
    okButton->setText(QStringLiteral("Kapat"));
    // The dialog has nothing to confirm or cancel, so the OK button alone remains, as the close
    // button.
    cancelButton->hide();
    fnLB->setObjectName(QStringLiteral("fnLB"));
    fnLB->setItemDelegate(new TBelgeListDelegate(fnLB));
    cariQ->setObjectName(QStringLiteral("cariQ"));
    detayQ->setObjectName(QStringLiteral("detayQ"));
    baslikQ->setObjectName(QStringLiteral("baslikQ"));
    auto* layout = new QGridLayout(ClientArea());
    // The list spans rows 0 to 5 while the buttons fill rows 0 to 4; the stretch on row 5 takes
    // the spare height and keeps the buttons together at the top.
    layout->addWidget(fnLB, 0, 0, 6, 1);
    int row = 0;
    for (QPushButton* button : {cxButton1, cxButton2, cxButton4, cxButton3, cxButton5})
        layout->addWidget(button, row++, 1);
    layout->setRowStretch(5, 1);
    // Follows the current row rather than mouse clicks, so keyboard moves and the preselection in
    // LoadTemplateList also refresh the buttons.
    connect(fnLB, &QListWidget::currentRowChanged, this, [this] { fnLBClick(); });
    connect(cxButton1, &QPushButton::clicked, this, [this] { cxButton1Click(); });
    connect(cxButton2, &QPushButton::clicked, this, [this] { cxButton2Click(); });
    connect(cxButton3, &QPushButton::clicked, this, [this] { cxButton3Click(); });
    connect(cxButton4, &QPushButton::clicked, this, [this] { cxButton4Click(); });
    connect(cxButton5, &QPushButton::clicked, this, [this] { cxButton5Click(); });
    resize(460, 340);
}

void TbelgeYazdirFrm::FormShow()
{
    TminiDialog::FormShow();
    const QString modul = ModulAdi(IslemModulNo(FIslemTipi));
    setWindowTitle(modul + QStringLiteral(" Yazdır"));
    myPanel->SetHeader(modul + QStringLiteral(" Yazdır"));
    myPanel->SetRemark(QStringLiteral("Ekran veya Printer'a ") + modul + QStringLiteral(" yazdırma"));
    const std::pair<QPushButton*, int> glyphs[] = {{cxButton1, 17}, {cxButton2, 40}, {cxButton3, 23}, {cxButton4, 23}, {cxButton5, 10}};
    for (const auto& [button, glyph] : glyphs)
        button->setIcon(SmallGlyph(glyph));
    // Forces the queries to be prepared again on each showing, since the document may have changed
    // since the last one.
    FDataCreated = false;
    LoadTemplateList();
    // The queries were constructed without a connection and must get one before SetReportVariables
    // opens the header.
    for (TQuery* query : {cariQ, detayQ, baslikQ})
        SetConnection(query);
    fnLB->setFocus();
    UpdateButtons();
}

// List rows and FSablonlar run in parallel: row n shows the caption of entry n. The entries are
// read before any row is added, so a row change signalled while the list fills finds its entry.
// Without options or a reader both stay empty.
void TbelgeYazdirFrm::LoadTemplateList()
{
    fnLB->clear();
    FSablonlar.clear();
    TAppOptions* options = Options();
    if (options && options->ReaderWriter())
        FSablonlar = ReadBelgeSablonlari(*options->ReaderWriter(), BelgeRaporBolumu(FIslemTipi));
    for (const TBelgeSablonu& sablon : FSablonlar)
        fnLB->addItem(sablon.caption);
    if (!FSablonlar.isEmpty())
        fnLB->setCurrentRow(0);
}

QString TbelgeYazdirFrm::SelectedFileName() const
{
    // With nothing selected currentRow is -1; the range check turns that into an empty name.
    const int row = fnLB->currentRow();
    return row >= 0 && row < FSablonlar.size() ? FSablonlar.at(row).fileName : QString();
}

void TbelgeYazdirFrm::UpdateButtons()
{
    // An entry whose file name is empty counts as no selection. The new-layout and menu-edit
    // buttons need no file and stay enabled.
    const bool hasFile = !SelectedFileName().isEmpty();
    for (QPushButton* button : {cxButton1, cxButton2, cxButton4})
        button->setEnabled(hasFile);
    cxButton3->setEnabled(true);
    cxButton5->setEnabled(true);
}

void TbelgeYazdirFrm::PrepareBelgeQueries(const QString& key)
{
    // Sets the SQL texts without opening anything; cxButton3Click later reads the same texts back
    // for a new layout.
    const TBelgeSorgulari sql = BelgeSorgulari(*Table(), key, FIslemKartNo);
    cariQ->SetSQLText(sql.cari);
    baslikQ->SetSQLText(sql.baslik);
    detayQ->SetSQLText(sql.detay);
}

void TbelgeYazdirFrm::PrepareFinansQueries(const QString& key)
{
    const TBelgeSorgulari sql = FinansSorgulari(*Table(), key, FIslemKartNo);
    cariQ->SetSQLText(sql.cari);
    baslikQ->SetSQLText(sql.baslik);
    detayQ->SetSQLText(sql.detay);
}

// Prepares the three SQL texts once per showing, whichever button comes first. Voucher types take
// their SQL from FinansSorgulari, the others from BelgeSorgulari.
void TbelgeYazdirFrm::CreateReportData()
{
    if (FDataCreated)
        return;
    const QString key = BelgeTabloAnahtari(FIslemTipi);
    // A document that cannot be read is said, not hidden: the print would come out empty.
    try {
        // Closed first, so that no query is open while its text is replaced.
        for (TQuery* query : {cariQ, detayQ, baslikQ})
            query->Close();
        if (IsFinansBelgesi(FIslemTipi))
            PrepareFinansQueries(key);
        else
            PrepareBelgeQueries(key);
    } catch (const std::exception& error) {
        qWarning().noquote() << "Belge yazdırma verisi hazırlanamadı:" << ErrorText(error);
        ShowErrorBox(QStringLiteral("Hata"), QStringLiteral("Belge bilgileri hazırlanamadı\r\n") + ErrorText(error));
    }
    // Set after a failure too, so the error box appears once and not again on each button until
    // the dialog is shown anew.
    FDataCreated = true;
}

void TbelgeYazdirFrm::HookLines(TReport& report)
{
    if (!HasIskontoDetay(FIslemTipi))
        return;
    // Looks the dataset up by name in the report itself, so it must run after the layout is loaded
    // or built. A layout without "detayQ" is left alone.
    if (ReportDataset* lines = report.FindDataset(QStringLiteral("detayQ")))
        lines->AfterOpen = [](ReportDataset& dataset) { CalculateIskontoDetay(dataset); };
}

void TbelgeYazdirFrm::SetReportVariables(TReport& report)
{
    // The report object is shared through the data module, so values left by an earlier document
    // are dropped first.
    report.Variables().Clear();
    HookLines(report);
    // These defaults, account 0 and an empty date, are what the layout receives when the header
    // has no row or cannot be read.
    QVariant cariId = 0;
    QVariant tarih;
    try {
        baslikQ->Close();
        // Reopened on every call, so account and date come from the header as it is stored now.
        baslikQ->Open();
        if (!baslikQ->IsEmpty()) {
            cariId = baslikQ->FieldByName(QStringLiteral("CARIID")).AsInteger();
            tarih = baslikQ->FieldByName(QStringLiteral("TARIH")).Value();
        }
    } catch (const std::exception& error) {
        qWarning().noquote() << "Belge başlığı okunamadı:" << ErrorText(error);
        ShowErrorBox(QStringLiteral("Hata"), QStringLiteral("Belge başlığı okunamadı\r\n") + ErrorText(error));
    }
    // BELGENO and KARTNO hold the same number, so a layout can use either name.
    report.Variables().Set(QStringLiteral("BELGENO"), FIslemKartNo);
    report.Variables().Set(QStringLiteral("KARTNO"), FIslemKartNo);
    report.Variables().Set(QStringLiteral("CARIID"), cariId);
    report.Variables().Set(QStringLiteral("TARIH"), tarih);
}

void TbelgeYazdirFrm::InstallLibrary(TReport& report)
{
    // The library hook is optional; without a data module or an installed hook the report goes on
    // without it.
    if (TBaseDataModule* dm = GetDataMod(); dm && dm->InstallReportLibrary)
        dm->InstallReportLibrary(report);
}

// The file is loaded first because connection, library and line hook have to be applied to the
// loaded layout. A missing selection returns false silently, a failed load after a message.
bool TbelgeYazdirFrm::LoadSelected(TReport& report)
{
    const QString fileName = SelectedFileName();
    if (fileName.isEmpty())
        return false;
    if (!report.LoadFromFile(fileName)) {
        ShowErrorBox(QStringLiteral("Hata"), fileName + QStringLiteral("\r\nRapor dosyası yüklenemedi"));
        return false;
    }
    report.defaultConnection = &GetDataMod()->conn();
    InstallLibrary(report);
    CreateReportData();
    // SetReportVariables attaches the line hook itself. When the caller does not want the default
    // variables, the hook is still attached, or the discount columns would keep their zeros.
    if (FUseDefaultVar)
        SetReportVariables(report);
    else
        HookLines(report);
    return true;
}

void TbelgeYazdirFrm::cxButton1Click()
{
    TReport& report = GetDataMod()->report();
    if (!LoadSelected(report) || !report.Prepare())
        return;
    TviewRaporFrm viewer(MainForm());
    viewer.setWindowTitle(QFileInfo(SelectedFileName()).fileName());
    // The viewer is given a pointer to the shared report, which outlives this local dialog.
    viewer.FReport = &report;
    Presenter().RunDialog(viewer);
}

void TbelgeYazdirFrm::cxButton2Click()
{
    TReport& report = GetDataMod()->report();
    // The conditions run left to right, so the printer message appears only when a loaded and
    // prepared report was refused by the printer function.
    if (LoadSelected(report) && report.Prepare() && !BelgeYazdirPrinter()(report))
        ShowErrorBox(QStringLiteral("Hata"), QStringLiteral("Belge yazıcıya gönderilemedi\r\nVarsayılan yazıcıyı kontrol edin"));
}

void TbelgeYazdirFrm::cxButton4Click()
{
    TReport& report = GetDataMod()->report();
    // An existing layout goes to the designer without being prepared first.
    if (LoadSelected(report) && FormHooks().designReport)
        FormHooks().designReport(report);
}

void TbelgeYazdirFrm::cxButton3Click()
{
    TBaseDataModule* dm = GetDataMod();
    TReport& report = dm->report();
    // Must come before the SQL texts are read below, otherwise a first click would copy empty
    // texts into the new layout.
    CreateReportData();
    const QString key = BelgeTabloAnahtari(FIslemTipi);
    const TBelgeSorgulari sql{cariQ->SQLText(), baslikQ->SQLText(), detayQ->SQLText()};
    // Clears the report before filling it, so connection, library, variables and line hook are set
    // afterwards. The variables are set here whatever FUseDefaultVar says.
    BuildNewBelgeLayout(report, FIslemTipi, sql, KdvGruplariSQL(key, FIslemKartNo, FDetayWorkTable));
    report.defaultConnection = &dm->conn();
    InstallLibrary(report);
    SetReportVariables(report);
    if (report.Prepare() && FormHooks().designReport)
        FormHooks().designReport(report);
}

void TbelgeYazdirFrm::cxButton5Click()
{
    // The menu editor is given the name without the "RAPOR" prefix that BelgeRaporBolumu puts in
    // front when the list is read. When it answers false the list stays as it was.
    if (!EditRaporMenu(QStringLiteral("Rapor Menüsü Ögeleri"), BelgeRaporGrubu(FIslemTipi) + QStringLiteral("_YAZDIR"),
                       rltRapor))
        return;
    LoadTemplateList();
    UpdateButtons();
}

void ShowBelgeYazdir(int islemTipi, int kartNo, bool useDefaultVar)
{
    TbelgeYazdirFrm dialog(MainForm());
    // Set before RunDialog because FormShow reads the type for the titles and the template
    // section.
    dialog.FIslemTipi = islemTipi;
    dialog.FIslemKartNo = kartNo;
    dialog.FUseDefaultVar = useDefaultVar;
    Presenter().RunDialog(dialog);
}

}  // namespace zd
