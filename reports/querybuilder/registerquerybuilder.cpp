/*
 * Assigns this module's ShowQueryBuilder to the operation hook; repeating the call changes
 * nothing.
 */
#include "reports/querybuilder/registerquerybuilder.h"

#include "framework/operations/operationhooks.h"
#include "reports/querybuilder/zdqbuilder.h"

namespace zd {

void RegisterQueryBuilder() { OperationHooks().ShowQueryBuilder = ShowQueryBuilder; }

}  // namespace zd
