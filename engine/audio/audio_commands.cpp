/*
 * Registers the single `audio` command, whose first argument picks the action. Backend and voices
 * ask the AudioSystem directly, while count, log and clear work on the null output's record. A
 * handler returns true when done and false after printing an error, and a wrong word or argument
 * count falls through to the usage line.
 */
#include "engine/audio/audio_commands.h"

#include <charconv>
#include <ostream>

#include "engine/audio/audio_system.h"
#include "engine/audio/null_audio_backend.h"
#include "engine/console/console.h"
#include "engine/world.h"

namespace engine::audio {
namespace {

// Strips one pair of quotes, and only when both ends have one. The size test keeps a lone quote
// from being taken as both ends.
std::string unquoted(const std::string& word) {
  if (word.size() >= 2 && word.front() == '"' && word.back() == '"') return word.substr(1, word.size() - 2);
  return word;
}

// Prints the error itself, so callers only need to return false on null.
NullAudioBackend* record_of(console::CommandContext& c) {
  NullAudioBackend* record = c.world.service<AudioSystem>().null_backend();
  if (!record) console::Console::print_error(c.out, "the audio record needs the null audio output");
  return record;
}

void print(std::ostream& out, const AudioRecord& r) {
  // The dash holds the clip's column when an entry has none, so the later fields keep their
  // places.
  out << format_float(static_cast<float>(r.time)) << ' ' << kind_name(r.kind) << ' '
      << (r.clip ? std::string(r.clip_name()) : std::string("-"));
  if (r.kind == AudioRecord::Kind::Play || r.kind == AudioRecord::Kind::OneShot)
    out << " volume=" << format_float(r.volume) << " scale=" << format_float(r.volume_scale)
        << " pitch=" << format_float(r.pitch);
  out << ' ' << object_path(r.object.get());
  if (r.muted) out << " muted";
  if (r.loop) out << " loop";
  out << '\n';
}

}  // namespace

void add_audio_commands(console::Console& console) {
  console.add_command(
      "audio", "audio backend | audio voices | audio count CLIP | audio log [N] | audio clear",
      [](console::CommandContext& c) {
        const std::string sub = c.args.empty() ? "" : c.args[0];
        AudioSystem& audio = c.world.service<AudioSystem>();
        if (sub == "backend" && c.args.size() == 1) {
          c.out << audio.backend_name() << '\n';
          return true;
        }
        if (sub == "voices" && c.args.size() == 1) {
          c.out << audio.active_voices() << '\n';
          return true;
        }
        if (sub == "count" && c.args.size() == 2) {
          NullAudioBackend* r = record_of(c);
          if (!r) return false;
          c.out << r->plays_of(unquoted(c.args[1])) << '\n';
          return true;
        }
        if (sub == "log" && c.args.size() <= 2) {
          NullAudioBackend* r = record_of(c);
          if (!r) return false;
          size_t n = r->size();
          if (c.args.size() == 2) {
            const std::string& a = c.args[1];
            size_t parsed = 0;
            auto [end, ec] = std::from_chars(a.data(), a.data() + a.size(), parsed);
            // The whole word must be consumed: "12x" stops at the x, and "-1" fails because the
            // target is unsigned.
            if (ec != std::errc() || end != a.data() + a.size()) {
              console::Console::print_error(c.out, "audio log: N must be a whole number");
              return false;
            }
            // Capping N at the record size keeps the subtraction below from wrapping.
            n = std::min(n, parsed);
          }
          // Entries are visited oldest first, so the last N are reached by skipping the rest: with
          // 10 entries and N = 3, 7 are passed over and 3 printed.
          size_t skip = r->size() - n;
          r->for_each([&](const AudioRecord& e) {
            if (skip > 0) {
              --skip;
              return;
            }
            print(c.out, e);
          });
          return true;
        }
        if (sub == "clear" && c.args.size() == 1) {
          if (NullAudioBackend* r = record_of(c)) {
            r->clear();
            return true;
          }
          return false;
        }
        console::Console::print_error(
            c.out, "usage: audio backend | audio voices | audio count CLIP | audio log [N] | audio clear");
        return false;
      });
}

}  // namespace engine::audio
