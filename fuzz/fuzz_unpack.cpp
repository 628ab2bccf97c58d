// libFuzzer harness: the input as a packed block (checked, then unpacked when valid), and the
// input as data that the packer must pack into a block unpacking to the very same bytes.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <span>
#include <vector>

#include "assets/archive_pack.h"
#include "assets/archive_unpack.h"

namespace {

constexpr long long kLargestUnpack = 1ll << 20;  // larger outputs are checked, not written

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::span<const std::uint8_t> input(data, size);
    const long long unpackedSize = assets::UnpackBlock(input, nullptr);
    if (unpackedSize >= 0 && unpackedSize <= kLargestUnpack) {
        std::vector<std::uint8_t> out(static_cast<std::size_t>(unpackedSize));
        if (assets::UnpackBlock(input, out.data()) != unpackedSize) std::abort();
    }

    const std::vector<std::uint8_t> block = assets::PackBlock(input);
    std::vector<std::uint8_t> back(size);
    if (assets::UnpackBlock(block, back.data()) != static_cast<long long>(size)) std::abort();
    if (size > 0 && std::memcmp(back.data(), data, size) != 0) std::abort();
    return 0;
}
