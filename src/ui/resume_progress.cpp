/*
 * Show switches its own object on or off and moves the bar, which may be left unset.
 */
#include "ui/resume_progress.h"

#include "platform/public/objects/object.h"

namespace ember {

EMBER_REFLECT(ResumeProgress) { type.Field("bar", &ResumeProgress::bar).Method("Show", &ResumeProgress::Show); }

void ResumeProgress::Show(float done) {
    GetObject().SetActive(done < 1);
    if (bar) bar->SetValue(done);
}

}  // namespace ember
