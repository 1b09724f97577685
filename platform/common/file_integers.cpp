// Little-endian integers on top of each backend's ReadBytes; bytes the file no longer
// holds read as 0, so a short read gives a value built from what came.
#include "platform/toolkit.h"

namespace tk {

static uint32_t ReadLittleEndian(File* file, int width) {
    uint8_t bytes[4] = {0, 0, 0, 0};
    ReadBytes(file, bytes, width);
    uint32_t value = 0;
    for (int i = width - 1; i >= 0; --i) value = (value << 8) | bytes[i];
    return value;
}

uint8_t ReadUInt8(File* file) { return static_cast<uint8_t>(ReadLittleEndian(file, 1)); }
int16_t ReadInt16(File* file) { return static_cast<int16_t>(ReadLittleEndian(file, 2)); }
int32_t ReadInt32(File* file) { return static_cast<int32_t>(ReadLittleEndian(file, 4)); }

}  // namespace tk
