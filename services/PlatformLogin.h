#pragma once

#include <array>
#include <functional>
#include <string>
#include <string_view>

namespace Services {

// The device's sign-in with the platform, standing in for the platform's login service: it gives the game a user id
// and a secret credential that prove to the game's server that this device owns the account. Both are made once,
// from the operating system's randomness, and kept in the preferences under a key of their own, apart from the
// player's storage records: they are never uploaded and never written to the log. Withdrawal or sign-out forgets
// them, so the next login makes a new account.
//
// The stand-in signs in through its own local providers, which keep the account on this device only: two named
// accounts and a guest account. A guest account can later be linked to a named provider; it keeps its user id.
// Nothing here speaks for, or reaches, any outside company.
class PlatformLogin {
public:
    using LoginCallback = std::function<void(bool success)>;

    // What a provider sign-in or link ends with: the user on success, otherwise a code and a message for the player.
    struct Result {
        bool success = false;
        std::string userId;
        bool isGuest = false;
        int errorCode = 0;
        std::string errorMessage;
    };
    using ResultCallback = std::function<void(const Result& result)>;

    // The stand-in's own failure codes.
    enum ErrorCode : int {
        None = 0,
        UnknownProvider = 3001,
        NoRandomness = 3002,
        NotSignedIn = 3003,
        OtherProviderAccount = 3004,
        AlreadyLinked = 3005,
    };

    static constexpr std::string_view TypeName = "Services.PlatformLogin";
    static constexpr std::string_view PrefsKey = "PlatformLogin";
    // The device's own identifier, kept apart from the account: withdrawal leaves it.
    static constexpr std::string_view DeviceKey = "PlatformLogin.device";
    // 32 random bytes, written as 64 lowercase hex digits.
    static constexpr std::size_t CredentialBytes = 32;

    // The local providers, in the order the provider panel shows them.
    static constexpr std::string_view ProviderPetal = "PetalID";
    static constexpr std::string_view ProviderTown = "TownKey";
    static constexpr std::string_view ProviderGuest = "Guest";
    static constexpr std::array<std::string_view, 3> Providers{ProviderPetal, ProviderTown, ProviderGuest};
    static bool IsProvider(std::string_view provider);

    // Signs in with the kept account, or makes and keeps a new (guest) one, then calls back (within the call) with
    // whether the device now has an account. A missing callback is skipped.
    void Login(LoginCallback callback);

    // Whether a readable account is kept on this device: the sign-in that needs no provider choice.
    bool HasKeptAccount();
    // Signs in with the kept account; fails with NotSignedIn when none is kept.
    void LoginWithKept(ResultCallback callback);
    // Signs in through `provider`: the kept account when it belongs to that provider, a new one when none is kept.
    // An account of another provider stays and the sign-in fails with OtherProviderAccount.
    void LoginProvider(std::string_view provider, ResultCallback callback);
    // Links the signed-in guest account to a named provider; the user id and credential stay the same.
    void LinkProvider(std::string_view provider, ResultCallback callback);

    bool IsLoggedIn() const { return !_userId.empty(); }
    // Empty before a successful login and after withdrawal.
    const std::string& UserId() const { return _userId; }
    const std::string& Credential() const { return _credential; }
    const std::string& Provider() const { return _provider; }
    bool IsGuest() const { return _provider == ProviderGuest; }

    // Forgets the account on this device: the kept record and the copy in memory.
    void Withdraw();
    void SignOut() { Withdraw(); }

    // What the game's server is told of the device at login. The identifier is random, made once and kept.
    static std::string DeviceId();
    static std::string DeviceModel();
    static std::string OperatingSystem();

private:
    bool LoadKept(bool warnWhenUnreadable);
    bool CreateAndKeep(std::string_view provider);
    void Keep();
    Result Succeeded() const;
    static Result Failed(int code, std::string message);

    std::string _userId;
    std::string _credential;
    std::string _provider;
};

} // namespace Services
