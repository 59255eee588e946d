/*
 * Turns the length of a kept run into the button's visibility and its words; a run of 0 seconds is
 * still offered.
 */
#include "ui/resume_run.h"

#include <cstdio>

#include "platform/public/objects/object.h"

namespace ember {

EMBER_REFLECT(ResumeRun) {
    type.Field("label", &ResumeRun::label)
        .State("asked", &ResumeRun::asked)
        .Method("Ask", &ResumeRun::Ask)
        .Method("Offer", &ResumeRun::Offer);
}

void ResumeRun::Offer(float seconds) {
    GetObject().SetActive(seconds >= 0);
    if (label && seconds >= 0) label->text = "Resume run (" + MinutesAndSeconds(seconds) + ")";
}

std::string MinutesAndSeconds(float seconds) {
    // Part seconds are cut, not rounded: 252.9 becomes 252 and prints "4:12". Zero and below print
    // "0:00".
    const long total = seconds > 0 ? long(seconds) : 0;
    char buf[32];
    std::snprintf(buf, sizeof buf, "%ld:%02ld", total / 60, total % 60);
    return buf;
}

}  // namespace ember
