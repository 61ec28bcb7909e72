// SPDX-License-Identifier: MIT
#include "core/common/run_in_parallel.h"

#include <algorithm>
#include <atomic>
#include <thread>
#include <vector>

namespace zandrel {

// Lets the threads, the caller's included, draw indices from one shared atomic counter until it
// reaches count, and joins them by destroying the pool before that counter.
void RunInParallel(std::size_t count, const std::function<void(std::size_t)>& work) {
  std::atomic<std::size_t> next{0};
  const auto worker = [&] {
    for (std::size_t index = next++; index < count; index = next++) {
      work(index);
    }
  };
  // hardware_concurrency may answer 0; the caller then does all the work alone.
  const std::size_t threads =
      std::clamp<std::size_t>(std::thread::hardware_concurrency(), 1, std::max<std::size_t>(count, 1));
  std::vector<std::jthread> pool;
  for (std::size_t t = 1; t < threads; ++t) {
    pool.emplace_back(worker);
  }
  worker();
}

}  // namespace zandrel
