#pragma once

#include <cstdint>
#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "server/MailItem.h"
#include "server/MailService.h"
#include "server/ServerConfig.h"

namespace PetalServer {

// `petaltown-server mail --db FILE --to NICKNAME_OR_ID --kind gift|adgift|notice --item CODE:ID:AMOUNT [...]
// [--title T] [--message M] [--sender-icon CODE:ID] [--created-at MS] [--content DIR]` (or `--opt=VALUE`): puts one
// operator mail into a player's mailbox; each item must be one the game's tables (under the content folder DIR, by
// default the one the build was made from) know. The sender's icon must be a portrait's kind (401 staff, 402 dress,
// 601 visitor) with an id above 0; the time of sending (Unix milliseconds, UTC) may lie in the past but not ahead.
// It opens the database like the server does, so it works while a server runs on the same file. Exit codes: 0 sent,
// 1 not sent (no such player, database trouble), 2 bad arguments (usage printed).
class OperatorCommand {
public:
    struct Arguments {
        std::string dbPath;
        std::string recipient;
        MailService::MailType type = MailService::MailType::AdBox;
        std::string kindName;
        std::vector<MailItem> items;
        std::string message;
        std::string contentDir;
        MailService::OperatorChoices choices;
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
    // CODE:ID of a portrait kind, both whole numbers, the id above 0.
    static std::optional<std::pair<std::int32_t, std::int32_t>> ParseSenderIcon(const std::string& text);

private:
    ServerConfig _config;
};

} // namespace PetalServer
