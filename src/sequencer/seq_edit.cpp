#include "sequencer/seq_edit.h"

#include <algorithm>

#include "sysex/map_module.h"

namespace vx::SeqEdit {

bool showsTrack(int layerBase, int track) {
    return std::ranges::find(MapModule::kBlockBases, layerBase) != MapModule::kBlockBases.end() && track >= 0 &&
           track < kTracks;
}

}  // namespace vx::SeqEdit
