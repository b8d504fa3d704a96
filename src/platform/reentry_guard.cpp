/*
 * Runs a handler without nesting it: a Run that cannot start leaves a pending mark for the running
 * loop or the awaited guard.
 */
#include "platform/reentry_guard.h"

#include <utility>

namespace vireo {

ReentryGuard::ReentryGuard(std::function<void()> handler, ReentryGuard* waitsFor)
    : handler_(std::move(handler)), waitsFor_(waitsFor) {}

void ReentryGuard::Run() {
  if (running_) {
    pending_ = true;
    return;
  }
  if (waitsFor_ != nullptr && waitsFor_->running_) {
    pending_ = true;
    waitsFor_->waitingForThis_ = this;
    return;
  }
  RunUntilNothingPending();
}

void ReentryGuard::RunUntilNothingPending() {
  {
    // Clears both flags even if the handler throws; otherwise later requests would only be
    // remembered.
    struct Release {
      ReentryGuard& guard;
      ~Release() {
        guard.running_ = false;
        guard.pending_ = false;
      }
    } release{*this};
    running_ = true;
    do {
      pending_ = false;
      handler_();
    } while (pending_);
  }
  // Release has run by now, so the waiting guard finds running_ false.
  if (ReentryGuard* waiting = std::exchange(waitingForThis_, nullptr)) {
    if (waiting->pending_) waiting->Run();
  }
}

}  // namespace vireo
