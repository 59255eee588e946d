/*
 * Feeds enemies into the field through streams, each a chain of short routines: wait, spawn one
 * enemy, start the successor. A Stream entry ties together a template, an interval, a range, a
 * phase flag and a routine by member pointers, which lets StartStream and RunStream serve every
 * stream. Nothing holds on to a running chain; it is steered through shared fields instead, its
 * pace by the interval and its end by the phase flag or the end of the run.
 */
#include "waves/enemie_generator.h"

#include "platform/public/objects/object.h"
#include "report/run_report.h"
#include "waves/spawn_streams.h"

namespace ember {

// The strings are lookup keys as well as labels: changeTate starts the music routines by the names
// "too" and "tod", so a rename here must be matched there.
EMBER_REFLECT(EnemieGenerator) {
    type.Field("tinyZPrefab", &EnemieGenerator::tinyZPrefab)
        .Field("tinyZInterval", &EnemieGenerator::tinyZInterval)
        .Field("zomPrefab", &EnemieGenerator::zomPrefab)
        .Field("zomInterval", &EnemieGenerator::zomInterval)
        .Field("skelPrefab", &EnemieGenerator::skelPrefab)
        .Field("skelInterval", &EnemieGenerator::skelInterval)
        .Field("bigzPrefab", &EnemieGenerator::bigzPrefab)
        .Field("bigzInterval", &EnemieGenerator::bigzInterval)
        .Field("tinyOrcPrefabf", &EnemieGenerator::tinyOrcPrefabf)
        .Field("tinyOrcInterval", &EnemieGenerator::tinyOrcInterval)
        .Field("orcPrefab", &EnemieGenerator::orcPrefab)
        .Field("orcInterval", &EnemieGenerator::orcInterval)
        .Field("morcPrefab", &EnemieGenerator::morcPrefab)
        .Field("morcInterval", &EnemieGenerator::morcInterval)
        .Field("sorcPrefab", &EnemieGenerator::sorcPrefab)
        .Field("sorcInterval", &EnemieGenerator::sorcInterval)
        .Field("bigoPrefab", &EnemieGenerator::bigoPrefab)
        .Field("bigoInterval", &EnemieGenerator::bigoInterval)
        .Field("tinyDPrefabf", &EnemieGenerator::tinyDPrefabf)
        .Field("tinyDInterval", &EnemieGenerator::tinyDInterval)
        .Field("dPrefab", &EnemieGenerator::dPrefab)
        .Field("dInterval", &EnemieGenerator::dInterval)
        .Field("wPrefab", &EnemieGenerator::wPrefab)
        .Field("wInterval", &EnemieGenerator::wInterval)
        .Field("mPrefab", &EnemieGenerator::mPrefab)
        .Field("mInterval", &EnemieGenerator::mInterval)
        .Field("bigdPrefab", &EnemieGenerator::bigdPrefab)
        .Field("bigdInterval", &EnemieGenerator::bigdInterval)
        .Field("timer", &EnemieGenerator::timer)
        .Field("player", &EnemieGenerator::player)
        .Field("distBtPlayer", &EnemieGenerator::distBtPlayer)
        .Field("zfa", &EnemieGenerator::zfa)
        .Field("zfia", &EnemieGenerator::zfia)
        .Field("ofa", &EnemieGenerator::ofa)
        .Field("ofia", &EnemieGenerator::ofia)
        .Field("dfa", &EnemieGenerator::dfa)
        .Field("dfia", &EnemieGenerator::dfia)
        .Field("ophase", &EnemieGenerator::ophase)
        .Field("dphase", &EnemieGenerator::dphase)
        .Field("dfilter", &EnemieGenerator::dfilter)
        .Field("anim", &EnemieGenerator::anim)
        .Field("endpanel", &EnemieGenerator::endpanel)
        .Field("cnt", &EnemieGenerator::cnt)
        .Field("report", &EnemieGenerator::report)
        .Field("onz", &EnemieGenerator::onz)
        .Field("ono", &EnemieGenerator::ono)
        .Field("ond", &EnemieGenerator::ond)
        .Field("hasend", &EnemieGenerator::hasend)
        .Field("s1", &EnemieGenerator::s1)
        .Field("s2", &EnemieGenerator::s2)
        .Field("s3", &EnemieGenerator::s3)
        .Field("s4", &EnemieGenerator::s4)
        .Field("s5", &EnemieGenerator::s5)
        .Field("s6", &EnemieGenerator::s6)
        .Field("w1", &EnemieGenerator::w1)
        .Field("w2", &EnemieGenerator::w2)
        .Field("w3", &EnemieGenerator::w3)
        .Field("w4", &EnemieGenerator::w4)
        .Field("w5", &EnemieGenerator::w5)
        .Field("w6", &EnemieGenerator::w6)
        .Field("w8", &EnemieGenerator::w8)
        .Field("w10", &EnemieGenerator::w10)
        .Field("w11", &EnemieGenerator::w11)
        .Method("changeTate", &EnemieGenerator::changeTate)
        .Method("end", &EnemieGenerator::end)
        .Routine("too", &EnemieGenerator::too)
        .Routine("tod", &EnemieGenerator::tod);
}

using G = EnemieGenerator;

// Every stream draws its offsets from −15 to 15 but the first boss's, which comes from further
// off (−20 to 20).
const G::Stream SpawnStreams::tinyZ{&G::tinyZPrefab, &G::tinyZInterval, 15, &G::onz, &G::spawnTinyZ};
// Each entry names the routine that in turn hands the same entry to RunStream, which is how a
// chain finds its successor. The schedule tables hold only the addresses of these entries, so it
// does not matter which source file is initialised first.
const G::Stream SpawnStreams::zom{&G::zomPrefab, &G::zomInterval, 15, &G::onz, &G::spawnZom};
const G::Stream SpawnStreams::skel{&G::skelPrefab, &G::skelInterval, 15, &G::onz, &G::spawnSkel};
// The null flag makes this chain one link long. With distBtPlayer at 5, its offsets lie 5 to 20
// units out on each axis, against 5 to 15 for the other streams.
const G::Stream SpawnStreams::bigZ{&G::bigzPrefab, &G::bigzInterval, 20, nullptr, &G::spawnbigZ};
// The flag decides whether a chain goes on, not whether it may begin: started while ono is false,
// this stream would still spawn one enemy.
const G::Stream SpawnStreams::tinyOrc{&G::tinyOrcPrefabf, &G::tinyOrcInterval, 15, &G::ono, &G::spawnTinyOrc};
const G::Stream SpawnStreams::orc{&G::orcPrefab, &G::orcInterval, 15, &G::ono, &G::spawnOrc};
const G::Stream SpawnStreams::morc{&G::morcPrefab, &G::morcInterval, 15, &G::ono, &G::spawnMorc};
const G::Stream SpawnStreams::sorc{&G::sorcPrefab, &G::sorcInterval, 15, &G::ono, &G::spawnSorc};
const G::Stream SpawnStreams::bOrc{&G::bigoPrefab, &G::bigoInterval, 15, nullptr, &G::spawnBOrc};
const G::Stream SpawnStreams::tinyD{&G::tinyDPrefabf, &G::tinyDInterval, 15, &G::ond, &G::spawnTinyD};
const G::Stream SpawnStreams::d{&G::dPrefab, &G::dInterval, 15, &G::ond, &G::spawnD};
const G::Stream SpawnStreams::w{&G::wPrefab, &G::wInterval, 15, &G::ond, &G::spawnW};
const G::Stream SpawnStreams::m{&G::mPrefab, &G::mInterval, 15, &G::ond, &G::spawnM};
const G::Stream SpawnStreams::bD{&G::bigdPrefab, &G::bigdInterval, 15, nullptr, &G::spawnBD};

// Redraws instead of pushing a value out to the band's edge, which would crowd spawns along that
// edge. With a band of 5, draws of 3 and then -4.9 are refused and -5 is taken. A width of 0 or
// less refuses nothing, so the first draw stands. The loop has no limit on tries: `draw` must be
// able to give a value outside the band.
float OffsetOutsideBand(float distBtPlayer, const std::function<float()>& draw) {
    float v = draw();
    while (-distBtPlayer < v && v < distBtPlayer) v = draw();
    return v;
}

// Only the dead's smallest stream runs from the start; the schedule starts every other one.
// The report counts the enemies alive among this object's children.
void EnemieGenerator::Start() {
    if (RunReport* r = report.Get()) r->waves = GetObject().Handle();
    // The first enemy comes only after one full tinyZInterval, and the chain goes on after it only
    // if onz is true by then.
    StartStream(SpawnStreams::tinyZ);
}

void EnemieGenerator::Check(std::vector<std::string>& problems) const {
    // Written as a negated "below" so that a NaN is reported too. A value just under 15 passes but
    // leaves narrow strips: at 14, only offsets from 14 to 15 on either side are accepted.
    if (!(distBtPlayer < 15))
        problems.push_back("EnemieGenerator.distBtPlayer: must be below 15, the smallest spawn range");
}

// Starts a new chain on each call without looking for one already running, so a second call for a
// live stream would double its spawns. The template is read here and then passed from link to
// link; a later change of the prefab field does not reach a running chain.
void EnemieGenerator::StartStream(const Stream& stream) {
    StartRoutine((this->*stream.routine)(this->*stream.interval, this->*stream.prefab));
}

// These wrappers give each stream a routine of the plain signature that Stream::routine can point
// to. Wrapper and entry must match: one that passed another stream's entry would spawn its first
// enemy by that entry's rules and continue as that stream.
Routine EnemieGenerator::spawnTinyZ(float i, TemplateRef e) { return RunStream(SpawnStreams::tinyZ, i, e); }
Routine EnemieGenerator::spawnZom(float i, TemplateRef e) { return RunStream(SpawnStreams::zom, i, e); }
Routine EnemieGenerator::spawnSkel(float i, TemplateRef e) { return RunStream(SpawnStreams::skel, i, e); }
Routine EnemieGenerator::spawnbigZ(float i, TemplateRef e) { return RunStream(SpawnStreams::bigZ, i, e); }
Routine EnemieGenerator::spawnTinyOrc(float i, TemplateRef e) { return RunStream(SpawnStreams::tinyOrc, i, e); }
Routine EnemieGenerator::spawnOrc(float i, TemplateRef e) { return RunStream(SpawnStreams::orc, i, e); }
Routine EnemieGenerator::spawnMorc(float i, TemplateRef e) { return RunStream(SpawnStreams::morc, i, e); }
Routine EnemieGenerator::spawnSorc(float i, TemplateRef e) { return RunStream(SpawnStreams::sorc, i, e); }
Routine EnemieGenerator::spawnBOrc(float i, TemplateRef e) { return RunStream(SpawnStreams::bOrc, i, e); }
Routine EnemieGenerator::spawnTinyD(float i, TemplateRef e) { return RunStream(SpawnStreams::tinyD, i, e); }
Routine EnemieGenerator::spawnD(float i, TemplateRef e) { return RunStream(SpawnStreams::d, i, e); }
Routine EnemieGenerator::spawnW(float i, TemplateRef e) { return RunStream(SpawnStreams::w, i, e); }
Routine EnemieGenerator::spawnM(float i, TemplateRef e) { return RunStream(SpawnStreams::m, i, e); }
Routine EnemieGenerator::spawnBD(float i, TemplateRef e) { return RunStream(SpawnStreams::bD, i, e); }

// The offsets are fixed before the wait and the player's position is read after it, so an
// enemy lands relative to where the player stands at the moment of its spawn. A change of the
// stream's interval shows from the next routine on, never in a wait that has begun. A wait
// that ends after the run is over spawns nothing and hands over to no successor: no enemy
// gathers behind the death or the end panel.
Routine EnemieGenerator::RunStream(const Stream& stream, float interval, TemplateRef enemy) {
    // The argument can be out of date, since a successor is handed the interval its predecessor
    // waited. Reading the field again picks up the schedule's changes: if a step lowered it from
    // 3.5 to 3 during the last wait, this wait lasts 3 seconds.
    interval = this->*stream.interval;
    const auto draw = [&] { return RandomRange(-stream.range, stream.range); };
    // Both axes must clear the band, so spawns fall in four corner squares, not in a ring. With a
    // band of 5 and a range of 15, an offset of (10, 2) cannot occur; the nearest is (5, 5), about
    // 7.1 units from the player.
    const float x = OffsetOutsideBand(distBtPlayer, draw);
    const float y = OffsetOutsideBand(distBtPlayer, draw);
    co_await Wait(interval);
    if (RunIsOver()) co_return;
    const ObjectRef copy = Instantiate(enemy, player->Position() + Vec2(x, y));
    // Update ends the level by this object's child count, so an enemy left outside it would not
    // hold the end back.
    copy->SetParent(&GetObject());
    // The flag is read after the spawn, so a wait already under way when a phase closes still
    // brings one last enemy before its chain stops. The null test has to come first, because the
    // bosses' entries have no flag to read.
    if (stream.phase && this->*stream.phase) StartRoutine((this->*stream.routine)(interval, enemy));
}

}  // namespace ember
