// The line end that closes a key read from a stream.
// SPDX-License-Identifier: MIT
#include "line_end.h"

namespace console {

// A lone CR takes two bytes of pushback, the next byte's and its own. Only
// one is promised; glibc gives more, and so does the Windows C runtime while
// both bytes lie in one buffer of the stream. Where the second fails, the CR
// is lost, as if it had been the key's line end.
void skip_line_end(std::FILE* in) {
    const int first = std::getc(in);
    if (first == '\n' || first == EOF) {
        return;
    }
    if (first == '\r') {
        const int second = std::getc(in);
        if (second == '\n') {
            return;
        }
        if (second != EOF) {
            std::ungetc(second, in);
        }
    }
    std::ungetc(first, in);
}

}  // namespace console
