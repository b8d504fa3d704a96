/*
 * Moves compensators between two stacks around the current one: each step pushes the current value
 * on one stack before replacing it.
 */
#include "design/compensator_history.h"

namespace vireo {

void CompensatorHistory::Change(const Compensator& next) {
  if (next == current_) return;
  undone_.push_back(current_);
  redone_.clear();
  current_ = next;
}

void CompensatorHistory::Amend(const Compensator& next) {
  // With no change to extend, this must become a step, or Undo could not return.
  if (undone_.empty()) {
    Change(next);
    return;
  }
  current_ = next;
  redone_.clear();
}

void CompensatorHistory::Undo() {
  if (undone_.empty()) return;
  redone_.push_back(current_);
  current_ = undone_.back();
  undone_.pop_back();
}

void CompensatorHistory::Redo() {
  if (redone_.empty()) return;
  undone_.push_back(current_);
  current_ = redone_.back();
  redone_.pop_back();
}

}  // namespace vireo
