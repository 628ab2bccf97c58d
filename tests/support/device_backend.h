// A backend for sound tests: it asks for an audio device, so the mixer opens on whichever
// driver SDL_AUDIODRIVER names (the tests' silent "dummy", or "disk" to capture the output),
// and it has a clock the test moves by hand. It draws nothing and no keys are ever typed.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/backend.h"

namespace testing_support {

class NoRenderer : public platform::Renderer {
public:
    int CreatePicture(const platform::Pixels&, const std::string&) override { return -1; }
    void DestroyPicture(int) override {}
    void DrawPicture(const platform::PictureDraw&) override {}
    void DrawText(const platform::TextDraw&) override {}
    void DrawField(const platform::FieldDraw&) override {}
    void DrawLine(const platform::LineDraw&) override {}
    void Clear() override {}
};

class DeviceBackend : public platform::Backend {
public:
    base::Result<> Open(int, int) override { return base::Done{}; }
    void Close() override {}
    platform::Renderer& Drawing() override { return renderer; }
    void Present() override { now += 16; }
    std::uint32_t Milliseconds() override { return now; }
    void Delay(std::uint32_t ms) override { now += ms; }
    std::uint32_t RandomSeed() override { return 0; }
    bool KeyHeld(int) override { return false; }
    bool Poll(std::vector<platform::TypedEvent>&) override { return true; }
    std::string ClipboardText() override { return ""; }
    void SetClipboardText(const std::string&) override {}
    bool HasAudioDevice() override { return true; }

    NoRenderer renderer;
    std::uint32_t now = 0;
};

}  // namespace testing_support
