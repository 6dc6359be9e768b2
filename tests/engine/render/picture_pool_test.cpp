// The picture pool's workers: in parallel, in order unless hurried, and letting go cleanly.
#include "engine/render/picture_pool.h"

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "support/file_bytes.h"
#include "support/image_bytes.h"
#include "support/temp_dir.h"

namespace {

using eng::Image;
using eng::PicturePool;
using eng::PictureResult;
using eng::PreparedPixels;

// Only its address counts: it marks prepared data as made by these tests, so preparedWidth knows
// what type to cast to.
const char kTag = 0;

// What the preparations saw, shared with the workers.
class Journal {
public:
    void note(const std::string& name) {
        std::lock_guard lock(mutex_);
        order_.push_back(name);
        threads_.push_back(std::this_thread::get_id());
        changed_.notify_all();
    }
    std::vector<std::string> order() const {
        std::lock_guard lock(mutex_);
        return order_;
    }
    std::vector<std::thread::id> threads() const {
        std::lock_guard lock(mutex_);
        return threads_;
    }
    void waitForNotes(size_t count) {
        std::unique_lock lock(mutex_);
        changed_.wait(lock, [&] { return order_.size() >= count; });
    }
    // The same, false when they have not come within `bound` (a job that never begins).
    bool waitForNotes(size_t count, std::chrono::minutes bound) {
        std::unique_lock lock(mutex_);
        return changed_.wait_for(lock, bound, [&] { return order_.size() >= count; });
    }
    // Holds the caller until the gate opens.
    void pass() {
        std::unique_lock lock(mutex_);
        changed_.wait(lock, [&] { return open_; });
    }
    void open() {
        std::lock_guard lock(mutex_);
        open_ = true;
        changed_.notify_all();
    }
    // Holds the caller until `count` have arrived; false when they do not within a minute (the jobs
    // then ran one after the other).
    bool meet(size_t count) {
        std::unique_lock lock(mutex_);
        ++arrived_;
        changed_.notify_all();
        return changed_.wait_for(lock, std::chrono::minutes(1), [&] { return arrived_ >= count; });
    }

private:
    mutable std::mutex mutex_;
    std::condition_variable changed_;
    std::vector<std::string> order_;
    std::vector<std::thread::id> threads_;
    bool open_ = false;
    size_t arrived_ = 0;
};

// A preparation that notes its name, and hands back the width it saw as its data.
eng::PixelPreparation noting(Journal& journal, const std::string& name) {
    // The journal is held by reference and must outlive the job; the name is copied because the
    // job may run after the caller's string is gone. The 100 is the size reported for the data.
    return [&journal, name](const Image& pixels) {
        journal.note(name);
        return PreparedPixels{&kTag, std::make_shared<int>(pixels.width), 100};
    };
}

// The same, after waiting at the gate.
eng::PixelPreparation gated(Journal& journal, const std::string& name) {
    // The note comes before the wait, so a thread in waitForNotes learns that the worker has
    // reached this job while the gate still holds it.
    return [&journal, name](const Image& pixels) {
        journal.note(name);
        journal.pass();
        return PreparedPixels{&kTag, std::make_shared<int>(pixels.width), 100};
    };
}

// A pool of one worker, held at the gate by a job of a 3 x 3 picture.
class BusyPoolTest : public testing::Test {
protected:
    // The members have already submitted the busy job. Once its note is seen the only worker is
    // taken, and whatever a test submits stays in the queue until the gate opens.
    void SetUp() override { journal.waitForNotes(1); }
    // A test that stopped early must not leave the worker at the gate.
    void TearDown() override { journal.open(); }

    Journal journal;  // outlives the pool, whose worker writes to it
    PicturePool pool{1};
    // Declared last: it needs the pool and the journal to exist, and it is let go before either is
    // destroyed.
    PicturePool::Handle busy = pool.submit(image_bytes::png(3, 3), gated(journal, "busy"));
};

// Gives -1 when the data does not carry this file's tag, as when nothing was prepared, so the cast
// is made only on an int.
int preparedWidth(const PictureResult& result) {
    return result.prepared.kind == &kTag ? *std::static_pointer_cast<const int>(result.prepared.data) : -1;
}

TEST(PicturePool, JobsAreDecodedAndPreparedOnTwoWorkersAtOnce) {
    Journal journal;  // outlives the pool, whose workers write to it
    PicturePool pool(2);
    bool met[2] = {false, false};
    // Each preparation waits for the other to arrive. On a single worker the first would wait out
    // its minute and record false before the second could start, so both flags are true only if
    // the jobs overlapped.
    auto meeting = [&](int which) {
        return [&journal, &met, which](const Image& pixels) {
            met[which] = journal.meet(2);
            return PreparedPixels{&kTag, std::make_shared<int>(pixels.width), 100};
        };
    };
    PicturePool::Handle first = pool.submit(image_bytes::png(6, 3), meeting(0));
    PicturePool::Handle second = pool.submit(image_bytes::png(9, 2), meeting(1));
    PictureResult a = first.take(), b = second.take();
    EXPECT_TRUE(met[0] && met[1]) << "the second job did not run while the first was under way";
    ASSERT_TRUE(a.ok) << a.error;
    ASSERT_TRUE(b.ok) << b.error;
    EXPECT_EQ(a.image.width, 6);
    EXPECT_EQ(b.image.height, 2);
    EXPECT_EQ(preparedWidth(a), 6);
    EXPECT_EQ(preparedWidth(b), 9);
    EXPECT_EQ(a.prepared.bytes, 100u);
}

TEST(PicturePool, PreparationRunsOnAWorkerWithTheDecodedPixels) {
    Journal journal;
    PicturePool pool(2);
    PictureResult result = pool.submit(image_bytes::png(5, 4), noting(journal, "a")).take();
    ASSERT_TRUE(result.ok) << result.error;
    EXPECT_EQ(result.image.rgba, image_bytes::solid(5, 4, 200).rgba);
    // One entry means the preparation ran once; a thread other than the test's means that taking
    // the result did not run it here.
    ASSERT_EQ(journal.threads().size(), 1u);
    EXPECT_NE(journal.threads()[0], std::this_thread::get_id());
}

TEST_F(BusyPoolTest, AHurriedJobBeginsBeforeThoseGivenEarlier) {
    PicturePool::Handle a = pool.submit(image_bytes::png(2, 2), noting(journal, "a"));
    PicturePool::Handle b = pool.submit(image_bytes::png(2, 2), noting(journal, "b"));
    PicturePool::Handle c = pool.submit(image_bytes::png(2, 2), noting(journal, "c"));
    // Still queued behind a and b, c moves to the front, and those two keep their order. The busy
    // job has begun and cannot be overtaken.
    c.hurry();
    journal.open();
    for (PicturePool::Handle* job : {&c, &a, &b, &busy}) EXPECT_TRUE(job->take().ok);
    EXPECT_EQ(journal.order(), (std::vector<std::string>{"busy", "c", "a", "b"}));
}

TEST_F(BusyPoolTest, JobsAskedForAheadBeginAfterThoseWantedNowUnlessHurried) {
    using Priority = PicturePool::Priority;
    PicturePool::Handle soon1 = pool.submit(image_bytes::png(2, 2), noting(journal, "soon 1"), Priority::soon);
    PicturePool::Handle soon2 = pool.submit(image_bytes::png(2, 2), noting(journal, "soon 2"), Priority::soon);
    PicturePool::Handle soon3 = pool.submit(image_bytes::png(2, 2), noting(journal, "soon 3"), Priority::soon);
    PicturePool::Handle now1 = pool.submit(image_bytes::png(2, 2), noting(journal, "now 1"));
    PicturePool::Handle now2 = pool.submit(image_bytes::png(2, 2), noting(journal, "now 2"));
    soon3.hurry();
    journal.open();
    // Taken in the order expected, as taking a job hurries it.
    for (PicturePool::Handle* job : {&busy, &soon3, &now1, &now2, &soon1, &soon2}) EXPECT_TRUE(job->take().ok);
    EXPECT_EQ(journal.order(), (std::vector<std::string>{"busy", "soon 3", "now 1", "now 2", "soon 1", "soon 2"}));
}

// With two workers, one stays free for a picture wanted now while one asked for ahead is under way.
TEST(PicturePool, OneJobAskedForAheadRunsAtATime) {
    Journal journal;  // outlives the pool, whose workers write to it
    PicturePool pool(2);
    PicturePool::Handle ahead = pool.submit(image_bytes::png(3, 3), gated(journal, "ahead"), PicturePool::Priority::soon);
    journal.waitForNotes(1);
    PicturePool::Handle second = pool.submit(image_bytes::png(3, 3), noting(journal, "second ahead"), PicturePool::Priority::soon);
    PicturePool::Handle now = pool.submit(image_bytes::png(3, 3), noting(journal, "now"));
    journal.waitForNotes(2);
    EXPECT_EQ(journal.order(), (std::vector<std::string>{"ahead", "now"}));
    journal.open();
    for (PicturePool::Handle* job : {&ahead, &now, &second}) EXPECT_TRUE(job->take().ok);
    EXPECT_EQ(journal.order().back(), "second ahead");
}

// Pictures asked for ahead are never taken before they are made: each one done begins the next.
TEST(PicturePool, JobsAskedForAheadAllAtOnceAreAllMadeWithoutBeingTaken) {
    Journal journal;  // outlives the pool, whose workers write to it
    PicturePool pool(2);
    std::vector<PicturePool::Handle> ahead;
    for (const char* name : {"first", "second", "third", "fourth"})
        ahead.push_back(pool.submit(image_bytes::png(2, 2), noting(journal, name), PicturePool::Priority::soon));
    ASSERT_TRUE(journal.waitForNotes(4, std::chrono::minutes(1))) << "made: " << journal.order().size();
    EXPECT_EQ(journal.order(), (std::vector<std::string>{"first", "second", "third", "fourth"}));
}

// Six jobs share one worker and each picture has its own width, so 6 can only be the result of the
// last job, taken while earlier ones may still be waiting.
TEST(PicturePool, TakingAJobBehindOthersGivesItsOwnResultOnce) {
    Journal journal;
    PicturePool pool(1);
    std::vector<PicturePool::Handle> jobs;
    for (int width = 1; width <= 6; ++width) jobs.push_back(pool.submit(image_bytes::png(width, 1), noting(journal, "")));
    PictureResult last = jobs.back().take();
    ASSERT_TRUE(last.ok) << last.error;
    EXPECT_EQ(last.image.width, 6);
    EXPECT_EQ(preparedWidth(last), 6);
    // Taking empties the handle. A second take must return a result that is not ok and not wait
    // for one that will not come.
    EXPECT_FALSE(jobs.back());
    EXPECT_FALSE(jobs.back().take().ok) << "a result is handed over once";
}

TEST_F(BusyPoolTest, ShutdownWithJobsPendingStillGivesEveryJobItsPixels) {
    PicturePool::Handle a = pool.submit(image_bytes::png(4, 1), noting(journal, "a"));
    PicturePool::Handle b = pool.submit(image_bytes::png(5, 1), noting(journal, "b"));
    PicturePool::Handle dropped = pool.submit(image_bytes::png(6, 1), noting(journal, "dropped"));
    // Assigning an empty handle gives the job up before the shutdown, so it is not among the
    // results checked below.
    dropped = PicturePool::Handle();
    // The busy job cannot end before journal.open() is reached, so the shutdown runs on a thread
    // of its own, where waiting for that job does not block the test.
    std::thread stopping([this] { pool.shutdown(); });
    journal.open();
    stopping.join();
    EXPECT_EQ(pool.queued(), 0u);
    // Widths 3, 4 and 5 tell the jobs apart, so a result handed to the wrong handle would show.
    const std::pair<PicturePool::Handle*, int> cases[] = {{&busy, 3}, {&a, 4}, {&b, 5}};
    for (auto [job, width] : cases) {
        PictureResult result = job->take();
        ASSERT_TRUE(result.ok) << result.error;
        EXPECT_EQ(result.image.width, width);
        EXPECT_EQ(preparedWidth(result), width);
    }
    EXPECT_TRUE(pool.submit(image_bytes::png(7, 1), noting(journal, "after")).take().ok) << "the workers start again";
}

TEST_F(BusyPoolTest, AJobLetGoBeforeItBeganNeverRunsAndOneUnderWayIsFinished) {
    PicturePool::Handle waiting = pool.submit(image_bytes::png(3, 3), noting(journal, "let go"));
    // Only jobs that have not begun are counted: the busy one is under way and left out.
    EXPECT_EQ(pool.queued(), 1u);
    waiting = PicturePool::Handle();
    EXPECT_EQ(pool.queued(), 0u);
    busy = PicturePool::Handle();
    journal.open();
    // With a single worker, the end of this job shows that nothing queued before it is still to
    // run, so the order read next is complete.
    EXPECT_TRUE(pool.submit(image_bytes::png(2, 2), noting(journal, "next")).take().ok);
    EXPECT_EQ(journal.order(), (std::vector<std::string>{"busy", "next"}));
}

// A whole picture costs a thread milliseconds to give back: a result nobody took goes on the pool.
TEST(PicturePool, AJobDoneAndLetGoHasItsResultFreedOffTheThreadThatLetItGo) {
    Journal journal;  // outlives the pool, whose threads write to it
    PicturePool pool(1);
    PicturePool::Handle done = pool.submit([&journal] {
        PictureResult result;
        result.ok = true;
        result.prepared = PreparedPixels{&kTag, std::shared_ptr<int>(new int(1), [&journal](int* held) {
                                             delete held;
                                             journal.note("freed");
                                         }),
                                         4};
        return result;
    });
    // One worker takes jobs in order: the one behind it done, it is done too.
    EXPECT_TRUE(pool.submit(image_bytes::png(2, 2), nullptr).take().ok);
    ASSERT_TRUE(done.isDone());
    done = PicturePool::Handle();
    journal.waitForNotes(1);
    ASSERT_EQ(journal.threads().size(), 1u);
    EXPECT_NE(journal.threads()[0], std::this_thread::get_id());
}

TEST(PicturePool, AFileReadOnTheWorkerIsDecodedOrItsFailureNamesIt) {
    Journal journal;
    PicturePool pool(2);
    TempDir dir;
    const std::string path = (dir.path() / "a.png").string();
    writeFile(path, image_bytes::png(4, 3));
    PictureResult read = pool.submitFile(path, noting(journal, "a")).take();
    ASSERT_TRUE(read.ok) << read.error;
    EXPECT_EQ(read.image.rgba, image_bytes::solid(4, 3, 200).rgba);
    EXPECT_EQ(preparedWidth(read), 4);
    const std::string missing = (dir.path() / "missing.png").string();
    PictureResult failed = pool.submitFile(missing, noting(journal, "missing")).take();
    EXPECT_FALSE(failed.ok);
    EXPECT_NE(failed.error.find("\"" + missing + "\""), std::string::npos) << failed.error;
    EXPECT_EQ(journal.order(), std::vector<std::string>{"a"});
}

TEST(PicturePool, AFailedDecodeSaysWhyAndPreparesNothing) {
    Journal journal;
    PicturePool pool(2);
    PictureResult result = pool.submit("not a picture at all", noting(journal, "a")).take();
    EXPECT_FALSE(result.ok);
    EXPECT_NE(result.error.find("not a PNG"), std::string::npos) << result.error;
    EXPECT_EQ(result.prepared.data, nullptr);
    // An empty journal shows that the preparation was not called at all, not merely that its
    // result was dropped.
    EXPECT_TRUE(journal.order().empty());
}

}  // namespace
