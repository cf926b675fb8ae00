// Writes a sample journal for measurements: make-journal ATTEMPTS FILE
#include "bench/SampleJournal.h"

#include <cstdlib>
#include <fstream>

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: make-journal ATTEMPTS FILE\n");
        return 2;
    }
    std::ofstream(argv[2], std::ios::binary) << SampleJournal(std::atoi(argv[1]));
    return 0;
}
