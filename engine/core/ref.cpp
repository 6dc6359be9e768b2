/*
 * Objects delete themselves when their count reaches zero, and one that ever observed
 * notifications is unregistered first.
 */
#include "engine/core/ref.h"

#include <cassert>

#include "engine/core/notification_center.h"

namespace eng {

Ref::~Ref() {
    if (observing_) NotificationCenter::instance().removeAllObservers(this);
}

void Ref::release() {
    assert(refCount_ > 0);
    if (--refCount_ == 0) delete this;
}

Ref* Ref::autorelease() {
    AutoreleasePool::current().add(this);
    return this;
}

AutoreleasePool& AutoreleasePool::current() {
    static AutoreleasePool pool;
    return pool;
}

void AutoreleasePool::drain() {
    std::vector<Ref*> objects;
    // Swapped out first, since a release may run destructors that add to objects_ during the loop.
    objects.swap(objects_);
    for (Ref* object : objects) object->release();
}

}  // namespace eng
