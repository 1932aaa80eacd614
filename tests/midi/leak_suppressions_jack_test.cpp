// Leaks the sanitizer should not report in the JACK tests: when a JACK client
// cannot open (a server still busy with a whole test run starting), the MIDI
// library returns without freeing the ring buffers it made first, and libjack
// keeps what its metadata database (libdb) allocated. The test goes on; only
// the libraries' memory stays behind.
extern "C" const char* __lsan_default_suppressions() { return "leak:jack_ringbuffer_create\nleak:libdb-5.3.so\n"; }
