// UTF-8 <-> archive code page conversion through iconv, and the lead-byte rules.
#include "assets/code_page.h"

#include <iconv.h>

#include <algorithm>
#include <array>
#include <cerrno>

#include "assets/assets_state.h"

namespace assets {
namespace {

constexpr std::array<int, kCodePageCount> kCodePages = {932, 936, 949, 950};

const char* IconvName(int codePage) {
    switch (codePage) {
        case 936: return "CP936";
        case 949: return "CP949";
        case 950: return "CP950";
        default: return "CP932";
    }
}

std::size_t CodePageSlot(int codePage) {
    for (std::size_t i = 0; i < kCodePages.size(); ++i) {
        if (kCodePages[i] == codePage) return i;
    }
    return 0;
}

// Opening a converter loads a module; one per direction and code page is kept until the reset.
iconv_t Converter(bool toCodePage, int codePage) {
    iconv_t& slot = TheAssets().converters.Slot(CodePageSlot(codePage) * 2 + (toCodePage ? 1 : 0));
    if (slot == CodePageConverters::kNone) {
        slot = toCodePage ? iconv_open(IconvName(codePage), "UTF-8") : iconv_open("UTF-8", IconvName(codePage));
    }
    // A small C library (the browser's) knows code page 932 only by its standard's name; the
    // archives' names are JIS X 0208 characters, which both encode alike.
    if (slot == CodePageConverters::kNone && codePage == 932) {
        slot = toCodePage ? iconv_open("SHIFT_JIS", "UTF-8") : iconv_open("UTF-8", "SHIFT_JIS");
    }
    return slot;
}

std::optional<std::string> Convert(iconv_t converter, std::string_view input) {
    if (converter == CodePageConverters::kNone) return std::nullopt;
    iconv(converter, nullptr, nullptr, nullptr, nullptr);  // back to the initial state
    std::string output(input.size() * 2 + 8, '\0');
    char* in = const_cast<char*>(input.data());
    std::size_t inLeft = input.size();
    char* out = output.data();
    std::size_t outLeft = output.size();
    while (inLeft > 0) {
        if (iconv(converter, &in, &inLeft, &out, &outLeft) != static_cast<std::size_t>(-1)) continue;
        if (errno != E2BIG) return std::nullopt;  // a character the other side lacks, or broken input
        const std::size_t used = output.size() - outLeft;
        output.resize(output.size() * 2);
        out = output.data() + used;
        outLeft = output.size() - used;
    }
    output.resize(output.size() - outLeft);
    return output;
}

}  // namespace

int CodePageConverters::OpenCount() const {
    return static_cast<int>(std::count_if(slots_.begin(), slots_.end(), [](iconv_t slot) { return slot != kNone; }));
}

void CodePageConverters::Close() {
    for (iconv_t& slot : slots_) {
        if (slot != kNone) iconv_close(slot);
        slot = kNone;
    }
}

int SupportedCodePage(unsigned codePage) {
    for (int supported : kCodePages) {
        if (static_cast<unsigned>(supported) == codePage) return supported;
    }
    return 932;
}

LeadByteRule LeadByteRuleOf(int codePage) {
    return codePage == 936 || codePage == 949 || codePage == 950 ? LeadByteRule::AnyHighByte : LeadByteRule::ShiftJis;
}

bool IsLeadByte(LeadByteRule rule, unsigned char byte) {
    if (rule == LeadByteRule::AnyHighByte) return byte >= 0x80;
    return (byte >= 0x81 && byte <= 0x9F) || (byte >= 0xE0 && byte <= 0xFC);
}

std::optional<std::string> Utf8ToCodePage(std::string_view utf8, int codePage) {
    return Convert(Converter(true, SupportedCodePage(static_cast<unsigned>(codePage))), utf8);
}

std::optional<std::string> CodePageToUtf8(std::string_view bytes, int codePage) {
    return Convert(Converter(false, SupportedCodePage(static_cast<unsigned>(codePage))), bytes);
}

}  // namespace assets
