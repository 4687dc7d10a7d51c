#include "allocation_counter.h"

#include <atomic>
#include <cstdlib>
#include <new>

#include "script_host/host.h"

namespace {
std::atomic<std::size_t> allocations{0};
std::atomic<std::size_t> pluginAllocations{0};
thread_local std::size_t threadAllocations = 0;
}  // namespace

std::size_t bmbench::allocationCount() { return allocations.load(std::memory_order_relaxed); }
std::size_t bmbench::pluginAllocationCount() { return pluginAllocations.load(std::memory_order_relaxed); }
std::size_t bmbench::threadAllocationCount() { return threadAllocations; }

// GCC sees the inlined free() of a pointer from the replaced operator new as a mismatch.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t size) {
    allocations.fetch_add(1, std::memory_order_relaxed);
    ++threadAllocations;
    if (sim::inPluginCodeOnScriptThread() || sim::inPluginEntryOnHostThread())
        pluginAllocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) { return operator new(size); }
// The standard library's temporary buffers (std::stable_sort) ask for memory without exceptions;
// they must come from the same heap as the delete below.
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    try {
        return operator new(size);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}
void* operator new[](std::size_t size, const std::nothrow_t& tag) noexcept { return operator new(size, tag); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
#pragma GCC diagnostic pop
