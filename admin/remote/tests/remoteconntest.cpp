/*
 * Drives the remote connection dialog as a user would and compares the screen with what
 * TBLREMOTEDATA then holds. Stored() reads the table through mainConn, so values merely pending in
 * the dialog's query do not count as saved. Staff tests swap the server for a local SQLite file
 * through the connection factory, while the refused test uses the real connection against a closed
 * port. The last tests cover the ribbon commands and the connection text built from
 * RemoteSettings.
 */
#include "admin/remote/remoteconn.h"
#include "admin/remote/tests/remotefixture.h"
#include "framework/core/passwordprotector.h"
#include "platform/ui/dbcontrols.h"
#include "testsupport/screenshot.h"

#include <QAction>
#include <QPushButton>
#include <QTcpServer>

using namespace zd;

namespace {

// The member order matters, because Stored() fills the struct by position. Port and person stay
// QVariant, so an unset column is not turned into a number here.
struct StoredRecord {
    int rows = 0;
    QString server, user, password, database;
    QVariant port, personel;
};

class RemoteConnTest : public RemoteDialogTest {
protected:
    // The factory is shared by the process and captures this fixture, so it is cleared before the
    // fixture goes; a later test would otherwise call into a destroyed object.
    void TearDown() override
    {
        SetRemoteConnectionFactory({});
        RemoteDialogTest::TearDown();
    }

    TremoteConnFrm& OpenRecord() { return Open<TremoteConnFrm>(kRemoteConnClass); }

    // Returns the row with the lowest ID together with the count of rows. With an empty table,
    // rows is 0 and the other members stay empty.
    StoredRecord Stored()
    {
        const ResultSet result = mainConn.Fetch(
            "Select SERVERIP, SERVERPORT, USERNAME, PASSWORD, DBNAME, PERSONELID from TBLREMOTEDATA order by ID");
        StoredRecord record;
        record.rows = int(result.rows.size());
        if (!result.rows.empty()) {
            const QVariantList& row = result.rows.front();
            // Port and person are columns 1 and 5 of the query but come last in the struct.
            record = {record.rows, row[0].toString(), row[2].toString(), row[3].toString(), row[4].toString(),
                      row[1], row[5]};
        }
        return record;
    }

    // A remote staff table in a local database, served by the seam in place of the server.
    void ServeStaffFixture()
    {
        const QString file = pathInProgramFolder("remote.sdb");
        Connection fixture;
        fixture.Settings().driver = DbDriver::SQLite;
        fixture.Settings().database = file;
        fixture.Execute("CREATE TABLE TBLPERSONEL(KARTNO INTEGER PRIMARY KEY, AD TEXT, SOYAD TEXT)");
        // The keys 7 and 9 differ from the list positions 0 and 1, so storing a position instead
        // of a KARTNO would be noticed.
        fixture.Execute("INSERT INTO TBLPERSONEL VALUES(7, 'Ayşe', 'Işık'), (9, 'Mehmet', 'Çelik')");
        // Keeps the settings the dialog asked for, so a test can check them, then returns an
        // unopened connection to the local file. The file path is captured by value because the
        // factory outlives this function.
        SetRemoteConnectionFactory([this, file](const ConnectionSettings& settings) {
            asked = settings;
            auto connection = std::make_unique<Connection>();
            connection->Settings().driver = DbDriver::SQLite;
            connection->Settings().database = file;
            return connection;
        });
    }

    static void Fill(TremoteConnFrm& frm, const QString& server, const QString& port, const QString& password)
    {
        Type(frm.serverIpEdit, server);
        Type(frm.serverPortEdit, port);
        Type(frm.userNameEdit, "sa");
        Type(frm.passwordEdit, password);
        Type(frm.dbNameEdit, "ZANDREL_2026");
    }

    ConnectionSettings asked;
};

// With no row in the table the dialog starts in insert state, and OK must produce exactly one row.
TEST_F(RemoteConnTest, AnEmptyTableGetsTheNewRowAtOkAndThePasswordIsStoredProtected)
{
    TremoteConnFrm& frm = OpenRecord();
    EXPECT_EQ(frm.windowTitle(), QStringLiteral("Uzak Bağlantı"));
    EXPECT_EQ(frm.HeaderImageIndex(), 13);
    EXPECT_EQ(frm.zdRemoteQ.State(), dsInsert);
    Fill(frm, "10.0.0.5", "1433", "Gizli Şifre");
    frm.cmdOK->trigger();

    EXPECT_EQ(frm.result(), QDialog::Accepted);
    const StoredRecord stored = Stored();
    ASSERT_EQ(stored.rows, 1);
    EXPECT_EQ(stored.server, "10.0.0.5");
    EXPECT_EQ(stored.port.toInt(), 1433);
    EXPECT_EQ(stored.user, "sa");
    EXPECT_EQ(stored.database, "ZANDREL_2026");
    EXPECT_NE(stored.password, QStringLiteral("Gizli Şifre"));
    EXPECT_TRUE(IsProtectedPassword(stored.password));
    // The stored text is recovered before comparing, so the test does not depend on the form the
    // protected value takes.
    EXPECT_EQ(RecoverPassword(stored.password).value_or(QString()), QStringLiteral("Gizli Şifre"));
}

// Only the database name is typed, yet the plain password "eski" must come back protected. This
// covers the branch of StorePassword where the box is unchanged but the stored value is plain.
TEST_F(RemoteConnTest, AFilledTableIsEditedOnItsFirstRowAndAnOlderPlainPasswordIsProtectedAtOk)
{
    mainConn.Execute("INSERT INTO TBLREMOTEDATA(SERVERIP, SERVERPORT, USERNAME, PASSWORD, DBNAME, PERSONELID) "
                     "VALUES('192.168.1.2', 1500, 'satis', 'eski', 'ESKIDB', 3)");
    TremoteConnFrm& frm = OpenRecord();
    EXPECT_EQ(frm.zdRemoteQ.State(), dsBrowse);
    EXPECT_EQ(frm.serverIpEdit->text(), "192.168.1.2");
    EXPECT_EQ(frm.serverPortEdit->text(), "1500");
    EXPECT_EQ(frm.passwordEdit->text(), "eski");
    EXPECT_EQ(frm.passwordEdit->echoMode(), QLineEdit::Password);
    Type(frm.dbNameEdit, "YENIDB");
    frm.cmdOK->trigger();

    const StoredRecord stored = Stored();
    ASSERT_EQ(stored.rows, 1);
    EXPECT_EQ(stored.database, "YENIDB");
    EXPECT_EQ(stored.server, "192.168.1.2");
    // The person survives although the staff list was never loaded and the combo could not show
    // the name.
    EXPECT_EQ(stored.personel.toInt(), 3);
    EXPECT_TRUE(IsProtectedPassword(stored.password));
    EXPECT_EQ(RecoverPassword(stored.password).value_or(QString()), "eski");
}

// Covers both starting states: an existing row keeps its old values, and a row appended to an
// empty table is never written.
TEST_F(RemoteConnTest, CancelStoresNothing)
{
    mainConn.Execute("INSERT INTO TBLREMOTEDATA(SERVERIP, DBNAME) VALUES('1.2.3.4', 'ILK')");
    TremoteConnFrm& frm = OpenRecord();
    Type(frm.serverIpEdit, "5.6.7.8");
    Type(frm.passwordEdit, "yeni");
    frm.cancelButton->click();
    EXPECT_EQ(frm.result(), QDialog::Rejected);
    // The query is back in browse state, so the typed address is no longer pending.
    EXPECT_EQ(frm.zdRemoteQ.State(), dsBrowse);
    const StoredRecord stored = Stored();
    EXPECT_EQ(stored.rows, 1);
    EXPECT_EQ(stored.server, "1.2.3.4");
    EXPECT_TRUE(stored.password.isEmpty());

    form.reset();
    mainConn.Execute("DELETE FROM TBLREMOTEDATA");
    TremoteConnFrm& empty = OpenRecord();
    Type(empty.serverIpEdit, "9.9.9.9");
    empty.cancelButton->click();
    EXPECT_EQ(Stored().rows, 0);
}

// Follows the staff list through two openings of the dialog: empty at first, filled by the test
// button, and the chosen person found again later.
TEST_F(RemoteConnTest, TheStaffListIsFilledOnlyByASuccessfulTestAndTheChoiceIsStored)
{
    ServeStaffFixture();
    TremoteConnFrm& frm = OpenRecord();
    EXPECT_EQ(frm.personelCombo->count(), 0);
    Fill(frm, "10.0.0.5", "1433", "gizli");
    // Typing the connection details alone must not contact the server.
    EXPECT_EQ(frm.personelCombo->count(), 0);

    frm.cxButton1->click();
    EXPECT_TRUE(presenter.Shown().isEmpty());
    EXPECT_EQ(asked.server, "10.0.0.5");
    EXPECT_EQ(asked.port, 1433);
    EXPECT_EQ(asked.password, "gizli");
    EXPECT_EQ(asked.database, "ZANDREL_2026");
    ASSERT_EQ(frm.personelCombo->count(), 2);
    EXPECT_EQ(frm.personelCombo->itemText(0), QStringLiteral("Ayşe Işık"));
    EXPECT_EQ(frm.personelCombo->itemText(1), QStringLiteral("Mehmet Çelik"));
    // The new record names no one yet, so loading the list must not select its first entry.
    EXPECT_EQ(frm.personelCombo->currentIndex(), -1);

    // Qt sends activated for a choice made by the user, not for one made in code, so the test
    // emits it. Position 1 is Mehmet Çelik, whose KARTNO 9 is what gets stored.
    emit frm.personelCombo->activated(1);
    frm.cmdOK->trigger();
    EXPECT_EQ(Stored().personel.toInt(), 9);

    form.reset();
    TremoteConnFrm& again = OpenRecord();
    EXPECT_EQ(again.personelCombo->count(), 0);
    // Nothing is typed this time: the details come from the stored record, and PERSONELID 9 finds
    // its name once the list is loaded.
    again.cxButton1->click();
    EXPECT_EQ(again.personelCombo->currentText(), QStringLiteral("Mehmet Çelik"));
    SaveScreenshot(again, "remoteconn");
}

TEST_F(RemoteConnTest, ARefusedTestShowsTheErrorAndKeepsTheRecordAsTyped)
{
    // Listening briefly lets the system pick a free port. After closing it, nothing listens there,
    // so the connection attempt fails without needing an outside server.
    QTcpServer probe;
    ASSERT_TRUE(probe.listen(QHostAddress::LocalHost));
    const quint16 port = probe.serverPort();
    probe.close();

    TremoteConnFrm& frm = OpenRecord();
    Fill(frm, "127.0.0.1", QString::number(port), "gizli");
    frm.cxButton1->click();

    ASSERT_EQ(presenter.Shown().size(), 1);
    EXPECT_EQ(presenter.Last().instruction, "Hata");
    EXPECT_FALSE(presenter.Last().text.isEmpty());
    EXPECT_EQ(frm.personelCombo->count(), 0);
    // A failed attempt leaves no connection object behind, while the fields checked below keep
    // what was typed.
    EXPECT_FALSE(frm.remoteConn);
    EXPECT_EQ(frm.serverIpEdit->text(), "127.0.0.1");
    EXPECT_EQ(frm.zdRemoteQ.FieldByName("SERVERPORT").AsInteger(), port);
    EXPECT_EQ(frm.zdRemoteQ.FieldByName("DBNAME").AsString(), "ZANDREL_2026");
    EXPECT_EQ(frm.passwordEdit->text(), "gizli");
    EXPECT_TRUE(frm.isVisible());
}

// Triggers the two ribbon commands and answers each dialog with a rejection. The recorded titles
// prove that both class names were registered and that the commands open the right dialogs in
// turn.
TEST_F(RemoteConnTest, TheRibbonOpensBothDialogsModallyOnceTheyAreRegistered)
{
    main = MakeMainForm<TmainForm>();
    main->show();
    QStringList opened;
    for (const char* name : {"TremoteConnFrm", "TonlineSiparisFrm"})
        presenter.OnDialog(QString::fromLatin1(name), [&opened](QDialog& dialog) {
            opened << dialog.windowTitle();
            return int(QDialog::Rejected);
        });
    for (const char* command : {"cmdRemoteConn", "cmdOnlineSipariş"}) {
        // This command name contains a Turkish letter, so it is decoded as UTF-8, unlike the plain
        // ASCII class names above.
        QAction* action = main->Command(QString::fromUtf8(command));
        ASSERT_TRUE(action->isEnabled()) << command;
        action->trigger();
    }
    EXPECT_EQ(opened, (QStringList{QStringLiteral("Uzak Bağlantı"), QStringLiteral("Online Sipariş Bilgileri")}));
    // The connection dialog opened on an empty table, and being rejected it must not leave a row.
    EXPECT_EQ(Stored().rows, 0);
}

// The login and password stay in the settings and do not appear in the connection text, which
// carries the address, database, port and the several-result-sets option.
TEST(RemoteSettingsTest, TheServerIsReachedOverTcpAtItsAddressAndPortWithSeveralResultSets)
{
    const ConnectionSettings settings = RemoteSettings("10.1.2.3", 1433, "satis", "gizli", "ZANDREL_2026");
    EXPECT_EQ(MssqlConnectionText(settings),
              "DRIVER={FreeTDS};SERVER={10.1.2.3};DATABASE={ZANDREL_2026};TDS_Version=7.4;ClientCharset=UTF-8;"
              "PORT=1433;MARS_Connection=Yes");
    EXPECT_EQ(settings.driver, DbDriver::MSSQL);
    EXPECT_EQ(settings.user, "satis");
    EXPECT_EQ(settings.password, "gizli");
    EXPECT_FALSE(settings.integratedLogin);
}

}  // namespace
