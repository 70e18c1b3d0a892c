#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace PetalServer {

// The server's randomness and hashing, all from OpenSSL's libcrypto. Failures throw: a request then answers with the
// database-error code instead of going on with weak material.
class Crypto {
public:
    // `count` bytes from the operating system's generator.
    static std::string RandomBytes(std::size_t count);
    // `count` random bytes as lower-case hex (tokens, mail ids).
    static std::string RandomHex(std::size_t count);
    // SHA-256 of `data`: how tokens are kept, so the table never holds a usable token.
    static std::string Sha256(std::string_view data);
    // PBKDF2-HMAC-SHA256 of the credential, 32 bytes.
    static std::string HashCredential(std::string_view credential, std::string_view salt, int iterations);
    // How many credential hashes the process has made.
    static std::uint64_t CredentialDerivations();
    static bool ConstantTimeEquals(std::string_view a, std::string_view b);
    static std::string ToHex(std::string_view bytes);
};

} // namespace PetalServer
