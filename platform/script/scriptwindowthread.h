#pragma once

#include <functional>

namespace zd {

// Runs `work` on the window thread and waits for it: what a background script asks of the
// user (messages, dialogs) and what it does to windows or the shared report goes through
// here. On the window thread itself `work` runs at once. `work` runs under the caller's
// separator switch; an exception thrown by `work` reaches the caller on its own thread.
void RunOnWindowThread(const std::function<void()>& work);
bool OnWindowThread();

} // namespace zd
