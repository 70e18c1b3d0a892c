#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "server/ServerConfig.h"

namespace PetalServer {

// The command lines of petaltown-server and of its operator command. Every option with a value takes it as
// `--opt VALUE` or `--opt=VALUE`; an unknown option, a missing value, a value given to a switch or a malformed
// number is refused with a message naming it, and `--help` (or `-h`) asks for the usage.
class ServerOptions {
public:
    enum class Outcome { Ok, Help, Error };

    // An option the command line may hold, and whether a value follows it.
    struct Known {
        std::string_view name;
        bool takesValue;
    };
    struct Option {
        std::string name;
        std::string value;
    };

    // The options of `args` in order (an option may repeat), or Help, or Error with `error` set.
    static Outcome Split(const std::vector<std::string>& args, std::span<const Known> known,
                         std::vector<Option>& options, std::string& error);

    // The server's own: `--port N --db FILE [--bind ADDR] [--content DIR] [--config FILE] [--quiet]`, into `config`.
    // Error also when --port or --db is missing.
    static Outcome ParseServe(const std::vector<std::string>& args, ServerConfig& config, std::string& error);

    static std::string Usage();
};

} // namespace PetalServer
