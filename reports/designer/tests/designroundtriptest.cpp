/*
 * Fills a report with every band and object kind, saves it, then opens and saves the same file
 * through the designer's keyboard shortcuts and requires the bytes to be unchanged.
 * BuildEverything works on a report of the test's own, while the designer loads into the fixture's
 * report, so the two layouts can also be compared in memory. The original bytes must be read
 * before the designer saves, because it writes to the same path, and the answer for the file
 * dialog must be set before the open shortcut is sent.
 */
#include "designerfixture.h"

#include "reports/designer/designcanvas.h"
#include "reports/designer/designdocument.h"

#include <QFile>
#include <QTabWidget>
#include <QTest>
#include <gtest/gtest.h>

using namespace zd;

namespace {

// Every band kind, every object kind, an OLE object kept from a file, parameters of the
// three bindings and a data page with a query on it.
void BuildEverything(TReport& report)
{
    report.Clear();
    report.dataPage = {QStringLiteral("ZDData"), 1000, 1000};
    ReportQuery* q = report.CreateQuery(QStringLiteral("KullaniciQ"));
    // The data bands and the memo text below refer to the query by this user name, not by
    // KullaniciQ.
    q->SetUserName(QStringLiteral("Alanlar"));
    q->left = 100;
    q->top = 100;
    q->SetSql(QStringLiteral("SELECT * FROM STOK WHERE KARTNO = :KARTNO AND GRUP = :GRUP AND TIP = :TIP"));
    // TIP keeps the default binding and gets only a value. The parameters are set in another order
    // than the SQL names them.
    ReportParam& byValue = q->Param(QStringLiteral("TIP"));
    byValue.value = QStringLiteral("1");
    ReportParam& byExpression = q->Param(QStringLiteral("KARTNO"));
    byExpression.binding = ReportParam::Expression;
    byExpression.value = QStringLiteral("<BELGENO>");
    ReportParam& byMaster = q->Param(QStringLiteral("GRUP"));
    byMaster.binding = ReportParam::Master;
    byMaster.master = QStringLiteral("T");
    ReportMemTable* t = report.CreateTable(QStringLiteral("T"));
    t->AddField({QStringLiteral("GRUP"), ftString, 10, true});
    t->left = 300;
    t->top = 40;
    report.Variables().Set(QStringLiteral("BELGENO"), 7);
    report.Variables().Set(QStringLiteral("BASLIK"), QStringLiteral("'Stoklar'"));
    report.script = QStringLiteral("procedure MemoBeforePrint(Sender: TfrxComponent);\nbegin\nend;\n\nbegin\nend.");
    ReportPage* page = report.AddPage(QStringLiteral("Sayfa1"));
    page->landscape = true;
    page->marginLeft = 15;
    // Walks the enum by number, so a band kind outside ReportTitle to ReportSummary would not be
    // covered. The height of 40 + type differs for each band, which makes a swapped band show up.
    for (int type = ReportBand::ReportTitle; type <= ReportBand::ReportSummary; ++type) {
        ReportBand* band = page->AddBand(static_cast<ReportBand::Type>(type), QStringLiteral("Bant%1").arg(type));
        band->height = 40 + type;
        if (band->IsData())
            band->dataset = QStringLiteral("Alanlar");
        if (band->type == ReportBand::GroupHeader)
            band->condition = QStringLiteral("<T.\"GRUP\">");
    }
    ReportBand* title = page->bands.front().get();
    for (int kind = static_cast<int>(ObjectKind::Memo); kind <= static_cast<int>(ObjectKind::CrossTab); ++kind) {
        std::unique_ptr<ReportObject> object = NewObject(static_cast<ObjectKind>(kind));
        object->name = ObjectNameBase(object->Kind()) + QStringLiteral("1");
        // A step of 20 with a width of 18 keeps neighbours apart: kind 3 covers 60 to 78 and kind
        // 4 starts at 80.
        object->SetRect(kind * 20, 2, 18, 30);
        title->objects.push_back(std::move(object));
    }
    // The cast holds because the loop above starts with ObjectKind::Memo, so the first object is
    // the memo.
    auto* memo = static_cast<ReportMemo*>(title->objects.front().get());
    memo->text = QStringLiteral("[Alanlar.\"AD\"] <b>[Page#]</b>");
    memo->markup = true;
    memo->frame.SetAll(true);
    memo->fill = QColor(0x80, 0xFF, 0xFF, 0xFF);
    memo->format = {ReportDisplayFormat::Number, QStringLiteral("#,#0.#0")};
    auto* ole = page->bands.back()->Add<ReportUnsupported>(QStringLiteral("Belge"));
    ole->typeName = QStringLiteral("ole");
    ole->attributes = {{QStringLiteral("classname"), QStringLiteral("Word.Document")}, {QStringLiteral("data"), QStringLiteral("0A0B")}};
    ole->SetRect(0, 0, 100, 30);
}

TEST_F(DesignerTest, ALayoutWithEverythingSurvivesOpenAndSaveUnchanged)
{
    TReport built;
    BuildEverything(built);
    const QString path = pathInProgramFolder(QStringLiteral("hepsi.fr3"));
    ASSERT_TRUE(built.SaveToFile(path));
    const QByteArray original = ReadFile(path);
    // Without this check two files that both lack these parts would still compare equal.
    ASSERT_TRUE(original.contains("<ole") && original.contains("datapage=\"ZDData\"") && original.contains("left=\"100\""));

    OpenDesigner();
    AnswerFileDialogs(path);
    QTest::keyClick(designer.get(), Qt::Key_O, Qt::ControlModifier);
    EXPECT_TRUE(presenter.Shown().isEmpty());
    ASSERT_EQ(report.Pages().size(), 1u);
    EXPECT_EQ(designer->Tabs()->tabText(1), QStringLiteral("Sayfa1"));
    EXPECT_EQ(designer->Tabs()->count(), 3);
    // The OLE object is a frame of its own on the last band.
    ReportObject* ole = report.FindObject(QStringLiteral("belge"));
    ASSERT_NE(ole, nullptr);
    EXPECT_TRUE(Canvas().ObjectRect(ole).isValid());
    ClickObject(ole);
    EXPECT_EQ(Canvas().Selection(), QList<ReportObject*>{ole});

    QTest::keyClick(designer.get(), Qt::Key_S, Qt::ControlModifier);
    EXPECT_TRUE(presenter.Shown().isEmpty()) << presenter.Last().text.toStdString();
    // Compared as strings so that a failure prints the differing text.
    EXPECT_EQ(ReadFile(path).toStdString(), original.toStdString());
    ExpectSameLayout(built, report);
}

} // namespace
