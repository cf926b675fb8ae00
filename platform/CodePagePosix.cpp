#include "platform/CodePage.h"

#include <algorithm>
#include <cerrno>
#include <iconv.h>
#include <stdexcept>

namespace platform {
namespace {

// Owns one iconv descriptor for the length of one conversion.
class Converter {
  public:
    Converter(const char* to, const char* from) : cd_(iconv_open(to, from)) {
        if (cd_ == reinterpret_cast<iconv_t>(-1)) {
            throw std::runtime_error(std::string("iconv cannot convert from ") + from + " to " +
                                     to);
        }
    }
    ~Converter() { iconv_close(cd_); }
    Converter(const Converter&) = delete;
    Converter& operator=(const Converter&) = delete;

    // Converts `input`; a sequence that cannot be converted is skipped by `skip(bytes)`
    // and replaced by "?".
    template <typename SkipLength> std::string Convert(std::string_view input, SkipLength skip) {
        std::string out;
        out.reserve(input.size() * 2);
        char* in = const_cast<char*>(input.data());
        size_t inLeft = input.size();
        char buffer[256];
        while (inLeft > 0) {
            char* dst = buffer;
            size_t dstLeft = sizeof buffer;
            const size_t rc = iconv(cd_, &in, &inLeft, &dst, &dstLeft);
            out.append(buffer, dst);
            if (rc != static_cast<size_t>(-1)) {
                continue;
            }
            if (errno == E2BIG) {
                continue;
            }
            // EILSEQ or EINVAL: an unconvertible or malformed sequence.
            const size_t n = std::min(skip(std::string_view(in, inLeft)), inLeft);
            in += n;
            inLeft -= n;
            out.push_back('?');
            iconv(cd_, nullptr, nullptr, nullptr, nullptr);
        }
        return out;
    }

  private:
    iconv_t cd_;
};

// Length of the UTF-8 sequence that starts `text`, at least 1.
size_t Utf8SequenceLength(std::string_view text) {
    const auto lead = static_cast<unsigned char>(text.front());
    size_t length = 1;
    if (lead >= 0xF0) {
        length = 4;
    } else if (lead >= 0xE0) {
        length = 3;
    } else if (lead >= 0xC0) {
        length = 2;
    }
    // Stop at the first byte that is not a continuation byte.
    size_t n = 1;
    while (n < length && n < text.size() && (static_cast<unsigned char>(text[n]) & 0xC0) == 0x80) {
        ++n;
    }
    return n;
}

} // namespace

std::string Utf8ToWindows1251(std::string_view utf8) {
    Converter converter("WINDOWS-1251", "UTF-8");
    return converter.Convert(utf8, Utf8SequenceLength);
}

std::string Windows1251ToUtf8(std::string_view cp1251) {
    Converter converter("UTF-8", "WINDOWS-1251");
    // Byte 0x98 is the one hole in Windows-1251.
    return converter.Convert(cp1251, [](std::string_view) { return size_t{1}; });
}

} // namespace platform
