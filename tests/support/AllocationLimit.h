#pragma once
// Memory running out, on demand: while a limit is alive, operator new on this
// thread refuses (std::bad_alloc) every single allocation above the limit, as
// a device does when a big block no longer fits.
#include <cstddef>

namespace testsupport {

class AllocationLimit {
public:
    explicit AllocationLimit(std::size_t largestBytes);
    ~AllocationLimit();
    AllocationLimit(const AllocationLimit&) = delete;
    AllocationLimit& operator=(const AllocationLimit&) = delete;

    // True once an allocation was refused.
    bool Refused() const;
};

}  // namespace testsupport
