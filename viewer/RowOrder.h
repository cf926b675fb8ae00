#pragma once

#include "reading/JournalLoader.h"

#include <QtCore/qnamespace.h>
#include <atomic>
#include <vector>

namespace viewer {

// Thrown out of RowOrder when it was asked to stop.
struct TOrderCancelled {};

// The rows of merged journals in the order of a column of the teacher's table
// (TAttemptTableModel::TColumn): rows without a value there come last in either order, and rows
// equal there keep the journals' order. Texts are in alphabetical order (reading::CompareText);
// files, crosswords and computers by name in any case, then by line or by time.
//
// It reads the journals only, so it may run beside the window while they stay as they are; it
// stops with TOrderCancelled soon after `cancelled` is set.
std::vector<int> RowOrder(const reading::TJournalSet& journals, int column, Qt::SortOrder order,
                          const std::atomic<bool>* cancelled = nullptr);

} // namespace viewer
