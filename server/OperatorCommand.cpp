/*
 * Takes the operator's mail command from its words to a mail in a player's mailbox. Parse checks
 * what the words alone can show and fills Arguments; Run then checks what needs the configuration,
 * namely the clock and the known items. Only after that does Run open the database and hand the
 * mail to MailService. Bad arguments therefore end with exit code 2 before the database is
 * touched, and what fails from there on ends with 1.
 */
#include "server/OperatorCommand.h"

#include <charconv>
#include <utility>

#include "server/Database.h"
#include "server/JsonInput.h"
#include "server/ServerOptions.h"

#include "engine/text/UnicodeText.h"

namespace PetalServer {

namespace {

// An option added here also needs a branch in Parse's loop, which has no final else and would pass
// over it in silence.
constexpr ServerOptions::Known kMailOptions[] = {
    {"--db", true},      {"--to", true},      {"--kind", true},        {"--item", true},       {"--title", true},
    {"--message", true}, {"--content", true}, {"--sender-icon", true}, {"--created-at", true},
};

// The kinds whose rows carry a portrait the game shows as a profile icon: staff, staff dress, visitor.
constexpr std::int32_t kIconCodes[] = {401, 402, 601};

// The whole text must be the number. from_chars skips no leading space and stops at the first
// foreign character, so "12x" leaves `end` before the end of the text and fails; a value too large
// for Number fails through `error`.
template <class Number> bool ParseNumber(const std::string& text, Number& value) {
    if (text.empty()) {
        return false;
    }
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size();
}

} // namespace

OperatorCommand::OperatorCommand(ServerConfig config) : _config(std::move(config)) {}

// Needs exactly two colons. For "101:1:100" they stand at 3 and 5, which gives code 101, id 1 and
// amount 100. The id has no limit of its own here, because Run looks the pair of code and id up in
// the known items.
std::optional<MailItem> OperatorCommand::ParseItem(const std::string& text) {
    auto first = text.find(':');
    auto second = first == std::string::npos ? std::string::npos : text.find(':', first + 1);
    if (second == std::string::npos || text.find(':', second + 1) != std::string::npos) {
        return std::nullopt;
    }
    MailItem item;
    if (!ParseNumber(text.substr(0, first), item.code) ||
        !ParseNumber(text.substr(first + 1, second - first - 1), item.id) ||
        !ParseNumber(text.substr(second + 1), item.amount) || item.code == 0 || item.amount <= 0) {
        return std::nullopt;
    }
    return item;
}

// Only the first colon is looked for: in "601:1:2" the id text becomes "1:2", which ParseNumber
// refuses. The code must also be one of kIconCodes.
std::optional<std::pair<std::int32_t, std::int32_t>> OperatorCommand::ParseSenderIcon(const std::string& text) {
    auto colon = text.find(':');
    if (colon == std::string::npos) {
        return std::nullopt;
    }
    std::int32_t code = 0;
    std::int32_t id = 0;
    if (!ParseNumber(text.substr(0, colon), code) || !ParseNumber(text.substr(colon + 1), id) || id <= 0) {
        return std::nullopt;
    }
    for (std::int32_t known : kIconCodes) {
        if (code == known) {
            return std::make_pair(code, id);
        }
    }
    return std::nullopt;
}

// Works in three steps: split the words, read each option by itself, then check what depends on
// several options together. In the loop a later value replaces an earlier one, except that each
// --item adds to the list.
std::optional<OperatorCommand::Arguments> OperatorCommand::Parse(const std::vector<std::string>& args,
                                                                 std::string& error) {
    Arguments parsed;
    // Title and message wait here until all options are read, since they may come in either order
    // and an empty text differs from one not given.
    std::optional<std::string> title;
    std::optional<std::string> message;
    std::vector<ServerOptions::Option> options;
    const ServerOptions::Outcome outcome = ServerOptions::Split(args, kMailOptions, options, error);
    if (outcome == ServerOptions::Outcome::Error) {
        return std::nullopt;
    }
    if (outcome == ServerOptions::Outcome::Help) {
        // Returned before the check for required options, so the other fields hold their defaults;
        // Run must look at `help` before it uses them.
        parsed.help = true;
        return parsed;
    }
    for (const auto& [option, value] : options) {
        if (option == "--db") {
            parsed.dbPath = value;
        } else if (option == "--to") {
            parsed.recipient = value;
        } else if (option == "--kind") {
            // The word is kept beside the type for two reasons: Run prints it, and the check for
            // required options needs it, as `type` starts as AdBox and cannot show that no kind
            // was given.
            parsed.kindName = value;
            if (value == "gift") {
                parsed.type = MailService::MailType::AdBox;
            } else if (value == "adgift") {
                parsed.type = MailService::MailType::AdGift;
            } else if (value == "notice") {
                parsed.type = MailService::MailType::Notice;
            } else {
                error = "unknown kind " + value + " (gift, adgift or notice)";
                return std::nullopt;
            }
        } else if (option == "--item") {
            auto item = ParseItem(value);
            if (!item) {
                error = "bad item " + value + " (CODE:ID:AMOUNT, whole numbers, amount above 0)";
                return std::nullopt;
            }
            parsed.items.push_back(*item);
        } else if (option == "--sender-icon") {
            parsed.choices.senderIcon = ParseSenderIcon(value);
            if (!parsed.choices.senderIcon) {
                error = "bad sender icon " + value + " (CODE:ID, code 401, 402 or 601, id above 0)";
                return std::nullopt;
            }
        } else if (option == "--created-at") {
            std::int64_t createdAt = 0;
            if (!ParseNumber(value, createdAt) || createdAt < 0) {
                error = "bad creation time " + value + " (Unix milliseconds, a whole number from 0)";
                return std::nullopt;
            }
            parsed.choices.createdAt = createdAt;
        } else if (option == "--content") {
            parsed.contentDir = value;
        } else if (option == "--title") {
            title = value;
        } else if (option == "--message") {
            message = value;
        }
    }
    // An option given with an empty value counts as missing.
    if (parsed.dbPath.empty() || parsed.recipient.empty() || parsed.kindName.empty()) {
        error = "--db, --to and --kind are required";
        return std::nullopt;
    }
    // The game drops a gift without items from the mailbox unseen, so a gift must carry some.
    if (parsed.type != MailService::MailType::Notice && parsed.items.empty()) {
        error = "a gift needs at least one --item";
        return std::nullopt;
    }
    // A mail has one text; a title goes on its first line.
    if (title && message) {
        // Title "Hi" and message "Welcome" become "Hi", a line break, then "Welcome". With only
        // one of them there is no line break, and with neither the text is empty.
        parsed.message = *title + "\n" + *message;
    } else {
        parsed.message = title ? *title : message.value_or("");
    }
    if (!engine::UnicodeText::IsUtf8(parsed.message) || !engine::UnicodeText::IsUtf8(parsed.recipient)) {
        error = "texts must be UTF-8";
        return std::nullopt;
    }
    return parsed;
}

// Messages about failures go to `err` and the usage or the final report to `out`, so a script can
// tell them apart as well as by the exit code.
int OperatorCommand::Run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    std::string error;
    auto parsed = Parse(args, error);
    if (!parsed) {
        err << "petaltown-server mail: " << error << "\n" << ServerOptions::Usage();
        return 2;
    }
    if (parsed->help) {
        out << ServerOptions::Usage();
        return 0;
    }
    // A mail from the future would outlive its seven days and sort above every real one.
    if (parsed->choices.createdAt && *parsed->choices.createdAt > _config.NowMs()) {
        err << "petaltown-server mail: the creation time " << *parsed->choices.createdAt << " lies ahead of now ("
            << _config.NowMs() << ")\n"
            << ServerOptions::Usage();
        return 2;
    }
    // Only items the game's tables know can be sent: anything else the game would not know how to grant.
    if (_config.knownItems.empty() || !parsed->contentDir.empty()) {
        // Items already in the configuration are used as they are unless --content names a folder,
        // which then replaces them. The default folder serves only when there are no items and no
        // --content.
        std::string dir = parsed->contentDir.empty() ? ServerConfig::DefaultContentDir() : parsed->contentDir;
        // With an empty `dir` LoadContent is not called and `error` holds nothing, which is why
        // the message below is chosen by `dir`.
        if (dir.empty() || !_config.LoadContent(dir, error)) {
            err << "petaltown-server mail: " << (dir.empty() ? "no content folder (--content DIR)" : error) << "\n";
            return 2;
        }
    }
    for (const auto& item : parsed->items) {
        // The amount is no part of the look-up. One unknown item stops the whole mail, so a mail
        // is not sent with some of its items left out.
        if (_config.knownItems.count({item.code, item.id}) == 0) {
            err << "petaltown-server mail: no item " << item.code << ":" << item.id << " in the game's tables\n"
                << ServerOptions::Usage();
            return 2;
        }
    }
    Database db;
    if (!db.Open(parsed->dbPath, error)) {
        err << "petaltown-server mail: " << error << "\n";
        return 1;
    }
    // The service keeps references to `db` and `_config`, so both must outlive it; `db` is
    // declared first and is therefore destroyed after it.
    MailService mail(db, _config);
    ApiResult result;
    // An exception while sending becomes exit code 1 like any other failure to send, instead of
    // ending the program.
    try {
        result =
            mail.SendOperatorMail(parsed->recipient, parsed->type, parsed->message, parsed->items, parsed->choices);
    } catch (const std::exception& exception) {
        err << "petaltown-server mail: " << exception.what() << "\n";
        return 1;
    }
    if (!result.Ok()) {
        err << "petaltown-server mail: " << result.message << ": " << parsed->recipient << "\n";
        return 1;
    }
    // A const operator[] adds no missing key, so a successful result must carry all three fields
    // read below, each as a string.
    const auto& data = *result.data;
    out << "sent " << parsed->kindName << " mail " << data["mailId"].get<std::string>() << " to "
        << data["recipientId"].get<std::string>() << " (" << data["nickname"].get<std::string>() << "), items:";
    if (parsed->items.empty()) {
        out << " none";
    }
    for (const auto& item : parsed->items) {
        // Printed in the same CODE:ID:AMOUNT form that --item takes.
        out << " " << item.code << ":" << item.id << ":" << item.amount;
    }
    out << "\n";
    return 0;
}

} // namespace PetalServer
