#pragma once
// Drawing and encoding are independent per item and take nearly all of a media stage's time;
// writing into SQLite is one connection on one thread. So items are made on every core in
// chunks, and each chunk is handed over in order to the calling thread.
#include <algorithm>
#include <atomic>
#include <cstddef>
#include <exception>
#include <mutex>
#include <thread>
#include <vector>

namespace databuild::media {

template <class T, class Produce, class Consume>
void ParallelInOrder(int threads, std::size_t n, Produce produce, Consume consume, std::size_t chunk = 128) {
  threads = std::max(1, threads);
  std::vector<T> results;
  for (std::size_t begin = 0; begin < n; begin += chunk) {
    const std::size_t end = std::min(n, begin + chunk);
    results.assign(end - begin, T{});
    std::atomic<std::size_t> next{begin};
    std::exception_ptr failure;
    std::mutex failureLock;
    auto work = [&] {
      for (std::size_t i; (i = next.fetch_add(1)) < end;) {
        try {
          results[i - begin] = produce(i);
        } catch (...) {
          std::lock_guard<std::mutex> lock(failureLock);
          if (!failure) failure = std::current_exception();
        }
      }
    };
    std::vector<std::thread> pool;
    for (int t = 1; t < threads; ++t) pool.emplace_back(work);
    work();
    for (auto& t : pool) t.join();
    if (failure) std::rethrow_exception(failure);
    for (std::size_t i = begin; i < end; ++i) consume(i, std::move(results[i - begin]));
  }
}

}  // namespace databuild::media
