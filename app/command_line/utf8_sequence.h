// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <string_view>

namespace wendulix {

// The length of the well-formed UTF-8 sequence at the start of a nonempty text, or 0 when it is
// ill-formed; then *consumed tells how many bytes make up the maximal ill-formed subpart that one
// replacement character stands for (at least 1).
std::size_t WellFormedLength(std::string_view text, std::size_t* consumed);

}  // namespace wendulix
