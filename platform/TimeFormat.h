#pragma once

#include <ctime>
#include <string>

namespace platform {

// The regional settings that the long time text is built from.
struct TTimeFormat {
    bool hourLeadingZero = false;
    bool twelveHour = false;
    bool designatorFirst = false;
    std::string separator = ":";
    std::string amDesignator;
    std::string pmDesignator;
};

// Hour, separator, two-digit minutes, separator, two-digit seconds; on a 12-hour clock the
// designator follows after one blank, or comes first followed by one.
std::string AssembleTimeText(const TTimeFormat& format, const std::tm& moment);

} // namespace platform
