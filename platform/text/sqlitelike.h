#pragma once

struct sqlite3;

namespace zd {

// Replaces the engine's like() (LIKE, LIKE ... ESCAPE) on the handle by TurkishLikeMatch.
void InstallTurkishLike(sqlite3* db);

} // namespace zd
