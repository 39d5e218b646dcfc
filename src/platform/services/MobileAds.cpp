/*
 * Runs adverts from one shared ClientState that holds the pending loads, the open panel and the
 * current banner. RequestLoad queues an advert and joins the frame loop; BeginFrame later gives it
 * a creative and reports through LoadFinished. OpenPanel and ClosePanel bracket a full-screen
 * advert, holding time between them, and the closing time feeds the interstitial cap. Nothing here
 * locks, so calls belong on the main loop.
 */
#include "platform/services/MobileAds.h"

#include <algorithm>
#include <vector>

#include "platform/core/Runtime.h"
#include "platform/core/Subsystem.h"
#include "platform/core/Time.h"
#include "platform/services/Advert.h"
#include "platform/services/BannerView.h"

namespace {
// Exists for its initialiser, which registers Reset during static initialisation.
[[maybe_unused]] const bool kResetWithTheRuntime = Runtime::AddProcessReset(&MobileAds::Reset);
}  // namespace

// Nested in MobileAds so that it can reach the private BeginFrame.
class MobileAds::FrameHook final : public Subsystem {
 public:
  void BeginFrame() override { MobileAds::BeginFrame(); }
};

namespace {
struct PendingLoad {
  std::weak_ptr<Advert> advert;  // a dropped advert's load is simply forgotten
  double due = 0.0;
};

struct ClientState {
  bool joined = false;
  bool fill = true;
  std::function<void()> onInitialized;
  std::vector<PendingLoad> loads;
  std::shared_ptr<Advert> panel;  // kept alive while it shows, even once its owner dropped it
  double panelOpenedAt = 0.0;     // real time
  // Weak, so a banner leaves the screen when its owner drops it.
  std::weak_ptr<BannerView> banner;
  std::vector<HouseAd> houseAds;
  size_t nextHouseAd = 0;
  double interstitialCap = 0.0;
  double lastFullScreenEnd = 0.0;  // playing real time the last full-screen advert closed, or the start
};

// Built on first use, so it is ready even for calls made during static initialisation.
ClientState& State() {
  static ClientState state;
  return state;
}
}  // namespace

void MobileAds::Initialize(std::function<void()> onInitialized) {
  State().onInitialized = std::move(onInitialized);
  JoinFrame();
}

void MobileAds::SetFillEnabled(bool fill) { State().fill = fill; }

bool MobileAds::fillEnabled() { return State().fill; }

void MobileAds::SetHouseAds(std::vector<HouseAd> ads) {
  State().houseAds = std::move(ads);
  State().nextHouseAd = 0;
}

void MobileAds::SetInterstitialCap(double seconds) { State().interstitialCap = seconds; }

double MobileAds::lastFullScreenEnd() { return State().lastFullScreenEnd; }

void MobileAds::SetLastFullScreenEnd(double playingRealtime) { State().lastFullScreenEnd = playingRealtime; }

bool MobileAds::interstitialCapped() {
  const ClientState& s = State();
  // With a cap of 60 and a last close at 100, adverts are held back until 160, which itself is
  // allowed.
  return Time::playingRealtime() - s.lastFullScreenEnd < s.interstitialCap;
}

bool MobileAds::panelShowing() { return State().panel != nullptr; }

const Advert* MobileAds::shownPanel() { return State().panel.get(); }

double MobileAds::secondsUntilClose() {
  const ClientState& s = State();
  if (!s.panel) return 0.0;
  // Counts plain real time, since playing time stands still while the panel holds it and the close
  // would never come.
  return std::max(0.0, s.panelOpenedAt + kCloseDelaySeconds - Time::realtimeAsDouble());
}

bool MobileAds::closeOffered() { return panelShowing() && secondsUntilClose() <= 0.0; }

void MobileAds::ClosePanel() {
  // Taken out first: a handler may show the next advert at once.
  std::shared_ptr<Advert> closed = std::move(State().panel);
  if (!closed) return;
  // Time is released and the close recorded before the handler runs. If the handler opens another
  // panel, that panel's hold must not be undone here.
  Runtime::Get().SetTimeHeld(false);
  State().lastFullScreenEnd = Time::playingRealtime();
  closed->PanelClosed();
}

const BannerView* MobileAds::shownBanner() {
  auto banner = State().banner.lock();
  return banner && !banner->destroyed() ? banner.get() : nullptr;
}

void MobileAds::Reset() {
  ClientState& s = State();
  s.loads.clear();
  // A hold left in place would outlast the panel that asked for it. The advert's PanelClosed is
  // not called.
  if (s.panel) Runtime::Get().SetTimeHeld(false);
  s.panel.reset();
  s.banner.reset();
  s.houseAds.clear();
  s.nextHouseAd = 0;
  s.interstitialCap = 0.0;
  s.lastFullScreenEnd = 0.0;
  s.onInitialized = nullptr;
  s.fill = true;
  if (s.joined) Runtime::Get().RemoveSubsystem(Hook());
  s.joined = false;
}

void MobileAds::RequestLoad(Advert& advert) {
  // An advert has at most one pending load: asking again restarts its delay.
  CancelLoad(advert);
  State().loads.push_back({advert.weak_from_this(), Time::realtimeAsDouble() + kLoadSeconds});
  JoinFrame();
}

void MobileAds::CancelLoad(const Advert& advert) {
  auto& loads = State().loads;
  loads.erase(std::remove_if(loads.begin(), loads.end(),
                             [&](const PendingLoad& p) {
                               auto a = p.advert.lock();
                               return !a || a.get() == &advert;
                             }),
              loads.end());
}

bool MobileAds::OpenPanel(std::shared_ptr<Advert> advert) {
  if (State().panel) return false;
  State().panel = std::move(advert);
  State().panelOpenedAt = Time::realtimeAsDouble();
  // A phone pauses the app under a full-screen advert: the match must not
  // play on behind it.
  Runtime::Get().SetTimeHeld(true);
  return true;
}

void MobileAds::ShowBanner(std::shared_ptr<BannerView> banner) { State().banner = banner; }

void MobileAds::BeginFrame() {
  ClientState& s = State();
  if (auto done = std::move(s.onInitialized)) {
    // A moved-from function has no guaranteed state, so it is cleared. Doing so before the call
    // lets the callback initialise again without losing the new one.
    s.onInitialized = nullptr;
    done();
  }
  double now = Time::realtimeAsDouble();
  // Finished loads are taken out before their events run, since a handler
  // may start another load.
  std::vector<std::shared_ptr<Advert>> finished;
  auto& loads = s.loads;
  for (auto it = loads.begin(); it != loads.end();) {
    auto advert = it->advert.lock();
    if (advert && it->due > now) {
      ++it;
      continue;
    }
    // The shared pointer keeps the advert alive until its turn, even if an earlier handler drops
    // it.
    if (advert) finished.push_back(std::move(advert));
    it = loads.erase(it);
  }
  static const AdError noFill{"No fill"};
  for (auto& advert : finished) {
    // With three house adverts, successive fills serve 0, 1, 2, then 0 again. The empty check also
    // prevents a remainder by zero. The creative is set first so that LoadFinished already sees
    // it.
    if (s.fill && !s.houseAds.empty()) advert->creative_ = s.houseAds[s.nextHouseAd++ % s.houseAds.size()];
    advert->LoadFinished(s.fill ? nullptr : &noFill);
  }
}

MobileAds::FrameHook& MobileAds::Hook() {
  static FrameHook hook;
  return hook;
}

void MobileAds::JoinFrame() {
  if (State().joined) return;
  Runtime::Get().AddSubsystem(Hook());
  State().joined = true;
}
