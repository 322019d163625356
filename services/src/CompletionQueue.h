#pragma once
// Hand-over of results from a worker thread to the main thread. The main thread registers the
// object that will receive a result (begin), the worker posts the result under the id it was
// given, and the main thread hands every posted result to its receiver at a frame start,
// optionally after waiting until nothing begun is still running.
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <unordered_map>
#include <utility>
#include <vector>

namespace ls {

template <class Receiver, class Result>
class CompletionQueue {
public:
    // Main thread: the id the result for this receiver must be posted under.
    uint64_t begin(std::shared_ptr<Receiver> receiver) {
        const uint64_t id = nextId_++;
        waiting_.emplace(id, std::move(receiver));
        std::lock_guard lock(mutex_);
        ++running_;
        return id;
    }
    // Worker (or main thread): the result of one piece of work.
    void post(uint64_t id, Result r) {
        {
            std::lock_guard lock(mutex_);
            results_.emplace_back(id, std::move(r));
            --running_;
        }
        idle_.notify_all();
    }
    // Main thread: fill(receiver, result) for every result posted so far; with waitForRunning,
    // first waits until every piece of work begun has posted.
    template <class Fill>
    void deliver(bool waitForRunning, Fill fill) {
        std::vector<std::pair<uint64_t, Result>> ready;
        {
            std::unique_lock lock(mutex_);
            if (waitForRunning) idle_.wait(lock, [this] { return running_ == 0; });
            ready.swap(results_);
        }
        for (auto& [id, result] : ready) {
            auto it = waiting_.find(id);
            if (it == waiting_.end()) continue;
            fill(*it->second, result);
            waiting_.erase(it);
        }
    }
    // Main thread: begun and not yet delivered.
    size_t outstanding() const { return waiting_.size(); }

private:
    std::mutex mutex_;
    std::condition_variable idle_;
    size_t running_ = 0;
    std::vector<std::pair<uint64_t, Result>> results_;
    // Main thread only.
    std::unordered_map<uint64_t, std::shared_ptr<Receiver>> waiting_;
    uint64_t nextId_ = 1;
};

} // namespace ls
