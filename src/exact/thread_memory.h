#pragma once

namespace vireo {

// Gives back the memory the exact layer keeps for the calling thread (FLINT caches the
// storage of its big integers per thread and frees it only when asked). A thread that may
// have asked the exact layer anything calls it once before it ends, when none of the layer's
// values lives on in it; otherwise every such thread leaves its cache behind.
void ReleaseExactLayerThreadMemory();

}  // namespace vireo
