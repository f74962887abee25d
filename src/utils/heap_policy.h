#pragma once

// How the process's heap treats large blocks, set once at start before anything is allocated
// in earnest.
namespace HeapPolicy {

// Blocks of 128 KB and more (pictures, window buffers, the radio monitor's ring) get a mapping
// of their own, which goes back to the system whole when the block is freed. The C library
// otherwise raises that bound after the first large block is freed and puts later ones among
// the small blocks, where a list of many units leaves them as holes that keep whole pages
// from being given back once the units are gone. Nothing to do where the library has no such
// bound to set.
void keepLargeBlocksApart();

} // namespace HeapPolicy
