#include "vantor/Sound/MusicBoxBuilder.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/SpawnBatch.h"

namespace Vantor::Sound {

MusicBox* MusicBoxBuilder::Build(const std::vector<std::string>& musicKeys, engine::GameObject* parent) {
    // The box takes its effect sources when it awakes, so it is assembled in one batch.
    engine::SpawnBatch batch;
    engine::GameObject* root = engine::GameObject::Create("MusicBox", parent);
    auto* music = root->AddComponent<engine::AudioSource>();
    engine::GameObject* sfx = engine::GameObject::Create("SFX", root);
    for (int i = 0; i < SfxSources; ++i)
        sfx->AddComponent<engine::AudioSource>();
    auto* box = root->AddComponent<MusicBox>();
    box->bgmAudioSource = music;
    box->goSfx = sfx;
    for (const std::string& key : musicKeys)
        box->bgmReferences.emplace_back(key);
    return box;
}

} // namespace Vantor::Sound
