#pragma once

#include "engine/events/Event.h"
#include "engine/json/JsonRecord.h"
#include "vantor/Framework/BaseStorage.h"

#include <string>
#include <string_view>

// The sample's one storage: the player's device preferences under the key "Sample".
class SampleStorage : public Vantor::Framework::BaseStorage {
public:
    static constexpr std::string_view StorageKey = "Sample";
    static constexpr std::string_view ClassName = "SampleStorage";

    struct StorageData {
        bool usePush = true;
        bool useSleepMode = true;
        bool useChatting = true;
        float masterVolume = 0.5f;
        float bgmVolume = 0.5f;
        float sfxVolume = 0.5f;

        ENGINE_RECORD(StorageData, usePush, useSleepMode, useChatting, masterVolume, bgmVolume, sfxVolume)
    };

    static inline engine::Event<const StorageData&> OnSavedPreferencesData;
    static inline engine::Event<bool> OnUpdateUsePush;
    static inline engine::Event<bool> OnUpdateUseSleepMode;
    static inline engine::Event<bool> OnUpdateUseChatting;

    // True when the last load found no stored record and wrote the defaults.
    bool IsPlayFirstTime() const { return _isPlayFirstTime; }
    const StorageData& Data() const { return _data; }

    void Clear() override;
    bool Load() override;
    bool Save() override;
    // Parses a non-empty text; an empty one keeps the record.
    void Overwrite(const std::string& strJson) override;
    void Overwrite(const StorageData& data);
    std::string ToJson() const override;
    void Initialize() override {}

    bool GetUsePush() const { return _data.usePush; }
    bool GetUseSleepMode() const { return _data.useSleepMode; }
    bool GetUseChatting() const { return _data.useChatting; }
    void SetUsePush(bool on);
    void SetUseSleepMode(bool on);
    void SetUseChatting(bool on);

private:
    void SetFlag(bool StorageData::*field, bool on, engine::Event<bool>& changed);

    StorageData _data;
    bool _isPlayFirstTime = false;
};
