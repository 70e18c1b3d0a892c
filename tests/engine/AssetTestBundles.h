/*
 * Gives asset tests real folders and a catalogue they can bend at will. Bundles and entries go
 * into a catalogue held in memory, and Assets reads none of it until Publish writes the JSON and
 * initialises it. A test that wants a wrong size or hash therefore changes the catalogue between
 * AddBundle and Publish.
 */
#pragma once

#include "engine/assets/AssetCatalogue.h"
#include "engine/assets/Assets.h"
#include "engine/assets/BundleArchive.h"
#include "engine/assets/Sha256.h"
#include "engine/core/Paths.h"
#include "engine/json/Json.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

// A throw-away content folder, data folder and download host for catalogue tests. The paths of the process are
// pointed at it while it lives and put back afterwards.
class AssetTestBundles {
public:
    AssetTestBundles() {
        std::string pattern = (std::filesystem::temp_directory_path() / "petaltown-assets-XXXXXX").string();
        // mkdtemp writes the chosen name over the X's in place, so it needs a writable buffer with
        // a terminator, which copying the string's range leaves out.
        std::vector<char> buffer(pattern.begin(), pattern.end());
        buffer.push_back('\0');
        const char* made = mkdtemp(buffer.data());
        EXPECT_NE(made, nullptr);
        root = made ? made : pattern;
        content = root / "content";
        data = root / "data";
        host = content / "bundles";
        std::filesystem::create_directories(content / "engine");
        std::filesystem::create_directories(data);
        std::filesystem::create_directories(host);
        // Saved before the change, so an instance made during the life of another puts that one's
        // paths back. Instances must end in the reverse order of their making.
        _oldContent = engine::Paths::ContentDir();
        _oldData = engine::Paths::DataDir();
        engine::Paths::SetContentDir(content.string());
        engine::Paths::SetDataDir(data.string());
        catalogue.id = "main";
        catalogue.version = 1;
    }
    ~AssetTestBundles() {
        engine::Paths::SetContentDir(_oldContent);
        engine::Paths::SetDataDir(_oldData);
        // With ec, a failed removal is reported there and not thrown out of the destructor.
        std::error_code ec;
        std::filesystem::remove_all(root, ec);
    }
    AssetTestBundles(const AssetTestBundles&) = delete;
    AssetTestBundles& operator=(const AssetTestBundles&) = delete;

    static void WriteText(const std::filesystem::path& path, const std::string& text) {
        std::filesystem::create_directories(path.parent_path());
        // Binary mode keeps line ends as they are, so a bundle on disk has exactly the bytes that
        // AddBundle measured and hashed.
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out << text;
    }

    // Packs `files` as bundle `name` on the host and lists it in the catalogue with its true size and hash.
    engine::AssetBundleInfo AddBundle(const std::string& name, const std::vector<engine::BundleArchive::File>& files) {
        std::string packed = engine::BundleArchive::Pack(files);
        WriteText(host / name, packed);
        engine::AssetBundleInfo info{name, static_cast<int64_t>(packed.size()), engine::Sha256::OfText(packed)};
        // The caller gets a copy, so a test that falsifies the listing has to change
        // catalogue.bundles itself.
        catalogue.bundles.push_back(info);
        return info;
    }

    void AddEntry(std::string key, std::string kind, std::string bundle, std::string file,
                  std::vector<std::string> labels = {}, engine::JsonValue params = nullptr) {
        engine::AssetEntry entry;
        entry.key = std::move(key);
        entry.kind = std::move(kind);
        entry.bundle = std::move(bundle);
        entry.file = std::move(file);
        entry.labels = std::move(labels);
        entry.params = std::move(params);
        catalogue.entries.push_back(std::move(entry));
    }

    // Writes the catalogue where the game reads it and makes the catalogue read it afresh.
    void Publish() {
        WriteText(content / "engine" / "catalogue.json", engine::Json::ToJson(catalogue));
        // ASSERT_TRUE returns from the function when it fails, so Publish has to return void.
        ASSERT_TRUE(engine::Assets::Initialize());
    }

    std::filesystem::path CachedBundle(const std::string& name) const {
        return data / "asset-cache" / "bundles" / name;
    }

    std::filesystem::path root, content, data, host;
    engine::AssetCatalogue catalogue;

private:
    std::string _oldContent, _oldData;
};
