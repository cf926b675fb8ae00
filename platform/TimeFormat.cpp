/*
 * Builds the time text from settings already read, without asking the system, so both clock
 * implementations share it.
 */
#include "platform/TimeFormat.h"

namespace platform {

std::string AssembleTimeText(const TTimeFormat& format, const std::tm& moment) {
    int hour = moment.tm_hour;
    if (format.twelveHour) {
        // Midnight and noon both leave 0 and are shown as 12; 13 becomes 1.
        hour %= 12;
        if (hour == 0) {
            hour = 12;
        }
    }
    const auto twoDigits = [](int value) {
        return std::string{static_cast<char>('0' + value / 10),
                           static_cast<char>('0' + value % 10)};
    };
    std::string text = format.hourLeadingZero ? twoDigits(hour) : std::to_string(hour);
    text +=
        format.separator + twoDigits(moment.tm_min) + format.separator + twoDigits(moment.tm_sec);
    if (format.twelveHour) {
        // Tests the original hour, because the reduced one no longer tells morning from afternoon.
        const std::string& designator =
            moment.tm_hour < 12 ? format.amDesignator : format.pmDesignator;
        if (!designator.empty()) {
            text = format.designatorFirst ? designator + " " + text : text + " " + designator;
        }
    }
    return text;
}

} // namespace platform
