// The baseline of the real-window rows of scripts/bench: a plain SDL program that opens the
// game's 1000x600 window with the renderer the game would choose there (the same choice,
// SDL_RENDER_DRIVER honoured alike), draws pictures once and presents.
//
// Usage: bench_plain_window logo|menu|drill|paced   (from the folder that holds source/)
//   logo   draws the two logo pictures, presents and ends: the first frame's floor.
//   menu   holds the pictures the game has decoded by the time its menu shows,
//   drill  and those it has decoded during a drill; each presents once, then waits for
//          SIGTERM so that its resident memory can be read.
//   paced  holds the menu's pictures and draws the blackboard every frame, paced to 60 Hz
//          by the game's own frame pacer, until SIGTERM: the frame period's floor.
// Each picture file is held once, as the game holds it. Presents are recorded like the game's (YUME_PRESENT_LOG), and the
// renderer's name is printed on stdout.
#include <SDL.h>
#include <SDL_image.h>

#include <cstdio>
#include <string>
#include <vector>

#include "platform/sdl/frame_pacer.h"
#include "platform/sdl/sdl_backend.h"

namespace {

const std::vector<const char*> kLogo = {"source/画像/zuk.png", "source/画像/zoriv.png"};
// The game loads every picture of its shell, title and menu at start-up and decodes them one a
// frame from the logo on, so by the menu it holds all of them; a drill adds its time-up page.
const std::vector<const char*> kMenu = {
    "source/画像/zuk.png",     "source/画像/zoriv.png",      "source/画像/黒板.png",        "source/画像/smile.png",
    "source/画像/うまくない.png", "source/画像/芹沢.png",        "source/画像/芹沢２.png",      "source/画像/タイトル.png",
    "source/画像/yume_微笑.png", "source/画像/放射.png",        "source/画像/PLEASE.png",      "source/画像/yume_w.png",
    "source/画像/seri.png",    "source/画像/tegami1.png",    "source/画像/1.png",          "source/画像/2.png",
    "source/画像/3.png"};
const std::vector<const char*> kDrillAdds = {"source/画像/time up.png"};

// The pictures of a point, or none for an unknown one.
std::vector<const char*> PicturesOf(const std::string& point) {
    std::vector<const char*> pictures = point == "logo" ? kLogo : kMenu;
    if (point == "drill") pictures.insert(pictures.end(), kDrillAdds.begin(), kDrillAdds.end());
    const bool known = point == "logo" || point == "menu" || point == "drill" || point == "paced";
    return known ? pictures : std::vector<const char*>{};
}

double NowMs() {
    return static_cast<double>(SDL_GetPerformanceCounter()) * 1000.0 / static_cast<double>(SDL_GetPerformanceFrequency());
}

// Draws the blackboard (the third menu picture) every frame at 60 Hz until the program is asked to quit.
void DrawPaced(SDL_Renderer* renderer, SDL_Texture* blackboard, platform::sdl::PresentLog& presents) {
    SDL_RendererInfo info{};
    const bool vsync = SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
    platform::sdl::FramePacer pacer(NowMs, [](int ms) { SDL_Delay(static_cast<Uint32>(ms)); }, vsync);
    for (;;) {
        SDL_Event event;
        while (SDL_PollEvent(&event) != 0) {
            if (event.type == SDL_QUIT) return;
        }
        SDL_RenderClear(renderer);
        SDL_RenderCopy(renderer, blackboard, nullptr, nullptr);
        pacer.BeforePresent();
        SDL_RenderPresent(renderer);
        presents.Record();
        pacer.AfterPresent();
    }
}

}  // namespace

int main(int argc, char** argv) {
    const std::string point = argc == 2 ? argv[1] : "";
    const std::vector<const char*> pictures = PicturesOf(point);
    if (pictures.empty()) {
        std::fputs("usage: bench_plain_window logo|menu|drill|paced\n", stderr);
        return 2;
    }
    platform::sdl::PresentLog presents;  // YUME_PRESENT_LOG, as the game keeps it
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "bench_plain_window: %s\n", SDL_GetError());
        return 1;
    }
    SDL_Window* window = SDL_CreateWindow("", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 1000, 600,
                                          SDL_WINDOW_SHOWN | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    SDL_Renderer* renderer = window != nullptr ? platform::sdl::CreateWindowRenderer(window) : nullptr;
    if (renderer == nullptr || SDL_RenderSetLogicalSize(renderer, 1000, 600) != 0) {
        std::fprintf(stderr, "bench_plain_window: %s\n", SDL_GetError());
        return 1;
    }
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_RenderClear(renderer);
    std::vector<SDL_Texture*> textures;
    for (const char* path : pictures) {
        SDL_Surface* surface = IMG_Load(path);
        SDL_Texture* texture = surface != nullptr ? SDL_CreateTextureFromSurface(renderer, surface) : nullptr;
        if (texture == nullptr) {
            std::fprintf(stderr, "bench_plain_window: %s: %s\n", path, SDL_GetError());
            return 1;
        }
        const SDL_Rect target{0, 0, surface->w, surface->h};
        SDL_FreeSurface(surface);
        SDL_RenderCopy(renderer, texture, nullptr, &target);
        textures.push_back(texture);
    }
    SDL_RenderPresent(renderer);
    presents.Record();
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(renderer, &info);
    std::printf("%s\n", info.name);
    std::fflush(stdout);
    if (point == "paced") {
        DrawPaced(renderer, textures[2], presents);
    } else if (point != "logo") {
        SDL_Event event;
        while (SDL_WaitEvent(&event) != 0 && event.type != SDL_QUIT) {
        }
    }
    for (SDL_Texture* texture : textures) SDL_DestroyTexture(texture);
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
