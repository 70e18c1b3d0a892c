#pragma once

#include "engine/assets/ObjectTemplate.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Vector3.h"

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class GameObject;
class Transform;
} // namespace engine

class EffectObject;

// The particle effects of one object by name. Each effect is an object template kept in the object pool under the
// template's name; at most one instance plays per effect name, and a finished instance returns to its pool by
// itself. Assemble it inside an engine::SpawnBatch so that the authored lists are set before it awakes.
class FXController : public engine::Component {
public:
    static constexpr std::string_view TypeName = "FXController";

    // An effect placed at a world position.
    struct EffectData {
        std::string name;
        // The template's own name, which is also the name of its pool (and of every instance the pool makes).
        std::string templateName;
        std::shared_ptr<const engine::ObjectTemplate> objectTemplate;
    };
    // An effect put under a parent, keeping the instance's local placement.
    struct AttachedEffectData : EffectData {
        // None: under the controller's own object.
        engine::Handle<engine::GameObject> trParent;
    };

    // Authored.
    std::vector<EffectData> list;
    std::vector<AttachedEffectData> attachedList;

    void Awake() override;
    void OnDestroy() override;

    // Makes one pooled instance of every effect ahead; a second call only stops whatever plays.
    void Load();
    // Plays the effect of that name, replacing an instance of it that still plays. `position` (world space) places
    // the effects of `list`; attached effects keep their local placement under their parent.
    void Play(const std::string& name, engine::Vector3 position);
    // Returns the playing instance of that name to its pool; nothing when none plays.
    void Stop(const std::string& name);
    void AllStop();

    bool IsLoaded() const { return _isLoaded; }
    // The instance now playing under that name, or none.
    EffectObject* PlayingEffect(const std::string& name) const;
    std::size_t PlayingCount() const { return _effects.size(); }

private:
    // Returns the instance to the pool of its own name.
    static void ReturnToPool(EffectObject* effect);

    engine::Transform* _transform = nullptr;
    std::map<std::string, engine::Handle<EffectObject>> _effects;
    bool _isLoaded = false;
};
