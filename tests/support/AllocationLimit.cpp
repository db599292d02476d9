/*
 * Replaces the program's global operator new and delete with versions built on malloc and free, so
 * that a size limit can make an allocation fail on demand. The throwing and nothrow forms share
 * one check against a per-thread record, which an AllocationLimit fills when constructed and
 * clears when destroyed.
 */
#include "support/AllocationLimit.h"

#include <cstdlib>
#include <new>

namespace testsupport {
namespace {

struct Limit {
    bool active = false;
    bool refused = false;
    std::size_t largest = 0;
};

thread_local Limit t_limit;

void* Allocate(std::size_t size) {
    // Each request is judged alone, with no running total: under a limit of 1024, 1024 bytes pass
    // and 1025 are refused.
    if (t_limit.active && size > t_limit.largest) {
        t_limit.refused = true;
        throw std::bad_alloc();
    }
    // malloc(0) may return null, which the next line would take for exhausted memory.
    void* p = std::malloc(size == 0 ? 1 : size);
    if (p == nullptr) throw std::bad_alloc();
    return p;
}

void* AllocateOrNull(std::size_t size) noexcept {
    try {
        return Allocate(size);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}

}  // namespace

// Overwrites the thread's record, so a second limit replaces the first instead of nesting.
AllocationLimit::AllocationLimit(std::size_t largestBytes) { t_limit = Limit{true, false, largestBytes}; }
AllocationLimit::~AllocationLimit() { t_limit = Limit{}; }
bool AllocationLimit::Refused() const { return t_limit.refused; }

}  // namespace testsupport

// The test programs' own allocator, so a limit can refuse. The aligned forms
// keep the library's, which pairs them with its own deletes.
void* operator new(std::size_t size) { return testsupport::Allocate(size); }
void* operator new[](std::size_t size) { return testsupport::Allocate(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept { return testsupport::AllocateOrNull(size); }
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept { return testsupport::AllocateOrNull(size); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }
