#pragma once

#include "engine/core/Handle.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "vantor/UI/UIConfirmPanel.h"

#include <cstdint>
#include <string>

// A yes/no box with a picture: the picture, a number drawn over it and a name under it. Its result is the box's
// UIConfirmPanel::Results.
class UISpriteConfirmPanel : public Vantor::UI::UIConfirmPanel {
public:
    // Authored.
    engine::Handle<engine::Image> image;
    engine::Handle<engine::Text> txtNumberInSprite;
    engine::Handle<engine::Text> txtSpriteName;
    // Where the OK button stands beside the cancel button, and alone.
    float okBesideCancelX = 0.0f;

    // The box's default title; empty button texts show the defaults. The number shows only from 1 up, and the
    // cancel button only with a cancel text, so a box without one has the OK button alone.
    void Open(const std::string& sprite, std::int64_t numberInSprite, const std::string& spriteName,
              const std::string& notification, const std::string& strConfirm, const std::string& strCancel,
              CloseCallback cbClose);
    using UIConfirmPanel::Open;
};
