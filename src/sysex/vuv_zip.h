#pragma once
// The instrument's 7-in-8 packing of dump data. SysEx data bytes carry only 7
// bits, so each run of 7 block bytes travels as one byte holding their top bits
// followed by the 7 bytes with bit 7 cleared.
#include "sysex/bytes.h"

namespace vx::VUV_Zip {

// Packs a block of 400, 1024, 256 or 192 bytes into 439, 1171, 293 or 220
// bytes. A 400-byte program block carries bytes 0-383 whole and only bit 7 of
// byte 384. Any other length gives the empty byte string.
Bytes PackData(const Bytes& data);

// Unpacks 439, 1171 or 293 bytes into 400, 1024 or 256. Of a 400-byte result,
// byte 384 is 0 or 128 and bytes 385-399 are 0. Any other length gives the
// empty byte string. Only the low 7 bits of each payload byte are used, so a
// stray byte of 128 or more cannot spill into its neighbours.
Bytes UnPackData(const Bytes& packed);

}  // namespace vx::VUV_Zip
