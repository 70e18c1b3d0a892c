/*
 * Wraps libcrypto for random bytes, digests, credential hashes and comparison, with binary results
 * carried as raw bytes in std::string. A failing generator, digest or derivation throws, so a
 * caller gets a full result or none. The only state that changes between calls is an atomic count.
 */
#include "server/Crypto.h"

#include <atomic>

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

#include <stdexcept>

namespace PetalServer {

std::string Crypto::RandomBytes(std::size_t count) {
    std::string bytes(count, '\0');
    // RAND_bytes reports success only as 1; failure can be 0 or -1, so a test for non-zero would
    // let -1 pass.
    if (RAND_bytes(reinterpret_cast<unsigned char*>(bytes.data()), static_cast<int>(count)) != 1) {
        throw std::runtime_error("no randomness available");
    }
    return bytes;
}

std::string Crypto::RandomHex(std::size_t count) {
    return ToHex(RandomBytes(count));
}

std::string Crypto::Sha256(std::string_view data) {
    // Fetched once: OpenSSL otherwise looks the digest up among its providers, under a process-wide lock, on every
    // call, and every authenticated request hashes its token.
    static EVP_MD* const sha256 = EVP_MD_fetch(nullptr, "SHA256", nullptr);
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int size = 0;
    if (!sha256 || EVP_Digest(data.data(), data.size(), digest, &size, sha256, nullptr) != 1) {
        throw std::runtime_error("digest failed");
    }
    return std::string(reinterpret_cast<const char*>(digest), size);
}

namespace {

std::atomic<std::uint64_t> derivations{0};

} // namespace

std::uint64_t Crypto::CredentialDerivations() {
    return derivations.load();
}

std::string Crypto::HashCredential(std::string_view credential, std::string_view salt, int iterations) {
    // Counted before the work, so an attempt that throws counts too.
    ++derivations;
    std::string hash(32, '\0');
    if (PKCS5_PBKDF2_HMAC(credential.data(), static_cast<int>(credential.size()),
                          reinterpret_cast<const unsigned char*>(salt.data()), static_cast<int>(salt.size()),
                          iterations, EVP_sha256(), static_cast<int>(hash.size()),
                          reinterpret_cast<unsigned char*>(hash.data())) != 1) {
        throw std::runtime_error("credential hashing failed");
    }
    return hash;
}

bool Crypto::ConstantTimeEquals(std::string_view a, std::string_view b) {
    // CRYPTO_memcmp reads a.size() bytes from both sides, so the sizes must match first. Only the
    // contents are compared in constant time.
    return a.size() == b.size() && CRYPTO_memcmp(a.data(), b.data(), a.size()) == 0;
}

std::string Crypto::ToHex(std::string_view bytes) {
    static constexpr char digits[] = "0123456789abcdef";
    std::string hex;
    hex.reserve(bytes.size() * 2);
    for (unsigned char byte : bytes) {
        // High half first: 0xAF gives 10 and 15, so "af". The unsigned loop variable keeps the
        // index from going negative.
        hex.push_back(digits[byte >> 4]);
        hex.push_back(digits[byte & 0x0F]);
    }
    return hex;
}

} // namespace PetalServer
