#pragma once
// Whether a house interstitial is on screen. The house ads publish it as the shared flag
// "Custom_Interstitial.custom_ins_started"; it is read by name so interface motion does not
// depend on the ad layer. While no such flag is registered, none is showing.
namespace uimotion {

bool house_interstitial_showing();

}  // namespace uimotion
