/*
 * Checks an address by its text alone, then passes it to the opener held in one process-wide slot.
 * Open runs the check before it touches the slot, so a refused address reaches no opener. The slot
 * starts with a NullUrlOpener, and a process reset puts a fresh one in.
 */
#include "engine/web/UrlOpener.h"

#include "engine/events/ProcessReset.h"
#include "engine/log/Log.h"
#include "engine/web/NullUrlOpener.h"

#include <algorithm>
#include <cctype>

namespace engine {

namespace {

std::shared_ptr<IUrlOpener>& Slot() {
    static std::shared_ptr<IUrlOpener> opener = std::make_shared<NullUrlOpener>();
    // A static initialiser, so the reset is registered once, on the first use of the slot.
    static const int resetId = ProcessReset::Register([] { opener = std::make_shared<NullUrlOpener>(); });
    static_cast<void>(resetId);
    return opener;
}

// The prefix must be given in lowercase, since only the text is lowered.
bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size())
        return false;
    for (std::size_t i = 0; i < prefix.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i])
            return false;
    return true;
}

} // namespace

bool UrlOpener::IsAllowed(std::string_view url) {
    std::string_view rest;
    if (StartsWithNoCase(url, "https://"))
        rest = url.substr(8);
    else if (StartsWithNoCase(url, "http://"))
        rest = url.substr(7);
    else
        return false;
    const std::size_t hostEnd = rest.find_first_of("/?#");
    const std::string_view host = rest.substr(0, hostEnd);
    if (host.empty() || host.front() == '@' || host.front() == ':')
        return false;
    return std::none_of(url.begin(), url.end(), [](char c) {
        // Unsigned, so bytes from 0x80 up do not compare as negative and get refused.
        const auto byte = static_cast<unsigned char>(c);
        return byte <= 0x20 || byte == 0x7F;
    });
}

bool UrlOpener::Open(std::string_view url) {
    if (!IsAllowed(url)) {
        Log::Warning("UrlOpener: refused to open an address that is not a plain http or https one: " +
                     std::string(url.substr(0, 200)));
        return false;
    }
    const std::string address(url);
    if (!Current().OpenUrl(address)) {
        Log::Warning("UrlOpener: the system could not open " + address);
        return false;
    }
    return true;
}

IUrlOpener& UrlOpener::Current() {
    return *Slot();
}

void UrlOpener::SetOpener(std::shared_ptr<IUrlOpener> opener) {
    Slot() = opener ? std::move(opener) : std::make_shared<NullUrlOpener>();
}

} // namespace engine
