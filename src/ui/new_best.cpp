/*
 * Start copies the stored best for the run's seed, and Update judges the stopped clock against
 * that copy a single time.
 */
#include "ui/new_best.h"

#include "platform/public/engine/engine.h"
#include "platform/public/objects/object.h"
#include "report/daily.h"

namespace ember {

EMBER_REFLECT(NewBest) {
    type.Field("cnt", &NewBest::cnt)
        .Field("onNewBest", &NewBest::onNewBest)
        .Field("sound", &NewBest::sound)
        .State("before", &NewBest::before_);
}

void NewBest::Start() { before_ = GetStoredFloat(BestKey(GetEngine().Rng().Seeded())); }

void NewBest::Update() {
    if (ended_ || !cnt->Acabar) return;
    ended_ = true;
    // Equalling the old best is not enough: 60 against 60 stays silent.
    if (before_ <= 0 || !(cnt->fTimer > before_)) return;
    onNewBest.Invoke(*this);
    PlayEffect(sound, {0, 0}, {3});
}

}  // namespace ember
