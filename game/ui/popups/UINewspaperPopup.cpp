/*
 * Fills the newspaper with a visitor's picture and headline, and lets it grow and spin in with a
 * sound. SetData and Open are independent: Open shows whatever was filled in last, so a new
 * visitor has to be set separately.
 */
#include "game/ui/popups/UINewspaperPopup.h"

#include "game/data/AppDataManager.h"

#include "engine/log/Format.h"
#include "engine/log/Log.h"
#include "engine/random/Random.h"
#include "engine/tween/TransformTweens.h"
#include "vantor/Sound/MusicBox.h"

#include <cmath>

void UINewspaperPopup::SetData(int id) {
    AppDataManager* data = AppDataManager::Instance();
    const ManagedTableUnit* row = data != nullptr ? data->GetManagedTableUnit(Managed::Code::Visitor, id) : nullptr;
    if (row == nullptr) {
        engine::Log::Error(engine::Format("{0}::{1}: no visitor {2}", ClassName, "SetData", id));
        return;
    }
    if (engine::Image* icon = _icon.Get())
        icon->SetSprite(row->icon);
    if (engine::Text* text = _newsText.Get())
        text->SetText(engine::Format(localizationData.GetLocalizedString(), row->localName.GetLocalizedString()));
}

void UINewspaperPopup::Open(CloseCallback cbClose) {
    if (auto* musicBox = Vantor::Sound::MusicBox::Instance())
        musicBox->PlaySFX(sfxOpen);
    UIPanel::Open(std::move(cbClose));
    SpinIn();
}

void UINewspaperPopup::SpinIn() {
    engine::GameObject* paper = _newspaper.Get();
    if (paper == nullptr)
        return;
    // Both old tweens are stopped first, or a quick reopening would leave two of each pulling at
    // the same paper.
    _scaleTween.Kill();
    _spinTween.Kill();
    engine::Transform& transform = paper->transform();
    transform.SetLocalScale({0.1f, 0.1f, 1.0f});
    _scaleTween = engine::TransformTweens::Scale(transform, 1.0f, GrowSeconds);
    // From the angle it shows, within one turn, so every opening spins the whole way again.
    transform.SetLocalRotationZ(std::fmod(transform.LocalRotationZ(), 360.0f));
    // The turn ends between 1060 and 1099, so around three full turns (1080) the paper rests
    // tilted by -20 to 19 degrees. After a spin to 1085 the next starts from 5; without that
    // reduction, a target of 1070 would turn it back by only 15.
    _spinDegrees = engine::Random::Range(SpinMinDegrees, SpinMaxDegrees);
    _spinTween = engine::TransformTweens::LocalRotateZ(transform, static_cast<float>(_spinDegrees), SpinSeconds);
}
