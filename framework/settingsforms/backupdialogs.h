#pragma once

#include "framework/forms/minidialog.h"

#include <QDateTime>

class QLabel;
class QProgressBar;
class QThread;

namespace zd {

class TcxButtonEdit;
class TcxGrid;
class TQuery;

// A full backup of the period database into a chosen folder. The copy runs on a thread
// and a connection of its own while the dialog shows its progress.
class TdbBackupFrm : public TminiDialog {
    Q_OBJECT
public:
    explicit TdbBackupFrm(QWidget* parent = nullptr);
    ~TdbBackupFrm() override;

    TcxButtonEdit* dirName;
    QLabel* noteLabel;
    QLabel* statusLabel;
    QProgressBar* progress;

    bool Running() const { return FThread != nullptr; }
    // The file of the backup started last.
    const QString& BackupFile() const { return FBackupFile; }

signals:
    // On the window thread, after the completion box or the error.
    void BackupFinished(bool ok);

protected:
    void cmdOKExecute() override;
    void reject() override;
    void dirNameButtonClick();

private:
    void Finished(bool ok, const QString& error);

    QThread* FThread = nullptr;
    QString FBackupFile;
    QString FDatabase;
};

// The connections open on the period database: the server's list on SQL Server, this
// program's own connection on SQLite.
class TaktifUsersFrm : public TminiDialog {
    Q_OBJECT
public:
    explicit TaktifUsersFrm(QWidget* parent = nullptr);
    ~TaktifUsersFrm() override;

    TcxGrid* usersGrid;
    TQuery* usersQ;

protected:
    void FormShow() override;
};

}  // namespace zd
