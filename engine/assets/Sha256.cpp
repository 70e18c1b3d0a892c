/*
 * Wraps an OpenSSL digest context that is fed by Update and read out by FinalHex. A failure in any
 * step clears a shared flag, later updates are then skipped, and FinalHex returns an empty string
 * instead of a wrong digest. The static helpers run the same cycle on a local hasher.
 */
#include "engine/assets/Sha256.h"

#include <openssl/evp.h>

#include <array>
#include <fstream>

namespace engine {

struct Sha256::Impl {
    EVP_MD_CTX* context = nullptr;
    bool ok = false;

    void Start() { ok = context && EVP_DigestInit_ex(context, EVP_sha256(), nullptr) == 1; }
};

Sha256::Sha256() : _impl(std::make_unique<Impl>()) {
    _impl->context = EVP_MD_CTX_new();
    _impl->Start();
}

Sha256::~Sha256() {
    EVP_MD_CTX_free(_impl->context);
}

void Sha256::Update(const void* data, std::size_t size) {
    if (_impl->ok && size > 0)
        _impl->ok = EVP_DigestUpdate(_impl->context, data, size) == 1;
}

std::string Sha256::FinalHex() {
    std::array<unsigned char, EVP_MAX_MD_SIZE> digest{};
    unsigned int length = 0;
    bool ok = _impl->ok && EVP_DigestFinal_ex(_impl->context, digest.data(), &length) == 1;
    // A finalised context takes no more data until it is initialised again. The result was saved
    // in `ok` first, because Start overwrites the flag and so also clears an earlier failure.
    _impl->Start();
    if (!ok)
        return std::string();
    static constexpr char kHex[] = "0123456789abcdef";
    std::string out;
    out.reserve(length * 2);
    for (unsigned int i = 0; i < length; ++i) {
        // High half first: the byte 0xa7 becomes "a7", and the 32 bytes of a digest become 64
        // characters.
        out.push_back(kHex[digest[i] >> 4]);
        out.push_back(kHex[digest[i] & 0x0f]);
    }
    return out;
}

std::string Sha256::OfText(std::string_view text) {
    Sha256 hasher;
    hasher.Update(text.data(), text.size());
    return hasher.FinalHex();
}

std::optional<std::string> Sha256::OfFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return std::nullopt;
    Sha256 hasher;
    std::array<char, 64 * 1024> buffer{};
    // The last read usually falls short and sets the fail bit, yet its bytes still count: 100000
    // bytes arrive as 65536 and then 34464.
    while (in) {
        in.read(buffer.data(), static_cast<std::streamsize>(buffer.size()));
        hasher.Update(buffer.data(), static_cast<std::size_t>(in.gcount()));
    }
    if (in.bad())
        return std::nullopt;
    std::string digest = hasher.FinalHex();
    if (digest.empty())
        return std::nullopt;
    return digest;
}

bool Sha256::IsDigest(std::string_view text) {
    if (text.size() != 64)
        return false;
    // Upper case is refused because digests are compared as text with the lower-case output of
    // FinalHex.
    for (char c : text)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f')))
            return false;
    return true;
}

} // namespace engine
