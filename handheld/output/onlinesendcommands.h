#pragma once

namespace zd {

// The online send: command 2149 "Bilgileri Gönder" opens dialog 10052; a saved document and a
// saved collection start the automatic send (before a document's print).
void RegisterOnlineSendCommands();

} // namespace zd
