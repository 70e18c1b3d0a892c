#pragma once

namespace engine {

class GameObject;

// The layout pass: fits the screen canvases to the screen, sizes the widgets with content size fitters (deepest
// first) and lets every layout group place its children (outermost first), twice, so that sizes that depend on a
// parent's layout settle. The frame loop runs it once per frame after the tweens; code that needs layout results
// at once (a builder reading a section's height) runs it itself.
class UILayout {
public:
    static void Update();
    // The same for one branch only.
    static void Rebuild(GameObject& root);
};

} // namespace engine
