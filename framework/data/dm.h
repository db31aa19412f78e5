#pragma once

#include "framework/data/basedatamod.h"

namespace zd {

// The program's data module on the period database: connection parameters from the
// options for the configured server type, and the audit log.
class TmainDM : public TBaseDataModule {
    Q_OBJECT
public:
    explicit TmainDM(QObject* parent = nullptr);

    // The parameters of the configured server type, in their order ("DriverID=MSSQL", ...).
    const QStringList& ConnectionParams() const { return FParams; }
    void SetConnectionParams();
    void SaveLog(int modul, int recordNo, int operation) override;

protected:
    void connBeforeConnect();

private:
    void ApplyParams();  // onto the connection's settings

    QStringList FParams;
};

}  // namespace zd
