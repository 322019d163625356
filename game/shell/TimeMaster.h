#pragma once
// One saved date mark in the preference store and the seconds since it. The mark is the
// decimal text of the packed 64-bit date (ls/services/PackedDate.h) under saveLocation; the
// wall clock and zone are the services' (virtual headless, so tests move time at will).
#include <ls/Component.h>
#include <ls/Ref.h>
#include <ls/services/PackedDate.h>

#include <string>

namespace ls {

class TimeMaster : public Component {
public:
    static inline Ref<TimeMaster> instance;

    DateTime currentDate; // local time of the last CheckDate
    std::string saveLocation = "LastSavedDate1";

    void awake() override;

    // Stores the current local time as the mark.
    void SaveDate();
    // Seconds since the mark; with no mark (or one that is not a decimal integer, which is
    // logged) the seconds since 0001-01-01 00:00:00.0000001, about 6.4e10.
    float CheckDate();
};

} // namespace ls
