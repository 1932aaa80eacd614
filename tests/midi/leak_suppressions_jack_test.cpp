// Leaks the sanitizer should not report in the JACK tests: when a JACK client
// cannot open (a server still busy with a whole test run starting), the MIDI
// library returns without freeing the ring buffers it made first. The test
// goes on; only the library's buffers stay behind.
extern "C" const char* __lsan_default_suppressions() { return "leak:jack_ringbuffer_create\n"; }
