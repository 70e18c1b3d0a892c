#include "services/PlatformLogin.h"

#include "engine/json/JsonValue.h"
#include "engine/json/JsonWriter.h"
#include "engine/log/Format.h"
#include "engine/log/Log.h"
#include "engine/prefs/PlayerPrefs.h"

#include <sys/random.h>

#include <cerrno>
#include <cstdint>
#include <exception>
#include <vector>

namespace Services {
namespace {

// Fills `bytes` from the kernel's random source; false when it cannot be used.
bool FillRandom(std::vector<std::uint8_t>& bytes) {
    std::size_t filled = 0;
    while (filled < bytes.size()) {
        const ssize_t got = getrandom(bytes.data() + filled, bytes.size() - filled, 0);
        if (got < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        filled += static_cast<std::size_t>(got);
    }
    return true;
}

std::string Hex(const std::vector<std::uint8_t>& bytes) {
    static constexpr char digits[] = "0123456789abcdef";
    std::string out;
    out.reserve(bytes.size() * 2);
    for (std::uint8_t b : bytes) {
        out += digits[b >> 4];
        out += digits[b & 0x0f];
    }
    return out;
}

bool IsLowerHex(std::string_view text) {
    for (char c : text)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f')))
            return false;
    return true;
}

// A random version-4 id in the usual 8-4-4-4-12 form.
bool MakeUserId(std::string& out) {
    std::vector<std::uint8_t> bytes(16);
    if (!FillRandom(bytes))
        return false;
    bytes[6] = static_cast<std::uint8_t>((bytes[6] & 0x0f) | 0x40);
    bytes[8] = static_cast<std::uint8_t>((bytes[8] & 0x3f) | 0x80);
    const std::string hex = Hex(bytes);
    out = hex.substr(0, 8) + "-" + hex.substr(8, 4) + "-" + hex.substr(12, 4) + "-" + hex.substr(16, 4) + "-" +
          hex.substr(20);
    return true;
}

bool IsUserId(std::string_view id) {
    if (id.size() != 36)
        return false;
    for (std::size_t i = 0; i < id.size(); ++i) {
        const bool dash = i == 8 || i == 13 || i == 18 || i == 23;
        if (dash ? id[i] != '-' : !IsLowerHex(id.substr(i, 1)))
            return false;
    }
    return true;
}

bool IsCredential(std::string_view credential) {
    return credential.size() == PlatformLogin::CredentialBytes * 2 && IsLowerHex(credential);
}

} // namespace

void PlatformLogin::Login(LoginCallback callback) {
    bool success = LoadKept() || CreateAndKeep();
    if (success)
        engine::Log::Info(engine::Format("{0}::{1} - signed in, userId={2}", TypeName, "Login", _userId));
    if (callback)
        callback(success);
}

bool PlatformLogin::LoadKept() {
    if (!engine::PlayerPrefs::HasKey(PrefsKey))
        return false;
    const std::string kept = engine::PlayerPrefs::GetString(PrefsKey);
    // Read without the engine's reader: its error lines quote the text around a fault, and this text holds the
    // credential.
    engine::JsonValue record;
    try {
        record = engine::JsonValue::parse(kept.begin(), kept.end(), nullptr, false);
    } catch (const std::exception&) {
        record = engine::JsonValue();
    }
    if (record.is_object()) {
        const auto userId = record.find("userId");
        const auto credential = record.find("credential");
        if (userId != record.end() && credential != record.end() && userId->is_string() && credential->is_string() &&
            IsUserId(userId->get_ref<const std::string&>()) &&
            IsCredential(credential->get_ref<const std::string&>())) {
            _userId = userId->get<std::string>();
            _credential = credential->get<std::string>();
            return true;
        }
    }
    engine::Log::Warning(
        engine::Format("{0}::{1} - the kept sign-in record is unreadable; a new account is made", TypeName, "Login"));
    return false;
}

bool PlatformLogin::CreateAndKeep() {
    std::string userId;
    std::vector<std::uint8_t> secret(CredentialBytes);
    if (!MakeUserId(userId) || !FillRandom(secret)) {
        engine::Log::Error(
            engine::Format("{0}::{1} - no randomness from the system; not signed in", TypeName, "Login"));
        _userId.clear();
        _credential.clear();
        return false;
    }
    std::string credential = Hex(secret);
    engine::JsonValue record = engine::JsonValue::object();
    record["userId"] = userId;
    record["credential"] = credential;
    engine::PlayerPrefs::SetString(PrefsKey, engine::JsonWriter::Write(record));
    engine::PlayerPrefs::Save();
    _userId = std::move(userId);
    _credential = std::move(credential);
    return true;
}

void PlatformLogin::Withdraw() {
    engine::PlayerPrefs::DeleteKey(PrefsKey);
    engine::PlayerPrefs::Save();
    _userId.clear();
    _credential.clear();
    engine::Log::Info(engine::Format("{0}::{1} - the account is forgotten on this device", TypeName, "Withdraw"));
}

} // namespace Services
