#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <memory>

namespace orvandel::game {

/// Appends the size and the highest fill of a ring buffer to "ringbuf.txt", while the marker file "#trc#86079" exists.
void AppendRingStatistics(int capacity, int highest_fill);

/// Carries records from one thread to another without a lock: one thread only pushes, the other only reads the front
/// and pops. It holds `kSlots` - 1 records. While both threads use it, only the consumer may drop records, by
/// `DiscardAll`; `Reset` is for when the other thread is not running.
template <class Record, int kSlots>
class TRingBuffer {
public:
    static_assert(kSlots > 1);
    static constexpr int kCapacity = kSlots;

    TRingBuffer() : slots_(std::make_unique<std::array<Record, kSlots>>()) {}
    TRingBuffer(const TRingBuffer&) = delete;
    TRingBuffer& operator=(const TRingBuffer&) = delete;
    /// Leaves a line of statistics behind when the marker file asks for it.
    virtual ~TRingBuffer() { AppendRingStatistics(kSlots, highest_fill_); }

    /// Producer. Gives the new write index, or -1 when the buffer is full and nothing has changed.
    int Push(const Record& record) {
        const int write = write_.load(std::memory_order_relaxed);
        const int next = Next(write);
        if (next == read_.load(std::memory_order_acquire)) return -1;
        (*slots_)[write] = record;
        write_.store(next, std::memory_order_release);
        const int fill = (kSlots + next - read_.load(std::memory_order_relaxed)) % kSlots;
        if (fill > highest_fill_) highest_fill_ = fill;
        return next;
    }

    bool IsFull() const {
        return Next(write_.load(std::memory_order_relaxed)) == read_.load(std::memory_order_acquire);
    }

    /// Consumer. The oldest record, valid until it is popped; null when there is none.
    const Record* Front() const {
        const int read = read_.load(std::memory_order_relaxed);
        return read == write_.load(std::memory_order_acquire) ? nullptr : &(*slots_)[read];
    }

    /// Consumer. Drops the oldest record, if there is one.
    void Pop() {
        const int read = read_.load(std::memory_order_relaxed);
        if (read != write_.load(std::memory_order_acquire)) read_.store(Next(read), std::memory_order_release);
    }

    /// Consumer. Drops every record that has been pushed so far.
    void DiscardAll() { read_.store(write_.load(std::memory_order_acquire), std::memory_order_release); }

    /// Empties the buffer while no other thread uses it.
    void Reset() {
        read_.store(0, std::memory_order_relaxed);
        write_.store(0, std::memory_order_relaxed);
    }

    /// The most records that it has held at once. Read it while the producer is not running.
    int HighestFill() const { return highest_fill_; }

private:
    static constexpr int Next(int index) { return (index + 1) % kSlots; }

    std::atomic<int> write_ = 0;
    std::atomic<int> read_ = 0;
    int highest_fill_ = 0;
    std::unique_ptr<std::array<Record, kSlots>> slots_;
};

}  // namespace orvandel::game
