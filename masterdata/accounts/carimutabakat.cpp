/*
 * Prints account documents from report layouts: a base dialog handles account choice, layout and
 * preview, and two derived dialogs add their fields, layout name and variables. OK leads to
 * PrintLayout, which loads the layout, calls SetVariables, and then either opens the designer or
 * asks MayPrint and previews. The Show functions set the starting card before the dialog runs,
 * because FormShow reads it. From then on FCariData holds the chosen account, and the variables
 * and the BA/BS check use its KartNo.
 */
#include "masterdata/accounts/carimutabakat.h"

#include "framework/commands/stdconst.h"
#include "framework/core/appoptions.h"
#include "framework/core/appservices.h"
#include "framework/core/readerwriter.h"
#include "framework/data/basedatamod.h"
#include "framework/forms/formhooks.h"
#include "framework/mainwindow/commonmain.h"
#include "framework/messages/messages.h"
#include "framework/messages/presenter.h"
#include "framework/messages/zdcomp.h"
#include "framework/operations/pickers.h"
#include "framework/operations/readers.h"
#include "masterdata/accounts/carikartlarsql.h"
#include "platform/report/report.h"
#include "platform/text/clock.h"
#include "platform/text/numbertext.h"
#include "platform/text/paths.h"

#include <QComboBox>
#include <QDateEdit>
#include <QFileInfo>
#include <QFormLayout>
#include <QLineEdit>
#include <QSpinBox>
#include <QVBoxLayout>

namespace zd {

namespace {

constexpr int kMutabakatImage = 377;
constexpr int kBabsImage = 530;

}  // namespace

// The index is the month less one, January being 0, which TbabsFrm relies on when it turns the
// combo index into a month number.
const QStringList& AyAdlari()
{
    static const QStringList names = {
        QStringLiteral("OCAK"),    QStringLiteral("ŞUBAT"),   QStringLiteral("MART"),   QStringLiteral("NİSAN"),
        QStringLiteral("MAYIS"),   QStringLiteral("HAZİRAN"), QStringLiteral("TEMMUZ"), QStringLiteral("AĞUSTOS"),
        QStringLiteral("EYLÜL"),   QStringLiteral("EKİM"),    QStringLiteral("KASIM"),  QStringLiteral("ARALIK")};
    return names;
}

// m_fields is left empty here for the derived dialogs to fill. Their member initialisers may
// already call FieldsArea(), since the base part is finished by then.
TcariRaporDialog::TcariRaporDialog(QWidget* parent)
    : TminiDialog(parent), cariKartEdit(new QLineEdit(ClientArea())), m_fields(new QWidget(ClientArea()))
{
    cariKartEdit->setObjectName(QStringLiteral("cariKartEdit"));
    cariKartEdit->setReadOnly(true);
    AddEditButton(cariKartEdit, -1, [this] { SelectCariKart(); });
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Cari Kart"), cariKartEdit);
    auto* layout = new QVBoxLayout(ClientArea());
    layout->addLayout(form);
    layout->addWidget(m_fields);
    layout->addStretch();
    resize(420, 250);
}

void TcariRaporDialog::FormShow()
{
    TminiDialog::FormShow();
    // FCariData starts afresh at each show, so an account picked earlier doesn't linger. FCariKart
    // is only the starting card, and 0 leaves the box empty.
    FCariData = TSelectCari();
    if (FCariKart > 0)
        ReadCari(FCariKart, QStringLiteral("KARTNO"), FCariData);
    cariKartEdit->setText(FCariData.FirmaAdi);
}

void TcariRaporDialog::SelectCariKart()
{
    // If the picker returns false, the box keeps the name it had.
    if (SelectCari(QString(), FCariData, false))
        cariKartEdit->setText(FCariData.FirmaAdi);
}

void TcariRaporDialog::cmdOKExecute()
{
    // The result is not used: the base class's OK action follows even when nothing was printed.
    PrintLayout();
    TminiDialog::cmdOKExecute();
}

// Everything that needs the data module comes after this null test; SetVariables in the derived
// dialogs relies on it and doesn't test again.
bool TcariRaporDialog::PrintLayout()
{
    TBaseDataModule* dm = GetDataMod();
    if (!dm)
        return false;
    // The designer is there only once the layout designer installed it.
    const bool design = DesignerKeysDown() && FormHooks().designReport;
    const QString folder = dm->sReportdir;
    const QString found = FindFileIgnoringCase(folder.isEmpty() ? QStringLiteral(".") : folder, LayoutName());
    // If the search finds nothing, the plain path serves the file test and the error message.
    // Folder and name are joined without a separator, so sReportdir has to end with one.
    const QString path = found.isEmpty() ? folder + LayoutName() : found;
    if (QFileInfo(path).isFile()) {
        dm->LoadReport(path);
    } else if (design) {
        dm->report().Clear();
    } else {
        ShowErrorBox(QStringLiteral("Dosya Bulunamadı"), QStringLiteral("Rapor Dosyası\r") + path +
                                                             QStringLiteral(" Bulunamadı\r") +
                                                             QStringLiteral("Kontrol Edip Tekrar Deneyin"));
        return false;
    }
    // Comes after the loading or clearing and before the branch, so that designer and preview both
    // get the variables.
    SetVariables();
    if (design) {
        FormHooks().designReport(dm->report());
        return true;
    }
    // Asked only for printing, so a layout can be designed even for an account below the BA/BS
    // threshold. MayPrint shows its own message, hence the silent return.
    if (!MayPrint())
        return false;
    dm->PreviewReport(false, false, windowTitle());
    return true;
}

TcariMutabakatFrm::TcariMutabakatFrm(QWidget* parent) : TcariRaporDialog(parent), tarihEdit(new QDateEdit(FieldsArea()))
{
    setObjectName(QStringLiteral("cariMutabakatFrm"));
    setWindowTitle(QStringLiteral("Hesap Mutabakatı"));
    myPanel->SetHeader(QStringLiteral("Hesap Mutabakatı"));
    myPanel->SetRemark(QStringLiteral("Hesap Mutabakatı İçin Cari Kart ve Tarih Seçin"));
    SetHeaderImageIndex(kMutabakatImage);
    tarihEdit->setObjectName(QStringLiteral("tarihEdit"));
    tarihEdit->setCalendarPopup(true);
    tarihEdit->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
    auto* form = new QFormLayout(FieldsArea());
    form->setContentsMargins(0, 0, 0, 0);
    form->addRow(QStringLiteral("Tarih"), tarihEdit);
}

void TcariMutabakatFrm::FormShow()
{
    TcariRaporDialog::FormShow();
    // A date given by the caller wins, and a null FTarih means today. The field is set at each
    // show, so an earlier entry is replaced.
    tarihEdit->setDate(FTarih.isValid() ? FTarih : Clock::Today());
}

QString TcariMutabakatFrm::LayoutName() const
{
    return QStringLiteral("CARIMUTABAKAT.FR3");
}

void TcariMutabakatFrm::SetVariables()
{
    TBaseDataModule* dm = GetDataMod();
    dm->AddVariableToReport(QStringLiteral("CARIKARTNO"), FCariData.KartNo);
    dm->AddVariableToReport(QStringLiteral("TARIH"), tarihEdit->date());
}

TbabsFrm::TbabsFrm(QWidget* parent)
    : TcariRaporDialog(parent), yilEdit(new QSpinBox(FieldsArea())), ayCombo(new QComboBox(FieldsArea()))
{
    setObjectName(QStringLiteral("babsFrm"));
    setWindowTitle(QStringLiteral("BA - BS Formu"));
    myPanel->SetHeader(QStringLiteral("BA - BS Formu"));
    myPanel->SetRemark(QStringLiteral("Aylık BA - BS Mutabakat Formu"));
    SetHeaderImageIndex(kBabsImage);
    yilEdit->setObjectName(QStringLiteral("yilEdit"));
    // Needed before FormShow sets the year: the default range of a QSpinBox ends at 99 and would
    // cut the year down to that.
    yilEdit->setRange(1900, 9999);
    ayCombo->setObjectName(QStringLiteral("ayCombo"));
    ayCombo->addItems(AyAdlari());
    auto* form = new QFormLayout(FieldsArea());
    form->setContentsMargins(0, 0, 0, 0);
    form->addRow(QStringLiteral("Yıl"), yilEdit);
    form->addRow(QStringLiteral("Ay"), ayCombo);
}

void TbabsFrm::FormShow()
{
    TcariRaporDialog::FormShow();
    const QDate today = Clock::Today();
    yilEdit->setValue(today.year());
    ayCombo->setCurrentIndex(today.month() - 1);
}

QString TbabsFrm::LayoutName() const
{
    return QStringLiteral("BABSMUTABAKATFORMU.FR3");
}

void TbabsFrm::SetVariables()
{
    TBaseDataModule* dm = GetDataMod();
    dm->AddVariableToReport(QStringLiteral("CARIKARTNO"), FCariData.KartNo);
    // The combo counts from 0 and CARIDOKUM's AY from 1: OCAK is index 0 and goes out as 1.
    // MayPrint makes the same shift and the two must agree.
    dm->AddVariableToReport(QStringLiteral("AY"), ayCombo->currentIndex() + 1);
    // The month name carries its own single quotes, 'OCAK', while the numbers go in bare.
    dm->AddVariableToReport(QStringLiteral("AYADI"), u'\'' + ayCombo->currentText() + u'\'');
    dm->AddVariableToReport(QStringLiteral("YIL"), yilEdit->value());
}

// Falls back to 5000 when the options, their reader or the entry are missing. The decimal sign is
// a comma, so "7500,50" is read as 7500.5, and blanks around the number are ignored. The exception
// isn't caught in MayPrint or PrintLayout, so it ends the OK action before the preview.
double TbabsFrm::BabsTutari()
{
    TAppOptions* options = App().options;
    const QString text = options && options->ReaderWriter()
                             ? options->ReaderWriter()->ReadString(QStringLiteral("GENEL"), QStringLiteral("BABSTUTARI"),
                                                                   QStringLiteral("5000"))
                             : QStringLiteral("5000");
    double value = 0;
    if (!TryStrToFloat(text.trimmed(), &value, QLatin1Char(',')))
        throw EConvertError(QStringLiteral("'%1' geçerli bir sayı değil").arg(text));
    return value;
}

std::pair<double, double> TbabsFrm::BabsToplamlari(int ay, int yil, int kartNo)
{
    double alacakli = 0;
    double borclu = 0;
    TCommonMainForm* main = MainForm();
    if (!main || !main->DataMod())
        return {0, 0};
    // BabsSQL gives one row per exchange rate, already in lira, so the rows can simply be added:
    // 3000 and 2500 give 5500. Values are taken by position, ALACAKLI first and BORCLU second, so
    // the select list's order matters. No rows give 0 for both.
    for (const QVariantList& row : main->DataMod()->conn().Fetch(BabsSQL(ay, yil, kartNo)).rows) {
        alacakli += row.value(0).toDouble();
        borclu += row.value(1).toDouble();
    }
    return {alacakli, borclu};
}

bool TbabsFrm::MayPrint()
{
    const double threshold = BabsTutari();
    const auto [alacakli, borclu] = BabsToplamlari(ayCombo->currentIndex() + 1, yilEdit->value(), FCariData.KartNo);
    // One side is enough and the limit itself counts: with 5000, purchases of 5000 and no sales
    // may be printed. The two sides are not added together.
    if (alacakli >= threshold || borclu >= threshold)
        return true;
    ShowErrorBox(QStringLiteral("Hata"), QStringLiteral("Cari Kartın BA-BS Tutarları Yeterli Değil"));
    return false;
}

void ShowCariMutabakat(int kartNo, const QDate& tarih)
{
    TcariMutabakatFrm form(MainForm());
    // Card and date must be set before RunDialog, as FormShow reads them. A kartNo of 0 opens the
    // dialog without an account, and a null date means today.
    form.FCariKart = kartNo;
    form.FTarih = tarih;
    Presenter().RunDialog(form);
}

void ShowBabs(int kartNo)
{
    TbabsFrm form(MainForm());
    form.FCariKart = kartNo;
    Presenter().RunDialog(form);
}

}  // namespace zd
