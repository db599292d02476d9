#include "platform/device/ForkJoin.h"

#include <sched.h>

#include <algorithm>
#include <chrono>

namespace platform {

namespace {

// The group a thread works for (while it runs a piece or for ever) and its slot there.
thread_local const ForkJoin* t_group = nullptr;
thread_local int t_slot = 0;

void Pause() {
#if defined(__x86_64__) || defined(__i386__)
    __builtin_ia32_pause();
#elif defined(__aarch64__) || defined(__arm__)
    asm volatile("yield");
#endif
}

// How long a thread keeps looking for the next job before it sleeps: the
// pieces of a frame follow each other closer than this, frames do not.
// (Longer spins were measured to slow the calling thread down.)
constexpr auto kSpin = std::chrono::microseconds(200);

constexpr uint64_t Job(uint64_t ticket) {
    return ticket >> 48;
}

}  // namespace

ForkJoin::ForkJoin(int threads) {
    const int workers = std::max(threads, 1) - 1;
    _workers.reserve(static_cast<size_t>(workers));
    for (int slot = 1; slot <= workers; ++slot) _workers.emplace_back([this, slot] { Loop(slot); });
}

ForkJoin::~ForkJoin() {
    _stopping.store(true);
    Ring();
    for (std::thread& worker : _workers) worker.join();
}

int ForkJoin::Processors() {
    cpu_set_t set;
    CPU_ZERO(&set);
    if (sched_getaffinity(0, sizeof set, &set) == 0) return std::max(CPU_COUNT(&set), 1);
    return static_cast<int>(std::max(std::thread::hardware_concurrency(), 1u));
}

void ForkJoin::Start(size_t count, Call call, void* context) {
    if (count == 0) return;
    if (_workers.empty() || t_group == this) {
        const int slot = t_group == this ? t_slot : 0;
        for (size_t index = 0; index < count; ++index) call(context, index, slot);
        return;
    }
    std::lock_guard<std::mutex> running(_running);
    const ForkJoin* outerGroup = t_group;
    const int outerSlot = t_slot;
    t_group = this;
    t_slot = 0;
    // A job's size must leave room in the counter for the threads' last,
    // failing, takes: larger ones go as several jobs.
    const size_t most = kIndexMask - _workers.size() - 1;
    for (size_t from = 0; from < count && !_failed.load(std::memory_order_relaxed);) {
        const size_t size = std::min(count - from, most);
        _call = call;
        _context = context;
        _from = from;
        _done.store(0, std::memory_order_relaxed);
        const uint64_t job = (Job(_ticket.load(std::memory_order_relaxed)) + 1) & 0xffff;
        _ticket.store((job << 48) | (static_cast<uint64_t>(size) << kIndexBits));
        if (_sleepers.load() > 0) Ring();
        Work(0);
        // The others finish the pieces they took.
        for (int spins = 0; _done.load(std::memory_order_acquire) < size;) {
            if (spins < 4096) {
                ++spins;
                Pause();
            } else {
                std::this_thread::yield();
            }
        }
        from += size;
    }
    t_group = outerGroup;
    t_slot = outerSlot;
    _failed.store(false, std::memory_order_relaxed);
    std::exception_ptr error;
    {
        std::lock_guard<std::mutex> lock(_errorLock);
        std::swap(error, _error);
    }
    if (error) std::rethrow_exception(error);
}

void ForkJoin::Rouse() {
    if (_workers.empty() || t_group == this || _sleepers.load() == 0) return;
    // A job of no pieces: the threads wake for it, take nothing and look
    // for the next one a while before they sleep again.
    std::lock_guard<std::mutex> running(_running);
    const uint64_t job = (Job(_ticket.load(std::memory_order_relaxed)) + 1) & 0xffff;
    _ticket.store(job << 48);
    Ring();
}

void ForkJoin::Ring() {
    // No lock on the caller's side: a thread that is waking cannot hold it up.
    _bell.fetch_add(1);
    _bell.notify_all();
}

void ForkJoin::Work(int slot) {
    for (;;) {
        const uint64_t ticket = _ticket.fetch_add(1, std::memory_order_acq_rel);
        const uint64_t index = ticket & kIndexMask, count = (ticket >> kIndexBits) & kIndexMask;
        if (index >= count) return;
        if (!_failed.load(std::memory_order_relaxed)) {
            try {
                _call(_context, _from + static_cast<size_t>(index), slot);
            } catch (...) {
                Fail();
            }
        }
        _done.fetch_add(1, std::memory_order_release);
    }
}

void ForkJoin::Fail() {
    {
        std::lock_guard<std::mutex> lock(_errorLock);
        if (!_error) _error = std::current_exception();
        _failed.store(true, std::memory_order_relaxed);
    }
    // The pieces nobody has taken yet are done with: the counter jumps to
    // the end (the job is still this one, as a piece of it is running).
    uint64_t ticket = _ticket.load();
    for (;;) {
        const uint64_t index = ticket & kIndexMask, count = (ticket >> kIndexBits) & kIndexMask;
        if (index >= count) return;
        if (_ticket.compare_exchange_weak(ticket, ticket - index + count)) {
            _done.fetch_add(static_cast<size_t>(count - index), std::memory_order_release);
            return;
        }
    }
}

void ForkJoin::Loop(int slot) {
    t_group = this;
    t_slot = slot;
    // Jobs are numbered from one: a thread starting late still takes part in the first.
    uint64_t seen = 0;
    auto fresh = [&] { return Job(_ticket.load()) != seen || _stopping.load(); };
    for (;;) {
        bool woken = false;
        const auto until = std::chrono::steady_clock::now() + kSpin;
        for (int spins = 1; !woken; ++spins) {
            if (fresh()) {
                woken = true;
                break;
            }
            Pause();
            if (spins % 64 == 0 && std::chrono::steady_clock::now() >= until) break;
        }
        if (!woken) {
            // Counted before looking once more: a job published after the
            // look sees the sleeper and rings, and the wait returns at once
            // when the bell has rung since it was read.
            _sleepers.fetch_add(1);
            for (;;) {
                const uint32_t bell = _bell.load();
                if (fresh()) break;
                _bell.wait(bell);
            }
            _sleepers.fetch_sub(1);
        }
        if (_stopping.load()) return;
        seen = Job(_ticket.load(std::memory_order_acquire));
        Work(slot);
    }
}

}  // namespace platform
