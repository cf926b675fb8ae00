#include "reading/JournalLoader.h"

#include "journal/AttemptRecord.h"
#include "platform/SharedFileRead.h"
#include "reading/JournalMerge.h"
#include "reading/JournalParser.h"

#include <algorithm>
#include <filesystem>
#include <set>
#include <system_error>

namespace reading {
namespace {

std::filesystem::path PathFromUtf8(const std::string& utf8) {
    return std::filesystem::path(
        std::u8string(reinterpret_cast<const char8_t*>(utf8.data()), utf8.size()));
}

std::string Utf8FromPath(const std::filesystem::path& path) {
    const std::u8string text = path.u8string();
    return std::string(reinterpret_cast<const char*>(text.data()), text.size());
}

bool IsJournalName(const std::filesystem::path& path) {
    std::string extension = Utf8FromPath(path.extension());
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; });
    return extension == ".dat";
}

} // namespace

std::vector<std::string> ExpandJournalPaths(const std::vector<std::string>& paths) {
    std::vector<std::string> files;
    // A file named twice (itself and through its folder) is read once.
    std::set<std::filesystem::path> seen;
    const auto add = [&](const std::string& file) {
        std::error_code error;
        std::filesystem::path key = std::filesystem::absolute(PathFromUtf8(file), error);
        if (error) {
            key = PathFromUtf8(file);
        }
        if (seen.insert(key.lexically_normal()).second) {
            files.push_back(file);
        }
    };
    for (const std::string& path : paths) {
        std::error_code error;
        const std::filesystem::path folder = PathFromUtf8(path);
        if (!std::filesystem::is_directory(folder, error)) {
            add(path);
            continue;
        }
        std::vector<std::string> found;
        for (auto it = std::filesystem::recursive_directory_iterator(
                 folder, std::filesystem::directory_options::skip_permission_denied, error);
             !error && it != std::filesystem::recursive_directory_iterator(); it.increment(error)) {
            std::error_code ignored;
            if (it->is_regular_file(ignored) && IsJournalName(it->path())) {
                found.push_back(Utf8FromPath(it->path()));
            }
        }
        std::sort(found.begin(), found.end());
        for (const std::string& file : found) {
            add(file);
        }
    }
    return files;
}

TJournalSet LoadJournals(const std::vector<std::string>& paths) {
    TJournalSet set;
    TJournalMerge merge;
    for (const std::string& path : ExpandJournalPaths(paths)) {
        const auto index = static_cast<std::uint32_t>(set.Sources.size());
        TJournalSource& source = set.Sources.emplace_back();
        source.Path = path;
        platform::TFileReadResult read =
            platform::ReadWholeFileSharingAll(path, journal::record::kLargestJournal);
        if (!read.errorText.empty()) {
            source.ErrorText = read.errorText;
            continue;
        }
        source.Bytes = std::make_shared<const std::string>(std::move(read.bytes));
        std::vector<TJournalRow> rows = ParseJournal(*source.Bytes, index);
        for (const TJournalRow& row : rows) {
            ++(row.Kind == TRowKind::Attempt ? source.Attempts : source.StrayLines);
        }
        merge.AddFile(std::move(rows));
    }
    set.DuplicatesDropped = merge.DuplicatesDropped();
    set.Rows = merge.TakeRows();
    return set;
}

} // namespace reading
