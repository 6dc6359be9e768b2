// Reference-counted objects and the autorelease pool.
//
// Every engine object derives from Ref. A new object starts with one reference; `create()` helpers
// hand that reference to the autorelease pool, which releases it at the end of the frame, so an
// object that nobody retained by then is destroyed. Containers (a node's children, the scene stack,
// the scheduler while it calls) hold RefPtr, which retains and releases.
#pragma once

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

namespace eng {

class Ref {
public:
    Ref() = default;
    Ref(const Ref&) = delete;
    Ref& operator=(const Ref&) = delete;
    virtual ~Ref();

    void retain() { ++refCount_; }
    // Destroys the object when the last reference goes.
    void release();
    // Gives one reference to the current autorelease pool; returns this for chaining.
    Ref* autorelease();
    int refCount() const { return refCount_; }
    // Set by the notification center, so that only observers pay for the clean-up on destruction.
    void markObserving() { observing_ = true; }

private:
    int refCount_ = 1;
    bool observing_ = false;
};

// Intrusive smart pointer: retains on copy, releases on destruction.
template <class T>
class RefPtr {
public:
    RefPtr() = default;
    RefPtr(T* p) : p_(p) { if (p_) p_->retain(); }
    RefPtr(const RefPtr& o) : p_(o.p_) { if (p_) p_->retain(); }
    RefPtr(RefPtr&& o) noexcept : p_(std::exchange(o.p_, nullptr)) {}
    template <class U>
    RefPtr(const RefPtr<U>& o) : p_(o.get()) { if (p_) p_->retain(); }
    ~RefPtr() { if (p_) p_->release(); }
    RefPtr& operator=(RefPtr o) noexcept { std::swap(p_, o.p_); return *this; }

    T* get() const { return p_; }
    T* operator->() const { return p_; }
    T& operator*() const { return *p_; }
    explicit operator bool() const { return p_ != nullptr; }
    bool operator==(const RefPtr& o) const { return p_ == o.p_; }
    bool operator==(const T* o) const { return p_ == o; }

private:
    T* p_ = nullptr;
};

// Objects handed over by autorelease(); drained (each released once) at the end of every frame.
class AutoreleasePool {
public:
    static AutoreleasePool& current();
    void add(Ref* object) { objects_.push_back(object); }
    // Releases every object added so far; objects added while draining wait for the next drain.
    void drain();
    size_t size() const { return objects_.size(); }

private:
    std::vector<Ref*> objects_;
};

// The usual factory: construct, run init(), hand to the pool. Returns null when init() fails.
template <class T, class... Args>
T* createWithInit(Args&&... args) {
    T* object = new T(std::forward<Args>(args)...);
    if (!object->init()) {
        delete object;
        return nullptr;
    }
    object->autorelease();
    return object;
}

}  // namespace eng
