#pragma once

#include "game/ui/profile/UIEditIconScrollerData.h"

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/sprite/Color.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Outline.h"
#include "engine/ui/Text.h"

#include <optional>

// One portrait of the icon grid. Its outline marks it: black by default, green for the current profile icon, red
// for the portrait just chosen. A portrait the player neither owns nor has met is covered and cannot be chosen.
class UIEditIconScrollerCell : public engine::Component {
public:
    static constexpr engine::Color DefaultColor{0.0f, 0.0f, 0.0f, 1.0f};
    static constexpr engine::Color CurrentColor{0.0f, 1.0f, 0.0f, 1.0f};
    static constexpr engine::Color SelectedColor{1.0f, 0.0f, 0.0f, 1.0f};

    // Authored.
    engine::Handle<engine::GameObject> goUIContainer;
    engine::Handle<engine::Image> _icon;
    engine::Handle<engine::Text> _name;
    engine::Handle<engine::GameObject> _blockImage;
    engine::Handle<engine::Button> _btn;
    engine::Handle<engine::Outline> _outline;

    void Awake() override;

    // Shows the entry, or hides the content for none.
    void SetData(const UIEditIconScrollerData* data);
    // Heard from every selection: the chosen cell turns red, every other fills itself again.
    void SetOutlineColor(int id, Managed::Code code);
    void OnClickBtn();

    const std::optional<UIEditIconScrollerData>& Data() const { return _data; }
    bool IsLocked() const;

    // Whether the player owns or has met what the entry shows.
    static bool IsOwned(const UIEditIconScrollerData& data);

private:
    void Redraw();

    std::optional<UIEditIconScrollerData> _data;
    // The last selection heard of; code None for none.
    Managed::Code _selectedCode = Managed::Code::None;
    int _selectedId = 0;
};
