/*
 * Builds the screen shown before a mission and fills in the parts that depend on the chosen
 * environment. build_start_panel makes the canvas, the preview camera and the card, leaves three
 * texts empty and hands references to them to a MissionStartPanel on the root. It returns with
 * that panel's starter, counts and environment lists still at their defaults, so they have to be
 * set before start() runs refresh. refresh uses the starter's chosen_environment as one index into
 * the parallel lists of titles, sniper flags and overview points.
 */
#include "scenes/mission1/start_panel.h"

#include "engine/game_object.h"
#include "engine/reflect.h"
#include "engine/render/camera.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/world.h"
#include "frontend/localization.h"
#include "mission/game_starter.h"
#include "scenes/ui_kit.h"

namespace scenes::mission1 {
namespace {

using engine::Color;
using engine::GameObject;
using engine::ui::TextAnchor;

const Color kBackdrop{0.02f, 0.03f, 0.05f, 0.45f};
const Color kCard{0.07f, 0.09f, 0.12f, 0.94f};
const Color kDivider{1, 1, 1, 0.12f};
const Color kTeam{0.36f, 0.55f, 0.9f, 1};
const Color kButtonText{0.09f, 0.07f, 0.05f, 1};

}  // namespace

// A count of 1 takes the singular and others the plural, zero included: (2, 1) gives "2 waves · 1
// hostile". The escaped bytes are the middle dot in UTF-8, and the space after them ends the hex
// escape.
std::string campaign_objective(int waves, int hostiles) {
  return std::to_string(waves) + (waves == 1 ? " wave" : " waves") + " \xC2\xB7 " + std::to_string(hostiles) +
         (hostiles == 1 ? " hostile" : " hostiles");
}

// Works everything out afresh from the fields, so it can be called again after they change. Each
// text and the camera is skipped if its reference is empty.
void MissionStartPanel::refresh() {
  auto& lang = frontend::Localization::instance();
  const game_starter* s = starter.get();
  const int chosen = s ? s->chosen_environment : -1;
  // The titles decide which environments count as known: with three titles, 0 to 2 are, while 3
  // and the -1 for a missing starter are not. The other lists check their own lengths, so a
  // shorter one means no snipers or an unmoved camera.
  const bool known = chosen >= 0 && chosen < static_cast<int>(environment_titles.size());
  const bool snipers_in = known && chosen < static_cast<int>(environment_snipers.size()) &&
                          environment_snipers[static_cast<size_t>(chosen)];
  if (auto* t = environment_text.get()) t->set_text(known ? lang.tr(environment_titles[static_cast<size_t>(chosen)]) : "-");
  // With -1 this wraps to a huge number, so `known` is tested before it is used as an index.
  const auto view = static_cast<size_t>(chosen);
  if (engine::GameObject* cam = preview_camera.get(); cam && known && view < overview_at.size() &&
                                                      view < overview_look_at.size()) {
    cam->transform().set_position(overview_at[view]);
    cam->transform().look_at(overview_look_at[view]);
  }
  // With 12 soldiers and 2 snipers the campaign text counts 14 hostiles where the area lets
  // snipers in and 12 elsewhere.
  if (auto* t = objective_text.get()) {
    if (team_deathmatch)
      t->set_text("First to " + std::to_string(kills_to_win) + " kills");
    else
      t->set_text(campaign_objective(waves, soldiers + (snipers_in ? snipers : 0)));
  }
  if (auto* t = detail_text.get()) {
    if (team_deathmatch)
      t->set_text(lang.tr("You and three squad mates against the red team."));
    else if (snipers_in && snipers > 0)
      t->set_text(lang.tr("Clear every wave. Snipers hold the high ground."));
    else
      t->set_text(lang.tr("Clear every wave to win the level."));
  }
}

void MissionStartPanel::start() { refresh(); }

void MissionStartPanel::reflect(engine::Reflect<MissionStartPanel>& r) {
  r.name("MissionStartPanel");
  r.field("starter", &MissionStartPanel::starter);
  r.field("team_deathmatch", &MissionStartPanel::team_deathmatch);
  r.field("waves", &MissionStartPanel::waves);
  r.field("soldiers", &MissionStartPanel::soldiers);
  r.field("snipers", &MissionStartPanel::snipers);
  r.field("kills_to_win", &MissionStartPanel::kills_to_win);
  r.method("refresh", &MissionStartPanel::refresh);
}

StartPanel build_start_panel(engine::World& w, const StartPanelContent& content, int sort_order, Color sky) {
  const auto& art = ui::Art::get();
  StartPanel out;
  GameObject& root = w.create_object("StartPanel");
  auto& canvas = root.add<engine::ui::Canvas>();
  canvas.sort_order = sort_order;
  out.root = &root;
  GameObject& preview = w.create_object("PreviewCamera", &root);
  auto& camera = preview.add<engine::render::Camera>();
  camera.clear_color = sky;
  camera.field_of_view = 50;
  camera.depth = -1;  // under the player's camera, should both be on
  out.preview_camera = &preview;

  // Dims the frozen scene and keeps taps from reaching the controls under it.
  GameObject& backdrop = ui::node(w, "Backdrop", root, {0.5f, 0.5f}, {0, 0}, {0, 0});
  backdrop.get<engine::ui::RectTransform>()->stretch();
  backdrop.add<engine::ui::Image>().color = kBackdrop;

  GameObject& card = ui::node(w, "Card", root, {0.5f, 0.5f}, {0, 10}, {780, 560});
  ui::panel_image(card, art.rounded, kCard, 16);
  GameObject& stripe = ui::node(w, "Stripe", card, {0.5f, 1}, {0, -4}, {780, 8}, {0.5f, 1});
  ui::panel_image(stripe, art.pill, content.team_deathmatch ? kTeam : ui::kAccent, 4).raycast_target = false;

  ui::label(w, "MissionTitle", card, {0.5f, 1}, {0, -62}, {720, 56}, content.mission_title, 44,
            TextAnchor::MiddleCenter, ui::kText, true);
  // "LEVEL 12" and the mode's tag side by side, centred together.
  const float level_width = 200, gap = 18, tag_width = content.team_deathmatch ? 300.0f : 200.0f;
  // Half the row's width, negated, is its left edge. Campaign: 200 + 18 + 200 = 418, so left is
  // -209, the level text is centred at -109 and the tag at 109. In team deathmatch the row is 518
  // wide, left is -259 and the centres are -159 and 109.
  const float left = -(level_width + gap + tag_width) * 0.5f;
  ui::label(w, "LevelText", card, {0.5f, 1}, {left + level_width * 0.5f, -122}, {level_width, 44},
            "LEVEL " + std::to_string(content.level), 32, TextAnchor::MiddleRight, ui::kAccent, true)
      .wrap = false;
  GameObject& mode = ui::node(w, "ModeTag", card, {0.5f, 1}, {left + level_width + gap + tag_width * 0.5f, -122},
                              {tag_width, 44});
  ui::panel_image(mode, art.pill, content.team_deathmatch ? kTeam : Color(1, 1, 1, 0.12f), 16).raycast_target = false;
  ui::label(w, "ModeText", mode, {0.5f, 0.5f}, {0, 0}, {tag_width, 40},
            content.team_deathmatch ? "TEAM DEATHMATCH" : "CAMPAIGN", 22, TextAnchor::MiddleCenter, ui::kText, true);

  GameObject& divider = ui::node(w, "Divider", card, {0.5f, 1}, {0, -168}, {700, 2});
  divider.add<engine::ui::Image>().color = kDivider;

  // Two columns: what to do, and where.
  ui::label(w, "ObjectiveCaption", card, {0.5f, 1}, {-185, -202}, {350, 26}, "OBJECTIVE", 17, TextAnchor::MiddleLeft,
            ui::kMuted, true);
  // The columns reach the same distance from the card's middle: this one spans -360 to -10, the
  // area column 50 to 360. The text stays empty until refresh.
  auto& objective = ui::label(w, "ObjectiveText", card, {0.5f, 1}, {-185, -240}, {350, 44}, "", 28,
                              TextAnchor::MiddleLeft, ui::kText, true);
  objective.wrap = false;
  ui::label(w, "AreaCaption", card, {0.5f, 1}, {205, -202}, {310, 26}, "AREA", 17, TextAnchor::MiddleLeft, ui::kMuted,
            true);
  auto& area = ui::label(w, "EnvironmentText", card, {0.5f, 1}, {205, -240}, {310, 44}, "", 28, TextAnchor::MiddleLeft,
                         ui::kText, true);
  area.wrap = false;
  auto& detail = ui::label(w, "DetailText", card, {0.5f, 1}, {0, -300}, {700, 30}, "", 20, TextAnchor::MiddleCenter,
                           ui::kMuted);

  GameObject& button = ui::node(w, "StartButton", card, {0.5f, 0}, {0, 112}, {380, 104});
  auto& face = ui::panel_image(button, art.pill, ui::kAccent, 16);
  auto& start = button.add<engine::ui::Button>();
  start.target_graphic = face;
  ui::label(w, "Label", button, {0.5f, 0.5f}, {0, 0}, {360, 80}, "START", 46, TextAnchor::MiddleCenter, kButtonText,
            true);
  ui::label(w, "Hint", card, {0.5f, 0}, {0, 36}, {700, 26}, "The mission waits until you are ready.", 17,
            TextAnchor::MiddleCenter, ui::kMuted);
  out.start_button = &start;

  // Added once the texts exist, as it refers to them. Left as it is here, refresh would show "-"
  // for the area and "0 waves · 0 hostiles" in a campaign.
  auto& panel = root.add<MissionStartPanel>();
  panel.objective_text = objective;
  panel.detail_text = detail;
  panel.environment_text = area;
  panel.team_deathmatch = content.team_deathmatch;
  panel.preview_camera = preview;
  out.panel = &panel;
  return out;
}

}  // namespace scenes::mission1
