#pragma once

#include <functional>

class QThread;

namespace zd {

class Connection;
class ScriptObject;
class TQuery;

// The period connection the scripts' queries run on. The window thread's is the data
// module's; a background script's thread opens its own (a connection belongs to the thread
// that made it) and never touches the window thread's.
class ScriptDatabase {
public:
    static void SetConnection(Connection* connection); // the window thread's; nullptr: none
    static Connection* Current(); // this thread's own, else on the window thread the data module's
};

// Runs `work` on a new thread of its own with its own connection, opened with the settings
// of the window thread's connection, and returns the thread at once; it ends and frees itself
// when `work` returns and its connection is closed. Errors that escape `work` are shown
// through the window thread.
QThread* RunScriptInBackground(std::function<void()> work);

// The query of a script's TFDQuery object; nullptr for another object. Raises once freed.
TQuery* ScriptQueryOf(ScriptObject& object);

} // namespace zd
