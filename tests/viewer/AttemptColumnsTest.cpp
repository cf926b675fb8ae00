#include "viewer/AttemptColumns.h"
#include "viewer/AttemptTableModel.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace viewer {
namespace {

// A column added to the table's enumeration without its entry would be drawn, ordered and
// exported with nothing to call.
TEST(AttemptColumns, EveryColumnHasWhatItsOrderAsksFor) {
    std::set<std::string> titles;
    for (int column = 0; column < TAttemptTableModel::ColumnCount; ++column) {
        const TAttemptColumn& entry = AttemptColumn(column);
        ASSERT_NE(entry.Title, nullptr) << column;
        EXPECT_TRUE(titles.insert(entry.Title).second) << entry.Title;
        EXPECT_NE(entry.AppendText, nullptr) << entry.Title;
        EXPECT_EQ(entry.OrderText != nullptr, entry.Order == TColumnOrder::Text) << entry.Title;
        EXPECT_EQ(entry.OrderNumber != nullptr, entry.Order == TColumnOrder::Number) << entry.Title;
        EXPECT_EQ(TAttemptTableModel::ColumnTitle(column).toStdString(), entry.Title);
    }
    EXPECT_TRUE(TAttemptTableModel::ColumnTitle(TAttemptTableModel::ColumnCount).isEmpty());
}

} // namespace
} // namespace viewer
