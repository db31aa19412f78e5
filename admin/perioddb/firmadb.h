#pragma once

#include "framework/forms/minidialog.h"
#include "platform/db/connection.h"
#include "schema/builder/databasestep.h"

#include <functional>

class QLabel;

namespace zd {

class TAppOptions;

// The connection settings of a period's databases for the options' server type: SQL
// Server with the options' server and login, or SQLite files in the program folder. False
// for any other server type, on which nothing is built.
bool PeriodServerSettings(TAppOptions& options, ConnectionSettings& settings);

// Builds (stKur) or brings up to date (stGuncelle) a period's attachments database and
// then the period database itself on its own connection; a rebuild then writes the seed
// rows every new period starts with. Each text of the builders goes to the status label.
class TfirmaDBFrm : public TminiDialog {
    Q_OBJECT
    Q_PROPERTY(int Mode READ Mode WRITE SetMode)
    Q_PROPERTY(QString DatabaseName READ DatabaseName WRITE SetDatabaseName)
public:
    explicit TfirmaDBFrm(QWidget* parent = nullptr);
    ~TfirmaDBFrm() override;

    int Mode() const { return int(FType); }
    void SetMode(int mode) { FType = TDBSetupType(mode); }
    const QString& DatabaseName() const { return FDBName; }
    void SetDatabaseName(const QString& name) { FDBName = name; }

    Connection conn;
    QLabel* dbCaptionLabel;  // "Database:"
    QLabel* dbNameLabel;
    QLabel* statusLabel;
    // Gets every status text after the label shows it.
    std::function<void(const QString&)> OnStatus;

    void cmdOKExecute() override;

protected:
    void FormShow() override;

private:
    void SetStatus(const QString& text);
    bool ConfirmRebuild(const ConnectionSettings& settings);
    void Run(const ConnectionSettings& settings);

    TDBSetupType FType = stKur;
    QString FDBName;
};

}  // namespace zd
