#pragma once

#include <functional>

namespace vireo {

// How many runs a job is cut into for each thread that shares it: enough that a thread whose
// runs proved dear is not waited for long, few enough that taking one costs nothing.
inline constexpr int RunsPerThread = 8;

// Calls work(r) once for each run r = 0 .. runs - 1, on `threads` threads, the calling thread
// among them, each taking the next run not yet taken in turn; returns when every run is
// done. The other threads compute in the caller's floating-point environment and release
// their exact-arithmetic caches before they end. Where no more threads can be had, those
// started and the calling thread share the runs. `work` must not throw.
void ShareRuns(int runs, int threads, const std::function<void(int run)>& work);

}  // namespace vireo
