#pragma once
// The two background loops. Note tails that run past the end are wrapped to the start, so each
// loop joins itself without a click or a gap.
#include "Synth.h"

namespace assetgen {

Buffer menuMusic();   // 24 s at 80 beats per minute: chords, arpeggio, bass, light shaker
Buffer inGameMusic(); // 24 s at 120 beats per minute: drums, pulsing bass, stabs and a lead

} // namespace assetgen
