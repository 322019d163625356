#include <ls/services/HeadlessVibrator.h>

#include <ls/Trace.h>

namespace ls {

void HeadlessVibrator::vibrateClamped(int64_t milliseconds) { trace().event("vibrate").integer("ms", milliseconds); }

} // namespace ls
