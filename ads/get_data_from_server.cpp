/*
 * Downloads the house-ad content in coroutines and keeps it in slot arrays that other ad code
 * reads. awake settles the base address and starts the campaign list; once the list is stored, it
 * starts the icon sheet and one interstitial picture. Each sequence checks can_request, holds its
 * own in-flight flag while it runs and stores results only after its checks pass, so a failure
 * leaves earlier content as it was. Slots count from 1, and index 0 of the arrays is left unused.
 */
#include "ads/get_data_from_server.h"

#include "ads/ad_layer_data.h"
#include "ads/campaign_list.h"
#include "ads/links.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/net/image_decode.h"
#include "engine/net/reachability.h"
#include "engine/net/sprite_sheet.h"
#include "engine/net/url.h"
#include "engine/net/web_client.h"
#include "engine/world.h"

int Get_Data_From_Server::inst_counter = 0;

namespace {

// Clears an in-flight flag when the sequence ends, however it ends (its owner's object
// may go away mid-download).
class InFlight {
 public:
  // Sets the flag at once, before the sequence first suspends, so a second call made during the
  // download sees it and returns.
  InFlight(Get_Data_From_Server& owner, bool Get_Data_From_Server::*flag) : owner_(owner), flag_(flag) {
    owner.*flag = true;
  }
  ~InFlight() {
    // The owner is looked up through its handle because it may be gone by the time the coroutine's
    // locals are destroyed.
    if (Get_Data_From_Server* o = owner_.get()) o->*flag_ = false;
  }
  // A copy would clear the flag from its own destructor while the download was still running.
  InFlight(const InFlight&) = delete;
  InFlight& operator=(const InFlight&) = delete;

 private:
  engine::Ref<Get_Data_From_Server> owner_;
  bool Get_Data_From_Server::*flag_;
};

// Detects a web page delivered in place of the list, such as an error page sent with a success
// status. Only the first character after blanks counts; empty or blank text is not markup.
bool looks_like_markup(const std::string& text) {
  const size_t first = text.find_first_not_of(" \t\r\n");
  return first != std::string::npos && text[first] == '<';
}

}  // namespace

void Get_Data_From_Server::awake() {
  const ads::AdLayerData& data = ads::AdLayerData::get();
  my_package_id = data.package_id;
  game_object().set_tag(kTag);
  // An index outside the account table leaves the name and address as they were; with an empty
  // address can_request then refuses every download.
  if (account_is >= 0 && static_cast<size_t>(account_is) < data.accounts.size()) {
    account_name_is = data.accounts[static_cast<size_t>(account_is)].code;
    MyWebLink = data.accounts[static_cast<size_t>(account_is)].base;
  }
  // Applied after the account so that the override wins. Only the address changes: account_name_is
  // still comes from the account.
  if (content_url_override) MyWebLink = *content_url_override;
  if (!game_object().parent()) world().dont_destroy_on_load(game_object());
  // Must follow the address setup, because the sequence checks and uses MyWebLink.
  start_routine(DownloadNativeGameID(), "DownloadNativeGameID");
}

void Get_Data_From_Server::on_disable() { stop_all_routines(); }
void Get_Data_From_Server::on_destroy() { stop_all_routines(); }

bool Get_Data_From_Server::can_request() const {
  if (MyWebLink.empty()) {
    engine::log_debug("ad content: no campaign base address; nothing requested");
    return false;
  }
  // Without a reachability monitor in the world, the network is taken as reachable and the request
  // goes ahead.
  if (auto* monitor = world().find_service<engine::net::ReachabilityMonitor>(); monitor && !monitor->reachable()) {
    engine::log_debug("ad content: not reachable; nothing requested");
    return false;
  }
  return true;
}

engine::Routine Get_Data_From_Server::DownloadNativeGameID() {
  if (list_in_flight_ || !can_request()) co_return;
  InFlight guard(*this, &Get_Data_From_Server::list_in_flight_);
  engine::net::RequestOptions options;
  options.max_bytes = ads::kCampaignListCap;
  options.timeout_seconds = 15.0f;
  // The package id is encoded as one path segment, so any special characters in it cannot change
  // the shape of the address.
  const std::string url =
      engine::net::join_url(MyWebLink, engine::net::encode_path_segment(my_package_id) + "/compaign.html");
  auto request = world().service<engine::net::WebClient>().get_text(url, options);
  ++requests_sent_;
  co_await engine::wait_for(request);
  if (!request->succeeded()) {
    engine::log_debug("ad content: campaign list not got: ", request->error());
    co_return;
  }
  if (looks_like_markup(request->text())) {
    engine::log_debug("ad content: the campaign list is a markup page; local content kept");
    co_return;
  }
  const ads::CampaignList list = ads::parse_campaign_list(request->text());
  // Set once a list has been received and parsed, whether or not it held any entries.
  LinksGot = true;
  for (size_t k = 1; k <= 16; ++k) {
    // An empty id leaves the slot's earlier name and link in place, so a shorter list does not
    // erase them.
    if (list.ids[k].empty()) continue;
    native_names[k] = list.names[k];
    native_links[k] = links::store_page(list.ids[k]);
  }
  for (size_t i = 1; i <= 5; ++i) {
    // The order is reversed: slot 1 takes inst_ids[5] and slot 5 takes inst_ids[1].
    // DownloadInstImage relies on this when it pairs a picture with its link.
    const std::string& id = list.inst_ids[6 - i];  // slot i is the i-th entry from the end
    if (id.empty()) continue;
    inst_links[i] = top_new_games_links[i] = links::store_page(id);
  }
  engine::log_info("ad content: campaign list got, ", list.entries, " entries");
  // Started only now because DownloadInstImage copies its link out of inst_links, which must be
  // filled first.
  start_routine(CallToDownloadNativeIcons(), "CallToDownloadNativeIcons");
  start_routine(DownloadInstImage(), "DownloadInstImage");
}

engine::Routine Get_Data_From_Server::CallToDownloadNativeIcons() {
  // Once a sheet has been accepted, NativeIconGot blocks further requests; a failed attempt leaves
  // it false, so a later call can try again.
  if (icons_in_flight_ || NativeIconGot || !can_request()) co_return;
  InFlight guard(*this, &Get_Data_From_Server::icons_in_flight_);
  engine::net::RequestOptions options;
  options.max_bytes = size_t{2} << 20;
  options.image_limits.max_side = kMaxPictureSide;
  options.expected_format = engine::net::ImageFormat::Jpeg;
  const std::string url = engine::net::join_url(MyWebLink, engine::net::encode_path_segment(my_package_id) + "/ads.jpg");
  auto request = world().service<engine::net::WebClient>().get_texture(url, options);
  ++requests_sent_;
  co_await engine::wait_for(request);
  if (!request->succeeded()) {
    engine::log_debug("ad content: icon sheet not got: ", request->error());
    co_return;
  }
  const engine::TexturePtr& sheet = request->texture();
  // The size must match exactly, since the 4 by 4 cut assumes cells of 128 by 128 pixels.
  if (!sheet || sheet->width() != kSheetSide || sheet->height() != kSheetSide) {
    engine::log_debug("ad content: icon sheet is ", sheet ? sheet->width() : 0, " x ", sheet ? sheet->height() : 0,
                      ", not 512 x 512; local icons kept");
    co_return;
  }
  const std::vector<engine::SpritePtr> icons = engine::net::cut_grid(sheet, 4, 4);
  // Guards the copy below, which reads icons[0] to icons[15] into slots 1 to 16.
  if (icons.size() != 16) co_return;
  NativeIconGot = true;
  for (size_t k = 1; k <= 16; ++k) native_images[k] = icons[k - 1];
  engine::log_info("ad content: icon sheet got");
}

engine::Routine Get_Data_From_Server::DownloadInstImage() {
  if (picture_in_flight_ || !can_request()) co_return;
  InFlight guard(*this, &Get_Data_From_Server::picture_in_flight_);
  // The upper bound is exclusive, so n is 1 to 5. Drawing again while it equals PreRandVal keeps
  // two requests in a row from asking for the same picture; the initial -1 matches no draw.
  int n = random_.range(1, 6);
  while (n == PreRandVal) n = random_.range(1, 6);
  // Stored before the request, so a picture that fails to arrive also counts as the previous one.
  PreRandVal = n;
  engine::net::RequestOptions options;
  options.max_bytes = size_t{4} << 20;
  options.image_limits.max_side = kMaxPictureSide;
  options.expected_format = engine::net::ImageFormat::Jpeg;
  const std::string url = engine::net::join_url(MyWebLink, "inst/" + std::to_string(n) + ".jpg");
  auto request = world().service<engine::net::WebClient>().get_texture(url, options);
  ++requests_sent_;
  co_await engine::wait_for(request);
  if (!request->succeeded()) {
    engine::log_debug("ad content: picture ", n, " not got: ", request->error());
    co_return;
  }
  // Counts successful downloads only, and is static, so the count is shared by all instances. The
  // bounds that follow keep it inside the arrays: five pictures are kept, and the sixth and later
  // ones are dropped.
  const int c = ++inst_counter;
  if (c < 6) Inst_images[static_cast<size_t>(c)] = request->texture();
  // Only the first two pictures are selected; a later one is kept but not shown.
  if (c <= 2) {
    Selected_Inst_images[static_cast<size_t>(c)] = request->texture();
    // Undoes the reversal made when the list was stored: picture 2 takes inst_links[4], which
    // holds the page of inst_ids[2]. Picture n thus goes with list entry n, as in the local
    // content.
    Selected_inst_links[static_cast<size_t>(c)] = inst_links[static_cast<size_t>(6 - n)];
  }
  engine::log_info("ad content: picture ", n, " got (", c, " so far)");
}

// Draws among slots 1 to 5, filled or not.
std::string Get_Data_From_Server::get_me_random_inst_link() {
  return top_new_games_links[static_cast<size_t>(random_.range(1, 6))];
}

void Get_Data_From_Server::reflect(engine::Reflect<Get_Data_From_Server>& r) {
  r.name("Get_Data_From_Server");
  r.field("account_is", &Get_Data_From_Server::account_is);
  r.field("account_name_is", &Get_Data_From_Server::account_name_is);
  r.field("MyWebLink", &Get_Data_From_Server::MyWebLink);
  r.field("my_package_id", &Get_Data_From_Server::my_package_id);
  r.field("LinksGot", &Get_Data_From_Server::LinksGot);
  r.field("NativeIconGot", &Get_Data_From_Server::NativeIconGot);
  r.field("PreRandVal", &Get_Data_From_Server::PreRandVal);
  r.property<int>("requests_sent", [](Get_Data_From_Server& s) { return s.requests_sent(); }, nullptr);
  // The counts below are computed from the arrays at each read, so they cannot drift from the
  // stored content.
  r.property<int>("native_names_got", [](Get_Data_From_Server& s) {
    int n = 0;
    for (const auto& name : s.native_names) n += name.empty() ? 0 : 1;
    return n;
  }, nullptr);
  r.property<int>("native_icons_got", [](Get_Data_From_Server& s) {
    int n = 0;
    for (const auto& icon : s.native_images) n += icon ? 1 : 0;
    return n;
  }, nullptr);
  r.property<int>("selected_pictures", [](Get_Data_From_Server& s) {
    int n = 0;
    for (const auto& p : s.Selected_Inst_images) n += p ? 1 : 0;
    return n;
  }, nullptr);
  r.method("DownloadNativeGameID", &Get_Data_From_Server::DownloadNativeGameID);
  r.method("CallToDownloadNativeIcons", &Get_Data_From_Server::CallToDownloadNativeIcons);
  r.method("DownloadInstImage", &Get_Data_From_Server::DownloadInstImage);
  r.method("get_me_random_inst_link", &Get_Data_From_Server::get_me_random_inst_link);
  engine::StaticFields::instance().add("Get_Data_From_Server.inst_counter", &Get_Data_From_Server::inst_counter);
}
