#pragma once
// Connects the player avatar's damage hooks to the HUD (docs/hud.md): each hit shows the
// blood overlay (the status feed tells the controller the health); the loadout panel
// decides whether a hit counts; a head shot pops the head-shot picture. The death and
// first-scope hooks stay with connect_player_hooks (mission/mission_hooks.h), which this
// leaves as it is. Any target may be null; hooks hold handles and check them at the call.
namespace fps {
class PlayerAvatar;
}
class InGameGUI;
class PainFade;
class LodoutHandler;

void connect_hud_hooks(fps::PlayerAvatar& avatar, InGameGUI* gui, PainFade* pain, LodoutHandler* loadout);
