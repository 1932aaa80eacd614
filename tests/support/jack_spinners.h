#pragma once
// Threads that keep cores busy until they are dropped, and never longer than
// their time limit, whatever happens to the test meanwhile: a machine busy
// with builds, for the JACK tests that must hold up on one.
#include <atomic>
#include <chrono>
#include <cstdint>
#include <thread>
#include <vector>

namespace vx::test {

class Spinners {
public:
    Spinners(int count, std::chrono::milliseconds limit) {
        const auto deadline = std::chrono::steady_clock::now() + limit;
        for (int i = 0; i < count; ++i)
            threads_.emplace_back([this, deadline] {
                std::uint64_t x = 1;
                while (!stop_.load(std::memory_order_relaxed) && std::chrono::steady_clock::now() < deadline)
                    for (int k = 0; k < 10000; ++k) x = x * 6364136223846793005ULL + 1442695040888963407ULL;
                sink_.fetch_add(x, std::memory_order_relaxed);
            });
    }
    ~Spinners() {
        stop_ = true;
        for (auto& t : threads_) t.join();
    }
    Spinners(const Spinners&) = delete;
    Spinners& operator=(const Spinners&) = delete;

private:
    std::atomic<bool> stop_{false};
    std::atomic<std::uint64_t> sink_{0};  // keeps the spinning from being optimised away
    std::vector<std::thread> threads_;
};

}  // namespace vx::test
