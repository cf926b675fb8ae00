#pragma once

// Journals as classroom computers write them, and the rows the viewer reads from them, in one line
// each: for the tests of merging and of loading files and folders.
#include "reading/JournalLoader.h"
#include "tests/support/Cp1251.h"
#include "tests/support/TempFolder.h"
#include "text/Windows1251.h"

#include <string>
#include <string_view>
#include <vector>

namespace reading_tests {

using reading::TJournalRow;

inline std::string Attempt(const char* student, const char* grade, const char* end,
                           const char* br = "\r\n") {
    return std::string(" ") + br + W(student) + br + W("кол-во отвеченных 8") + br + W(grade) + br +
           W("Дата 14.05.2013") + br + W("Время начала 10:02:15") + br + W("Время окончания ") +
           end + br;
}

inline std::string Registration(const char* student) {
    return " \r\n" + W(student) + "\r\n";
}

inline std::string Describe(const TJournalRow& row, std::string_view bytes) {
    return text::Windows1251ToUtf8(row.StudentLine.In(bytes)) + " #" + std::to_string(row.Source) +
           "@" + std::to_string(row.LineNumber) +
           (row.Kind == reading::TRowKind::StrayLines || row.Finished ? "" : " unfinished");
}

// Student line, source file and line number of every row, in order.
inline std::vector<std::string> Summary(const reading::TJournalSet& set) {
    std::vector<std::string> summary;
    for (std::size_t i = 0; i < set.RowCount(); ++i) {
        summary.push_back(Describe(set.Row(i), set.Sources[set.Rows[i].Source].Bytes));
    }
    return summary;
}

} // namespace reading_tests
