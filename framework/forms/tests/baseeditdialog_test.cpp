/*
 * Drives a sample card editor against a real test database, from opening through the user's keys
 * to the stored rows. The fixture creates the tables, two cards, two user fields and triggers that
 * refuse certain rows. A test builds an editor with a mode and a key, and Run shows it through the
 * presenter, performs the user's steps while it is visible and returns how it ended. Afterwards
 * the tests compare cards, user values, attachments and audit rows with what is expected. Several
 * also destroy the editor first, because its number reservation is checked after that.
 */
#include "formfixture.h"

#include "framework/data/basedatamod.h"
#include "framework/forms/baseeditdialog.h"
#include "framework/forms/pictureedit.h"
#include "framework/core/userrights.h"
#include "framework/mainwindow/mainwindowhooks.h"
#include "framework/messages/messages.h"
#include "framework/messages/zdcomp.h"
#include "platform/db/query.h"
#include "platform/ui/cxgrid.h"
#include "platform/ui/dbcontrols.h"
#include "platform/ui/verticalgrid.h"
#include "schema/builder/dbschemaconnection.h"
#include "schema/builder/sqlitetables.h"
#include "schema/tables/tablegroups.h"
#include "testsupport/screenshot.h"

#include <QApplication>
#include <QFile>
#include <QFileDialog>
#include <QImage>
#include <QPainter>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>
#include <gtest/gtest.h>

using namespace zd;

namespace {

// Must agree with MODULID 1 in the fixture's SQL; it is also the first number of each expected log
// row.
constexpr int kModul = 1;
// Differs from QDialog::Rejected (0) and QDialog::Accepted (1), so an editor left open cannot be
// mistaken for a closed one.
constexpr int kStillOpen = -1;
const QString kCardTable = QStringLiteral("TBLDENEMEKART");

// The user table is named after the card table with USERTABLE added, and its rows belong to a card
// through KARTNO.
QList<schema::TableDef> CardTables()
{
    using namespace schema;
    return {
        TableDef(kCardTable, {AutoInc("ID"), Int("KARTNO"), Text("KOD", 20), Text("ADI", 50), Decimal("FIYAT"),
                              DateTime("KAYITTARIHI"), Int("DELETED"), Blob("RESIM")}),
        TableDef(kCardTable + QStringLiteral("USERTABLE"), {AutoInc("ID"), Int("KARTNO"), Text("NOTLAR", 50)}),
    };
}

// A card editor as the cards of the program are built: the card's fields in a vertical
// grid on mainQ, its picture, and the user-field, user-table and attachment pages.
class TDenemeKartEditor : public TbaseEditDialog {
public:
    // Builds the pages and binds them to mainQ; mode and key come later from the fixture's
    // Editor(), before the dialog is shown.
    TDenemeKartEditor()
    {
        // Run registers its handler under this name, so two editors open at once need different
        // names.
        setObjectName(QStringLiteral("denemeKartEditDialog"));
        setWindowTitle(QStringLiteral("Deneme Kartı"));
        myPanel->SetHeader(QStringLiteral("Deneme Kartı Bilgileri"));
        myPanel->SetRemark(QStringLiteral("Kart bilgilerini eksiksiz doldurun"));
        SetModulID(kModul);
        SetTableName(kCardTable);
        SetNewRecordButtonEnable(true);
        SetLoadOldRecord(true);
        auto* layout = new QVBoxLayout(ClientArea());
        layout->setContentsMargins(0, 0, 0, 0);
        pages = new QTabWidget(ClientArea());
        layout->addWidget(pages);
        // Created without a parent; addTab hands it to the tab widget, as it does the other pages.
        card = new TcxVerticalGrid;
        // Row name and field name are the same, so tests can address a row by its column.
        for (const char* field : {"KARTNO", "KOD", "ADI", "FIYAT"})
            card->AddRow(QString::fromLatin1(field), QString::fromLatin1(field))->SetFieldName(QString::fromLatin1(field));
        card->RowByName(QStringLiteral("KARTNO"))->SetCaption(QStringLiteral("Kart Nosu"));
        card->RowByName(QStringLiteral("KOD"))->SetCaption(QStringLiteral("Kart Kodu"));
        card->RowByName(QStringLiteral("ADI"))->SetCaption(QStringLiteral("Kart Adı"));
        card->RowByName(QStringLiteral("FIYAT"))->SetCaption(QStringLiteral("Fiyat"));
        card->RowByName(QStringLiteral("FIYAT"))->SetKind(TcxEditorRow::Float);
        card->RowByName(QStringLiteral("FIYAT"))->SetDisplayFormat(QStringLiteral("#,#0.#0"));
        card->SetDataSet(mainQ);
        pages->addTab(card, QStringLiteral("Kart"));
        // A hidden control bound to KOD on its own, there to show that the edit mode reaches
        // data-bound editors outside the grid too.
        kodEdit = new TcxDBTextEdit(ClientArea());
        kodEdit->hide();
        kodEdit->DataBinding().SetDataField(QStringLiteral("KOD"));
        kodEdit->DataBinding().SetDataSet(mainQ);
        picture = new TPictureEdit;
        pages->addTab(picture, QStringLiteral("Resim"));
        userFields = new TcxVerticalGrid;
        pages->addTab(userFields, QStringLiteral("Kullanıcı Tanımlı Alanlar"));
        userTable = new TcxGrid;
        pages->addTab(userTable, QStringLiteral("Kullanıcı Tanımlı Tablolar"));
        // The grid sits in a box layout of its own page, which lets AddAttachmentButtons insert
        // its strip right below it.
        auto* belgePage = new QWidget;
        auto* belgeLayout = new QVBoxLayout(belgePage);
        belgeGrid = new TcxGrid(belgePage);
        belgeLayout->addWidget(belgeGrid);
        pages->addTab(belgePage, QStringLiteral("Ekli Belgeler"));
        // Hands the three grids to the base editor, which fills them along with the card.
        SetRecordPages(userFields, userTable, belgeGrid);
        resize(560, 440);
    }

    // Trims the name first, so one made of blanks is refused like an empty one.
    bool CheckRecord() override
    {
        if (!mainQ->FieldByName(QStringLiteral("ADI")).AsString().trimmed().isEmpty())
            return true;
        ShowErrorBox(QStringLiteral("Hatalı Giriş"), QStringLiteral("Kart Adı boş olamaz.\r\n\r\nLütfen kontrol edin\r\n"));
        return false;
    }
    // Runs after the base has set its own controls. KARTNO stays read-only in every mode, since
    // the editor assigns the number itself.
    void SetComponentEditMode(QObject* component, bool editable) override
    {
        TbaseEditDialog::SetComponentEditMode(component, editable);
        if (auto* grid = qobject_cast<TcxVerticalGrid*>(component))
            for (TcxEditorRow* row : grid->Rows())
                row->SetReadOnly(!editable || row->objectName() == QStringLiteral("KARTNO"));
        if (auto* box = qobject_cast<TPictureEdit*>(component))
            box->SetReadOnly(!editable);
    }
    // The picture box is not bound to a field, so it is filled by hand after each load, provided
    // mainQ is open.
    void LoadRecord() override
    {
        TbaseEditDialog::LoadRecord();
        if (mainQ->Active())
            LoadImageField(mainQ->FieldByName(QStringLiteral("RESIM")), *picture);
    }
    // Takes the place of a selection list: a null oldRecord means that the user picked nothing.
    bool SelectOldRecord(QVariant& keyValue) override
    {
        keyValue = oldRecord;
        return !oldRecord.isNull();
    }

    // If the file cannot be loaded, RESIM keeps its value. Otherwise the picture is fitted first
    // and the field receives the bytes of the fitted one.
    void LoadPicture(const QString& fileName)
    {
        if (!LoadPictureFile(fileName, *picture))
            return;
        FitImage(*picture);
        mainQ->FieldByName(QStringLiteral("RESIM")).SetValue(PictureToBytes(picture));
    }
    // Sets the row's value directly, without key events.
    void Type(const QString& row, const QVariant& value) { card->RowByName(row)->SetValue(value); }
    QVariant Shown(const QString& row) const { return card->RowByName(row)->Value(); }
    // Null when no row has the caption; tests that dereference the result rely on the fixture's
    // RENK and BEDEN definitions.
    TcxEditorRow* UserField(const QString& caption) const
    {
        for (TcxEditorRow* row : userFields->Rows())
            if (row->Caption() == caption)
                return row;
        return nullptr;
    }
    // False for a hidden tab and also for a caption that no tab has.
    bool PageShown(const QString& caption) const
    {
        for (int i = 0; i < pages->count(); ++i)
            if (pages->tabText(i) == caption)
                return pages->isTabVisible(i);
        return false;
    }

    QTabWidget* pages;
    TcxVerticalGrid* card;
    TcxDBTextEdit* kodEdit;
    TPictureEdit* picture;
    TcxVerticalGrid* userFields;
    TcxGrid* userTable;
    TcxGrid* belgeGrid;
    // The card number SelectOldRecord returns; stays null unless a test sets it.
    QVariant oldRecord;
};

class BaseEditDialogTest : public FormRootTest {
protected:
    void SetUp() override
    {
        FormRootTest::SetUp();
        // The record hooks read these switches and names at each call, so they must be in place
        // before an editor is opened.
        main->HaveUserFields = true;
        main->HaveUserTables = true;
        main->HaveUserBelge = true;
        main->UserFieldsTableName = QStringLiteral("TBLKULLANICITANIMLIALANLAR");
        main->UserFieldsIndexName = QStringLiteral("TBLKULLANICITANIMLIALANLAR_MODULID");
        main->UserFieldsDataTableName = QStringLiteral("TBLKULLANICITANIMLIDEGERLER");
        main->UserFieldsDataIndexName = QStringLiteral("TBLKULLANICITANIMLIDEGERLER_MODULIDKARTNO");
        // Tables come before the rows and triggers below, which refer to them.
        CreateTables(Conn(), schema::NumberingTables() + schema::UserLogDesignTables() + CardTables());
        CreateAttachmentsDatabase();
        // Cards 5 and 41 make 42 the next free number, which the tests expect for a new card. Card
        // 5 has a value for field 1 (RENK) and none for field 2 (BEDEN), so both a filled and an
        // empty user field can be checked.
        for (const char* sql : {
                 "INSERT INTO TBLDENEMEKART(KARTNO, KOD, ADI, FIYAT, DELETED) VALUES(5, 'K5', 'Kalem', 12.5, 0)",
                 "INSERT INTO TBLDENEMEKART(KARTNO, KOD, ADI, FIYAT, DELETED) VALUES(41, 'O''NEIL', 'Silgi', 3, 0)",
                 "INSERT INTO TBLKULLANICITANIMLIALANLAR(MODULID, SIRANO, ALANADI, BASLIK) VALUES(1, 1, 'RENK', 'RENK')",
                 "INSERT INTO TBLKULLANICITANIMLIALANLAR(MODULID, SIRANO, ALANADI, BASLIK) VALUES(1, 2, 'BEDEN', 'BEDEN')",
                 "INSERT INTO TBLKULLANICITANIMLIDEGERLER(MODULID, SIRANO, DEGER, KARTNO) VALUES(1, 1, 'Kırmızı', 5)",
                 // Stand-ins for a server that refuses a row: any card named HATA, any value HATA.
                 "CREATE TRIGGER KARTHATA_I BEFORE INSERT ON TBLDENEMEKART WHEN NEW.ADI = 'HATA' "
                 "BEGIN SELECT RAISE(ABORT, 'Kart reddedildi'); END",
                 "CREATE TRIGGER KARTHATA_U BEFORE UPDATE ON TBLDENEMEKART WHEN NEW.ADI = 'HATA' "
                 "BEGIN SELECT RAISE(ABORT, 'Kart reddedildi'); END",
                 "CREATE TRIGGER DEGERHATA BEFORE INSERT ON TBLKULLANICITANIMLIDEGERLER WHEN NEW.DEGER = 'HATA' "
                 "BEGIN SELECT RAISE(ABORT, 'Değer reddedildi'); END",
             })
            Conn().Execute(QString::fromUtf8(sql));
    }

    Connection& Conn() { return main->DataMod()->conn(); }
    // First column of the first row; an invalid QVariant when the query finds no row.
    QVariant Value(const QString& sql)
    {
        const ResultSet r = Conn().Fetch(sql);
        return r.rows.empty() ? QVariant() : r.rows.front().value(0);
    }
    // The argument may carry a WHERE clause, since it is appended as it stands.
    int Count(const QString& tableAndCondition) { return Value(QStringLiteral("SELECT COUNT(*) FROM ") + tableAndCondition).toInt(); }
    // One "module/operation/record" group per audit row in the order written: "1/1/42 1/2/5" is
    // card 42 added, then card 5 edited.
    QString LogRows()
    {
        QStringList rows;
        for (const QVariantList& row : Conn().Fetch(QStringLiteral("SELECT MODUL, ISLEM, KAYITNO FROM TBLLOG ORDER BY ID")).rows)
            rows.append(QStringLiteral("%1/%2/%3").arg(row[0].toInt()).arg(row[1].toInt()).arg(row[2].toInt()));
        return rows.join(u' ');
    }
    // Gives an empty string both for a missing row and for an empty value.
    QString UserValue(int kartNo, int sirano)
    {
        return Value(QStringLiteral("SELECT DEGER FROM TBLKULLANICITANIMLIDEGERLER WHERE MODULID = 1 AND KARTNO = %1 AND SIRANO = %2")
                         .arg(kartNo)
                         .arg(sirano))
            .toString();
    }

    // A null key goes with edAdd. With another index field, such as KOD, the key is matched
    // against that column.
    std::unique_ptr<TDenemeKartEditor> Editor(TEditType mode, const QVariant& key = QVariant(),
                                              const QString& indexField = QStringLiteral("KARTNO"))
    {
        auto editor = std::make_unique<TDenemeKartEditor>();
        editor->SetEditType(mode);
        editor->SetIndexField(indexField);
        editor->SetIndexValue(key);
        return editor;
    }
    // Shows the editor as its opener does, through the presenter; the user's steps run
    // while it is on the screen. The modal result, or kStillOpen.
    int Run(TDenemeKartEditor& editor, const std::function<void(TDenemeKartEditor&)>& user)
    {
        // The presenter calls this handler in place of a modal loop, so the user's steps run
        // synchronously and must not wait for the dialog to close.
        presenter.OnDialog(editor.objectName(), [&](QDialog&) {
            editor.show();
            QApplication::setActiveWindow(&editor);
            editor.activateWindow();
            // Key clicks and focus depend on an active window, so the steps start after
            // activation.
            EXPECT_TRUE(QTest::qWaitForWindowActive(&editor));
            user(editor);
            // A dialog that is still visible has no result yet.
            return editor.isVisible() ? kStillOpen : editor.result();
        });
        return Presenter().RunDialog(editor);
    }
};

// Each mode from the opener to the stored row and the audit row.
TEST_F(BaseEditDialogTest, EachModeLoadsSavesAndLogsItsCard)
{
    struct Case {
        const char* name;
        TEditType mode;
        QVariant key;
        QString typed;
        bool editable;
        int kartNo;       // the card the editor shows
        QString expectLog;
        QString expectCards;  // KARTNO:ADI of the table afterwards
    };
    // A copy starts from card 5 but is stored as 42, one above the highest number 41, and is
    // logged as an add (operation 1). Viewing writes no log row.
    const Case cases[] = {
        {"add", edAdd, QVariant(), "Defter", true, 42, "1/1/42", "5:Kalem 41:Silgi 42:Defter"},
        {"copy", edCopy, 5, "Kalem kopya", true, 42, "1/1/42", "5:Kalem 41:Silgi 42:Kalem kopya"},
        {"edit", edEdit, 5, "Kurşun kalem", true, 5, "1/2/5", "5:Kurşun kalem 41:Silgi"},
        {"view", edView, 5, QString(), false, 5, "", "5:Kalem 41:Silgi"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Restores the starting state, so that adding and copying both arrive at number 42.
        Conn().Execute(QStringLiteral("DELETE FROM TBLDENEMEKART WHERE KARTNO > 41; DELETE FROM TBLLOG; "
                                      "UPDATE TBLDENEMEKART SET ADI = 'Kalem' WHERE KARTNO = 5"));
        auto editor = Editor(c.mode, c.key);
        const int result = Run(*editor, [&](TDenemeKartEditor& e) {
            EXPECT_EQ(e.KartNo(), c.kartNo);
            // A new card starts empty; the other modes show the code of card 5.
            EXPECT_EQ(e.Shown(QStringLiteral("KOD")).toString(), c.mode == edAdd ? QString() : QStringLiteral("K5"));
            EXPECT_EQ(e.okButton->isVisible(), c.editable);
            EXPECT_EQ(e.saveAndNewBtn->isVisible(), c.editable);
            EXPECT_EQ(e.cancelButton->text(), QStringLiteral("Kapat"));
            EXPECT_EQ(e.card->RowByName(QStringLiteral("ADI"))->ReadOnly(), !c.editable);
            EXPECT_TRUE(e.card->RowByName(QStringLiteral("KARTNO"))->ReadOnly());
            EXPECT_EQ(e.kodEdit->isReadOnly(), !c.editable);
            if (c.editable)
                e.Type(QStringLiteral("ADI"), c.typed);
            // Pressed in every mode: it saves and closes an editable card, while a viewed one must
            // stay open and needs Escape.
            QTest::keyClick(&e, Qt::Key_F2);
            if (!c.editable) {
                EXPECT_TRUE(e.isVisible());
                QTest::keyClick(&e, Qt::Key_Escape);
            }
        });
        EXPECT_EQ(result, c.editable ? int(QDialog::Accepted) : int(QDialog::Rejected));
        EXPECT_EQ(LogRows(), c.expectLog);
        QStringList cards;
        for (const QVariantList& row : Conn().Fetch(QStringLiteral("SELECT KARTNO, ADI FROM TBLDENEMEKART ORDER BY KARTNO")).rows)
            cards.append(row[0].toString() + u':' + row[1].toString());
        EXPECT_EQ(cards.join(u' '), c.expectCards);
        // Fields that the user did not touch must come over from the copied card.
        if (c.mode == edCopy) {
            EXPECT_EQ(Value(QStringLiteral("SELECT KOD FROM TBLDENEMEKART WHERE KARTNO = 42")).toString(), QStringLiteral("K5"));
        }
        // Destroyed before the check, because the reserved number must be gone by the time the
        // editor is.
        editor.reset();
        EXPECT_EQ(Count(QStringLiteral("IDRESERV")), 0);
        // The file would exist if a statement had failed along the way.
        EXPECT_FALSE(QFile::exists(TBaseDataModule::FailedSqlFileName()));
    }
}

TEST_F(BaseEditDialogTest, TextKeyWithQuoteIsDoubledAndReadsBack)
{
    // The key is passed with a single quote; doubling it for SQL is left to the editor.
    auto editor = Editor(edEdit, QStringLiteral("O'NEIL"), QStringLiteral("KOD"));
    const int result = Run(*editor, [](TDenemeKartEditor& e) {
        EXPECT_EQ(e.Shown(QStringLiteral("ADI")).toString(), QStringLiteral("Silgi"));
        // The typed value has a quote as well, so the written statement is tested along with the
        // lookup.
        e.Type(QStringLiteral("ADI"), QStringLiteral("Silgi'li kutu"));
        e.SaveAndClose();
    });
    EXPECT_EQ(result, QDialog::Accepted);
    EXPECT_EQ(Value(QStringLiteral("SELECT ADI FROM TBLDENEMEKART WHERE KOD = 'O''NEIL'")).toString(),
              QStringLiteral("Silgi'li kutu"));
    // The other card must keep its name, which shows that the update met one row.
    EXPECT_EQ(Value(QStringLiteral("SELECT ADI FROM TBLDENEMEKART WHERE KARTNO = 5")).toString(), QStringLiteral("Kalem"));
    // The log names the card by its KARTNO 41, although it was opened by KOD.
    EXPECT_EQ(LogRows(), QStringLiteral("1/2/41"));
}

TEST_F(BaseEditDialogTest, SaveAndNewSwitchesToANewCard)
{
    auto editor = Editor(edEdit, 5);
    const int result = Run(*editor, [](TDenemeKartEditor& e) {
        e.Type(QStringLiteral("ADI"), QStringLiteral("Kalem 2"));
        QTest::keyClick(&e, Qt::Key_F9);
        // An ASSERT in a lambda leaves just the lambda; the checks after Run still execute.
        ASSERT_TRUE(e.isVisible());
        EXPECT_EQ(e.EditType(), edAdd);
        // -1 stands for a card that has no stored key yet.
        EXPECT_EQ(e.IndexValue(), QVariant(-1));
        EXPECT_EQ(e.KartNo(), 42);
        EXPECT_EQ(e.Shown(QStringLiteral("KARTNO")).toInt(), 42);
        EXPECT_TRUE(e.Shown(QStringLiteral("ADI")).toString().isEmpty());
        // Card 5 had "Kırmızı" here, so an empty value proves that the user fields were cleared
        // for the new card.
        EXPECT_TRUE(e.UserField(QStringLiteral("RENK"))->Value().toString().isEmpty());
        e.Type(QStringLiteral("ADI"), QStringLiteral("Yeni kart"));
        QTest::keyClick(&e, Qt::Key_F2);
    });
    EXPECT_EQ(result, QDialog::Accepted);
    EXPECT_EQ(Value(QStringLiteral("SELECT ADI FROM TBLDENEMEKART WHERE KARTNO = 5")).toString(), QStringLiteral("Kalem 2"));
    EXPECT_EQ(Value(QStringLiteral("SELECT ADI FROM TBLDENEMEKART WHERE KARTNO = 42")).toString(), QStringLiteral("Yeni kart"));
    // One editor, two saves: the edit of card 5 first, then the add of card 42.
    EXPECT_EQ(LogRows(), QStringLiteral("1/2/5 1/1/42"));
    editor.reset();
    // Covers the number reserved when the editor switched to the new card.
    EXPECT_EQ(Count(QStringLiteral("IDRESERV")), 0);
}

// Nothing of a failed save stands; the editor stays open with the input for the next try.
TEST_F(BaseEditDialogTest, FailedSaveRollsBackAndKeepsTheInput)
{
    struct Case {
        const char* name;
        TEditType mode;
        QString adi;
        QString beden;
        QString remark;
        QString textStart;
        QString reason;
    };
    // The triggers refuse the first three cases. In "user field refused" the card row alone would
    // be accepted, so its unchanged name shows that card and values share one transaction. In
    // "check fails" the empty name is caught by CheckRecord.
    const Case cases[] = {
        {"insert refused", edAdd, "HATA", "", "Hata", "Kayıt Saklanamadı\r\n", "Kart reddedildi"},
        {"update refused", edEdit, "HATA", "XL", "Hata", "Kayıt Saklanamadı\r\n", "Kart reddedildi"},
        {"user field refused", edEdit, "Defter", "HATA", "Hata", "Kayıt Saklanamadı\r\n", "Değer reddedildi"},
        {"check fails", edEdit, "", "XL", "Hatalı Giriş", "Kart Adı boş olamaz.", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto editor = Editor(c.mode, c.mode == edAdd ? QVariant() : QVariant(5));
        // The presenter keeps the messages of earlier cases, so the count is compared with the one
        // before this run.
        const int shownBefore = int(presenter.Shown().size());
        const int result = Run(*editor, [&](TDenemeKartEditor& e) {
            e.Type(QStringLiteral("ADI"), c.adi);
            e.UserField(QStringLiteral("BEDEN"))->SetValue(c.beden);
            QTest::keyClick(&e, Qt::Key_F2);
            EXPECT_TRUE(e.isVisible());
            // Exactly one message per failed save; a second one would mean the error was reported
            // twice.
            ASSERT_EQ(int(presenter.Shown().size()), shownBefore + 1);
            EXPECT_EQ(presenter.Last().instruction, QStringLiteral("Hata"));
            EXPECT_EQ(presenter.Last().remark, c.remark);
            EXPECT_TRUE(presenter.Last().text.startsWith(c.textStart)) << presenter.Last().text.toStdString();
            EXPECT_TRUE(presenter.Last().text.contains(c.reason)) << presenter.Last().text.toStdString();
            // A transaction left open would swallow the next try.
            EXPECT_FALSE(Conn().InTransactionScope());
            // From here the database must look as SetUp left it: two cards, one user value and an
            // empty log.
            EXPECT_EQ(Value(QStringLiteral("SELECT ADI FROM TBLDENEMEKART WHERE KARTNO = 5")).toString(), QStringLiteral("Kalem"));
            EXPECT_EQ(Count(kCardTable), 2);
            EXPECT_EQ(UserValue(5, 1), QStringLiteral("Kırmızı"));
            EXPECT_EQ(Count(QStringLiteral("TBLKULLANICITANIMLIDEGERLER")), 1);
            EXPECT_EQ(LogRows(), QString());
            // The input is still on screen, including the value that was refused.
            EXPECT_EQ(e.Shown(QStringLiteral("ADI")).toString(), c.adi);
            EXPECT_EQ(e.UserField(QStringLiteral("BEDEN"))->Value().toString(), c.beden);
            // Corrected, the same editor saves.
            e.Type(QStringLiteral("ADI"), QStringLiteral("Düzeltildi"));
            e.UserField(QStringLiteral("BEDEN"))->SetValue(QStringLiteral("M"));
            QTest::keyClick(&e, Qt::Key_F2);
        });
        EXPECT_EQ(result, QDialog::Accepted);
        // The refused add keeps its reserved number, so the corrected card is still 42.
        const int kartNo = c.mode == edAdd ? 42 : 5;
        EXPECT_EQ(Value(QStringLiteral("SELECT ADI FROM TBLDENEMEKART WHERE KARTNO = %1").arg(kartNo)).toString(),
                  QStringLiteral("Düzeltildi"));
        // BEDEN is field number 2.
        EXPECT_EQ(UserValue(kartNo, 2), QStringLiteral("M"));
        // One log row, from the save that succeeded; the refused try adds none.
        EXPECT_EQ(LogRows(), QStringLiteral("1/%1/%2").arg(c.mode == edAdd ? 1 : 2).arg(kartNo));
        editor.reset();
        // Removes the new card and every user value except the "Kırmızı" of card 5, so the next
        // case starts from the same rows.
        Conn().Execute(QStringLiteral("DELETE FROM TBLDENEMEKART WHERE KARTNO = 42; DELETE FROM TBLLOG; "
                                      "UPDATE TBLDENEMEKART SET ADI = 'Kalem' WHERE KARTNO = 5; "
                                      "DELETE FROM TBLKULLANICITANIMLIDEGERLER WHERE NOT (KARTNO = 5 AND SIRANO = 1)"));
    }
}

TEST_F(BaseEditDialogTest, ShortcutsSaveOrCloseByMode)
{
    struct Case {
        const char* name;
        TEditType mode;
        Qt::Key key;
        int expectResult;
        bool expectSaved;
    };
    // Escape depends on the mode: it saves an edited card but cancels a viewed one. F2 leaves a
    // viewed card open.
    const Case cases[] = {
        {"F2 in edit saves", edEdit, Qt::Key_F2, QDialog::Accepted, true},
        {"Esc in edit saves", edEdit, Qt::Key_Escape, QDialog::Accepted, true},
        {"Esc in view cancels", edView, Qt::Key_Escape, QDialog::Rejected, false},
        {"F2 in view does nothing", edView, Qt::Key_F2, kStillOpen, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Conn().Execute(QStringLiteral("UPDATE TBLDENEMEKART SET ADI = 'Kalem' WHERE KARTNO = 5; DELETE FROM TBLLOG"));
        auto editor = Editor(c.mode, 5);
        const int result = Run(*editor, [&](TDenemeKartEditor& e) {
            if (c.mode == edEdit)
                e.Type(QStringLiteral("ADI"), QStringLiteral("Tuşla"));
            // The key goes to whichever widget has the focus inside the card grid, showing that
            // the shortcuts work from there; the editor itself is the fallback.
            e.card->setFocus();
            QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : &e, c.key);
        });
        EXPECT_EQ(result, c.expectResult);
        EXPECT_EQ(Value(QStringLiteral("SELECT ADI FROM TBLDENEMEKART WHERE KARTNO = 5")).toString(),
                  c.expectSaved ? QStringLiteral("Tuşla") : QStringLiteral("Kalem"));
        EXPECT_EQ(LogRows(), c.expectSaved ? QStringLiteral("1/2/5") : QString());
    }
}

TEST_F(BaseEditDialogTest, UserFieldsLoadAndSaveWithTheCard)
{
    auto editor = Editor(edEdit, 5);
    Run(*editor, [](TDenemeKartEditor& e) {
        ASSERT_TRUE(e.UserFieldsShown());
        EXPECT_TRUE(e.PageShown(QStringLiteral("Kullanıcı Tanımlı Alanlar")));
        ASSERT_EQ(e.userFields->Rows().size(), 2);
        EXPECT_EQ(e.UserField(QStringLiteral("RENK"))->Value().toString(), QStringLiteral("Kırmızı"));
        EXPECT_TRUE(e.UserField(QStringLiteral("BEDEN"))->Value().toString().isEmpty());
        // The trailing quote checks that user values are written correctly escaped.
        e.UserField(QStringLiteral("BEDEN"))->SetValue(QStringLiteral("L'"));
        QTest::keyClick(&e, Qt::Key_F2);
    });
    // Saving one field must not lose the other one, which was loaded but not changed.
    EXPECT_EQ(UserValue(5, 1), QStringLiteral("Kırmızı"));
    EXPECT_EQ(UserValue(5, 2), QStringLiteral("L'"));

    // The values of a new card are stored under the number it was given, 42, and the view below
    // reads them back.
    auto added = Editor(edAdd);
    Run(*added, [](TDenemeKartEditor& e) {
        e.Type(QStringLiteral("ADI"), QStringLiteral("Tişört"));
        e.UserField(QStringLiteral("RENK"))->SetValue(QStringLiteral("Mavi"));
        QTest::keyClick(&e, Qt::Key_F2);
    });
    EXPECT_EQ(UserValue(42, 1), QStringLiteral("Mavi"));

    auto viewed = Editor(edView, 42);
    Run(*viewed, [](TDenemeKartEditor& e) {
        EXPECT_EQ(e.UserField(QStringLiteral("RENK"))->Value().toString(), QStringLiteral("Mavi"));
        QTest::keyClick(&e, Qt::Key_Escape);
    });
}

// Attachments and user-table rows are written as soon as they are posted; a new card that
// is never saved takes them with it, a saved one keeps them.
TEST_F(BaseEditDialogTest, CancelledNewCardTakesItsAttachmentsWithIt)
{
    const QString file = pathInProgramFolder(QStringLiteral("fatura.txt"));
    {
        QFile out(file);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write("belge");
    }
    // Answers the file dialog that the load button opens by choosing the file prepared above.
    presenter.OnDialog(QStringLiteral("QFileDialog"), [&](QDialog& dialog) {
        static_cast<QFileDialog&>(dialog).selectFile(file);
        return int(QDialog::Accepted);
    });
    // Both conditions name card 42, the number each case is expected to get.
    const QString belgeCount = QStringLiteral("DONEMBELGELER.TBLEKLIBELGELER WHERE MODULID = 1 AND KARTNO = 42");
    const QString userRowCount = QStringLiteral("TBLDENEMEKARTUSERTABLE WHERE KARTNO = 42");
    struct Case {
        const char* name;
        bool save;
        int expectAttachments;
    };
    // The cancelled case runs first and must leave 42 free for the saved one.
    const Case cases[] = {{"cancelled", false, 0}, {"saved", true, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto editor = Editor(edAdd);
        const int result = Run(*editor, [&](TDenemeKartEditor& e) {
            ASSERT_EQ(e.KartNo(), 42);
            EXPECT_TRUE(e.PageShown(QStringLiteral("Ekli Belgeler")));
            EXPECT_TRUE(e.PageShown(QStringLiteral("Kullanıcı Tanımlı Tablolar")));
            // Leftovers of an earlier card 42 would show up here.
            EXPECT_TRUE(e.belgeQ->IsEmpty());
            auto* load = e.findChild<QToolButton*>(QStringLiteral("belgeAc"));
            ASSERT_NE(load, nullptr);
            load->click();
            EXPECT_EQ(e.belgeQ->FieldByName(QStringLiteral("DOSYAADI")).AsString(), QStringLiteral("fatura.txt"));
            e.userTableQ->Append();
            e.userTableQ->FieldByName(QStringLiteral("NOTLAR")).SetValue(QStringLiteral("not"));
            e.userTableQ->Post();
            // Both rows are in the database although the card itself is not saved yet.
            EXPECT_EQ(Count(belgeCount), 1);
            EXPECT_EQ(Count(userRowCount), 1);
            e.Type(QStringLiteral("ADI"), QStringLiteral("Ekli"));
            if (c.save)
                QTest::keyClick(&e, Qt::Key_F2);
            else
                e.cancelButton->click();
        });
        EXPECT_EQ(result, c.save ? int(QDialog::Accepted) : int(QDialog::Rejected));
        // Counted after the editor is destroyed, when the cleanup of an unsaved card must be
        // complete.
        editor.reset();
        EXPECT_EQ(Count(belgeCount), c.expectAttachments);
        EXPECT_EQ(Count(userRowCount), c.expectAttachments);
        EXPECT_EQ(Count(QStringLiteral("IDRESERV")), 0);
    }
}

TEST_F(BaseEditDialogTest, PictureIsStoredAsJpegAndTravelsWithACopy)
{
    const QString png = pathInProgramFolder(QStringLiteral("resim.png"));
    QImage source(40, 30, QImage::Format_ARGB32);
    source.fill(Qt::transparent);
    // The painter is a temporary and ends with this statement, so the image is no longer being
    // painted on when it is saved.
    QPainter(&source).fillRect(5, 5, 20, 10, Qt::red);
    ASSERT_TRUE(source.save(png, "PNG"));

    auto editor = Editor(edAdd);
    Run(*editor, [&](TDenemeKartEditor& e) {
        e.LoadPicture(png);
        EXPECT_TRUE(e.picture->HasPicture());
        // A picture this small keeps its size when fitted.
        EXPECT_EQ(e.picture->PictureSize(), QSize(40, 30));
        e.Type(QStringLiteral("ADI"), QStringLiteral("Resimli"));
        QTest::keyClick(&e, Qt::Key_F2);
    });
    const QByteArray stored = Value(QStringLiteral("SELECT RESIM FROM TBLDENEMEKART WHERE KARTNO = 42")).toByteArray();
    ASSERT_GT(stored.size(), 2);
    // FF D8 opens every JPEG stream, so the PNG was converted before it was stored.
    EXPECT_TRUE(stored.startsWith("\xFF\xD8"));

    auto copy = Editor(edCopy, 42);
    Run(*copy, [](TDenemeKartEditor& e) {
        EXPECT_TRUE(e.picture->HasPicture());
        QTest::keyClick(&e, Qt::Key_F2);
    });
    // The copy gets number 43, and its bytes equal the stored ones: copying does not encode the
    // picture again.
    EXPECT_EQ(Value(QStringLiteral("SELECT RESIM FROM TBLDENEMEKART WHERE KARTNO = 43")).toByteArray(), stored);

    // A file that does not exist brings a message and must not stop the card from being saved.
    auto bad = Editor(edEdit, 5);
    Run(*bad, [&](TDenemeKartEditor& e) {
        e.LoadPicture(pathInProgramFolder(QStringLiteral("resim.png.yok")));
        EXPECT_FALSE(e.picture->HasPicture());
        // Compares the first line of the message, the part before the first "\r".
        EXPECT_EQ(presenter.Last().text.section(u'\r', 0, 0), QStringLiteral("Resim dosyası okunamadı"));
        QTest::keyClick(&e, Qt::Key_F2);
    });
    // Null rather than empty bytes: the failed load never reached the field.
    EXPECT_TRUE(Value(QStringLiteral("SELECT RESIM FROM TBLDENEMEKART WHERE KARTNO = 5")).isNull());
}

TEST_F(BaseEditDialogTest, LoadOldRecordEditsThePickedCard)
{
    auto editor = Editor(edAdd);
    // Stands for the user picking card 41 from the list.
    editor->oldRecord = 41;
    Run(*editor, [](TDenemeKartEditor& e) {
        // F10 drops the new card that was begun and turns the same editor into an edit of card 41.
        QTest::keyClick(&e, Qt::Key_F10);
        EXPECT_EQ(e.EditType(), edEdit);
        EXPECT_EQ(e.IndexValue(), QVariant(41));
        EXPECT_EQ(e.KartNo(), 41);
        EXPECT_EQ(e.Shown(QStringLiteral("ADI")).toString(), QStringLiteral("Silgi"));
        e.Type(QStringLiteral("ADI"), QStringLiteral("Silgi 2"));
        QTest::keyClick(&e, Qt::Key_F2);
    });
    EXPECT_EQ(Value(QStringLiteral("SELECT ADI FROM TBLDENEMEKART WHERE KARTNO = 41")).toString(), QStringLiteral("Silgi 2"));
    // Still two cards, so the one begun in add mode was not stored.
    EXPECT_EQ(Count(kCardTable), 2);
    EXPECT_EQ(LogRows(), QStringLiteral("1/2/41"));
    editor.reset();
    // The number reserved for the abandoned new card must be released as well.
    EXPECT_EQ(Count(QStringLiteral("IDRESERV")), 0);
}

// Nested editors and a missing card: each editor has its own copy; a card that is gone
// is not edited as an empty row.
TEST_F(BaseEditDialogTest, EditorsKeepTheirOwnCopiesAndRefuseAMissingCard)
{
    auto first = Editor(edEdit, 5);
    Run(*first, [&](TDenemeKartEditor& e) {
        auto second = Editor(edEdit, 41);
        // Handlers are found by object name, so the inner editor needs one of its own while the
        // outer is still running.
        second->setObjectName(QStringLiteral("ikinciKartEditDialog"));
        // Escape saves in edit mode, so the inner card is written back with its name unchanged.
        Run(*second, [](TDenemeKartEditor& inner) { QTest::keyClick(&inner, Qt::Key_Escape); });
        second.reset();  // drops its own copy, not this one
        // The outer editor still shows its own card after the inner one has loaded, saved and
        // gone.
        EXPECT_EQ(e.Shown(QStringLiteral("ADI")).toString(), QStringLiteral("Kalem"));
        e.Type(QStringLiteral("ADI"), QStringLiteral("Kalem 3"));
        EXPECT_TRUE(e.SaveAndClose());
    });
    EXPECT_EQ(Value(QStringLiteral("SELECT ADI FROM TBLDENEMEKART WHERE KARTNO = 5")).toString(), QStringLiteral("Kalem 3"));
    EXPECT_EQ(Value(QStringLiteral("SELECT ADI FROM TBLDENEMEKART WHERE KARTNO = 41")).toString(), QStringLiteral("Silgi"));

    // No card has number 77; the load must fail with a message instead of offering empty fields.
    auto missing = Editor(edEdit, 77);
    const int result = Run(*missing, [&](TDenemeKartEditor& e) {
        EXPECT_EQ(e.EditType(), edUnknown);
        EXPECT_FALSE(e.okButton->isVisible());
        EXPECT_TRUE(presenter.Last().text.startsWith(QStringLiteral("Kayıt Yüklenemedi\r\n")));
        // With the mode unknown, F2 must neither save nor close, hence kStillOpen and an unchanged
        // card count.
        QTest::keyClick(&e, Qt::Key_F2);
    });
    EXPECT_EQ(result, kStillOpen);
    EXPECT_EQ(Count(kCardTable), 2);
}

TEST_F(BaseEditDialogTest, ShowLogOpensTheAuditLogOfAStoredCard)
{
    // Granted before the editors open, so that the log command is available in them.
    main->ActiveUser().RightList().AddRight(45, 1);
    QList<QPair<int, int>> shown;
    // Replaces the log window with a recorder of the module and card number it is asked for.
    MainHooks().showRecordLog = [&](int modul, int recordNo) { shown.append({modul, recordNo}); };
    struct Case {
        const char* name;
        TEditType mode;
        QVariant key;
        bool expectShown;
    };
    // A card being added has no stored record, so its log is not opened.
    const Case cases[] = {{"edit", edEdit, 5, true}, {"view", edView, 41, true}, {"add", edAdd, QVariant(), false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        shown.clear();
        auto editor = Editor(c.mode, c.key);
        Run(*editor, [](TDenemeKartEditor& e) {
            QTest::keyClick(&e, Qt::Key_L, Qt::ControlModifier);
            e.cancelButton->click();
        });
        // Edit gives {1, 5} and view gives {1, 41}; for add the empty list is compared instead.
        const QList<QPair<int, int>> expected = {{kModul, c.key.toInt()}};
        EXPECT_EQ(shown, c.expectShown ? expected : decltype(expected)());
    }
    // The hook outlives this test but captures the local list by reference, so it has to be
    // cleared here.
    MainHooks().showRecordLog = nullptr;
}

TEST_F(BaseEditDialogTest, ScreenshotOfTheEditorInEditMode)
{
    auto editor = Editor(edEdit, 5);
    Run(*editor, [](TDenemeKartEditor& e) {
        e.UserField(QStringLiteral("BEDEN"))->SetValue(QStringLiteral("XL"));
        // An empty result means that no picture was saved.
        EXPECT_FALSE(SaveScreenshot(e, QStringLiteral("card-editor-edit")).isEmpty());
        // Closes the editor, which in edit mode also saves the card.
        QTest::keyClick(&e, Qt::Key_Escape);
    });
}

}  // namespace
