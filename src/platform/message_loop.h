#pragma once

namespace vireo {

// Lets pending window messages run: repaints, input that arrived meanwhile and timers
// are handled now, before the caller continues.
void ProcessPendingMessages();

}  // namespace vireo
