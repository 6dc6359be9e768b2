#include "engine/render/picture_pool.h"

#include <algorithm>
#include <utility>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "engine/core/file_utils.h"
#include "engine/render/image_codec.h"

namespace eng {

struct PicturePool::Job {
    // `dropped`: by shutdown() before it began; whoever takes it runs it.
    enum class State { queued, running, done, dropped };
    State state = State::queued;
    bool soon = false;  // asked for ahead, and not hurried since
    // Touched only by whoever runs the job, once it is no longer queued; let go once run.
    std::function<PictureResult()> make;
    PictureResult result;
};

namespace {

PictureResult run(const std::string& bytes, const PixelPreparation& prepare) {
    PictureResult result;
    result.ok = decodeImage(bytes, result.image, result.error);
    if (result.ok && prepare) result.prepared = prepare(result.image);
    // The size stays, for whoever takes the result.
    if (result.prepared.replacesPixels) std::vector<uint8_t>().swap(result.image.rgba);
    return result;
}

}  // namespace

PicturePool::Handle::Handle(Handle&& other) noexcept : pool_(other.pool_), job_(std::move(other.job_)) {}

PicturePool::Handle& PicturePool::Handle::operator=(Handle&& other) noexcept {
    if (this != &other) {
        // The job held so far is dropped first, or it would still be decoded with nobody to take
        // it.
        drop();
        pool_ = other.pool_;
        job_ = std::move(other.job_);
    }
    return *this;
}

bool PicturePool::Handle::isDone() const { return job_ && pool_->isDone(job_); }

void PicturePool::Handle::hurry() {
    if (job_) pool_->hurry(job_);
}

PictureResult PicturePool::Handle::take() {
    if (!job_) return PictureResult{false, {}, {}, "the picture was already handed over"};
    PictureResult result = pool_->take(job_);
    job_.reset();
    return result;
}

void PicturePool::Handle::drop() {
    if (job_) pool_->drop(std::move(job_));
    job_.reset();
}

PicturePool& PicturePool::instance() {
    static PicturePool pool(2);
    return pool;
}

// Pictures come and go by the megabyte, decoded on one thread and freed on another: each is given
// pages of its own (glibc would otherwise raise its threshold after the first one freed, and keep
// every later one in the decoding thread's heap, which seldom gives memory back).
PicturePool::PicturePool(int workers) : workerCount_(std::max(1, workers)) {
#if defined(__GLIBC__)
    mallopt(M_MMAP_THRESHOLD, 256 * 1024);
#endif
}

PicturePool::~PicturePool() { shutdown(); }

PicturePool::Handle PicturePool::submit(std::string bytes, PixelPreparation prepare, Priority priority) {
    return submit([bytes = std::move(bytes), prepare = std::move(prepare)] { return run(bytes, prepare); }, priority);
}

PicturePool::Handle PicturePool::submitFile(std::string path, PixelPreparation prepare, Priority priority) {
    return submit(
        [path = std::move(path), prepare = std::move(prepare)] {
            std::string error;
            std::optional<std::string> bytes = FileUtils::instance().readAsset(path, &error);
            if (!bytes) return PictureResult{false, {}, {}, "\"" + path + "\" cannot be read: " + error};
            return run(*bytes, prepare);
        },
        priority);
}

PicturePool::Handle PicturePool::submit(std::function<PictureResult()> make, Priority priority) {
    auto job = std::make_shared<Job>();
    job->make = std::move(make);
    job->soon = priority == Priority::soon;
    std::lock_guard lock(mutex_);
    if (job->soon) queue_.push_back(job);
    else queue_.insert(std::find_if(queue_.begin(), queue_.end(), [](const auto& queued) { return queued->soon; }), job);
    startWorkers();
    if (mayBeginNow(*job)) wake_.notify_one();
    return Handle(this, std::move(job));
}

// A view change asks for a dozen pictures ahead at once, and waking a worker for each, which could
// begin none while one of them is under way, cost the change a system call each: the worker that
// finishes a job asked for ahead wakes the next.
bool PicturePool::mayBeginNow(const Job& job) const {
    if (!job.soon) return true;
    if (soonRunning_ > 0) return false;
    auto firstSoon = std::find_if(queue_.begin(), queue_.end(), [](const auto& queued) { return queued->soon; });
    return firstSoon != queue_.end() && firstSoon->get() == &job;
}

void PicturePool::letGo(Image image) { letGo(std::make_shared<const Image>(std::move(image))); }

void PicturePool::letGo(std::vector<std::shared_ptr<const void>> held) {
    if (held.empty()) return;
    std::lock_guard lock(mutex_);
    for (std::shared_ptr<const void>& each : held) unwanted_.push_back(std::move(each));
    startWorkers();
    unwantedGiven_.notify_one();
}

void PicturePool::letGo(std::shared_ptr<const void> held) {
    std::lock_guard lock(mutex_);
    unwanted_.push_back(std::move(held));
    startWorkers();
    unwantedGiven_.notify_one();
}

// Under the lock.
void PicturePool::startWorkers() {
    // Threads exist exactly while workers_ is filled; shutdown() empties it, which lets a later
    // job start them anew. A count of 2 makes three threads, one of them for freeing.
    if (!workers_.empty()) return;
    stopping_ = false;
    for (int i = 0; i < workerCount_; ++i) workers_.emplace_back([this] { work(); });
    workers_.emplace_back([this] { freeUnwanted(); });
}

size_t PicturePool::queued() const {
    std::lock_guard lock(mutex_);
    return queue_.size();
}

bool PicturePool::isDone(const std::shared_ptr<Job>& job) const {
    std::lock_guard lock(mutex_);
    return job->state == Job::State::done;
}

void PicturePool::hurry(const std::shared_ptr<Job>& job) {
    std::lock_guard lock(mutex_);
    auto queued = std::find(queue_.begin(), queue_.end(), job);
    if (queued == queue_.end()) return;
    job->soon = false;
    if (queued == queue_.begin()) return;
    queue_.erase(queued);
    queue_.push_front(job);
    wake_.notify_one();
}

PictureResult PicturePool::take(const std::shared_ptr<Job>& job) {
    // Before the lock is taken, because hurry() locks the same non-recursive mutex.
    hurry(job);
    std::unique_lock lock(mutex_);
    finished_.wait(lock, [&] { return job->state == Job::State::done || job->state == Job::State::dropped; });
    if (job->state == Job::State::dropped) {
        job->state = Job::State::running;
        // Released so that the decode on this thread does not block the others.
        lock.unlock();
        return std::exchange(job->make, nullptr)();
    }
    return std::move(job->result);
}

// A job under way keeps its worker's reference until it is done, and is freed with it; a job done
// holds a whole picture, freed on the pool's thread for that.
void PicturePool::drop(std::shared_ptr<Job> job) {
    std::lock_guard lock(mutex_);
    std::erase(queue_, job);
    if (job->state != Job::State::done || stopping_ || workers_.empty()) return;
    unwanted_.push_back(std::move(job));
    unwantedGiven_.notify_one();
}

void PicturePool::shutdown() {
    std::unique_lock lock(mutex_);
    stopping_ = true;
    for (const std::shared_ptr<Job>& job : queue_) job->state = Job::State::dropped;
    queue_.clear();
    wake_.notify_all();
    unwantedGiven_.notify_all();
    finished_.notify_all();
    std::vector<std::thread> workers;
    workers.swap(workers_);
    lock.unlock();
    for (std::thread& worker : workers) worker.join();
    // Pixels the workers left are freed here.
    lock.lock();
    std::vector<std::shared_ptr<const void>> unwanted = std::move(unwanted_);
    unwanted_.clear();
    lock.unlock();
}

std::deque<std::shared_ptr<PicturePool::Job>>::iterator PicturePool::nextJob() {
    auto next = queue_.begin();
    if (next != queue_.end() && (*next)->soon && soonRunning_ > 0) return queue_.end();
    return next;
}

void PicturePool::work() {
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [&] { return stopping_ || nextJob() != queue_.end(); });
        if (stopping_) break;
        auto next = nextJob();
        std::shared_ptr<Job> job = std::move(*next);
        queue_.erase(next);
        job->state = Job::State::running;
        const bool soon = job->soon;
        soonRunning_ += soon ? 1 : 0;
        lock.unlock();
        PictureResult result = std::exchange(job->make, nullptr)();
        lock.lock();
        soonRunning_ -= soon ? 1 : 0;
        job->result = std::move(result);
        job->state = Job::State::done;
        finished_.notify_all();
        if (soon) wake_.notify_one();  // another job asked for ahead may begin
        // The last reference when its handle went meanwhile: freed without holding up the others.
        lock.unlock();
        job.reset();
        lock.lock();
    }
    lock.unlock();
    imageCodec().threadEnding();
}

// A thread of its own, so that pixels let go are freed at once rather than after a decode.
void PicturePool::freeUnwanted() {
    std::unique_lock lock(mutex_);
    for (;;) {
        unwantedGiven_.wait(lock, [&] { return stopping_ || !unwanted_.empty(); });
        if (stopping_) break;
        std::shared_ptr<const void> unwanted = std::move(unwanted_.back());
        unwanted_.pop_back();
        lock.unlock();
        unwanted.reset();
        lock.lock();
    }
}

}  // namespace eng
