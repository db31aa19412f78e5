#pragma once

#include "framework/data/basedatamod.h"

#include <QString>
#include <functional>

namespace zd {

// The administration program's data module: its one connection opens the database the
// options' Database names, on the options' server type; tools that work on a period move
// it there and back.
class TDataMod : public TBaseDataModule {
    Q_OBJECT
public:
    explicit TDataMod(QObject* parent = nullptr);

    // Closes the connection (and with it every dataset on it), names the database in the
    // options and opens the connection again.
    void ConnectToDB(const QString& database);
    // Runs the tool with the connection in the database, then connects the database named
    // before again, also when the tool or the connecting raises (the error then goes on).
    void RunInDatabase(const QString& database, const std::function<void()>& tool);

protected:
    void connBeforeConnect();
};

// The program's data module, none before the main window first shows.
TDataMod* AdminDataMod();

}  // namespace zd
