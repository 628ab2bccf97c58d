// Everything the platform keeps between calls, in one place: platform.cpp owns the one State.
//
// The parts under "one run" live from PlatformInit to PlatformEnd and start over each time;
// the configuration (with the desktop's fullscreen choice), the installed backend and the log's
// printing before SetLogFileOutput(On) and the game's own rand() outlive runs. Only the
// platform's own files include this header.
#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <tuple>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/backend.h"
#include "platform/desktop.h"
#include "platform/input_field_editing.h"
#include "platform/renderer.h"

struct _TTF_Font;
struct Mix_Chunk;
struct _Mix_Music;

namespace platform {

class SoundObserver;

struct Settings {
    int width = 1000;
    int height = 600;
    bool startFullscreen = false;                  // desktop.h: the window opens in this mode
    bool fullscreenNow = false;                    // desktop.h: the mode since the last switch
    FullscreenListener fullscreenListener = nullptr;  // desktop.h: told after every switch
    std::optional<bool> printedBeforeLogOn;  // set while SetLogFileOutput(On) holds: whether the log printed before
    std::string title;
};

// A font file and the face inside it.
struct FaceFile {
    std::string path;
    bool asset = false;     // a registered font: path goes through the asset files, else the file system
    int index = 0;
    bool embolden = false;  // the file's own weight is lighter than the 600 the game asks for
    bool operator<(const FaceFile& other) const {
        return std::tie(path, asset, index, embolden) < std::tie(other.path, other.asset, other.index, other.embolden);
    }
};

// A font the game registered for this run, known by every family name it gives.
struct RegisteredFont {
    std::vector<std::string> families;
    FaceFile file;
};

constexpr int kDefaultFontSize = 16;

// An open font and the frame it was last asked for: its lines are kept drawn, so a font of
// the screens before sits idle, holding its tables, until a frame lets it go.
struct OpenFont {
    _TTF_Font* font = nullptr;
    std::uint64_t lastUsed = 0;
};

struct FontState {
    std::string face;                                 // the default face asked for
    int size = kDefaultFontSize;
    std::vector<RegisteredFont> registered;           // until PlatformEnd, in the order registered
    std::unordered_map<std::string, std::optional<FaceFile>> faces;  // face name -> file, or none found
    std::map<std::pair<FaceFile, int>, OpenFont> fonts;  // per (file, size), closed when idle
    std::uint64_t frames = 0;                             // frames shown, the fonts' clock
};

// A loaded picture: the file is checked at load, decoded into the renderer's picture when first drawn.
struct PictureSlot {
    std::string path;
    bool pending = true;  // not decoded yet
    int picture = -1;     // the renderer's, once decoded; -1 if that failed
    bool target = false;  // made by MakeDrawTarget: drawn into, not loaded from a file
};

constexpr int kMaxFields = 256;
constexpr int kFieldColourCount = 15;

struct FieldSlot {
    bool used = false;
    int generation = 0;
    FieldText field;
};

struct FieldTable {
    std::array<FieldSlot, kMaxFields> slots;
    int activeSlot = -1;
    std::deque<TypedEvent> waiting;  // one character or key each
    std::array<unsigned int, kFieldColourCount> colours = {
        0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0x000000,
        0x000000, 0x000000, 0xFFFFFF, 0x000000, 0xFFFFFF, 0x000000, 0x808080};
};

// The pointer as the game sees it: the contact it follows and this frame's events.
struct PointerTable {
    std::deque<PointerEvent> events;   // not taken yet, oldest first
    std::size_t offered = 0;           // how many at the front the frame's pump offered to this frame
    std::vector<long long> down;       // every contact pressed and not let go, followed or not
    std::optional<long long> followed; // the contact that makes events, while it is down
    bool everUsed = false;             // a press made an event this run
};

struct MixChunkDeleter {
    void operator()(Mix_Chunk* chunk) const;
};
struct MixMusicDeleter {
    void operator()(_Mix_Music* music) const;
};

struct PlayBuffer {
    int channel = -1;            // the mixer channel an effect's buffer plays on
    std::unique_ptr<Mix_Chunk, MixChunkDeleter> tail;  // the rest of the chunk, for a play that goes on
    std::uint32_t startMs = 0;   // clock reading when the play began
    std::uint32_t offsetMs = 0;  // where in the sound the play began
    std::uint32_t resumeMs = 0;  // where a stopped play would go on
    bool looping = false;        // mode 3
    bool started = false;        // played and not stopped since
};

// Checked at load, decoded when first played or when a frame has time to spare. Once decoded,
// effects and voices hold their whole chunk from their first play on the device; a long piece is
// streamed, and holds its stream only while it plays on the device.
struct Sound {
    std::string path;
    bool pending = true;      // not decoded yet
    bool failed = false;      // would not decode: plays fail from then on
    bool streamed = false;    // a long piece
    SoundKind kind = SoundKind::Effect;  // whose volume it follows
    int wantedBuffers = 1;    // what LoadSound asked for, given to an effect once decoded
    std::unique_ptr<Mix_Chunk, MixChunkDeleter> chunk;
    std::unique_ptr<_Mix_Music, MixMusicDeleter> music;   // holds its own stream while it plays
    std::uint32_t lengthMs = 0;
    std::vector<PlayBuffer> buffers;  // after chunk: a buffer's tail borrows the chunk's samples
    int nextBuffer = 0;
};

struct SoundTable {
    std::vector<std::unique_ptr<Sound>> sounds;
    bool mixerTried = false;        // opened on the first decode, not at start-up
    bool mixerOpen = false;         // on the device, or silent: either way the decoders work
    bool heard = false;             // on the machine's device: plays reach the mixer
    int channels = 0;               // mixer channels handed to play buffers so far
    Sound* playingMusic = nullptr;  // the one stream last started and not stopped
    std::size_t aheadFrom = 0;      // no sound before this one waits to be decoded ahead
    std::uint32_t heldUntilMs = 0;  // where the thread may not be held: a sound played to its end ends then
    std::array<int, kSoundKinds> volumes{kFullVolume, kFullVolume, kFullVolume};  // by SoundKind, 0..kFullVolume
};

struct State {
    // Outlive runs.
    Settings settings;
    std::unique_ptr<Backend> backend;
    SoundObserver* soundObserver = nullptr;
    std::uint32_t gameRand = 1;  // rand's state; 1 as srand(1) leaves it, where the program starts

    // One run.
    bool started = false;
    std::mt19937 twister;               // RandomUpTo; seeded at PlatformInit from the backend
    Paint paint;
    std::vector<PictureSlot> pictures;  // by handle; emptied at PlatformEnd
    std::size_t picturesAheadFrom = 0;  // no picture before this one waits to be decoded ahead
    bool decodedAhead = false;          // FlipScreen decoded something since the heap was last trimmed
    FontState fonts;
    FieldTable fields;
    PointerTable pointer;
    SoundTable sounds;
};

State& TheState();  // the one state of the platform

}  // namespace platform
