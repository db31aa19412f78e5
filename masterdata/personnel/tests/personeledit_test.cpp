/*
 * Drives the employee card editor as a user would and then reads the database to see what was
 * stored. Editor() opens a card for adding, copying, editing or viewing; fields change through its
 * dataset or its controls, trainings and items through datasets of their own, and SaveAndClose()
 * writes the card and its rows. Messages and further dialogs go to handlers that have to be set
 * before the action that opens them. Two tests go through the employee picker, one to load a card
 * into the editor and one to open the editor from it.
 */
#include "masterdata/personnel/personeledit.h"

#include "framework/core/passwordhash.h"
#include "framework/forms/pictureedit.h"
#include "framework/operations/pickers.h"
#include "framework/operations/selectform.h"
#include "masterdata/personnel/tests/personnelfixture.h"
#include "platform/db/query.h"
#include "platform/ui/dbcontrols.h"
#include "testsupport/screenshot.h"

#include <QBuffer>
#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <gtest/gtest.h>

using namespace zd;

namespace {

class PersonelEditTest : public PersonnelTest {
protected:
    // Edit type and card number are set before show(), so the form knows both when it appears. The
    // form is a child of main but owned by the caller, who has to destroy it first; Qt then takes
    // it off its parent and it is not deleted twice.
    std::unique_ptr<TpersonelEditFrm> Editor(TEditType type, const QVariant& kartNo = QVariant())
    {
        auto editor = std::make_unique<TpersonelEditFrm>(main.get());
        editor->SetEditType(type);
        editor->SetIndexValue(kartNo);
        editor->show();
        return editor;
    }
    static void Set(TpersonelEditFrm& editor, const char* field, const QVariant& value)
    {
        // A dataset that is only browsing takes no values, so it is switched to editing first; one
        // already inserting or editing keeps its state.
        if (editor.mainQ->State() == dsBrowse)
            editor.mainQ->Edit();
        editor.mainQ->FieldByName(QLatin1String(field)).SetValue(value);
    }
    static QVariant Get(TpersonelEditFrm& editor, const char* field)
    {
        return editor.mainQ->FieldByName(QLatin1String(field)).Value();
    }
    static void AddRow(TQuery& q, const char* field, const QVariant& value)
    {
        q.Append();
        q.FieldByName(QLatin1String(field)).SetValue(value);
        q.Post();
    }
    // Card 7 with a picture, two trainings and one item.
    QByteArray AddStoredCard()
    {
        // A real JPEG is encoded, so the picture control gets something it can decode. The bytes
        // are returned for comparison with the stored ones.
        QImage image(8, 8, QImage::Format_RGB32);
        image.fill(Qt::red);
        QByteArray jpeg;
        QBuffer buffer(&jpeg);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, "JPG");
        AddPerson({{"KARTNO", 7}, {"AD", "Ayşe"}, {"SOYAD", "Işık"}, {"RESIM", jpeg}, {"PRIMORANI", 3}});
        Insert("TBLPERSONELEGITIM", {{"PERSONELID", 7}, {"EGITIMADI", "Forklift"}, {"SAAT", 20}});
        Insert("TBLPERSONELEGITIM", {{"PERSONELID", 7}, {"EGITIMADI", "İlk Yardım"}, {"SAAT", 8}});
        Insert("TBLPERSONELZIMMET", {{"PERSONELID", 7}, {"KKEADI", "Baret"}, {"MIKTARI", 1}});
        return jpeg;
    }
    // Asks for the last message only when there is one, so it also works in the failure text of a
    // save that showed nothing.
    QString Presented() const { return presenter.Shown().isEmpty() ? QString() : presenter.Last().text; }
};

TEST_F(PersonelEditTest, ANewCardHasTheDefaultsAndTheChoicesInTheirOrder)
{
    auto editor = Editor(edAdd, -1);
    EXPECT_EQ(editor->windowTitle(), QStringLiteral("Personel Kartı"));
    EXPECT_EQ(editor->ModulID(), 4);
    EXPECT_TRUE(editor->LoadOldRecord());
    EXPECT_FALSE(editor->saveAndNewBtn->isVisible());
    EXPECT_TRUE(editor->kartNoEdit->isReadOnly());
    // The number is given when the card opens, not when it is saved, and is already in the KARTNO
    // field.
    EXPECT_GT(editor->KartNo(), 0);
    EXPECT_EQ(Get(*editor, "KARTNO").toInt(), editor->KartNo());
    EXPECT_EQ(Get(*editor, "CINSIYET").toString(), QStringLiteral("Erkek"));
    EXPECT_EQ(Get(*editor, "MEDENIHAL").toString(), QStringLiteral("Bekar"));
    EXPECT_EQ(Get(*editor, "AKTIF").toInt(), 1);
    EXPECT_EQ(Get(*editor, "MAASTIPI").toInt(), 0);
    EXPECT_EQ(editor->maasTipiCB->currentText(), QStringLiteral("Sabit Maaş"));
    QStringList types;
    for (int i = 0; i < editor->personelTipCB->count(); ++i)
        types << editor->personelTipCB->itemText(i);
    EXPECT_EQ(types, (QStringList{"Daimi Personel", "İdari Personel", "Geçici Personel", "Maaş + Primle Çalışan Personel",
                                  "Primli Çalışan Personel", "Plasiyer"}));
    QStringList tabs;
    for (int i = 0; i < editor->pages->count(); ++i)
        tabs << editor->pages->tabText(i);
    // Only the first nine tabs are compared; others may follow them without failing the test.
    EXPECT_EQ(tabs.mid(0, 9), (QStringList{"Genel Bilgiler", "Kimlik Bilgileri", "Önceki İşyeri", "Eğitimler", "Zimmet",
                                           "Özel kodlar", "Adres", "Resim", "Uyarılar"}));
    EXPECT_EQ(editor->EgitimTempTableName().isEmpty(), false);
    EXPECT_EQ(editor->egitimQ->RecordCount(), 0);
}

TEST_F(PersonelEditTest, AnEmptyNameIsRefusedAndANamedCardIsStoredWithItsRows)
{
    Insert("TBLDEPOLAR", {{"KARTNO", 2}, {"KOD", "M"}, {"ACIKLAMA", "Merkez"}, {"DELETED", 0}});
    AddPerson({{"KARTNO", 1}, {"AD", "Eski"}, {"DEPARTMAN", "Depo"}});
    auto editor = Editor(edAdd, -1);
    EXPECT_EQ(editor->departmanCB->count(), 1);
    EXPECT_EQ(editor->depoCB->count(), 1);
    // A refused save writes nothing and leaves the form usable: the same editor is completed below
    // and saved under the number it already had.
    EXPECT_FALSE(editor->SaveAndClose());
    EXPECT_EQ(presenter.Last().remark, QStringLiteral("Hatalı Giriş"));
    EXPECT_EQ(Presented(), QStringLiteral("Personel Adı Boş Olamaz.\r\n\r\nLütfen kontrol edin\r\n"));
    EXPECT_EQ(Count("Select COUNT(*) from TBLPERSONEL"), 1);

    const int kartNo = editor->KartNo();
    // The name is typed as key strokes, which also tests the way from the edit box to the dataset;
    // DEPO is set in the dataset directly.
    QTest::keyClicks(editor->adEdit, QStringLiteral("Ömer"));
    Set(*editor, "DEPO", 2);
    AddRow(*editor->egitimQ, "EGITIMADI", QStringLiteral("Forklift"));
    AddRow(*editor->zimmetQ, "KKEADI", QStringLiteral("Eldiven"));
    ASSERT_TRUE(editor->SaveAndClose()) << Presented().toStdString();
    const QString where = " Where KARTNO = " + QString::number(kartNo);
    EXPECT_EQ(Value("Select AD from TBLPERSONEL" + where).toString(), QStringLiteral("Ömer"));
    EXPECT_EQ(Value("Select DEPO from TBLPERSONEL" + where).toInt(), 2);
    EXPECT_EQ(Value("Select PERSONELTIP from TBLPERSONEL" + where).toInt(), 0);
    // AddRow() fills a single field and no PERSONELID, so finding the row under the new number
    // shows that it was tied to the card.
    EXPECT_EQ(Column("Select EGITIMADI from TBLPERSONELEGITIM Where PERSONELID = " + QString::number(kartNo)),
              QStringList{"Forklift"});
    EXPECT_EQ(Column("Select KKEADI from TBLPERSONELZIMMET Where PERSONELID = " + QString::number(kartNo)),
              QStringList{"Eldiven"});
    // MODUL is the number from ModulID(). ISLEM is 1 for a new card and 2 for an edited one.
    EXPECT_EQ(Count("Select COUNT(*) from TBLLOG Where MODUL = 4 AND ISLEM = 1"), 1);
    // The editor is destroyed before IDRESERV is read, because the number reserved for the card
    // has to be given back by then.
    editor.reset();
    EXPECT_EQ(Count("Select COUNT(*) from IDRESERV"), 0);
}

TEST_F(PersonelEditTest, ACopyGetsANewNumberAndKeepsThePictureAndRowsOfTheSource)
{
    const QByteArray jpeg = AddStoredCard();
    auto copy = Editor(edCopy, 7);
    EXPECT_NE(copy->KartNo(), 7);
    EXPECT_EQ(copy->egitimQ->RecordCount(), 2);
    EXPECT_TRUE(copy->cxImage1->HasPicture());
    // Only the name is changed, so the PRIMORANI of 3, the picture and the rows of the new card
    // must come from card 7.
    Set(*copy, "AD", "Kopya");
    ASSERT_TRUE(copy->SaveAndClose()) << Presented().toStdString();
    const QString no = QString::number(copy->KartNo());
    EXPECT_EQ(Value("Select PRIMORANI from TBLPERSONEL Where KARTNO = " + no).toInt(), 3);
    EXPECT_FALSE(Value("Select RESIM from TBLPERSONEL Where KARTNO = " + no).toByteArray().isEmpty());
    EXPECT_EQ(Count("Select COUNT(*) from TBLPERSONELEGITIM Where PERSONELID = " + no), 2);
    EXPECT_EQ(Count("Select COUNT(*) from TBLPERSONELZIMMET Where PERSONELID = " + no), 1);
    EXPECT_EQ(Value("Select AD from TBLPERSONEL Where KARTNO = 7").toString(), QStringLiteral("Ayşe"));
    // The copy is asked only for some picture, the source for its exact bytes, since copying must
    // not rewrite card 7.
    EXPECT_EQ(Value("Select RESIM from TBLPERSONEL Where KARTNO = 7").toByteArray(), jpeg);
    EXPECT_EQ(Count("Select COUNT(*) from TBLPERSONELEGITIM Where PERSONELID = 7"), 2);
    EXPECT_EQ(Count("Select COUNT(*) from TBLPERSONEL"), 2);
}

TEST_F(PersonelEditTest, SavingWithoutTrainingsDeletesTheStoredOnes)
{
    AddStoredCard();
    auto editor = Editor(edEdit, 7);
    ASSERT_EQ(editor->egitimQ->RecordCount(), 2);
    // Each Delete() leaves one row fewer, so the loop ends on an empty dataset. The save then has
    // to remove the stored trainings; writing just the rows it finds would leave both in place.
    while (!editor->egitimQ->IsEmpty())
        editor->egitimQ->Delete();
    ASSERT_TRUE(editor->SaveAndClose()) << Presented().toStdString();
    EXPECT_EQ(Count("Select COUNT(*) from TBLPERSONELEGITIM Where PERSONELID = 7"), 0);
    EXPECT_EQ(Count("Select COUNT(*) from TBLPERSONELZIMMET Where PERSONELID = 7"), 1);
    EXPECT_FALSE(Value("Select RESIM from TBLPERSONEL Where KARTNO = 7").toByteArray().isEmpty());
    EXPECT_EQ(Count("Select COUNT(*) from TBLPERSONEL"), 1);
    EXPECT_EQ(Count("Select COUNT(*) from TBLLOG Where MODUL = 4 AND ISLEM = 2"), 1);
}

TEST_F(PersonelEditTest, ThePasswordIsStoredAsItsHashAndAnEmptyBoxKeepsIt)
{
    AddStoredCard();
    auto editor = Editor(edEdit, 7);
    editor->passwordEdit->setText(QStringLiteral("gizli123"));
    ASSERT_TRUE(editor->SaveAndClose()) << Presented().toStdString();
    const QString stored = Value("Select PASSWORD from TBLPERSONEL Where KARTNO = 7").toString();
    EXPECT_NE(stored, QStringLiteral("gizli123"));
    // PasswordMatch::Hash tells that the password was matched against a hash and not as equal
    // plain text.
    EXPECT_EQ(VerifyPassword(stored, QStringLiteral("gizli123")), PasswordMatch::Hash);
    editor.reset();

    editor = Editor(edEdit, 7);
    // The box opens empty although a password is stored. GOREVI is changed so that there is
    // something to save, and the unchanged PASSWORD afterwards shows that the empty box was not
    // taken for a new one.
    EXPECT_TRUE(editor->passwordEdit->text().isEmpty());
    EXPECT_EQ(editor->passwordEdit->echoMode(), QLineEdit::Password);
    Set(*editor, "GOREVI", "Şoför");
    ASSERT_TRUE(editor->SaveAndClose());
    EXPECT_EQ(Value("Select PASSWORD from TBLPERSONEL Where KARTNO = 7").toString(), stored);
}

TEST_F(PersonelEditTest, AViewedCardIsReadOnlyAndKayitYukleLoadsThePickedCard)
{
    AddStoredCard();
    AddPerson({{"KARTNO", 9}, {"AD", "Mehmet"}});
    Insert("TBLPERSONELEGITIM", {{"PERSONELID", 9}, {"EGITIMADI", "Sürücü"}});
    auto viewed = Editor(edView, 7);
    EXPECT_TRUE(viewed->adEdit->isReadOnly());
    EXPECT_TRUE(viewed->cxImage1->ReadOnly());
    EXPECT_TRUE(viewed->passwordEdit->isReadOnly());
    viewed.reset();

    auto editor = Editor(edAdd, -1);
    EXPECT_FALSE(editor->adEdit->isReadOnly());
    // The handler is set before trigger() because the picker runs inside that call. Locate() makes
    // card 9 the current row, which is the one accept() picks.
    OnPicker([&](TselectForm& form) {
        EXPECT_TRUE(form.Query().Locate("KARTNO", {9}));
        form.accept();
        return form.result();
    });
    editor->cmdLoadOldRecord->trigger();
    // Loading turns the new card into an edit of card 9, so the save updates that card and the
    // count stays at 2.
    EXPECT_EQ(editor->EditType(), edEdit);
    EXPECT_EQ(Get(*editor, "AD").toString(), QStringLiteral("Mehmet"));
    EXPECT_EQ(editor->egitimQ->RecordCount(), 1);
    EXPECT_TRUE(editor->kartNoEdit->isReadOnly());
    Set(*editor, "SOYAD", "Kaya");
    ASSERT_TRUE(editor->SaveAndClose());
    EXPECT_EQ(Value("Select SOYAD from TBLPERSONEL Where KARTNO = 9").toString(), QStringLiteral("Kaya"));
    EXPECT_EQ(Count("Select COUNT(*) from TBLPERSONEL"), 2);
}

TEST_F(PersonelEditTest, TheEmployeePickersKayitEkleOpensTheEditor)
{
    // With one row the picker chooses it without showing.
    AddPerson({{"KARTNO", 1}, {"AD", "Eski"}});
    AddPerson({{"KARTNO", 2}, {"AD", "Eskisi"}});
    int opened = 0;
    // The handler acts for the user in the editor. It is registered under the class name, which is
    // what makes the cast to TpersonelEditFrm valid.
    presenter.OnDialog("TpersonelEditFrm", [&](QDialog& dialog) {
        auto& card = static_cast<TpersonelEditFrm&>(dialog);
        card.show();
        ++opened;
        EXPECT_EQ(card.EditType(), edAdd);
        Set(card, "AD", "Yeni");
        card.SaveAndClose();
        return card.result();
    });
    QStringList after;
    OnPicker([&](TselectForm& form) {
        // AddNewRecord() opens the editor from inside the picker, so the handler above has run
        // when it returns. The walk over the query then shows that the picker has read its rows
        // again.
        form.AddNewRecord();
        for (form.Query().First(); !form.Query().Eof(); form.Query().Next())
            after << form.Query().FieldByName("AD").AsString();
        form.reject();
        return form.result();
    });
    TSelectID personel;
    // The picker is rejected, so the answer is false although a card was added on the way.
    EXPECT_FALSE(SelectPersonel(QString(), personel, true));
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(after, (QStringList{"Eski", "Eskisi", "Yeni"}));
}

TEST_F(PersonelEditTest, Screenshot)
{
    AddStoredCard();
    auto editor = Editor(edEdit, 7);
    // Pages count from 0, so page 3 is the one with the trainings. An empty result counts as a
    // failed picture.
    for (int page : {0, 1, 3})
    {
        editor->pages->setCurrentIndex(page);
        EXPECT_FALSE(SaveScreenshot(*editor, QStringLiteral("personel-kart-%1").arg(page)).isEmpty());
    }
}

}  // namespace
