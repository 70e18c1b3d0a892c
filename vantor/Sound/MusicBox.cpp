/*
 * Plays music as a self-renewing chain and effects on a pool of sources. PlayBGM picks the next
 * track and starts PlayBGMRoutine, which loads the clip, plays it, waits out its length, releases
 * it and calls PlayBGM again; StopBGM breaks the chain and frees the clip. Effects take their
 * source from GetUsableIndex, which goes round the pool past the indices in _skipIndexs. Pending
 * timers remember sources by index, so pool entries must not be removed or reordered while effects
 * are reserved.
 */
#include "vantor/Sound/MusicBox.h"

#include "engine/assets/Assets.h"
#include "engine/log/Format.h"
#include "engine/log/Log.h"
#include "engine/routine/Waits.h"
#include "vantor/Utility/UtilFunctions.h"

#include <algorithm>

namespace Vantor::Sound {

void MusicBox::Awake() {
    // The sources found are added behind those already in the pool; without goSfx the pool stays
    // as authored.
    if (engine::GameObject* sfxObject = goSfx.Get())
        for (engine::AudioSource* source : sfxObject->GetComponents<engine::AudioSource>())
            _sfxAudioSources.emplace_back(source);
}

// Destroying the box in the middle of a track would otherwise leave its clip loaded.
void MusicBox::OnDestroy() {
    StopBGM();
}

void MusicBox::PlayBGM() {
    StopBGM();
    if (bgmReferences.empty()) {
        engine::Log::Warning(engine::Format("{0}::{1}: 등록된 BGM 이 없음.", TypeName, "PlayBGM"));
        return;
    }
    // Starting from -1, three tracks give 0, 1, 2, 0. The index moves on before the reference is
    // checked, so after a track without an asset the next call tries the one behind it.
    _bgmIndex = _bgmIndex + 1 >= static_cast<int>(bgmReferences.size()) ? 0 : _bgmIndex + 1;
    const engine::AssetReference& reference = bgmReferences[static_cast<std::size_t>(_bgmIndex)];
    if (!reference.RuntimeKeyIsValid()) {
        engine::Log::Warning(engine::Format("{0}::{1}: 등록된 BGM에 에셋이 없음.", TypeName, "PlayBGM"));
        return;
    }
    _bgmRoutine = StartRoutine(PlayBGMRoutine(bgmAudioSource, reference, [this] { PlayBGM(); }));
}

// The order matters: the routine ends first so that it cannot start the clip later, then the
// source falls silent, and only then is the clip released.
void MusicBox::StopBGM() {
    if (_bgmRoutine.IsRunning())
        StopRoutine(_bgmRoutine);
    _bgmRoutine.Reset();
    if (engine::AudioSource* source = bgmAudioSource.Get())
        source->Stop();
    // This clears the handle of a clip already taken, so the check below does not release it a
    // second time.
    ReleaseBGMAsset();
    // A track stopped while its clip was still loading (or loaded but not yet taken) would otherwise keep the clip
    // in the catalogue for the rest of the run.
    if (_bgmAssetHandle.IsValid())
        engine::Assets::Release(_bgmAssetHandle);
    _bgmAssetHandle = {};
}

// The flag is set only once the routine has taken a loaded clip; a load still under way is left
// alone here and is released by StopBGM.
void MusicBox::ReleaseBGMAsset() {
    if (_isLoadedBGMAssetReference) {
        engine::Assets::Release(_bgmAssetHandle);
        _bgmAssetHandle = {};
    }
    _isLoadedBGMAssetReference = false;
}

// The parameters are taken by value because the coroutine outlives the call: a reference into
// bgmReferences could dangle after the first wait if that list changed.
engine::Routine MusicBox::PlayBGMRoutine(engine::Handle<engine::AudioSource> source, engine::AssetReference reference,
                                         std::function<void()> onEnd) {
    _bgmAssetHandle = reference.LoadAssetAsync<engine::AudioClip>();
    // The wait watches its own copy of the handle, so a change to the member does not affect it.
    const engine::AssetHandle<engine::AudioClip> handle = _bgmAssetHandle;
    engine::WaitUntil loaded{[handle] { return handle.IsDone(); }};
    co_await loaded;

    std::shared_ptr<engine::AudioClip> clip = handle.Result();
    // A failed load ends the chain, as onEnd is not called. The handle stays in the member until
    // the next StopBGM or PlayBGM releases it.
    if (handle.Status() != engine::AsyncStatus::Succeeded || !clip) {
        engine::Log::Warning(
            engine::Format("{0}::{1}: AudioClip({2}) 로딩 실패.", TypeName, "PlayBGMRoutine", reference.key));
        co_return;
    }
    _isLoadedBGMAssetReference = true;
    Utility::UtilFunctions::PlaySound(source.Get(), clip, false);
    engine::Log::Info(engine::Format("{0}::{1}: AudioClip({2}) 로딩 성공, length={3}", TypeName, "PlayBGMRoutine",
                                     reference.key, clip->length()));
    // The end of the track is timed by the clip's length, not read from the source, so stopping
    // the source alone does not bring the next track forward.
    engine::WaitForSeconds playing{static_cast<double>(clip->length())};
    co_await playing;

    ReleaseBGMAsset();
    // This routine ends here; forgetting it first keeps the next track's StopBGM from stopping a routine that is
    // still running its own last line.
    _bgmRoutine.Reset();
    // The callback starts the next track and refills _bgmRoutine and _bgmAssetHandle, so no
    // cleanup of these may come after it.
    if (onEnd)
        onEnd();
}

void MusicBox::WarnNoSfxSource() const {
    engine::Log::Warning(engine::Format("{0}::{1}: 세팅되어 있는 SFX AudioSource 가 없음.", TypeName, "PlaySFX"));
}

int MusicBox::GetUsableIndex() {
    // A reserved index is never handed out again, so _skipIndexs has no duplicates and equal sizes
    // mean that the whole pool is reserved.
    if (_sfxAudioSources.size() == _skipIndexs.size()) {
        engine::GameObject* sfxObject = goSfx.Get();
        if (!sfxObject) {
            // Every source is reserved and none can be added: waiting here would never end.
            engine::Log::Warning(engine::Format("{0}::{1}: every SFX AudioSource is reserved and none can be added.",
                                                TypeName, "GetUsableIndex"));
            return -1;
        }
        // The added source is unreserved, which guarantees that the loop below ends.
        _sfxAudioSources.emplace_back(sfxObject->AddComponent<engine::AudioSource>());
    }
    const int count = static_cast<int>(_sfxAudioSources.size());
    do {
        // With 4 sources, the last index 2 and index 3 reserved, the search passes 3 and returns
        // 0. Only reservations count: a source still playing an untimed effect can be chosen.
        _sfxAudioIndex = _sfxAudioIndex + 1 >= count ? 0 : _sfxAudioIndex + 1;
    } while (std::find(_skipIndexs.begin(), _skipIndexs.end(), _sfxAudioIndex) != _skipIndexs.end());
    return _sfxAudioIndex;
}

void MusicBox::PlaySFX(std::shared_ptr<engine::AudioClip> clip) {
    // This check comes before GetUsableIndex, which would take an empty pool for a fully reserved
    // one and add a source.
    if (_sfxAudioSources.empty()) {
        WarnNoSfxSource();
        return;
    }
    const int index = GetUsableIndex();
    if (index < 0)
        return;
    Utility::UtilFunctions::PlaySound(_sfxAudioSources[static_cast<std::size_t>(index)].Get(), clip, false);
}

void MusicBox::PlaySFX(std::shared_ptr<engine::AudioClip> clip, float playtime) {
    if (_sfxAudioSources.empty()) {
        WarnNoSfxSource();
        return;
    }
    const int index = GetUsableIndex();
    if (index < 0)
        return;
    // Reserving the index keeps later effects off this source until the timer below frees it.
    _skipIndexs.push_back(index);
    Utility::UtilFunctions::PlaySound(_sfxAudioSources[static_cast<std::size_t>(index)].Get(), clip, false);
    // The timer keeps the index, not a pointer, because the pool may grow and the source may be
    // gone by then; the handle is resolved again when the time is up.
    StartRoutine(WaitForSeconds(playtime, [this, index] {
        if (engine::AudioSource* source = _sfxAudioSources[static_cast<std::size_t>(index)].Get())
            source->Stop();
        // The entry is searched by value, since its place in the list shifts when other timers
        // finish first.
        if (auto it = std::find(_skipIndexs.begin(), _skipIndexs.end(), index); it != _skipIndexs.end())
            _skipIndexs.erase(it);
    }));
}

void MusicBox::PlaySFX(SfxType type) {
    // If a type is listed twice, the first entry is played.
    auto it = std::find_if(sfxs.begin(), sfxs.end(), [type](const SfxData& data) { return data.type == type; });
    if (it == sfxs.end()) {
        engine::Log::Warning(
            engine::Format("{0}::{1}: 해당 타입의 데이터가 없음. sfx type({2})", TypeName, "PlaySFX", ToString(type)));
        return;
    }
    // Effects chosen by type go through the untimed overload and reserve nothing.
    PlaySFX(it->audioClip);
}

void MusicBox::PlayOpenAreaSFX(Managed::AreaCode areaCode) {
    switch (areaCode) {
    case Managed::AreaCode::Plaza:
        PlaySFX(SfxType::OpenPlaza);
        break;
    case Managed::AreaCode::Farm:
        PlaySFX(SfxType::OpenFarm);
        break;
    case Managed::AreaCode::Aquarium:
        PlaySFX(SfxType::OpenAquarium);
        break;
    case Managed::AreaCode::Forest:
        PlaySFX(SfxType::OpenForest);
        break;
    case Managed::AreaCode::Desert:
        PlaySFX(SfxType::OpenDesert);
        break;
    default:
        break;
    }
}

void MusicBox::StopAllSFX() {
    for (auto& source : _sfxAudioSources)
        if (engine::AudioSource* s = source.Get())
            s->Stop();
}

engine::Routine MusicBox::WaitForSeconds(float waitSeconds, std::function<void()> callback) {
    // The engine's wait needs its full name here, because the bare name means this method.
    engine::WaitForSeconds wait{static_cast<double>(waitSeconds)};
    co_await wait;
    if (callback)
        callback();
}

std::string MusicBox::ToString(SfxType type) {
    // The names are spelled out by hand, so a new SfxType needs a case here or it reads as its
    // number.
    switch (type) {
    case SfxType::None:
        return "None";
    case SfxType::DefaultClick:
        return "DefaultClick";
    case SfxType::OpenPositionableMenu:
        return "OpenPositionableMenu";
    case SfxType::DefaultTouch:
        return "DefaultTouch";
    case SfxType::TouchCurrency:
        return "TouchCurrency";
    case SfxType::TouchGarbage:
        return "TouchGarbage";
    case SfxType::TouchFishingBait:
        return "TouchFishingBait";
    case SfxType::TouchFactory:
        return "TouchFactory";
    case SfxType::TouchInventory:
        return "TouchInventory";
    case SfxType::MoveArea:
        return "MoveArea";
    case SfxType::OpenFarm:
        return "OpenFarm";
    case SfxType::OpenAquarium:
        return "OpenAquarium";
    case SfxType::OpenPlaza:
        return "OpenPlaza";
    case SfxType::OpenForest:
        return "OpenForest";
    case SfxType::OpenDesert:
        return "OpenDesert";
    case SfxType::PaymentCompleted:
        return "PaymentCompleted";
    }
    // A value outside the list reads as its number.
    return std::to_string(static_cast<std::int32_t>(type));
}

} // namespace Vantor::Sound
