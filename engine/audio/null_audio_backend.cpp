/*
 * Stands in for a sound device by keeping two things: a table of live voices with their latest
 * parameters, and a ring of records. start writes to both, update and stop touch only the table,
 * and source_event only the ring. A voice that simply runs out therefore leaves no Stop record.
 * The queries walk the ring through at(), where index 0 is the oldest entry.
 */
#include "engine/audio/null_audio_backend.h"

#include <algorithm>

namespace engine::audio {

std::string_view AudioRecord::clip_name() const {
  return clip ? std::string_view(clip->name()) : std::string_view();
}

const char* kind_name(AudioRecord::Kind kind) {
  switch (kind) {
    case AudioRecord::Kind::Play: return "play";
    case AudioRecord::Kind::OneShot: return "one_shot";
    case AudioRecord::Kind::Stop: return "stop";
    case AudioRecord::Kind::Pause: return "pause";
    case AudioRecord::Kind::Resume: return "resume";
    case AudioRecord::Kind::Mute: return "mute";
    case AudioRecord::Kind::Unmute: return "unmute";
  }
  return "?";
}

// The ring index is taken modulo the size, so a capacity of 0 is raised to 1.
NullAudioBackend::NullAudioBackend(size_t capacity) : ring_(std::max<size_t>(capacity, 1)) {
  live_.reserve(64);
}

// head_ is the oldest entry and moves only once the ring is full. With capacity 3 holding A, B, C,
// a new D overwrites A and head_ becomes 1, so the order reads B, C, D.
void NullAudioBackend::push(AudioRecord&& r) {
  ++total_;
  if (count_ < ring_.size()) {
    ring_[(head_ + count_) % ring_.size()] = std::move(r);
    ++count_;
  } else {
    ring_[head_] = std::move(r);
    head_ = (head_ + 1) % ring_.size();
  }
}

void NullAudioBackend::start(VoiceId id, const VoiceStart& s) {
  if (id >= live_.size()) live_.resize(id + 1);
  // Starting an id that is still on replaces its parameters without counting it twice.
  if (!live_[id].on) ++live_count_;
  live_[id] = {true, s.params};
  AudioRecord r;
  r.kind = s.one_shot ? AudioRecord::Kind::OneShot : AudioRecord::Kind::Play;
  r.clip = s.clip;
  r.volume = s.volume;
  r.volume_scale = s.volume_scale;
  r.pitch = s.requested_pitch;
  r.muted = s.muted;
  r.loop = s.loop;
  r.time = s.game_time;
  r.object = s.object;
  r.source = s.source;
  push(std::move(r));
}

void NullAudioBackend::update(VoiceId id, const VoiceParams& params) {
  if (id < live_.size() && live_[id].on) live_[id].params = params;
}

void NullAudioBackend::stop(VoiceId id) {
  if (id < live_.size() && live_[id].on) {
    live_[id].on = false;
    --live_count_;
  }
}

// Pauses by a source reach the record through source_event; a paused voice still counts as live.
void NullAudioBackend::set_voice_paused(VoiceId, bool) {}

void NullAudioBackend::source_event(SourceEvent event, const BehaviourRef& source, const ObjectRef& object,
                                    double game_time) {
  AudioRecord r;
  switch (event) {
    case SourceEvent::Stop: r.kind = AudioRecord::Kind::Stop; break;
    case SourceEvent::Pause: r.kind = AudioRecord::Kind::Pause; break;
    case SourceEvent::Resume: r.kind = AudioRecord::Kind::Resume; break;
    case SourceEvent::Mute: r.kind = AudioRecord::Kind::Mute; break;
    case SourceEvent::Unmute: r.kind = AudioRecord::Kind::Unmute; break;
  }
  r.time = game_time;
  r.object = object;
  r.source = source;
  push(std::move(r));
}

std::vector<AudioRecord> NullAudioBackend::records() const {
  std::vector<AudioRecord> out;
  out.reserve(count_);
  for (size_t i = 0; i < count_; ++i) out.push_back(at(i));
  return out;
}

// Overwriting the used entries releases the clips they hold. total_ and the live voices are left
// alone.
void NullAudioBackend::clear() {
  for (size_t i = 0; i < count_; ++i) ring_[(head_ + i) % ring_.size()] = AudioRecord{};
  head_ = 0;
  count_ = 0;
}

// An empty name matches each record of the kind, with or without a clip.
size_t NullAudioBackend::count(AudioRecord::Kind kind, std::string_view clip) const {
  size_t n = 0;
  for (size_t i = 0; i < count_; ++i) {
    const AudioRecord& r = at(i);
    n += r.kind == kind && (clip.empty() || r.clip_name() == clip);
  }
  return n;
}

size_t NullAudioBackend::plays_of(std::string_view clip) const {
  return count(AudioRecord::Kind::Play, clip) + count(AudioRecord::Kind::OneShot, clip);
}

// Searches from the newest entry back. The pointer leads into the ring, so later records or
// clear() can overwrite what it shows.
const AudioRecord* NullAudioBackend::last(AudioRecord::Kind kind) const {
  for (size_t i = count_; i-- > 0;)
    if (at(i).kind == kind) return &at(i);
  return nullptr;
}

void NullAudioBackend::for_each(const std::function<void(const AudioRecord&)>& fn) const {
  for (size_t i = 0; i < count_; ++i) fn(at(i));
}

// Null once the voice has stopped. The pointer may dangle after a start with a higher id, which
// can move the table.
const VoiceParams* NullAudioBackend::voice_params(VoiceId id) const {
  return id < live_.size() && live_[id].on ? &live_[id].params : nullptr;
}

}  // namespace engine::audio
