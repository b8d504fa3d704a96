#include "locus/work_threads.h"

#include <algorithm>
#include <atomic>
#include <cfenv>
#include <charconv>
#include <cstdlib>
#include <cstring>
#include <system_error>
#include <thread>
#include <vector>

#include "exact/thread_caches.h"

namespace vireo {

namespace {

// Whether this thread is running work of RunOnThreads.
thread_local bool insideWork = false;

// The count VIREO_THREADS asks for, or 0 when it is unset or not a whole number from 1 up.
int RequestedThreads() {
  const char* text = std::getenv("VIREO_THREADS");
  if (text == nullptr) return 0;
  int count = 0;
  const char* end = text + std::strlen(text);
  const auto result = std::from_chars(text, end, count);
  return result.ec == std::errc() && result.ptr == end && count > 0 ? count : 0;
}

// Marks the thread as running work for as long as it lives, then restores what it was.
class InsideWork {
 public:
  InsideWork() : before_(insideWork) { insideWork = true; }
  ~InsideWork() { insideWork = before_; }
  InsideWork(const InsideWork&) = delete;
  InsideWork& operator=(const InsideWork&) = delete;

 private:
  bool before_;
};

}  // namespace

int AvailableThreads() {
  if (insideWork) return 1;
  const int cores = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
  const int requested = RequestedThreads();
  return requested > 0 ? std::min(requested, cores) : cores;
}

void RunOnThreads(int threads, const std::function<void(int index)>& work) {
  std::fenv_t environment;
  std::fegetenv(&environment);
  {
    std::vector<std::jthread> workers;
    try {
      for (int t = 1; t < threads; ++t) {
        workers.emplace_back([&work, &environment, t] {
          std::fesetenv(&environment);
          {
            const InsideWork inside;
            work(t);
          }
          // The work may have asked exact questions (a root finder's further try).
          ReleaseExactThreadCaches();
        });
      }
    } catch (const std::system_error&) {
      // No more threads to be had: those started and the calling thread share the work.
    }
    if (workers.empty()) {
      work(0);  // alone: work nested in it may still spread over the cores
    } else {
      const InsideWork inside;
      work(0);
    }
  }  // joins the workers
}

void ShareRuns(int runs, int threads, const std::function<void(int run)>& work) {
  std::atomic<int> nextRun{0};
  RunOnThreads(std::clamp(threads, 1, std::max(runs, 1)), [&](int) {
    for (int r = nextRun++; r < runs; r = nextRun++) work(r);
  });
}

void MakeOnThreadsUseInOrder(std::size_t count, int threads,
                             const std::function<void(std::size_t item)>& make,
                             const std::function<void(std::size_t item)>& use) {
  std::vector<std::atomic<bool>> made(count);
  std::atomic<std::size_t> next{0};
  const auto makeNext = [&] {
    const std::size_t item = next++;
    if (item >= count) return false;
    make(item);
    made[item].store(true, std::memory_order_release);
    made[item].notify_one();
    return true;
  };
  RunOnThreads(std::clamp<int>(threads, 1, static_cast<int>(std::max<std::size_t>(count, 1))),
               [&](int index) {
                 if (index != 0) {
                   while (makeNext()) {
                   }
                   return;
                 }
                 for (std::size_t item = 0; item < count; ++item) {
                   while (!made[item].load(std::memory_order_acquire)) {
                     if (!makeNext()) made[item].wait(false, std::memory_order_acquire);
                   }
                   use(item);
                 }
               });
}

void FormatRowsInOrder(
    std::size_t count,
    const std::function<void(std::size_t first, std::size_t end, std::string& text)>& format,
    const std::function<void(std::string& text)>& sink) {
  // Fewer rows than this a thread costs more to start than they take to format.
  constexpr std::size_t MinRowsPerThread = 2048;
  // Parts a thread formats on average, so that one delayed by a busy core is not waited for
  // long.
  constexpr std::size_t PartsPerThread = 4;
  const std::size_t threads = std::clamp<std::size_t>(count / MinRowsPerThread, 1,
                                                      static_cast<std::size_t>(AvailableThreads()));
  const std::size_t parts = threads == 1 ? 1 : threads * PartsPerThread;
  std::vector<std::string> texts(parts);
  MakeOnThreadsUseInOrder(
      parts, static_cast<int>(threads),
      [&](std::size_t p) { format(count * p / parts, count * (p + 1) / parts, texts[p]); },
      [&](std::size_t p) {
        sink(texts[p]);
        std::string().swap(texts[p]);  // let go once written
      });
}

}  // namespace vireo
