#include "files/link_target.h"

#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <string>

namespace vireo {

namespace {

// As many links as the system follows in one path before it gives up with ELOOP.
constexpr int MaxLinkHops = 40;

}  // namespace

std::filesystem::path LinkTarget(const std::filesystem::path& path) {
  std::filesystem::path current = path;
  for (int hop = 0; hop < MaxLinkHops; ++hop) {
    struct stat status {};
    if (::lstat(current.c_str(), &status) != 0 || !S_ISLNK(status.st_mode)) return current;
    std::string text(PATH_MAX, '\0');
    const ssize_t length = ::readlink(current.c_str(), text.data(), text.size());
    if (length < 0 || static_cast<std::size_t>(length) >= text.size()) return current;
    text.resize(static_cast<std::size_t>(length));
    // A relative target is read from the folder that holds the link.
    const std::filesystem::path target(text);
    current = target.is_absolute() ? target : current.parent_path() / target;
  }
  return current;
}

}  // namespace vireo
