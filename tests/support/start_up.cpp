// What the application's start-up installs before any module runs, done once
// when a test program starts, so every test sees the modules joined as the
// editor does.
#include "app/record_sources.h"

namespace vx::test {
namespace {

const bool installed = (installRecordSources(), true);

}  // namespace
}  // namespace vx::test
