/*
 * Drives the customer search dialog through its real widgets against a local database and checks
 * which titles each search lists, in what order, and which customer comes back. The fixture stores
 * the same cards in the route table and in the full list; Run queues a script on the sink,
 * RunMusteriBul opens the dialog, and the script works on it while it is shown. Inside a script,
 * Search fills an input, clicks its button and reads the list back. Settings and assigned
 * documents must be in the database before Run, since the dialog is built during that call.
 */
#include "testsupport/datafilefixture.h"

#include "handheld/core/listekontrol.h"
#include "handheld/core/musteribuldialog.h"
#include "testsupport/screenshot.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using namespace zd;

namespace {

// One customer card as the tables store it. An empty barkod goes in as empty text, not NULL, and
// the barcode test relies on finding it that way.
struct Musteri {
    int id;
    const char* dbind;
    const char* kod;
    const char* unvan;
    const char* barkod;
    const char* ozelKod;
};

// Route customers; the full list holds the same cards under other IDs.
const Musteri kMusteriler[] = {
    {1, "501", "M300", "Ayşe Market", "8690001", "BAKKAL"},
    {2, "502", "M100", "ŞEKERCİ Hacı Bekir", "8690002", "TATLI"},
    {3, "503", "M200", "O'Neil Büfe", "", "BAKKAL"},
    {4, "504", "M400", "Işık Kırtasiye", "8690004", "KIRTASIYE"},
    {5, "505", "M050", "Zeytin Evi", "8690005", "BAKKAL"},
};

// The base SetUp has to run first, because the inserts need its database. The static helpers
// expect a dialog that is already shown, so the tests call them from inside a script.
class MusteriBulTest : public DataFileFixture {
protected:
    void SetUp() override
    {
        DataFileFixture::SetUp();
        for (const Musteri& m : kMusteriler) {
            // The card goes into both tables with the same DBIND but IDs 100 apart: card 4 is ID 4
            // in Musteri and 104 in TumMusteriler. The ID of a chosen customer therefore tells
            // which table was searched.
            for (const auto& [table, id] : {std::pair{"Musteri", m.id}, std::pair{"TumMusteriler", m.id + 100}}) {
                // A table name cannot be a bound parameter, so it is put into the text; the values
                // are bound, which lets the apostrophe of "O'Neil Büfe" through unescaped.
                ExecLocalSQL(QStringLiteral("Insert Into %1 (ID, DBIND, FirmaKodu, Unvani, BARKOD, OzelKod) "
                                            "Values (?, ?, ?, ?, ?, ?)")
                                 .arg(QLatin1String(table)),
                             {id, QString::fromUtf8(m.dbind), QString::fromUtf8(m.kod), QString::fromUtf8(m.unvan),
                              QString::fromUtf8(m.barkod), QString::fromUtf8(m.ozelKod)});
            }
        }
    }

    static void SetSiralama(const QString& value)
    {
        // The old row goes first, so the table holds exactly one setting however often a test
        // calls this.
        ExecLocalSQL(QStringLiteral("Delete From AYARLAR"));
        ExecLocalSQL(QStringLiteral("Insert Into AYARLAR (MUSTERISIRALAMA) Values (?)"), {value});
    }

    // Puts the text into the search's field (or picks it in the special-code box), presses
    // its "Listele" and returns the list's titles.
    static QStringList Search(CMusteriBulDialog& dialog, CMusteriBulDialog::CArama arama, const QString& text)
    {
        // Stays 0 for the special code, whose input is a combo box and not a line edit; the branch
        // below keeps that 0 from being looked up.
        int field = 0;
        int button = 0;
        switch (arama) {
        case CMusteriBulDialog::CArama::Barkod:
            field = CMusteriBulDialog::kIdBarkod, button = CMusteriBulDialog::kIdBarkodListele;
            break;
        case CMusteriBulDialog::CArama::Unvan:
            field = CMusteriBulDialog::kIdUnvan, button = CMusteriBulDialog::kIdUnvanListele;
            break;
        case CMusteriBulDialog::CArama::Kod:
            field = CMusteriBulDialog::kIdKod, button = CMusteriBulDialog::kIdKodListele;
            break;
        case CMusteriBulDialog::CArama::OzelKod:
            button = CMusteriBulDialog::kIdOzelKodListele;
            break;
        }
        if (arama == CMusteriBulDialog::CArama::OzelKod) {
            auto* box = dialog.Control<QComboBox>(CMusteriBulDialog::kIdOzelKod);
            // findText gives -1 for a text that is not in the box, and that clears the selection
            // instead of failing here.
            box->setCurrentIndex(box->findText(text));
        } else {
            dialog.Control<QLineEdit>(field)->setText(text);
        }
        // A real click is used rather than a direct call, so the connection from the button to the
        // search is tested too.
        QTest::mouseClick(dialog.Control<QPushButton>(button), Qt::LeftButton);
        QStringList titles;
        CListeKontrol* liste = dialog.Liste();
        for (int row = 0; row < liste->GetItemCount(); ++row)
            titles.append(liste->GetItemText(row, 1));
        return titles;
    }

    // Runs the search for the type through the sink with the script on the shown dialog.
    CMusteriSecimi Run(int faturaTipi, std::function<void(CMusteriBulDialog&)> script)
    {
        // The cast holds only because RunMusteriBul opens this dialog type. The script's answer is
        // the dialog's own result: a script that presses neither OK nor Cancel leaves it at 0,
        // which is Rejected, so such a run chooses no customer.
        sink.dialogScripts.append([script](QDialog& dialog) {
            script(static_cast<CMusteriBulDialog&>(dialog));
            return dialog.result();
        });
        return RunMusteriBul(faturaTipi);
    }

    static void Press(CMusteriBulDialog& dialog, int id) { QTest::mouseClick(dialog.Control<QPushButton>(id), Qt::LeftButton); }

    static void ClickRow(CMusteriBulDialog& dialog, int row)
    {
        CListeKontrol* liste = dialog.Liste();
        // visualRect gives viewport coordinates, so the click must go to the viewport and not to
        // the list widget itself.
        QTest::mouseClick(liste->viewport(), Qt::LeftButton, {}, liste->visualRect(liste->Store().index(row, 1)).center());
    }
};

TEST_F(MusteriBulTest, TitleSearchesIgnoreTurkishCaseAndTakeQuotes)
{
    const CMusteriSecimi secim = Run(0, [](CMusteriBulDialog& dialog) {
        EXPECT_EQ(Search(dialog, CMusteriBulDialog::CArama::Unvan, QStringLiteral("O'N")), QStringList{"O'Neil Büfe"});
        // Turkish case pairs are Ş/ş, I/ı and İ/i: "şek" finds "ŞEKERCİ" and "ışık" finds "Işık".
        EXPECT_EQ(Search(dialog, CMusteriBulDialog::CArama::Unvan, QStringLiteral("şek")), QStringList{"ŞEKERCİ Hacı Bekir"});
        EXPECT_EQ(Search(dialog, CMusteriBulDialog::CArama::Unvan, QStringLiteral("ışık")), QStringList{"Işık Kırtasiye"});
        // Case is ignored but letters are not merged: dotted i and plain s do not match ı and ş,
        // so nothing is listed.
        EXPECT_TRUE(Search(dialog, CMusteriBulDialog::CArama::Unvan, QStringLiteral("isik")).isEmpty());
        // An empty title is no filter and lists the five route cards.
        EXPECT_EQ(Search(dialog, CMusteriBulDialog::CArama::Unvan, QString()).size(), 5);
        EXPECT_EQ(dialog.Liste()->Store().ColumnAt(0).caption, QStringLiteral("Firma Kodu"));
        EXPECT_EQ(dialog.Liste()->Store().ColumnAt(1).width, 175);
        EXPECT_FALSE(dialog.Liste()->IsEditEnabled());
        Press(dialog, CMusteriBulDialog::kIdCancel);
    });
    EXPECT_FALSE(secim.IsChosen());
    EXPECT_EQ(sink.dialogs, QStringList{QStringLiteral("10008")});
}

TEST_F(MusteriBulTest, OrderSettingOrdersAllButTheTitleSearch)
{
    SetSiralama(QStringLiteral("FirmaKodu"));
    Run(0, [](CMusteriBulDialog& dialog) {
        EXPECT_EQ(dialog.OrderColumn(), QStringLiteral("FirmaKodu"));
        // Ascending codes M050, M100, M200, M300, M400, written as their titles.
        const QStringList byCode{"Zeytin Evi", "ŞEKERCİ Hacı Bekir", "O'Neil Büfe", "Ayşe Market", "Işık Kırtasiye"};
        EXPECT_EQ(Search(dialog, CMusteriBulDialog::CArama::Kod, QStringLiteral("M")), byCode);
        EXPECT_EQ(Search(dialog, CMusteriBulDialog::CArama::OzelKod, QStringLiteral("BAKKAL")),
                  (QStringList{"Zeytin Evi", "O'Neil Büfe", "Ayşe Market"}));
        EXPECT_EQ(Search(dialog, CMusteriBulDialog::CArama::Kod, QStringLiteral("M2")), QStringList{"O'Neil Büfe"});
        // The title search keeps its own order despite the setting. NOCASE folds ASCII letters
        // only, so Ş compares by its bytes and lands after Z.
        EXPECT_EQ(Search(dialog, CMusteriBulDialog::CArama::Unvan, QString()),
                  (QStringList{"Ayşe Market", "Işık Kırtasiye", "O'Neil Büfe", "Zeytin Evi", "ŞEKERCİ Hacı Bekir"}))
            << "SQLite orders the title by its NOCASE collation";
        // Five cards share three distinct special codes, and each is offered once.
        EXPECT_EQ(dialog.Control<QComboBox>(CMusteriBulDialog::kIdOzelKod)->count(), 3);
    });

    // With card 3, which has no barcode from the start, three route cards now have an empty one.
    // The setting row is still there, so the next dialog orders by code as well.
    ExecLocalSQL(QStringLiteral("Update Musteri Set BARKOD = '' Where ID In (1, 5)"));
    Run(0, [](CMusteriBulDialog& dialog) {
        // An empty barcode is matched literally and finds the cards without one, unlike the empty
        // title, which lists the whole table.
        EXPECT_EQ(Search(dialog, CMusteriBulDialog::CArama::Barkod, QString()),
                  (QStringList{"Zeytin Evi", "O'Neil Büfe", "Ayşe Market"}));
        EXPECT_EQ(Search(dialog, CMusteriBulDialog::CArama::Barkod, QStringLiteral("8690004")), QStringList{"Işık Kırtasiye"});
        // The barcode must match in full; the prefix 869 finds nothing although two cards still
        // start with it.
        EXPECT_TRUE(Search(dialog, CMusteriBulDialog::CArama::Barkod, QStringLiteral("869")).isEmpty());
    });
}

TEST_F(MusteriBulTest, OnlyColumnNamesOfTheTableOrderTheList)
{
    // A setting counts only if each comma-separated part is a column of Musteri. Case is ignored
    // and the table's spelling is used, so "firmakodu" becomes "FirmaKodu". One bad part, such as
    // the empty one after "FirmaKodu,", drops the whole setting and the order falls back to
    // Unvani.
    const struct {
        const char* setting; // nullptr: no settings row
        const char* order;
    } cases[] = {
        {nullptr, "Unvani"},
        {"", "Unvani"},
        {"firmakodu", "FirmaKodu"},
        {"OzelKod, FirmaKodu", "OzelKod, FirmaKodu"},
        {"Unvani; Delete From Musteri", "Unvani"},
        {"FirmaKodu Desc", "Unvani"},
        {"FirmaKodu,", "Unvani"},
        {"Grubu", "Unvani"}, // a column of the full list only
    };
    for (const auto& c : cases) {
        // Needed for the case without a row: SetSiralama, which clears the table itself, is not
        // called there.
        ExecLocalSQL(QStringLiteral("Delete From AYARLAR"));
        if (c.setting)
            SetSiralama(QString::fromUtf8(c.setting));
        Run(0, [&](CMusteriBulDialog& dialog) {
            EXPECT_EQ(dialog.OrderColumn(), QString::fromUtf8(c.order)) << (c.setting ? c.setting : "(no row)");
            EXPECT_EQ(Search(dialog, CMusteriBulDialog::CArama::Kod, QString()).size(), 5);
        });
    }
    // The Delete inside one of the settings must not have run, so the five cards are still there.
    EXPECT_EQ(Count(QStringLiteral("Select Count(*) From Musteri")), 5);
    EXPECT_TRUE(sink.messages.isEmpty());
}

TEST_F(MusteriBulTest, TheSelectedRowIsTheCustomerTaken)
{
    // A second card with the same title, in the route table only. Title alone cannot tell the two
    // apart, so the answer has to come from the selected row.
    ExecLocalSQL(QStringLiteral("Insert Into Musteri (ID, DBIND, FirmaKodu, Unvani) Values (9, '509', 'M900', 'Ayşe Market')"));
    for (int row : {0, 1}) {
        const CMusteriSecimi secim = Run(0, [row](CMusteriBulDialog& dialog) {
            EXPECT_EQ(Search(dialog, CMusteriBulDialog::CArama::Unvan, QStringLiteral("Ayşe")).size(), 2);
            // Sorting after the search moves the rows on screen; the choice must follow the row as
            // displayed, not the order the query returned.
            dialog.Liste()->SortByColumn(0, false); // M900 first, then M300
            ClickRow(dialog, row);
            Press(dialog, CMusteriBulDialog::kIdOk);
        });
        EXPECT_EQ(secim.id, row == 0 ? 9 : 1);
        EXPECT_EQ(secim.dbind, row == 0 ? QStringLiteral("509") : QStringLiteral("501"));
        EXPECT_EQ(secim.unvan, QStringLiteral("Ayşe Market"));
    }

    const CMusteriSecimi tapped = Run(1, [](CMusteriBulDialog& dialog) {
        Search(dialog, CMusteriBulDialog::CArama::Kod, QStringLiteral("M4"));
        CListeKontrol* liste = dialog.Liste();
        const QPoint cell = liste->visualRect(liste->Store().index(0, 0)).center();
        // A double tap as the platform delivers it: press and release, then the double click.
        QTest::mouseClick(liste->viewport(), Qt::LeftButton, {}, cell);
        QTest::mouseDClick(liste->viewport(), Qt::LeftButton, {}, cell);
    });
    // Card 4 has ID 104 in the full list. The double click alone accepts the dialog, as the script
    // never presses OK.
    EXPECT_EQ(tapped.id, 104) << "type 1 searches the full list";
    EXPECT_EQ(tapped.unvan, QStringLiteral("Işık Kırtasiye"));
}

TEST_F(MusteriBulTest, TamamWithoutARowTakesNoCustomer)
{
    int result = -1;
    sink.dialogScripts.append([&](QDialog& shown) {
        auto& dialog = static_cast<CMusteriBulDialog&>(shown);
        Search(dialog, CMusteriBulDialog::CArama::Unvan, QStringLiteral("Yok Böyle"));
        Press(dialog, CMusteriBulDialog::kIdOk);
        return result = dialog.result();
    });
    // Built here rather than by RunMusteriBul, so that both the dialog's result and its choice can
    // be checked: OK without a row still accepts, but the ID stays -1.
    CMusteriBulDialog dialog;
    EXPECT_EQ(RunHandheldDialog(dialog), int(QDialog::Accepted));
    EXPECT_EQ(dialog.Secim().id, -1);
    EXPECT_FALSE(RunMusteriBul(0).IsChosen()) << "no script: cancelled";
}

TEST_F(MusteriBulTest, AssignedDocumentsNarrowAllButTheBarcodeSearch)
{
    // FIRMAIND refers to the customer's DBIND, so 502 and 505 are M100 and M050.
    ExecLocalSQL(QStringLiteral("Insert Into Zimmet (ID, FIRMAIND, KALAN) Values (1, 502, 10), (2, 505, 20)"));
    Run(CMusteriBulDialog::kZimmetTipi, [](CMusteriBulDialog& dialog) {
        EXPECT_EQ(Search(dialog, CMusteriBulDialog::CArama::Unvan, QString()),
                  (QStringList{"Zeytin Evi", "ŞEKERCİ Hacı Bekir"}));
        EXPECT_EQ(Search(dialog, CMusteriBulDialog::CArama::Kod, QStringLiteral("M")).size(), 2);
        EXPECT_EQ(Search(dialog, CMusteriBulDialog::CArama::OzelKod, QStringLiteral("BAKKAL")), QStringList{"Zeytin Evi"});
        // DBIND 501 has no assigned document, yet its barcode still finds it.
        EXPECT_EQ(Search(dialog, CMusteriBulDialog::CArama::Barkod, QStringLiteral("8690001")), QStringList{"Ayşe Market"});
    });
}

TEST_F(MusteriBulTest, Screenshot)
{
    Run(0, [](CMusteriBulDialog& dialog) {
        EXPECT_EQ(dialog.size(), QSize(240, 320));
        dialog.Control<QLineEdit>(CMusteriBulDialog::kIdUnvan)->setText(QString());
        Search(dialog, CMusteriBulDialog::CArama::Unvan, QString());
        ClickRow(dialog, 1);
        EXPECT_FALSE(SaveScreenshot(dialog, QStringLiteral("musteri-bul")).isEmpty());
    });
}

} // namespace
