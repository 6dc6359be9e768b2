/*
 * Pins down the moment at which reference-counted objects are destroyed: each Probe holds a
 * pointer to a counter that its destructor raises. The tests either run a whole platform frame or
 * drain the autorelease pool by hand, then compare the counter with the expected number of deaths.
 * The counter belongs to the fixture and must still exist when a probe dies.
 */
#include "engine/core/ref.h"

#include <gtest/gtest.h>

#include "engine/headless/headless_platform.h"
#include "engine/scene/node.h"

namespace {

// Counts its own destruction, so tests see exactly when the last reference went.
class Probe : public eng::Ref {
public:
    explicit Probe(int* destroyed, bool initSucceeds = true) : destroyed_(destroyed), initSucceeds_(initSucceeds) {}
    ~Probe() override { ++*destroyed_; }
    bool init() { return initSucceeds_; }

private:
    int* destroyed_;
    bool initSucceeds_;
};

class RefTest : public testing::Test {
protected:
    eng::HeadlessPlatform platform;
    int destroyed = 0;
};

TEST_F(RefTest, CreatedObjectLivesUntilTheEndOfTheFrameUnlessRetained) {
    Probe* loose = eng::createWithInit<Probe>(&destroyed);
    Probe* kept = eng::createWithInit<Probe>(&destroyed);
    eng::RefPtr<Probe> holder(kept);
    // The single count on loose is the one the pool gives back when the frame ends. holder adds a
    // second to kept, so the same drain takes kept from 2 to 1.
    EXPECT_EQ(loose->refCount(), 1);
    EXPECT_EQ(kept->refCount(), 2);

    platform.runFrame();
    EXPECT_EQ(destroyed, 1) << "the unretained object goes when the frame ends";
    EXPECT_EQ(kept->refCount(), 1);

    holder = eng::RefPtr<Probe>();
    EXPECT_EQ(destroyed, 2);
}

TEST_F(RefTest, PoolIsDrainedAtTheEndOfEveryFrame) {
    for (int frame = 1; frame <= 3; ++frame) {
        eng::createWithInit<Probe>(&destroyed);
        platform.runFrame();
        EXPECT_EQ(destroyed, frame);
        EXPECT_EQ(eng::AutoreleasePool::current().size(), 0u);
    }
}

TEST_F(RefTest, FailedInitGivesNullAndFreesTheObject) {
    // No frame runs in this test, so the destruction has to come from the failed creation and not
    // from a drain.
    EXPECT_EQ(eng::createWithInit<Probe>(&destroyed, false), nullptr);
    EXPECT_EQ(destroyed, 1);
    EXPECT_EQ(eng::AutoreleasePool::current().size(), 0u);
}

TEST_F(RefTest, ObjectAutoreleasedWhileDrainingWaitsForTheNextDrain) {
    // A destructor that hands another object to the pool must not be drained in the same pass.
    struct Chain : eng::Ref {
        Chain(int* destroyed, Probe* next) : destroyed(destroyed), next(next) {}
        ~Chain() override {
            ++*destroyed;
            next->autorelease();
        }
        int* destroyed;
        Probe* next;
    };
    auto* next = new Probe(&destroyed);
    (new Chain(&destroyed, next))->autorelease();
    eng::AutoreleasePool::current().drain();
    // Only the Chain has died so far; its destructor put next into the pool, where it waits as the
    // one entry.
    EXPECT_EQ(destroyed, 1);
    EXPECT_EQ(eng::AutoreleasePool::current().size(), 1u);
    eng::AutoreleasePool::current().drain();
    EXPECT_EQ(destroyed, 2);
}

TEST_F(RefTest, RefPtrCopiesMovesAndAssignsKeepTheCountRight) {
    // A plain new leaves the test owning one reference. The RefPtr adds its own, so without the
    // release below the object would outlive the block.
    auto* object = new Probe(&destroyed);
    {
        eng::RefPtr<Probe> a(object);
        object->release();  // a is now the only owner
        eng::RefPtr<Probe> b = a;
        eng::RefPtr<Probe> c = std::move(b);
        EXPECT_FALSE(b);
        EXPECT_EQ(object->refCount(), 2);
        a = c;  // self-equal assignment keeps the count
        EXPECT_EQ(object->refCount(), 2);
        c = eng::RefPtr<Probe>();
        EXPECT_EQ(object->refCount(), 1);
        // Converting to the base type takes a separate reference, so leaving the block must drop
        // two before the probe dies.
        eng::RefPtr<eng::Ref> base(a);
        EXPECT_EQ(object->refCount(), 2);
    }
    EXPECT_EQ(destroyed, 1);
}

}  // namespace
