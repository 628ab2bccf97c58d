// libFuzzer harness: the input as a packed block (checked, and unpacked in one pass), and the
// input as data that the packer must pack into a block unpacking to the very same bytes.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <span>
#include <vector>

#include "assets/archive_format.h"
#include "assets/archive_pack.h"
#include "assets/archive_unpack.h"

namespace {

constexpr std::uint32_t kLargestUnpack = 1u << 20;  // larger outputs are checked, not written

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // As the reader unpacks: into exactly the declared size, when the block could make it, in one
    // pass that must agree with the checking pass and never write past the end.
    const std::span<const std::uint8_t> input(data, size);
    const long long checked = assets::UnpackBlock(input, nullptr);
    if (size >= assets::kPackedBlockHeaderSize) {
        const std::uint32_t declared = assets::ReadU32(data);
        const bool couldMake = declared <= assets::MostUnpackedBytes(static_cast<std::uint32_t>(size));
        if (!couldMake && checked != -1) std::abort();
        if (couldMake && declared <= kLargestUnpack) {
            const std::unique_ptr<std::uint8_t[]> out = std::make_unique_for_overwrite<std::uint8_t[]>(declared);
            if (assets::UnpackBlock(input, out.get()) != checked) std::abort();
        }
    }

    const std::vector<std::uint8_t> block = assets::PackBlock(input);
    std::vector<std::uint8_t> back(size);
    if (assets::UnpackBlock(block, back.data()) != static_cast<long long>(size)) std::abort();
    if (size > 0 && std::memcmp(back.data(), data, size) != 0) std::abort();
    return 0;
}
