// Counts every operator new while g_sledovat is set: the tests that a search
// allocates nothing include this in one file of their executable, which then
// replaces the global operator new and delete.
#pragma once

#include <atomic>
#include <cstdlib>
#include <new>

namespace {
std::atomic<bool> g_sledovat{false};
std::atomic<long> g_alokaci{0};
}  // namespace

void* operator new(std::size_t n) {
  if (g_sledovat) ++g_alokaci;
  if (void* p = std::malloc(n ? n : 1)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
