#pragma once

#include <QString>
#include <functional>

namespace zd {

class TBaseReaderWriter;

// Changes the options file in one step: a copy beside it ("<name>.yeni") takes the writes and
// is renamed over it, so a run killed midway leaves the old file or the new one, whole.
// write answers false when a value could not be written; then, or when the copy or the
// rename fails, nothing changes and std::runtime_error is raised.
void RewriteOptionsFile(const QString& fileName, const std::function<bool(TBaseReaderWriter&)>& write);

}  // namespace zd
