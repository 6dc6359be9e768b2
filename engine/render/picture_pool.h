// A few worker threads that decode pictures and prepare their pixels for drawing, so that a
// picture's first draw on the main thread finds them ready.
//
// A job holds the picture's bytes (read on the main thread, as every file is) and the backend's
// preparation (prepared_pixels.h): the worker decodes (decodeImage) and then prepares. Jobs begin in
// the order given, but one that is hurried, or waited for, goes to the front. The workers start with
// the first job (or pixels to free) and end with shutdown() (or the pool's end), which drops the jobs
// not begun: taking one of those decodes and prepares it on the taker's thread. Each worker calls the
// image codec's threadEnding() as it ends.
#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/render/image.h"
#include "engine/render/prepared_pixels.h"

namespace eng {

struct PictureResult {
    bool ok = false;
    Image image;
    PreparedPixels prepared;  // empty when decoding failed or there was nothing to prepare
    std::string error;
};

class PicturePool {
public:
    struct Job;
    // A job as its owner holds it. Letting go of the last handle drops a job not begun; a job
    // under way is finished and its result thrown away; a job done has its result freed on the pool.
    class Handle {
    public:
        Handle() = default;
        ~Handle() { drop(); }
        Handle(Handle&& other) noexcept;
        Handle& operator=(Handle&& other) noexcept;
        Handle(const Handle&) = delete;
        Handle& operator=(const Handle&) = delete;

        explicit operator bool() const { return job_ != nullptr; }
        bool isDone() const;
        // Moves the job to the front of the line, unless it has begun.
        void hurry();
        // Hurries the job and waits for it (without spending processor time), then hands over its
        // result; the handle is empty after. On an empty handle, a failed result.
        PictureResult take();

    private:
        friend class PicturePool;
        Handle(PicturePool* pool, std::shared_ptr<Job> job) : pool_(pool), job_(std::move(job)) {}
        void drop();

        PicturePool* pool_ = nullptr;
        std::shared_ptr<Job> job_;
    };

    // The engine's pool, of two workers.
    static PicturePool& instance();
    explicit PicturePool(int workers);
    ~PicturePool();
    PicturePool(const PicturePool&) = delete;
    PicturePool& operator=(const PicturePool&) = delete;

    // Jobs asked for ahead (pictures expected soon) begin after every other job given, and no more
    // than one at a time, so that a worker is always free for a picture wanted now.
    enum class Priority { now, soon };
    // The pool must outlive the handle.
    Handle submit(std::string bytes, PixelPreparation prepare, Priority priority = Priority::now);
    // The same with the picture's file read on the worker first (FileUtils::readAsset); a file that
    // cannot be read fails the job, saying why.
    Handle submitFile(std::string path, PixelPreparation prepare, Priority priority = Priority::now);
    // Any other making of pixels, such as a text's; `make` must be safe to run on a worker thread.
    Handle submit(std::function<PictureResult()> make, Priority priority = Priority::now);
    // Frees `image` on a thread of the pool's: giving a whole picture's pixels back to the system costs
    // a thread about 2 ms, too much for a frame.
    void letGo(Image image);
    // The same for anything else that holds a picture's pixels, such as what a backend prepared.
    void letGo(std::shared_ptr<const void> held);
    // Several at once; nothing for none.
    void letGo(std::vector<std::shared_ptr<const void>> held);
    // Jobs given and not yet begun.
    size_t queued() const;
    // Drops the jobs not begun, waits for those under way and joins the workers. A later submit
    // starts them again.
    void shutdown();

private:
    void startWorkers();
    void work();
    void freeUnwanted();
    void hurry(const std::shared_ptr<Job>& job);
    PictureResult take(const std::shared_ptr<Job>& job);
    void drop(std::shared_ptr<Job> job);
    bool isDone(const std::shared_ptr<Job>& job) const;
    // Under the lock: the job a worker may begin next, or the queue's end.
    std::deque<std::shared_ptr<Job>>::iterator nextJob();
    // Under the lock: whether a worker woken now could begin `job`, just given.
    bool mayBeginNow(const Job& job) const;

    const int workerCount_;
    mutable std::mutex mutex_;
    std::condition_variable wake_;           // a job given, or stopping
    std::condition_variable unwantedGiven_;  // pixels to free given, or stopping
    std::condition_variable finished_;  // a job done or dropped
    std::deque<std::shared_ptr<Job>> queue_;
    // Pixels to free, and jobs done whose results nobody took.
    std::vector<std::shared_ptr<const void>> unwanted_;
    std::vector<std::thread> workers_;  // those that decode and prepare, and the one that frees
    int soonRunning_ = 0;  // jobs asked for ahead under way
    bool stopping_ = false;
};

}  // namespace eng
