#pragma once

#include <filesystem>

namespace vireo {

// The path a chain of symbolic links in the last component of `path` ends at, which need
// not exist (a dangling link's target). Folders on the way are left to the system, which
// resolves them the same way for every call that uses the result. `path` itself when it is
// not a link.
std::filesystem::path LinkTarget(const std::filesystem::path& path);

}  // namespace vireo
