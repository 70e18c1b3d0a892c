#pragma once

#include "engine/assets/AssetCatalogue.h"
#include "engine/assets/Sha256.h"

#include <cstdint>
#include <fstream>
#include <string>

namespace engine {

// The copy of one bundle from the host folder into the cache, a budget of bytes at a time. The bytes go to a
// partial file and are hashed on the way; only a copy of exactly the catalogue's size and SHA-256 that unpacks
// cleanly becomes the cached bundle. Anything else is deleted.
class BundleDownload {
public:
    enum class Step { Running, Finished, Failed };

    BundleDownload(AssetBundleInfo bundle, std::string hostDir, uint64_t serial);
    ~BundleDownload();
    BundleDownload(const BundleDownload&) = delete;
    BundleDownload& operator=(const BundleDownload&) = delete;

    bool Open(std::string& error);
    Step Copy(int64_t budget, std::string& error);
    int64_t CopiedBytes() const { return _copied; }

private:
    Step Finish(std::string& error);
    void Discard();

    AssetBundleInfo _bundle;
    std::string _hostDir;
    std::string _partialPath;
    std::ifstream _in;
    std::ofstream _out;
    Sha256 _hasher;
    int64_t _copied = 0;
    bool _finished = false;
};

} // namespace engine
