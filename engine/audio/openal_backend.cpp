/*
 * Plays voices through OpenAL sources, one per live voice. Once device and context are open, a
 * call finds the slot of a voice id, makes this backend's context current and acts on the slot's
 * source. Starting a voice takes a buffer, uploaded once per clip and shared by its voices, and a
 * source from a pool that grows up to a fixed limit; stopping returns the source. A voice that got
 * no buffer or source leaves its slot off, and later updates or stops for that id do nothing.
 */
#include "engine/audio/openal_backend.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <unordered_map>
#include <vector>

#include "engine/audio/audio_system.h"
#include "engine/log.h"

namespace engine::audio {
namespace {

// The sound libraries under OpenAL (ALSA among them) write their own diagnostics to
// standard error while a device is probed: a dozen lines on a machine without a sound
// card. They are held back while the device opens; the game says what happened in one line.
class QuietStderr {
 public:
  QuietStderr() {
    // Flushed before the switch so that text already buffered still reaches the real stream. The
    // switch is made on the descriptor, so it silences the whole process while the object lives;
    // keep its scope short.
    std::fflush(stderr);
    saved_ = dup(STDERR_FILENO);
    const int null = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
    if (saved_ >= 0 && null >= 0) dup2(null, STDERR_FILENO);
    if (null >= 0) close(null);
  }
  ~QuietStderr() {
    std::fflush(stderr);
    if (saved_ >= 0) {
      dup2(saved_, STDERR_FILENO);
      close(saved_);
    }
  }
  QuietStderr(const QuietStderr&) = delete;
  QuietStderr& operator=(const QuietStderr&) = delete;

 private:
  int saved_ = -1;
};

}  // namespace

// Has no destructor to release the OpenAL handles: until open() hands it to a backend, each
// failure path there must destroy the context and close the device itself.
struct OpenAlBackend::Impl {
  ALCdevice* device = nullptr;
  ALCcontext* context = nullptr;
  std::string device_name;

  struct Slot {
    bool on = false;
    ALuint source = 0;
  };
  std::vector<Slot> slots;  // by voice id
  std::vector<ALuint> free_sources;
  std::vector<ALuint> all_sources;

  struct Buffer {
    // Weak, so the cache does not keep a clip alive; sweep() looks for entries whose clip is gone.
    std::weak_ptr<const AudioClip> clip;
    ALuint buffer = 0;
  };
  std::unordered_map<uint64_t, Buffer> buffers;  // by clip id

  // OpenAL calls act on the current context, which is shared by the process, so another backend
  // may have changed it since the last call.
  void bind() const {
    if (alcGetCurrentContext() != context) alcMakeContextCurrent(context);
  }

  Slot* slot(VoiceId id) { return id < slots.size() && slots[id].on ? &slots[id] : nullptr; }

  // A negative gain is an error to OpenAL, so it is raised to 0. Straight ahead, (0, 0, 1), is
  // passed on as (0, 0, -1).
  void apply(ALuint src, const VoiceParams& p) const {
    alSourcef(src, AL_GAIN, std::max(p.gain, 0.0f));
    alSourcef(src, AL_PITCH, std::clamp(p.pitch, 0.01f, 8.0f));
    // Our space is left-handed with z forward; OpenAL looks down -z.
    alSource3f(src, AL_POSITION, p.direction.x, p.direction.y, -p.direction.z);
  }

  // Frees the buffers of clips nobody holds any more; none of them is attached to a source.
  void sweep() {
    for (auto it = buffers.begin(); it != buffers.end();) {
      if (it->second.clip.expired()) {
        alDeleteBuffers(1, &it->second.buffer);
        it = buffers.erase(it);
      } else {
        ++it;
      }
    }
  }

  // A clip already uploaded is served without asking for its samples. Sweeping happens just before
  // a new upload, so buffers of dead clips can stay until then. A failure returns 0 and caches
  // nothing, so the next start tries again.
  ALuint buffer_for(const ClipPtr& clip) {
    if (auto it = buffers.find(clip->id()); it != buffers.end()) return it->second.buffer;
    sweep();
    // Clears an error left by an earlier call, which would otherwise be blamed on this upload.
    alGetError();
    ALuint b = 0;
    alGenBuffers(1, &b);
    const ALenum format = clip->channels() == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16;
    alBufferData(b, format, clip->samples().data(), static_cast<ALsizei>(clip->samples().size() * sizeof(int16_t)),
                 clip->sample_rate());
    if (ALenum err = alGetError(); err != AL_NO_ERROR) {
      log_error("audio: OpenAL could not take clip '", clip->name(), "' (error 0x", std::hex, err, ")");
      alDeleteBuffers(1, &b);
      return 0;
    }
    buffers.emplace(clip->id(), Buffer{clip, b});
    return b;
  }

  ALuint take_source() {
    if (!free_sources.empty()) {
      ALuint s = free_sources.back();
      free_sources.pop_back();
      return s;
    }
    if (all_sources.size() >= kMaxSources) return 0;
    alGetError();
    ALuint s = 0;
    alGenSources(1, &s);
    if (alGetError() != AL_NO_ERROR) return 0;
    all_sources.push_back(s);
    // Room for every source is reserved here, so handing one back in stop() does not have to
    // allocate.
    free_sources.reserve(all_sources.size());
    return s;
  }
};

std::unique_ptr<OpenAlBackend> OpenAlBackend::open(std::string& error, bool accept_silent_device) {
  auto impl = std::make_unique<Impl>();
  {
    QuietStderr quiet;
    impl->device = alcOpenDevice(nullptr);
  }
  if (!impl->device) {
    error = "no audio device could be opened";
    return nullptr;
  }
  // The full name tells OpenAL Soft's drivers apart; the plain specifier of the default
  // device is just "OpenAL Soft".
  const ALCenum which =
      alcIsExtensionPresent(impl->device, "ALC_ENUMERATE_ALL_EXT") ? ALC_ALL_DEVICES_SPECIFIER : ALC_DEVICE_SPECIFIER;
  if (const ALCchar* n = alcGetString(impl->device, which)) impl->device_name = n;
  if (!accept_silent_device && impl->device_name == "No Output") {
    alcCloseDevice(impl->device);
    error = "only OpenAL's silent output is available";
    return nullptr;
  }
  {
    QuietStderr quiet;
    impl->context = alcCreateContext(impl->device, nullptr);
  }
  if (!impl->context || !alcMakeContextCurrent(impl->context)) {
    if (impl->context) alcDestroyContext(impl->context);
    alcCloseDevice(impl->device);
    error = "could not create an OpenAL context on '" + impl->device_name + "'";
    return nullptr;
  }
  // With no distance model and no Doppler, a source's position affects just its panning; gain and
  // pitch arrive already worked out in the voice's parameters.
  alDistanceModel(AL_NONE);
  alDopplerFactor(0.0f);
  impl->slots.reserve(64);
  impl->all_sources.reserve(kMaxSources);
  impl->free_sources.reserve(kMaxSources);
  log_info("audio: OpenAL output on '", impl->device_name, "'");
  return std::unique_ptr<OpenAlBackend>(new OpenAlBackend(std::move(impl)));
}

OpenAlBackend::OpenAlBackend(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}

OpenAlBackend::~OpenAlBackend() {
  impl_->bind();
  // The order matters: a buffer attached to a source cannot be deleted, so sources are stopped,
  // detached and deleted before the buffers, and the context is released before it is destroyed.
  for (ALuint s : impl_->all_sources) {
    alSourceStop(s);
    alSourcei(s, AL_BUFFER, 0);
  }
  if (!impl_->all_sources.empty())
    alDeleteSources(static_cast<ALsizei>(impl_->all_sources.size()), impl_->all_sources.data());
  for (auto& [id, b] : impl_->buffers) alDeleteBuffers(1, &b.buffer);
  alcMakeContextCurrent(nullptr);
  alcDestroyContext(impl_->context);
  alcCloseDevice(impl_->device);
}

const std::string& OpenAlBackend::device_name() const { return impl_->device_name; }

void OpenAlBackend::start(VoiceId id, const VoiceStart& s) {
  impl_->bind();
  if (id >= impl_->slots.size()) impl_->slots.resize(id + 1);
  // A voice still in this slot gives its source back first, or that source would be lost to the
  // pool.
  if (impl_->slots[id].on) stop(id);
  const ALuint buffer = impl_->buffer_for(s.clip);
  if (!buffer) return;
  const ALuint src = impl_->take_source();
  if (!src) {
    log_debug("audio: no free OpenAL source; '", s.clip->name(), "' is not heard");
    return;
  }
  alSourcei(src, AL_BUFFER, static_cast<ALint>(buffer));
  alSourcei(src, AL_LOOPING, s.loop ? AL_TRUE : AL_FALSE);
  alSourcei(src, AL_SOURCE_RELATIVE, AL_TRUE);
  alSourcef(src, AL_MAX_GAIN, 16.0f);  // one-shot volume scales go above 1
  impl_->apply(src, s.params);
  if (s.offset > 0.0f) alSourcef(src, AL_SEC_OFFSET, s.offset);
  alSourcePlay(src);
  impl_->slots[id] = {true, src};
}

void OpenAlBackend::update(VoiceId id, const VoiceParams& params) {
  if (Impl::Slot* sl = impl_->slot(id)) {
    impl_->bind();
    impl_->apply(sl->source, params);
  }
}

void OpenAlBackend::stop(VoiceId id) {
  Impl::Slot* sl = impl_->slot(id);
  if (!sl) return;
  impl_->bind();
  alSourceStop(sl->source);
  // Detaching lets a later sweep delete the buffer once its clip is gone.
  alSourcei(sl->source, AL_BUFFER, 0);
  impl_->free_sources.push_back(sl->source);
  *sl = {};
}

void OpenAlBackend::set_voice_paused(VoiceId id, bool paused) {
  Impl::Slot* sl = impl_->slot(id);
  if (!sl) return;
  impl_->bind();
  ALint state = 0;
  alGetSourcei(sl->source, AL_SOURCE_STATE, &state);
  // The state is checked because playing a source that is already playing restarts it, and playing
  // one that has run to its end would sound it again.
  if (paused && state == AL_PLAYING) alSourcePause(sl->source);
  if (!paused && state == AL_PAUSED) alSourcePlay(sl->source);
}

void OpenAlBackend::set_voice_loop(VoiceId id, bool loop) {
  if (Impl::Slot* sl = impl_->slot(id)) {
    impl_->bind();
    alSourcei(sl->source, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
  }
}

void OpenAlBackend::set_listener_gain(float gain) {
  impl_->bind();
  alListenerf(AL_GAIN, std::max(gain, 0.0f));
}

bool OpenAlBackend::rendering() const {
  impl_->bind();
  for (const Impl::Slot& sl : impl_->slots) {
    if (!sl.on) continue;
    ALint state = 0;
    alGetSourcei(sl.source, AL_SOURCE_STATE, &state);
    if (state == AL_PLAYING) return true;
  }
  return false;
}

size_t OpenAlBackend::buffer_count() const { return impl_->buffers.size(); }

std::unique_ptr<AudioBackend> make_openal_backend(std::string& error, bool accept_silent_device) {
  return OpenAlBackend::open(error, accept_silent_device);
}

}  // namespace engine::audio
