#pragma once

#include "PixelBoxes.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include <gtest/gtest.h>

// The label is shown and its glyphs are drawn in its box: more than one pixel in `sparsest` differs from the box's
// plain colour, and less than half of them (a box filled with one colour is no text).
inline void ExpectGlyphs(const engine::PixelImage& image, const engine::Text* label, int sparsest = 200) {
    ASSERT_NE(label, nullptr);
    SCOPED_TRACE(label->gameObject().Name() + " \"" + label->PlainText() + "\"");
    ASSERT_TRUE(label->gameObject().activeInHierarchy());
    EXPECT_FALSE(label->text().empty());
    const PixelBox t = BoxOf(*label->rectTransform(), image.height);
    ASSERT_GT(t.right, t.left);
    ASSERT_GT(t.bottom, t.top);
    const int glyphs = GlyphPixels(image, t);
    EXPECT_GT(glyphs, t.Area() / sparsest) << "the label's glyphs are drawn";
    EXPECT_LT(glyphs, t.Area() / 2);
}
