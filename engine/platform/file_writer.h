#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

namespace engine {

// One thread that writes the player's files off the frame. A file queued again before its earlier
// write began is written once, with the latest content, and moves to the back of the queue, so the
// files reach the disk in the order of their last changes. Each write is done by the function
// given (an atomic replace); its outcome is kept for the main thread to pick up.
class FileWriter {
 public:
  using WriteFunction = std::function<bool(const std::string& path, const std::string& bytes)>;

  explicit FileWriter(WriteFunction write);
  // Writes everything still queued, then stops the thread.
  ~FileWriter();
  FileWriter(const FileWriter&) = delete;
  FileWriter& operator=(const FileWriter&) = delete;

  void queue(const std::string& path, std::string bytes);
  // While held, queued writes wait (and coalesce) instead of starting: the game holds them while
  // a move plays out, so the move's many changes reach the disk once it has settled.
  void hold(bool on);
  // Returns once every write queued so far is on disk (or has failed); lifts a hold.
  void finish();
  // Whether a write of the file is queued or under way.
  bool isPending(const std::string& path) const;
  // The outcome of the latest finished write of the file since the last call; nothing when no
  // write of it finished since.
  std::optional<bool> takeOutcome(const std::string& path);
  // How many writes the thread has done (coalesced writes count once).
  long long writesDone() const;

 private:
  struct Job {
    std::string path;
    std::string bytes;
  };
  void run();

  WriteFunction write_;
  mutable std::mutex mutex_;
  std::condition_variable work_;
  std::condition_variable idle_;
  std::deque<Job> queue_;
  std::string inFlight_;
  bool busy_ = false;
  bool held_ = false;
  bool stop_ = false;
  long long writesDone_ = 0;
  std::map<std::string, bool> outcomes_;
  std::thread thread_;
};

}  // namespace engine
