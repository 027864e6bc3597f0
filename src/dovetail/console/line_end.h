// The line end that closes a key read from a stream: one rule for every
// console layer that reads keys as the bytes of a pipe or a file.
// SPDX-License-Identifier: MIT
#ifndef DOVETAIL_LINE_END_H
#define DOVETAIL_LINE_END_H

#include <cstdio>

namespace console {

// Reads the line end, LF or CR LF, that stands next in `in`, if one does;
// any other byte, a lone CR among them, is left to be read next.
void skip_line_end(std::FILE* in);

}  // namespace console

#endif  // DOVETAIL_LINE_END_H
