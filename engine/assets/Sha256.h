#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// SHA-256 digests as lower-case hex, fed in pieces (downloads hash as they copy) or over a whole file.
class Sha256 {
public:
    Sha256();
    ~Sha256();
    Sha256(const Sha256&) = delete;
    Sha256& operator=(const Sha256&) = delete;

    void Update(const void* data, std::size_t size);
    // The digest of everything fed; the hasher starts over afterwards.
    std::string FinalHex();

    static std::string OfText(std::string_view text);
    // None when the file cannot be read.
    static std::optional<std::string> OfFile(const std::string& path);
    // 64 lower-case hex digits.
    static bool IsDigest(std::string_view text);

private:
    struct Impl;
    std::unique_ptr<Impl> _impl;
};

} // namespace engine
