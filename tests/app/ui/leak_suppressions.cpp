// Leaks the sanitizer should not report in the window tests: caches that
// fontconfig keeps for the life of the process once Qt draws text.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }
