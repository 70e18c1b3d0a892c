#pragma once

#include "engine/core/Component.h"

namespace engine {

// Sizes a widget asks of the layout group it is in, in canvas units; a negative value is "not set". A widget that
// ignores layout is left where it is.
class LayoutElement : public Component {
public:
    bool ignoreLayout() const { return _ignoreLayout; }
    void SetIgnoreLayout(bool ignore) { _ignoreLayout = ignore; }
    float minWidth() const { return _minWidth; }
    void SetMinWidth(float value) { _minWidth = value; }
    float minHeight() const { return _minHeight; }
    void SetMinHeight(float value) { _minHeight = value; }
    float preferredWidth() const { return _preferredWidth; }
    void SetPreferredWidth(float value) { _preferredWidth = value; }
    float preferredHeight() const { return _preferredHeight; }
    void SetPreferredHeight(float value) { _preferredHeight = value; }
    float flexibleWidth() const { return _flexibleWidth; }
    void SetFlexibleWidth(float value) { _flexibleWidth = value; }
    float flexibleHeight() const { return _flexibleHeight; }
    void SetFlexibleHeight(float value) { _flexibleHeight = value; }

private:
    bool _ignoreLayout = false;
    float _minWidth = -1.0f;
    float _minHeight = -1.0f;
    float _preferredWidth = -1.0f;
    float _preferredHeight = -1.0f;
    float _flexibleWidth = -1.0f;
    float _flexibleHeight = -1.0f;
};

} // namespace engine
