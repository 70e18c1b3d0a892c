/*
 * Keeps the device settings in memory on top of RecordStorage and tells listeners when they
 * change. The language and switch setters compare first, change the record through Mutable(),
 * which marks it dirty, and raise their event once the new value is in place; SetVolume neither
 * compares nor raises an event. A setter does not write to the preferences store; that waits for
 * Save().
 */
#include "game/data/storages/PreferencesStorage.h"

#include "engine/prefs/PlayerPrefs.h"

PreferencesStorage::PreferencesStorage()
    : RecordStorage<StorageData>(std::string(StorageKey), std::string(ClassName)) {}

bool PreferencesStorage::Load() {
    if (IsLoaded())
        return false;
    if (engine::PlayerPrefs::HasKey(Key()))
        return RecordStorage::Load();
    // No start-up record exists for the device settings: the record held now (the defaults) is written at once, so
    // the key is there from the first run and the storage is clean afterwards.
    SetDirty();
    // This is the override below, so OnSavedPreferencesData can be raised here while loading is
    // still under way.
    Save();
    // Goes past RecordStorage::Load(), which would find the key just written and parse the same
    // record again.
    return Vantor::Framework::BaseStorage::Load();
}

bool PreferencesStorage::Save() {
    const bool written = RecordStorage::Save();
    if (written)
        OnSavedPreferencesData.Invoke(Data());
    return written;
}

void PreferencesStorage::SetLanguageCode(const std::string& languageCode) {
    if (Data().languageCode == languageCode)
        return;
    Mutable().languageCode = languageCode;
    OnUpdateLanguage.Invoke(Data().languageCode);
}

// The member pointer selects the field to compare and write, so the four public switch setters
// share one path and differ only in field and event.
void PreferencesStorage::SetSwitch(bool StorageData::*field, bool on, engine::Event<bool>& changed) {
    if (Data().*field == on)
        return;
    Mutable().*field = on;
    changed.Invoke(on);
}

void PreferencesStorage::SetUsePush(bool on) {
    SetSwitch(&StorageData::usePush, on, OnUpdateUsePush);
}

void PreferencesStorage::SetUseLocalPush(bool on) {
    SetSwitch(&StorageData::useLocalPush, on, OnUpdateUseLocalPush);
}

void PreferencesStorage::SetUseSleepMode(bool on) {
    SetSwitch(&StorageData::useSleepMode, on, OnUpdateUseSleepMode);
}

void PreferencesStorage::SetUseChatting(bool on) {
    SetSwitch(&StorageData::useChatting, on, OnUpdateUseChatting);
}

float PreferencesStorage::GetVolume(MixerGroup mixerGroup) const {
    switch (mixerGroup) {
    case MixerGroup::Master:
        return Data().masterVolume;
    case MixerGroup::BGM:
        return Data().bgmVolume;
    case MixerGroup::SFXMaster:
        return Data().sfxVolume;
    default:
        return 0.0f;
    }
}

void PreferencesStorage::SetVolume(MixerGroup mixerGroup, float volume) {
    StorageData& data = Mutable();
    switch (mixerGroup) {
    case MixerGroup::Master:
        data.masterVolume = volume;
        break;
    case MixerGroup::BGM:
        data.bgmVolume = volume;
        break;
    case MixerGroup::SFXMaster:
        data.sfxVolume = volume;
        break;
    default:
        break;
    }
}

bool PreferencesStorage::IsMuted(MixerGroup mixerGroup) const {
    // A group without a stored volume reads as 0 and therefore counts as muted. 0.001 is muted as
    // well, 0.002 is not.
    return GetVolume(mixerGroup) <= MutedVolume;
}
