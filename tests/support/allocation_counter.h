#pragma once
// Counts heap allocations. A test program that links allocation_counter.cpp replaces the
// global allocator, so give such tests a program of their own.
#include <atomic>

namespace test {

void start_counting_allocations();
long stop_counting_allocations();  // allocations since the start

// Allocations made by `body(i)` run `times` times.
template <class F>
long count_allocations(int times, F&& body) {
  start_counting_allocations();
  for (int i = 0; i < times; ++i) body(i);
  return stop_counting_allocations();
}

}  // namespace test
