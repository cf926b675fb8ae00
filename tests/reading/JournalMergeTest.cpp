// Merging journals collected from several classroom computers.
#include "reading/JournalMerge.h"
#include "reading/JournalParser.h"
#include "tests/reading/JournalTestSupport.h"

#include <gtest/gtest.h>

namespace {

using reading::TJournalRow;
using namespace reading_tests;

struct TMerged {
    std::vector<std::string> Rows;
    std::size_t Dropped = 0;
};

// The files' bytes parsed and merged, in their order.
TMerged Merge(const std::vector<std::string>& files) {
    std::vector<std::vector<TJournalRow>> rows;
    for (std::size_t i = 0; i < files.size(); ++i) {
        rows.push_back(reading::ParseJournal(files[i], static_cast<std::uint32_t>(i)));
    }
    // The pointers into rows are taken only after the loop above is done: a later push_back could
    // reallocate the outer vector and leave earlier pointers dangling.
    std::vector<reading::TMergeInput> inputs;
    for (std::size_t i = 0; i < files.size(); ++i) {
        inputs.push_back({files[i], &rows[i]});
    }
    const reading::TMergeResult result = reading::MergeJournals(inputs);
    TMerged merged;
    for (const reading::TRowRef& ref : result.Rows) {
        // A reference gives a file and a row within it, and the row's text must be cut from that
        // same file's bytes.
        merged.Rows.push_back(Describe(rows[ref.Source][ref.Row], files[ref.Source]));
    }
    merged.Dropped = result.DuplicatesDropped;
    return merged;
}

TEST(JournalMerge, TheSameAttemptInTwoFilesCountsOnce) {
    const std::string a = Attempt("A A A 1", "Оценка 4", "10:19:48");
    const std::string b = Attempt("B B B 1", "Оценка 5", "10:20:00");
    const std::string c = Attempt("C C C 2", "Оценка 3", "10:21:00");
    // The same attempt with other line breaks is the same lines; with another end time it is
    // another attempt. An unfinished record is not the finished one.
    const std::string aWithLf = Attempt("A A A 1", "Оценка 4", "10:19:48", "\n");
    const std::string aLater = Attempt("A A A 1", "Оценка 4", "10:19:49");

    // Twelve rows go in, four from each file, and nine come out. File 2 holds a twice and file 0
    // holds it once, so only one of the two is dropped. The equal stray lines of files 0 and 1
    // both stay.
    const TMerged merged =
        Merge({a + b + Registration("D D D 2") + "stray\r\n", aWithLf + c + b + "stray\r\n",
               aLater + Registration("D D D 2") + a + a});
    EXPECT_EQ(merged.Rows, (std::vector<std::string>{
                               "A A A 1 #0@1",
                               "B B B 1 #0@8",
                               "D D D 2 #0@15 unfinished",
                               "stray #0@17",
                               "C C C 2 #1@8",
                               "stray #1@22",
                               "A A A 1 #2@1",
                               // Unfinished after other attempts than in file 0: another attempt.
                               "D D D 2 #2@8 unfinished",
                               // A file that holds an attempt twice keeps the second.
                               "A A A 1 #2@17",
                           }));
    // a and b in file 1, the first a in file 2.
    EXPECT_EQ(merged.Dropped, 3u);
}

TEST(JournalMerge, ManyCopiesOfOneJournalGiveItsRowsOnce) {
    std::string journalBytes;
    for (int i = 0; i < 500; ++i) {
        // Minutes run from 10 to 18 and seconds from 10 to 59, so both keep two digits. Ends
        // repeat: i = 0 and i = 50 both give 11:10:10. The journal therefore holds equal attempts
        // of its own, and merging must not fold those together.
        const std::string end =
            "11:" + std::to_string(10 + i / 60) + ":" + std::to_string(10 + i % 50);
        journalBytes += Attempt("S N P 101", "Оценка 4", end.c_str());
    }
    const std::size_t once = reading::ParseJournal(journalBytes, 0).size();
    const TMerged merged = Merge({journalBytes, journalBytes, journalBytes, journalBytes});
    EXPECT_EQ(merged.Rows.size(), once);
    EXPECT_EQ(merged.Dropped, 3 * once);
    for (const std::string& row : merged.Rows) {
        EXPECT_NE(row.find(" #0@"), std::string::npos) << row;
    }
}

// An unfinished attempt has no date or times: only its place in its journal tells it apart.
TEST(JournalMerge, UnfinishedAttemptsAreTheSameOnlyAtTheSamePlaceOfOneJournal) {
    const std::string a = Attempt("A A A 1", "Оценка 4", "10:19:48");
    const std::string b = Attempt("B B B 1", "Оценка 5", "10:20:00");
    const std::string x = Registration("X X X 2");
    const std::string xFinished = Attempt("X X X 2", "Оценка 3", "10:40:00");
    struct Case {
        const char* what;
        std::vector<std::string> files;
        std::vector<std::string> rows;
        std::size_t dropped;
    };
    // In the second case the two dropped rows are a of file 1 and the unfinished X of file 0,
    // which gives way to its finished form although its file is read first.
    const Case cases[] = {
        {"the same unfinished student line on two computers: two attempts",
         {a + x, b + x},
         {"A A A 1 #0@1", "X X X 2 #0@8 unfinished", "B B B 1 #1@1", "X X X 2 #1@8 unfinished"},
         0},
        {"a copy taken mid-attempt and the later copy: the finished attempt alone",
         {a + x, a + xFinished + b},
         {"A A A 1 #0@1", "X X X 2 #1@8", "B B B 1 #1@15"},
         2},
        {"the later copy read first: the same",
         {a + xFinished + b, a + x},
         {"A A A 1 #0@1", "X X X 2 #0@8", "B B B 1 #0@15"},
         2},
        {"two copies of one journal, the attempt still unfinished in both: once",
         {a + x, a + x + b},
         {"A A A 1 #0@1", "X X X 2 #0@8 unfinished", "B B B 1 #1@10"},
         2},
        {"in one journal, the same student unfinished twice: two attempts",
         {x + x + a},
         {"X X X 2 #0@1 unfinished", "X X X 2 #0@3 unfinished", "A A A 1 #0@5"},
         0},
    };
    for (const Case& c : cases) {
        const TMerged merged = Merge(c.files);
        EXPECT_EQ(merged.Rows, c.rows) << c.what;
        EXPECT_EQ(merged.Dropped, c.dropped) << c.what;
    }
}

} // namespace
