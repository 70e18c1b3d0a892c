/*
 * Turns an error code into the system's message with its first letter lowered, unless the second
 * character shows an abbreviation.
 */
#include "engine/core/SystemReason.h"

#include <cctype>

namespace engine {

std::string SystemReason::Of(int err) {
    return Of(std::error_code(err, std::generic_category()));
}

std::string SystemReason::Of(const std::error_code& error) {
    std::string text = error.message();
    // The casts matter: a negative char passed to these functions is undefined behaviour.
    if (text.size() > 1 && std::isupper(static_cast<unsigned char>(text[0])) &&
        std::islower(static_cast<unsigned char>(text[1])))
        text[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(text[0])));
    return text;
}

} // namespace engine
