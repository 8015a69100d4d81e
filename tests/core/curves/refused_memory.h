// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>

namespace wendulix::test {

// From now on allocations of at least `bytes` fail with std::bad_alloc on every thread but the
// calling one, as under a memory limit that the caller has already had its share of; 0 lifts
// the refusal. Only in a program that links refused_memory.cpp, which replaces operator new.
void RefuseMemoryOffThisThread(std::size_t bytes);

}  // namespace wendulix::test
