/*
 * Answers look-ups in a catalogue and reads one from disk. ReadFile parses the JSON strictly,
 * passes the result to Validate and hands it over when no problem was found. Validate carries on
 * after a problem, so one run reports as many as it can. The look-ups scan the lists in order and
 * return pointers into them, which hold as long as those lists are not changed.
 */
#include "engine/assets/AssetCatalogue.h"

#include "engine/assets/BundleArchive.h"
#include "engine/assets/Sha256.h"
#include "engine/json/Json.h"

#include <fstream>
#include <iterator>
#include <set>

namespace engine {

const AssetEntry* AssetCatalogue::Find(const std::string& key) const {
    for (const auto& entry : entries)
        if (entry.key == key)
            return &entry;
    return nullptr;
}

const AssetBundleInfo* AssetCatalogue::FindBundle(const std::string& name) const {
    for (const auto& bundle : bundles)
        if (bundle.name == name)
            return &bundle;
    return nullptr;
}

std::vector<const AssetBundleInfo*> AssetCatalogue::BundlesOfLabel(const std::string& label) const {
    std::vector<const AssetBundleInfo*> out;
    std::set<std::string> seen;
    for (const auto& entry : entries) {
        // The insert stands last so that an entry without the label does not mark its bundle as
        // seen. Labelled entries in bundles A, B, A give A, B.
        if (entry.bundle.empty() || !entry.HasLabel(label) || !seen.insert(entry.bundle).second)
            continue;
        if (const AssetBundleInfo* bundle = FindBundle(entry.bundle))
            out.push_back(bundle);
    }
    return out;
}

bool AssetCatalogue::HasLabel(const std::string& label) const {
    for (const auto& entry : entries)
        if (entry.HasLabel(label))
            return true;
    return false;
}

bool AssetCatalogue::Validate(const AssetCatalogue& catalogue, std::vector<std::string>& problems) {
    // The caller's list may already hold lines, so success means that it has not grown: 2 before
    // and 2 after is valid.
    std::size_t before = problems.size();
    if (catalogue.id.empty() || !BundleArchive::IsSafeFileName(catalogue.id))
        problems.push_back("catalogue id must be a plain name: '" + catalogue.id + "'");
    std::set<std::string> bundleNames;
    for (const auto& bundle : catalogue.bundles) {
        // A name refused here is not added to the set, so entries that use it are reported as
        // naming an unknown bundle as well.
        if (!BundleArchive::IsSafeFileName(bundle.name))
            problems.push_back("bundle name must be a plain file name: '" + bundle.name + "'");
        else if (!bundleNames.insert(bundle.name).second)
            problems.push_back("bundle listed twice: " + bundle.name);
        if (bundle.size < 0)
            problems.push_back("bundle " + bundle.name + " has a negative size");
        // AssetCache compares hashes as exact text, so one spelling has to be fixed here.
        if (!Sha256::IsDigest(bundle.sha256))
            problems.push_back("bundle " + bundle.name + " needs a SHA-256 of 64 lower-case hex digits");
    }
    std::set<std::string> keys;
    for (const auto& entry : catalogue.entries) {
        if (entry.key.empty())
            problems.push_back("entry without a key");
        else if (!keys.insert(entry.key).second)
            problems.push_back("key listed twice: " + entry.key);
        if (entry.kind.empty())
            problems.push_back("entry " + entry.key + " has no kind");
        // An empty file path is accepted.
        if (!entry.file.empty() && !BundleArchive::IsSafeRelativePath(entry.file))
            problems.push_back("entry " + entry.key + " has an unsafe file path: " + entry.file);
        // Runs after all bundles are collected, so the check can be a set look-up; an empty bundle
        // means the file ships with the game.
        if (!entry.bundle.empty() && !bundleNames.contains(entry.bundle))
            problems.push_back("entry " + entry.key + " names an unknown bundle: " + entry.bundle);
    }
    return problems.size() == before;
}

bool AssetCatalogue::ReadFile(const std::string& path, AssetCatalogue& out, std::vector<std::string>& problems) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        problems.push_back("cannot read " + path);
        return false;
    }
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    auto result = Json::FromJson<AssetCatalogue>(text, JsonMode::Strict);
    if (!result.ok()) {
        for (auto& error : result.errors)
            problems.push_back(path + ": " + error);
        // A parse can fail without giving a reason; this line makes sure the caller still sees
        // one.
        if (result.errors.empty())
            problems.push_back(path + ": not a catalogue");
        return false;
    }
    // Checks the parsed copy before it is moved, which is what leaves `out` untouched on failure.
    if (!Validate(result.value, problems))
        return false;
    out = std::move(result.value);
    return true;
}

} // namespace engine
