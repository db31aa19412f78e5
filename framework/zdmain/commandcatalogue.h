#pragma once

#include "framework/commands/commander.h"

namespace zd {

// The built-in command catalogue: every command a user can pick in the main window, in
// display and search order. Each builder adds its group at the top level, or as a
// sub-group (shown in group popups) of the parent it is given, and returns it.
class TZdCommander : public TCommander {
public:
    virtual PCommandGroup AddSiparisCommands(PCommandGroup parent);
    virtual PCommandGroup AddCariCommands(PCommandGroup parent);
    virtual PCommandGroup AddStokCommands(PCommandGroup parent);
    virtual PCommandGroup AddBankaCommands(PCommandGroup parent);
    virtual PCommandGroup AddFaturaCommands(PCommandGroup parent);
    virtual PCommandGroup AddFinansmanCommands(PCommandGroup parent);
    virtual PCommandGroup AddKasaCommands(PCommandGroup parent);
    virtual PCommandGroup AddPersonelCommands(PCommandGroup parent);
    virtual PCommandGroup AddRaporCommands(PCommandGroup parent);
    virtual PCommandGroup AddAracCommands(PCommandGroup parent);
    // The ten groups at the top level, "Cari Hareketler" also inside "Cari Kartlar".
    virtual void CreateCommands();

protected:
    PCommandGroup NewGroup(PCommandGroup parent, const QString& name, int image, const QString& aciklama,
                           bool inSubMenu = true);
};

}  // namespace zd
