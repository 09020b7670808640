#pragma once
// Counts every heap allocation of the benchmark program, so that a benchmark can show how many
// a path makes: read HeapAllocations() before and after it. Include it from exactly one source
// file of a program (it replaces the global operator new and delete).
#include <atomic>
#include <cstdlib>
#include <new>

inline std::atomic<long> g_heapAllocations{0};

inline long HeapAllocations() {
    return g_heapAllocations.load(std::memory_order_relaxed);
}

// The replacements pair malloc with free; the compiler cannot see that and warns.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t size) {
    g_heapAllocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
