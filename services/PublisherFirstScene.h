#pragma once

#include "engine/core/Component.h"

#include <chrono>
#include <string_view>

// Stands in for the publisher SDK's own first scene: it shows the publisher's start-up screen for a short while in
// real time, as the SDK does while it signs the player in to the publisher's platform, then loads build scene 1 (the
// game's own start: the login scene, or the download scene when the build puts it first).
namespace Services {

class PublisherFirstScene : public engine::Component {
public:
    static constexpr std::string_view SceneName = "PublisherScene";
    static constexpr std::string_view ClassName = "Services.PublisherFirstScene";
    // The scene the SDK hands over to.
    static constexpr int NextBuildIndex = 1;

    std::chrono::milliseconds showTime{1000};

    // Registers the scene at build index 0; returns 0.
    static int Register(std::chrono::milliseconds showTime = std::chrono::milliseconds(1000));

    void Start() override;
    void Update() override;

    bool HasHandedOver() const { return _handedOver; }

private:
    double _endsAt = 0.0;
    bool _handedOver = false;
};

} // namespace Services
