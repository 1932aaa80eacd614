#include "base/factory_bank.h"

#include "base/resource_file.h"

namespace vx::_x_zevevurazu {
namespace {
constinit ResourceFile file{kFileName};
}  // namespace

const Bytes& zevevurazu() { return file.bytes(); }
void reset() { file.reset(); }
void inject(Bytes bytes) { file.inject(std::move(bytes)); }

}  // namespace vx::_x_zevevurazu
