/*
 * Reads Time for the wait types, so that Sequence.h need not include Time.h.
 */
#include "platform/core/Sequence.h"

#include "platform/core/Time.h"

namespace sequence_detail {
double GameClock() { return Time::timeAsDouble(); }
double RealClock() { return Time::playingRealtime(); }
int FrameClock() { return Time::frameCount(); }
}  // namespace sequence_detail
