#pragma once

#include <QtGlobal>
#include <algorithm>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <vector>

// A fixed-capacity single-producer/single-consumer ring of 16-bit samples, its
// storage allocated whole when it is made. One thread writes, one other thread
// reads; neither locks, allocates nor waits, so the writer may be the audio
// thread.
//
// Memory order: the writer stores the samples, then advances `written_` with
// release; the reader loads `written_` with acquire before it copies them out,
// so it sees every sample that index covers. The reader copies samples out,
// then advances `read_` with release; the writer loads `read_` with acquire
// before it reuses their slots, so it never overwrites samples still being
// read. Each side loads its own index relaxed, since only it writes that
// index. `dropped_` is a plain count read for the record: relaxed.
class SampleRing {
 public:
  explicit SampleRing(std::size_t capacity) : slots_(capacity) {}
  SampleRing(const SampleRing&) = delete;
  SampleRing& operator=(const SampleRing&) = delete;

  std::size_t capacity() const { return slots_.size(); }

  // Writer: stores all `count` samples, or none of them when they do not fit,
  // in which case they are counted as dropped.
  bool push(const qint16* samples, std::size_t count) {
    const std::uint64_t written = written_.load(std::memory_order_relaxed);
    const std::uint64_t read = read_.load(std::memory_order_acquire);
    if (capacity() - (written - read) < count) {
      dropped_.fetch_add(count, std::memory_order_relaxed);
      return false;
    }
    for (std::size_t i = 0; i < count; ++i) slots_[(written + i) % capacity()] = samples[i];
    written_.store(written + count, std::memory_order_release);
    return true;
  }

  // Reader: moves up to `max` of the oldest samples to `out`; how many.
  std::size_t pop(qint16* out, std::size_t max) {
    const std::uint64_t read = read_.load(std::memory_order_relaxed);
    const std::uint64_t written = written_.load(std::memory_order_acquire);
    const auto count = static_cast<std::size_t>(std::min<std::uint64_t>(written - read, max));
    for (std::size_t i = 0; i < count; ++i) out[i] = slots_[(read + i) % capacity()];
    read_.store(read + count, std::memory_order_release);
    return count;
  }

  // Either side: the samples refused so far.
  std::uint64_t droppedSamples() const { return dropped_.load(std::memory_order_relaxed); }

 private:
  std::vector<qint16> slots_;
  // Samples written and read since the ring was made; they only grow.
  alignas(64) std::atomic<std::uint64_t> written_{0};
  alignas(64) std::atomic<std::uint64_t> read_{0};
  std::atomic<std::uint64_t> dropped_{0};
};
