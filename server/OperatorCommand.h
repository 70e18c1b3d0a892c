#pragma once

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "server/MailItem.h"
#include "server/MailService.h"
#include "server/ServerConfig.h"

namespace PetalServer {

// `petaltown-server mail --db FILE --to NICKNAME_OR_ID --kind gift|adgift|notice --item CODE:ID:AMOUNT [...]
// [--title T] [--message M]` (or `--opt=VALUE`): puts one operator mail into a player's mailbox. It opens the database
// like the server does, so it works while a server runs on the same file. Exit codes: 0 sent, 1 not sent (no such
// player, database trouble), 2 bad arguments (usage printed).
class OperatorCommand {
public:
    struct Arguments {
        std::string dbPath;
        std::string recipient;
        MailService::MailType type = MailService::MailType::AdBox;
        std::string kindName;
        std::vector<MailItem> items;
        std::string message;
        // The usage was asked for; nothing else was read.
        bool help = false;
    };

    explicit OperatorCommand(ServerConfig config);

    // `args` are the words after "mail".
    int Run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

    // The arguments (only `help` set when the usage was asked for), or none (with `error` set) when they are not
    // usable.
    static std::optional<Arguments> Parse(const std::vector<std::string>& args, std::string& error);
    static std::optional<MailItem> ParseItem(const std::string& text);

private:
    ServerConfig _config;
};

} // namespace PetalServer
