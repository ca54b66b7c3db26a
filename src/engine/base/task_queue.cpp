/*
 * One mutex guards the waiting tasks and is never held while a task runs, so a task may itself
 * call post().
 */
#include "engine/base/task_queue.h"

namespace engine {

void TaskQueue::post(Task task) {
  std::lock_guard lock(mutex_);
  tasks_.push_back(std::move(task));
}

size_t TaskQueue::runPending() {
  std::vector<Task> batch;
  {
    std::lock_guard lock(mutex_);
    batch.swap(tasks_);
  }
  for (auto& task : batch) task();
  return batch.size();
}

void TaskQueue::clear() {
  // Declared before the lock and so destroyed after it: whatever the tasks captured is freed with
  // the mutex released.
  std::vector<Task> dropped;
  std::lock_guard lock(mutex_);
  dropped.swap(tasks_);
}

size_t TaskQueue::size() const {
  std::lock_guard lock(mutex_);
  return tasks_.size();
}

}  // namespace engine
