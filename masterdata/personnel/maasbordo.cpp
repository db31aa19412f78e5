/*
 * Builds a payroll window from a toolbar and a grid, and passes its report commands on to the data
 * module. The constructor sets up the widgets, the grid's query text and the connections from
 * toolbar actions to methods. The two preview methods ask the data module for a report by its
 * fixed name, and Dizayn hands the data module's report to a design function registered in
 * FormHooks. Without a data module these commands do nothing.
 */
#include "masterdata/personnel/maasbordo.h"

#include "framework/data/basedatamod.h"
#include "framework/forms/formhooks.h"
#include "platform/db/query.h"
#include "platform/ui/cxgrid.h"

#include <QComboBox>
#include <QToolBar>
#include <QVBoxLayout>

namespace zd {

// Members are initialised in the order the header declares them. bordroBar must stay declared
// before ayCombo, which takes it as its parent.
TpersonelMaasBordoFrm::TpersonelMaasBordoFrm(QWidget* parent)
    : TminiForm(parent), bordroBar(new QToolBar(QStringLiteral("Personel Maaş Bordrosu"), this)),
      ayCombo(new QComboBox(bordroBar)), bordroQ(new TQuery(nullptr, this)), bordroGrid(new TcxGrid(this))
{
    setObjectName(QStringLiteral("TpersonelMaasBordoFrm"));
    setWindowTitle(QStringLiteral("Personel Maaş Bordrosu"));
    bordroBar->setObjectName(QStringLiteral("bordroBar"));
    ayCombo->setObjectName(QStringLiteral("ayCombo"));
    ayCombo->setToolTip(QStringLiteral("Hesaplanacak Bordro Ayını Seçin"));
    ayCombo->addItems({"Ocak", "Şubat", "Mart", "Nisan", "Mayıs", "Haziran", "Temmuz", "Ağustos", "Eylül", "Ekim", "Kasım",
                       "Aralık"});
    bordroBar->addWidget(ayCombo);
    // Adds an action to the toolbar and returns it for the member pointer. Captions are read as
    // UTF-8 because of their Turkish letters, while object names are plain Latin-1.
    const auto action = [this](const char* name, const char* caption) {
        QAction* a = bordroBar->addAction(QString::fromUtf8(caption));
        a->setObjectName(QLatin1String(name));
        return a;
    };
    cmdHesapla = action("cmdHesapla", "Hesapla");
    cmdDizayn = action("cmdDizayn", "Dizayn");
    cmdHesapRapor = action("cmdHesapRapor", "Hesap Rapor");
    cmdPusulaRapor = action("cmdPusulaRapor", "Pusula Rapor");
    cmdCikis = action("cmdCikis", "Çıkış");
    connect(cmdDizayn, &QAction::triggered, this, &TpersonelMaasBordoFrm::Dizayn);
    connect(cmdHesapRapor, &QAction::triggered, this, &TpersonelMaasBordoFrm::HesapRapor);
    connect(cmdPusulaRapor, &QAction::triggered, this, &TpersonelMaasBordoFrm::PusulaRapor);
    // Leaving goes through reject, so the window closes with the rejected result.
    connect(cmdCikis, &QAction::triggered, this, &QDialog::reject);

    bordroQ->setObjectName(QStringLiteral("bordroQ"));
    // The left join keeps a payroll row whose PERSONELID matches no person; its ADSOYAD is then
    // NULL.
    bordroQ->SetSQLText(QStringLiteral(
        "SELECT  P.ADSOYAD, B.AILEGECIMINDIRIMI, HESAILEGECIMINDIRIMI, DONEMADI, GUNSAYISI,  CALISMAGUNU, "
        "PAZARCALISMAGUNU, FAZLAMESAI, RAPORLUGUN, YILLIKIZINGUN, FAZLAMESAIUCRET FROM TMPBORDRO B "
        "LEFT OUTER JOIN TBLPERSONEL P ON P.ID = B.PERSONELID"));
    bordroGrid->setObjectName(QStringLiteral("bordroGrid"));
    bordroGrid->SetDataSet(bordroQ);
    // Pairs of field name and caption; their order here is the order of the columns on screen.
    const QList<std::pair<const char*, const char*>> columns = {
        {"ADSOYAD", "Adı Soyadı"},           {"DONEMADI", "Dönem"},          {"GUNSAYISI", "Gün Sayısı"},
        {"TOPLAMGUNSAYISI", "Çalışma Günü"}, {"PAZARCALISMAGUNU", "Pazar Çlş. Günü"}, {"FAZLAMESAI", "Fazla Mesai"},
        {"AILEGECIMINDIRIMI", "Aile G. İ."}, {"HESAILEGECIMINDIRIMI", "Hes. A.G.İ."}, {"RAPORLUGUN", "Raporlu Gün"},
        {"YILLIKIZINGUN", "Yıllık İzin"},    {"PAZARUCRET", "Pazar Ü."},     {"RAPORUCRET", "Rapor Ücret"},
        {"IZINUCRET", "İzin Ücret"},         {"FAZLAMESAIUCRET", "Fazla Mesai Ü."}, {"HESAPLANANMAAS", "Maaş"},
        {"HESMAAS", "Toplam Maaş"}};
    for (const auto& [field, caption] : columns)
        bordroGrid->AddColumn(QLatin1String(field), QString::fromUtf8(caption), 80);
    // Only money columns get a footer total. The names must match fields in the column list above.
    for (const char* sum : {"RAPORUCRET", "IZINUCRET", "FAZLAMESAIUCRET", "HESAPLANANMAAS", "HESMAAS"})
        bordroGrid->SetFooterSummary(QLatin1String(sum), GridSummaryKind::Sum, QStringLiteral("#,#0.#0"));
    bordroGrid->SetShowFooter(true);
    bordroGrid->SetShowGroupBox(false);
    bordroGrid->LayoutChanged();
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(bordroBar);
    layout->addWidget(bordroGrid, 1);
    resize(900, 500);
}

// The report is found by its name, so the string has to stay equal to the name the report is
// stored under.
void TpersonelMaasBordoFrm::HesapRapor()
{
    if (TBaseDataModule* dm = GetDataMod())
        dm->PreviewReportName(QStringLiteral("BordroHesaplama"), false, false);
}

void TpersonelMaasBordoFrm::PusulaRapor()
{
    if (TBaseDataModule* dm = GetDataMod())
        dm->PreviewReportName(QStringLiteral("HesapPusulasi"), false, false);
}

void TpersonelMaasBordoFrm::Dizayn()
{
    TBaseDataModule* dm = GetDataMod();
    // The design function is a hook that may be unset, and calling an empty one would fail, so it
    // is tested together with the data module.
    if (dm && FormHooks().designReport)
        FormHooks().designReport(dm->report());
}

}  // namespace zd
