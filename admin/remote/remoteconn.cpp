/*
 * Edits the one row of TBLREMOTEDATA and tries out the server it describes. FormShow opens the row
 * or appends a new one, and the bound controls then work on zdRemoteQ directly. The password goes
 * through ShowPassword and StorePassword instead, because the table holds it protected. The test
 * button connects with the values on screen, stored or not, and reads the staff through personelQ,
 * which must be closed before remoteConn is freed. OK stores the password and then posts; leaving
 * by cancel, Esc or the window's close button drops the pending changes.
 */
#include "admin/remote/remoteconn.h"

#include "framework/core/passwordprotector.h"
#include "framework/data/basedatamod.h"
#include "framework/data/basetable.h"
#include "framework/messages/messages.h"
#include "framework/messages/zdcomp.h"
#include "platform/db/field.h"
#include "platform/ui/dbcontrols.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace zd {

namespace {

// The static inside the function is built at first use, and the reference lets
// SetRemoteConnectionFactory assign to it. The factory is shared by the whole process and stays
// until it is replaced.
RemoteConnectionFactory& Factory()
{
    static RemoteConnectionFactory factory;
    return factory;
}

// Open is called here for both branches, so a factory returns a connection that is not open yet.
// The settings are passed to the factory but not applied to its result, which keeps its own driver
// and database.
std::unique_ptr<Connection> OpenedRemote(const ConnectionSettings& settings)
{
    std::unique_ptr<Connection> connection;
    if (Factory()) {
        connection = Factory()(settings);
    } else {
        connection = std::make_unique<Connection>();
        connection->Settings() = settings;
    }
    connection->Open();
    return connection;
}

// The staff list in the remote server's own concatenation.
QString StaffSelect(const Connection& connection)
{
    // The driver is asked of the connection, since a factory may have supplied SQLite, where
    // strings are joined with different syntax. The row AD = Ayşe, SOYAD = Işık comes out as
    // ADSOYAD = Ayşe Işık.
    const auto builder = CreateTableBuilder(connection.Driver() == DbDriver::SQLite ? ssSQLite : ssMSSQL);
    return QStringLiteral("Select KARTNO, %1 AS ADSOYAD from TBLPERSONEL")
        .arg(builder->ConcatText({QStringLiteral("AD"), QStringLiteral("' '"), QStringLiteral("SOYAD")}));
}

TcxDBTextEdit* BoundEdit(QWidget* parent, const char* name, TQuery& query, const char* field)
{
    auto* edit = new TcxDBTextEdit(parent);
    edit->setObjectName(QString::fromLatin1(name));
    edit->DataBinding().SetDataField(QString::fromLatin1(field));
    edit->DataBinding().SetDataSet(&query);
    return edit;
}

const QString kPasswordField = QStringLiteral("PASSWORD");

}  // namespace

void SetRemoteConnectionFactory(RemoteConnectionFactory factory)
{
    Factory() = std::move(factory);
}

ConnectionSettings RemoteSettings(const QString& server, int port, const QString& user, const QString& password,
                                  const QString& database)
{
    ConnectionSettings settings;
    settings.driver = DbDriver::MSSQL;
    settings.database = database;
    settings.user = user;
    settings.password = password;
    settings.server = server;
    settings.port = port;
    // Appears in the ODBC connection text as MARS_Connection=Yes.
    settings.mars = true;
    return settings;
}

// Members are initialised in the order of the header, so zdRemoteQ and recordBox exist before
// BoundEdit uses them. No data is read here; the query gets its connection and SQL in FormShow.
TremoteConnFrm::TremoteConnFrm(QWidget* parent)
    : TminiDialog(parent),
      recordBox(new QWidget(ClientArea())),
      serverIpEdit(BoundEdit(recordBox, "serverIpEdit", zdRemoteQ, "SERVERIP")),
      serverPortEdit(BoundEdit(recordBox, "serverPortEdit", zdRemoteQ, "SERVERPORT")),
      userNameEdit(BoundEdit(recordBox, "userNameEdit", zdRemoteQ, "USERNAME")),
      passwordEdit(new QLineEdit(recordBox)),
      dbNameEdit(BoundEdit(recordBox, "dbNameEdit", zdRemoteQ, "DBNAME")),
      personelCombo(new TcxDBLookupComboBox(recordBox)),
      personelLabel(new QLabel(QStringLiteral("Personel"), recordBox)),
      cxButton1(new QPushButton(QStringLiteral("Test"), recordBox))
{
    setObjectName(QStringLiteral("remoteConnFrm"));
    setWindowTitle(QStringLiteral("Uzak Bağlantı"));
    myPanel->SetHeader(QStringLiteral("Uzak Bağlantı"));
    myPanel->SetRemark(QStringLiteral("Uzak Bağlantı Bilgilerini Girip TEST Butonuna Tıklayın"));
    SetHeaderImageIndex(13);
    zdRemoteQ.setObjectName(QStringLiteral("zdRemoteQ"));
    personelQ.setObjectName(QStringLiteral("personelQ"));

    recordBox->setObjectName(QStringLiteral("recordBox"));
    passwordEdit->setObjectName(QStringLiteral("passwordEdit"));
    passwordEdit->setEchoMode(QLineEdit::Password);
    // The password box is not bound to the field, so typing in it has to put the row into edit
    // state by hand. textEdited does not fire for setText, so ShowPassword leaves the row in
    // browse state.
    connect(passwordEdit, &QLineEdit::textEdited, this, [this] { zdRemoteQ.Edit(); });
    personelCombo->setObjectName(QStringLiteral("personelCombo"));
    personelCombo->DataBinding().SetDataField(QStringLiteral("PERSONELID"));
    personelCombo->DataBinding().SetDataSet(&zdRemoteQ);
    // PERSONELID stores the KARTNO of the chosen person, while the list shows the ADSOYAD alias
    // built by StaffSelect. The list stays empty until a test has succeeded.
    personelCombo->SetListSource(&personelQ, QStringLiteral("KARTNO"), QStringLiteral("ADSOYAD"));
    cxButton1->setObjectName(QStringLiteral("cxButton1"));
    // Push buttons in a dialog are auto-default otherwise, and Enter could then start a connection
    // attempt.
    cxButton1->setAutoDefault(false);
    connect(cxButton1, &QPushButton::clicked, this, [this] { cxButton1Click(); });

    auto* form = new QFormLayout(recordBox);
    form->setContentsMargins(0, 0, 0, 0);
    AddConnectionRows(*form, {serverIpEdit, serverPortEdit, userNameEdit, passwordEdit, dbNameEdit});
    auto* personelRow = new QHBoxLayout;
    personelRow->addWidget(personelCombo, 1);
    personelRow->addWidget(cxButton1);
    form->addRow(personelLabel, personelRow);
    auto* client = new QVBoxLayout(ClientArea());
    client->setContentsMargins(0, 0, 0, 0);
    client->addWidget(recordBox);
    client->addStretch();
    resize(420, 320);
}

// Members are destroyed in reverse order, so remoteConn would go before personelQ. Closing the
// queries here ends their use of the connection while it still exists.
TremoteConnFrm::~TremoteConnFrm()
{
    zdRemoteQ.Close();
    personelQ.Close();
    if (remoteConn)
        remoteConn->Close();
}

void TremoteConnFrm::AddConnectionRows(QFormLayout& form, const QList<QWidget*>& entries)
{
    // Labels are matched to the entries by position, so callers pass server, port, user, password
    // and database in this order. An entry past the fifth would get an empty label, because
    // value() returns an empty string out of range.
    static const QStringList labels{QStringLiteral("Server IP"), QStringLiteral("Port"),
                                    QStringLiteral("Kullanıcı Adı"), QStringLiteral("Şifre"),
                                    QStringLiteral("Şirket Database Adı")};
    for (qsizetype i = 0; i < entries.size(); ++i)
        form.addRow(labels.value(i), entries[i]);
}

void TremoteConnFrm::FormShow()
{
    TminiDialog::FormShow();
    zdRemoteQ.Close();
    zdRemoteQ.SetConnection(&GetDataMod()->conn());
    zdRemoteQ.SetSQLText(QStringLiteral("Select * from TBLREMOTEDATA"));
    zdRemoteQ.Open();
    // An appended row exists just in the dataset until OK posts it, so cancelling leaves the table
    // empty.
    if (zdRemoteQ.IsEmpty())
        zdRemoteQ.Append();
    // Must follow Open and Append, because it reads the password field of the current row.
    ShowPassword();
}

void TremoteConnFrm::ShowPassword()
{
    // A value the installation's key no longer opens shows empty and is kept unless retyped.
    FShownPassword = RecoverPassword(zdRemoteQ.FieldByName(kPasswordField).AsString()).value_or(QString());
    passwordEdit->setText(FShownPassword);
}

// Writes the password field only when needed. An untouched box over an empty or protected value
// changes nothing; this also keeps a protected value that could not be recovered and shows as
// empty. An untouched plain value such as "eski" goes on to be protected. Failure is thrown as
// DbError for cmdOKExecute to show.
void TremoteConnFrm::StorePassword()
{
    TField& field = zdRemoteQ.FieldByName(kPasswordField);
    const QString stored = field.AsString();
    const QString typed = passwordEdit->text();
    // An older plain value is protected at the first OK even when it was not retyped.
    if (typed == FShownPassword && (stored.isEmpty() || IsProtectedPassword(stored)))
        return;
    const std::optional<QString> protectedText = ProtectPassword(typed);
    if (!protectedText)
        throw DbError(QStringLiteral("Şifre korunamadı: kurulum anahtarı okunamıyor"));
    zdRemoteQ.Edit();
    field.SetValue(*protectedText);
}

void TremoteConnFrm::cxButton1Click()
{
    // The staff query is closed before the connection it reads through is closed and freed.
    personelQ.Close();
    if (remoteConn)
        remoteConn->Close();
    remoteConn.reset();
    bool portGiven = false;
    const int port = serverPortEdit->text().toInt(&portGiven);
    // A port text of "1433" gives 1433; an empty or non-numeric one gives -1, the server's
    // default.
    const ConnectionSettings settings = RemoteSettings(serverIpEdit->text(), portGiven ? port : -1,
                                                       userNameEdit->text(), passwordEdit->text(), dbNameEdit->text());
    try {
        remoteConn = OpenedRemote(settings);
        personelQ.SetConnection(remoteConn.get());
        personelQ.SetSQLText(StaffSelect(*remoteConn));
        personelQ.Open();
    } catch (const DbError& error) {
        // If opening failed, remoteConn is still null; if the staff query failed, it is open and
        // must outlive personelQ.Close(). Either way the dialog ends with no connection and the
        // typed values untouched.
        personelQ.Close();
        remoteConn.reset();
        ShowErrorBox(QStringLiteral("Uzak sunucuya bağlanılamadı"), error.Message());
    }
}

// The password must reach the row before PostDataset writes it. On failure the method returns
// before the base class accepts, so the dialog stays open with the entries; an error marked as
// reported is not shown twice.
void TremoteConnFrm::cmdOKExecute()
{
    try {
        StorePassword();
        GetDataMod()->PostDataset(&zdRemoteQ);
    } catch (const DbError& error) {
        if (!error.Reported())
            ShowErrorBox(QStringLiteral("Bağlantı bilgileri kaydedilemedi"), error.Message());
        return;
    }
    TminiDialog::cmdOKExecute();
}

void TremoteConnFrm::cancelButtonClick()
{
    // Cancel drops edits or an appended row; the check covers a dialog closed before its query was
    // opened.
    if (zdRemoteQ.Active())
        zdRemoteQ.Cancel();
    // The base version is called by name, because the overridden reject() leads back here and
    // would recurse without end.
    TminiDialog::reject();
}

// Qt calls reject() for Esc and for closing the window, so these also drop the pending changes.
void TremoteConnFrm::reject()
{
    cancelButtonClick();
}

}  // namespace zd
