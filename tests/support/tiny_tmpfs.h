#pragma once

#include <sched.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>

namespace vireo::test_support {

// The status RunOnTinyTmpfs gives when the system allows no such mount.
inline constexpr int NoTmpfsHere = 77;

// A full disk for real: runs `work` in a child process, in a mount namespace of its own,
// with a tmpfs of `size` (such as "16k") mounted over `folder`, and returns the child's exit
// status: what `work` returned, or NoTmpfsHere. Ends with -1 when the child died by a
// signal.
inline int RunOnTinyTmpfs(const std::filesystem::path& folder, const char* size,
                          const std::function<int()>& work) {
  const pid_t child = ::fork();
  if (child < 0) return -1;
  if (child == 0) {
    // As root a mount namespace is enough; otherwise a user namespace, mapped to our user
    // and group (files cannot be created without both), gives the right to mount in it.
    const uid_t uid = ::getuid();
    const gid_t gid = ::getgid();
    if (::unshare(CLONE_NEWNS) != 0) {
      if (::unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0) ::_exit(NoTmpfsHere);
      std::ofstream("/proc/self/setgroups") << "deny";
      std::ofstream("/proc/self/uid_map") << "0 " << uid << " 1";
      std::ofstream("/proc/self/gid_map") << "0 " << gid << " 1";
    }
    const std::string options = std::string("size=") + size;
    if (::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
        ::mount("tmpfs", folder.c_str(), "tmpfs", 0, options.c_str()) != 0) {
      ::_exit(NoTmpfsHere);
    }
    ::_exit(work());
  }
  int status = 0;
  if (::waitpid(child, &status, 0) != child || !WIFEXITED(status)) return -1;
  return WEXITSTATUS(status);
}

}  // namespace vireo::test_support
