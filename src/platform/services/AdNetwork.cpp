/*
 * Plays the part of an ad network on two threads. Main-thread calls draw outcomes from the seeded
 * scenario and put callbacks with a due time into m_scheduled; each Update moves those that have
 * fallen due to m_work, where a single worker thread runs them in turn. m_mutex guards m_work and
 * m_running; the schedule, the random draws and the banner list have no lock and belong to the
 * main thread. Awake has to run first, since it takes the settings, seeds the generator and starts
 * the worker.
 */
#include "platform/services/AdNetwork.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Clock.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Time.h"
#include "platform/services/TestAdvert.h"

namespace services {
namespace {

engine::Ref<AdNetwork> g_current;

// What an impression earns on the local network: a few hundredths of a cent, in micros.
constexpr std::int64_t MIN_VALUE_MICROS = 200;
constexpr std::int64_t MAX_VALUE_MICROS = 4000;

const char* PositionName(AdScreenPosition position) {
    switch (position) {
        case AdScreenPosition::Top:
            return "the top";
        case AdScreenPosition::Bottom:
            return "the bottom";
        case AdScreenPosition::TopLeft:
            return "the top left";
        case AdScreenPosition::TopRight:
            return "the top right";
        case AdScreenPosition::BottomLeft:
            return "the bottom left";
        case AdScreenPosition::BottomRight:
            return "the bottom right";
        case AdScreenPosition::Center:
            return "the centre";
    }
    return "an unknown position";
}

// Runs a handler that may be empty.
template <class F, class... Args>
void Call(const F& handler, Args&&... args) {
    if (handler) handler(std::forward<Args>(args)...);
}

}  // namespace

AdNetwork& AdNetwork::Instance() {
    if (AdNetwork* network = Current()) return *network;
    engine::Engine& engine = engine::Engine::Current();
    engine::GameObject& object = engine.world().CreateObject(OBJECT_NAME);
    engine.scenes().DontDestroyOnLoad(object);
    return object.AddComponent<AdNetwork>();
}

AdNetwork* AdNetwork::Current() {
    // A destroyed network counts as none, so Instance() then makes a fresh one.
    AdNetwork* network = g_current.get();
    return network && !network->isDestroyed() ? network : nullptr;
}

void AdNetwork::Awake() {
    g_current = this;
    // This is a copy: later changes to MobileAds::Settings() do not reach a running network.
    m_settings = MobileAds::Settings();
    m_random.seed(m_settings.scenario.seed);
    StartWorker();
    engine::Log::Info("Local ad network: scenario " + m_settings.scenario.name);
}

void AdNetwork::OnDestroy() {
    StopWorker();
    // Another network may have registered itself since, and its entry must stay.
    if (g_current.get() == this) g_current = nullptr;
}

double AdNetwork::Now() const {
    return engine::Time::RealtimeSinceStartup();
}

double AdNetwork::Draw() {
    return std::uniform_real_distribution<double>(0, 1)(m_random);
}

void AdNetwork::Load(AdKind kind, LoadAnswer answer) {
    const AdKindBehaviour& behaviour = m_settings.scenario[kind];
    // Every draw happens here, in request order, so a seeded run repeats itself.
    const bool fills = Draw() < behaviour.fillRate;
    // With latencies 0.5 to 1.5 and a draw of 0.25, the answer falls due after 0.75 seconds.
    const double latency =
        behaviour.latencyMin + (behaviour.latencyMax - behaviour.latencyMin) * Draw();
    // Returning only after both draws keeps the random sequence the same whether or not this kind
    // answers.
    if (!behaviour.answers) return;
    std::optional<AdError> error;
    if (!fills)
        error =
            AdError{AD_ERROR_NO_FILL, "No fill: the local network has no advert for this request"};
    Deliver([answer = std::move(answer), error] { answer(error); }, latency);
}

void AdNetwork::Deliver(std::function<void()> action, double delaySeconds) {
    // A negative delay counts as zero. Even then the action waits for the next RunDue and never
    // runs inside this call.
    m_scheduled.push_back({Now() + std::max(0.0, delaySeconds), m_nextOrder++, std::move(action)});
}

void AdNetwork::Show(AdKind kind, const std::string& unitId, ShowHandlers handlers) {
    // Drawn before the check for an advert on screen, so a refused show uses up a draw too.
    const bool fails = Draw() < m_settings.scenario[kind].failureRate;
    if (m_advert) {
        Deliver([failed = handlers.failed] {
            Call(failed, AdError{AD_ERROR_ALREADY_SHOWING, "Another advert is on screen"});
        });
        return;
    }
    if (fails) {
        Deliver([failed = handlers.failed] {
            Call(failed, AdError{AD_ERROR_INTERNAL, "The advert could not be shown"});
        });
        return;
    }
    const bool rewarded = kind == AdKind::Rewarded || kind == AdKind::RewardedInterstitial;
    const double seconds = rewarded ? m_settings.rewardedSeconds : m_settings.fullScreenSeconds;
    TestAdvert& advert =
        TestAdvert::Create(gameObject().world(), kind, unitId, seconds, m_settings.closeByItself);
    m_advert = &advert;
    m_advertHandlers = std::move(handlers);
    // A draw of 0.5 gives 200 + 0.5 * 3800 = 2100 micros.
    const std::int64_t micros =
        MIN_VALUE_MICROS +
        static_cast<std::int64_t>(Draw() * (MAX_VALUE_MICROS - MIN_VALUE_MICROS));
    // Queued with no delay, so where due times are equal the order numbers keep opened before
    // impression before paid.
    Deliver(m_advertHandlers.opened);
    Deliver(m_advertHandlers.impression);
    Deliver([paid = m_advertHandlers.paid, micros] {
        Call(paid, AdValue{"USD", AdValuePrecision::Estimated, micros});
    });
    // The advert's callbacks hold a Ref and test it, so they do nothing once the network is gone.
    engine::Ref<AdNetwork> self(this);
    if (rewarded)
        advert.onWatched = [self] {
            // The handler is copied here because OnAdvertClosed empties m_advertHandlers, possibly
            // before the worker gets to run it.
            if (self)
                self->Deliver(
                    [earned = self->m_advertHandlers.earned] { Call(earned, AdReward{}); });
        };
    advert.onClosed = [self](bool watched) {
        if (self) self->OnAdvertClosed(watched);
    };
}

void AdNetwork::OnAdvertClosed(bool /*watched*/) {
    m_advert = nullptr;
    // The exchange leaves the handlers empty for the next show, while the closed handler lives on
    // in the schedule.
    Deliver(std::exchange(m_advertHandlers, {}).closed);
}

void AdNetwork::Track(std::weak_ptr<BannerView> banner) {
    m_banners.push_back({std::move(banner), nullptr, -1});
}

std::vector<BannerStrip*> AdNetwork::bannerStrips() const {
    std::vector<BannerStrip*> strips;
    for (const TrackedBanner& tracked : m_banners)
        if (BannerStrip* strip = tracked.strip.get()) strips.push_back(strip);
    return strips;
}

// RunDue goes first, so a refresh that UpdateBanners schedules reaches the worker in a later
// Update at the earliest.
void AdNetwork::Update() {
    RunDue();
    UpdateBanners();
    // A manual-clock frame takes no wall time, so the next frames could run out the helper's
    // time-outs before the worker has handed over what fell due: let the handovers finish first,
    // as they do well inside a real frame.
    if (dynamic_cast<engine::ManualClock*>(&engine::Engine::Current().clock()))
        WaitForWorker(std::chrono::seconds(2));
}

void AdNetwork::WaitForWorker(std::chrono::milliseconds limit) const {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    // Polls the backlog, and gives no sign of whether it drained or the limit passed. Called from
    // a worker action it would wait out the whole limit, since that action itself counts as
    // running.
    while (WorkerBacklog() > 0 && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::microseconds(100));
}

void AdNetwork::RunDue() {
    const double now = Now();
    // In the order they fell due, the order of asking breaking ties.
    std::vector<Scheduled> due;
    std::erase_if(m_scheduled, [&](Scheduled& s) {
        if (s.due > now) return false;
        due.push_back(std::move(s));
        return true;
    });
    // For example, (due 1.2, order 5), (1.0, 7) and (1.2, 3) run as orders 7, 3, 5.
    std::sort(due.begin(), due.end(), [](const Scheduled& a, const Scheduled& b) {
        return a.due != b.due ? a.due < b.due : a.order < b.order;
    });
    // Show passes its handlers to Deliver unchecked, so an action may be empty, and calling an
    // empty std::function throws.
    for (Scheduled& s : due)
        if (s.action) Post(std::move(s.action));
}

void AdNetwork::UpdateBanners() {
    const double now = Now();
    for (TrackedBanner& tracked : m_banners) {
        std::shared_ptr<BannerView> banner = tracked.banner.lock();
        const bool shown =
            banner && !banner->isDestroyed() && banner->IsLoaded() && banner->isVisible();
        if (shown && !tracked.strip)
            tracked.strip = &BannerStrip::Create(gameObject().world(), banner->size());
        if (!shown && tracked.strip) {
            gameObject().world().Destroy(tracked.strip->gameObject());
            tracked.strip = nullptr;
            engine::Log::Info("Test banner: off screen");
        }
        // The first placement and each change of position are logged; the branch below places
        // again every frame without a line.
        if (tracked.strip && (tracked.strip->position() != banner->position() || !tracked.placed)) {
            tracked.strip->Place(banner->position());
            tracked.placed = true;
            engine::Log::Info(
                std::string("Test banner: on screen at ") + PositionName(banner->position()) +
                ", " + std::to_string(std::lround(tracked.strip->pixelRect().height)) + " px high");
        } else if (tracked.strip) {
            tracked.strip->Place(banner->position());  // the window may have changed size
        }
        // Cleared so that a banner shown again is placed and announced anew.
        if (!tracked.strip) tracked.placed = false;
        if (banner && banner->IsLoaded() && !banner->isDestroyed()) {
            // The first frame that finds the banner loaded starts the timer: loaded at 10 with a
            // 30 second interval, it refreshes at 40. Visibility is not asked, so a hidden banner
            // refreshes too.
            if (tracked.nextRefresh < 0)
                tracked.nextRefresh = now + m_settings.bannerRefreshSeconds;
            if (now >= tracked.nextRefresh) RefreshBanner(tracked);
        }
    }
    // The list holds weak pointers, so a banner whose owner let go of it is dropped here along
    // with its strip.
    std::erase_if(m_banners, [this](TrackedBanner& tracked) {
        std::shared_ptr<BannerView> banner = tracked.banner.lock();
        if (banner && !banner->isDestroyed()) return false;
        if (tracked.strip) gameObject().world().Destroy(tracked.strip->gameObject());
        return true;
    });
}

void AdNetwork::RefreshBanner(TrackedBanner& tracked) {
    // Restarted before the draw, so a refresh without a fill also waits a full interval.
    tracked.nextRefresh = Now() + m_settings.bannerRefreshSeconds;
    // A refresh that does not fill keeps the advert on screen and says nothing.
    if (Draw() >= m_settings.scenario[AdKind::Banner].fillRate) return;
    // The banner may go away between scheduling and running, so the worker looks it up again.
    Deliver([weak = tracked.banner] {
        if (auto banner = weak.lock(); banner && !banner->isDestroyed())
            banner->OnBannerAdLoaded.Raise();
    });
}

std::size_t AdNetwork::WorkerBacklog() const {
    std::lock_guard lock(m_mutex);
    // The action being run has already left m_work; without m_running, WaitForWorker could return
    // in the middle of a handler.
    return m_work.size() + m_running;
}

void AdNetwork::StartWorker() {
    m_worker = std::jthread([this](std::stop_token stop) {
        std::unique_lock lock(m_mutex);
        while (true) {
            // Wakes for work or for a stop request. The stop is checked first, so actions still
            // queued are not run.
            m_wake.wait(lock, stop, [this] { return !m_work.empty(); });
            if (stop.stop_requested()) return;
            std::function<void()> action = std::move(m_work.front());
            m_work.pop_front();
            ++m_running;
            // The action runs unlocked, so the main thread can post meanwhile and an action may
            // itself ask for the backlog.
            lock.unlock();
            // An exception leaving the thread function would end the program.
            try {
                action();
            } catch (const std::exception& e) {
                engine::Log::Exception(e);
            }
            lock.lock();
            --m_running;
        }
    });
}

void AdNetwork::StopWorker() {
    if (!m_worker.joinable()) return;
    m_worker.request_stop();
    // Waits for the action in progress. m_mutex must not be held here, because the worker needs it
    // to finish, and the worker must not call this, as it would join itself.
    m_worker.join();
    std::lock_guard lock(m_mutex);
    m_work.clear();
}

void AdNetwork::Post(std::function<void()> action) {
    {
        std::lock_guard lock(m_mutex);
        m_work.push_back(std::move(action));
    }
    // Notified after the lock is released, so the woken worker need not wait for it.
    m_wake.notify_one();
}

}  // namespace services
