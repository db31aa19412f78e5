#pragma once

#include "schema/builder/tablolardatabase.h"

#include <utility>

namespace zd {

// A server's schema object whose index drop sends no progress text: the main and the
// attachments databases announce their one index themselves. The drop statement stays
// the server class's.
template <class Server>
class TQuietIndexDrops : public Server {
public:
    using Server::Server;

    void DropIndex(TSchemaConnection& conn, const schema::IndexDef& index) override
    {
        struct Restore {
            TOnMessageEvent& slot;
            TOnMessageEvent saved;
            ~Restore() { slot = std::move(saved); }
        } restore{this->FOnMessage, std::exchange(this->FOnMessage, nullptr)};
        Server::DropIndex(conn, index);
    }
};

} // namespace zd
