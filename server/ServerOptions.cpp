/*
 * Turns command line words into name and value pairs, then into server settings, and supplies the
 * usage text. ParseServe hands Split a table of known options; Split checks names and whether
 * values are present, and ParseServe then interprets the values and checks what is required. Help
 * or an error from Split goes straight back, before the config is touched. Nothing here prints or
 * exits: the outcome and the error text carry the result.
 */
#include "server/ServerOptions.h"

namespace PetalServer {

namespace {

constexpr ServerOptions::Known kServeOptions[] = {
    {"--port", true}, {"--db", true}, {"--bind", true}, {"--content", true}, {"--config", true}, {"--quiet", false},
};

// Digits are checked first, so a sign or space is refused, and five digits reach 99999 at most,
// which fits an int. "00080" gives 80. For "70000" the port is already overwritten when false
// comes back, so a caller must not use it then.
bool ParsePort(const std::string& text, int& port) {
    if (text.empty() || text.size() > 5 || text.find_first_not_of("0123456789") != std::string::npos) {
        return false;
    }
    port = std::stoi(text);
    return port <= 65535;
}

const ServerOptions::Known* Find(std::span<const ServerOptions::Known> known, std::string_view name) {
    for (const auto& option : known) {
        if (option.name == name) {
            return &option;
        }
    }
    return nullptr;
}

} // namespace

// Walks the words once and stops at the first help word or error, so later words go unchecked.
// Unless the outcome is Ok, options may hold just part of the line.
ServerOptions::Outcome ServerOptions::Split(const std::vector<std::string>& args, std::span<const Known> known,
                                            std::vector<Option>& options, std::string& error) {
    options.clear();
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& word = args[i];
        const std::size_t equals = word.find('=');
        // Cut at the first = and only after a leading --, so --title=a=b gives --title and a=b,
        // while -h=1 stays whole and is reported as unknown.
        const bool joined = word.rfind("--", 0) == 0 && equals != std::string::npos;
        const std::string name = joined ? word.substr(0, equals) : word;
        if (name == "--help" || name == "-h") {
            if (joined) {
                error = name + " takes no value";
                return Outcome::Error;
            }
            return Outcome::Help;
        }
        const Known* option = Find(known, name);
        if (option == nullptr) {
            error = name.rfind("-", 0) == 0 ? "unknown option " + name
                                            : "unexpected argument \"" + word + "\" (options start with --)";
            return Outcome::Error;
        }
        std::string value;
        if (!option->takesValue) {
            if (joined) {
                error = name + " takes no value";
                return Outcome::Error;
            }
        } else if (joined) {
            value = word.substr(equals + 1);
        } else if (i + 1 < args.size() && args[i + 1].rfind("--", 0) != 0) {
            // A following option is never taken as the value: `--db --quiet` lacks its file.
            value = args[++i];
        }
        // Catches an absent value and an empty one alike: a final --db and --db= both end here.
        if (option->takesValue && value.empty()) {
            error = name + " needs a value";
            return Outcome::Error;
        }
        options.push_back({name, std::move(value)});
    }
    return Outcome::Ok;
}

ServerOptions::Outcome ServerOptions::ParseServe(const std::vector<std::string>& args, ServerConfig& config,
                                                 std::string& error) {
    std::vector<Option> options;
    if (const Outcome outcome = Split(args, kServeOptions, options, error); outcome != Outcome::Ok) {
        return outcome;
    }
    // Port 0 is a valid choice, so a flag rather than the number tells whether the option was
    // there.
    bool portGiven = false;
    // Options apply in order, so the last of a repeated option wins.
    for (const Option& option : options) {
        if (option.name == "--port") {
            if (!ParsePort(option.value, config.port)) {
                error = "--port needs a whole number from 0 to 65535, not \"" + option.value + "\"";
                return Outcome::Error;
            }
            portGiven = true;
        } else if (option.name == "--db") {
            config.dbPath = option.value;
        } else if (option.name == "--bind") {
            config.bindAddress = option.value;
        } else if (option.name == "--content") {
            config.contentDir = option.value;
        } else if (option.name == "--config") {
            config.settingsPath = option.value;
        } else if (option.name == "--quiet") {
            config.logRequests = false;
        }
    }
    if (!portGiven) {
        error = "--port is required";
        return Outcome::Error;
    }
    // Looks at the config, so a path the caller set beforehand also satisfies it.
    if (config.dbPath.empty()) {
        error = "--db is required";
        return Outcome::Error;
    }
    return Outcome::Ok;
}

std::string ServerOptions::Usage() {
    return "usage: petaltown-server --port N --db FILE [--bind ADDR] [--content DIR] [--config FILE] [--quiet]\n"
           "       petaltown-server mail --db FILE --to NICKNAME_OR_ID --kind gift|adgift|notice\n"
           "                        --item CODE:ID:AMOUNT [--item ...] [--title T] [--message M]\n"
           "                        [--sender-icon CODE:ID] [--created-at UNIX_MS] [--content DIR]\n"
           "  every option with a value also takes the form --option=VALUE (the only form for a value that\n"
           "  starts with --); --port 0 takes a free port\n";
}

} // namespace PetalServer
