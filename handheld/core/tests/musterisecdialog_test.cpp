/*
 * Checks the customer picker: which customers each mode offers, how entries with equal titles are
 * told apart, and which DBIND comes back. Run queues a script for the picker and returns the
 * answer together with the DBIND. The button that opens the search dialog needs a second script,
 * which has to be queued before the button is pressed, because the search runs during that press.
 */
#include "testsupport/datafilefixture.h"

#include "handheld/core/listekontrol.h"
#include "handheld/core/musteribuldialog.h"
#include "handheld/core/musterisecdialog.h"
#include "testsupport/screenshot.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using namespace zd;

namespace {

// Two of the cards share the title "Merkez Market" on purpose; only their code and DBIND differ.
struct Musteri {
    int id;
    const char* dbind;
    const char* kod;
    const char* unvan;
};

// The full list; Musteri carries the same cards for the search of "Seç".
const Musteri kMusteriler[] = {
    {1, "701", "C011", "Merkez Market"}, {2, "702", "C012", "Merkez Market"}, {3, "703", "C020", "O'Neil Büfe"},
    {4, "704", "C030", "Ayşe Şarküteri"}, {5, "705", "C040", "Zeytin Evi"},
};

class MusteriSecTest : public DataFileFixture {
protected:
    void SetUp() override
    {
        DataFileFixture::SetUp();
        for (const Musteri& m : kMusteriler) {
            for (const char* table : {"Musteri", "TumMusteriler"})
                ExecLocalSQL(QStringLiteral("Insert Into %1 (ID, DBIND, FirmaKodu, Unvani, BARKOD) Values (?, ?, ?, ?, ?)")
                                 .arg(QLatin1String(table)),
                             {m.id, QString::fromUtf8(m.dbind), QString::fromUtf8(m.kod), QString::fromUtf8(m.unvan),
                              QStringLiteral("BK") + QString::fromUtf8(m.dbind)});
        }
        // 701 has two movements but must appear only once in the picker.
        for (const char* firma : {"701", "702", "703", "701"})
            ExecLocalSQL(QStringLiteral("Insert Into CariHareket (FirmaNo, BelgeTipi, Borc) Values (?, 21, 10)"),
                         {QString::fromUtf8(firma)});
    }

    static QComboBox* Box(QDialog& dialog) { return dialog.findChild<QComboBox*>(QString::number(CMusteriSecDialog::kIdMusteri)); }
    static QStringList Entries(QDialog& dialog)
    {
        QStringList entries;
        for (int i = 0; i < Box(dialog)->count(); ++i)
            entries.append(Box(dialog)->itemText(i));
        return entries;
    }
    static void Press(QDialog& dialog, int id)
    {
        QTest::mouseClick(dialog.findChild<QPushButton*>(QString::number(id)), Qt::LeftButton);
    }

    // Runs the picker in the mode with the script on it; the answer and the DBIND.
    std::pair<bool, QString> Run(int mode, std::function<void(QDialog&)> script)
    {
        sink.dialogScripts.append([script](QDialog& dialog) {
            script(dialog);
            return dialog.result();
        });
        // A marker that shows whether the call wrote to the variable: an accepted picker replaces
        // it, a cancelled one leaves it as it was.
        QString dbind = QStringLiteral("unchanged");
        const bool ok = RunMusteriSec(mode, dbind);
        return {ok, dbind};
    }
};

TEST_F(MusteriSecTest, ModesListTheirCustomersByTitle)
{
    const struct {
        int mode;
        QStringList entries;
    } cases[] = {
        {CMusteriSecDialog::kModeCariHareket, {"Merkez Market (C011)", "Merkez Market (C012)", "O'Neil Büfe"}},
        {7, {"Ayşe Şarküteri", "Merkez Market (C011)", "Merkez Market (C012)", "O'Neil Büfe", "Zeytin Evi"}},
        {CMusteriSecDialog::kModeZimmet, {}},
    };
    for (const auto& c : cases) {
        Run(c.mode, [&](QDialog& dialog) {
            EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Müşteriyi Seçin"));
            EXPECT_EQ(Entries(dialog), c.entries) << c.mode;
            EXPECT_EQ(Box(dialog)->currentIndex(), c.entries.isEmpty() ? -1 : 0);
            Press(dialog, CHandheldDialog::kIdCancel);
        });
    }
    // Three dialogs must have run; otherwise the checks inside the scripts would have been skipped
    // unnoticed.
    EXPECT_EQ(sink.dialogs.size(), 3);
}

TEST_F(MusteriSecTest, WithoutAssignedDocumentsTamamGivesAnEmptyText)
{
    // OK in an empty picker is still a yes, with an empty DBIND in place of the marker. Callers
    // have to handle that answer.
    const auto [ok, dbind] = Run(CMusteriSecDialog::kModeZimmet, [](QDialog& dialog) { Press(dialog, CHandheldDialog::kIdOk); });
    EXPECT_TRUE(ok);
    EXPECT_EQ(dbind, QString());

    // FIRMAIND holds the DBIND, so this one row brings customer 705 into the list.
    ExecLocalSQL(QStringLiteral("Insert Into ZIMMET (ID, FIRMAIND) Values (1, 705)"));
    const auto [ok2, dbind2] = Run(CMusteriSecDialog::kModeZimmet, [](QDialog& dialog) {
        EXPECT_EQ(Entries(dialog), QStringList{"Zeytin Evi"});
        Press(dialog, CHandheldDialog::kIdOk);
    });
    EXPECT_TRUE(ok2);
    EXPECT_EQ(dbind2, QStringLiteral("705"));
}

TEST_F(MusteriSecTest, EachEntryReturnsItsOwnCustomer)
{
    // Entries 0 and 1 have the same title in the table, so looking the customer up by title alone
    // would return the same DBIND for both.
    for (const auto& [index, expected] : {std::pair{0, "701"}, std::pair{1, "702"}, std::pair{2, "703"}}) {
        const auto [ok, dbind] = Run(CMusteriSecDialog::kModeCariHareket, [index](QDialog& dialog) {
            Box(dialog)->setCurrentIndex(index);
            Press(dialog, CHandheldDialog::kIdOk);
        });
        EXPECT_TRUE(ok);
        EXPECT_EQ(dbind, QString::fromUtf8(expected)) << "entry " << index;
    }
    const auto [cancelled, untouched] = Run(CMusteriSecDialog::kModeCariHareket,
                                            [](QDialog& dialog) { Press(dialog, CHandheldDialog::kIdCancel); });
    EXPECT_FALSE(cancelled);
    EXPECT_EQ(untouched, QStringLiteral("unchanged"));
}

TEST_F(MusteriSecTest, SecSelectsTheCustomerTheSearchTook)
{
    // The search dialog's script: find by barcode and take the first row.
    const auto search = [this](const char* barkod) {
        sink.dialogScripts.append([barkod](QDialog& shown) {
            auto& dialog = static_cast<CMusteriBulDialog&>(shown);
            // The picker opens the search with the assigned-documents type. The barcode search is
            // the one that type does not narrow, so it finds the customers here although ZIMMET is
            // empty.
            EXPECT_EQ(dialog.FaturaTipi(), CMusteriBulDialog::kZimmetTipi);
            dialog.Control<QLineEdit>(CMusteriBulDialog::kIdBarkod)->setText(QString::fromUtf8(barkod));
            dialog.Listele(CMusteriBulDialog::CArama::Barkod);
            dialog.Liste()->SetRowStates(0, kRowSelected);
            dialog.accept();
            return dialog.result();
        });
    };
    const auto [ok, dbind] = Run(CMusteriSecDialog::kModeCariHareket, [&](QDialog& dialog) {
        // Queued from inside the picker's script, which the sink has already taken, so it is next
        // in turn when the press opens the search.
        search("BK702");
        Press(dialog, CMusteriSecDialog::kIdSec);
        EXPECT_EQ(Box(dialog)->currentText(), QStringLiteral("Merkez Market (C012)"));
        // 705 is found by the search but has no movements, so this picker has no entry for it. The
        // earlier choice of 702 is cleared rather than kept, and OK then returns an empty DBIND.
        search("BK705"); // not in the list of mode 2
        Press(dialog, CMusteriSecDialog::kIdSec);
        EXPECT_EQ(Box(dialog)->currentIndex(), -1);
        Press(dialog, CHandheldDialog::kIdOk);
    });
    EXPECT_TRUE(ok);
    EXPECT_EQ(dbind, QString());
    EXPECT_EQ(sink.dialogs, (QStringList{"10028", "10008", "10008"}));
}

TEST_F(MusteriSecTest, ATitleWithAnApostropheIsFound)
{
    const auto [ok, dbind] = Run(CMusteriSecDialog::kModeCariHareket, [](QDialog& dialog) {
        Box(dialog)->setCurrentIndex(Box(dialog)->findText(QStringLiteral("O'Neil Büfe")));
        Press(dialog, CHandheldDialog::kIdOk);
    });
    EXPECT_TRUE(ok);
    EXPECT_EQ(dbind, QStringLiteral("703"));
}

TEST_F(MusteriSecTest, Screenshot)
{
    CMusteriSecDialog dialog(7);
    dialog.show();
    EXPECT_EQ(dialog.size(), QSize(240, 320));
    // Entry 2 in title order is "Merkez Market (C012)", so the picture shows a title with its
    // code.
    Box(dialog)->setCurrentIndex(2);
    EXPECT_FALSE(SaveScreenshot(dialog, QStringLiteral("musteri-sec-10028")).isEmpty());
}

} // namespace
