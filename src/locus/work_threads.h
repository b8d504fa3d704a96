#pragma once

#include <cstddef>
#include <functional>
#include <string>

namespace vireo {

// The one way this program spreads work over cores: the gain sweep's steps, the rows of a
// long table and the loops of a batch all go through it.

// How many threads work may use: the machine's cores, or fewer when the environment
// variable VIREO_THREADS asks for a count from 1 up (1 keeps every computation on the
// calling thread, for comparisons and measurements). On a thread that is already one of
// several running work of RunOnThreads it is 1: nested work stays on its thread instead of
// starting threads of its own on cores that are busy.
int AvailableThreads();

// Runs work(index) on `threads` threads, index 0 on the calling thread and 1 .. threads - 1
// on threads started for it, each in the caller's floating-point environment (rounding,
// denormal handling); returns when every one has returned. Where the system gives no more
// threads, those started and the calling thread share the work: work must take its items
// from a shared counter, not by its index alone.
void RunOnThreads(int threads, const std::function<void(int index)>& work);

// How many runs a job is cut into for each thread that shares it: enough that a thread whose
// runs proved dear is not waited for long, few enough that taking one costs nothing.
inline constexpr int RunsPerThread = 8;

// Calls work(r) once for each run r = 0 .. runs - 1 on RunOnThreads' threads (at most
// `threads`, the calling thread among them), each taking the next run not yet taken in
// turn; returns when every run is done. `work` must not throw.
void ShareRuns(int runs, int threads, const std::function<void(int run)>& work);

// Makes items 0 .. count - 1 on `threads` threads, each thread taking the next item not yet
// taken, while the calling thread hands the items made to use(item) in order, making items
// itself whenever the next one to use is not made yet: results are written in order as soon
// as they are ready instead of after the last one.
void MakeOnThreadsUseInOrder(std::size_t count, int threads,
                             const std::function<void(std::size_t item)>& make,
                             const std::function<void(std::size_t item)>& use);

// The text of rows 0 .. count - 1 of a long table, made in parts on as many threads as so
// many rows pay for (the rows are independent; a row costs about a microsecond), each part
// handed to `sink` in order as soon as it is made. format(first, end, text) appends rows
// first .. end - 1 to text.
void FormatRowsInOrder(
    std::size_t count,
    const std::function<void(std::size_t first, std::size_t end, std::string& text)>& format,
    const std::function<void(std::string& text)>& sink);

}  // namespace vireo
