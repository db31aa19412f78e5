/*
 * Builds the world the built-in report tests run in: a fixed clock, a filled period database, the
 * layouts in the report folder and a scripted answer for the dialogs. SetUp prepares these in that
 * order. A test then triggers a window entry through Run, the handlers answer from the fixture's
 * fields, and the helpers read the outcome back from the one report object the data module shares.
 * The handlers read those fields when a dialog runs, so a test sets them before it triggers the
 * entry.
 */
#include "reports/builtin/tests/builtinfixture.h"

#include "bench/periodschema.h"
#include "framework/data/basedatamod.h"
#include "framework/forms/inputdialogs.h"
#include "framework/lists/findform.h"
#include "framework/operations/selectform.h"
#include "platform/db/query.h"
#include "platform/report/report.h"
#include "platform/report/reportdataset.h"
#include "platform/report/reportobjects.h"
#include "platform/text/clock.h"
#include "reports/builtin/registerbuiltin.h"
#include "reports/builtin/shippedlayouts.h"
#include "reports/builtin/stokraporbilgi.h"
#include "reports/builtin/zdgetdate.h"
#include "reports/scriptdialogs/musteritarih.h"

#include <QAction>
#include <QCheckBox>
#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

using namespace zd;

void BuiltinReportsTest::SetUp()
{
    // The base goes first: the connection, the program folder and the main window used below come
    // from it.
    OfficeMainTest::SetUp();
    // Dialogs that start on today's date then show 12 March 2024, two days after End(), so a
    // default date cannot pass for a scripted one.
    Clock::SetFixed(QDateTime(QDate(2024, 3, 12), QTime(9, 0)));
    CreateWholePeriod(Conn());
    InsertFixtureRows();
    CopyShippedLayouts(QStringLiteral(ZD_BUILTIN_LAYOUTS), programFolder() + QStringLiteral("/RAPOR"));
    main->DataMod()->sReportdir = programFolder() + QStringLiteral("/RAPOR/");
    RegisterBuiltinReports();

    presenter.OnDialog(QStringLiteral("TselectForm"), [this](QDialog& dialog) {
        auto& select = static_cast<TselectForm&>(dialog);
        // Keeps the first 40 characters of the picker's select, and does so before the cancel
        // check, so a cancelled picker is recorded too.
        picked << select.SelectSQL.left(40);
        if (cancelDialogs)
            return int(QDialog::Rejected);
        select.show();
        // A multi-select picker gets its shown rows ticked. A single one moves to pickId only if
        // it is indexed by ID and its query has that field; otherwise the current row stands.
        if (select.MultiSelect)
            select.SetShownChecked(true);
        else if (select.Query().FindField(QStringLiteral("ID")) && select.IndexField == QLatin1String("ID"))
            select.Query().Locate(QStringLiteral("ID"), {pickId});
        // Goes through the form's own OK action, so its handling of the choice runs before the
        // result is returned.
        select.cmdOK->trigger();
        return int(QDialog::Accepted);
    });
    presenter.OnDialog(QStringLiteral("TgetDateForm"), [this](QDialog& dialog) {
        if (cancelDialogs)
            return int(QDialog::Rejected);
        auto& dates = static_cast<TgetDateForm&>(dialog);
        dates.date1->setDate(Start());
        dates.date2->setDate(End());
        // evrakKinds counts from 1 and the boxes from 0: the default {1} ticks evrakItems[0] and
        // unticks the rest.
        for (int i = 0; i < dates.evrakItems.size(); ++i)
            dates.evrakItems[i]->setChecked(evrakKinds.contains(i + 1));
        return int(QDialog::Accepted);
    });
    presenter.OnDialog(QStringLiteral("TzdGetDateForm"), [this](QDialog& dialog) {
        if (cancelDialogs)
            return int(QDialog::Rejected);
        auto& dates = static_cast<TzdGetDateForm&>(dialog);
        dates.date1->setDate(Start());
        dates.date2->setDate(End());
        return int(QDialog::Accepted);
    });
    presenter.OnDialog(QStringLiteral("TstokRaporBilgiFrm"), [this](QDialog& dialog) {
        if (cancelDialogs)
            return int(QDialog::Rejected);
        auto& stok = static_cast<TstokRaporBilgiFrm&>(dialog);
        // Uses the dialog's own button, so the stock comes from the picker as it does for a user.
        // Without a stock, InputStokDateRange gives false even on OK.
        stok.stokEditPropertiesButtonClick();
        stok.date1->setDate(Start());
        stok.date2->setDate(End());
        return int(QDialog::Accepted);
    });
    presenter.OnDialog(QStringLiteral("TmusteriTarihFrm"), [this](QDialog& dialog) {
        if (cancelDialogs)
            return int(QDialog::Rejected);
        auto& musteri = static_cast<TmusteriTarihFrm&>(dialog);
        musteri.stokEditPropertiesButtonClick();
        musteri.date1->setDate(Start());
        musteri.date2->setDate(End());
        return int(QDialog::Accepted);
    });
    // cancelDialogs has no effect here: the search is accepted whatever its value. The handler
    // keeps the lists the dialog was given and puts searchCondition in the place of the condition
    // a user would build.
    presenter.OnDialog(QStringLiteral("TFindForm"), [this](QDialog& dialog) {
        auto& find = static_cast<TFindForm&>(dialog);
        searchLists = {find.FFilteredFields, find.FFilteredCaptions, find.FSelectListFields, find.FSelectListCaptions};
        find.FGeneratedSQL = searchCondition;
        return int(QDialog::Accepted);
    });
}

void BuiltinReportsTest::TearDown()
{
    // The window goes while everything the base fixture set up still stands.
    form.reset();
    OfficeMainTest::TearDown();
}

void BuiltinReportsTest::InsertFixtureRows()
{
    // Inserts one account; its FIRMAUNVANI is the name with " Ltd. Şti." added, so a report that
    // mixes up the two name columns shows it.
    const auto cari = [this](int kartNo, const char* kod, const char* adi, const char* kod1, int deleted, int sorumlu) {
        Insert(QStringLiteral("TBLCARI"),
               {{"KARTNO", kartNo}, {"FIRMAKODU", kod}, {"FIRMAADI", QString::fromUtf8(adi)},
                {"FIRMAUNVANI", QString::fromUtf8(adi) + QStringLiteral(" Ltd. Şti.")}, {"KOD1", kod1},
                {"DELETED", deleted}, {"FIRMATIPI", 0}, {"SORUMLU", sorumlu}, {"SEHIR", "İzmir"}, {"DOVIZID", 0}});
    };
    cari(1, "C001", "Akın Ticaret", "A", 0, 1);
    cari(2, "C002", "Bereket Gıda", "B", 0, 0);
    // Deleted, yet with the same KOD1 as account 1: a condition on KOD1 = 'A' that loses the
    // DELETED test would bring in this row as well.
    cari(3, "C003", "Eski Firma", "A", 1, 0);
    cari(4, "C004", "Çınar Market", "C", 0, 0);
    // The employee that account 1 names in SORUMLU and that the documents below name in
    // PERSONELID.
    Insert(QStringLiteral("TBLPERSONEL"), {{"KARTNO", 1}, {"AD", "Ali"}, {"SOYAD", "Yılmaz"}, {"PERSONELTIP", 1},
                                           {"DELETED", 0}, {"DEPOKARTNO", 1}});
    Insert(QStringLiteral("TBLDEPOLAR"), {{"KARTNO", 1}, {"KOD", "MRK"}, {"ACIKLAMA", "Merkez"}, {"DELETED", 0}});
    Insert(QStringLiteral("TBLSTOKLAR"), {{"KARTNO", 1}, {"STOKKODU", "S001"}, {"CINSI", "Halı 120x180"}, {"ANABIRIM", 1},
                                          {"MALIYET", 10}, {"DELETED", 0}, {"GIREN", 20}, {"CIKAN", 6}});
    Insert(QStringLiteral("TBLBIRIMLEREX"), {{"KARTNO", 1}, {"STOKID", 1}, {"BIRIMADI", "Adet"}, {"CARPAN", 1},
                                             {"SATISFIYATI1", 25}});
    // Inserts a document of one line: a header, and a line tied to it by FATURAID = KARTNO. The
    // header's total is quantity times price, so 4 at 25 gives 100. The number is the prefix and
    // the card number, as in "B2". TARIH is at midnight and KAYITTARIHI at 10:00 of the same day.
    const auto belge = [this](const char* baslik, const char* hareket, const char* prefix, int kartNo, int cariId,
                              const QDate& day, double miktar, double fiyat) {
        const QString date = day.toString(QStringLiteral("yyyy-MM-dd"));
        Insert(QString::fromLatin1(baslik),
               {{"KARTNO", kartNo}, {"CARIID", cariId}, {"TUTARI", miktar * fiyat},
                {"BELGENO", QString::fromLatin1(prefix) + QString::number(kartNo)}, {"TARIH", date + QStringLiteral(" 00:00:00")},
                {"KAYITTARIHI", date + QStringLiteral(" 10:00:00")}, {"DOVIZID", 0}, {"KUR", 1},
                {"CARIDOVIZTUTARI", miktar * fiyat}, {"PERSONELID", 1}, {"DEPOID", 1}, {"DELETED", 0},
                {"AY", day.month()}, {"YIL", day.year()}});
        Insert(QString::fromLatin1(hareket), {{"FATURAID", kartNo}, {"STOKID", 1}, {"BIRIMID", 1}, {"MIKTARI", miktar},
                                              {"FIYATI", fiyat}, {"ISKONTOTOPLAMI", 0}, {"KDVTUTARI", 0}, {"MALIYET", 10},
                                              {"DOVIZID", 0}, {"KUR", 1}, {"DEPOID", 1}});
    };
    // account 1: 100 sold and 40 returned before the range, 50 sold, 20 returned and 30 sold inside it
    belge("TBLSATFATBASLIK", "TBLSATFATHAREKET", "B", 1, 1, QDate(2024, 2, 20), 4, 25);
    // The two sales in the range lie on its first and last day, 50 on Start() and 30 on End(). A
    // condition that left out either end would lose one of them.
    belge("TBLSATFATBASLIK", "TBLSATFATHAREKET", "B", 2, 1, Start(), 2, 25);
    belge("TBLSATFATBASLIK", "TBLSATFATHAREKET", "B", 3, 1, End(), 1, 30);
    // Returns have tables of their own, so their card numbers start again at 1 without clashing
    // with the sales.
    belge("TBLSATFATIADEBASLIK", "TBLSATFATIADEHAREKET", "I", 1, 1, QDate(2024, 2, 25), 1, 40);
    belge("TBLSATFATIADEBASLIK", "TBLSATFATIADEHAREKET", "I", 2, 1, QDate(2024, 3, 5), 1, 20);
    // account 4 is owed 200 for a purchase
    belge("TBLALFATBASLIK", "TBLALFATHAREKET", "A", 1, 4, Start(), 20, 10);
    // Inserts one row for account 1, recorded at 11:00, an hour after the documents of the same
    // day, which settles the order where KAYITTARIHI breaks a tie.
    const auto tahsilat = [this](int kartNo, const QDate& day, double tutar) {
        Insert(QStringLiteral("TBLCARIGIRISTAHSIL"),
               {{"KARTNO", kartNo}, {"CARIID", 1}, {"TUTARI", tutar}, {"CARIDOVIZTUTARI", tutar}, {"KUR", 1}, {"DOVIZID", 0},
                {"TARIH", day.toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral(" 00:00:00")},
                {"KAYITTARIHI", day.toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral(" 11:00:00")},
                {"BELGENO", QStringLiteral("T%1").arg(kartNo)}, {"PERSONELID", 1}, {"DELETED", 0}, {"AY", day.month()},
                {"YIL", day.year()}});
    };
    // One row lies before Start() and one inside the range, so a carried-forward sum and a period
    // list each have something to find.
    tahsilat(1, QDate(2024, 2, 25), 40);
    tahsilat(2, QDate(2024, 3, 5), 20);
    // The header's KARTNO 1 is what the line's FATURAID points to.
    Insert(QStringLiteral("TBLURETIMALSIPBASLIK"), {{"KARTNO", 1}, {"CARIID", 1}, {"BELGENO", "SP1"}, {"DELETED", 0},
                                                    {"TARIH", "2024-03-04 00:00:00"}});
    Insert(QStringLiteral("TBLURETIMALSIPHAREKET"), {{"FATURAID", 1}, {"STOKID", 1}, {"MIKTARI", 3}, {"SIRANO", 1}});
    Insert(QStringLiteral("TBLSEVKIYATEMRIBASLIK"), {{"KARTNO", 1}, {"CARIID", 1}, {"BELGENO", "SV1"}, {"DELETED", 0},
                                                     {"TARIH", "2024-03-05 00:00:00"}});
    Insert(QStringLiteral("TBLBARKODGIRISCIKIS"), {{"BASLIKID", 1}, {"BELGETIPI", 59}, {"BARKOD", "2000000000011"},
                                                   {"CARIID", 1}, {"TARIH", "2024-03-05 00:00:00"}});
    Insert(QStringLiteral("TBLSEVKIYATKOLI"), {{"KOLINO", "K1"}, {"SEVKIYATNO", 1}, {"MIKTARI", 2}, {"CARIID", 1}});
    // VADE falls after End() while KAYITTARIHI falls inside the range, so the column a report
    // filters on decides whether it finds this row.
    Insert(QStringLiteral("TBLCEKGIRIS"), {{"BELGENO", "CK1"}, {"PORTFOYNO", "P1"}, {"KESIDEEDEN", "Akın Ticaret"},
                                           {"TUTARI", 500}, {"VADE", "2024-04-01 00:00:00"},
                                           {"KAYITTARIHI", "2024-03-05 14:00:00"}});
    Insert(QStringLiteral("TBLZIYARET"), {{"PERSONELKARTNO", 1}, {"CARIKARTNO", 1}, {"TARIH", "2024-03-05 10:00:00"},
                                          {"KONU", "Sipariş"}, {"SONUC", "Olumlu"}});
    // The text "B2" is the number belge gives the sale on Start().
    Insert(QStringLiteral("TBLTERMINALLOG"), {{"PERSONELKARTNO", 1}, {"TARIH", "2024-03-05 10:05:00"},
                                              {"MODUL", "Satış"}, {"ISLEM", "Fatura"}, {"ACIKLAMA", "B2"}});
}

TReport& BuiltinReportsTest::Report()
{
    // One object for all entries: each run replaces or adds to what the last one left, which is
    // why RunsEveryEntry clears it.
    return main->DataMod()->report();
}

int BuiltinReportsTest::Pages()
{
    return int(Report().Prepared().pages.size());
}

QString BuiltinReportsTest::MemoText(const QString& name)
{
    ReportMemo* memo = Report().FindMemo(name);
    // The marker tells a memo the layout lacks from a memo that is there but empty.
    return memo ? memo->text : QStringLiteral("<yok>");
}

QStringList BuiltinReportsTest::Rows(const QString& query, const QString& field)
{
    QStringList rows;
    ReportQuery* q = Report().FindQuery(query);
    // A missing query gives one marker row, while a query without rows gives an empty list.
    if (!q)
        return {QStringLiteral("<yok>")};
    // A query the report has already opened is read as it stands; only a closed one is opened
    // here.
    if (!q->IsOpen())
        q->Open();
    for (int row = 0; row < q->RowCount(); ++row)
        rows << q->Value(row, field).toString();
    return rows;
}

QString BuiltinReportsTest::ParamValue(const QString& query, const QString& param)
{
    ReportQuery* q = Report().FindQuery(query);
    ReportParam* p = q ? q->FindParam(param) : nullptr;
    // Gives the same marker whether the query or its parameter is missing.
    return p ? p->value.toString() : QStringLiteral("<yok>");
}

void BuiltinReportsTest::Run(TzdRaporForm& window, const QString& entry)
{
    QAction* action = window.Entry(entry);
    // A failed ASSERT leaves only this method, not the caller. RunsEveryEntry goes on to its page
    // check, which then names the entry too.
    ASSERT_NE(action, nullptr) << entry.toStdString();
    action->trigger();
}

void BuiltinReportsTest::RunsEveryEntry(TzdRaporForm& window, const QList<EntryCase>& cases)
{
    for (const EntryCase& c : cases) {
        // Without this, pages or memos left by the entry before could satisfy the checks for this
        // one.
        Report().Clear();
        Run(window, QString::fromUtf8(c.entry));
        EXPECT_GT(Pages(), 0) << c.entry;
        for (const QString& name : c.memos) {
            const QString text = MemoText(name);
            // Rejects the marker as well as empty text, since a missing memo would otherwise count
            // as filled.
            EXPECT_FALSE(text.isEmpty() || text == QLatin1String("<yok>")) << c.entry << " " << name.toStdString();
        }
    }
}

void BuiltinReportsTest::WriteLayout(const QString& name, const QString& xml)
{
    // The name comes without its extension. Where file names are case-sensitive, it must match the
    // shipped name's case to replace that layout. The text reaches the disk when file goes out of
    // scope, so the entry is run after this call.
    QFile file(programFolder() + QStringLiteral("/RAPOR/") + name + QStringLiteral(".fr3"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(xml.toUtf8());
}
