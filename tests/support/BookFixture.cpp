/*
 * Sets up a book package in a temporary folder, points the application directory at it and runs
 * the shell movie on the harness player. A test writes its pages first, then calls startShell, or
 * loadShell to leave the opening unplayed. Either one sets main_, so shell() and page() may be
 * called only afterwards. Work that a press or a page change posts for a later turn runs when
 * settle drains the player's queue.
 */
#include "support/BookFixture.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <fstream>

#include "Components.h"
#include "rt/Files.h"
#include "shell/Main.h"
#include "shell/Page.h"

namespace testsupport {

namespace {
// Joined with the process id, it gives each fixture its own folder, even when several live in one
// process or test processes run side by side.
std::atomic<int> counter{0};
}

// The symbols are defined whether or not the layout places them. navClip stops on its first frame,
// so face shows until something moves the clip to faceOver on frame 2.
MovieBuilder pageMovie(const PageSpec& layout) {
    MovieBuilder b;
    b.documentClass(layout.documentClass)
        .rect("face", 100, 40, 0x4477AA)
        .rect("faceOver", 100, 40, 0x77AADD)
        .button("navButton", "face", "faceOver")
        .clip("navClip",
              timeline(2, {placement("face", "", 0, 0, 1, 1), placement("faceOver", "", 0, 0, 2, 2)},
                       {{1, {mv::action::Stop{}}}}))
        .sound("hover", wavBytes(300), "sound_btn");
    for (auto& [name, pos] : layout.buttons) b.place("navButton", name, pos.first, pos.second);
    for (auto& [name, pos] : layout.clipButtons) b.place("navClip", name, pos.first, pos.second);
    return b;
}

BookFixture::BookFixture() {
    textbook::registerSystem();
    root_ = std::filesystem::temp_directory_path() /
            ("book_" + std::to_string(::getpid()) + "_" + std::to_string(counter++));
    std::filesystem::create_directories(root_);
    rt::Files::setApplicationDirectory(root_.string());
}

BookFixture::~BookFixture() {
    rt::Files::setApplicationDirectory("");
    // With an error code, remove_all reports a failure without throwing, which matters in a
    // destructor.
    std::error_code ec;
    std::filesystem::remove_all(root_, ec);
}

void BookFixture::write(const std::string& relative, const std::vector<std::uint8_t>& bytes) {
    auto path = root_ / relative;
    std::filesystem::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

void BookFixture::writeStandardBook() {
    writePage("HomePage.movie",
              {"Page",
               {{"dir1", {50, 100}}, {"dir2", {200, 100}}, {"exitBtn", {650, 500}}, {"open_wb", {500, 500}}},
               {}});
    for (std::string unit : {"1", "2"})
        writePage("dir/dir" + unit + ".movie", {"Page",
                                                {{"section1", {50, 100}},
                                                 {"section3", {200, 100}},
                                                 {"backBook", {50, 500}},
                                                 {"backPrev", {200, 500}}},
                                                {}});
    for (std::string s : {"11", "13", "21", "23"})
        writePage("dir/section" + s + ".movie", {"Page",
                                                 {{"content1", {50, 100}},
                                                  {"content41", {200, 100}},
                                                  {"backBook", {50, 500}},
                                                  {"backDir", {200, 500}}},
                                                 {}});
    // Section page 11 also has a content41 button, but 5-1-1-41 gets no file here; a test that
    // wants that page writes it itself.
    for (std::string c : {"5-1-1-1", "5-2-3-41", "5-2-3-1"})
        writePage("page/" + c + ".movie",
                  {"Page", {{"backBook", {50, 500}}, {"backPrev", {200, 500}}, {"backDir", {350, 500}}}, {}});
    writePage("WhiteBoard.movie", {"Page", {{"close_wb", {700, 10}}}, {}});
}

textbook::Main& BookFixture::startShell(int initFrames) {
    loadShell(initFrames);
    // One tick more than the opening has frames, 5 for the default 4; settle then runs what those
    // ticks queued.
    h.ticks(initFrames + 1);
    settle();
    return *main_;
}

textbook::Main& BookFixture::loadShell(int initFrames) {
    auto shell =
        MovieBuilder()
            .documentClass("Main")
            .rect("splash", 800, 600, 0xFFFFFF)
            .rect("spinner", 40, 40, 0x888888)
            .clip("initAniSym", timeline(initFrames, {placement("splash")}, {{1, {mv::action::Stop{}}}}))
            .clip("loadAniSym", timeline(3, {placement("spinner", "", 380, 280)}))
            .place("initAniSym", "initAni")
            .place("loadAniSym", "loadAni")
            .bytes();
    hostLoader_ = loadOnStage(h.stage(), shell);
    main_ = dynamic_cast<textbook::Main*>(hostLoader_->content().get());
    EXPECT_TRUE(main_) << "the shell movie's document class";
    // EXPECT_TRUE only records the failure and carries on, so the abort keeps a null main_ from
    // being dereferenced by the return.
    if (!main_) std::abort();
    return *main_;
}

textbook::Page* BookFixture::page() {
    auto& l = main_->shownLoader();
    // Null both when no loader is shown and when its content is not a textbook::Page.
    return l ? dynamic_cast<textbook::Page*>(l->content().get()) : nullptr;
}

void BookFixture::settle() {
    h.turn();
}

void BookFixture::pressButton(double x, double y) {
    h.press(x, y);
    h.release(x, y);
    settle();
}

}  // namespace testsupport
