#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

#include <string_view>

// The quests of the four categories, standing in until they are built: Load counts as building the (still empty)
// lists, so the badges that read them can initialise after it. One per scene: a second copy removes its object.
class QuestManager : public engine::Component {
public:
    static constexpr std::string_view ClassName = "QuestManager";

    static QuestManager* Instance();

    void Awake() override;
    void OnDestroy() override;

    // Builds the quest lists once; answers whether they are built.
    bool Load();
    bool IsLoaded() const { return _isLoaded; }

private:
    static inline engine::Handle<QuestManager> _instance;
    bool _isLoaded = false;
};
