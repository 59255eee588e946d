// The physics step with the whole swarm piled on the player: N enemy areas whose positions game
// code writes each step (stepping towards the moving player), the weapon's range, 20 fireballs
// and 8 companion areas, every enemy within 3 units of the player.
//
// The same run measures a reference: a bare struct-of-arrays loop over the same N positions that
// steps them the same way and counts the same overlaps through a uniform grid, with none of the
// world's bookkeeping (ids, layers, entries and stays). The ratio world / reference is what to
// compare between runs on a noisy machine; the last lines sum it up, one per N:
//   BENCH physics_swarm n=10000 step_ms=… per_enemy_ns=… contacts=… ratio=…
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "bare_grid.h"
#include "checked_reporter.h"
#include "platform/physics/world.h"
#include "platform/public/engine/math.h"

namespace {

using ember::Vec2;
namespace ph = ember::physics;

constexpr float kStep = 0.02f;
constexpr int kPlayer = 1;
constexpr int kEnemy = 2;
constexpr int kWeapon = 3;
constexpr int kFireball = 4;
constexpr int kCompanion = 5;
constexpr int kScenery = 6;

constexpr float kEnemyRadius = 0.3f;
constexpr float kEnemySpeed = 3.5f;  // a little faster than the player, so the pile keeps up
constexpr float kPlayerRadius = 0.4f;
constexpr float kPlayerSpeed = 3;
constexpr float kPathRadius = 5;  // the player walks round a circle of this radius
constexpr float kRangeRadius = 2.5f;
constexpr float kFireballRadius = 0.3f;
constexpr float kFireballMass = 1;
constexpr float kFireballDrag = 0.5f;
constexpr float kFireballForce = 400;
constexpr float kFireballReach = 6;  // relaunched from the player once this far away
constexpr float kCompanionRadius = 1.2f;
constexpr float kCompanionDistance = 2;
constexpr int kFireballs = 20;
constexpr int kCompanions = 8;
constexpr int kTrees = 30;

// What both sides share: the player's walk, where each enemy heads within the pile, the
// fireballs' launch directions and the companions' ring.
struct Script {
    explicit Script(int enemies) {
        std::mt19937 random(7);
        std::uniform_real_distribution<float> unit(0, 1);
        for (int i = 0; i < enemies; ++i) {
            // Each enemy heads for its own spot within 2.5 units of the player: with the steps
            // towards it, the pile stays within 3 units while the player walks.
            const float r = 2.5f * std::sqrt(unit(random));
            const float a = 6.2831853f * unit(random);
            spots.push_back({r * std::cos(a), r * std::sin(a)});
            const float r0 = 3 * std::sqrt(unit(random));
            const float a0 = 6.2831853f * unit(random);
            starts.push_back(Vec2{kPathRadius, 0} + Vec2{r0 * std::cos(a0), r0 * std::sin(a0)});
        }
        for (int i = 0; i < 64; ++i) {
            const float a = 6.2831853f * unit(random);
            launches.push_back({std::cos(a), std::sin(a)});
        }
    }

    static Vec2 PlayerVelocity(Vec2 player) {
        // Round the circle, counter-clockwise.
        const float length = std::max(player.Length(), 0.001f);
        return Vec2{-player.y, player.x} * (kPlayerSpeed / length);
    }
    static Vec2 Companion(Vec2 player, int i, int step) {
        const float a = 6.2831853f * static_cast<float>(i) / kCompanions + 0.01f * static_cast<float>(step);
        return player + Vec2{std::cos(a), std::sin(a)} * kCompanionDistance;
    }
    Vec2 Launch(int& next) {
        return launches[static_cast<std::size_t>(next++) % launches.size()] * kFireballForce;
    }

    std::vector<Vec2> spots;
    std::vector<Vec2> starts;
    std::vector<Vec2> launches;
};

// The world side: the game's writes through the API, then one physics step.
class Swarm {
public:
    explicit Swarm(int enemies) : script_(enemies) {
        world_.SetReports(kEnemy, kPlayer, true);     // an enemy hurts the player it touches
        world_.SetReports(kWeapon, kEnemy, true);     // the weapon aims at enemies in range
        world_.SetReports(kFireball, kEnemy, true);   // a fireball hits enemies it enters
        world_.SetReports(kCompanion, kEnemy, true);  // companions lock onto enemies near them
        world_.SetBlocks(kScenery, kPlayer, true);    // trees keep the player out

        player_ = world_.CreateBody({.position = {kPathRadius, 0}});
        world_.CreateCollider({.shape = ph::Shape::Circle(kPlayerRadius), .layer = kPlayer, .body = player_});
        world_.CreateCollider(
            {.shape = ph::Shape::Circle(kRangeRadius), .trigger = true, .layer = kWeapon, .body = player_});
        for (int i = 0; i < kTrees; ++i) {
            const float a = 6.2831853f * static_cast<float>(i) / kTrees;
            world_.CreateCollider({.shape = ph::Shape::Circle(0.5f),
                                   .layer = kScenery,
                                   .offset = Vec2{std::cos(a), std::sin(a)} * 9.0f});
        }
        for (int i = 0; i < kFireballs; ++i) {
            const ph::BodyId ball = world_.CreateBody(
                {.position = {kPathRadius, 0}, .mass = kFireballMass, .drag = kFireballDrag});
            world_.CreateCollider({.shape = ph::Shape::Circle(kFireballRadius),
                                   .trigger = true,
                                   .layer = kFireball,
                                   .body = ball});
            world_.AddForce(ball, script_.Launch(nextLaunch_));
            fireballs_.push_back(ball);
        }
        for (int i = 0; i < kCompanions; ++i) {
            companions_.push_back(world_.CreateCollider(
                {.shape = ph::Shape::Circle(kCompanionRadius), .trigger = true, .layer = kCompanion}));
        }
        for (const Vec2& start : script_.starts) {
            enemies_.push_back(world_.CreateCollider({.shape = ph::Shape::Circle(kEnemyRadius),
                                                      .trigger = true,
                                                      .layer = kEnemy,
                                                      .offset = start}));
            positions_.push_back(start);
        }
    }

    void Step() {
        const Vec2 player = world_.Position(player_);
        world_.SetVelocity(player_, Script::PlayerVelocity(player));
        for (std::size_t i = 0; i < enemies_.size(); ++i) {
            positions_[i] = ember::MoveTowards(positions_[i], player + script_.spots[i], kEnemySpeed * kStep);
            world_.SetColliderPose(enemies_[i], positions_[i]);
        }
        for (int i = 0; i < kCompanions; ++i)
            world_.SetColliderPose(companions_[i], Script::Companion(player, i, step_));
        for (const ph::BodyId ball : fireballs_) {
            if (ember::Distance(world_.Position(ball), player) < kFireballReach) continue;
            world_.SetPosition(ball, player);
            world_.SetVelocity(ball, {});
            world_.AddForce(ball, script_.Launch(nextLaunch_));
        }
        world_.Step(kStep, events_);
        ++step_;
    }

    // Stays of the last step: one per collider inside an area, the contacts of the step.
    long Contacts() const {
        return std::count_if(events_.begin(), events_.end(),
                             [](const ph::ContactEvent& e) { return e.kind == ph::ContactKind::Stay; });
    }

private:
    Script script_;
    ph::World world_;
    ph::BodyId player_;
    std::vector<ph::BodyId> fireballs_;
    std::vector<ph::ColliderId> companions_;
    std::vector<ph::ColliderId> enemies_;
    std::vector<Vec2> positions_;  // game code keeps its own enemy positions and writes them
    std::vector<ph::ContactEvent> events_;
    int nextLaunch_ = 0;
    int step_ = 0;
};

// The reference: the same motion and the same overlap counts with plain arrays and one grid.
class Reference {
public:
    explicit Reference(int enemies) : script_(enemies) {
        for (const Vec2& s : script_.starts) {
            x_.push_back(s.x);
            y_.push_back(s.y);
        }
        for (int i = 0; i < kFireballs; ++i) {
            balls_.push_back({kPathRadius, 0});
            ballSpeeds_.push_back(script_.Launch(nextLaunch_) * (kStep / kFireballMass));
        }
    }

    void Step() {
        const Vec2 player = player_;
        const float step = kEnemySpeed * kStep;
        const std::size_t n = x_.size();
        for (std::size_t i = 0; i < n; ++i) {
            const Vec2 p = ember::MoveTowards({x_[i], y_[i]}, player + script_.spots[i], step);
            x_[i] = p.x;
            y_[i] = p.y;
        }
        MoveFireballs(player);
        player_ += Script::PlayerVelocity(player) * kStep;
        grid_.Build(x_, y_);
        long contacts = grid_.Count(player_, kPlayerRadius) + grid_.Count(player_, kRangeRadius);
        for (const Vec2& b : balls_) contacts += grid_.Count(b, kFireballRadius);
        for (int i = 0; i < kCompanions; ++i)
            contacts += grid_.Count(Script::Companion(player, i, step_), kCompanionRadius);
        contacts_ = contacts;
        ++step_;
    }

    long Contacts() const { return contacts_; }

private:
    void MoveFireballs(Vec2 player) {
        const float decay = std::exp(-kFireballDrag * kStep);
        const float travel = -std::expm1(-kFireballDrag * kStep) / kFireballDrag;
        for (std::size_t i = 0; i < balls_.size(); ++i) {
            if (ember::Distance(balls_[i], player) >= kFireballReach) {
                balls_[i] = player;
                ballSpeeds_[i] = script_.Launch(nextLaunch_) * (kStep / kFireballMass);
            }
            balls_[i] += ballSpeeds_[i] * travel;
            ballSpeeds_[i] = ballSpeeds_[i] * decay;
        }
    }

    Script script_;
    std::vector<float> x_, y_;
    std::vector<Vec2> balls_, ballSpeeds_;
    Vec2 player_{kPathRadius, 0};
    ember::bench::BareGrid grid_{2 * kEnemyRadius, kEnemyRadius};
    long contacts_ = 0;
    int nextLaunch_ = 0;
    int step_ = 0;
};

// Steps before the measured ones: the pile has gathered round the player by then.
constexpr int kSettleSteps = 100;

// Runs `Side` for N enemies, settled first. The contacts are those of the last settling step,
// the same step of the same scene on both sides (the measured steps run as many times as the
// timer asks, a different number for each side, and where the fireballs are differs with it).
template <class Side>
void Measure(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    Side side(n);
    for (int i = 0; i < kSettleSteps; ++i) side.Step();
    state.counters["contacts"] = static_cast<double>(side.Contacts());
    for (auto _ : state) side.Step();
    state.counters["per_enemy"] = benchmark::Counter(
        static_cast<double>(n), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_PhysicsSwarm(benchmark::State& state) {
    Measure<Swarm>(state);
}
void BM_Reference(benchmark::State& state) {
    Measure<Reference>(state);
}

void Sizes(benchmark::internal::Benchmark* b) {
    b->Arg(1000)->Arg(10000)->Arg(100000);
    b->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true)->UseRealTime();
}

BENCHMARK(BM_PhysicsSwarm)->Apply(Sizes);
BENCHMARK(BM_Reference)->Apply(Sizes);

// Keeps the median of each benchmark and size for the summary.
class Summary : public ember::CheckedReporter {
public:
    struct Figures {
        double stepMs = 0;
        double contacts = 0;
    };

    void ReportRuns(const std::vector<Run>& runs) override {
        CheckedReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            if (run.aggregate_name != "median") continue;
            const std::string name = run.run_name.function_name;
            const long n = std::stol(run.run_name.args);
            Figures& f = (name == "BM_Reference" ? reference : world)[n];
            f.stepMs = run.GetAdjustedRealTime();  // in the benchmark's unit, milliseconds
            const auto contacts = run.counters.find("contacts");
            if (contacts != run.counters.end()) f.contacts = contacts->second.value;
        }
    }

    std::map<long, Figures> world;
    std::map<long, Figures> reference;
};

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    Summary summary;
    benchmark::RunSpecifiedBenchmarks(&summary);
    benchmark::Shutdown();

    std::printf("\nper physics step, medians of 5 runs (reference: struct-of-arrays loop and grid)\n");
    for (const auto& [n, w] : summary.world) {
        const auto r = summary.reference.find(n);
        if (r == summary.reference.end()) continue;
        std::printf(
            "n=%-7ld world %8.3f ms %7.1f ns/enemy %8.0f contacts | reference %8.3f ms %7.1f ns/enemy "
            "%8.0f contacts | ratio %.2f\n",
            n, w.stepMs, w.stepMs * 1e6 / static_cast<double>(n), w.contacts, r->second.stepMs,
            r->second.stepMs * 1e6 / static_cast<double>(n), r->second.contacts, w.stepMs / r->second.stepMs);
        if (w.contacts != r->second.contacts) {
            std::printf("n=%-7ld the world and the reference do not see the same contacts\n", n);
        }
    }
    for (const auto& [n, w] : summary.world) {
        const auto r = summary.reference.find(n);
        if (r == summary.reference.end()) continue;
        std::printf("BENCH physics_swarm n=%ld step_ms=%.3f per_enemy_ns=%.1f contacts=%.0f ratio=%.2f\n", n,
                    w.stepMs, w.stepMs * 1e6 / static_cast<double>(n), w.contacts,
                    w.stepMs / r->second.stepMs);
    }
    return summary.ExitCode();
}
