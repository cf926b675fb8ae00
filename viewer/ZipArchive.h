#pragma once

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace viewer {

// A zip archive made in memory, its parts deflated at zlib's fastest level: a large workbook is
// written in a fraction of a second rather than seconds, for a file a little larger. A part
// given in pieces is compressed while the next pieces are made, each piece on its own by one of
// a few threads, and the pieces joined into one deflate stream. Failures raise
// std::runtime_error.
class TZipArchive {
  public:
    TZipArchive() = default;
    ~TZipArchive();
    TZipArchive(const TZipArchive&) = delete;
    TZipArchive& operator=(const TZipArchive&) = delete;

    // A whole part at once.
    void Add(const std::string& name, std::string_view bytes);

    // A part in pieces: Begin, Append as often as needed, End. One part at a time.
    void BeginPart(const std::string& name);
    void Append(std::string piece);
    void EndPart();

    // The archive's bytes: the parts named in `first` in that order, then the others in the
    // order they were given, then the central directory.
    std::string Finish(const std::vector<std::string>& first = {});

  private:
    struct TEntry {
        std::string Name;
        std::uint32_t Crc = 0;
        std::uint64_t Size = 0;
        std::string Compressed;
    };
    // One piece of a part, and what became of it.
    struct TPiece {
        std::string Bytes;
        bool Last = false;
        std::string Compressed;
        std::uint32_t Crc = 0;
        bool Done = false;
    };
    // The entries with those named in `first` first.
    std::vector<const TEntry*> InOrder(const std::vector<std::string>& first) const;
    void Work();
    void StopWorkers();
    void Store(const std::string& name, std::string compressed, std::uint32_t crc,
               std::uint64_t size);

    std::vector<TEntry> entries_;

    // The part being written.
    std::string partName_;
    std::vector<std::thread> workers_;
    std::mutex mutex_;
    std::condition_variable changed_;
    // Guarded by mutex_.
    std::deque<TPiece> pieces_; // in their order; the compressed ones from `joined_` on leave
    std::size_t next_ = 0;      // the first piece no worker has taken
    std::size_t pending_ = 0;   // pieces handed and not yet compressed
    std::string compressed_;    // the part so far, pieces joined in their order
    std::uint32_t crc_ = 0;
    std::uint64_t size_ = 0;
    std::string failure_;
    bool stopping_ = false;
};

} // namespace viewer
