#pragma once

#include "engine/events/Event.h"
#include "engine/json/JsonRecord.h"
#include "game/data/storages/RecordStorage.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace PreferencesStorageRecords {

// The device-side settings: language, notification switches and sound volumes.
struct StorageData {
    // Empty until the first start sets it from the device's locale.
    std::string languageCode;
    bool usePush = true;
    bool useLocalPush = true;
    bool useSleepMode = true;
    bool useChatting = true;
    float masterVolume = 0.5f;
    float bgmVolume = 0.5f;
    float sfxVolume = 0.5f;

    StorageData Clone() const { return *this; }
    // The server keeps the same record as the device.
    StorageData ConvertToDBData() const { return Clone(); }

    ENGINE_RECORD(StorageData, languageCode, usePush, useLocalPush, useSleepMode, useChatting, masterVolume, bgmVolume,
                  sfxVolume)
};

} // namespace PreferencesStorageRecords

// The player's device settings under the key "Preferences". There is no start-up record for them: a new player gets
// the defaults above, written at once while loading so the key exists from the first run.
class PreferencesStorage : public RecordStorage<PreferencesStorageRecords::StorageData> {
public:
    static constexpr std::string_view StorageKey = "Preferences";
    static constexpr std::string_view ClassName = "PreferencesStorage";

    // The sound controller's mixer groups, by the same numbers; only the first three have a stored volume.
    enum class MixerGroup : std::int32_t {
        Master = 0,
        BGM = 1,
        SFXMaster = 2,
        SFXUnducked = 3,
        SFX = 4,
        UI = 5,
    };

    // A volume at or below this counts as silence.
    static constexpr float MutedVolume = 0.001f;

    using SavePreferencesDataEvent = engine::Event<const StorageData&>;
    using UpdateLanguageEvent = engine::Event<const std::string&>;
    using UpdateUsePushEvent = engine::Event<bool>;
    using UpdateUseLocalPushEvent = engine::Event<bool>;
    using UpdateUseSleepModeEvent = engine::Event<bool>;
    using UpdateUseChatting = engine::Event<bool>;

    // Every write of the record, with the record written.
    static inline SavePreferencesDataEvent OnSavedPreferencesData;
    static inline UpdateLanguageEvent OnUpdateLanguage;
    static inline UpdateUsePushEvent OnUpdateUsePush;
    static inline UpdateUseLocalPushEvent OnUpdateUseLocalPush;
    static inline UpdateUseSleepModeEvent OnUpdateUseSleepMode;
    static inline UpdateUseChatting OnUpdateUseChatting;

    PreferencesStorage();

    bool Load() override;
    bool Save() override;
    void Initialize() override {}

    const std::string& LanguageCode() const { return Data().languageCode; }
    const std::string& GetLanguageCode() const { return Data().languageCode; }
    void SetLanguageCode(const std::string& languageCode);

    bool GetUsePush() const { return Data().usePush; }
    void SetUsePush(bool on);
    bool GetUseLocalPush() const { return Data().useLocalPush; }
    void SetUseLocalPush(bool on);
    bool GetUseSleepMode() const { return Data().useSleepMode; }
    void SetUseSleepMode(bool on);
    bool GetUseChatting() const { return Data().useChatting; }
    void SetUseChatting(bool on);

    // The stored volume of Master, BGM or SFXMaster; 0 for every other group.
    float GetVolume(MixerGroup mixerGroup) const;
    // Stores the volume as given for the three stored groups and nothing for the others; the record is marked for
    // the next save either way.
    void SetVolume(MixerGroup mixerGroup, float volume);
    bool IsMuted(MixerGroup mixerGroup) const;

private:
    // Sets one switch; nothing happens when it already has the value.
    void SetSwitch(bool StorageData::*field, bool on, engine::Event<bool>& changed);
};
