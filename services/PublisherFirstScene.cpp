/*
 * Shows a plain start-up screen for a set time, then loads the next build scene. The function
 * given to the scene manager draws the screen and adds the component; Start fixes the end time,
 * and Update hands over when it has passed.
 */
#include "services/PublisherFirstScene.h"

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/log/Format.h"
#include "engine/log/Log.h"
#include "engine/time/Time.h"
#include "vantor/UI/WidgetFactory.h"

#include <string>

namespace Services {

using Vantor::UI::WidgetFactory;

namespace {

void BuildStartUpScreen() {
    engine::GameObject* canvas = WidgetFactory::CreateScreenCanvas("PublisherStartUp", 0);
    WidgetFactory::AddImage(*WidgetFactory::CreateStretched("Background", canvas),
                            engine::Color{0.10f, 0.11f, 0.16f, 1.0f});
    engine::GameObject* mark = WidgetFactory::CreateCentred("Mark", canvas, {900.0f, 220.0f});
    WidgetFactory::AddText(*mark, 120, engine::TextAnchor::MiddleCenter, engine::Color{0.98f, 0.86f, 0.42f, 1.0f})
        ->SetText("ORBEL");
}

} // namespace

int PublisherFirstScene::Register(std::chrono::milliseconds showTime) {
    // The lambda holds its own copy of showTime, so it can run after Register has returned.
    return engine::SceneManager::Register(std::string(SceneName), 0, [showTime](engine::Scene&) {
        BuildStartUpScreen();
        // showTime must be set before Start, which reads it once.
        engine::GameObject::Create(std::string(SceneName))->AddComponent<PublisherFirstScene>()->showTime = showTime;
    });
}

void PublisherFirstScene::Start() {
    // Unscaled time runs on even at time scale 0; 1500 ms adds 1.5 seconds.
    _endsAt = engine::Time::UnscaledTimeSeconds() + static_cast<double>(showTime.count()) / 1000.0;
    engine::Log::Info(engine::Format("{0}::{1}: the publisher's start-up shows", ClassName, "Start"));
}

void PublisherFirstScene::Update() {
    if (_handedOver || engine::Time::UnscaledTimeSeconds() < _endsAt)
        return;
    // Set before the load, so a failed load is logged once and not tried again each frame.
    _handedOver = true;
    engine::Log::Info(engine::Format("{0}::{1}: build scene {2} follows", ClassName, "Update", NextBuildIndex));
    if (!engine::SceneManager::LoadScene(NextBuildIndex))
        engine::Log::Error(engine::Format("{0}::{1}: there is no build scene {2}", ClassName, "Update",
                                          NextBuildIndex));
}

} // namespace Services
