#pragma once

namespace zd {

// "Server'dan Yazdır": asks the online server to print the document in the office, telling the
// user how it went. A missing document does nothing.
void PrintOnServer(int faturaId);

} // namespace zd
