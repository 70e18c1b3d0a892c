#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"

#include <functional>
#include <string>
#include <vector>

class UIStoreScrollerCell;

// The store's item cells not placed in a section: kept inactive under this object and moved into a section's grid
// when it is drawn, so that no cell is made or destroyed while the player scrolls.
class UIStoreCellPool : public engine::Component {
public:
    using Builder = std::function<UIStoreScrollerCell*(engine::GameObject& parent)>;

    // Authored.
    Builder cellTemplate;

    // Makes cells up to `count` in advance.
    void Preload(int count);
    // A cell placed under `parent`, from the pool or newly made.
    UIStoreScrollerCell* Pop(engine::GameObject& parent);
    // Back under the pool, inactive.
    void Push(UIStoreScrollerCell* cell);
    int Spare() const { return static_cast<int>(_spare.size()); }
    int Made() const { return _made; }

private:
    std::vector<engine::Handle<UIStoreScrollerCell>> _spare;
    int _made = 0;
};
