#pragma once

namespace zd {

// Makes the period database builder available to the companies window.
void RegisterPeriodDatabaseForms();

}  // namespace zd
