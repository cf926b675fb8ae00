/*
 * Deflates parts in memory and lays them out as a zip archive. A whole part is compressed on the
 * caller's thread; a part in pieces goes through a queue to worker threads, which compress in
 * parallel and join the results in the queue's order. Both ways end in Store, which keeps the
 * compressed bytes until Finish writes them out with their headers. The queue and its counters are
 * shared under mutex_, and changed_ wakes the caller and the workers alike, so each wait checks
 * its own condition. BeginPart, Append and EndPart must come in that order.
 */
#include "viewer/ZipArchive.h"

#include <algorithm>
#include <limits>
#include <stdexcept>
#include <zlib.h>

namespace viewer {
namespace {

// Zip keeps numbers low byte first: 0x4b50 goes out as 0x50, 0x4b, whatever the byte order of the
// machine.
void Put16(std::string& out, std::uint32_t value) {
    out += static_cast<char>(value & 0xFF);
    out += static_cast<char>((value >> 8) & 0xFF);
}

// Only the low 32 bits are written; the checks in Store and Finish keep sizes and offsets within
// them.
void Put32(std::string& out, std::uint64_t value) {
    Put16(out, static_cast<std::uint32_t>(value & 0xFFFF));
    Put16(out, static_cast<std::uint32_t>((value >> 16) & 0xFFFF));
}

// 1 January 2000, 00:00, in the MS-DOS form zip keeps: the parts of one export have no date of
// their own worth telling.
constexpr std::uint32_t kDosTime = 0;
// The year since 1980 starts at bit 9, the month at bit 5, the day at bit 0: 20 * 512 + 32 + 1 =
// 10273.
constexpr std::uint32_t kDosDate = ((2000 - 1980) << 9) | (1 << 5) | 1;

// The fields a file's local header and its directory entry share, from "version needed" on.
void PutSharedFields(std::string& archive, std::uint32_t crc, std::uint64_t compressed,
                     std::uint64_t size, std::size_t nameLength) {
    Put16(archive, 20); // version needed: deflate
    Put16(archive, 0);  // flags
    Put16(archive, 8);  // deflated
    Put16(archive, kDosTime);
    Put16(archive, kDosDate);
    Put32(archive, crc);
    Put32(archive, compressed);
    Put32(archive, size);
    Put16(archive, static_cast<std::uint32_t>(nameLength));
    Put16(archive, 0); // extra field
}

// Raw deflate (no zlib header), as zip stores it, at the fastest level.
class TDeflater {
  public:
    TDeflater() {
        // The minus in -15 asks zlib for raw deflate; the 15 is a window of 32 KB.
        if (deflateInit2(&stream_, 1, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY) != Z_OK) {
            throw std::runtime_error("недостаточно памяти");
        }
    }
    ~TDeflater() { deflateEnd(&stream_); }
    TDeflater(const TDeflater&) = delete;
    TDeflater& operator=(const TDeflater&) = delete;

    void Reset() { deflateReset(&stream_); }

    // flush: Z_FINISH ends the stream; Z_SYNC_FLUSH leaves it open at a byte's edge.
    void Feed(std::string_view bytes, int flush, std::string& out) {
        stream_.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data()));
        stream_.avail_in = static_cast<uInt>(bytes.size());
        for (;;) {
            const std::size_t before = out.size();
            // The room need not suffice, since what a flush adds is not counted for sure; a full
            // buffer just leads to another round that appends more.
            const std::size_t room = deflateBound(&stream_, stream_.avail_in) + 64;
            out.resize(before + room);
            stream_.next_out = reinterpret_cast<Bytef*>(out.data() + before);
            stream_.avail_out = static_cast<uInt>(room);
            const int result = deflate(&stream_, flush);
            out.resize(out.size() - stream_.avail_out);
            // Z_FINISH is over only at Z_STREAM_END. A flush is over when the input is used up and
            // room is left; a buffer filled to the brim may mean that zlib still holds output.
            if (result == Z_STREAM_END ||
                (flush != Z_FINISH && stream_.avail_in == 0 && stream_.avail_out != 0)) {
                return;
            }
            // Z_BUF_ERROR only says that this call could make no progress, so it does not count as
            // a failure.
            if (result != Z_OK && result != Z_BUF_ERROR) {
                throw std::runtime_error("ошибка сжатия");
            }
        }
    }

  private:
    z_stream stream_{};
};

} // namespace

TZipArchive::~TZipArchive() {
    StopWorkers();
}

void TZipArchive::Add(const std::string& name, std::string_view bytes) {
    std::string compressed;
    TDeflater deflater;
    deflater.Feed(bytes, Z_FINISH, compressed);
    const auto crc = static_cast<std::uint32_t>(
        crc32_z(0, reinterpret_cast<const Bytef*>(bytes.data()), bytes.size()));
    Store(name, std::move(compressed), crc, bytes.size());
}

void TZipArchive::BeginPart(const std::string& name) {
    partName_ = name;
    pieces_.clear();
    next_ = 0;
    pending_ = 0;
    compressed_.clear();
    crc_ = 0;
    size_ = 0;
    failure_.clear();
    // hardware_concurrency may return 0 when the count is unknown, hence at least one worker; with
    // 16 cores there are still four. The fields above are reset without the lock because no worker
    // runs between parts.
    const unsigned cores = std::max(1U, std::thread::hardware_concurrency());
    for (unsigned i = 0; i < std::min(cores, 4U); ++i) {
        workers_.emplace_back([this] { Work(); });
    }
}

void TZipArchive::Append(std::string piece) {
    // With four workers, the ninth piece waits until one of eight is compressed. After a failure
    // the wait ends at once, so the caller isn't stuck, and the error surfaces in EndPart.
    std::unique_lock lock(mutex_);
    // A few pieces ahead of the compressors at most, so that memory stays small.
    changed_.wait(lock, [this] { return pending_ < 2 * workers_.size() || !failure_.empty(); });
    pieces_.push_back({std::move(piece), false, {}, 0, false});
    ++pending_;
    changed_.notify_all();
}

// Queues an empty last piece, waits until the workers have joined everything before it, and stores
// the result. The queue becomes empty only when that last piece has been joined too.
void TZipArchive::EndPart() {
    {
        const std::lock_guard lock(mutex_);
        // The stream ends with a final block of its own.
        pieces_.push_back({{}, true, {}, 0, false});
        ++pending_;
    }
    changed_.notify_all();
    {
        std::unique_lock lock(mutex_);
        changed_.wait(lock, [this] { return pieces_.empty() || !failure_.empty(); });
    }
    StopWorkers();
    // The workers have ended by now, so the results are read without the lock. A failed part is
    // never stored.
    if (!failure_.empty()) {
        throw std::runtime_error(failure_);
    }
    Store(partName_, std::move(compressed_), crc_, size_);
    compressed_ = std::string();
}

// Stopping takes precedence over pieces not yet taken: a worker finishes the one it holds, and the
// rest are dropped. With no workers running this does no harm, so the destructor can call it in
// any state.
void TZipArchive::StopWorkers() {
    {
        const std::lock_guard lock(mutex_);
        stopping_ = true;
        pending_ = 0;
    }
    changed_.notify_all();
    // Joined without holding mutex_, which a worker needs to wake up and to hand in its piece.
    for (std::thread& worker : workers_) {
        worker.join();
    }
    workers_.clear();
    // Cleared only after the join, because a worker keeps a pointer into the queue while it
    // compresses.
    pieces_.clear();
    stopping_ = false;
}

void TZipArchive::Work() {
    try {
        TDeflater deflater;
        for (;;) {
            TPiece* piece = nullptr;
            {
                std::unique_lock lock(mutex_);
                changed_.wait(lock, [this] { return stopping_ || next_ < pieces_.size(); });
                if (stopping_) {
                    return;
                }
                // The pointer stays good without the lock: adding at the back of a deque or
                // removing other elements at its front doesn't move this one, and a piece leaves
                // only once it is Done.
                piece = &pieces_[next_++];
            }
            // Each piece alone, flushed to a byte's edge so that the pieces join into one stream;
            // the last one ends it.
            deflater.Reset();
            deflater.Feed(piece->Bytes, piece->Last ? Z_FINISH : Z_SYNC_FLUSH, piece->Compressed);
            piece->Crc = static_cast<std::uint32_t>(crc32_z(
                0, reinterpret_cast<const Bytef*>(piece->Bytes.data()), piece->Bytes.size()));
            const std::lock_guard lock(mutex_);
            piece->Done = true;
            --pending_;
            // The pieces done at the front join the part in their order.
            while (!pieces_.empty() && pieces_.front().Done) {
                TPiece& front = pieces_.front();
                compressed_ += front.Compressed;
                // Derives the checksum of the joined bytes from the two checksums and the length
                // of the second run, without reading the data again.
                crc_ = static_cast<std::uint32_t>(
                    crc32_combine(crc_, front.Crc, static_cast<z_off_t>(front.Bytes.size())));
                size_ += front.Bytes.size();
                pieces_.pop_front();
                // next_ counts from the front: with three pieces taken it is 3, and after one
                // leaves, the fourth piece is at index 2.
                --next_;
            }
            changed_.notify_all();
        }
    } catch (const std::exception& failure) {
        // An exception leaving a thread's function would end the program, so its text is kept for
        // EndPart to raise on the caller's thread.
        const std::lock_guard lock(mutex_);
        failure_ = failure.what();
        changed_.notify_all();
    }
}

void TZipArchive::Store(const std::string& name, std::string compressed, std::uint32_t crc,
                        std::uint64_t size) {
    // The headers have 32-bit size fields, so both the plain and the compressed size must fit.
    constexpr std::uint64_t kLargest = std::numeric_limits<std::uint32_t>::max();
    if (size > kLargest || compressed.size() > kLargest) {
        throw std::runtime_error("книга Excel получилась бы больше 4 ГБ");
    }
    entries_.push_back({name, crc, size, std::move(compressed)});
}

std::vector<const TZipArchive::TEntry*>
TZipArchive::InOrder(const std::vector<std::string>& first) const {
    std::vector<const TEntry*> order;
    // A name without an entry is passed over. The pointers lead into entries_, so they hold only
    // until a part is added.
    for (const std::string& name : first) {
        for (const TEntry& entry : entries_) {
            if (entry.Name == name) {
                order.push_back(&entry);
            }
        }
    }
    for (const TEntry& entry : entries_) {
        if (std::find(first.begin(), first.end(), entry.Name) == first.end()) {
            order.push_back(&entry);
        }
    }
    return order;
}

std::string TZipArchive::Finish(const std::vector<std::string>& first) {
    const std::vector<const TEntry*> order = InOrder(first);
    std::uint64_t total = 0;
    for (const TEntry* entry : order) {
        // A local header takes 30 bytes and a directory entry 46, each followed by the name; the
        // closing record takes 22.
        total += 30 + 46 + 2 * entry->Name.size() + entry->Compressed.size();
    }
    if (total + 22 > std::numeric_limits<std::uint32_t>::max()) {
        throw std::runtime_error("книга Excel получилась бы больше 4 ГБ");
    }
    std::string archive;
    archive.reserve(total + 22);
    std::vector<std::uint64_t> offsets;
    for (const TEntry* entry : order) {
        // The directory entry must point to where its local header begins, so the position is
        // noted before the signature.
        offsets.push_back(archive.size());
        Put32(archive, 0x04034b50);
        PutSharedFields(archive, entry->Crc, entry->Compressed.size(), entry->Size,
                        entry->Name.size());
        archive += entry->Name;
        archive += entry->Compressed;
    }
    const std::uint64_t directoryStart = archive.size();
    for (std::size_t i = 0; i < order.size(); ++i) {
        const TEntry& entry = *order[i];
        Put32(archive, 0x02014b50);
        Put16(archive, 20); // made by: MS-DOS attributes, version 2.0
        PutSharedFields(archive, entry.Crc, entry.Compressed.size(), entry.Size, entry.Name.size());
        Put16(archive, 0); // comment
        Put16(archive, 0); // disk
        Put16(archive, 0); // internal attributes
        Put32(archive, 0); // external attributes
        Put32(archive, offsets[i]);
        archive += entry.Name;
    }
    const std::uint64_t directorySize = archive.size() - directoryStart;
    // The closing record, by which readers find the directory: the two zeros are disk numbers, and
    // the entry count appears twice, for this disk and for the whole archive.
    Put32(archive, 0x06054b50);
    Put16(archive, 0);
    Put16(archive, 0);
    Put16(archive, static_cast<std::uint32_t>(order.size()));
    Put16(archive, static_cast<std::uint32_t>(order.size()));
    Put32(archive, directorySize);
    Put32(archive, directoryStart);
    Put16(archive, 0); // comment
    return archive;
}

} // namespace viewer
