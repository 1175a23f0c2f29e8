// A hint that memory will be read soon, so that the waits of independent reads overlap.
#pragma once

inline void PrefetchMemory(const void* address) {
#if defined(__GNUC__) || defined(__clang__)
    __builtin_prefetch(address);
#else
    (void)address;
#endif
}
