/*
 * Runs FLINT's cleanup, which reaches only the calling thread's caches.
 */
#include "exact/thread_caches.h"

#include <flint/flint.h>

namespace vireo {

void ReleaseExactThreadCaches() {
  flint_cleanup();
}

}  // namespace vireo
