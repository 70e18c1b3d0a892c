/*
 * Declares a pair of bounds for a chosen type, zero for numbers by default.
 */
#pragma once

#include "engine/core/Component.h"

// The sample's shared definitions.
class SampleAppDefines : public engine::Component {
public:
    template <typename T> struct Range {
        T min{};
        T max{};
    };
};
