/*
 * Checks which steps the document and collection flows run, in which order, and what they hand to
 * the last one. The flows call their steps through the shared table MenuFlowSteps(), which SetUp
 * fills with fakes that note their call and give the answer set in a flag. A test writes the
 * AYARLAR row, runs a flow, compares the noted calls and then looks at the request in belge or
 * tahsilat. The last two tests replace fakes with the steps that the core registers. TearDown puts
 * the saved table back.
 */
#include "testsupport/datafilefixture.h"

#include "handheld/core/menucommands.h"
#include "handheld/core/menuflows.h"
#include "handheld/core/scriptedmessagesink.h"

#include <QStringList>

using namespace zd;

namespace {

// Fake steps that record their calls and answer as the test says.
class MenuFlowsTest : public DataFileFixture {
protected:
    void SetUp() override
    {
        DataFileFixture::SetUp();
        // The table is shared by the whole program, so it is copied before the first fake goes in.
        saved = MenuFlowSteps();
        CMenuFlowSteps& steps = MenuFlowSteps();
        steps.rootBilgileri = [this](RootKaydi& root) {
            calls << QStringLiteral("root");
            root.CariID = rootCustomer;
            return rootOk;
        };
        steps.rootMusteri = [this](RootKaydi&) {
            calls << QStringLiteral("musteri");
            return musteriOk;
        };
        steps.musteriBul = [this](int faturaTipi, CMusteriSecimi& musteri) {
            calls << QStringLiteral("bul %1").arg(faturaTipi);
            musteri = found;
            return bulOk;
        };
        steps.belgeOzellikleri = [this](CBelgeDoviz& doviz) {
            calls << QStringLiteral("doviz");
            // None of these is a default, so a document that took this step can be told from one
            // that skipped it and holds TL with rates of 1.0.
            doviz = {QStringLiteral("USD($)"), 38.5, 41.25};
            return dovizOk;
        };
        steps.rafKontrol = [this](const RootKaydi& root) {
            // The customer is noted too, so the log shows what the flow had settled on before this
            // step.
            calls << QStringLiteral("raf %1").arg(root.CariID);
            return rafOk;
        };
        steps.belgeGirisi = [this](const CBelgeIstegi& istek) {
            calls << QStringLiteral("belge");
            // The request is copied, so it can be checked after the flow has returned.
            belge = istek;
        };
        steps.tahsilatGirisi = [this](const CTahsilatIstegi& istek) {
            calls << QStringLiteral("tahsilat");
            tahsilat = istek;
        };
        steps.musteriSecici = [this](int mode, QString& dbind) {
            calls << QStringLiteral("secici %1").arg(mode);
            dbind = QStringLiteral("-12");
            return seciciOk;
        };
        steps.zimmetEvraklari = [this](const QString& dbind, int& evrakId) {
            // Noting dbind shows that the value from musteriSecici arrives here unchanged.
            calls << QStringLiteral("zimmet ") + dbind;
            evrakId = 17;
            return zimmetOk;
        };
    }
    void TearDown() override
    {
        MenuFlowSteps() = saved;
        DataFileFixture::TearDown();
    }
    // In RunYeniBelge a PROGRAMDATA of 1 brings in the currency step and 0 leaves it out. After a
    // cancelled customer question a SILME of 16 leads to the search, while 7 goes on without a
    // customer.
    static void Ayarlar(int programData, int silme)
    {
        ExecLocalSQL(QStringLiteral("Insert Into AYARLAR (PROGRAMDATA, SILME) Values (?, ?)"), {programData, silme});
    }

    CMenuFlowSteps saved;
    QStringList calls;
    // With -1 the route step leaves the customer open and a new document asks rootMusteri next;
    // the tests that set 8 or 0 skip that question.
    int rootCustomer = -1;
    bool rootOk = true, musteriOk = true, bulOk = true, dovizOk = true, rafOk = true, seciciOk = true, zimmetOk = true;
    CMusteriSecimi found{5, QStringLiteral("-5"), QStringLiteral("O'Neil Gıda")};
    CBelgeIstegi belge;
    CTahsilatIstegi tahsilat;
};

TEST_F(MenuFlowsTest, NewDocumentRunsItsStepsInOrder)
{
    Ayarlar(1, 7);
    rootCustomer = 8;
    EXPECT_TRUE(RunYeniBelge(3, true));
    // The route already gave customer 8, so no customer question stands between the currency and
    // the shelf.
    EXPECT_EQ(calls, (QStringList{"root", "doviz", "raf 8", "belge"}));
    EXPECT_EQ(belge.faturaTipi, 3);
    EXPECT_EQ(belge.root.FaturaTipi, 3);
    EXPECT_TRUE(belge.rootDisi);
    EXPECT_FALSE(belge.yeniMusteri);
    EXPECT_EQ(belge.doviz.doviz, QStringLiteral("USD($)"));
    EXPECT_DOUBLE_EQ(belge.doviz.dolarKuru, 38.5);
    EXPECT_DOUBLE_EQ(belge.doviz.euroKuru, 41.25);
}

TEST_F(MenuFlowsTest, CancelledStepsEndTheDocumentBeforeItsDialog)
{
    struct Case {
        const char* name;
        // Points at the fixture's flag that this case turns to false.
        bool* answer;
        QStringList calls;
    };
    // The lists end with the step that said no. The shelf case notes -1, because the fake customer
    // step agrees without setting a customer.
    const Case cases[] = {
        {"route", &rootOk, {"root"}},
        {"currency", &dovizOk, {"root", "doviz"}},
        {"shelf", &rafOk, {"root", "doviz", "musteri", "raf -1"}},
    };
    Ayarlar(1, 7);
    for (const Case& c : cases) {
        calls.clear();
        // The flags are set back first; otherwise the refusal of the case before would end this
        // run too early.
        rootOk = dovizOk = rafOk = true;
        *c.answer = false;
        EXPECT_FALSE(RunYeniBelge(0, false)) << c.name;
        EXPECT_EQ(calls, c.calls) << c.name;
    }
}

TEST_F(MenuFlowsTest, WithoutTheCurrencyFlagTheDocumentIsInLira)
{
    Ayarlar(0, 7);
    EXPECT_TRUE(RunYeniBelge(0, false));
    EXPECT_FALSE(calls.contains(QStringLiteral("doviz")));
    EXPECT_EQ(belge.doviz.doviz, QStringLiteral("TL"));
    EXPECT_DOUBLE_EQ(belge.doviz.dolarKuru, 1.0);
    EXPECT_DOUBLE_EQ(belge.doviz.euroKuru, 1.0);
}

TEST_F(MenuFlowsTest, CancelledCustomerQuestionOpensTheSearchWithSilme16)
{
    Ayarlar(0, 16);
    musteriOk = false;
    EXPECT_TRUE(RunYeniBelge(8, false));
    // The search is given the document type, 8, and its customer, 5, is already in the route
    // record when the shelf step runs.
    EXPECT_EQ(calls, (QStringList{"root", "musteri", "bul 8", "raf 5", "belge"}));
    EXPECT_EQ(belge.root.CariID, 5);
    EXPECT_EQ(belge.root.Unvani, QStringLiteral("O'Neil Gıda"));

    calls.clear();
    bulOk = false; // the search cancelled ends the document
    EXPECT_FALSE(RunYeniBelge(8, false));
    EXPECT_EQ(calls, (QStringList{"root", "musteri", "bul 8"}));

    calls.clear();
    bulOk = true;
    found = {}; // confirmed without a customer
    // A yes from the search is not enough: without a customer the document ends as if it had been
    // cancelled.
    EXPECT_FALSE(RunYeniBelge(8, false));
    EXPECT_FALSE(calls.contains(QStringLiteral("belge")));
}

TEST_F(MenuFlowsTest, CancelledCustomerQuestionWithoutSilme16GoesOnWithoutCustomer)
{
    Ayarlar(0, 7);
    musteriOk = false;
    // With SILME at 7 the refusal does not end the document; the shelf step and the dialog still
    // run, with -1 as the customer.
    EXPECT_TRUE(RunYeniBelge(0, false));
    EXPECT_EQ(calls, (QStringList{"root", "musteri", "raf -1", "belge"}));
    EXPECT_EQ(belge.root.CariID, -1);
}

TEST_F(MenuFlowsTest, CancelledCustomerQuestionWithoutSettingsRowEndsTheDocument)
{
    // AyarInt would give SILME's default 7 here; the missing row itself is what counts.
    musteriOk = false;
    EXPECT_FALSE(RunYeniBelge(0, false));
    EXPECT_EQ(calls, (QStringList{"root", "musteri"}));
}

TEST_F(MenuFlowsTest, CustomerIdZeroReachesTheDialogAsMinusOne)
{
    Ayarlar(0, 7);
    rootCustomer = 0;
    // The 0 is turned into -1 before the shelf step and not just for the dialog, as the noted call
    // shows.
    EXPECT_TRUE(RunYeniBelge(0, false));
    EXPECT_EQ(calls, (QStringList{"root", "raf -1", "belge"})); // 0 is a customer to the route step
    EXPECT_EQ(belge.root.CariID, -1);
}

TEST_F(MenuFlowsTest, SaleToANewCustomerRunsNoRouteCustomerOrShelfStep)
{
    Ayarlar(1, 16);
    // The customer does not exist yet, so the ID stays -1 and yeniMusteri tells the dialog. The
    // SILME of 16 starts no search here.
    EXPECT_TRUE(RunYeniCariSatisi());
    EXPECT_EQ(calls, (QStringList{"doviz", "belge"}));
    EXPECT_TRUE(belge.yeniMusteri);
    EXPECT_EQ(belge.faturaTipi, 0);
    EXPECT_EQ(belge.root.CariID, -1);
    EXPECT_FALSE(belge.rootDisi);

    calls.clear();
    dovizOk = false;
    EXPECT_FALSE(RunYeniCariSatisi());
    EXPECT_EQ(calls, QStringList{"doviz"});
}

TEST_F(MenuFlowsTest, NewCollectionTakesRouteAndCurrency)
{
    Ayarlar(1, 16);
    EXPECT_TRUE(RunYeniTahsilat(2, true));
    // The route left the customer at -1, yet neither the customer nor the shelf step follows, as
    // they would for a new document.
    EXPECT_EQ(calls, (QStringList{"root", "doviz", "tahsilat"}));
    EXPECT_EQ(tahsilat.tahsilatModu, 2);
    EXPECT_TRUE(tahsilat.rootDisi);
    EXPECT_EQ(tahsilat.doviz.doviz, QStringLiteral("USD($)"));

    calls.clear();
    dovizOk = false;
    EXPECT_FALSE(RunYeniTahsilat(0, false));
    EXPECT_EQ(calls, (QStringList{"root", "doviz"}));
}

TEST_F(MenuFlowsTest, AssignedDocumentCollectionGoesThroughPickerAndDocuments)
{
    Ayarlar(1, 16);
    EXPECT_TRUE(RunEskiEvrakTahsilati());
    // The picker is called with mode 1, its dbind of -12 goes to the documents step, and the 17
    // chosen there ends up in the request.
    EXPECT_EQ(calls, (QStringList{"secici 1", "zimmet -12", "tahsilat"}));
    EXPECT_EQ(tahsilat.tahsilatModu, 1);
    EXPECT_EQ(tahsilat.evrakId, 17);
    EXPECT_EQ(tahsilat.doviz.doviz, QStringLiteral("TL")); // no currency step

    // Each round refuses one of the two steps after setting both back to yes; either refusal must
    // keep the collection dialog away.
    for (bool* answer : {&seciciOk, &zimmetOk}) {
        calls.clear();
        seciciOk = zimmetOk = true;
        *answer = false;
        EXPECT_FALSE(RunEskiEvrakTahsilati());
        EXPECT_FALSE(calls.contains(QStringLiteral("tahsilat")));
    }
}

TEST_F(MenuFlowsTest, AStepNobodySetRaises)
{
    Ayarlar(0, 16);
    MenuFlowSteps().musteriBul = nullptr;
    // The flow reaches the missing search only when the customer question is refused and SILME is
    // 16; both are needed for the error.
    musteriOk = false;
    EXPECT_THROW(RunYeniBelge(0, false), std::logic_error);
    EXPECT_FALSE(calls.contains(QStringLiteral("belge")));
}

TEST_F(MenuFlowsTest, TheCoreCustomerStepIsTheCustomerSearch)
{
    Ayarlar(0, 16);
    // Registering writes into the same table, so the fakes are copied first. The two route fakes
    // then go back in, which brings the flow to the real search by a known path.
    const CMenuFlowSteps fakes = MenuFlowSteps();
    RegisterCoreMenuCommands();
    MenuFlowSteps().rootBilgileri = fakes.rootBilgileri; // the route steps are tested on their own
    MenuFlowSteps().rootMusteri = fakes.rootMusteri;
    musteriOk = false;
    CScriptedMessageSink sink; // no script: the search is cancelled
    EXPECT_FALSE(RunYeniBelge(0, false));
    EXPECT_EQ(sink.dialogs, QStringList{QStringLiteral("10008")});
    EXPECT_FALSE(calls.contains(QStringLiteral("belge")));
}

TEST_F(MenuFlowsTest, TheCoreRegistersTheRouteAndPickerSteps)
{
    // The fakes are cleared first; otherwise the three checks below would pass even if the
    // registration set nothing.
    MenuFlowSteps() = {};
    RegisterCoreMenuCommands();
    EXPECT_TRUE(MenuFlowSteps().rootBilgileri);
    EXPECT_TRUE(MenuFlowSteps().rootMusteri);
    EXPECT_TRUE(MenuFlowSteps().musteriSecici);

    Ayarlar(1, 16);
    // With ROOTAUY at 1 the route step asks through its dialog, which the empty script cancels.
    ExecLocalSQL(QStringLiteral("Update AYARLAR Set ROOTAUY = 1"));
    CScriptedMessageSink sink; // the route dialog cancelled ends the document
    EXPECT_FALSE(RunYeniBelge(0, false));
    EXPECT_EQ(sink.dialogs, QStringList{QStringLiteral("10021")});

    QString dbind = QStringLiteral("x");
    // The flow above ended before any picker, so this step is called straight from the table.
    // Cancelled in the same way, it answers no.
    EXPECT_FALSE(MenuFlowSteps().musteriSecici(1, dbind));
    EXPECT_EQ(sink.dialogs.last(), QStringLiteral("10028"));
}

} // namespace
