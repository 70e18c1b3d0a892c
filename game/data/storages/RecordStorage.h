#pragma once

#include "game/data/storages/AsideCopy.h"

#include "engine/json/Json.h"
#include "engine/log/Format.h"
#include "engine/log/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include "vantor/Framework/BaseStorage.h"

#include <functional>
#include <string>
#include <utility>

// What every one of the player's storages does with its one record `TData`: it keeps the record in memory, writes
// it as JSON under its own key of the preferences store when it is dirty, fills it once from that key or, for a new
// player, from a copy of its start-up record, and takes the server's document in place of the local one.
//
// Stored texts are read strictly: unknown keys are ignored and missing ones keep their defaults, but a value of the
// wrong type makes the whole text unreadable, as a text that does not parse is, so a record is never half loaded. An
// unreadable text is never dropped: it is kept aside under "<key>.unreadable.<UTC stamp>" (AsideCopy; never loaded
// as a storage, never uploaded, never overwritten by a later one), reported with the storage's name, and the storage
// starts from its start-up record, dirty, so that the next save writes it once.
template <class TData> class RecordStorage : public Vantor::Framework::BaseStorage {
public:
    using StorageData = TData;
    using StartupSource = std::function<const TData*()>;

    RecordStorage(std::string key, std::string typeName) : _key(std::move(key)), _typeName(std::move(typeName)) {}

    const std::string& Key() const { return _key; }
    const std::string& TypeName() const { return _typeName; }
    const TData& Data() const { return _data; }

    // The start-up record of a new player (none: the constructor defaults); set by the storage container.
    void SetStartupSource(StartupSource source) { _startup = std::move(source); }

    // Forget everything, delete the key, start again from the defaults (which the next save writes).
    void Clear() override {
        BaseStorage::Clear();
        engine::PlayerPrefs::DeleteKey(_key);
        _data = TData{};
        Load();
    }

    bool Load() override {
        if (IsLoaded())
            return false;
        if (engine::PlayerPrefs::HasKey(_key))
            LoadStoredText(engine::PlayerPrefs::GetString(_key));
        else
            Overwrite(StartupRecord());
        return BaseStorage::Load();
    }

    bool Save() override {
        if (IsDirty()) {
            engine::PlayerPrefs::SetString(_key, ToJson());
            engine::Log::Info(engine::Format("{0}::{1}", _typeName, "Save"));
        }
        return BaseStorage::Save();
    }

    // The record becomes the one read (strictly) from the text; neither flag changes. Empty text does nothing.
    void Overwrite(const std::string& strJson) override {
        if (strJson.empty())
            return;
        auto read = engine::Json::FromJson<TData>(strJson, engine::JsonMode::Strict);
        if (read.failed) {
            engine::Log::Error(engine::Format("{0}::{1}: the record could not be read; it is left as it was.",
                                              _typeName, "Overwrite"));
            return;
        }
        _data = std::move(read.value);
    }

    // The record becomes a copy of `data`, and the storage is dirty.
    void Overwrite(const TData& data) {
        _data = data;
        SetDirty();
    }

    std::string ToJson() const override { return engine::Json::ToJson(_data); }

    // The server's document replaces the local record: back to the start-up record, the storage's own preparation,
    // then the document read over it (a key the server leaves out, or sends as null, keeps the start-up value).
    bool SetDataFromDB(const engine::JsonValue* dbData) {
        Clear();
        Initialize();
        if (!dbData || dbData->is_null())
            return false;
        return MergeFromDB(*dbData);
    }

protected:
    // Reads the server's document over the current record; a storage with a merge of its own overrides it.
    virtual bool MergeFromDB(const engine::JsonValue& dbData) {
        engine::JsonReader reader;
        TData merged = _data;
        if (!engine::JsonReadValue(dbData, merged, reader)) {
            engine::Log::Error(
                engine::Format("{0}::{1}: the server's record is not an object.", _typeName, "SetDataFromDB"));
            return false;
        }
        for (const auto& problem : reader.Errors())
            engine::Log::Warning(engine::Format("{0}::{1}: {2}", _typeName, "SetDataFromDB", problem));
        _data = std::move(merged);
        return true;
    }

    // Changes to the record go through here, so every change marks the storage dirty in the same call.
    TData& Mutable() {
        SetDirty();
        return _data;
    }
    TData& Record() { return _data; }

    TData StartupRecord() const {
        if (_startup)
            if (const TData* startup = _startup())
                return *startup;
        return TData{};
    }

private:
    void LoadStoredText(const std::string& text) {
        auto read = engine::Json::FromJson<TData>(text, engine::JsonMode::Strict);
        if (read.ok()) {
            _data = std::move(read.value);
            return;
        }
        // Keep the text as it was, so nothing the player had is lost, and say so.
        const std::string aside = AsideCopy::Keep(_key, "unreadable", text);
        engine::Log::Error(engine::Format("{0}::{1}: the stored record of \"{2}\" could not be read ({3}); it is kept "
                                          "as \"{4}\" and the storage starts from its start-up record.",
                                          _typeName, "Load", _key,
                                          read.errors.empty() ? std::string("malformed") : read.errors.front(), aside));
        _data = TData{};
        Overwrite(StartupRecord());
    }

    std::string _key;
    std::string _typeName;
    TData _data{};
    StartupSource _startup;
};
