#pragma once

#include "toolkit/MessageBoxes.h"

#include <QString>
#include <exception>
#include <utility>

namespace toolkit {

// Runs an event handler. A failure ends the handler, shows the default error box and lets the
// program go on. Returns whether the handler ran to its end.
template <typename Handler> bool RunHandler(Handler&& handler) {
    try {
        std::forward<Handler>(handler)();
        return true;
    } catch (const std::exception& failure) {
        ShowErrorBox(QString::fromUtf8(failure.what()));
    }
    return false;
}

// The handler wrapped for connect(): each call runs it through RunHandler.
template <typename Handler> auto WithErrorBox(Handler handler) {
    return [handler] { RunHandler(handler); };
}

} // namespace toolkit
