#pragma once

#include "aurivo/aurivo_export.h"

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <vector>

AURIVO_PUBLIC_BEGIN
namespace aurivo {

// A single-producer single-consumer ring of samples. The producer and the consumer
// each own one counter and only read the other's, so neither side ever waits: the
// audio thread can take from it without locks or allocation.
template <typename T>
class SpscRing
{
public:
    explicit SpscRing(std::size_t capacity) : buffer_(std::max<std::size_t>(capacity, 1)) {}

    std::size_t capacity() const { return buffer_.size(); }

    // Producer side.
    std::size_t writable() const
    {
        return capacity() - std::size_t(written_.load(std::memory_order_relaxed) - read_.load(std::memory_order_acquire));
    }
    std::size_t write(const T* data, std::size_t count)
    {
        const std::uint64_t w = written_.load(std::memory_order_relaxed);
        count = std::min(count, writable());
        for (std::size_t i = 0; i < count; ++i)
            buffer_[(w + i) % capacity()] = data[i];
        written_.store(w + count, std::memory_order_release);
        return count;
    }

    // Consumer side.
    std::size_t readable() const
    {
        return std::size_t(written_.load(std::memory_order_acquire) - read_.load(std::memory_order_relaxed));
    }
    // The sample `offset` places past the read position; valid for offset < readable().
    const T& peek(std::size_t offset) const
    {
        return buffer_[(read_.load(std::memory_order_relaxed) + offset) % capacity()];
    }
    void skip(std::size_t count)
    {
        count = std::min(count, readable());
        read_.store(read_.load(std::memory_order_relaxed) + count, std::memory_order_release);
    }

private:
    std::vector<T> buffer_;
    alignas(64) std::atomic<std::uint64_t> written_{0};
    alignas(64) std::atomic<std::uint64_t> read_{0};
};

} // namespace aurivo
AURIVO_PUBLIC_END
