#pragma once

#include "journal/JournalError.h"

#include <string>

// The message of the journal error that `action` raises, or "" if it raises none.
template <typename Action> std::string ErrorOf(Action action) {
    try {
        action();
    } catch (const journal::TJournalError& error) {
        return error.what();
    }
    return "";
}
