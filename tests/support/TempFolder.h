/*
 * Gives a test its own folder on disk and moves whole files in and out of it as raw bytes. The
 * constructor makes the folder, the slash operator turns a file name into a full path inside it,
 * and the two byte functions take such paths. The paths are plain strings, good only while the
 * folder object lives.
 */
#pragma once

#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <stdexcept>
#include <stdlib.h>
#include <string>

// A fresh folder in the system's temporary folder, removed with everything in it at the end of
// the test.
class TempFolder {
  public:
    TempFolder() {
#ifdef _WIN32
        // No mkdtemp: a random name, which create_directory refuses when it is taken.
        std::random_device random;
        for (int attempt = 0; attempt < 100 && path_.empty(); ++attempt) {
            const std::filesystem::path candidate =
                std::filesystem::temp_directory_path() /
                ("journal-" + std::to_string(random()) + std::to_string(random()));
            // False means the name already exists, so another is tried; other failures throw.
            if (std::filesystem::create_directory(candidate)) {
                path_ = candidate;
            }
        }
        if (path_.empty()) {
            throw std::runtime_error("no temporary folder");
        }
#else
        std::string pattern = (std::filesystem::temp_directory_path() / "journal-XXXXXX").string();
        // The call writes the chosen name over the X's in this very string, so the path is taken
        // from it only afterwards.
        if (::mkdtemp(pattern.data()) == nullptr) {
            throw std::runtime_error("mkdtemp failed");
        }
        path_ = pattern;
#endif
    }
    ~TempFolder() {
        std::error_code ignored;
        // A test may have taken away rights on the folder, which would block its removal. Both
        // calls use the error-code form because a destructor must not throw.
        std::filesystem::permissions(path_, std::filesystem::perms::owner_all,
                                     std::filesystem::perm_options::add, ignored);
        std::filesystem::remove_all(path_, ignored);
    }
    // A copy would remove the same folder when it ends.
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    std::string Path() const {
        return path_.string();
    }
    std::string operator/(const std::string& name) const {
        return (path_ / name).string();
    }

  private:
    std::filesystem::path path_;
};

inline std::string ReadBytes(const std::string& path) {
    // Binary mode keeps each \r\n as it is; a file that cannot be opened reads as an empty string.
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void WriteBytes(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}
