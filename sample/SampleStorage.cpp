/*
 * Keeps the player's preferences as one JSON record in the player prefs. Load reads the record or,
 * if there is none, stores the defaults. The flag setters change the copy in memory, mark it dirty
 * and raise an event; Save writes only a dirty record.
 */
#include "sample/SampleStorage.h"

#include "engine/json/Json.h"
#include "engine/log/Format.h"
#include "engine/log/Log.h"
#include "engine/prefs/PlayerPrefs.h"

void SampleStorage::Clear() {
    BaseStorage::Clear();
    // The key must be gone before Load runs, or Load would read the old record back over the
    // defaults.
    engine::PlayerPrefs::DeleteKey(std::string(StorageKey));
    _data = StorageData{};
    Load();
}

bool SampleStorage::Load() {
    if (IsLoaded())
        return false;
    const std::string key(StorageKey);
    if (engine::PlayerPrefs::HasKey(key)) {
        _isPlayFirstTime = false;
        Overwrite(engine::PlayerPrefs::GetString(key));
    } else {
        _isPlayFirstTime = true;
        // Save skips a clean record, so without this mark the defaults would not be stored.
        SetDirty();
        Save();
    }
    return BaseStorage::Load();
}

bool SampleStorage::Save() {
    if (IsDirty()) {
        engine::PlayerPrefs::SetString(std::string(StorageKey), ToJson());
        engine::Log::Info(engine::Format("{0}::{1}", ClassName, "Save"));
        OnSavedPreferencesData.Invoke(_data);
    }
    return BaseStorage::Save();
}

void SampleStorage::Overwrite(const std::string& strJson) {
    if (strJson.empty())
        return;
    engine::JsonResult<StorageData> read = engine::Json::FromJson<StorageData>(strJson);
    if (!read.ok()) {
        // A record that does not read keeps the defaults; the stored text is left for inspection.
        engine::Log::Error(engine::Format("{0}::{1}: the stored record does not read; the defaults are kept.",
                                          ClassName, "Overwrite"));
        return;
    }
    // Not marked dirty, unlike in the other overload, as Load passes in text that is already
    // stored.
    _data = read.value;
}

void SampleStorage::Overwrite(const StorageData& data) {
    _data = data;
    SetDirty();
}

std::string SampleStorage::ToJson() const {
    return engine::Json::ToJson(_data);
}

void SampleStorage::SetUsePush(bool on) {
    SetFlag(&StorageData::usePush, on, OnUpdateUsePush);
}

void SampleStorage::SetUseSleepMode(bool on) {
    SetFlag(&StorageData::useSleepMode, on, OnUpdateUseSleepMode);
}

void SampleStorage::SetUseChatting(bool on) {
    SetFlag(&StorageData::useChatting, on, OnUpdateUseChatting);
}

void SampleStorage::SetFlag(bool StorageData::*field, bool on, engine::Event<bool>& changed) {
    // Setting the current value again causes neither a write nor an event: with usePush at its
    // default true, only SetUsePush(false) gets past here.
    if (_data.*field == on)
        return;
    _data.*field = on;
    SetDirty();
    changed.Invoke(on);
}
