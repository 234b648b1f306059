/*
 * Turns the recorded 8-bit sound into a wave file: Encode builds a 44-byte header and widens each
 * sample to 16 bits, and Write puts the result on disk.
 */
#include "emulator/console/WavRecorder.h"

#include <fstream>

namespace emulator {
namespace {

void Put(std::vector<std::uint8_t>& out, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

// Byte by byte: g++ 12 takes a range insert into the reserved buffer for an overflow.
void Put(std::vector<std::uint8_t>& out, const char* tag) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(tag[i]));
}

}  // namespace

std::vector<std::uint8_t> WavRecorder::Encode() const {
    const std::uint32_t dataBytes = static_cast<std::uint32_t>(bytes_.size() * 2);
    std::vector<std::uint8_t> out;
    out.reserve(44 + dataBytes);
    Put(out, "RIFF");
    // Counts what follows this field: the 44 header bytes less the first 8, plus the samples.
    Put(out, 36 + dataBytes, 4);
    Put(out, "WAVE");
    Put(out, "fmt ");
    Put(out, 16, 4);
    Put(out, 1, 2);  // PCM
    Put(out, 2, 2);  // stereo
    Put(out, static_cast<std::uint32_t>(sampleRate_), 4);
    // Bytes per second, at 4 per stereo pair: 44100 gives 176400.
    Put(out, static_cast<std::uint32_t>(sampleRate_) * 4, 4);
    Put(out, 4, 2);
    Put(out, 16, 2);
    Put(out, "data");
    Put(out, dataBytes, 4);
    // Scaling keeps the sign: 0x80 is -128, becomes -32768 and is stored as 00 80.
    for (std::uint8_t b : bytes_) Put(out, static_cast<std::uint16_t>(static_cast<std::int8_t>(b) * 256), 2);
    return out;
}

bool WavRecorder::Write(const std::string& path) const {
    const std::vector<std::uint8_t> bytes = Encode();
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // Flushing first lets a failed write of buffered bytes show in the result.
    return static_cast<bool>(file.flush());
}

}  // namespace emulator
