#pragma once

#include <cstdint>
#include <string_view>

// Application-wide constants: the scene names, the world size the camera fits to the screen, and the kinds of
// touchable world objects.
class AppDefines {
public:
    static constexpr std::string_view SCENE_LOGIN = "LoginScene";
    static constexpr std::string_view SCENE_DOWNLOAD = "DownloadScene";
    static constexpr std::string_view SCENE_PLAY = "PlayScene";

    // The rectangle of one area (content/world): the play camera shows one whole area on the portrait screen.
    static constexpr float CAMERA_FIT_HORIZONTAL = 10.0f;
    static constexpr float CAMERA_FIT_VERTICAL = 20.0f;

    // Flags: touch input asks for a union of kinds; All holds every bit but the sign bit.
    enum class TagCode : std::int32_t {
        None = 0,
        Visitor = 1,
        Staff = 2,
        DropItem = 4,
        Facility = 8,
        Animal = 16,
        All = 2147483647,
    };

    // True when `tags` and `mask` share a kind.
    static constexpr bool HasAny(TagCode tags, TagCode mask) {
        return (static_cast<std::int32_t>(tags) & static_cast<std::int32_t>(mask)) != 0;
    }
};

constexpr AppDefines::TagCode operator|(AppDefines::TagCode a, AppDefines::TagCode b) {
    return static_cast<AppDefines::TagCode>(static_cast<std::int32_t>(a) | static_cast<std::int32_t>(b));
}

constexpr AppDefines::TagCode operator&(AppDefines::TagCode a, AppDefines::TagCode b) {
    return static_cast<AppDefines::TagCode>(static_cast<std::int32_t>(a) & static_cast<std::int32_t>(b));
}
