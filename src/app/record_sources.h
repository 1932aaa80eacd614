#pragma once
// Points the records at the modules they read (records/record_sources.h): the
// libraries' labels, the factory banks, the exclusion masks, the parameter
// groups and the arpeggiator's place. Start-up calls it once; so do test
// fixtures. Calling it again changes nothing.
namespace vx {

void installRecordSources();

}  // namespace vx
