#pragma once
// A fixed group of threads that share out the indices of one job and are
// joined before the call returns, the calling thread working too. Made for
// work cut into many short pieces each frame: no allocation per call, and
// the threads wait a short spin before they sleep, so a job following soon
// after another starts at once.
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <mutex>
#include <thread>
#include <type_traits>
#include <utility>
#include <vector>

namespace platform {

class ForkJoin {
public:
    // `threads` counts the caller; with fewer than two no thread is made and
    // every job runs on the caller.
    explicit ForkJoin(int threads);
    ~ForkJoin();
    ForkJoin(const ForkJoin&) = delete;
    ForkJoin& operator=(const ForkJoin&) = delete;

    int Threads() const { return static_cast<int>(_workers.size()) + 1; }

    // Calls fn(index, slot) once for every index in [0, count), spread over
    // the group, and returns when all are done. `slot` (0 the caller, up to
    // Threads() - 1) is the thread's own for the call, so per-thread scratch
    // can be picked by it. A call from inside a job of the same group runs
    // on that thread alone, under its slot. The first exception a piece
    // throws stops the handing out and is thrown here once all are joined.
    template <typename Fn>
    void Run(size_t count, Fn&& fn) {
        using F = std::remove_reference_t<Fn>;
        Start(
            count, [](void* context, size_t index, int slot) { (*static_cast<F*>(context))(index, slot); },
            const_cast<void*>(static_cast<const volatile void*>(&fn)));
    }

    // Wakes the threads that sleep, so that a job soon to come (while the
    // caller readies it) finds them looking for work.
    void Rouse();

    // The processors this process may run on (at least one).
    static int Processors();

private:
    using Call = void (*)(void* context, size_t index, int slot);
    // A job's pieces handed out from one counter: the job number above
    // kIndexBits * 2, its size and the next index below.
    static constexpr int kIndexBits = 24;
    static constexpr uint64_t kIndexMask = (uint64_t{1} << kIndexBits) - 1;

    void Start(size_t count, Call call, void* context);
    void Loop(int slot);
    // Takes and runs pieces of the job until none is left.
    void Work(int slot);
    void Fail();

    std::vector<std::thread> _workers;
    std::mutex _running;  // one caller at a time from outside
    // The job; written before `_ticket` is published, read after taking a
    // valid piece, so no thread reads them while the next job is written.
    Call _call = nullptr;
    void* _context = nullptr;
    size_t _from = 0;  // the first index of the job's pieces
    std::atomic<uint64_t> _ticket{0};
    std::atomic<size_t> _done{0};
    std::atomic<bool> _failed{false};
    std::exception_ptr _error;  // under _errorLock
    std::mutex _errorLock;
    // Wakes every sleeping thread, to look for the next job or the end.
    void Ring();
    // Threads that sleep until the bell rings for the next job or the end.
    std::atomic<uint32_t> _bell{0};
    std::atomic<int> _sleepers{0};
    std::atomic<bool> _stopping{false};
};

}  // namespace platform
