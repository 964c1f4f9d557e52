#include "engine/actions/action.h"

#include <mutex>
#include <new>

namespace engine {

namespace {

#if defined(__SANITIZE_ADDRESS__)
#define TUMBRIX_ACTION_POOL 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define TUMBRIX_ACTION_POOL 1
#endif
#endif
#ifndef TUMBRIX_ACTION_POOL
#define TUMBRIX_ACTION_POOL 1
#endif

#if TUMBRIX_ACTION_POOL
// Cells of 16, 32, ... 256 bytes; a bigger action goes to the heap. A freed cell goes back on its
// size's list for the next action of that size. Cells are cut from chunks that are never handed
// back: the pool holds at most what the busiest frame had running at once.
constexpr std::size_t kGrain = alignof(std::max_align_t);
constexpr std::size_t kLargestCell = 256;
constexpr std::size_t kSizes = kLargestCell / kGrain;
constexpr std::size_t kChunkBytes = 64 * 1024;

struct FreeCell {
  FreeCell* next;
};

// Each thread keeps its own lists, so the game's thread takes and returns cells without a lock.
thread_local FreeCell* freeCells[kSizes];

// Every chunk, linked through its first cell, so the pool's memory stays reachable.
std::mutex chunkMutex;
void* chunks = nullptr;

std::size_t sizeIndex(std::size_t size) { return (size - 1) / kGrain; }

void refill(std::size_t index) {
  const std::size_t cell = (index + 1) * kGrain;
  char* chunk = static_cast<char*>(::operator new(kChunkBytes));
  {
    std::lock_guard<std::mutex> lock(chunkMutex);
    *reinterpret_cast<void**>(chunk) = chunks;
    chunks = chunk;
  }
  FreeCell* list = freeCells[index];
  for (std::size_t at = kGrain; at + cell <= kChunkBytes; at += cell) {
    auto* free = reinterpret_cast<FreeCell*>(chunk + at);
    free->next = list;
    list = free;
  }
  freeCells[index] = list;
}
#endif

}  // namespace

void* Action::operator new(std::size_t size) {
#if TUMBRIX_ACTION_POOL
  if (size > 0 && size <= kLargestCell) {
    const std::size_t index = sizeIndex(size);
    if (!freeCells[index]) refill(index);
    FreeCell* cell = freeCells[index];
    freeCells[index] = cell->next;
    return cell;
  }
#endif
  return ::operator new(size);
}

void Action::operator delete(void* memory, std::size_t size) {
  if (!memory) return;
#if TUMBRIX_ACTION_POOL
  if (size > 0 && size <= kLargestCell) {
    const std::size_t index = sizeIndex(size);
    auto* cell = static_cast<FreeCell*>(memory);
    cell->next = freeCells[index];
    freeCells[index] = cell;
    return;
  }
#else
  static_cast<void>(size);
#endif
  ::operator delete(memory);
}

void Action::startWithTarget(Node* target) {
  target_ = target;
  originalTarget_ = target;
}

void Action::stop() { target_ = nullptr; }

bool Action::isDone() const { return true; }

void Action::update(float) {}

bool ActionInterval::initWithDuration(float duration) {
  duration_ = duration > 0 ? duration : 0;
  elapsed_ = 0;
  return true;
}

void ActionInterval::startWithTarget(Node* target) {
  FiniteTimeAction::startWithTarget(target);
  elapsed_ = 0;
}

namespace {
// Frame steps of 1/60 s summed in float land a hair short of or past a round duration; within
// this fraction of the duration the action counts as finished.
constexpr double FINISH_TOLERANCE = 1e-5;
}  // namespace

bool ActionInterval::isDone() const {
  return elapsed_ >= static_cast<double>(duration_) * (1.0 - FINISH_TOLERANCE);
}

void ActionInterval::step(float dt) {
  elapsed_ += dt;
  float t = isDone() ? 1.0f : static_cast<float>(elapsed_ / duration_);
  update(t);
}

void ActionInstant::startWithTarget(Node* target) {
  FiniteTimeAction::startWithTarget(target);
  done_ = false;
}

void ActionInstant::step(float) {
  done_ = true;
  update(1);
}

}  // namespace engine
