#pragma once
// The one kind of background work the game does: reading (and decoding)
// image files for the texture loader. A task writes only its hand-over record, bytes first and the
// completion flag last (release); the main thread polls the flag (acquire) and
// only then touches the bytes.
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace platform {

struct FileReadRecord {
    std::vector<uint8_t> bytes;
    // Set with the flag when the read failed; the bytes are then empty.
    bool failed = false;
    std::atomic<bool> done{false};

    bool IsDone() const { return done.load(std::memory_order_acquire); }
};

class WorkerPool {
public:
    explicit WorkerPool(int threadCount);
    ~WorkerPool();
    WorkerPool(const WorkerPool&) = delete;
    WorkerPool& operator=(const WorkerPool&) = delete;

    // The process-wide pool.
    static WorkerPool& Shared();

    void Run(std::function<void()> task);
    // Whether a task is queued or running: tests that pace their frames by
    // real time wait on it as they wait on a web request.
    bool Busy() const { return _unfinished.load(std::memory_order_acquire) > 0; }

    // Reads the whole file on a pool thread. The record is shared, so a caller
    // that gives up waiting simply drops it and the worker's bytes go with it.
    // A failed read still sets the flag (with `failed`), so no wait lasts for ever.
    std::shared_ptr<FileReadRecord> ReadFile(std::string path);
    // The whole file, on the calling thread; false (and no bytes) when it cannot be read.
    static bool ReadWhole(const std::string& path, std::vector<uint8_t>& bytes);

private:
    void Loop();

    std::mutex _mutex;
    std::condition_variable _wake;
    std::deque<std::function<void()>> _queue;
    bool _stopping = false;
    std::atomic<int> _unfinished{0};
    std::vector<std::thread> _threads;
};

}  // namespace platform
