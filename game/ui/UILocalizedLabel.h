#pragma once

#include "engine/core/Component.h"
#include "engine/events/Event.h"
#include "vantor/Localization/LocalizationData.h"

#include <string_view>

namespace engine {
class GameObject;
class Text;
} // namespace engine

// Keeps the text of its object in the selected language: written when the label is shown and again whenever the
// player switches language while it is shown.
class UILocalizedLabel : public engine::Component {
public:
    Vantor::Localization::LocalizationData data;

    // Puts a label on the object of `text`, showing `key` of the table "UI" at once.
    static UILocalizedLabel* Attach(engine::Text& text, std::string_view key);

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void Refresh();

private:
    engine::EventToken _localeToken = 0;
};
