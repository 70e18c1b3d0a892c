#pragma once

#include <string_view>

// The end of an account on this device, for the withdrawal panel's farewell step to call before the play scene ends
// into the login scene: the platform login forgets its kept account and the REST connector its session token, so
// the next login starts afresh with a new account.
class AccountWithdrawal {
public:
    static constexpr std::string_view ClassName = "AccountWithdrawal";

    static void Withdraw();
};
