#pragma once

#include <cstddef>
#include <utility>
#include <vector>

namespace engine {

// Intrusive reference count shared by every scene-graph object. A parent keeps its children
// alive, the action manager keeps running actions alive, and create() factories hand a fresh
// object to the autorelease pool so that a caller who never keeps it does not leak it.
class Ref {
 public:
  virtual ~Ref();
  Ref(const Ref&) = delete;
  Ref& operator=(const Ref&) = delete;

  void retain() { ++referenceCount_; }
  // Drops one reference; the object deletes itself when none is left.
  void release();
  // Schedules one release for the end of the current frame.
  Ref* autorelease();
  unsigned getReferenceCount() const { return referenceCount_; }

 protected:
  Ref() = default;

 private:
  unsigned referenceCount_ = 1;
};

// Objects waiting for their deferred release; the director drains it after every frame.
class AutoreleasePool {
 public:
  static AutoreleasePool& getInstance();
  // Objects still waiting at the end of the program are released, not dropped.
  ~AutoreleasePool() { clear(); }

  void addObject(Ref* object) { objects_.push_back(object); }
  // Releases every object once, including objects autoreleased while draining.
  void clear();
  bool contains(const Ref* object) const;
  std::size_t size() const { return objects_.size(); }

 private:
  std::vector<Ref*> objects_;
  std::vector<Ref*> draining_;
};

// Ends a create() factory: a set-up that succeeded hands the object to the release pool, one
// that failed drops it, and the caller gets null.
template <typename T>
T* autoreleaseIfInitialised(T* object, bool initialised) {
  if (!initialised) {
    object->release();
    return nullptr;
  }
  object->autorelease();
  return object;
}

// Owning handle for holders outside the scene graph (tests, caches, the director's stack).
template <typename T>
class RefPtr {
 public:
  RefPtr() = default;
  RefPtr(T* object) : object_(object) {  // NOLINT: implicit on purpose, like a raw pointer
    if (object_) object_->retain();
  }
  RefPtr(const RefPtr& other) : RefPtr(other.object_) {}
  RefPtr(RefPtr&& other) noexcept : object_(std::exchange(other.object_, nullptr)) {}
  ~RefPtr() {
    if (object_) object_->release();
  }
  RefPtr& operator=(RefPtr other) noexcept {
    std::swap(object_, other.object_);
    return *this;
  }
  T* get() const { return object_; }
  T* operator->() const { return object_; }
  T& operator*() const { return *object_; }
  explicit operator bool() const { return object_ != nullptr; }

 private:
  T* object_ = nullptr;
};

}  // namespace engine
