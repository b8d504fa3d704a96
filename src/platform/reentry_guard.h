#pragma once

#include <functional>

namespace vireo {

// Keeps a handler that lets pending window messages run from running inside itself. A
// message that arrives while the handler runs and asks for it again is not handled there:
// it is remembered, and the handler runs once more after the running call, however many
// such requests came meanwhile. The handler reads the window as it is then, so that one
// run shows the newest state (the scrollbar's last position, the last input typed).
//
// A guard may also wait for another one: a request made while the other handler runs is
// remembered likewise and answered once that handler has returned, so that neither runs
// inside the other (Calculate runs scan updates of its own).
class ReentryGuard {
 public:
  explicit ReentryGuard(std::function<void()> handler, ReentryGuard* waitsFor = nullptr);

  // Runs the handler now, or, when it (or the handler this one waits for) is running
  // further up the stack, once after that call.
  void Run();

 private:
  void RunUntilNothingPending();

  std::function<void()> handler_;
  ReentryGuard* waitsFor_;
  ReentryGuard* waitingForThis_ = nullptr;  // a guard whose request waits for this one
  bool running_ = false;
  bool pending_ = false;
};

}  // namespace vireo
