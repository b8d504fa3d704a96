#pragma once

#include <vector>

#include "design/compensator.h"

namespace vireo {

// The compensators a design went through, for undo and redo. Each change keeps the
// compensator it replaced, so that an undo gives back exactly that value and a redo the one
// undone; a new change after an undo forgets what could have been redone.
class CompensatorHistory {
 public:
  const Compensator& Current() const { return current_; }

  // A change to `next` (none when it equals the current compensator).
  void Change(const Compensator& next);
  // Moves the last change on to `next` without a step of its own: the further moves of one
  // drag are one change.
  void Amend(const Compensator& next);

  bool CanUndo() const { return !undone_.empty(); }
  bool CanRedo() const { return !redone_.empty(); }
  // Steps back or forward once; nothing happens where there is no step.
  void Undo();
  void Redo();

 private:
  Compensator current_;
  std::vector<Compensator> undone_;  // the compensators before each change, oldest first
  std::vector<Compensator> redone_;  // the changes undone, latest undo last
};

}  // namespace vireo
