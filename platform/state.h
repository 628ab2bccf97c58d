// Everything the platform keeps between calls, in one place: platform.cpp owns the one State.
//
// The parts under "one run" live from PlatformInit to PlatformEnd and start over each time;
// the configuration, the installed backend and the game's own rand() outlive runs. Only the
// platform's own files include this header.
#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <tuple>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/audio_decode.h"
#include "platform/audio_mixer.h"
#include "platform/backend.h"
#include "platform/input_field_editing.h"
#include "platform/renderer.h"

struct _TTF_Font;

namespace platform {

class SoundObserver;

struct Settings {
    int width = 1000;
    int height = 600;
    bool logEnabled = false;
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

struct FontState {
    std::string face;                                 // the default face asked for
    int size = kDefaultFontSize;
    std::vector<RegisteredFont> registered;           // until PlatformEnd, in the order registered
    std::unordered_map<std::string, FaceFile> faces;  // face name -> file
    std::map<std::pair<FaceFile, int>, _TTF_Font*> fonts;
    bool fontconfigReady = false;  // FcInit done; FcFini at PlatformEnd
};

// A loaded picture: the file is checked at load, decoded into the renderer's picture when first drawn.
struct PictureSlot {
    std::string path;
    bool pending = true;  // not decoded yet
    int picture = -1;     // the renderer's, once decoded; -1 if that failed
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

struct PlayBuffer {
    Voice voice;
    std::uint32_t startMs = 0;   // clock reading when the play began
    std::uint32_t offsetMs = 0;  // where in the sound the play began
    std::uint32_t resumeMs = 0;  // where a stopped play would go on
    bool started = false;        // played and not stopped since
};

struct Sound {
    std::string path;
    Pcm pcm;
    std::uint32_t lengthMs = 0;
    std::vector<PlayBuffer> buffers;
    int nextBuffer = 0;
};

struct SoundTable {
    std::vector<std::unique_ptr<Sound>> sounds;
    std::vector<Voice*> voices;  // every buffer's voice, for the audio callback
    bool deviceOpen = false;
};

struct State {
    // Outlive runs.
    Settings settings;
    std::unique_ptr<Backend> backend;
    SoundObserver* soundObserver = nullptr;

    // One run.
    bool started = false;
    std::mt19937 twister;               // RandomUpTo; seeded at PlatformInit from the backend
    Paint paint;
    std::vector<PictureSlot> pictures;  // by handle; emptied at PlatformEnd
    FontState fonts;
    FieldTable fields;
    SoundTable sounds;
};

State& TheState();  // the one state of the platform

}  // namespace platform
