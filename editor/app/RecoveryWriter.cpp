// The writer thread's queue.
#include "editor/app/RecoveryWriter.h"

#include <cerrno>

namespace zyn {

TRecoveryWriter::TRecoveryWriter(TFileSystem& fs) : fs_(fs), thread_([this] { Run(); }) {}

TRecoveryWriter::~TRecoveryWriter() {
  {
    const std::lock_guard lock(mutex_);
    stop_ = true;
  }
  wake_.notify_one();
  thread_.join();
}

void TRecoveryWriter::Write(const std::string& path, TRecoveryRecord record) {
  Add({path, std::move(record)});
}

void TRecoveryWriter::Remove(const std::string& path) {
  Add({path, std::nullopt});
}

void TRecoveryWriter::Add(TJob job) {
  {
    const std::lock_guard lock(mutex_);
    // Only the last job can be for the same file and still waiting with a record that a
    // newer one makes useless; jobs for other files in between keep their order.
    if (job.Record && !jobs_.empty() && jobs_.back().Path == job.Path && jobs_.back().Record)
      jobs_.back() = std::move(job);
    else
      jobs_.push_back(std::move(job));
  }
  wake_.notify_one();
}

void TRecoveryWriter::Flush() {
  std::unique_lock lock(mutex_);
  idle_.wait(lock, [this] { return jobs_.empty() && !busy_; });
}

int TRecoveryWriter::LastError() const {
  const std::lock_guard lock(mutex_);
  return lastError_;
}

void TRecoveryWriter::Run() {
  std::unique_lock lock(mutex_);
  for (;;) {
    wake_.wait(lock, [this] { return stop_ || !jobs_.empty(); });
    if (jobs_.empty()) {
      if (stop_) return;
      continue;
    }
    TJob job = std::move(jobs_.front());
    jobs_.pop_front();
    busy_ = true;
    lock.unlock();
    int error = 0;
    if (job.Record) {
      error = WriteRecoveryFile(fs_, job.Path, *job.Record);
    } else {
      error = fs_.Remove(job.Path);
      if (error == ENOENT) error = 0;
    }
    lock.lock();
    busy_ = false;
    if (error) lastError_ = error;
    if (jobs_.empty()) idle_.notify_all();
  }
}

}  // namespace zyn
