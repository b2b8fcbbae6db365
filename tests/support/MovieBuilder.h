#pragma once
// Small movies made in code and packed to real movie bytes, so tests go through the same loader as books.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "rt/Loader.h"
#include "rt/MovieData.h"

namespace testsupport {

namespace mv = rt::movie;

mv::Placement placement(const std::string& symbol, const std::string& name = "", double x = 0, double y = 0,
                        int from = 1, int to = 0);  // to 0: through the last frame of the timeline

class MovieBuilder {
  public:
    MovieBuilder();

    MovieBuilder& documentClass(const std::string& name);
    MovieBuilder& stage(double width, double height, double frameRate = 24);
    MovieBuilder& frames(int n);

    // Library symbols; an export name makes them creatable by code.
    MovieBuilder& rect(const std::string& id, double w, double h, std::uint32_t color = 0x3366CC,
                       const std::string& exportName = "");
    MovieBuilder& shape(const std::string& id, std::vector<mv::ShapeCommand> commands,
                        const std::string& exportName = "");
    MovieBuilder& clip(const std::string& id, mv::Timeline timeline, const std::string& className = "",
                       const std::string& exportName = "");
    // A button whose looks are the named symbols (over, down and hit default to up).
    MovieBuilder& button(const std::string& id, const std::string& up, const std::string& over = "",
                         const std::string& down = "", const std::string& hit = "",
                         const std::string& exportName = "");
    MovieBuilder& sound(const std::string& id, std::vector<std::uint8_t> bytes,
                        const std::string& exportName = "");
    MovieBuilder& text(const std::string& id, mv::TextSymbol text, const std::string& exportName = "");
    MovieBuilder& bitmap(const std::string& id, std::vector<std::uint8_t> pngOrJpeg, int width, int height,
                         const std::string& exportName = "");

    // The main timeline.
    MovieBuilder& place(mv::Placement p);
    MovieBuilder& place(const std::string& symbol, const std::string& name, double x = 0, double y = 0,
                        int from = 1, int to = 0);
    MovieBuilder& action(int frame, mv::Action a);
    MovieBuilder& boundSound(const std::string& symbol, int startFrame = 1);

    mv::MovieData& data() { return data_; }
    // Packs through the real writer; fails the test when the writer refuses.
    std::vector<std::uint8_t> bytes() const;

  private:
    mv::MovieData data_;
};

// A timeline of `frames` frames holding the given placements (to 0 meaning the whole timeline).
mv::Timeline timeline(int frames, std::vector<mv::Placement> placements = {},
                      std::map<int, std::vector<mv::Action>> actions = {});

// A mono 16-bit WAV file of a constant level, `ms` long.
std::vector<std::uint8_t> wavBytes(double ms, int rate = 8000);

// A PNG file of one opaque colour (0xRRGGBB).
std::vector<std::uint8_t> pngBytes(int width, int height, std::uint32_t color = 0x3366CC);

// Loads bytes into a new loader on the stage and runs the turn on which the load completes.
std::shared_ptr<rt::Loader> loadOnStage(rt::DisplayObjectContainer& parent, std::vector<std::uint8_t> bytes);

}  // namespace testsupport
