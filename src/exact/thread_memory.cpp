/*
 * Delegates to FLINT's per-thread cleanup, so other threads' caches stay untouched.
 */
#include "exact/thread_memory.h"

#include <flint/flint.h>

namespace vireo {

void ReleaseExactLayerThreadMemory() {
  flint_cleanup();
}

}  // namespace vireo
