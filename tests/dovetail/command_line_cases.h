// The command lines both programs are tested with, on Linux and under Wine:
// the standard options, one-shot runs in each form, the errors, and batches
// read from files with good rows, bad rows, quoting and CR LF.
// SPDX-License-Identifier: MIT
#ifndef DOVETAIL_TESTS_COMMAND_LINE_CASES_H
#define DOVETAIL_TESTS_COMMAND_LINE_CASES_H

#include <string>
#include <vector>

#include "program_runner.h"

namespace command_line_cases {

// A folder of its own holding the batch files the cases name, removed
// again at the end. The cases run in it, so messages name the files as
// written.
class batch_folder {
public:
    batch_folder();
    ~batch_folder();
    batch_folder(const batch_folder&) = delete;
    batch_folder& operator=(const batch_folder&) = delete;
    const std::string& path() const { return path_; }

private:
    std::string path_;
    std::vector<std::string> files_;
};

// The cases of each program. What a one-shot text report must say is asked
// of `dialogue`, the Linux program of the same name, through its dialogue.
std::vector<program_runner::command_case> dovetail_cases(const std::string& dialogue);
std::vector<program_runner::command_case> target_cases(const std::string& dialogue);

// Cases of dovetail whose arguments are bytes that are no text of the
// system's code page (Windows hands them over changed): POSIX only.
std::vector<program_runner::command_case> byte_cases();

}  // namespace command_line_cases

#endif  // DOVETAIL_TESTS_COMMAND_LINE_CASES_H
