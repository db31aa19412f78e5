/*
 * Runs the print flow shared by the two stock reports, from the press of the button to the bytes
 * the printer side receives, once for each entry of a table. A test scripts the answer of the port
 * dialog first, then lets Print build the report and click. The sink keeps what earlier passes
 * recorded, so a loop clears the list it is about to compare exactly.
 */
#include "stokraporfixture.h"

#include "handheld/core/menucommands.h"
#include "handheld/stock/aracenvanteridialog.h"
#include "handheld/stock/stockmenucommands.h"
#include "handheld/stock/yuklemeraporudialog.h"

#include <QPushButton>
#include <memory>

using namespace zd;

namespace {

// The two reports of the vehicle's stock share their print flow; every case runs on both.
class StokRaporuTest : public StokRaporFixture {
protected:
    // A factory rather than a dialog, so that each pass gets a new report through the common base
    // class.
    struct Rapor {
        const char* caption;
        int command;
        QString templateId;
        int yazdirId;
        std::function<std::unique_ptr<CStokRaporuDialog>()> create;
    };

    static QList<Rapor> Raporlar()
    {
        return {
            {"Araç Envanteri", kCmdAracEnvanteri, QStringLiteral("10012"), CAracEnvanteriDialog::kIdYazdir,
             [] { return std::make_unique<CAracEnvanteriDialog>(); }},
            {"Yükleme Raporu", kCmdYuklemeRaporu, QStringLiteral("10051"), CYuklemeRaporu::kIdYazdir,
             [] { return std::make_unique<CYuklemeRaporu>(); }},
        };
    }

    // Opens the report and presses "Yazdır".
    QByteArray Print(const Rapor& rapor)
    {
        std::unique_ptr<CStokRaporuDialog> dialog = rapor.create();
        dialog->show();
        dialog->Control<QPushButton>(rapor.yazdirId)->click();
        return Received();
    }
};

TEST_F(StokRaporuTest, CancelledOrEmptiedPortPrintsNothingAndShowsNothing)
{
    AddStoklar(2);
    // A null port leaves the dialog's text alone, while an empty one that is not null is typed
    // over it; ScriptPort tells the two apart by isNull().
    struct Case {
        const char* what;
        bool confirm;
        QString port;
    } const cases[] = {{"İptal", false, QString()}, {"emptied port", true, QStringLiteral("")}};
    for (const Rapor& rapor : Raporlar()) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(rapor.caption) + ", " + c.what);
            sink.dialogs.clear();
            ScriptPort(c.confirm, c.port);
            EXPECT_TRUE(Print(rapor).isEmpty());
            EXPECT_TRUE(sink.messages.isEmpty()) << "neither a position error nor a print message";
            EXPECT_EQ(sink.dialogs, QStringList{QString::number(CPortEditDialog::kTemplateId)});
        }
    }
}

TEST_F(StokRaporuTest, PortThatDoesNotOpenIsReportedAndThePrintFails)
{
    AddStoklar(2);
    for (const Rapor& rapor : Raporlar()) {
        SCOPED_TRACE(rapor.caption);
        sink.messages.clear();
        ScriptPort(true, QStringLiteral("/dev/nonexistent"));
        EXPECT_TRUE(Print(rapor).isEmpty());
        // Both messages are expected in this order: the port's failure, then that of the print as
        // a whole.
        EXPECT_EQ(sink.Texts(), (QStringList{QStringLiteral("Yazıcı Portu Açılamadı..."),
                                             QStringLiteral("Yazdırma Tamamlanamadı...")}));
    }
}

TEST_F(StokRaporuTest, WithoutPrinterNothingIsSentAndThePrintCounts)
{
    // With this printer type nothing is sent, yet the print ends with the message of a completed
    // one, not a failed one.
    ProgramSettings().YaziciTipi = 1;
    AddStoklar(2);
    for (const Rapor& rapor : Raporlar()) {
        SCOPED_TRACE(rapor.caption);
        sink.messages.clear();
        ScriptPort(true);
        EXPECT_TRUE(Print(rapor).isEmpty());
        EXPECT_EQ(sink.Texts(), QStringList{QStringLiteral("Yazdırma Tamamlandı...")});
    }
}

TEST_F(StokRaporuTest, MenuCommandsOpenTheReports)
{
    // The commands have to be registered before RunMenuCommand can find them.
    RegisterStockMenuCommands();
    for (const Rapor& rapor : Raporlar()) {
        SCOPED_TRACE(rapor.caption);
        sink.dialogs.clear();
        EXPECT_TRUE(RunMenuCommand(rapor.command, nullptr));
        EXPECT_EQ(sink.dialogs, QStringList{rapor.templateId});
        // The menu call leaves just the template id in the sink, so the title is read from a
        // second dialog made here.
        EXPECT_EQ(rapor.create()->windowTitle(), QString::fromUtf8(rapor.caption));
    }
}

} // namespace
