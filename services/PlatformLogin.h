#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace Services {

// The device's sign-in with the platform, standing in for the platform's login service: it gives the game a user id
// and a secret credential that prove to the game's server that this device owns the account. Both are made once,
// from the operating system's randomness, and kept in the preferences under a key of their own, apart from the
// player's storage records: they are never uploaded and never written to the log. Withdrawal or sign-out forgets
// them, so the next login makes a new account.
class PlatformLogin {
public:
    using LoginCallback = std::function<void(bool success)>;

    static constexpr std::string_view TypeName = "Services.PlatformLogin";
    static constexpr std::string_view PrefsKey = "PlatformLogin";
    // 32 random bytes, written as 64 lowercase hex digits.
    static constexpr std::size_t CredentialBytes = 32;

    // Signs in with the kept account, or makes and keeps a new one, then calls back (within the call) with whether
    // the device now has an account. A missing callback is skipped.
    void Login(LoginCallback callback);

    bool IsLoggedIn() const { return !_userId.empty(); }
    // Empty before a successful login and after withdrawal.
    const std::string& UserId() const { return _userId; }
    const std::string& Credential() const { return _credential; }

    // Forgets the account on this device: the kept record and the copy in memory.
    void Withdraw();
    void SignOut() { Withdraw(); }

private:
    bool LoadKept();
    bool CreateAndKeep();

    std::string _userId;
    std::string _credential;
};

} // namespace Services
