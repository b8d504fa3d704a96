#include "files/extended_attributes.h"

#include <sys/types.h>
#include <sys/xattr.h>

#include <algorithm>
#include <cerrno>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace vireo {

namespace {

// Asks `query` for the size first, then for the bytes, again when they grew meanwhile.
// Nothing when the query failed.
std::optional<std::string> QueryBytes(const std::function<ssize_t(char*, std::size_t)>& query) {
  for (;;) {
    const ssize_t size = query(nullptr, 0);
    if (size < 0) return std::nullopt;
    std::string bytes(static_cast<std::size_t>(size), '\0');
    const ssize_t got = query(bytes.data(), bytes.size());
    if (got >= 0) {
      bytes.resize(static_cast<std::size_t>(got));
      return bytes;
    }
    if (errno != ERANGE) return std::nullopt;
  }
}

// The names in a list the system gives as text after text, each ending in a zero byte.
std::vector<std::string> SplitNames(const std::string& list) {
  std::vector<std::string> names;
  for (std::size_t start = 0; start < list.size();) {
    const std::size_t end = list.find('\0', start);
    names.push_back(list.substr(start, end - start));
    start = end == std::string::npos ? list.size() : end + 1;
  }
  return names;
}

bool Unsupported(int error) {
  return error == ENOTSUP || error == EOPNOTSUPP;
}

// The names of a file's attributes; none where its file system keeps none.
std::optional<std::vector<std::string>> AttributeNames(
    const std::function<ssize_t(char*, std::size_t)>& list) {
  const auto names = QueryBytes(list);
  if (names) return SplitNames(*names);
  if (Unsupported(errno)) return std::vector<std::string>{};
  return std::nullopt;
}

}  // namespace

bool CopyExtendedAttributes(const std::filesystem::path& from, int descriptor) {
  const auto wanted = AttributeNames(
      [&](char* buffer, std::size_t size) { return ::listxattr(from.c_str(), buffer, size); });
  const auto present = AttributeNames(
      [&](char* buffer, std::size_t size) { return ::flistxattr(descriptor, buffer, size); });
  if (!wanted || !present) return false;
  for (const std::string& name : *present) {
    if (std::find(wanted->begin(), wanted->end(), name) != wanted->end()) continue;
    if (::fremovexattr(descriptor, name.c_str()) != 0) return false;
  }
  for (const std::string& name : *wanted) {
    const auto value = QueryBytes([&](char* buffer, std::size_t size) {
      return ::getxattr(from.c_str(), name.c_str(), buffer, size);
    });
    if (!value || ::fsetxattr(descriptor, name.c_str(), value->data(), value->size(), 0) != 0) {
      return false;
    }
  }
  return true;
}

}  // namespace vireo
