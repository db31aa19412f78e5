/*
 * Tests the options dialog against a real options file and a test database. Most tests follow one
 * pattern: prepare stored values, open a new dialog so that it loads them, change controls,
 * trigger OK and read the stored values back. The prefix grid is driven through its cell editors,
 * and its rows are checked in the database, since they are saved without OK. A key that was never
 * written reads as "<yok>", which is how the tests tell "not saved" from "saved as empty".
 */
#include "settingsfixture.h"

#include "framework/data/basedatamod.h"
#include "framework/data/basetable.h"
#include "framework/records/numbering.h"
#include "framework/settingsforms/optionfields.h"
#include "framework/settingsforms/optionsdialog.h"
#include "platform/db/query.h"
#include "platform/ui/buttonedit.h"
#include "platform/ui/cxgrid.h"
#include "testsupport/screenshot.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QSpinBox>
#include <QTabWidget>
#include <QTimeEdit>
#include <QTreeView>
#include <QtTest/QTest>

using namespace zd;

namespace {

QString Latin(const char* text) { return QString::fromLatin1(text); }

}  // namespace

class OptionsDialogTest : public SettingsFormsTest {
protected:
    // Each call makes a new dialog, and showing it is what loads the options, so values must be
    // stored before this is called.
    std::unique_ptr<TZDOptionsFrm> Shown()
    {
        auto dialog = std::make_unique<TZDOptionsFrm>(main.get());
        dialog->show();
        return dialog;
    }
    QStringList Currencies(TZDOptionsFrm& dialog)
    {
        QStringList items;
        for (int i = 0; i < dialog.oPB->count(); ++i)
            items << dialog.oPB->itemText(i);
        return items;
    }
    // Counts in the table itself, so a row that is still being edited in the grid is not included.
    int PrefixRows() { return Value("SELECT COUNT(*) FROM TBLBELGEBASLIKLARI").toInt(); }
    // Edits a cell of the prefix grid through its editor as a user would.
    void EditCell(TZDOptionsFrm& dialog, int record, const QString& field, const std::function<void(QWidget*)>& type)
    {
        TcxGrid& grid = *dialog.belgeBaslik;
        // The model's columns follow the sections shown, so the grid's column index is first
        // translated into its position there.
        const int section = int(grid.Model().Sections().indexOf(grid.ColumnIndex(field)));
        const QModelIndex cell = grid.Model().IndexOfRecord(record).siblingAtColumn(section);
        grid.Site()->setCurrentIndex(cell);
        grid.Site()->edit(cell);
        QWidget* editor = grid.Site()->indexWidget(cell);
        // ASSERT_NE leaves this helper alone, not the calling test, so a cell that refuses to open
        // shows up as a failure here and again in the checks that follow.
        ASSERT_NE(editor, nullptr);
        type(editor);
        // Commits through the delegate itself, without depending on key presses or on focus moving
        // away. This is the step that hands the value to the grid and can start a post.
        grid.Site()->itemDelegate()->setModelData(editor, &grid.Model(), cell);
        grid.Site()->closePersistentEditor(cell);
    }
    void ChooseModule(TZDOptionsFrm& dialog, int record, int module)
    {
        EditCell(dialog, record, QStringLiteral("MODULID"), [module](QWidget* editor) {
            auto* combo = dynamic_cast<TcxImageComboBox*>(editor);
            ASSERT_NE(combo, nullptr);
            // A module that is not in the list gives -1, which leaves the combo box without a
            // choice.
            combo->setCurrentIndex(combo->findData(module));
        });
    }
    void TypePrefix(TZDOptionsFrm& dialog, int record, const QString& text)
    {
        EditCell(dialog, record, QStringLiteral("BASLIK"), [text](QWidget* editor) {
            auto* edit = qobject_cast<QLineEdit*>(editor);
            ASSERT_NE(edit, nullptr);
            edit->setText(text);
        });
    }
    void AppendRow(TZDOptionsFrm& dialog)
    {
        QTest::keyClick(dialog.belgeBaslik->Site(), Qt::Key_Insert);
    }
};

TEST_F(OptionsDialogTest, EveryOptionRoundTripsThroughTheOptionsFile)
{
    {
        auto dialog = Shown();
        // Each box is set to the opposite of its default, so a value that was not written cannot
        // pass for a saved one when it is read back.
        for (const OptionField& field : OptionCheckFields())
            dialog->CheckBox(Latin(field.name))->setChecked(QLatin1String(field.defaultValue) != QLatin1String("1"));
        // The values stand in the order of the text field table and are taken by index, so a field
        // added to that table needs a value added here. "3000,50" checks that the decimal comma is
        // stored as typed.
        const QStringList texts = {"7", "18", "3000,50", "3", "4", "5"};
        for (int i = 0; i < OptionTextFields().size(); ++i)
            dialog->TextBox(Latin(OptionTextFields()[i].name))->setText(texts[i]);
        dialog->oRibbon->setCurrentIndex(2);
        dialog->oUserMenuFile->setText(QStringLiteral("/menu/ana.mnu"));
        dialog->calismaSaat->setTime(QTime(7, 45));
        dialog->ayGunu->setValue(26);
        dialog->cmdOK->trigger();
        EXPECT_EQ(dialog->result(), QDialog::Accepted);
    }
    // The expected value is turned round as well: a default of "1" must now be stored as "0".
    for (const OptionField& field : OptionCheckFields())
        EXPECT_EQ(Option(Latin(field.section), Latin(field.key)),
                  QLatin1String(field.defaultValue) == QLatin1String("1") ? "0" : "1")
            << field.key;
    EXPECT_EQ(Option("SERVER", "DBYEDEKTIME"), "7");
    EXPECT_EQ(Option("GENEL", "DEFAULTKDV"), "18");
    EXPECT_EQ(Option("GENEL", "BABSTUTARI"), "3000,50");
    EXPECT_EQ(Option("SAYILAR", "MIKTAR"), "3");
    EXPECT_EQ(Option("SAYILAR", "PARABIRIMI"), "4");
    EXPECT_EQ(Option("SAYILAR", "KUR"), "5");
    EXPECT_EQ(Option("GENEL", "RIBBON"), "2");
    EXPECT_EQ(Option("GENEL", "USERMENUFILE"), "/menu/ana.mnu");
    EXPECT_EQ(Option("GENEL", "DEFAULTPB"), "TL");
    EXPECT_EQ(Option("GENEL", "DIL"), "");
    EXPECT_EQ(Option("PERSONELCALISMA", "SAAT"), "07:45");
    EXPECT_EQ(Option("PERSONELCALISMA", "AYGUNU"), "26");
    ASSERT_FALSE(presenter.Shown().isEmpty());
    EXPECT_EQ(presenter.Last().instruction, "Dikkat !!!");
    EXPECT_EQ(presenter.Last().remark, "Uygulama Uyarısı");
    // The main window's boxes took the new values at once.
    EXPECT_FALSE(main->cbAskForQuit->isChecked());
    EXPECT_FALSE(main->cbHizliMenuVisible->isChecked());

    // The first dialog is gone by now, so what the second one shows can have come only from the
    // store.
    auto again = Shown();
    for (const OptionField& field : OptionCheckFields())
        EXPECT_EQ(again->CheckBox(Latin(field.name))->isChecked(), QLatin1String(field.defaultValue) != QLatin1String("1"))
            << field.name;
    EXPECT_EQ(again->TextBox("babsTutari")->text(), "3000,50");
    EXPECT_EQ(again->oRibbon->currentIndex(), 2);
    EXPECT_EQ(again->calismaSaat->time(), QTime(7, 45));
    EXPECT_EQ(again->ayGunu->value(), 26);
    EXPECT_EQ(again->oUserMenuFile->text(), "/menu/ana.mnu");
}

TEST_F(OptionsDialogTest, MissingKeysShowTheirDefaultsAndFormSaklaIsWrittenOn)
{
    auto dialog = Shown();
    EXPECT_EQ(dialog->pages->currentIndex(), 0);
    for (const OptionField& field : OptionCheckFields())
        EXPECT_EQ(dialog->CheckBox(Latin(field.name))->isChecked(), QLatin1String(field.defaultValue) == QLatin1String("1"))
            << field.name;
    // With no keys stored, each text box must show the very text given as its default in the field
    // table.
    for (const OptionField& field : OptionTextFields())
        EXPECT_EQ(dialog->TextBox(Latin(field.name))->text(), Latin(field.defaultValue)) << field.name;
    EXPECT_TRUE(dialog->CheckBox("oSaveForms")->isChecked());
    EXPECT_EQ(dialog->calismaSaat->time(), QTime(8, 0));
    EXPECT_EQ(dialog->ayGunu->value(), 30);
    EXPECT_EQ(dialog->olangs->currentText(), "Orjinal");
    // Opening the dialog is enough to create the language folder.
    EXPECT_TRUE(QDir(pathInProgramFolder("LANG")).exists());
    // OK without any change still writes the defaults, so the key exists with "1" afterwards.
    dialog->cmdOK->trigger();
    EXPECT_EQ(Option("GENEL", "FORMSAKLA"), "1");
}

TEST_F(OptionsDialogTest, CurrencyListHoldsTheSymbolsAndTlOnce)
{
    const struct {
        const char* name;
        QStringList symbols;
        QStringList shown;
    } cases[] = {
        {"no currencies", {}, {"TL"}},
        {"TL first", {"TL", "USD", "EUR"}, {"TL", "USD", "EUR"}},
        {"TL missing", {"USD", "USD"}, {"USD", "TL"}},
    };
    for (const auto& c : cases) {
        // The cases share one database, so the rows of the case before have to go first.
        connection.Execute("DELETE FROM TBLDOVIZLER");
        for (const QString& symbol : c.symbols)
            Insert("TBLDOVIZLER", {{"SEMBOL", symbol}});
        auto dialog = Shown();
        EXPECT_EQ(Currencies(*dialog), c.shown) << c.name;
    }
}

TEST_F(OptionsDialogTest, LanguageListOffersTheFilesOfLangAndForgetsAMissingOne)
{
    QDir().mkpath(pathInProgramFolder("LANG"));
    QFile english(pathInProgramFolder("LANG/English.lng"));
    ASSERT_TRUE(english.open(QIODevice::WriteOnly));
    english.close();
    // The stored name differs from the file in case. It must still select the file, and saving
    // then stores the name as it is on disk, "English.lng".
    WriteOption("GENEL", "DIL", "english.LNG");
    {
        auto dialog = Shown();
        // Two entries: "Orjinal" and the one file.
        ASSERT_EQ(dialog->olangs->count(), 2);
        EXPECT_EQ(dialog->olangs->currentText(), "English");
        dialog->cmdOK->trigger();
        EXPECT_EQ(Option("GENEL", "DIL"), "English.lng");
    }
    // No such file exists, so the list falls back to its first entry and OK clears the stored
    // name.
    WriteOption("GENEL", "DIL", "Deutsch.lng");
    auto dialog = Shown();
    EXPECT_EQ(dialog->olangs->currentText(), "Orjinal");
    dialog->cmdOK->trigger();
    EXPECT_EQ(Option("GENEL", "DIL"), "");
}

TEST_F(OptionsDialogTest, MenuFileBoxChoosesAFileAndItsSecondButtonEmptiesIt)
{
    WriteOption("GENEL", "USERMENUFILE", "/eski/menu.mnu");
    const QString chosen = pathInProgramFolder("yeni.mnu");
    QFile file(chosen);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    QStringList filters;
    // Handles the file dialog in the user's place: it notes the filters, selects the file and
    // accepts. The cast relies on the handler being registered for QFileDialog.
    presenter.OnDialog("QFileDialog", [&](QDialog& dialog) {
        auto& files = static_cast<QFileDialog&>(dialog);
        filters = files.nameFilters();
        files.selectFile(chosen);
        return int(QDialog::Accepted);
    });
    auto dialog = Shown();
    ASSERT_EQ(dialog->oUserMenuFile->ButtonCount(), 2);
    EXPECT_TRUE(dialog->oUserMenuFile->isReadOnly());
    emit dialog->oUserMenuFile->ButtonClick(0);
    EXPECT_EQ(dialog->oUserMenuFile->text(), chosen);
    // The filter text "*.*" reaches Qt as "*", so files without an extension are offered too.
    EXPECT_EQ(filters, QStringList({"Menü Dosyaları(*.mnu)", "Tüm Dosyalar(*)"}));
    emit dialog->oUserMenuFile->ButtonClick(1);
    EXPECT_EQ(dialog->oUserMenuFile->text(), "");
    dialog->cmdOK->trigger();
    EXPECT_EQ(Option("GENEL", "USERMENUFILE"), "");
}

TEST_F(OptionsDialogTest, BadTextsNameTheirFieldAndNothingIsWritten)
{
    const struct {
        const char* field;
        const char* text;
        const char* named;
    } cases[] = {
        {"oKDV", "abc", "Geçerli KDV Yüzdesi"},
        {"babsTutari", "5.000,00", "BA - BS Minumum Tutarı"},
        {"dbBackup", "üç", "gün sayısı"},
        {"miktarHane", "-1", "Miktar Hanesi"},
        {"kurHane", "2,5", "Kur Birimi Hanesi"},
    };
    for (const auto& c : cases) {
        // Every case begins with a new options file, so a key written by an earlier one cannot
        // hide a missing or an unwanted write.
        QFile::remove(IniFileName());
        WriteOption("SERVER", "FIRMADATABASE", "KRD2025");
        presenter.QueueAnswer(0);
        auto dialog = Shown();
        // A valid change made beside the bad text. It must not be stored either, which shows that
        // the check comes before all writes.
        dialog->CheckBox("oAskForExit")->setChecked(false);
        dialog->TextBox(Latin(c.field))->setText(QString::fromUtf8(c.text));
        const int shown = presenter.Shown().size();
        dialog->cmdOK->trigger();
        EXPECT_NE(dialog->result(), QDialog::Accepted) << c.field;
        ASSERT_EQ(presenter.Shown().size(), shown + 1) << c.field;
        EXPECT_TRUE(presenter.Last().text.contains(QString::fromUtf8(c.named))) << presenter.Last().text.toStdString();
        EXPECT_EQ(Option("GENEL", "ASKFOREXIT"), "<yok>") << c.field;
        // This key belongs to a text field. In the first case it is the bad field itself; in the
        // others its valid value has to be held back as well.
        EXPECT_EQ(Option("GENEL", "DEFAULTKDV"), "<yok>") << c.field;
    }
}

TEST_F(OptionsDialogTest, PrefixGridSavesRowsThatNewDocumentsTake)
{
    auto dialog = Shown();
    const GridColumn& islem = dialog->belgeBaslik->View().columns[0];
    ASSERT_EQ(islem.comboItems.size(), BelgeBaslikModules().size());
    EXPECT_EQ(islem.comboItems[3].Description, "Bankalar");
    EXPECT_EQ(islem.comboItems[3].Value, 3);
    EXPECT_EQ(islem.comboItems.last().Description, "Üretim İş Emri");
    AppendRow(*dialog);
    // The table was empty, so the appended row is record 0, both for the module and for the prefix
    // typed after it.
    ChooseModule(*dialog, 0, 12);
    TypePrefix(*dialog, 0, "SF");
    // OK has not been triggered, so finding the prefix in the database shows that the grid posted
    // the row by itself.
    EXPECT_EQ(Value("SELECT BASLIK FROM TBLBELGEBASLIKLARI WHERE MODULID = 12").toString(), "SF");
    EXPECT_EQ(dialog->belgeBaslik->Model().index(0, 0).data().toString(), "Satış Faturaları");

    TSQLiteTable builder;
    TNumbering numbering(*main->DataMod(), builder);
    // The number comes back with its opening quote, ready for an SQL text, so the prefix starts at
    // the second character.
    EXPECT_TRUE(numbering.GetNextBelgeNo(12, "TBLSATFATBASLIK", "BELGENO").startsWith("'SF"));
    // Cancel keeps the posted row and writes no option.
    dialog->reject();
    EXPECT_EQ(PrefixRows(), 1);
    EXPECT_EQ(Option("GENEL", "FORMSAKLA"), "<yok>");
}

TEST_F(OptionsDialogTest, PrefixGridRefusesASecondRowOfAModuleAndLongPrefixes)
{
    Insert("TBLBELGEBASLIKLARI", {{"MODULID", 12}, {"BASLIK", "SF"}});
    auto dialog = Shown();
    AppendRow(*dialog);
    // Record 0 is the stored row, so the new one is record 1. The refusal already comes with the
    // module's cell, before any prefix is typed, and leaves one row in the table.
    ChooseModule(*dialog, 1, 12);
    EXPECT_EQ(PrefixRows(), 1);
    ASSERT_FALSE(presenter.Shown().isEmpty());
    EXPECT_TRUE(presenter.Last().text.contains("zaten bir belge başlığı")) << presenter.Last().text.toStdString();

    const int shown = presenter.Shown().size();
    // The second part edits the query itself, past the cell editor and its length limit.
    // "UZUNBASLIK" has ten characters where eight are allowed, so the check before the post has to
    // throw.
    dialog->belgeBaslikQ->First();
    dialog->belgeBaslikQ->Edit();
    dialog->belgeBaslikQ->FieldByName("BASLIK").SetValue("UZUNBASLIK");
    EXPECT_THROW(dialog->belgeBaslikQ->Post(), DbError);
    // The refused edit is still pending and must be dropped; the stored prefix is then unchanged.
    dialog->belgeBaslikQ->Cancel();
    EXPECT_EQ(Value("SELECT BASLIK FROM TBLBELGEBASLIKLARI").toString(), "SF");
    // No message is expected here: the error went to the caller of Post, and the grid, which
    // reports failed cell edits, was not involved.
    EXPECT_EQ(presenter.Shown().size(), shown);
}

TEST_F(OptionsDialogTest, Screenshots)
{
    Insert("TBLBELGEBASLIKLARI", {{"MODULID", 12}, {"BASLIK", "SF"}});
    Insert("TBLBELGEBASLIKLARI", {{"MODULID", 72}, {"BASLIK", "IRS"}});
    auto dialog = Shown();
    EXPECT_FALSE(SaveScreenshot(*dialog, "options_genel").isEmpty());
    // Pages count from 0, so this is the fifth tab; the caption check below fails if the page
    // order changes.
    dialog->pages->setCurrentIndex(4);
    EXPECT_EQ(dialog->pages->tabText(4), "Belge Başlıkları");
    EXPECT_FALSE(SaveScreenshot(*dialog, "options_belgebasliklari").isEmpty());
}
