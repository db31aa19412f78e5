#pragma once

// Inner parts of the routine library: the routines of each group and what they share.

#include "platform/script/script.h"

#include <QStringList>
#include <span>

namespace zd {

class Connection;
class TBaseDataModule;
class TDataSet;
class TZDFRXLibrary;

// One call of a library routine: the library, the calling script and the arguments in
// declaration order; a var parameter's new value goes into its own position.
struct LibraryCall {
    TZDFRXLibrary& library;
    ScriptCall& call;
    ScriptValue& operator[](int index) { return call[index]; }
    QString Text(int index) { return call[index].ToString(); }
};

// A routine as scripts see it: its declaration in the script syntax and what it does.
struct LibraryRoutine {
    const char* declaration;
    ScriptValue (*run)(LibraryCall& call);
};

// The groups, each in the order of its table.
std::span<const LibraryRoutine> EnvironmentRoutines();
std::span<const LibraryRoutine> TextRoutines();
std::span<const LibraryRoutine> DatabaseRoutines();
std::span<const LibraryRoutine> ReportRoutines();
std::span<const LibraryRoutine> DialogRoutines();
std::span<const LibraryRoutine> FileRoutines();
std::span<const LibraryRoutine> MailRoutines();
std::span<const LibraryRoutine> MikroRoutines();

// The data module, or the script's run-time error "no database" when there is none.
TBaseDataModule& RequireDataMod(LibraryCall& call);
// This thread's period connection: the data module's on the window thread, a background
// template's own on its thread.
Connection& ScriptConnection();
// The parts of a ";" list, empty parts kept; none for an empty text.
QStringList SplitList(const QString& list);
// The dataset behind a query object a script passed; raises for anything else.
TDataSet& DataSetArgument(const ScriptValue& value);

}  // namespace zd
