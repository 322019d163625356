/*
 * Maps each progression status to its lower-case word; a value outside the enumerators gives
 * "unknown".
 */
#include <ls/services/Analytics.h>

namespace ls {

const char* progressionStatusName(ProgressionStatus status) {
    switch (status) {
    case ProgressionStatus::Start: return "start";
    case ProgressionStatus::Complete: return "complete";
    case ProgressionStatus::Fail: return "fail";
    }
    return "unknown";
}

} // namespace ls
