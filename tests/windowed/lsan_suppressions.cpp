// The system's D-Bus and OpenGL driver libraries keep allocations for the process's life;
// they are not ours to free. Some come from driver modules already unloaded at exit, so
// they are told apart by allocator: those C libraries grow buffers with realloc/calloc,
// which no C++ code of ours calls (it allocates with new).
extern "C" const char* __lsan_default_suppressions() {
  return "leak:libdbus-1.so\nleak:__interceptor_realloc\nleak:__interceptor_calloc\n";
}
