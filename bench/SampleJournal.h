#pragma once

#include <cstdio>
#include <string>

// A classroom's journal of `attempts` finished attempts as the trainer writes them under Russian
// settings (about 70 bytes each): every attempt another student line, grade and times.
inline std::string SampleJournal(int attempts) {
    const char* const surnames[] = {"\xC8\xE2\xE0\xED\xEE\xE2", "\xCF\xE5\xF2\xF0\xEE\xE2\xE0",
                                    "\xD1\xE8\xE4\xEE\xF0\xEE\xE2",
                                    "\xCA\xF3\xE7\xED\xE5\xF6\xEE\xE2\xE0"};
    std::string bytes;
    bytes.reserve(std::size_t{75} * static_cast<std::size_t>(attempts));
    char line[160];
    for (int i = 0; i < attempts; ++i) {
        const int count = i % 11;
        const int grade = count >= 9 ? 5 : count == 8 ? 4 : count == 7 ? 3 : 2;
        const int start = 8 * 3600 + (i * 37) % 36000;
        const int end = start + 600 + i % 1200;
        // " ", "<surname><n> Тест Тестович <group>"
        std::snprintf(line, sizeof line,
                      " \r\n%s%d \xD2\xE5\xF1\xF2 \xD2\xE5\xF1\xF2\xEE\xE2\xE8\xF7 %d\r\n",
                      surnames[i % 4], i, 101 + i % 7);
        bytes += line;
        // "кол-во отвеченных <count>", "Оценка <grade>", "Дата <dd.mm.yyyy>"
        std::snprintf(line, sizeof line,
                      "\xEA\xEE\xEB-\xE2\xEE \xEE\xF2\xE2\xE5\xF7\xE5\xED\xED\xFB\xF5 %d\r\n"
                      "\xCE\xF6\xE5\xED\xEA\xE0 %d\r\n\xC4\xE0\xF2\xE0 %02d.%02d.20%02d\r\n",
                      count, grade, 1 + i % 28, 1 + i / 28 % 12, 13 + i / 336 % 10);
        bytes += line;
        // "Время начала <time>", "Время окончания <time>"
        std::snprintf(line, sizeof line,
                      "\xC2\xF0\xE5\xEC\xFF \xED\xE0\xF7\xE0\xEB\xE0 %d:%02d:%02d\r\n"
                      "\xC2\xF0\xE5\xEC\xFF \xEE\xEA\xEE\xED\xF7\xE0\xED\xE8\xFF %d:%02d:%02d\r\n",
                      start / 3600, start / 60 % 60, start % 60, end / 3600, end / 60 % 60,
                      end % 60);
        bytes += line;
    }
    return bytes;
}
