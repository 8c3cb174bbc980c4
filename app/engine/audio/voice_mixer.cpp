#include "audio/voice_mixer.h"

#include <algorithm>
#include <cmath>

#include "audio/soft_limiter.h"

struct VoiceMixer::Voice {
  VoiceId id = 0;
  QByteArray pcm;  // keeps the samples alive; only the control side touches it
  const qint16* samples = nullptr;
  qint64 count = 0;
  bool looping = false;
  // Mixing side from here on.
  qint64 position = 0;
  float volume = 1;
  float target = 1;
  float step = 0;
  qint64 fadeLeft = 0;
  bool ended = false;
};

VoiceMixer::VoiceMixer() = default;

VoiceMixer::~VoiceMixer() {
  releaseAll();
}

std::optional<VoiceMixer::VoiceId> VoiceMixer::play(const QByteArray& pcm, float volume,
                                                    bool looping) {
  if (live_.size() >= static_cast<std::size_t>(kMaxVoices)) return std::nullopt;
  auto* voice = new Voice();
  voice->id = nextId_++;
  voice->pcm = pcm;
  voice->samples = reinterpret_cast<const qint16*>(voice->pcm.constData());
  voice->count = voice->pcm.size() / 2;
  voice->looping = looping;
  voice->volume = volume;
  voice->target = volume;
  live_.insert(voice->id);
  send(Command{CommandType::play, voice, voice->id, volume, 0});
  return voice->id;
}

void VoiceMixer::stop(VoiceId id) {
  if (isLive(id)) send(Command{CommandType::stop, nullptr, id, 0, 0});
}

void VoiceMixer::fade(VoiceId id, float volume, qint64 samples) {
  if (isLive(id))
    send(Command{CommandType::fade, nullptr, id, volume, std::max<qint64>(0, samples)});
}

void VoiceMixer::send(const Command& command) {
  flushBacklog();
  if (!backlog_.empty() || !commands_.push(command)) backlog_.push_back(command);
}

void VoiceMixer::flushBacklog() {
  while (!backlog_.empty() && commands_.push(backlog_.front())) backlog_.pop_front();
}

std::vector<VoiceMixer::VoiceId> VoiceMixer::collectEnded() {
  flushBacklog();
  std::vector<VoiceId> ids;
  Voice* voice = nullptr;
  while (ended_.pop(voice)) {
    ids.push_back(voice->id);
    live_.erase(voice->id);
    delete voice;
  }
  return ids;
}

std::vector<VoiceMixer::VoiceId> VoiceMixer::releaseAll() {
  std::vector<VoiceId> ids = collectEnded();
  std::vector<Voice*> owned(active_.begin(), active_.begin() + activeCount_);
  activeCount_ = 0;
  Command command;
  while (commands_.pop(command)) {
    if (command.type == CommandType::play) owned.push_back(command.voice);
  }
  for (const Command& pending : backlog_) {
    if (pending.type == CommandType::play) owned.push_back(pending.voice);
  }
  backlog_.clear();
  for (Voice* voice : owned) {
    ids.push_back(voice->id);
    delete voice;
  }
  live_.clear();
  return ids;
}

VoiceMixer::Voice* VoiceMixer::findActive(VoiceId id) const {
  for (int i = 0; i < activeCount_; ++i) {
    if (active_[i]->id == id) return active_[i];
  }
  return nullptr;
}

void VoiceMixer::applyCommand(const Command& command) {
  switch (command.type) {
    case CommandType::play:
      // The control side never has more than kMaxVoices voices out, so there is room.
      active_[activeCount_++] = command.voice;
      voicesStarted_.fetch_add(1, std::memory_order_relaxed);
      break;
    case CommandType::stop:
      if (Voice* voice = findActive(command.id)) voice->ended = true;
      break;
    case CommandType::fade:
      if (Voice* voice = findActive(command.id)) {
        voice->target = command.volume;
        voice->fadeLeft = command.samples;
        if (command.samples == 0) {
          voice->volume = command.volume;
          voice->step = 0;
        } else {
          voice->step = (command.volume - voice->volume) / static_cast<float>(command.samples);
        }
      }
      break;
  }
}

void VoiceMixer::retire(int index) {
  Voice* voice = active_[index];
  active_[index] = active_[--activeCount_];
  // Capacity equals the number of voices that can be out, so this always fits.
  ended_.push(voice);
}

void VoiceMixer::mixVoice(Voice& voice, float* accumulator, int frames) {
  for (int i = 0; i < frames; ++i) {
    if (voice.position >= voice.count) {
      if (!voice.looping || voice.count == 0) {
        voice.ended = true;
        return;
      }
      voice.position = 0;
    }
    accumulator[i] += static_cast<float>(voice.samples[voice.position++]) * voice.volume;
    if (voice.fadeLeft > 0) {
      voice.volume = --voice.fadeLeft == 0 ? voice.target : voice.volume + voice.step;
    }
  }
  // A one-shot voice whose data ends exactly with the block ends here, not a block later.
  if (!voice.looping && voice.position >= voice.count) voice.ended = true;
}

void VoiceMixer::mix(qint16* out, int frames) {
  Command command;
  while (commands_.pop(command)) applyCommand(command);
  for (int i = activeCount_ - 1; i >= 0; --i) {
    if (active_[i]->ended) retire(i);
  }

  std::array<float, kBlock> accumulator;
  for (int done = 0; done < frames; done += kBlock) {
    const int block = std::min(kBlock, frames - done);
    std::fill_n(accumulator.begin(), block, 0.0f);
    for (int i = 0; i < activeCount_; ++i) {
      if (!active_[i]->ended) mixVoice(*active_[i], accumulator.data(), block);
    }
    // A caller over the ducked noise bed can add up past full scale.
    for (int i = 0; i < block; ++i) {
      const double limited = softLimitAbove(accumulator[i] / 32768.0) * 32768.0;
      out[done + i] = static_cast<qint16>(std::nearbyint(limited));
    }
  }
  for (int i = activeCount_ - 1; i >= 0; --i) {
    if (active_[i]->ended) retire(i);
  }
}
