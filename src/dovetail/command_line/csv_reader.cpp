// The CSV reader: a block of input at a time, each line with no quote and
// no CR split where it lies, every other line read byte by byte.
// SPDX-License-Identifier: MIT
#include "csv_reader.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <utility>

#ifdef _WIN32
#include <io.h>
#else
#include <unistd.h>
#endif

#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace dovetail {

namespace {

int descriptor_of(std::FILE* in) {
#ifdef _WIN32
    return _fileno(in);
#else
    return fileno(in);
#endif
}

// One read: what the descriptor has, up to `size` bytes, waiting only when
// it has nothing. 0 at the input's end, -1 with errno when it failed.
long read_descriptor(int descriptor, char* into, std::size_t size) {
#ifdef _WIN32
    return _read(descriptor, into, static_cast<unsigned>(size));
#else
    for (;;) {
        const ssize_t n = read(descriptor, into, size);
        if (n >= 0 || errno != EINTR) {
            return static_cast<long>(n);
        }
    }
#endif
}

}  // namespace

csv_reader::csv_reader(std::FILE* in, std::function<void()> before_reading, std::size_t read_size)
    : in_(in),
      descriptor_(descriptor_of(in)),
      before_reading_(std::move(before_reading)),
      read_size_(std::max<std::size_t>(read_size, 1)),
      block_(block_size) {
    text_.reserve(record_limit);
    ends_.reserve(64);
    fields_.reserve(64);
}

// Moves the bytes not yet used to the front and reads more behind them.
// Returns false when none came: the input ended, or a read failed. A stream
// without a descriptor may fail after giving some bytes; its failure is
// told once they are used, as a byte-by-byte read would meet it.
bool csv_reader::fill() {
    if (ended_) {
        read_error_ = error_at_end_;
        return false;
    }
    std::memmove(block_.data(), block_.data() + begin_, end_ - begin_);
    for (std::size_t* found : {&quote_, &cr_}) {
        *found = *found > begin_ ? *found - begin_ : 0;
    }
    end_ -= begin_;
    begin_ = 0;
    if (before_reading_) {
        before_reading_();
    }
    char* const into = block_.data() + end_;
    const std::size_t room = std::min(read_size_, block_.size() - end_);
    std::size_t got = 0;
    if (descriptor_ >= 0) {
        const long n = read_descriptor(descriptor_, into, room);
        if (n < 0) {
            error_at_end_ = errno != 0 ? errno : EIO;
        }
        got = n > 0 ? static_cast<std::size_t>(n) : 0;
    } else {
        got = std::fread(into, 1, room, in_);
        if (std::ferror(in_)) {
            error_at_end_ = errno != 0 ? errno : EIO;
        }
    }
    ended_ = got == 0 || error_at_end_ != 0;
    end_ += got;
    if (got == 0) {
        read_error_ = error_at_end_;
    }
    return got != 0;
}

void csv_reader::start() {
    if (!started_) {
        started_ = true;
        skip_byte_order_mark();
    }
}

// A spreadsheet's "UTF-8 CSV" starts with EF BB BF. More is read only while
// what has come begins like it; a start that only begins like it is text.
void csv_reader::skip_byte_order_mark() {
    static constexpr char mark[] = {'\xEF', '\xBB', '\xBF'};
    const auto like_mark = [&] {
        return std::memcmp(block_.data() + begin_, mark, std::min<std::size_t>(end_ - begin_, 3)) ==
               0;
    };
    while (end_ - begin_ < 3 && like_mark() && fill()) {
    }
    if (end_ - begin_ >= 3 && like_mark()) {
        begin_ += 3;
    }
}

int csv_reader::get() {
    int c = EOF;
    if (!held_.empty()) {
        c = held_.back();
        held_.pop_back();
    } else if (begin_ < end_ || fill()) {
        c = static_cast<unsigned char>(block_[begin_++]);
    }
    if (recording_ && c != EOF) {
        recorded_ += static_cast<char>(c);
    }
    return c;
}

void csv_reader::put_back(int c) {
    if (c == EOF) {
        return;
    }
    if (recording_ && !recorded_.empty()) {
        recorded_.pop_back();
    }
    held_.push_back(c);
}

// LF or CR LF ends a line, and the CR LF is taken whole; a CR alone is text.
bool csv_reader::ends_line(int c) {
    if (c == '\r') {
        const int after = get();
        if (after == '\n') {
            c = '\n';
        } else {
            put_back(after);
        }
    }
    if (c != '\n') {
        return false;
    }
    ++next_line_;
    return true;
}

// The record's text and the commas between its fields, with `more` bytes.
bool csv_reader::full(std::size_t more) const {
    return text_.size() + ends_.size() + more > record_limit;
}

void csv_reader::fail(const char* why) {
    if (fault_ == nullptr) {
        fault_ = why;
    }
}

void csv_reader::keep(int c) {
    if (full(1)) {
        fail("the row is longer than 4096 bytes");
        return;
    }
    text_ += static_cast<char>(c);
}

// Each field before this one ended at a comma.
void csv_reader::end_field() {
    if (full(0)) {
        fail("the row is longer than 4096 bytes");
        return;
    }
    ends_.push_back(text_.size());
}

// After the opening quote: up to the closing one. Returns the byte after it.
int csv_reader::read_quoted() {
    for (;;) {
        int c = get();
        if (c == EOF) {
            fail("a quoted field is not closed");
            return EOF;
        }
        if (c == '"') {
            c = get();
            if (c != '"') {
                return c;
            }
        } else if (c == '\n') {
            ++next_line_;
        }
        keep(c);
    }
}

// From `c` up to the separator or line end after it. Returns that byte.
int csv_reader::read_unquoted(int c) {
    while (c != separator_ && c != EOF && !ends_line(c)) {
        if (c == '"') {
            fail("a quote inside a field that is not quoted");
        }
        keep(c);
        c = get();
    }
    return c;
}

// The fields of a plain line, which ends at `eol`, where it lies. Where the
// processor compares 16 bytes at once, the separators are found 16 at a
// time; the block's last bytes, and other processors, go byte by byte.
void csv_reader::split_at_separators(const char* line, const char* eol) {
    fields_.clear();
    const char* field = line;
    const char* at = line;
#ifdef __SSE2__
    const char* const block_end = block_.data() + block_.size();
    const __m128i separators = _mm_set1_epi8(separator_);
    for (; at < eol && block_end - at >= 16; at += 16) {
        const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at));
        auto found = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(bytes, separators)));
        if (eol - at < 16) {
            found &= (1u << (eol - at)) - 1;  // none past the line's end
        }
        for (; found != 0; found &= found - 1) {
            const char* const separator = at + __builtin_ctz(found);
            fields_.emplace_back(field, static_cast<std::size_t>(separator - field));
            field = separator + 1;
        }
    }
    at = std::min(at, eol);
#endif
    for (; at != eol; ++at) {
        if (*at == separator_) {
            fields_.emplace_back(field, static_cast<std::size_t>(at - field));
            field = at + 1;
        }
    }
    fields_.emplace_back(field, static_cast<std::size_t>(eol - field));
}

// Where the next `c` from begin_ lies in the block, or end_ when none does.
// `searched_to` is where the last search for it stopped: at a `c`, or at the
// block's end then, so that no byte is searched twice (nor an empty rest).
std::size_t csv_reader::next_of(char c, std::size_t& searched_to) {
    searched_to = std::max(searched_to, begin_);
    if (searched_to != end_ && block_[searched_to] != c) {
        const void* found = std::memchr(block_.data() + searched_to, c, end_ - searched_to);
        searched_to =
            found != nullptr
                ? static_cast<std::size_t>(static_cast<const char*>(found) - block_.data())
                : end_;
    }
    return searched_to;
}

// The common line: when the block holds a whole line, no longer than a
// record may be, with no quote and no CR, its fields are where it lies.
// Otherwise nothing is taken, and the line is read byte by byte. Reads on
// while the line's end has not come, as the byte-by-byte read would.
bool csv_reader::split_plain_line() {
    std::size_t searched = 0;
    const char* eol = nullptr;
    for (;;) {
        const char* const line = block_.data() + begin_;
        eol =
            static_cast<const char*>(std::memchr(line + searched, '\n', end_ - begin_ - searched));
        if (eol != nullptr) {
            break;
        }
        searched = end_ - begin_;
        if (searched > record_limit || !fill()) {
            return false;
        }
    }
    const char* const line = block_.data() + begin_;
    const auto length = static_cast<std::size_t>(eol - line);
    if (length > record_limit || next_of('"', quote_) < begin_ + length ||
        next_of('\r', cr_) < begin_ + length) {
        return false;
    }
    split_at_separators(line, eol);
    begin_ += length + 1;
    ++next_line_;
    return true;
}

// Any line, RFC 4180's quotes and CR LF, a record over the limit: byte by
// byte, through get().
csv_reader::read_result csv_reader::read_bytes() {
    text_.clear();
    ends_.clear();
    int c = get();
    if (c == EOF) {
        return read_result::end;
    }
    if (ends_line(c)) {
        return read_result::blank_line;
    }
    for (;;) {
        if (c == '"') {
            quoted_ = true;
            c = read_quoted();
            if (c != separator_ && c != EOF && !ends_line(c)) {
                fail("text after a closing quote");
                c = read_unquoted(c);
            }
        } else {
            c = read_unquoted(c);
        }
        end_field();
        if (c != separator_) {
            break;
        }
        c = get();
    }
    // Only a record whose end was read, not one that a failed read cut.
    if (read_failed()) {
        return read_result::end;
    }
    fields_.clear();
    for (std::size_t i = 0; i < ends_.size(); ++i) {
        const std::size_t begin = i == 0 ? 0 : ends_[i - 1];
        fields_.push_back(std::string_view(text_).substr(begin, ends_[i] - begin));
    }
    return read_result::record;
}

bool csv_reader::next() {
    start();
    for (;;) {
        fault_ = nullptr;
        quoted_ = false;
        line_ = next_line_;
        // Bytes put back, and the header's, which are kept, go byte by byte.
        if (!held_.empty() || recording_ || !split_plain_line()) {
            const read_result r = read_bytes();
            if (r == read_result::end) {
                return false;
            }
            if (r == read_result::blank_line) {
                continue;
            }
        }
        const bool all_empty = std::all_of(fields_.begin(), fields_.end(),
                                           [](std::string_view f) { return f.empty(); });
        if (all_empty && !quoted_ && fault_ == nullptr) {
            continue;  // nothing but separators
        }
        return true;
    }
}

// The header is read as a comma's record, its bytes kept; when another
// separator fits it better, the bytes are read again with that one.
bool csv_reader::next_header() {
    start();
    const long first_line = next_line_;
    recording_ = true;
    recorded_.clear();
    const bool found = next();
    recording_ = false;
    if (!found) {
        return false;
    }
    std::size_t count[3] = {};
    static constexpr char separators[] = {',', ';', '\t'};
    bool in_quotes = false;
    for (const char c : recorded_) {
        in_quotes = c == '"' ? !in_quotes : in_quotes;
        for (std::size_t i = 0; i < 3 && !in_quotes; ++i) {
            count[i] += c == separators[i] ? 1 : 0;
        }
    }
    std::size_t best = 0;
    for (std::size_t i = 1; i < 3; ++i) {
        best = count[i] > count[best] ? i : best;
    }
    if (separators[best] == separator_) {
        return true;
    }
    separator_ = separators[best];
    for (std::size_t i = recorded_.size(); i-- > 0;) {
        held_.push_back(static_cast<unsigned char>(recorded_[i]));
    }
    next_line_ = first_line;
    return next();
}

}  // namespace dovetail
