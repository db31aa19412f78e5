#pragma once

namespace zd {

// Puts the query builder into the document operations' hook.
void RegisterQueryBuilder();

}  // namespace zd
