#pragma once

#include <linux/audit.h>
#include <linux/filter.h>
#include <linux/seccomp.h>
#include <sys/prctl.h>

#include <cstddef>
#include <cstdint>
#include <vector>

namespace vireo::test_support {

// The exit status of a child that could not have the faults it was to have.
inline constexpr int NoFaultsHere = 78;

// A fault the system is made to have: the call `number` fails with `error` whenever the
// low 32 bits of its argument `argument`, masked by `mask`, equal `value`.
struct SystemCallFault {
  long number;
  unsigned argument;
  std::uint32_t mask;
  std::uint32_t value;
  int error;
};

#if defined(__x86_64__)
inline constexpr std::uint32_t ThisArchitecture = AUDIT_ARCH_X86_64;
#elif defined(__aarch64__)
inline constexpr std::uint32_t ThisArchitecture = AUDIT_ARCH_AARCH64;
#else
inline constexpr std::uint32_t ThisArchitecture = 0;
#endif

// Makes the calling process, for the rest of its life, have `faults` (a filter that any
// process may install on itself). Whether it took; only ever called in a child process.
inline bool InjectFaults(const std::vector<SystemCallFault>& faults) {
  if (ThisArchitecture == 0) return false;
  constexpr std::uint32_t Load = BPF_LD | BPF_W | BPF_ABS;
  constexpr std::uint32_t Equal = BPF_JMP | BPF_JEQ | BPF_K;
  std::vector<sock_filter> program = {
      BPF_STMT(Load, offsetof(seccomp_data, arch)),
      BPF_JUMP(Equal, ThisArchitecture, 1, 0),
      BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
  };
  for (const SystemCallFault& fault : faults) {
    const auto argumentLow = static_cast<std::uint32_t>(offsetof(seccomp_data, args) +
                                                        8 * fault.argument);  // little-endian
    program.push_back(BPF_STMT(Load, offsetof(seccomp_data, nr)));
    program.push_back(BPF_JUMP(Equal, static_cast<std::uint32_t>(fault.number), 0, 4));
    program.push_back(BPF_STMT(Load, argumentLow));
    program.push_back(BPF_STMT(BPF_ALU | BPF_AND | BPF_K, fault.mask));
    program.push_back(BPF_JUMP(Equal, fault.value, 0, 1));
    program.push_back(
        BPF_STMT(BPF_RET | BPF_K,
                 SECCOMP_RET_ERRNO | (static_cast<std::uint32_t>(fault.error) & SECCOMP_RET_DATA)));
  }
  program.push_back(BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW));
  const sock_fprog filter{static_cast<unsigned short>(program.size()), program.data()};
  return ::prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) == 0 &&
         ::prctl(PR_SET_SECCOMP, SECCOMP_MODE_FILTER, &filter) == 0;
}

}  // namespace vireo::test_support
