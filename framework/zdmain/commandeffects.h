#pragma once

#include <QString>
#include <QVariantList>

namespace zd {

// What one command does, as data: the ribbon's handlers and the catalogue's executor read
// the same rows, so the two cannot disagree.
struct CommandEffect {
    enum Kind {
        Nothing,
        NewDocument,  // YeniIslem with number
        Operation,    // a routine of a later part, by name, with arguments
        Hosted,       // ShowModule with modul and the form class in name
        Modal,        // ShowModuleModal with modul, the form class in name and passModule
        Step,         // a step of the main window itself, by name
        Quit,
    };
    Kind kind = Nothing;
    QString name;
    int number = 0;  // operation number; a step's argument
    int modul = -1;
    bool passModule = false;
    QVariantList arguments;
    bool withAppType = false;  // the handheld program kind goes before the arguments
    // A right checked before anything runs; rightBit 0: none.
    int rightModul = -1;
    int rightBit = 0;
    bool refuseAsOperation = false;  // "Bu İşlem İçin Yetkili..." instead of the module box

    CommandEffect& Needs(int modul, int bit, bool asOperation)
    {
        rightModul = modul;
        rightBit = bit;
        refuseAsOperation = asOperation;
        return *this;
    }
};

// The ribbon's handler groups; each chooses its effect by the tag.
enum class CommandGroup {
    None,
    Cash,
    Modules,
    AccountLists,
    FinanceVouchers,
    OldFinanceVouchers,
    BankOperations,
    OldBankDocuments,
    Documents,
    DocumentLists,
    Orders,
    InvoiceClosing,
    Portfolios,
    OwnDocuments,
    Definitions,
    StockTools,
    Payroll,
    Protocols,
    UserFields,
    UserTables,
    PosDevices,
    PrintDesigns,
    Handheld,
    Reports,
    CommandLists,
};

// The group handler of a ribbon action; None for a single command or an action without one.
CommandGroup ActionGroup(const QString& action);
// The effect of a tag within a group; Nothing for a tag the group lacks.
CommandEffect GroupEffect(CommandGroup group, int tag);
// The effect of a single ribbon command; Nothing for an action without a handler.
CommandEffect SingleCommandEffect(const QString& action);

// What a catalogue tag runs: the handler of a ribbon group with a tag, a single ribbon
// command, or an effect of its own. action names the ribbon action doing the same (it
// may stand only in a drop-down of this ribbon); empty for an effect of its own.
struct CatalogueTarget {
    CommandGroup group = CommandGroup::None;
    int groupTag = 0;
    QString action;
    CommandEffect effect;
};
// A tag the catalogue lacks runs nothing.
CatalogueTarget CatalogueCommand(int tag);

}  // namespace zd
