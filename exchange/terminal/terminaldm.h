#pragma once

#include "framework/data/basedatamod.h"

#include <QString>

namespace zd {

// The handheld data file opened by the office program: its tables and indexes come from the
// one definition of exchange/datafile. The connection keeps the rollback journal, so that a
// closed file is the whole file when it is copied to a device.
class TterminalDM : public TBaseDataModule {
    Q_OBJECT
public:
    explicit TterminalDM(QObject* parent = nullptr);

    // Opens the file; a missing one is created, owner-only. Raises when it cannot be opened.
    void ConnectToDatabase(const QString& path);
    void Disconnect();
    // Every table of the file, in one transaction; nothing when the connection is closed.
    // Raises when a table exists already.
    void CreateDatabase();
    // The indexes of a route file, in one transaction; raises on failure.
    void CreateIndexes();

protected:
    void connAfterConnect() override {}
};

// The program's default currency code: [GENEL] DEFAULTPB, "TL" when unset.
QString DefaultCurrencyCode();

}  // namespace zd
