/*
 * Runs queued tasks on a fixed set of threads and reads whole files on them. Run queues a task
 * under one mutex, and the threads in Loop take tasks from the front. ReadFile returns its record
 * at once; the queued task fills it and sets done last.
 */
#include "platform/device/WorkerPool.h"

#include <cstdio>

namespace platform {

WorkerPool::WorkerPool(int threadCount) {
    for (int i = 0; i < threadCount; ++i) _threads.emplace_back([this] { Loop(); });
}

WorkerPool::~WorkerPool() {
    {
        std::lock_guard lock(_mutex);
        // Set under the mutex, so a thread between its check and its sleep cannot miss the
        // wake-up.
        _stopping = true;
    }
    _wake.notify_all();
    for (auto& t : _threads) t.join();
}

WorkerPool& WorkerPool::Shared() {
    static WorkerPool pool(2);
    return pool;
}

void WorkerPool::Run(std::function<void()> task) {
    // Counted before queueing, so a quick thread cannot subtract a task not yet added.
    _unfinished.fetch_add(1, std::memory_order_relaxed);
    {
        std::lock_guard lock(_mutex);
        _queue.push_back(std::move(task));
    }
    _wake.notify_one();
}

void WorkerPool::Loop() {
    for (;;) {
        std::function<void()> task;
        {
            std::unique_lock lock(_mutex);
            _wake.wait(lock, [this] { return _stopping || !_queue.empty(); });
            // Pending reads are finished even when stopping: their records may still be polled.
            if (_queue.empty()) return;
            task = std::move(_queue.front());
            _queue.pop_front();
        }
        // Runs unlocked, so other threads can queue and take tasks meanwhile.
        task();
        _unfinished.fetch_sub(1, std::memory_order_release);
    }
}

bool WorkerPool::ReadWhole(const std::string& path, std::vector<uint8_t>& bytes) {
    bytes.clear();
    bool failed = true;
    try {
        if (std::FILE* f = std::fopen(path.c_str(), "rb")) {
            uint8_t chunk[64 * 1024];
            size_t n;
            while ((n = std::fread(chunk, 1, sizeof chunk, f)) > 0) bytes.insert(bytes.end(), chunk, chunk + n);
            // A directory opens but fails to read: that is an error, not an empty file.
            failed = std::ferror(f) != 0;
            std::fclose(f);
        }
    } catch (...) {
        failed = true;
    }
    // A read that breaks off midway hands back no partial bytes.
    if (failed) bytes.clear();
    return !failed;
}

std::shared_ptr<FileReadRecord> WorkerPool::ReadFile(std::string path) {
    auto record = std::make_shared<FileReadRecord>();
    Run([record, path = std::move(path)] {
        std::vector<uint8_t> bytes;
        const bool read = ReadWhole(path, bytes);
        record->bytes = std::move(bytes);
        record->failed = !read;
        // The release store comes last: whoever loads done as true with acquire also sees bytes
        // and failed.
        record->done.store(true, std::memory_order_release);
    });
    return record;
}

}  // namespace platform
