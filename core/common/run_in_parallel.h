// SPDX-License-Identifier: MIT
// Work on many independent items, spread over the machine's processors.
#pragma once

#include <cstddef>
#include <functional>

namespace zandrel {

// Calls work(index) once for every index below count, on as many threads
// as the machine has processors; returns when all are done.
void RunInParallel(std::size_t count, const std::function<void(std::size_t)>& work);

}  // namespace zandrel
