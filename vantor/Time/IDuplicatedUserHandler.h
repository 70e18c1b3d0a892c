#pragma once

namespace Vantor::TimeUtility {

// Told when the server answers that the session was taken over by another device (the database handler).
class IDuplicatedUserHandler {
public:
    virtual ~IDuplicatedUserHandler() = default;

    virtual void SetDuplicatedUser() = 0;
};

} // namespace Vantor::TimeUtility
