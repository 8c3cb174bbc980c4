#pragma once

#include <QByteArray>
#include <QtGlobal>
#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <optional>
#include <unordered_set>
#include <vector>

// A fixed-capacity single-producer/single-consumer ring. One thread pushes,
// one other thread pops; neither locks nor allocates.
template <typename T, std::size_t Capacity>
class SpscQueue {
 public:
  bool push(const T& value) {
    const std::size_t tail = tail_.load(std::memory_order_relaxed);
    const std::size_t next = (tail + 1) % kSlots;
    if (next == head_.load(std::memory_order_acquire)) return false;
    slots_[tail] = value;
    tail_.store(next, std::memory_order_release);
    return true;
  }
  bool pop(T& value) {
    const std::size_t head = head_.load(std::memory_order_relaxed);
    if (head == tail_.load(std::memory_order_acquire)) return false;
    value = slots_[head];
    head_.store((head + 1) % kSlots, std::memory_order_release);
    return true;
  }

 private:
  static constexpr std::size_t kSlots = Capacity + 1;
  std::array<T, kSlots> slots_{};
  alignas(64) std::atomic<std::size_t> head_{0};
  alignas(64) std::atomic<std::size_t> tail_{0};
};

// Mixes PCM voices (16-bit mono at 24,000 Hz) into one output stream.
//
// The control side (`play`, `stop`, `fade`, `collectEnded`) belongs to one
// thread, the UI thread; `mix` belongs to one other thread, the audio device's.
// Voices are allocated on the control side and handed to the mixing side
// through a lock-free command queue; when a voice ends (its data consumed, or
// stopped) the mixing side hands it back through a second queue, and the
// control side frees it. The mixing side never locks and never allocates.
class VoiceMixer {
 public:
  using VoiceId = std::uint64_t;
  static constexpr int kSampleRate = 24000;
  static constexpr int kMaxVoices = 32;

  VoiceMixer();
  // Frees every voice; the mixing side must no longer run.
  ~VoiceMixer();
  VoiceMixer(const VoiceMixer&) = delete;
  VoiceMixer& operator=(const VoiceMixer&) = delete;

  // --- control side ---

  // Starts a voice over `pcm` at `volume`: once through, or looping over the
  // whole buffer without a gap. None when every voice is taken.
  std::optional<VoiceId> play(const QByteArray& pcm, float volume, bool looping);
  // Ends the voice at the next mixed block; it is then reported as ended.
  void stop(VoiceId id);
  // Moves the voice's volume linearly to `volume` over `samples` samples,
  // starting from wherever it is when the command reaches the mixing side.
  void fade(VoiceId id, float volume, qint64 samples);
  // Whether the voice was started and its end has not been collected yet.
  bool isLive(VoiceId id) const { return live_.contains(id); }
  std::size_t liveCount() const { return live_.size(); }
  // Passes on commands that did not fit the queue, frees the voices the mixing
  // side has finished with and returns their ids.
  std::vector<VoiceId> collectEnded();
  // Takes back every voice from a mixing side that has stopped for good and
  // returns the ids of those that were still live.
  std::vector<VoiceId> releaseAll();

  // --- mixing side ---

  // Writes `frames` mixed samples to `out`.
  void mix(qint16* out, int frames);

  // --- either side ---

  // How many voices have had their first sample mixed.
  std::uint64_t voicesStarted() const { return voicesStarted_.load(std::memory_order_relaxed); }

 private:
  struct Voice;
  enum class CommandType : std::uint8_t { play, stop, fade };
  struct Command {
    CommandType type = CommandType::stop;
    Voice* voice = nullptr;
    VoiceId id = 0;
    float volume = 0;
    qint64 samples = 0;
  };
  static constexpr int kBlock = 256;

  void send(const Command& command);
  void flushBacklog();
  void applyCommand(const Command& command);
  Voice* findActive(VoiceId id) const;
  void retire(int index);
  void mixVoice(Voice& voice, float* accumulator, int frames);

  // Control side.
  VoiceId nextId_ = 1;
  std::unordered_set<VoiceId> live_;
  std::deque<Command> backlog_;

  // Shared, each direction single-producer/single-consumer.
  SpscQueue<Command, 256> commands_;
  SpscQueue<Voice*, kMaxVoices> ended_;

  // Mixing side.
  std::array<Voice*, kMaxVoices> active_{};
  int activeCount_ = 0;
  std::atomic<std::uint64_t> voicesStarted_{0};
};
