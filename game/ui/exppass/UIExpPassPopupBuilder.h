#pragma once

#include <string_view>
#include <vector>

namespace engine {
class GameObject;
}
class UIExpPassPopup;

// Builds the pass popup "ExpPassPopup" on the play canvas, hidden: the two track tabs, the premium unlock button
// with its advert counter, and the list of steps.
class UIExpPassPopupBuilder {
public:
    static UIExpPassPopup* Build(engine::GameObject* canvas);
    // The keys of the table "UI" the popup shows.
    static std::vector<std::string_view> TextKeys();

private:
    static UIExpPassPopup* Assemble(engine::GameObject* canvas);
};
