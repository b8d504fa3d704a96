#pragma once

namespace vireo {

// FLINT and Arb keep caches per thread (integers, constants such as π); a thread that asked
// exact questions calls this before it ends, or they are lost with it.
void ReleaseExactThreadCaches();

}  // namespace vireo
