// Builds a movie from untrusted bytes the way a page loads one, plays a few frames (timelines, frame actions,
// sounds, buttons under the pointer) and renders each: whatever the movie holds, loading ends with the movie or
// an error and nothing crashes, leaks or hangs.
#include <cstddef>
#include <cstdint>

#include "MovieFuzzInput.h"
#include "rt/Loader.h"
#include "rt/Player.h"
#include "rt/Renderer.h"
#include "rt/Stage.h"
#include "rt/Trace.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    rt::TraceCapture quiet;  // the movie's traces stay out of the fuzzer's output
    rt::Player player;
    auto loader = std::make_shared<rt::Loader>();
    player.stage().addChild(loader);
    loader->loadBytes(movie_fuzz::movieBytes(std::span<const uint8_t>(data, size)));
    player.drain();
    if (!loader->content()) return 0;
    // A small picture of the whole stage: the drawing code runs over everything that shows, at little cost.
    const rt::Matrix toImage = rt::Matrix::scaling(0.1, 0.1);
    rt::Renderer renderer;
    for (int frame = 0; frame < 4; ++frame) {
        player.pointerMove(40.0 * frame, 30.0 * frame);
        if (frame == 2) player.pointerDown(80, 60);
        if (frame == 3) player.pointerUp(80, 60);
        player.tick();
        renderer.renderToImage(player.stage(), 80, 60, toImage);
    }
    loader->unloadAndStop();
    player.drain();
    return 0;
}
