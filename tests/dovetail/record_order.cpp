// A record's values are placed by their outputs' ids: built in order they
// compile; one out of place, or a record short of one, does not.
// SPDX-License-Identifier: MIT
#include "report_forms.h"

namespace {

enum output_id { kind_output, angle_output, problem_output, output_count };

const dovetail::output_row outputs[] = {
    {kind_output, "kind", "Kind"},
    {angle_output, "angle", "Angle"},
    {problem_output, "problem", "Problem"},
};
static_assert(std::size(outputs) == output_count);

}  // namespace

void write(const dovetail::report_sink& sink) {
    using dovetail::place;
#if defined(OUT_OF_PLACE)
    const auto values = dovetail::record(place<kind_output>(dovetail::word_value("male")),
                                         place<problem_output>(dovetail::no_value()),
                                         place<angle_output>(dovetail::number_value(60.0)));
#elif defined(ONE_SHORT)
    const auto values = dovetail::record(place<kind_output>(dovetail::word_value("male")),
                                         place<angle_output>(dovetail::number_value(60.0)));
#else
    const auto values = dovetail::record(place<kind_output>(dovetail::word_value("male")),
                                         place<angle_output>(dovetail::number_value(60.0)),
                                         place<problem_output>(dovetail::no_value()));
#endif
    dovetail::write_record(sink, outputs, values);
}
