#include "shared/words.h"

#include "enemies/simple_enemie.h"
#include "platform/public/objects/object.h"
#include "report/run_report.h"

namespace ember {

void HitEnemie(Object& enemy, float damage, HitSource source) {
    // Found on the object once, not through its handle: its removal, if the hit kills it, waits
    // for the end of the frame. An enemy without one reads as an empty reference.
    SimpleEnemie* found = enemy.Find<SimpleEnemie>();
    SimpleEnemie& e = found ? *found : *Ref<SimpleEnemie>();
    const float before = e.life;
    e.HitBy(damage, source);
    if (RunReport* report = e.report.Get()) report->EnemyHit(enemy, source, before, e.life, e.isbigz);
}

}  // namespace ember
