// Intrusive reference counting. Nodes, textures, actions and the game's
// singletons derive from Ref; RefPtr is the owning handle. A raw pointer to a
// Ref is always non-owning: whoever keeps one documents what keeps it alive.
#pragma once

#include <atomic>
#include <cstddef>
#include <utility>

namespace engine {

class Ref {
 public:
  Ref(const Ref&) = delete;
  Ref& operator=(const Ref&) = delete;

  void retain() const { count_.fetch_add(1, std::memory_order_relaxed); }
  /// Deletes the object when the last reference goes.
  void release() const {
    if (count_.fetch_sub(1, std::memory_order_acq_rel) == 1) delete this;
  }
  int referenceCount() const { return count_.load(std::memory_order_relaxed); }

 protected:
  Ref() = default;
  virtual ~Ref() = default;

 private:
  // Atomic because a request on a worker thread may hold the last reference.
  mutable std::atomic<int> count_{0};
};

/// Owning handle to a Ref-derived object; copying shares ownership.
template <class T>
class RefPtr {
 public:
  RefPtr() = default;
  RefPtr(std::nullptr_t) {}
  /// Takes a new reference to `p` (objects start with a count of 0).
  explicit RefPtr(T* p) : p_(p) {
    if (p_) p_->retain();
  }
  RefPtr(const RefPtr& o) : p_(o.p_) {
    if (p_) p_->retain();
  }
  RefPtr(RefPtr&& o) noexcept : p_(std::exchange(o.p_, nullptr)) {}
  template <class U>
  RefPtr(const RefPtr<U>& o) : p_(o.get()) {
    if (p_) p_->retain();
  }
  template <class U>
  RefPtr(RefPtr<U>&& o) noexcept : p_(o.detach()) {}
  ~RefPtr() {
    if (p_) p_->release();
  }

  RefPtr& operator=(RefPtr o) noexcept {
    std::swap(p_, o.p_);
    return *this;
  }

  T* get() const { return p_; }
  T* operator->() const { return p_; }
  T& operator*() const { return *p_; }
  explicit operator bool() const { return p_ != nullptr; }
  void reset() { RefPtr().swap(*this); }
  void swap(RefPtr& o) noexcept { std::swap(p_, o.p_); }
  /// Gives up ownership without releasing; the caller takes the reference.
  T* detach() { return std::exchange(p_, nullptr); }

  friend bool operator==(const RefPtr& l, const RefPtr& r) { return l.p_ == r.p_; }
  friend bool operator==(const RefPtr& l, std::nullptr_t) { return l.p_ == nullptr; }

 private:
  T* p_ = nullptr;
};

template <class T, class... Args>
RefPtr<T> makeRef(Args&&... args) {
  return RefPtr<T>(new T(std::forward<Args>(args)...));
}

}  // namespace engine
