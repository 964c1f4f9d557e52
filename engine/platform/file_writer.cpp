/*
 * Runs queued file writes on one background thread, with the queue, the flags and the outcomes
 * guarded by one mutex. queue() adds a job and wakes run(), which takes jobs from the front, lets
 * go of the mutex for the write itself and then records the outcome for takeOutcome(). finish()
 * blocks until nothing is queued or under way.
 */
#include "engine/platform/file_writer.h"

#include <algorithm>

namespace engine {

FileWriter::FileWriter(WriteFunction write) : write_(std::move(write)) {
  // Started in the body, when the members run() uses are already constructed.
  thread_ = std::thread([this] { run(); });
}

FileWriter::~FileWriter() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    // Stopping overrides a hold, and run() leaves its loop only with an empty queue, so held
    // writes are still done before join() returns.
    stop_ = true;
  }
  work_.notify_all();
  thread_.join();
}

void FileWriter::queue(const std::string& path, std::string bytes) {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    auto earlier = std::find_if(queue_.begin(), queue_.end(),
                                [&](const Job& job) { return job.path == path; });
    // With A and B waiting, queueing A again leaves B, then A with the new bytes.
    if (earlier != queue_.end()) queue_.erase(earlier);
    queue_.push_back({path, std::move(bytes)});
  }
  work_.notify_one();
}

void FileWriter::hold(bool on) {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    if (held_ == on) return;
    held_ = on;
  }
  if (!on) work_.notify_one();
}

void FileWriter::finish() {
  std::unique_lock<std::mutex> lock(mutex_);
  if (held_) {
    held_ = false;
    work_.notify_one();
  }
  // The last job leaves the queue before it is written, so an empty queue alone does not mean
  // done.
  idle_.wait(lock, [this] { return queue_.empty() && !busy_; });
}

bool FileWriter::isPending(const std::string& path) const {
  std::lock_guard<std::mutex> lock(mutex_);
  if (busy_ && inFlight_ == path) return true;
  return std::any_of(queue_.begin(), queue_.end(),
                     [&](const Job& job) { return job.path == path; });
}

std::optional<bool> FileWriter::takeOutcome(const std::string& path) {
  std::lock_guard<std::mutex> lock(mutex_);
  auto it = outcomes_.find(path);
  if (it == outcomes_.end()) return std::nullopt;
  bool ok = it->second;
  outcomes_.erase(it);
  return ok;
}

long long FileWriter::writesDone() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return writesDone_;
}

void FileWriter::run() {
  std::unique_lock<std::mutex> lock(mutex_);
  for (;;) {
    work_.wait(lock, [this] { return stop_ || (!held_ && !queue_.empty()); });
    if (queue_.empty()) break;  // stopping with nothing left to write
    Job job = std::move(queue_.front());
    queue_.pop_front();
    busy_ = true;
    inFlight_ = job.path;
    lock.unlock();
    const bool ok = write_(job.path, job.bytes);
    lock.lock();
    busy_ = false;
    inFlight_.clear();
    ++writesDone_;
    outcomes_[job.path] = ok;
    if (queue_.empty()) idle_.notify_all();
  }
  idle_.notify_all();
}

}  // namespace engine
