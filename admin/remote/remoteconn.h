#pragma once

#include "framework/forms/minidialog.h"
#include "platform/db/connection.h"
#include "platform/db/query.h"

#include <functional>
#include <memory>

class QFormLayout;
class QLabel;
class QLineEdit;
class QPushButton;

namespace zd {

class TcxDBLookupComboBox;
class TcxDBTextEdit;

// Makes the connection the "Test" button opens on the remote server; tests put one on a
// local database in its place.
using RemoteConnectionFactory = std::function<std::unique_ptr<Connection>(const ConnectionSettings&)>;
// Empty: the real one, a SQL Server connection through ODBC.
void SetRemoteConnectionFactory(RemoteConnectionFactory factory);

// The remote SQL Server of the record: over TCP/IP at the address and port, several result
// sets per session; statements there run without a transaction of their own. Port -1: the
// server's default.
ConnectionSettings RemoteSettings(const QString& server, int port, const QString& user, const QString& password,
                                  const QString& database);

// The one connection record of the remote SQL Server in TBLREMOTEDATA; "Test" connects to
// it and lists the remote staff, one of whom the record names. The password is kept
// protected in the table and shown recovered.
class TremoteConnFrm : public TminiDialog {
    Q_OBJECT
public:
    explicit TremoteConnFrm(QWidget* parent = nullptr);
    ~TremoteConnFrm() override;

    TQuery zdRemoteQ;
    TQuery personelQ;
    std::unique_ptr<Connection> remoteConn;

    QWidget* recordBox;  // the record's controls with their labels
    TcxDBTextEdit* serverIpEdit;
    TcxDBTextEdit* serverPortEdit;
    TcxDBTextEdit* userNameEdit;
    QLineEdit* passwordEdit;
    TcxDBTextEdit* dbNameEdit;
    TcxDBLookupComboBox* personelCombo;
    QLabel* personelLabel;
    QPushButton* cxButton1;  // "Test"

    void cxButton1Click();
    void cancelButtonClick();
    void reject() override;

protected:
    void FormShow() override;
    void cmdOKExecute() override;
    // Server IP, port, login, password and database, each under its label.
    static void AddConnectionRows(QFormLayout& form, const QList<QWidget*>& entries);

private:
    void ShowPassword();
    void StorePassword();

    QString FShownPassword;
};

}  // namespace zd
