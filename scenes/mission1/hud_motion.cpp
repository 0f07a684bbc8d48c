/*
 * Adds motion components to panels and notices that the builders have already made, finding them
 * by object name. give_hud_motion gives cards a slide and backdrops a fade, and links reward
 * elements so that one pop reveals the next. A name that is not found is skipped, so a renamed
 * object loses its motion without an error. It must run after the builders, because the fade reads
 * the backdrop's opacity and the chains need their elements in place.
 */
#include "scenes/mission1/hud_motion.h"

#include <string>

#include "engine/anim/anim_curve.h"
#include "engine/game_object.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/world.h"
#include "hud/in_game_gui.h"
#include "mission/dummy.h"
#include "scenes/ui_kit.h"
#include "uimotion/curve_fadeout_image.h"
#include "uimotion/curve_move.h"
#include "uimotion/diable_after.h"
#include "uimotion/popup_scaling.h"

namespace scenes::mission1 {
namespace {

using engine::GameObject;
using engine::anim::AnimationCurve;

// Quick at first, settling gently: the card arrives rather than stops.
AnimationCurve slide_curve() { return AnimationCurve({{0, 0, 0, 2.2f}, {1, 1, 0, 0}}); }
// A little past full size two thirds of the way, then back: a pop, not a zoom.
AnimationCurve pop_curve() { return AnimationCurve({{0, 0, 0, 3}, {0.65f, 1.12f, 0, 0}, {1, 1, 0, 0}}); }

constexpr float kNoticeSeconds = 1.2f;

// Rewards pop in turn: each one reveals the next when it has grown. The first one hides
// the rest whenever it is shown, so a panel shown again plays the whole row again.
void chain_pops(GameObject& card, std::initializer_list<const char*> names) {
  GameObject* first = nullptr;
  popup_scaling* previous = nullptr;
  for (const char* name : names) {
    GameObject* o = card.find(name);
    // A missing element drops out of the row and its neighbours are linked to each other. If the
    // first name is missing, the next one found takes over as the head of the chain.
    if (!o) continue;
    add_pop(*o, 0.2f, 4.0f);
    if (previous) {
      previous->next_obj.emplace_back(*o);
      // The head collects one Dummy for each later element: StarLeft carries two, for StarMiddle
      // and StarRight.
      first->add<Dummy>().Obj = engine::ObjectRef(*o);
      o->set_active(false);  // until the one before it has popped
    } else {
      first = o;
    }
    previous = o->get<popup_scaling>();
  }
}

void entrance(GameObject* screen, const char* card_name) {
  if (!screen) return;
  if (GameObject* card = screen->find(card_name)) add_panel_entrance(*screen, *card);
}

}  // namespace

void add_panel_entrance(GameObject& screen, GameObject& card) {
  if (auto* backdrop = screen.get<engine::ui::Image>()) {
    auto& fade = screen.add<curve_fadeout_image>();
    fade.initial_offset = 0;
    // The end value is read here, so the backdrop must already have its colour: the panels' alpha
    // of 0.62 gives a fade from 0 to 0.62.
    fade.final_offset = backdrop->color.a;
    fade.speed = 3;
  }
  auto& slide = card.add<curveMove>();
  slide.curve = slide_curve();
  slide.speed = 2.5f;
}

void add_pop(GameObject& element, float from, float speed) {
  auto& pop = element.add<popup_scaling>();
  pop.curve = pop_curve();
  pop.initial_scale_factor = from;
  pop.final_scale_factor = 1;
  pop.speed = speed;
}

void give_hud_motion(engine::World& world, GameObject& panels_canvas, GameObject* start_root,
                     GameObject& gameplay_canvas, InGameGUI& gui) {
  engine::World::Batch batch(world);
  for (const char* name : {"PausePanel", "LevelFailPanel", "StorePanel", "WantToRate", "RateUsPanel", "ShareUsPanel",
                           "ShareAddedCoins", "DoubledPanel", "RewardPanel", "NotEnoughPanel"})
    entrance(panels_canvas.find_child(name), "Card");
  if (GameObject* success = panels_canvas.find_child("LevelSuccessPanel")) {
    // build_success makes just one of these two cards, chosen by the mode. The call for the other
    // finds nothing, so the shared backdrop gets a single fade.
    entrance(success, "CampaignResult");
    entrance(success, "TdmSuccessPanel");
    if (GameObject* result = success->find("CampaignResult")) {
      // Stars and counters are separate chains, so the counters do not wait for the last star.
      chain_pops(*result, {"StarLeft", "StarMiddle", "StarRight"});
      chain_pops(*result, {"CoinsEarned", "EnemiesKilled"});
    }
    if (GameObject* team = success->find("TdmSuccessPanel")) {
      chain_pops(*team, {"CharShowPanel/Member0", "CharShowPanel/Member1", "CharShowPanel/Member2",
                         "CharShowPanel/Member3"});
      chain_pops(*team, {"VictoryPanelAfterCharShow/CoinsEarned"});
    }
  }
  if (GameObject* fail = panels_canvas.find_child("LevelFailPanel"))
    if (GameObject* card = fail->find("Card")) chain_pops(*card, {"Skull", "EnemiesKilled"});
  if (start_root) {
    GameObject* card = start_root->find("Card");
    if (card) card->add<curveMove>().curve = slide_curve();
  }

  if (engine::ui::Image* head = gui.HeadShotImage.get()) add_pop(head->game_object(), 0.3f, 3.5f);

  // "+1" beside the kill counter, for a moment after each kill.
  if (GameObject* counts = gameplay_canvas.find("CountsPanel")) {
    GameObject& notice = ui::node(world, "KillNotice", *counts, {1, 0.5f}, {44, 0}, {76, 48});
    ui::panel_image(notice, ui::Art::get().pill, ui::kAccent, 16).raycast_target = false;
    ui::label(world, "Text", notice, {0.5f, 0.5f}, {0, 0}, {72, 44}, "+1", 28, engine::ui::TextAnchor::MiddleCenter,
              engine::Color(0.09f, 0.07f, 0.05f, 1), true)
        .wrap = false;
    add_pop(notice, 0.2f, 4.0f);
    notice.add<diable_after>().disable_after = kNoticeSeconds;
    notice.set_active(false);
    gui.KillNotice = notice;
  }
}

}  // namespace scenes::mission1
