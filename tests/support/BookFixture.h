#pragma once
// A small book package on disk and the shell started on it, as the desktop host starts it: the shell
// movie loaded into a loader on the stage, with the package in the application folder.
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "rt/Loader.h"
#include "support/Harness.h"
#include "support/MovieBuilder.h"

namespace textbook {
class Main;
class Page;
}  // namespace textbook

namespace testsupport {

// One navigation page: simple buttons named by navigation names, 100 by 40 at (x, y).
struct PageSpec {
    std::string documentClass = "Page";
    std::vector<std::pair<std::string, std::pair<double, double>>> buttons;
    // Clip buttons (two frames) instead of simple buttons.
    std::vector<std::pair<std::string, std::pair<double, double>>> clipButtons;
};

MovieBuilder pageMovie(const PageSpec& layout);

class BookFixture {
  public:
    BookFixture();
    ~BookFixture();

    const std::filesystem::path& root() const { return root_; }
    // Writes a movie into the package (relative path with extension, e.g. "dir/dir1.movie").
    void write(const std::string& relative, const std::vector<std::uint8_t>& bytes);
    void writePage(const std::string& relative, const PageSpec& layout) {
        write(relative, pageMovie(layout).bytes());
    }
    // The standard package: home, units 1 and 2, sections 11, 12, 21, 23, a few content pages.
    void writeStandardBook();

    // Loads the shell movie (initAni of `initFrames` frames) and runs until the first page shows.
    textbook::Main& startShell(int initFrames = 4);
    // Only loads the shell movie: its opening animation is still to play.
    textbook::Main& loadShell(int initFrames = 4);
    textbook::Main& shell() { return *main_; }
    // The host's loader that holds the shell movie.
    const std::shared_ptr<rt::Loader>& hostLoader() const { return hostLoader_; }
    // The page movie shown now (its root clip), or null.
    textbook::Page* page();
    // Presses and releases at a stage position, then lets the page change complete.
    void pressButton(double x, double y);
    // Lets a page change that is under way complete.
    void settle();

    Harness h;

  private:
    std::filesystem::path root_;
    std::shared_ptr<rt::Loader> hostLoader_;
    textbook::Main* main_ = nullptr;
};

}  // namespace testsupport
