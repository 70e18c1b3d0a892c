#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

// The file format of a downloadable bundle: data files packed one after another.
//
//     petaltown-bundle 1\n
//     <byte count> <relative path>\n<the bytes>\n      (once per file)
//
// Paths use '/' and stay inside the bundle (no absolute paths, no "..", no empty or "." parts, no '\\'). Unpacking
// only ever writes data files below its target folder.
class BundleArchive {
public:
    using File = std::pair<std::string, std::string>; // path, bytes

    static std::string Pack(const std::vector<File>& files);
    static bool WriteFile(const std::string& path, const std::vector<File>& files);

    // Reads the packed files; false (with the reason in `error`) when the text is not a well-formed bundle.
    static bool Unpack(std::string_view bytes, std::vector<File>& out, std::string& error);
    // Unpacks the bundle at `archivePath` into `targetDir` (made afresh: what was there is removed). Nothing is
    // left in `targetDir` when it fails.
    static bool ExtractFile(const std::string& archivePath, const std::string& targetDir, std::string& error);

    // A relative path that cannot leave the folder it is joined to.
    static bool IsSafeRelativePath(std::string_view path);
    // A plain file name: a safe path of a single part.
    static bool IsSafeFileName(std::string_view name);
};

} // namespace engine
