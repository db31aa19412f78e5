/*
 * Builds the navigation bar of the report window from a table of entries and runs the report
 * behind the one that is clicked. A click calls the entry's handler with its tag; the handler asks
 * for input, loads a layout into the shared report of the data module, sets parameters, SQL and
 * memo texts, and ends in Show. The order matters, because Load brings in the queries and memos
 * that later steps look up by name. A cancelled dialog or a failed Load ends the handler before
 * Show. As the report is shared, what one entry loaded is still there when the next one starts.
 */
#include "reports/builtin/zdrapor.h"

#include "framework/core/userrights.h"
#include "framework/core/appservices.h"
#include "framework/data/basedatamod.h"
#include "framework/data/basetable.h"
#include "framework/forms/inputdialogs.h"
#include "framework/lists/findform.h"
#include "framework/mainwindow/commonmain.h"
#include "framework/operations/pickers.h"
#include "framework/operations/selectform.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/report/report.h"
#include "platform/report/reportdataset.h"
#include "platform/ui/navbar.h"
#include "reports/builtin/ekstre.h"
#include "reports/builtin/raporsql.h"
#include "reports/builtin/stokraporbilgi.h"
#include "reports/builtin/zdgetdate.h"
#include "reports/scriptdialogs/musteritarih.h"

#include <QAction>
#include <QLayout>

namespace zd {

namespace {

// The account filter of the active user, which goes into the account search and the label picker.
// It is empty without an active user, so the SQL builders it is passed to have to cope with an
// empty text.
QString CariFiltre()
{
    return App().activeUser ? App().activeUser->CariFiltre() : QString();
}

// Every entry is a report and shows the picture the report menus give their items.
constexpr int kReportImage = 40;

}  // namespace

// A lookup from group caption to picture index. The order on the bar does not come from here but
// from the entries.
QList<TzdRaporForm::GroupDef> TzdRaporForm::StandardGroups()
{
    return {{"Finansman", 32}, {"Sipariş", 10}, {"Sevkiyatlar", 28}, {"Karlılık Raporları", 40},
            {"Stok", 7},       {"Personel", 2}};
}

// A tag has a meaning only together with its handler: 0 loads DepoDurumu in OnRaporlar but
// SiparisCekiListesi in OnSiparis. Groups appear on the bar in the order in which this list first
// names them, and links keep the order of their rows. The list has 29 entries with withPurchases
// and 27 without.
QList<TzdRaporForm::EntryDef> TzdRaporForm::StandardEntries(bool withPurchases)
{
    using F = TzdRaporForm;
    QList<EntryDef> entries = {
        {"Finansman", "Cari Kart Listesi", &F::OnRaporlar, 1},
        {"Finansman", "Hesap Ekstresi", &F::OnRaporlar, 4},
        {"Finansman", "Hesap Ekstresi (Tarihli)", &F::OnRaporlar, 15},
        {"Finansman", "Borçlular Listesi", &F::OnRaporlar, 6},
        {"Finansman", "Borçlular Listesi (Tarihli)", &F::OnRaporlar, 13},
        {"Finansman", "Alacaklılar Listesi", &F::OnRaporlar, 7},
        {"Finansman", "Alacaklılar Listesi (Tarihli)", &F::OnRaporlar, 14},
        {"Finansman", "Evrak Girişler", &F::OnRaporlar, 12},
        {"Finansman", "Etiket Yazdır", &F::OnRaporlar, 9},
        {"Sipariş", "Sipariş Çeki Listesi", &F::OnSiparis, 0},
        {"Sevkiyatlar", "Çeki Listesi", &F::OnSevkiyat, 0},
        {"Sevkiyatlar", "Müşteri Bazlı Günlük Çeki Listesi", &F::OnSevkiyat, 1},
        {"Sevkiyatlar", "Sevkiyat Paket Listesi", &F::OnSevkiyat, 2},
        {"Karlılık Raporları", "Stok Bazlı Maliyet Karlılık Raporu", &F::OnKarlilik, 0},
        {"Karlılık Raporları", "Stok Değer Raporu", &F::OnKarlilik, 1},
        {"Stok", "Depo Durumu", &F::OnRaporlar, 0},
        {"Stok", "Depo Durum Analiz", &F::OnRaporlar, 5},
        {"Stok", "Detaylı Satış Raporu", &F::OnRaporlar, 8},
        {"Stok", "Firma Bazlı Günlük Satış Raporu", &F::OnRaporlar, 2},
        {"Stok", "Firma Bazlı Günlük Alım Raporu", &F::OnRaporlar, 3},
        {"Stok", "Stok Bazlı Günlük Satış Raporu", &F::OnRaporlar, 10},
        {"Stok", "Stok Bazlı Günlük İade Raporu", &F::OnRaporlar, 11},
        {"Stok", "Stok Bazlı Satış Raporu", &F::OnRaporlar, 16},
    };
    if (withPurchases) {
        entries << EntryDef{"Stok", "Detaylı Alım Raporu", &F::OnRaporlar, 17};
        // no offer report exists: the entry shows the warehouse report, as it always did
        entries << EntryDef{"Stok", "Teklif", &F::OnRaporlar, 0};
    }
    entries << EntryDef{"Personel", "Detaylı Cari Hesap Raporu", &F::OnPersonelRapor, 2}
            << EntryDef{"Personel", "Personel Satış Raporu", &F::OnPersonelRapor, 0}
            << EntryDef{"Personel", "Personel İade Raporu", &F::OnPersonelRapor, 3}
            << EntryDef{"Personel", "Personel Tahsilat Raporu", &F::OnPersonelRapor, 4};
    return entries;
}

TzdRaporForm::TzdRaporForm(QWidget* parent) : TzdRaporForm(parent, StandardGroups(), StandardEntries(true)) {}

// navBar() can be used in the initialiser list because the base class is built before the members.
// Since groups and entries come in as arguments, a derived window can pass its own without a
// virtual call during construction.
TzdRaporForm::TzdRaporForm(QWidget* parent, const QList<GroupDef>& groups, const QList<EntryDef>& entries)
    : TraporForm(parent), FNavigation(new TNavBar(navBar()))
{
    setObjectName(QStringLiteral("zdRaporForm"));
    setWindowTitle(QStringLiteral("Zandrel Raporlar"));
    FNavigation->setObjectName(QStringLiteral("zdNavBar"));
    navBar()->layout()->setContentsMargins(0, 0, 0, 0);
    navBar()->layout()->addWidget(FNavigation);
    navBar()->setFixedWidth(240);
    BuildNavigation(groups, entries);
}

// Turns the entries into actions on the bar and creates groups on demand. The first row that names
// Finansman adds group 0, the first that names Sipariş adds group 1; a group without entries does
// not appear.
void TzdRaporForm::BuildNavigation(const QList<GroupDef>& groupImages, const QList<EntryDef>& entries)
{
    // Captions are compared by content, since equal string literals need not share an address. A
    // group that is not in the list gets -1 as its picture index.
    const auto imageOf = [&groupImages](const char* group) {
        for (const GroupDef& g : groupImages)
            if (qstrcmp(g.caption, group) == 0)
                return g.image;
        return -1;
    };
    QStringList groups;
    for (const EntryDef& e : entries) {
        const QString group = QString::fromUtf8(e.group);
        if (!groups.contains(group)) {
            groups << group;
            FNavigation->AddGroup(group, imageOf(e.group));
        }
        auto* action = new QAction(QString::fromUtf8(e.caption), this);
        action->setData(e.tag);
        action->setProperty("category", group);
        // Handler and tag are copied into the lambda. The variable e refers into a list that may
        // be gone by the time of the click.
        connect(action, &QAction::triggered, this, [this, handler = e.handler, tag = e.tag] { (this->*handler)(tag); });
        // The list groups grows together with AddGroup, so the position of a caption in it is also
        // the number of the group on the bar.
        FNavigation->AddLink(int(groups.indexOf(group)), action, kReportImage);
        FEntries << action;
    }
    // This waits until the loop is done, because the groups have to exist before they can be
    // opened or closed.
    for (int group = 0; group < FNavigation->GroupCount(); ++group)
        FNavigation->SetExpanded(group, FNavigation->GroupCaption(group) == QLatin1String("Stok"));
}

// Compares the caption exactly and returns the first match, or null. With two equal captions the
// second action could not be reached this way.
QAction* TzdRaporForm::Entry(const QString& caption) const
{
    for (QAction* action : FEntries)
        if (action->text() == caption)
            return action;
    return nullptr;
}

void TzdRaporForm::FormShow()
{
    TraporForm::FormShow();
    if (TCommonMainForm* main = MainForm()) {
        // The image lists are handed over when the window is shown, so icon sets loaded later are
        // taken at the next showing.
        FNavigation->SetImages(main->MainImages16, main->MainImages32);
        main->SetStatusText(QStringLiteral("ZANDREL Rapor"));
    }
}

// --- the shared steps ------------------------------------------------------------------

bool TzdRaporForm::Load(const QString& layout)
{
    // False both without a data module and when loading fails. Handlers can therefore chain it
    // behind a dialog with || and stop in either case.
    TBaseDataModule* dm = GetDataMod();
    return dm && dm->LoadReport(layout);
}

ReportQuery* TzdRaporForm::Query(const QString& name) const
{
    // GetDataMod is not const, hence the cast. Null means that there is no data module or that the
    // loaded layout has no query of this name, so callers that change the SQL must check the
    // result.
    TBaseDataModule* dm = const_cast<TzdRaporForm*>(this)->GetDataMod();
    return dm ? dm->report().FindQuery(name) : nullptr;
}

void TzdRaporForm::SetParam(const QString& query, const QString& param, const QVariant& value)
{
    // Without a data module the value is dropped without a message; SetMemo behaves the same way.
    if (TBaseDataModule* dm = GetDataMod())
        dm->SetQueryParam(query, param, value);
}

void TzdRaporForm::SetMemo(const QString& memo, const QString& text)
{
    if (TBaseDataModule* dm = GetDataMod())
        dm->SetViewCaption(memo, text);
}

void TzdRaporForm::Show()
{
    TReport* report = SharedReport();
    if (!report)
        return;
    // Parameters, SQL and memo texts must be in place by now, because Prepare builds the pages
    // from them. The report is attached afterwards, so the window receives prepared pages.
    report->showOutline = false;
    report->Prepare();
    AttachSharedReport();
}

QString TzdRaporForm::Product()
{
    TCommonMainForm* main = MainForm();
    // An empty application name counts as missing, so a heading does not begin with a blank.
    return main && !main->AppName().isEmpty() ? main->AppName() : QStringLiteral("ZANDREL");
}

QString TzdRaporForm::DialectDate(const QDate& date) const
{
    TBaseDataModule* dm = const_cast<TzdRaporForm*>(this)->GetDataMod();
    // The prefix is needed because the member of the same name hides the free function. Without a
    // data module the SQLite form is used, in which 4 March 2024 becomes 2024-03-04 00:00:00.
    return zd::DialectDate(*CreateTableBuilder(dm ? dm->ServerType() : ssSQLite), date);
}

// --- the entries -------------------------------------------------------------------------

void TzdRaporForm::OnRaporlar(int tag)
{
    const QString product = Product() + u' ';
    // The tags are the numbers stored in StandardEntries and do not follow the order on the bar. A
    // number without a case does nothing.
    switch (tag) {
    case 0: if (Load(QStringLiteral("DepoDurumu"))) Show(); break;
    case 1: CariListesi(); break;
    case 2:
        // The ending begins with a blank because it is joined directly to the end date, as in
        // ZANDREL 04.03.2024 ile 10.03.2024 Arası Satış Raporu. The flag true puts the product
        // name in front.
        DateRangeReport(QStringLiteral("Satış Tarihlerini Girin"), QStringLiteral("GunlukSatis"),
                        QStringLiteral("headerView"), true, QStringLiteral(" Arası Satış Raporu"));
        break;
    case 3:
        DateRangeReport(QStringLiteral("Alım Tarihlerini Girin"), QStringLiteral("GunlukAlis"),
                        QStringLiteral("headerView"), true, QStringLiteral(" Arası Alış Raporu"));
        break;
    case 4: Ekstre(false); break;
    case 5: if (Load(QStringLiteral("DepoDurumAnaliz"))) Show(); break;
    case 6: if (Load(QStringLiteral("CariBorcluListesi"))) Show(); break;
    case 7: if (Load(QStringLiteral("CariAlacakliListesi"))) Show(); break;
    case 8:
        // With false the heading starts at the first date, without the product name.
        DateRangeReport(QStringLiteral("Satış Tarihlerini Girin"), QStringLiteral("DetayliSatis"), QStringLiteral("Memo1"),
                        false, QStringLiteral(" Arası Detaylı Satış Raporu"));
        break;
    case 9: Etiket(); break;
    case 10:
        DateRangeReport(QStringLiteral("Satış Tarihlerini Girin"), QStringLiteral("StokGunlukSatis"),
                        QStringLiteral("headerView"), true, QStringLiteral(" Arası Stok Satış Raporu"));
        break;
    case 11:
        DateRangeReport(QStringLiteral("İade Tarihlerini Girin"), QStringLiteral("StokGunlukIade"),
                        QStringLiteral("headerView"), true, QStringLiteral(" Arası Stok İade Raporu"));
        break;
    case 12: EvrakGiris(); break;
    case 13: DatedBalanceList(QStringLiteral("CariBorcluListesiTrh"), QStringLiteral("Borçlular")); break;
    case 14: DatedBalanceList(QStringLiteral("CariAlacakliListesiTrh"), QStringLiteral("Alacaklılar")); break;
    case 15: Ekstre(true); break;
    case 16: StokSatis(); break;
    case 17:
        DateRangeReport(QStringLiteral("Alış Tarihlerini Girin"), QStringLiteral("DetayliAlis"), QStringLiteral("Memo1"),
                        false, QStringLiteral(" Arası Detaylı Alış Raporu"));
        break;
    default: break;
    }
}

void TzdRaporForm::CariListesi()
{
    // The layout is loaded before the search dialog opens, so a cancel leaves it in the shared
    // report without showing it.
    if (!Load(QStringLiteral("Cariler")))
        return;
    QString condition;
    // Captions and field names are parallel lists of thirteen, matched by position; the three list
    // columns and their captions follow as a second pair. An item added to one list needs its
    // partner at the same place in the other.
    if (!GetSearchCondition(QStringLiteral("TBLCARI"), CarilerSearchSQL(CariFiltre()), QStringLiteral("DELETED = 0"),
                            condition, QStringLiteral("ID"), QStringLiteral("FIRMAKODU"),
                            QStringLiteral("Firma Kodu; Firma Adı;Ünvanı;Risk Limiti;Vergi Dairesi;Vergi Nosu;WEB "
                                           "Adresi;E-Mail;Özel Kod 1;Özel Kod 2;Özel Kod 3;Özel Kod 4;Özel Kod 5"),
                            QStringLiteral("FIRMAKODU;FIRMAADI;FIRMAUNVANI;RISKLIMITI;VERGIDAIRESI;VERGINO;URL;EMAIL;"
                                           "KOD1;KOD2;KOD3;KOD4;KOD5"),
                            QStringLiteral("FIRMAKODU; FIRMAADI; FIRMAUNVANI"),
                            QStringLiteral("Firma Kodu;Firma Adı;Ünvanı")))
        return;
    // An empty condition means no restriction, and the SQL stays as the layout has it. A layout
    // without musteriQ is still shown, with no condition applied.
    if (ReportQuery* musteriQ = Query(QStringLiteral("musteriQ")); musteriQ && !condition.isEmpty())
        musteriQ->SetSql(WithSearchCondition(musteriQ->SqlText(), condition));
    Show();
}

// Both statement layouts use the same memo names, so one method serves the dated and the undated
// statement.
void TzdRaporForm::SetLabels(const TSelectCari& cari)
{
    SetMemo(QStringLiteral("firmaKoduLabel"), cari.FirmaKodu);
    SetMemo(QStringLiteral("firmaAdiLabel"), cari.FirmaAdi);
    SetMemo(QStringLiteral("firmaUnvaniLabel"), cari.FirmaUnvani);
}

void TzdRaporForm::Ekstre(bool dated)
{
    TSelectCari cari;
    // The questions come before Load, so a cancel leaves the shared report as it was.
    if (!SelectCari(QString(), cari, dated))
        return;
    QDate start, end;
    QString kinds;
    // InputDateRange requires the kinds argument, but its content is not read here.
    if (dated && !InputDateRange(QStringLiteral("Ekstre Tarihi"), start, end, kinds, false))
        return;
    if (!Load(dated ? QStringLiteral("HesapEkstresiTrh") : QStringLiteral("HesapEkstresi")))
        return;
    ReportQuery* ekstreQ = Query(QStringLiteral("ekstreQ"));
    TBaseDataModule* dm = GetDataMod();
    if (!ekstreQ || !dm)
        return;
    if (dated) {
        // False means that a step of the statement failed. Returning here keeps an unfinished
        // statement off the screen.
        if (!BuildDatedStatement(*dm, *ekstreQ, cari.KartNo, start, end))
            return;
    } else {
        BuildStatement(*dm, *ekstreQ, cari.KartNo);
    }
    SetLabels(cari);
    Show();
}

void TzdRaporForm::Etiket()
{
    TselectForm picker(MainForm());
    picker.SelectSQL = EtiketPickerSQL(*CreateTableBuilder(GetDataMod() ? GetDataMod()->ServerType() : ssSQLite),
                                       CariFiltre());
    picker.SelectListFields = QStringLiteral("FIRMAKODU; FIRMAADI; FIRMAUNVANI;ACIKLAMA;SEHIR;KOD1;SORUMLU");
    picker.SelectListCaptions = QStringLiteral("Firma Kodu; Firma Adı; Ünvanı;Pozisyon;Şehir;Özel Kod 1;Sorumlu");
    picker.IndexField = QStringLiteral("ID");
    picker.MultiSelect = true;
    picker.AddNewValue = false;
    picker.QuickSearch = true;
    picker.QuickSearchCaption = QStringLiteral("Firma Kodu / Adı / Ünvanı");
    picker.QuickSearchFields = QStringLiteral("FIRMAKODU; FIRMAADI; FIRMAUNVANI");
    if (!RunSelectForm(picker))
        return;
    // With a single record there is nothing to tick, so the ID is read from the record itself.
    // Otherwise the ticked identifiers come back as text.
    const QString chosen = picker.RecordCount() == 1 ? picker.Query().FieldByName(QStringLiteral("ID")).AsString()
                                                     : picker.Result().toString();
    const QString ids = CheckedIdList(chosen);
    // An empty list ends the entry before Load, so the report shown before is left alone.
    if (ids.isEmpty() || !Load(QStringLiteral("Etiket")))
        return;
    ReportQuery* cariQ = Query(QStringLiteral("CariQ"));
    if (!cariQ)
        return;
    // This replaces the whole SQL of the layout, whereas EvrakGiris and StokSatis append a line to
    // it.
    cariQ->SetSql(EtiketSQL(ids).join(QLatin1Char('\n')));
    Show();
}

void TzdRaporForm::EvrakGiris()
{
    QDate start, end;
    QString kinds;
    if (!InputDateRange(QStringLiteral("Tarihleri Girin"), start, end, kinds, true))
        return;
    kinds = CheckedIdList(kinds);
    // The order of these checks counts. An empty list of kinds would produce In () and has to stop
    // before Load, and the query can be found only after Load.
    if (kinds.isEmpty() || !Load(QStringLiteral("EvrakGiris")) || !Query(QStringLiteral("baslikQ")))
        return;
    SetParam(QStringLiteral("baslikQ"), QStringLiteral("TARIH1"), DialectDate(start));
    // The upper bound is midnight after the chosen end, so that the last day is covered in full:
    // 10.03.2024 is passed as 2024-03-11 00:00:00. The heading below prints the day as chosen.
    SetParam(QStringLiteral("baslikQ"), QStringLiteral("TARIH2"), DialectDate(end.addDays(1)));
    // The SQL of the layout has to end in a condition that AND can continue. The kinds 1, 2 become
    // AND E.ISLEM In (1,2).
    Query(QStringLiteral("baslikQ"))->Sql().append(QStringLiteral("AND E.ISLEM In (") + kinds.remove(u' ') + u')');
    SetMemo(QStringLiteral("headerView"), Product() + u' ' + ShortDate(start) + QStringLiteral(" ile ") + ShortDate(end) +
                                              QStringLiteral(" Arası Evrak Giriş Raporu"));
    Show();
}

void TzdRaporForm::DatedBalanceList(const QString& layout, const QString& kind)
{
    QDate date;
    QString kinds;
    if (!InputDate(QStringLiteral("Tarihi Girin"), date, false, kinds) || !Load(layout) ||
        !Query(QStringLiteral("MusteriQ")))
        return;
    // One date and no added day: the query gets midnight of the day that the heading prints.
    SetParam(QStringLiteral("MusteriQ"), QStringLiteral("TARIH"), DialectDate(date));
    SetMemo(QStringLiteral("Memo1"), Product() + u' ' + ShortDate(date) + QStringLiteral(" 'e kadar ") + kind +
                                         QStringLiteral(" Raporu"));
    Show();
}

void TzdRaporForm::StokSatis()
{
    int stok = 0;
    QDate start, end;
    if (!InputStokDateRange(stok, start, end) || !Load(QStringLiteral("StokSatis")))
        return;
    ReportQuery* stokQ = Query(QStringLiteral("stokQ"));
    TBaseDataModule* dm = GetDataMod();
    if (!stokQ || !dm)
        return;
    // Stock and dates become part of the SQL text instead of being set as parameters.
    // StokSatisWhere receives the end day as chosen, so a shift by one day does not belong here.
    stokQ->Sql().append(StokSatisWhere(*CreateTableBuilder(dm->ServerType()), stok, start, end));
    Show();
}

// The common path of six tags of OnRaporlar: 2, 3, 8, 10, 11 and 17. Their layouts need a query
// baslikQ with the parameters TARIH1 and TARIH2, and a memo of the name passed in.
void TzdRaporForm::DateRangeReport(const QString& header, const QString& layout, const QString& memo,
                                   bool withProduct, const QString& ending)
{
    QDate start, end;
    QString kinds;
    if (!InputDateRange(header, start, end, kinds, false) || !Load(layout) || !Query(QStringLiteral("baslikQ")))
        return;
    SetParam(QStringLiteral("baslikQ"), QStringLiteral("TARIH1"), DialectDate(start));
    // As in EvrakGiris, the query gets the day after the chosen end and the heading the end
    // itself.
    SetParam(QStringLiteral("baslikQ"), QStringLiteral("TARIH2"), DialectDate(end.addDays(1)));
    // The brackets are needed because + binds tighter than the conditional operator.
    SetMemo(memo, (withProduct ? Product() + u' ' : QString()) + ShortDate(start) + QStringLiteral(" ile ") +
                      ShortDate(end) + ending);
    Show();
}

void TzdRaporForm::OnSiparis(int tag)
{
    if (tag != 0)
        return;
    TSelectID siparis;
    // baslikQ is not looked up first, so a layout without it is still shown.
    if (!SelectUretimSiparis(QString(), siparis) || !Load(QStringLiteral("SiparisCekiListesi")))
        return;
    SetParam(QStringLiteral("baslikQ"), QStringLiteral("KARTNO"), siparis.ID);
    Show();
}

void TzdRaporForm::OnSevkiyat(int tag)
{
    TSelectID emir;
    switch (tag) {
    case 0:
        if (!SelectSevkiyatBarkodlu(emir) || !Load(QStringLiteral("SevkCekiListesi")))
            return;
        SetParam(QStringLiteral("baslikQ"), QStringLiteral("KARTNO"), emir.ID);
        break;
    // The braces give these variables a scope of their own, since C++ does not allow a jump to a
    // later case past their initialisation.
    case 1: {
        int musteri = 0;
        QDate start, end;
        if (!ReadMusteriTarih(musteri, start, end) || !Load(QStringLiteral("GunlukMusteriCekiListesi")))
            return;
        // The product name is fixed text here and does not follow Product().
        SetMemo(QStringLiteral("Memo1"), QStringLiteral("ZANDREL ") + ShortDate(start) + QStringLiteral(" İLE ") +
                                             ShortDate(end) + QStringLiteral(" ARASI ÇEKİ LİSTESİ"));
        SetParam(QStringLiteral("baslikQ"), QStringLiteral("KARTNO"), musteri);
        SetParam(QStringLiteral("detayQ"), QStringLiteral("CariID"), musteri);
        // These parameters take the short form, such as 04.03.2024, and the end day as chosen. A
        // change to the dialect form or to the following day has to go together with the SQL of
        // the layout.
        SetParam(QStringLiteral("detayQ"), QStringLiteral("Tarih1"), ShortDate(start));
        SetParam(QStringLiteral("detayQ"), QStringLiteral("Tarih2"), ShortDate(end));
        break;
    }
    case 2:
        if (!SelectSevkiyatEmri(emir) || !Load(QStringLiteral("sevkGonderimListesi")))
            return;
        // Two queries of this layout depend on the shipment, so both need its number.
        SetParam(QStringLiteral("cariQ"), QStringLiteral("SEVKIYATNO"), emir.ID);
        SetParam(QStringLiteral("pktQ"), QStringLiteral("SEVKIYATNO"), emir.ID);
        break;
    // Returning instead of breaking keeps an unknown tag away from Show, which would display
    // whatever the shared report still holds.
    default: return;
    }
    Show();
}

void TzdRaporForm::OnKarlilik(int tag)
{
    QDate start, end;
    QString kinds;
    if (tag == 0) {
        if (!InputDateRange(QStringLiteral("Rapor Tarihleri"), start, end, kinds, false) ||
            !Load(QStringLiteral("StokBazliKarlilik")))
            return;
        SetMemo(QStringLiteral("Memo1"), ShortDate(start) + QStringLiteral(" ile ") + ShortDate(end) +
                                             QStringLiteral(" Arası Stok Bazlı Maliyet Karlılık Raporu"));
        // Short dates again, with no day added to the end; the heading and the query get the same
        // two texts.
        SetParam(QStringLiteral("karlilikQ"), QStringLiteral("Tarih1"), ShortDate(start));
        SetParam(QStringLiteral("karlilikQ"), QStringLiteral("Tarih2"), ShortDate(end));
        Show();
    } else if (tag == 1) {
        // The single date is kept in start, and end stays unset in this branch.
        if (!InputDate(QStringLiteral("Tarihi Girin"), start, false, kinds) || !Load(QStringLiteral("StokDeger")))
            return;
        SetParam(QStringLiteral("stokQ"), QStringLiteral("TARIH"), ShortDate(start));
        Show();
    }
}

void TzdRaporForm::OnPersonelRapor(int tag)
{
    // Tag 1 has no case and ends in default like other unknown numbers.
    switch (tag) {
    case 0: PersonelReport(QStringLiteral("personelSatis"), QStringLiteral(" Arası Satış Raporu")); break;
    case 2: PersonelCariHesap(); break;
    case 3: PersonelReport(QStringLiteral("personelIade"), QStringLiteral(" Arası İade Raporu")); break;
    case 4: PersonelReport(QStringLiteral("personelTahsilat"), QStringLiteral(" Arası Tahsilat Raporu")); break;
    default: break;
    }
}

// The staff counterpart of DateRangeReport: the same range handling, plus the employee's key as a
// parameter and the name in the heading between the product and the dates. The heading goes to
// headerView in the three layouts that use it.
void TzdRaporForm::PersonelReport(const QString& layout, const QString& ending)
{
    QDate start, end;
    QString name;
    int personel = 0;
    if (!InputPersonelDateRange(QStringLiteral("Rapor İçin Bilgileri Girin"), start, end, name, personel) ||
        !Load(layout) || !Query(QStringLiteral("baslikQ")))
        return;
    SetParam(QStringLiteral("baslikQ"), QStringLiteral("TARIH1"), DialectDate(start));
    SetParam(QStringLiteral("baslikQ"), QStringLiteral("TARIH2"), DialectDate(end.addDays(1)));
    // The query gets the key, while the name is used for the heading alone.
    SetParam(QStringLiteral("baslikQ"), QStringLiteral("PERSONEL"), personel);
    SetMemo(QStringLiteral("headerView"), Product() + u' ' + name + u' ' + ShortDate(start) + QStringLiteral(" ile ") +
                                              ShortDate(end) + ending);
    Show();
}

void TzdRaporForm::PersonelCariHesap()
{
    // Here the layout is loaded before the dialog, unlike in PersonelReport. A cancel leaves it in
    // the shared report but does not show it.
    if (!Load(QStringLiteral("personelCariHesap")))
        return;
    QDate start, end;
    QString name;
    int personel = 0;
    if (!InputPersonelDateRange(QStringLiteral("Rapor İçin Bilgileri Girin"), start, end, name, personel) ||
        !Query(QStringLiteral("cariHesapQ")))
        return;
    SetParam(QStringLiteral("cariHesapQ"), QStringLiteral("TARIH1"), DialectDate(start));
    // The range restricts the query, again up to the day after the chosen end, although the
    // heading mentions no dates.
    SetParam(QStringLiteral("cariHesapQ"), QStringLiteral("TARIH2"), DialectDate(end.addDays(1)));
    SetParam(QStringLiteral("cariHesapQ"), QStringLiteral("PERSONEL"), personel);
    SetMemo(QStringLiteral("Memo1"), Product() + u' ' + name + QStringLiteral(" Cari Hesap Raporu"));
    Show();
}

}  // namespace zd
