#pragma once

#include <filesystem>

namespace vireo {

// Gives the file open as `descriptor` exactly the extended attributes of the file at `from`:
// its access list, its user attributes, whatever else the process may read and set. Removes
// those the new file has and the old one lacks (a folder's default access list, which a new
// file takes). Whether all of them could be made the same.
bool CopyExtendedAttributes(const std::filesystem::path& from, int descriptor);

}  // namespace vireo
