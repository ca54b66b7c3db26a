// The test server's library is not built with ThreadSanitizer: its atomics
// and lock-free hand-overs between its own threads are invisible to it and
// show up as races inside the library alone. Our code is still checked.
extern "C" const char* __tsan_default_suppressions() {
  return "race:libcpp-httplib.so\n"
         "called_from_lib:libcpp-httplib.so\n";
}
