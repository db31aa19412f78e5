// Kill tests: a test of this executable runs again as a child process that kills itself
// (SIGKILL, no clean-up, as a power cut would) at its N-th kill point; the parent then
// checks what the child left on disk.
//
// The child's test is named DISABLED_… so a normal run skips it, and its body does the work
// with a hook installed that calls KillPoint() (a statement trace, a trigger's function, a
// progress callback). The parent calls RunKillChild() with the points to die at.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>

struct sqlite3;

namespace zd::test {

// True in a child started by RunKillChild().
bool IsKillChild();

// Counts one point passed; at the point the parent asked for the process dies at once.
void KillPoint();

// Calls KillPoint() before every statement the handle runs (sqlite3_trace_v2).
void KillAtStatements(sqlite3* db);

// Registers zd_kill_point() on the handle, for triggers: SELECT zd_kill_point();
void RegisterKillPointFunction(sqlite3* db);

struct KillChildResult {
    bool killed = false;   // died by the kill, not by its own end
    int exitCode = -1;     // when it ended on its own
    int pointsPassed = -1; // kill points passed, when it ended on its own
    QString output;        // what it printed, for failure messages
};

// Runs `testName` ("Suite.DISABLED_Case") of this executable as a child that dies at kill
// point `killAt` (0: never, to count the points), with ZANDREL_HOME = `home`. `env` adds
// "NAME=value" entries.
KillChildResult RunKillChild(const QString& testName, int killAt, const QString& home,
                             const QStringList& env = {});

// Up to `count` points spread over 1..total, first and last included.
QList<int> SpreadKillPoints(int total, int count);

} // namespace zd::test
