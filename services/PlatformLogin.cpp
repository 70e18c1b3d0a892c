/*
 * Makes, keeps and reloads the one account of this device. A sign-in first tries LoadKept, which
 * fills the three member strings from the record in the preferences; Login and LoginProvider fall
 * back to CreateAndKeep, which draws a new id and credential and stores them through Keep.
 * LinkProvider changes just the provider, and Withdraw erases both the record and the members.
 * Callbacks run within the call, once the members are settled. The device id has its own key and
 * takes no part in this.
 */
#include "services/PlatformLogin.h"

#include "engine/json/JsonValue.h"
#include "engine/json/JsonWriter.h"
#include "engine/log/Format.h"
#include "engine/log/Log.h"
#include "engine/prefs/PlayerPrefs.h"

#include <sys/random.h>
#include <sys/utsname.h>

#include <cerrno>
#include <cstdint>
#include <exception>
#include <vector>

namespace Services {
namespace {

// Fills `bytes` from the kernel's random source; false when it cannot be used.
bool FillRandom(std::vector<std::uint8_t>& bytes) {
    // One getrandom call may return fewer bytes than asked, so the loop goes on from where the
    // last one stopped.
    std::size_t filled = 0;
    while (filled < bytes.size()) {
        const ssize_t got = getrandom(bytes.data() + filled, bytes.size() - filled, 0);
        if (got < 0) {
            // A signal arrived before any byte was written: ask again at the same offset.
            if (errno == EINTR)
                continue;
            // The buffer may be partly filled here, so a caller must not use it after false.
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
        // High half first, so 0x4f becomes "4f" and each byte takes exactly two digits.
        out += digits[b >> 4];
        out += digits[b & 0x0f];
    }
    return out;
}

// Empty text passes, so the callers check the length themselves. Capitals are refused, as Hex
// never writes them.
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
    // The upper half of byte 6 becomes the version digit 4: 0xa7 turns into 0x47. It opens the
    // third group.
    bytes[6] = static_cast<std::uint8_t>((bytes[6] & 0x0f) | 0x40);
    // The top two bits become binary 10, so 0xff turns into 0xbf and the fourth group opens with
    // 8, 9, a or b.
    bytes[8] = static_cast<std::uint8_t>((bytes[8] & 0x3f) | 0x80);
    const std::string hex = Hex(bytes);
    out = hex.substr(0, 8) + "-" + hex.substr(8, 4) + "-" + hex.substr(12, 4) + "-" + hex.substr(16, 4) + "-" +
          hex.substr(20);
    return true;
}

bool IsUserId(std::string_view id) {
    // 32 digits and four dashes.
    if (id.size() != 36)
        return false;
    for (std::size_t i = 0; i < id.size(); ++i) {
        // The dashes follow 8, 4, 4 and 4 digits. The version and variant digits are not checked,
        // only the shape.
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

// The match is exact, capitals included.
bool PlatformLogin::IsProvider(std::string_view provider) {
    for (std::string_view known : Providers)
        if (known == provider)
            return true;
    return false;
}

void PlatformLogin::Login(LoginCallback callback) {
    // CreateAndKeep runs only when no readable record was found; its new record then replaces an
    // unreadable one.
    bool success = LoadKept(true) || CreateAndKeep(ProviderGuest);
    if (success)
        engine::Log::Info(engine::Format("{0}::{1} - signed in, userId={2}", TypeName, "Login", _userId));
    if (callback)
        callback(success);
}

bool PlatformLogin::HasKeptAccount() {
    // A true answer also loads the account into the members, so IsLoggedIn is true afterwards.
    return LoadKept(false);
}

void PlatformLogin::LoginWithKept(ResultCallback callback) {
    // Succeeded copies the members, so it may run only after LoadKept has filled them.
    Result result = LoadKept(true) ? Succeeded() : Failed(NotSignedIn, "no account is kept on this device");
    if (result.success)
        engine::Log::Info(engine::Format("{0}::{1} - signed in, userId={2}", TypeName, "LoginWithKept", _userId));
    if (callback)
        callback(result);
}

void PlatformLogin::LoginProvider(std::string_view provider, ResultCallback callback) {
    Result result;
    // Checked first, so an unknown name never reaches the kept record.
    if (!IsProvider(provider)) {
        result = Failed(UnknownProvider, "unknown provider");
    } else if (LoadKept(false)) {
        // LoadKept has just set _provider from the record, so this compares with the kept account.
        result = _provider == provider
                     ? Succeeded()
                     : Failed(OtherProviderAccount, "this device is signed in through another provider");
    } else if (CreateAndKeep(provider)) {
        result = Succeeded();
    } else {
        result = Failed(NoRandomness, "no randomness from the system");
    }
    if (result.success)
        engine::Log::Info(engine::Format("{0}::{1} - signed in through {2}, userId={3}", TypeName, "LoginProvider",
                                         _provider, _userId));
    else
        engine::Log::Warning(engine::Format("{0}::{1} - sign-in through {2} failed: {3}", TypeName, "LoginProvider",
                                            std::string(provider), result.errorCode));
    if (callback)
        callback(result);
}

void PlatformLogin::LinkProvider(std::string_view provider, ResultCallback callback) {
    Result result;
    // The order matters: the later IsGuest test needs _provider, which LoadKept fills when nobody
    // is signed in yet. Guest is a known provider but not one to link to.
    if (!IsProvider(provider) || provider == ProviderGuest) {
        result = Failed(UnknownProvider, "unknown provider");
    } else if (!IsLoggedIn() && !LoadKept(false)) {
        result = Failed(NotSignedIn, "no account is signed in");
    } else if (!IsGuest() && _provider != provider) {
        result = Failed(AlreadyLinked, "the account is linked to another provider");
    } else {
        // Linking again to the same provider also comes here; it writes the same record and
        // succeeds.
        _provider = std::string(provider);
        Keep();
        result = Succeeded();
        engine::Log::Info(engine::Format("{0}::{1} - linked to {2}, userId={3}", TypeName, "LinkProvider", _provider,
                                         _userId));
    }
    if (callback)
        callback(result);
}

PlatformLogin::Result PlatformLogin::Succeeded() const {
    Result result;
    result.success = true;
    result.userId = _userId;
    result.isGuest = IsGuest();
    return result;
}

// The success flag and user id keep their defaults, so a failure never carries an account.
PlatformLogin::Result PlatformLogin::Failed(int code, std::string message) {
    Result result;
    result.errorCode = code;
    result.errorMessage = std::move(message);
    return result;
}

// The members change only when the whole record passes the checks. On false, whatever they held
// before stays.
bool PlatformLogin::LoadKept(bool warnWhenUnreadable) {
    if (!engine::PlayerPrefs::HasKey(PrefsKey))
        return false;
    const std::string kept = engine::PlayerPrefs::GetString(PrefsKey);
    // Read without the engine's reader: its error lines quote the text around a fault, and this text holds the
    // credential.
    engine::JsonValue record;
    // A throw must not escape into the login call, so it leaves a default value that goes through
    // the same object test below.
    try {
        record = engine::JsonValue::parse(kept.begin(), kept.end(), nullptr, false);
    } catch (const std::exception&) {
        record = engine::JsonValue();
    }
    if (record.is_object()) {
        const auto userId = record.find("userId");
        const auto credential = record.find("credential");
        const auto provider = record.find("provider");
        // A record from before the providers has none: it was a guest account.
        const bool providerReadable =
            provider == record.end() || (provider->is_string() && IsProvider(provider->get_ref<const std::string&>()));
        // Presence is tested before type and type before content, since each later test reads
        // through the result of the earlier one.
        if (userId != record.end() && credential != record.end() && userId->is_string() && credential->is_string() &&
            IsUserId(userId->get_ref<const std::string&>()) &&
            IsCredential(credential->get_ref<const std::string&>()) && providerReadable) {
            _userId = userId->get<std::string>();
            _credential = credential->get<std::string>();
            _provider = provider == record.end() ? std::string(ProviderGuest) : provider->get<std::string>();
            return true;
        }
    }
    // Not reached when there is no record at all, so a first run gives no warning.
    if (warnWhenUnreadable)
        engine::Log::Warning(engine::Format("{0}::{1} - the kept sign-in record is unreadable; a new account is made",
                                            TypeName, "Login"));
    return false;
}

bool PlatformLogin::CreateAndKeep(std::string_view provider) {
    std::string userId;
    std::vector<std::uint8_t> secret(CredentialBytes);
    // Both draws must succeed before a member changes, so there is never an id without its
    // credential. On failure the members are emptied and IsLoggedIn turns false.
    if (!MakeUserId(userId) || !FillRandom(secret)) {
        engine::Log::Error(
            engine::Format("{0}::{1} - no randomness from the system; not signed in", TypeName, "Login"));
        _userId.clear();
        _credential.clear();
        _provider.clear();
        return false;
    }
    _userId = std::move(userId);
    _credential = Hex(secret);
    _provider = std::string(provider);
    // Keep writes out the members, so they must be set first.
    Keep();
    return true;
}

void PlatformLogin::Keep() {
    engine::JsonValue record = engine::JsonValue::object();
    record["userId"] = _userId;
    record["credential"] = _credential;
    record["provider"] = _provider;
    engine::PlayerPrefs::SetString(PrefsKey, engine::JsonWriter::Write(record));
    engine::PlayerPrefs::Save();
}

void PlatformLogin::Withdraw() {
    engine::PlayerPrefs::DeleteKey(PrefsKey);
    engine::PlayerPrefs::Save();
    // The members go too, as IsLoggedIn looks at _userId and not at the preferences.
    _userId.clear();
    _credential.clear();
    _provider.clear();
    engine::Log::Info(engine::Format("{0}::{1} - the account is forgotten on this device", TypeName, "Withdraw"));
}

std::string PlatformLogin::DeviceId() {
    if (engine::PlayerPrefs::HasKey(DeviceKey)) {
        std::string kept = engine::PlayerPrefs::GetString(DeviceKey);
        // A kept value of another shape is passed over, and a new id overwrites it.
        if (kept.size() == 32 && IsLowerHex(kept))
            return kept;
    }
    std::vector<std::uint8_t> bytes(16);
    // The fallback is not stored, so a later call tries again for a real id.
    if (!FillRandom(bytes))
        return "unknown";
    std::string made = Hex(bytes);
    engine::PlayerPrefs::SetString(DeviceKey, made);
    engine::PlayerPrefs::Save();
    return made;
}

std::string PlatformLogin::DeviceModel() {
    utsname names{};
    if (uname(&names) != 0)
        return "PC";
    // On a 64-bit Intel or AMD machine this gives "PC x86_64".
    return std::string("PC ") + names.machine;
}

std::string PlatformLogin::OperatingSystem() {
    utsname names{};
    if (uname(&names) != 0)
        return "Linux";
    return std::string(names.sysname) + " " + names.release;
}

} // namespace Services
