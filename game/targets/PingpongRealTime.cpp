#include "targets/PingpongRealTime.h"

namespace ls {

void Pingpong::start() { pulse(easetype, true); }

} // namespace ls
