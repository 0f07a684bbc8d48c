/*
 * Writes the first-run defaults before loading audio and language, so that both loads find a
 * profile already seeded.
 */
#include "frontend/start_up.h"

#include "engine/prefs/profile_store.h"
#include "frontend/audio_rule.h"
#include "frontend/localization.h"

namespace frontend {

void start_up(engine::prefs::ProfileStore& store, const keys::BootSeed& seed) {
  keys::write_first_run_defaults(store, seed);
  load_audio_settings();
  Localization::instance().use_stored_language();
}

}  // namespace frontend
