#pragma once

namespace Vantor::TimeUtility {

// The common waiting indicator shown while the clock waits for the server.
class IWaitingIndicator {
public:
    virtual ~IWaitingIndicator() = default;

    virtual void OpenWaiting() = 0;
    virtual void CloseWaiting() = 0;
};

} // namespace Vantor::TimeUtility
