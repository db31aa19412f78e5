/*
 * Exercises the card for a customer visit and the list of stored visits, from the buttons down to
 * the rows in Ziyaret, LOG and ROOT. A customer has two keys here: the route row in Musteri and
 * the full-list row in TumMusteriler, linked by DBIND; the card offers the first and stores the
 * second. Nested dialogs are answered by scripts queued in sink before the click that opens them.
 * The clock is fixed for the whole fixture, and the database rows set up here are what the
 * expected IDs rely on.
 */
#include "testsupport/datafilefixture.h"

#include "handheld/core/listekontrol.h"
#include "handheld/core/menucommands.h"
#include "handheld/core/ziyaret.h"
#include "platform/text/clock.h"
#include "testsupport/screenshot.h"

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

using namespace zd;

namespace {

// Three route customers, two of them with one title, each with its full-list row.
class ZiyaretTest : public DataFileFixture {
protected:
    void SetUp() override
    {
        DataFileFixture::SetUp();
        // New visits take their date and time stamp from this clock, so it has to be fixed before
        // a dialog is created.
        Clock::SetFixed(QDateTime(QDate(2014, 3, 7), QTime(9, 5, 3)));
        // The second and third customers share a title, so a lookup by title can't tell 802 from
        // 803.
        const struct {
            int id;
            const char* dbind;
            const char* unvan;
        } musteriler[] = {{1, "801", "Yıldız Market"}, {2, "802", "Kardeşler Gıda"}, {3, "803", "Kardeşler Gıda"}};
        for (const auto& m : musteriler) {
            ExecLocalSQL(QStringLiteral("Insert Into Musteri (ID, DBIND, FirmaKodu, Unvani) Values (?, ?, ?, ?)"),
                         {m.id, QString::fromUtf8(m.dbind), QStringLiteral("K%1").arg(m.id), QString::fromUtf8(m.unvan)});
            // The full-list ID is the route ID plus 10 under the same DBIND, so DBIND 803 is 3 in
            // one table and 13 in the other. Storing the wrong kind of key shows at once.
            ExecLocalSQL(QStringLiteral("Insert Into TumMusteriler (ID, DBIND, Unvani) Values (?, ?, ?)"),
                         {m.id + 10, QString::fromUtf8(m.dbind), QString::fromUtf8(m.unvan)});
        }
    }
    void TearDown() override
    {
        // The fixed moment is dropped here, or it would carry over to tests outside this fixture.
        Clock::SetFixed(QDateTime());
        DataFileFixture::TearDown();
    }

    // musteriId is the full-list ID, such as 13, not the route ID. tarih is the stored text with
    // dashes, and a sendServer of 1 marks a visit as already sent.
    static void InsertZiyaret(int musteriId, const QString& konu, const QString& sonuc, const QString& tarih,
                              const QString& aciklama = {}, int sendServer = 0)
    {
        ExecLocalSQL(QStringLiteral("Insert Into Ziyaret (MusteriID, Konu, Sonuc, Tarih, Aciklama, SendServer) "
                                    "Values (?, ?, ?, ?, ?, ?)"),
                     {musteriId, konu, sonuc, tarih, aciklama, sendServer});
    }

    static QStringList Items(const QComboBox& combo)
    {
        QStringList texts;
        for (int i = 0; i < combo.count(); ++i)
            texts.append(combo.itemText(i));
        return texts;
    }

    static QComboBox& Combo(CHandheldDialog& dialog, int id) { return *dialog.Control<QComboBox>(id); }
    static QPushButton& Button(CHandheldDialog& dialog, int id) { return *dialog.Control<QPushButton>(id); }

    static QString Text(const QString& sql)
    {
        CLocalQuery query = LocalDatabase().ExecQuery(sql);
        // No row, a NULL and a text give three different results. This matters for the joined
        // columns used below: in SQL one NULL makes the whole || expression NULL, which then reads
        // as "<null>".
        return query.Eof() ? QStringLiteral("<none>") : query.IsNull(0) ? QStringLiteral("<null>") : query.GetText(0);
    }

    static QStringList LastLog()
    {
        // Newest first, and only the first row is read; without log entries the list is empty, so
        // a comparison fails cleanly.
        CLocalQuery q = LocalDatabase().ExecQuery(QStringLiteral("Select Modul, Islem, Aciklama From LOG Order By ID Desc"));
        return q.Eof() ? QStringList() : QStringList{q.GetText(0), q.GetText(1), q.GetText(2)};
    }

    // A new visit of the customer entry that holds that DBIND.
    void SaveNew(CZiyaretDialog& dialog, const QString& dbind, const QString& konu)
    {
        dialog.show();
        QComboBox& musteri = Combo(dialog, CZiyaretDialog::kIdMusteri);
        // The entry is found by the DBIND kept as its data, because two entries show the same
        // title.
        musteri.setCurrentIndex(musteri.findData(dbind));
        QComboBox& konuCombo = Combo(dialog, CZiyaretDialog::kIdKonu);
        konuCombo.setCurrentIndex(konuCombo.findText(konu));
        // The first result in the sorted list, "Adres Bilgileri Alındı", which the stored row is
        // compared with later.
        Combo(dialog, CZiyaretDialog::kIdSonuc).setCurrentIndex(0);
        dialog.Control<QPlainTextEdit>(CZiyaretDialog::kIdNotlar)->setPlainText(QStringLiteral("Raf düzenlendi"));
        QTest::mouseClick(&Button(dialog, CHandheldDialog::kIdOk), Qt::LeftButton);
    }
};

TEST_F(ZiyaretTest, ANewVisitOffersTheStoredTextsOnceWithTheFixedOnes)
{
    // One subject is stored twice and one result is empty. The first must appear once among the
    // choices and the second not at all.
    InsertZiyaret(11, QStringLiteral("Fiyat Görüşmesi"), QStringLiteral("Olumlu"), QStringLiteral("01-03-2014"));
    InsertZiyaret(12, QStringLiteral("Fiyat Görüşmesi"), QStringLiteral("Satış Yapıldı"), QStringLiteral("02-03-2014"));
    InsertZiyaret(12, QStringLiteral("Tanışma"), QString(), QStringLiteral("02-03-2014"));
    CZiyaretDialog dialog;
    dialog.show();
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Müşteri Ziyareti"));
    // The order follows the Turkish alphabet: "İade Faturası" stands between F and S, where
    // sorting by character code would put İ behind all the plain letters.
    EXPECT_EQ(Items(Combo(dialog, CZiyaretDialog::kIdKonu)),
              (QStringList{"Diğer", "Fiyat Görüşmesi", "İade Faturası", "Satış Faturası", "Sipariş", "Stok Giriş Faturası",
                           "Tahsilat", "Tanışma"}));
    EXPECT_EQ(Items(Combo(dialog, CZiyaretDialog::kIdSonuc)),
              (QStringList{"Adres Bilgileri Alındı", "Adres Yanlış", "Adreste Bulunamadı", "Diğer", "İşlem Ertelendi",
                           "İşlem Yapıldı", "Olumlu", "Satış Yapıldı", "Sipariş Alındı", "Tahsilat Yapıldı"}));
    // Subject and result start without a choice, while the customer starts at the first entry and
    // the date at the fixed today.
    EXPECT_EQ(Combo(dialog, CZiyaretDialog::kIdKonu).currentIndex(), -1);
    EXPECT_EQ(Combo(dialog, CZiyaretDialog::kIdSonuc).currentIndex(), -1);
    EXPECT_EQ(Items(Combo(dialog, CZiyaretDialog::kIdMusteri)),
              (QStringList{"Kardeşler Gıda", "Kardeşler Gıda", "Yıldız Market"}));
    EXPECT_EQ(Combo(dialog, CZiyaretDialog::kIdMusteri).currentIndex(), 0);
    EXPECT_TRUE(Combo(dialog, CZiyaretDialog::kIdMusteri).isEnabled());
    // The card shows the date with dashes, not in the dotted form of HandheldDateText.
    EXPECT_EQ(dialog.Control<QDateEdit>(CZiyaretDialog::kIdTarih)->text(), QStringLiteral("07-03-2014"));
    EXPECT_TRUE(Button(dialog, CHandheldDialog::kIdOk).isVisible());
}

TEST_F(ZiyaretTest, EachRouteCustomerOfOneTitleGetsItsOwnFullListRow)
{
    for (const auto& [dbind, expected] : {std::pair{"803", 13}, std::pair{"802", 12}, std::pair{"801", 11}}) {
        CZiyaretDialog dialog;
        SaveNew(dialog, QString::fromLatin1(dbind), QStringLiteral("Tahsilat"));
        EXPECT_EQ(dialog.result(), QDialog::Accepted) << dbind;
        // Count returns the first column of the first row, so here it reads the customer ID of the
        // newest visit instead of counting.
        EXPECT_EQ(Count(QStringLiteral("Select MusteriID From Ziyaret Order By ID Desc")), expected) << dbind;
    }
    // The last round saved customer 801, and its visit is the one examined from here on.
    const QString id = Text(QStringLiteral("Select Max(ID) From Ziyaret"));
    // Two date forms meet in one row: the visit's day with dashes, and the moment of saving with
    // dots and the time.
    EXPECT_EQ(Text(QStringLiteral("Select Konu || '|' || Sonuc || '|' || Tarih || '|' || Aciklama || '|' || IslemZamani "
                                  "From Ziyaret Where ID = ") + id),
              QStringLiteral("Tahsilat|Adres Bilgileri Alındı|07-03-2014|Raf düzenlendi|07.03.2014 09:05:03"));
    EXPECT_EQ(LastLog(), (QStringList{"Ziyaret", "Ekleme", id}));
    // These visits were entered outside a route, with Yazilacak left alone, so no route row may
    // appear.
    EXPECT_EQ(Count(QStringLiteral("Select Count(*) From ROOT")), 0) << "the route record was not pending";
}

TEST_F(ZiyaretTest, APendingRouteRecordFixesTheCustomerAndWritesItsRouteRow)
{
    CZiyaretDialog dialog;
    // Root() is filled before show(), so the card opens with this customer already chosen. CariID
    // is the route ID 3, which the combo shows as DBIND 803.
    dialog.Root().CariID = 3;
    dialog.Root().Unvani = QStringLiteral("Kardeşler Gıda");
    dialog.Root().KM = 42;
    dialog.Root().Yazilacak = true;
    dialog.show();
    QComboBox& musteri = Combo(dialog, CZiyaretDialog::kIdMusteri);
    EXPECT_EQ(musteri.currentData().toString(), QStringLiteral("803"));
    EXPECT_FALSE(musteri.isEnabled());
    // The search would be a second way to change the customer, so it is locked together with the
    // combo.
    EXPECT_FALSE(Button(dialog, CZiyaretDialog::kIdMusteriBul).isEnabled());
    QTest::mouseClick(&Button(dialog, CHandheldDialog::kIdOk), Qt::LeftButton);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    // The visit holds the full-list ID 13, while the ROOT row below keeps the route ID 3; the
    // distance 42 goes into both. Coalesce is needed because no subject was chosen, and a NULL
    // would blank out the whole result.
    EXPECT_EQ(Text(QStringLiteral("Select MusteriID || '|' || KM || '|' || Coalesce(Konu, '') From Ziyaret")),
              QStringLiteral("13|42|"));
    EXPECT_EQ(Text(QStringLiteral("Select CariID || '|' || Islem || '|' || IslemID || '|' || KM From ROOT")),
              QStringLiteral("3|Ziyaret|1|42"));
}

TEST_F(ZiyaretTest, AFailedSaveLeavesNoVisitNoLogAndNoRouteRow)
{
    // The route row is refused, so the save fails with the visit and its log entry already part of
    // it. Both counts below must be 0, which takes one transaction around all the writes.
    ExecLocalSQL(QStringLiteral("Create Trigger NoRoot Before Insert On ROOT Begin Select Raise(Abort, 'disk dolu'); End"));
    CZiyaretDialog dialog;
    dialog.Root().CariID = 1;
    // Without the pending mark ROOT is not written, the trigger would not fire and the save would
    // succeed.
    dialog.Root().Yazilacak = true;
    SaveNew(dialog, QStringLiteral("801"), QStringLiteral("Sipariş"));
    EXPECT_TRUE(dialog.isVisible()) << "the visit stays on screen";
    EXPECT_EQ(Count(QStringLiteral("Select Count(*) From Ziyaret")), 0);
    EXPECT_EQ(Count(QStringLiteral("Select Count(*) From LOG")), 0);
    ASSERT_FALSE(sink.messages.isEmpty());
    // The last message is taken because the database's own error may be shown before it.
    EXPECT_EQ(sink.messages.last().text, QStringLiteral("Ziyaret kaydedilemedi. Hiçbir değişiklik yazılmadı."));
}

TEST_F(ZiyaretTest, TheSearchChoosesTheCustomerByItsKey)
{
    // The click that opens the search returns only after the search has closed, so its answers
    // have to be queued beforehand.
    sink.dialogScripts.append([](QDialog& search) {
        EXPECT_EQ(search.objectName(), QStringLiteral("10008"));
        auto* unvan = search.findChild<QLineEdit*>(QStringLiteral("10088"));
        unvan->setText(QStringLiteral("Kardeş"));
        QTest::mouseClick(search.findChild<QPushButton*>(QStringLiteral("10091")), Qt::LeftButton);
        auto* liste = search.findChild<CListeKontrol*>(QStringLiteral("10285"));
        // Both customers titled "Kardeşler Gıda" match the typed beginning, so the row is picked
        // by its code K3 in column 0.
        EXPECT_EQ(liste->GetItemCount(), 2);
        for (int row = 0; row < liste->GetItemCount(); ++row) {
            if (liste->GetItemText(row, 0) == QStringLiteral("K3"))
                liste->SetRowStates(row, kRowSelected);
        }
        QTest::mouseClick(search.findChild<QPushButton*>(QStringLiteral("1")), Qt::LeftButton);
        return search.result();
    });
    CZiyaretDialog dialog;
    dialog.show();
    QTest::mouseClick(&Button(dialog, CZiyaretDialog::kIdMusteriBul), Qt::LeftButton);
    // The title would be the same for 802 and 803; the DBIND proves that the chosen row came
    // through.
    EXPECT_EQ(Combo(dialog, CZiyaretDialog::kIdMusteri).currentData().toString(), QStringLiteral("803"));
}

class ZiyaretlerTest : public ZiyaretTest {
protected:
    void SetUp() override
    {
        ZiyaretTest::SetUp();
        // The order of these inserts gives the visits the IDs 1 to 4, and the tests below address
        // B as 2 and C as 4. Customer 99 exists in no table, and C is the visit already sent.
        InsertZiyaret(11, QStringLiteral("A"), QStringLiteral("Satış Yapıldı"), QStringLiteral("03-03-2014"));
        InsertZiyaret(13, QStringLiteral("B"), QStringLiteral("Sipariş Alındı"), QStringLiteral("05-03-2014"),
                      QStringLiteral("Yeni raf istendi"));
        InsertZiyaret(99, QStringLiteral("Kayıp"), QString(), QStringLiteral("05-03-2014"));
        InsertZiyaret(12, QStringLiteral("C"), QStringLiteral("Diğer"), QStringLiteral("06-03-2014"), {}, 1);
    }

    static QStringList Konular(const CListeKontrol& liste)
    {
        QStringList texts;
        // Column 2 holds the subject, which is unique among these visits and so serves as their
        // name.
        for (int row = 0; row < liste.GetItemCount(); ++row)
            texts.append(liste.GetItemText(row, 2));
        return texts;
    }
    static void Select(CListeKontrol& liste, const QString& konu)
    {
        // Earlier selections are cleared first, so the buttons act on the named visit alone.
        liste.SetRowStatesAll(kRowAny, kRowNotSelected);
        for (int row = 0; row < liste.GetItemCount(); ++row) {
            if (liste.GetItemText(row, 2) == konu)
                liste.SetRowStates(row, kRowSelected);
        }
    }
};

TEST_F(ZiyaretlerTest, TheListShowsTheLastVisitFirstAndOnlyKnownCustomers)
{
    CZiyaretlerDialog dialog;
    dialog.show();
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Müşteri Ziyaretleri"));
    CListeKontrol& liste = *dialog.Liste();
    // The dates run 06, 05 and 03 March. "Kayıp" is left out because its customer is unknown,
    // though its row stays in the table.
    EXPECT_EQ(Konular(liste), (QStringList{"C", "B", "A"}));
    EXPECT_EQ(liste.GetItemText(1, 0), QStringLiteral("05-03-2014"));
    EXPECT_EQ(liste.GetItemText(1, 1), QStringLiteral("Kardeşler Gıda"));
    EXPECT_EQ(liste.GetItemText(1, 3), QStringLiteral("Sipariş Alındı"));
    EXPECT_EQ(liste.Store().ColumnAt(3).caption, QStringLiteral("Sonuç"));
    QApplication::setActiveWindow(&dialog);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    EXPECT_EQ(dialog.size(), QSize(240, 320));
    Select(liste, QStringLiteral("B"));
    EXPECT_FALSE(SaveScreenshot(dialog, QStringLiteral("musteri-ziyaretleri-10027")).isEmpty());
}

TEST_F(ZiyaretlerTest, SilAsksOnceAndOnlyOkDeletes)
{
    CZiyaretlerDialog dialog;
    dialog.show();
    Select(*dialog.Liste(), QStringLiteral("B"));
    sink.answers = {CMessageAnswer::Cancel};
    QTest::mouseClick(&Button(dialog, CZiyaretlerDialog::kIdSil), Qt::LeftButton);
    ASSERT_EQ(sink.messages.size(), 1);
    EXPECT_EQ(sink.messages[0].text, QStringLiteral("Dikkat bu Ziyaret silinecektir.\r\nEmin misiniz?"));
    EXPECT_EQ(sink.messages[0].caption, QStringLiteral("Danışma"));
    EXPECT_EQ(sink.messages[0].buttons, CMessageButtons::OkCancel);
    // The question alone must change nothing: all four visits are still stored, the hidden one
    // included.
    EXPECT_EQ(Count(QStringLiteral("Select Count(*) From Ziyaret")), 4);

    sink.answers = {CMessageAnswer::Ok};
    QTest::mouseClick(&Button(dialog, CZiyaretlerDialog::kIdSil), Qt::LeftButton);
    EXPECT_EQ(sink.messages.size(), 2);
    EXPECT_EQ(Count(QStringLiteral("Select Count(*) From Ziyaret Where Konu = 'B'")), 0);
    EXPECT_EQ(Konular(*dialog.Liste()), (QStringList{"C", "A"}));
    // The log keeps the ID of the deleted visit, 2, although that row no longer exists.
    EXPECT_EQ(LastLog(), (QStringList{"Ziyaret", "Silme", "2"}));

    // A visit sent online is deleted like any other.
    Select(*dialog.Liste(), QStringLiteral("C"));
    QTest::mouseClick(&Button(dialog, CZiyaretlerDialog::kIdSil), Qt::LeftButton);
    EXPECT_EQ(Konular(*dialog.Liste()), QStringList{"A"});
}

TEST_F(ZiyaretlerTest, DetayShowsTheVisitsOwnDataDisabled)
{
    CZiyaretlerDialog dialog;
    dialog.show();
    Select(*dialog.Liste(), QStringLiteral("B"));
    // The checks inside the script don't run if no dialog opens; this flag turns that case into a
    // failure.
    bool shown = false;
    sink.dialogScripts.append([&](QDialog& opened) {
        // The cast is unchecked and relies on the list's buttons opening a CZiyaretDialog.
        auto& visit = static_cast<CZiyaretDialog&>(opened);
        shown = true;
        EXPECT_EQ(visit.Mod(), CZiyaretDialog::kModGoster);
        // The way back through the keys: the stored full-list ID 13 leads to DBIND 803, and not to
        // 802 with the same title.
        EXPECT_EQ(Combo(visit, CZiyaretDialog::kIdMusteri).currentData().toString(), QStringLiteral("803"));
        EXPECT_EQ(Combo(visit, CZiyaretDialog::kIdKonu).currentText(), QStringLiteral("B"));
        EXPECT_EQ(Combo(visit, CZiyaretDialog::kIdSonuc).currentText(), QStringLiteral("Sipariş Alındı"));
        EXPECT_EQ(visit.Control<QDateEdit>(CZiyaretDialog::kIdTarih)->text(), QStringLiteral("05-03-2014"));
        EXPECT_EQ(visit.Control<QPlainTextEdit>(CZiyaretDialog::kIdNotlar)->toPlainText(), QStringLiteral("Yeni raf istendi"));
        for (int id : {CZiyaretDialog::kIdMusteri, CZiyaretDialog::kIdMusteriBul, CZiyaretDialog::kIdTarih,
                       CZiyaretDialog::kIdKonu, CZiyaretDialog::kIdSonuc, CZiyaretDialog::kIdNotlar})
            EXPECT_FALSE(visit.Control<QWidget>(id)->isEnabled()) << id;
        // With nothing to save, OK is hidden and the remaining button reads "Kapat" instead of
        // "İptal".
        EXPECT_FALSE(Button(visit, CHandheldDialog::kIdOk).isVisible());
        EXPECT_EQ(Button(visit, CHandheldDialog::kIdCancel).text(), QStringLiteral("Kapat"));
        return int(QDialog::Rejected);
    });
    QTest::mouseClick(&Button(dialog, CZiyaretlerDialog::kIdDetay), Qt::LeftButton);
    EXPECT_TRUE(shown);
    EXPECT_EQ(sink.dialogs, QStringList{QStringLiteral("10026")});

    // Without a selection nothing opens.
    dialog.Liste()->SetRowStatesAll(kRowAny, kRowNotSelected);
    QTest::mouseClick(&Button(dialog, CZiyaretlerDialog::kIdDetay), Qt::LeftButton);
    // The count stays at the one dialog opened before, so a click without a selection is ignored.
    EXPECT_EQ(sink.dialogs.size(), 1);
}

TEST_F(ZiyaretlerTest, DuzeltChangesTheStoredVisitAndLeavesASentOneAsItIs)
{
    CZiyaretlerDialog dialog;
    dialog.show();
    Select(*dialog.Liste(), QStringLiteral("B"));
    sink.dialogScripts.append([&](QDialog& opened) {
        auto& visit = static_cast<CZiyaretDialog&>(opened);
        EXPECT_EQ(visit.Mod(), CZiyaretDialog::kModDuzelt);
        // A correction can change the subject, result, date and notes, but not whose visit it was.
        EXPECT_FALSE(Combo(visit, CZiyaretDialog::kIdMusteri).isEnabled());
        EXPECT_FALSE(Button(visit, CZiyaretDialog::kIdMusteriBul).isEnabled());
        EXPECT_TRUE(Combo(visit, CZiyaretDialog::kIdKonu).isEnabled());
        EXPECT_TRUE(Button(visit, CHandheldDialog::kIdOk).isVisible());
        EXPECT_EQ(Button(visit, CHandheldDialog::kIdCancel).text(), QStringLiteral("İptal"));
        QComboBox& konu = Combo(visit, CZiyaretDialog::kIdKonu);
        konu.setCurrentIndex(konu.findText(QStringLiteral("Tanışma")));
        visit.Control<QDateEdit>(CZiyaretDialog::kIdTarih)->setDate(QDate(2014, 3, 6));
        QTest::mouseClick(&Button(visit, CHandheldDialog::kIdOk), Qt::LeftButton);
        return visit.result();
    });
    QTest::mouseClick(&Button(dialog, CZiyaretlerDialog::kIdDuzelt), Qt::LeftButton);
    // Still four rows: the correction updates the stored visit instead of adding another one.
    EXPECT_EQ(Count(QStringLiteral("Select Count(*) From Ziyaret")), 4);
    // The untouched customer and notes must come through the save unchanged beside the new subject
    // and date.
    EXPECT_EQ(Text(QStringLiteral("Select Konu || '|' || Tarih || '|' || MusteriID || '|' || Aciklama From Ziyaret Where ID = 2")),
              QStringLiteral("Tanışma|06-03-2014|13|Yeni raf istendi"));
    EXPECT_EQ(LastLog(), (QStringList{"Ziyaret", "Düzeltme", "2"}));
    EXPECT_EQ(Konular(*dialog.Liste()), (QStringList{"C", "Tanışma", "A"}));

    Select(*dialog.Liste(), QStringLiteral("C"));
    sink.dialogScripts.append([&](QDialog& opened) {
        auto& visit = static_cast<CZiyaretDialog&>(opened);
        // The same button opens a sent visit for viewing only; the card's mode depends on the row,
        // not just on the button.
        EXPECT_EQ(visit.Mod(), CZiyaretDialog::kModGoster) << "sent online";
        EXPECT_FALSE(Button(visit, CHandheldDialog::kIdOk).isVisible());
        EXPECT_FALSE(Combo(visit, CZiyaretDialog::kIdKonu).isEnabled());
        // accept() is called directly because OK is hidden. Even then a card in viewing mode must
        // write nothing, neither to the visit nor to the log.
        visit.accept();
        return int(QDialog::Rejected);
    });
    QTest::mouseClick(&Button(dialog, CZiyaretlerDialog::kIdDuzelt), Qt::LeftButton);
    EXPECT_EQ(Text(QStringLiteral("Select Konu From Ziyaret Where ID = 4")), QStringLiteral("C"));
    // The single entry is the one from the correction of B above.
    EXPECT_EQ(Count(QStringLiteral("Select Count(*) From LOG")), 1);
}

TEST_F(ZiyaretTest, TheMenuOpensANewVisitAndTheList)
{
    // The command table is shared by the whole process, so a copy is kept and put back at the end;
    // otherwise the commands registered here would remain for later tests.
    const QHash<int, CMenuCommand> saved = MenuCommands();
    RegisterCoreMenuCommands();
    for (int command : {CZiyaretDialog::kMenuCommand, CZiyaretlerDialog::kMenuCommand})
        EXPECT_TRUE(RunMenuCommand(command, nullptr)) << command;
    // The recorded names prove that each command opened its own dialog, in the order of the loop.
    EXPECT_EQ(sink.dialogs, (QStringList{"10026", "10027"}));
    MenuCommands() = saved;
}

TEST_F(ZiyaretTest, ScreenshotOfANewVisit)
{
    CZiyaretDialog dialog;
    dialog.show();
    QApplication::setActiveWindow(&dialog);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    EXPECT_EQ(dialog.size(), QSize(240, 320));
    EXPECT_FALSE(SaveScreenshot(dialog, QStringLiteral("musteri-ziyareti-10026")).isEmpty());
}

} // namespace
