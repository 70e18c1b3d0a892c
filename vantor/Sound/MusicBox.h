#pragma once

#include "engine/assets/AssetHandle.h"
#include "engine/assets/AssetReference.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/routine/RoutineHandle.h"
#include "engine/routine/Task.h"
#include "vantor/Framework/Singleton.h"
#include "vantor/Managed/AreaCode.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Vantor::Sound {

// The scene's player of music and sound effects. The music tracks play one after the other in an endless cycle,
// each loaded from the asset catalogue only while it plays; effects play on a pool of audio sources used in turn,
// where a timed effect keeps its source reserved for its play time. Assemble it inside an engine::SpawnBatch so
// that the authored fields are set before it awakes.
class MusicBox : public Framework::Singleton<MusicBox> {
public:
    static constexpr std::string_view TypeName = "Vantor.Sound.MusicBox";

    enum class SfxType : std::int32_t {
        None = 0,
        DefaultClick = 1,
        OpenPositionableMenu = 2,
        DefaultTouch = 3,
        TouchCurrency = 4,
        TouchGarbage = 5,
        TouchFishingBait = 6,
        TouchFactory = 7,
        TouchInventory = 8,
        MoveArea = 101,
        OpenFarm = 102,
        OpenAquarium = 103,
        OpenPlaza = 104,
        OpenForest = 105,
        OpenDesert = 106,
        PaymentCompleted = 201,
    };

    struct SfxData {
        SfxType type = SfxType::None;
        std::shared_ptr<engine::AudioClip> audioClip;
    };

    // Authored.
    engine::Handle<engine::AudioSource> bgmAudioSource;
    engine::Handle<engine::GameObject> goSfx;
    std::vector<engine::AssetReference> bgmReferences;
    std::vector<SfxData> sfxs;

    MusicBox() = default;

    // Adds every audio source on goSfx to the pool.
    void Awake() override;
    void OnDestroy() override;

    // Starts the next track (the first call plays the first reference).
    void PlayBGM();
    void StopBGM();
    void ReleaseBGMAsset();

    // Plays a clip once on the next unreserved pooled source.
    void PlaySFX(std::shared_ptr<engine::AudioClip> clip);
    // Plays a clip on a pooled source that stays reserved for `playtime` seconds of game time.
    void PlaySFX(std::shared_ptr<engine::AudioClip> clip, float playtime);
    void PlaySFX(SfxType type);
    // The opening sound of an area; the flower shop and the workshop have none.
    void PlayOpenAreaSFX(Managed::AreaCode areaCode);
    // Stops every pooled source; reservations last until their own timers end.
    void StopAllSFX();
    // The pool index for the next effect, adding a source to goSfx when every one is reserved; -1 when none can be
    // had (every source reserved and goSfx gone).
    int GetUsableIndex();
    // Waits `waitSeconds` of game time, then calls the callback.
    engine::Routine WaitForSeconds(float waitSeconds, std::function<void()> callback);

    // The pool: the authored list (filled before Awake) and the sources found at creation.
    std::vector<engine::Handle<engine::AudioSource>>& SfxAudioSources() { return _sfxAudioSources; }
    const std::vector<engine::Handle<engine::AudioSource>>& SfxAudioSources() const { return _sfxAudioSources; }
    int BgmIndex() const { return _bgmIndex; }
    int SfxAudioIndex() const { return _sfxAudioIndex; }
    const std::vector<int>& SkipIndexs() const { return _skipIndexs; }
    bool IsLoadedBGMAssetReference() const { return _isLoadedBGMAssetReference; }
    bool IsMusicRoutineRunning() const { return _bgmRoutine.IsRunning(); }
    const engine::AssetHandle<engine::AudioClip>& BgmAssetHandle() const { return _bgmAssetHandle; }

    static std::string ToString(SfxType type);

private:
    engine::Routine PlayBGMRoutine(engine::Handle<engine::AudioSource> source, engine::AssetReference reference,
                                   std::function<void()> onEnd);
    void WarnNoSfxSource() const;

    int _bgmIndex = -1;
    std::vector<engine::Handle<engine::AudioSource>> _sfxAudioSources;
    engine::RoutineHandle _bgmRoutine;
    engine::AssetHandle<engine::AudioClip> _bgmAssetHandle;
    bool _isLoadedBGMAssetReference = false;
    int _sfxAudioIndex = -1;
    std::vector<int> _skipIndexs;
};

} // namespace Vantor::Sound
