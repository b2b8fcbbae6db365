// The photo series: paging with the arrows, the voice clip, active item, item movie and item video of each
// photo page, the page animation, the background music and the explanation, on a page shown by the shell
// and driven through the pointer, the clock and the application.
#include "media/PhotoViewer.h"

#include "SoundPages.h"
#include "rt/Loader.h"
#include "rt/MovieClip.h"
#include "rt/Video.h"
#include "support/FakeVideoStream.h"
#include "support/TraceLines.h"

using namespace testsupport::lines;
using namespace textbook;
using mediatest::SoundPageTest;
using testsupport::placement;
using testsupport::timeline;
using testsupport::wavBytes;
namespace act = rt::movie::action;

namespace {

// Centres of the host page's buttons (clips of 40 by 60).
constexpr double kLeftX = 40, kRightX = 760, kArrowY = 280, kAniX = 420, kAniY = 470;
// The voice reaches its last frame after 9 ticks from frame 1, the background music after 47; the
// tick counts in the tests are chosen around these.
constexpr int kVoiceFrames = 10, kBgmFrames = 48;
// Long enough for the explanation to outlast the voice by far, so that the pause test can catch it
// sounding alone with the music.
constexpr double kExplainMs = 6000;

// Describes one variant of the host page. The item's file name decides what the tests expect: a
// .movie file is loaded into the holder of photo page 3, an .mp4 file is played in the holder of
// photo page 4.
struct PageOptions {
    std::string item = "anim.movie";
    int photos = 5;  // 1: a series of one page (plain)
    bool withAni = true;
    bool withBgm2 = true;
};

class PhotoViewerTest : public SoundPageTest {
  protected:
    // The base class has to set up first, since b.write needs its files. The default item is
    // exactly twice the holder's 275 by 200, which gives an even scale of 0.5.
    void SetUp() override {
        SoundPageTest::SetUp();
        b.write("swf/anim.movie", itemMovie(550, 400));
    }

    // An item movie of 200 frames with a sound along its timeline.
    static std::vector<std::uint8_t> itemMovie(double w, double h) {
        // The background fills the whole stage, so the measured bounds of the loaded movie equal
        // its stage size. There is no stop action, so the movie runs from frame 1 as soon as it is
        // loaded.
        testsupport::MovieBuilder m;
        m.stage(w, h).frames(200).rect("bg", w, h, 0x88CC88).place("bg", "").sound("tune", wavBytes(9000));
        m.boundSound("tune");
        return m.bytes();
    }

    // Photo pages: 1 voice; 2 an item above a voice; 3 the movie holder above a decoration; 4 the video
    // holder above a decoration; 5 a plain photo.
    testsupport::MovieBuilder photoPage(const PageOptions& o) {
        auto m = contentPage("PhotoViewer", o.item);
        m.rect("photo", 600, 380, 0xDDEEFF)
            .rect("dot", 10, 10, 0x222222)
            .rect("arrowFace", 40, 60, 0x3366CC)
            .rect("arrowOver", 40, 60, 0x66AAFF)
            .rect("holderFace", 275, 200, 0xCCCCCC)
            .rect("screenFace", 320, 240, 0x333333)
            .rect("aniFace", 600, 380, 0xFFEEAA)
            .sound("voiceSnd", wavBytes(1000))
            .sound("bgmSnd", wavBytes(3000))
            .sound("explain", wavBytes(kExplainMs), "sound_explain")
            .clip(
                "arrow",
                timeline(2, {placement("arrowFace", "", 0, 0, 1, 1), placement("arrowOver", "", 0, 0, 2, 2)},
                         {{1, {act::Stop{}}}}));
        // The author's last frame loops the voice. If the viewer's hook did not take its place,
        // the voice would speak again and again, which is what the paging test looks for.
        auto voice = timeline(kVoiceFrames, {placement("dot")}, {{kVoiceFrames, {act::GotoAndPlay{1}}}});
        voice.sound = rt::movie::BoundSound{"voiceSnd", 1};
        m.clip("voice", voice);
        // The item stops on frame 1 and again on frame 4, so it moves only when the viewer sends
        // it on, and then stops by itself two frames later.
        m.clip("item", timeline(5, {placement("dot")}, {{1, {act::Stop{}}}, {4, {act::Stop{}}}}));
        // The decoration stands on frame 1 until something moves it, so frame 2 is proof that the
        // viewer's scan reached it.
        m.clip("deco", timeline(4, {placement("dot")}, {{1, {act::Stop{}}}}));
        m.clip("holder", timeline(3, {placement("holderFace")}));
        m.clip("screen", timeline(2, {placement("screenFace")}));
        // The list's order is the stacking order: a clip pushed later lies above the ones before
        // it. Which clip becomes the active item depends on this, so the pairs below must keep
        // their order.
        std::vector<rt::movie::Placement> pages = {placement("photo", "", 0, 0, 1, o.photos)};
        if (o.photos == 5) {
            pages.push_back(placement("voice", "mc_vocal", 500, 300, 1, 1));
            // A placement of its own, instead of one spanning pages 1 and 2, makes this a new clip
            // when the page turns; a single span would carry page 1's voice over.
            pages.push_back(placement("voice", "mc_vocal", 500, 300, 2, 2));
            pages.push_back(placement("item", "flower", 50, 50, 2, 2));
            pages.push_back(placement("deco", "deco", 400, 20, 3, 3));
            pages.push_back(placement("holder", "mc_ani", 100, 50, 3, 3));
            pages.push_back(placement("deco", "deco2", 400, 20, 4, 4));
            pages.push_back(placement("screen", "mc_movie", 100, 50, 4, 4));
        }
        // Stopped on frame 1, so the series turns only when the viewer sends it to another frame.
        m.clip("photos", timeline(o.photos, pages, {{1, {act::Stop{}}}}));
        m.place("photos", "photoFrame", 100, 80);
        // The arrow clips are 40 by 60, so half of each is taken off to centre them. They lie left
        // and right of the photo, which spans x 100 to 700, and are not covered by it.
        m.place("arrow", "btn_left", kLeftX - 20, kArrowY - 30);
        m.place("arrow", "btn_right", kRightX - 20, kArrowY - 30);
        // The author's last frame reports itself and stops the music. Music that goes on past it
        // can therefore only be looped by the viewer's own hook.
        auto bgm = timeline(kBgmFrames, {placement("dot")},
                            {{kBgmFrames, {act::Dispatch{"authorBgmEnd", true}, act::Stop{}}}});
        bgm.sound = rt::movie::BoundSound{"bgmSnd", 1};
        m.clip("music", bgm);
        m.place("music", "bgm", 5, 5);
        if (o.withBgm2) m.place("music", "bgm2", 20, 5);
        if (o.withAni) {
            // The last frame announces overAni and stops. The viewer waits for that event to know
            // that the animation is over, so it has to be on the final frame.
            m.clip("pageAni", timeline(20, {placement("aniFace")},
                                       {{20, {act::Dispatch{"overAni", true}, act::Stop{}}}}));
            // The animation lies over the photo and ends at y 460, above the point where btn_ani
            // is pressed, so the switch can still be reached while it runs.
            m.place("pageAni", "mc_ani", 100, 80);
            m.place("arrow", "btn_ani", kAniX - 20, kAniY - 30);
        }
        return m;
    }

    // Sets both pointers anew for each page shown. The result is null if the page has no
    // PhotoViewer, which the tests assert before going on.
    PhotoViewer* showPhotos(const PageOptions& o = {}) {
        page = show(photoPage(o));
        return viewer = component<PhotoViewer>();
    }

    rt::MovieClip& photoFrame() { return *page->childAs<rt::MovieClip>("photoFrame"); }
    // Null when the photo page now showing has no clip of that name. The returned pointer keeps
    // the clip alive after its page is left, which some tests use to watch it afterwards.
    std::shared_ptr<rt::MovieClip> photoChild(const std::string& name) {
        return photoFrame().childAs<rt::MovieClip>(name);
    }
    rt::MovieClip& hostClip(const std::string& name) { return *page->childAs<rt::MovieClip>(name); }
    void press(double x, double y) { b.h.click(x, y); }
    void right() { press(kRightX, kArrowY); }
    void left() { press(kLeftX, kArrowY); }

    ContentPage* page = nullptr;
    PhotoViewer* viewer = nullptr;
};

TEST_F(PhotoViewerTest, PagingStartsEachPagesVoiceAndItemAndStopsThoseOfThePageLeft) {
    ASSERT_TRUE(showPhotos());
    auto& leftBtn = hostClip("btn_left");
    auto& rightBtn = hostClip("btn_right");
    EXPECT_FALSE(leftBtn.visible());
    EXPECT_TRUE(rightBtn.visible());
    EXPECT_FALSE(leftBtn.mouseChildren());
    EXPECT_TRUE(rightBtn.buttonMode());

    // Page 1: the voice is its only clip, so the movie scan also sends it to frame 2.
    std::weak_ptr<rt::MovieClip> voice1 = photoChild("mc_vocal");
    // Held weakly, so that the test itself does not keep page 1's voice alive once the page is
    // turned.
    ASSERT_FALSE(voice1.expired());
    EXPECT_TRUE(voice1.lock()->timelineSoundPlaying());
    EXPECT_EQ(voice1.lock()->currentFrame(), 2);
    EXPECT_EQ(viewer->activeItem(), voice1.lock().get());
    EXPECT_TRUE(viewer->vocalPlay());

    b.h.move(kRightX, kArrowY);
    EXPECT_EQ(rightBtn.currentFrame(), 2) << "frame 2 under the pointer";
    b.h.move(400, 300);
    EXPECT_EQ(rightBtn.currentFrame(), 1);

    right();
    EXPECT_EQ(viewer->nowFrame(), 2);
    EXPECT_EQ(photoFrame().currentFrame(), 2);
    EXPECT_FALSE(photoFrame().isPlaying());
    // The clip may be gone or merely stopped; either way nothing of it may be heard.
    EXPECT_TRUE(voice1.expired() || !voice1.lock()->timelineSoundPlaying()) << "the page left is silent";
    auto voice2 = photoChild("mc_vocal");
    auto flower = photoChild("flower");
    // Page 2 has its own voice clip, not page 1's carried over.
    EXPECT_NE(voice2.get(), voice1.lock().get());
    EXPECT_TRUE(voice2->timelineSoundPlaying());
    EXPECT_EQ(voice2->currentFrame(), 1) << "a voice below the topmost clip starts from its start";
    EXPECT_EQ(flower->currentFrame(), 2);
    EXPECT_TRUE(flower->isPlaying());
    EXPECT_EQ(viewer->activeItem(), flower.get());
    EXPECT_TRUE(leftBtn.visible());

    // The voice speaks once: its hook stops it on its last frame in place of the author's loop.
    b.h.ticks(kVoiceFrames + 5);
    EXPECT_EQ(voice2->currentFrame(), kVoiceFrames);
    EXPECT_FALSE(voice2->isPlaying());
    EXPECT_FALSE(viewer->vocalPlay());
    // Page 1's voice was cut off before its last frame, so only page 2's has come to its end.
    EXPECT_EQ(traced("endVocal"), 1);

    left();
    EXPECT_EQ(photoFrame().currentFrame(), 1);
    EXPECT_FALSE(leftBtn.visible());
    EXPECT_FALSE(flower->stage()) << "page 2's item went with its page";
    EXPECT_TRUE(photoChild("mc_vocal")->timelineSoundPlaying()) << "page 1 speaks again, anew";
    left();  // hidden at the first page: nothing happens
    EXPECT_EQ(viewer->nowFrame(), 1);

    // Four presses reach page 5 and the last two land on a hidden arrow. Settling after each lets
    // the load of page 3 finish before the page is left.
    for (int i = 0; i < 6; ++i) {
        right();
        b.settle();
    }
    EXPECT_EQ(viewer->nowFrame(), 5) << "no wrap-around";
    EXPECT_EQ(photoFrame().currentFrame(), 5);
    EXPECT_FALSE(rightBtn.visible());
    EXPECT_EQ(viewer->activeItem(), nullptr) << "a plain photo has no active item";
}

TEST_F(PhotoViewerTest, TurningFromASpeakingVoiceToAPageWithoutOneLeavesItSilentThroughAPause) {
    ASSERT_TRUE(showPhotos());
    right();
    // Page 2's voice, kept here beyond its page so that nothing but the viewer decides whether it sounds.
    auto voice2 = photoChild("mc_vocal");
    ASSERT_TRUE(voice2 && voice2->timelineSoundPlaying());
    right();  // page 3 has no voice clip
    b.settle();
    EXPECT_FALSE(photoChild("mc_vocal"));
    EXPECT_FALSE(voice2->isPlaying());
    // Coming back to the foreground resumes what the viewer notes as playing, so a voice flag left
    // set by the turned page would start this clip again.
    b.h.player().deactivate();
    b.h.player().activate();
    EXPECT_FALSE(voice2->isPlaying()) << "the voice of the page left does not sound again";
    EXPECT_FALSE(voice2->timelineSoundPlaying());
}

TEST_F(PhotoViewerTest, TheItemMovieIsStretchedOverItsHolderAndUnloadedWhenThePageIsLeft) {
    struct Case {
        double w, h, scaleX, scaleY;
    };
    // 275 / 550 and 200 / 400 are both 0.5, while a square movie gives 0.6875 across and 0.5 down:
    // each axis is fitted by itself and the proportions are not kept.
    for (auto c : {Case{550, 400, 0.5, 0.5}, Case{400, 400, 275.0 / 400, 0.5}}) {
        // The file must be rewritten before the page is shown, as it is read when photo page 3
        // starts its load.
        b.write("swf/anim.movie", itemMovie(c.w, c.h));
        ASSERT_TRUE(showPhotos());
        right();
        right();
        EXPECT_FALSE(viewer->loadedMovie()) << "the load completes on a later turn";
        b.settle();
        auto holder = photoChild("mc_ani");
        ASSERT_TRUE(viewer->loadedMovie());
        EXPECT_EQ(viewer->loader()->parent(), holder.get());
        EXPECT_DOUBLE_EQ(holder->scaleX(), c.scaleX) << c.w;
        EXPECT_DOUBLE_EQ(holder->scaleY(), c.scaleY);
        // Measured in the series' coordinates, so the holder's scale is included: 400 * 0.6875 =
        // 275 for the square movie.
        auto box = viewer->loader()->getBounds(&photoFrame());
        EXPECT_NEAR(box.width, 275, 1e-9) << "the movie's stage covers the holder's box";
        EXPECT_NEAR(box.height, 200, 1e-9);
        EXPECT_TRUE(b.h.traces().contains("ori:275&200"));
        EXPECT_TRUE(b.h.traces().contains("ani:" + rt::formatNumber(c.w) + "&" + rt::formatNumber(c.h)));
        EXPECT_EQ(viewer->activeItem(), holder.get());
        EXPECT_EQ(holder->currentFrame(), 2);
        auto deco = photoChild("deco");
        EXPECT_EQ(deco->currentFrame(), 2) << "the clip below the holder is started too";
        EXPECT_TRUE(deco->isPlaying());
    }
    // The page of the loop's last case is still showing here, with its movie loaded and not yet
    // ticked.
    std::weak_ptr<rt::MovieClip> movie = viewer->loader()->contentClip();
    b.h.ticks(10);
    EXPECT_EQ(movie.lock()->currentFrame(), 11);
    EXPECT_TRUE(movie.lock()->timelineSoundPlaying());

    right();
    EXPECT_FALSE(viewer->loader());
    // Taking the loader away must also end the movie: it is destroyed, or at least off the stage.
    EXPECT_TRUE(movie.expired() || !movie.lock()->stage());
    left();
    b.settle();
    ASSERT_TRUE(viewer->loadedMovie());
    EXPECT_NE(viewer->loadedMovie(), movie.lock().get());
    EXPECT_EQ(viewer->loadedMovie()->currentFrame(), 1) << "loaded again from the file, from its start";
    // Two loads in the loop and one on coming back to the page; the count covers the whole test.
    EXPECT_EQ(traced(kMovieLoaded), 3);
}

TEST_F(PhotoViewerTest, AMovieStillLoadingWhenThePageIsLeftIsNeverShown) {
    ASSERT_TRUE(showPhotos());
    right();
    right();  // page 3 starts its load
    // No settle in between, so the load is still pending when its page is left. Its completion
    // must then be ignored, as the holder it was meant for has gone.
    right();  // and is left before the load completes
    b.settle();
    EXPECT_FALSE(viewer->loader());
    EXPECT_EQ(traced(kMovieLoaded), 0);
}

TEST_F(PhotoViewerTest, MissingEmptyAndBrokenItems) {
    struct Case {
        std::string item, trace;
    };
    b.write("swf/junk.movie", {1, 2, 3, 4, 5});
    // An empty name and an unreadable file each leave exactly one trace. For the file that does
    // not exist no particular trace is expected, only that nothing counts as loaded.
    for (const auto& c :
         {Case{"", "未填寫外loadSwf檔名"}, Case{"junk.movie", kWrongPath}, Case{"none.movie", ""}}) {
        // The traces pile up over the cases, so each case looks only at the lines added after this
        // point.
        auto before = b.h.traces().lines().size();
        PageOptions o;
        o.item = c.item;
        ASSERT_TRUE(showPhotos(o));
        right();
        right();
        b.settle();
        EXPECT_FALSE(viewer->loadedMovie()) << c.item;
        std::vector<std::string> lines(b.h.traces().lines().begin() + before, b.h.traces().lines().end());
        EXPECT_EQ(std::count(lines.begin(), lines.end(), kMovieLoaded), 0);
        if (!c.trace.empty()) {
            EXPECT_EQ(std::count(lines.begin(), lines.end(), c.trace), 1) << c.item;
        }
        // The holder is stretched only once a movie's size is known, so a failed load must leave
        // its scale at 1.
        EXPECT_DOUBLE_EQ(photoChild("mc_ani")->scaleX(), 1) << "the holder stays as drawn";
        // Turning on and back shows that a failed load does not block the paging.
        right();
        left();
        EXPECT_TRUE(hostClip("btn_right").visible()) << "the series works on";
    }
}

TEST_F(PhotoViewerTest, TheItemVideoPlaysOnceInItsHolderPerVisit) {
    // Declared before the page is shown, so that the stream the viewer opens is a fake that the
    // test can inspect and drive.
    testsupport::FakeVideoStreams fakes;
    PageOptions o;
    o.item = "clip.mp4";
    ASSERT_TRUE(showPhotos(o));
    for (int i = 0; i < 3; ++i) right();
    // Page 3 was passed on the way with the same item name; only page 4 may open a stream.
    ASSERT_EQ(fakes.made.size(), 1u);
    auto& s = fakes.last();
    ASSERT_EQ(s.plays.size(), 1u);
    EXPECT_EQ(s.plays[0], (b.root() / "video/clip.mp4").string());
    auto holder = photoChild("mc_movie");
    // The holder's own drawing and the video surface, which lies above it at index 1.
    ASSERT_EQ(holder->numChildren(), 2);
    auto surface = std::dynamic_pointer_cast<rt::Video>(holder->getChildAt(1));
    ASSERT_TRUE(surface);
    EXPECT_EQ(surface->stream().get(), &s);
    EXPECT_DOUBLE_EQ(surface->width(), 320);
    EXPECT_DOUBLE_EQ(surface->height(), 240);
    EXPECT_TRUE(b.h.traces().contains("0 0"));
    EXPECT_TRUE(viewer->videoPlaying());
    // The active item is not simply the topmost clip here: the video holder is passed over and the
    // clip beneath it is taken.
    EXPECT_EQ(viewer->activeItem(), photoChild("deco2").get()) << "the clip below the video holder";
    EXPECT_EQ(photoChild("deco2")->currentFrame(), 1) << "the video scan moves nothing";
    EXPECT_EQ(holder->currentFrame(), 2) << "the movie scan started the holder";
    b.settle();
    EXPECT_TRUE(b.h.traces().contains("Start [0.000 seconds]"));
    EXPECT_TRUE(s.seeks.empty()) << "metadata with a duration change nothing";

    s.duration = 5.0;
    // Metadata without a duration makes the viewer seek two seconds in, while the earlier
    // metadata, which had one, caused no seek.
    s.sendMetadata(std::nullopt);
    b.settle();
    EXPECT_EQ(s.seeks, std::vector<double>{2}) << "no duration: two seconds in";

    b.h.player().deactivate();
    EXPECT_TRUE(s.isPaused());
    b.h.player().activate();
    EXPECT_FALSE(s.isPaused());

    // At its end the video is paused and rewound and the viewer lets go of the stream, but it
    // stays open because the surface still shows its picture.
    s.finish();
    b.settle();
    EXPECT_FALSE(viewer->videoPlaying());
    EXPECT_FALSE(viewer->videoStream());
    EXPECT_TRUE(s.isPaused());
    EXPECT_EQ(s.seeks.back(), 0) << "back to its start";
    EXPECT_TRUE(s.isOpen()) << "the surface keeps showing it";
    b.h.player().deactivate();
    b.h.player().activate();
    EXPECT_TRUE(s.isPaused()) << "an ended video stays ended";

    right();
    left();
    ASSERT_EQ(fakes.made.size(), 2u) << "shown anew, played anew";
    auto& again = fakes.last();
    EXPECT_EQ(again.plays.size(), 1u);
    right();
    // Left in the middle of playing, the stream is closed as well as paused, unlike the one that
    // had ended and stayed on show.
    EXPECT_TRUE(again.isPaused());
    EXPECT_FALSE(again.isOpen()) << "the page left forgets its stream";
    EXPECT_FALSE(viewer->videoPlaying());
}

TEST_F(PhotoViewerTest, ThePageAnimationRunsUntilOverAniAndItsSwitchShowsPhotoPageOneAgain) {
    ASSERT_TRUE(showPhotos());
    auto& ani = hostClip("mc_ani");
    auto& bgm = hostClip("bgm");
    auto& bgm2 = hostClip("bgm2");
    auto& btnAni = hostClip("btn_ani");
    EXPECT_FALSE(ani.visible());
    EXPECT_FALSE(ani.isPlaying());
    EXPECT_FALSE(bgm2.visible());
    EXPECT_TRUE(bgm2.timelineSoundPlaying());
    // The switch is pressed from photo page 3 with its movie loaded, so that both the unloading
    // and the later return to page 1 can be seen.
    right();
    right();
    b.settle();
    ASSERT_TRUE(viewer->loadedMovie());

    press(kAniX, kAniY);
    EXPECT_FALSE(viewer->photoMode());
    EXPECT_EQ(btnAni.currentFrame(), 2);
    EXPECT_TRUE(ani.visible());
    EXPECT_TRUE(ani.isPlaying());
    EXPECT_EQ(ani.currentFrame(), 1);
    EXPECT_FALSE(hostClip("btn_left").visible());
    EXPECT_FALSE(hostClip("btn_right").visible());
    EXPECT_FALSE(bgm2.timelineSoundPlaying()) << "bgm2 is silent under the animation";
    EXPECT_TRUE(bgm.timelineSoundPlaying()) << "bgm plays throughout";
    EXPECT_FALSE(viewer->loader()) << "the photo page's movie ends with it";

    // Brings the animation to frame 6 of 20, so that it is well before overAni when the
    // application pauses.
    b.h.ticks(5);
    b.h.player().deactivate();
    int stoodAt = ani.currentFrame();
    b.h.ticks(5);
    EXPECT_EQ(ani.currentFrame(), stoodAt) << "paused with the application until overAni";
    EXPECT_FALSE(bgm.timelineSoundPlaying());
    b.h.player().activate();
    EXPECT_TRUE(ani.isPlaying());
    // More than the 14 ticks still needed from frame 6 to frame 20, where overAni is sent and the
    // clip stops.
    b.h.ticks(20);
    EXPECT_FALSE(viewer->aniPlay()) << "overAni arrived";
    EXPECT_EQ(ani.currentFrame(), 20);
    ani.gotoAndPlay(3);  // a replay by the page's own script
    // Pausing goes by the viewer's aniPlay flag and not by whether the clip is running. overAni
    // has cleared the flag, so this replay is not touched.
    b.h.player().deactivate();
    EXPECT_TRUE(ani.isPlaying()) << "after overAni a pause leaves the animation alone";
    b.h.player().activate();

    press(kAniX, kAniY);
    EXPECT_TRUE(viewer->photoMode());
    EXPECT_EQ(btnAni.currentFrame(), 1);
    EXPECT_FALSE(ani.visible());
    EXPECT_EQ(ani.currentFrame(), 1);
    EXPECT_FALSE(ani.isPlaying());
    // The series had been left on page 3; the switch always returns to the first page, and so the
    // left arrow stays hidden.
    EXPECT_EQ(photoFrame().currentFrame(), 1);
    EXPECT_EQ(viewer->nowFrame(), 1);
    EXPECT_FALSE(hostClip("btn_left").visible());
    EXPECT_TRUE(hostClip("btn_right").visible());
    EXPECT_TRUE(bgm2.timelineSoundPlaying());
    EXPECT_TRUE(viewer->vocalPlay()) << "photo page 1 speaks anew";
    EXPECT_TRUE(photoChild("mc_vocal")->timelineSoundPlaying());
}

TEST_F(PhotoViewerTest, TheVoiceOfPageOneStartsOverAfterTheAnimation) {
    ASSERT_TRUE(showPhotos());
    auto voice = photoChild("mc_vocal");
    // Moves the voice on from frame 2, so that finding it there again later proves a restart.
    b.h.ticks(4);
    press(kAniX, kAniY);
    EXPECT_FALSE(voice->timelineSoundPlaying());
    press(kAniX, kAniY);
    // The series never left its first frame, so the clip is not made anew as it is after paging;
    // the viewer has to rewind it itself.
    EXPECT_EQ(photoChild("mc_vocal"), voice) << "the series stood on page 1";
    EXPECT_EQ(voice->currentFrame(), 2) << "from its start, then sent on by the scan as on every showing";
    EXPECT_TRUE(voice->timelineSoundPlaying());
}

TEST_F(PhotoViewerTest, BackgroundMusicLoopsThroughItsLastFrameHook) {
    int authorEnds = 0;
    ASSERT_TRUE(showPhotos());
    auto& bgm = hostClip("bgm");
    page->addEventListener("authorBgmEnd", [&](rt::Event&) { ++authorEnds; });
    EXPECT_FALSE(bgm.visible());
    // From frame 1 the 47th tick reaches frame 48, and the hook sends the clip back to 1 within
    // that same tick.
    b.h.ticks(kBgmFrames - 1);
    EXPECT_EQ(bgm.currentFrame(), 1) << "the hook sent it back";
    EXPECT_TRUE(bgm.isPlaying());
    b.h.ticks(kBgmFrames * 3);
    EXPECT_TRUE(bgm.timelineSoundPlaying());
    EXPECT_EQ(authorEnds, 0) << "the author's last-frame script never runs";

    // Without btn_ani, bgm2 is the page's own: left visible, its author's script runs.
    PageOptions o;
    o.withAni = false;
    ASSERT_TRUE(showPhotos(o));
    // The listener belongs to one page, so the new page needs its own; the count is still 0 from
    // the first half.
    page->addEventListener("authorBgmEnd", [&](rt::Event&) { ++authorEnds; });
    EXPECT_TRUE(hostClip("bgm2").visible());
    b.h.ticks(kBgmFrames);
    // The script also stops bgm2 on its last frame, so the event comes once and not again.
    EXPECT_EQ(authorEnds, 1);
    EXPECT_TRUE(hostClip("bgm").isPlaying());
}

TEST_F(PhotoViewerTest, PauseAndResumeWithTheApplication) {
    ASSERT_TRUE(showPhotos());
    // The explanation still has about 1800 of its 6000 ms to go, and the fraction shows that the
    // stored position is cut to 4200.
    b.h.advance(4200.4);
    auto& bgm = hostClip("bgm");
    auto& bgm2 = hostClip("bgm2");
    auto voice = photoChild("mc_vocal");
    ASSERT_TRUE(viewer->explanation().isPlaying());
    EXPECT_FALSE(viewer->vocalPlay()) << "the voice has spoken";
    b.h.player().deactivate();
    EXPECT_TRUE(b.h.traces().contains("stopMusic"));
    EXPECT_EQ(voices(), 0u) << "explanation, voice and music all stand";
    EXPECT_FALSE(bgm.isPlaying());
    EXPECT_FALSE(bgm2.isPlaying());
    EXPECT_FALSE(voice->isPlaying());
    EXPECT_DOUBLE_EQ(viewer->explanation().pausedPosition(), 4200) << "whole milliseconds";
    // Three seconds in the background must not move the explanation on: it resumes at 4200, where
    // it stood.
    b.h.advance(3000);
    b.h.player().activate();
    EXPECT_TRUE(b.h.traces().contains("continueMusic"));
    EXPECT_DOUBLE_EQ(viewer->explanation().channel()->position(), 4200);
    EXPECT_TRUE(bgm.isPlaying());
    EXPECT_TRUE(bgm2.isPlaying());
    // The voice is also page 1's active item (its topmost clip), which a resume plays on even when it
    // had stopped by itself.
    EXPECT_TRUE(voice->isPlaying());
    EXPECT_FALSE(viewer->vocalPlay());
    // Longer than what is left of the explanation, so it ends once, and the pause that follows
    // must not bring it back.
    b.h.advance(kExplainMs);
    EXPECT_EQ(traced(kExplanationEnded), 1);
    b.h.player().deactivate();
    b.h.player().activate();
    EXPECT_EQ(traced(kExplanationEnded), 1) << "an ended explanation is not heard again";

    // Page 2: its item stops itself on frame 4, and a resume starts it again.
    right();
    auto flower = photoChild("flower");
    // The item is sent to frame 2 when its page is shown, so two ticks reach its own stop on frame
    // 4 and the others change nothing.
    b.h.ticks(4);
    EXPECT_FALSE(flower->isPlaying());
    b.h.player().deactivate();
    b.h.player().activate();
    EXPECT_TRUE(flower->isPlaying());

    // Page 3: the loaded movie stands and its holder runs on.
    right();
    b.settle();
    auto* movie = viewer->loadedMovie();
    ASSERT_TRUE(movie);
    auto holder = photoChild("mc_ani");
    // Only the loaded movie is paused here, not the clip that holds it, so the two have to be
    // checked apart.
    b.h.player().deactivate();
    EXPECT_FALSE(movie->isPlaying());
    EXPECT_TRUE(holder->isPlaying());
    b.h.player().activate();
    EXPECT_TRUE(movie->isPlaying());
}

TEST_F(PhotoViewerTest, ASeriesOfOnePageAndAPageWithoutItsChildren) {
    PageOptions o;
    o.photos = 1;
    ASSERT_TRUE(showPhotos(o));
    // With a single page the first is also the last, so neither arrow has anywhere to go.
    EXPECT_FALSE(hostClip("btn_left").visible());
    EXPECT_FALSE(hostClip("btn_right").visible());
    EXPECT_TRUE(hostClip("bgm").timelineSoundPlaying());
    press(kAniX, kAniY);
    EXPECT_FALSE(viewer->photoMode());
    press(kAniX, kAniY);
    // Coming back from the animation works the arrows out again from the page count instead of
    // simply showing the right one.
    EXPECT_FALSE(hostClip("btn_right").visible());

    // A page that lacks every child it should have: nothing to page, nothing fails.
    ASSERT_TRUE(show(contentPage("PhotoViewer", std::string("anim.movie"))));
    ASSERT_TRUE(component<PhotoViewer>());
    // Pausing, resuming, ticking and leaving each reach for clips that this page does not have,
    // and must do nothing instead of failing.
    b.h.player().deactivate();
    b.h.player().activate();
    b.h.ticks(5);
    leave();
}

TEST_F(PhotoViewerTest, LeavingThePageEndsEverythingTheViewerStarted) {
    testsupport::FakeVideoStreams fakes;
    PageOptions o;
    o.item = "clip.mp4";
    ASSERT_TRUE(showPhotos(o));
    for (int i = 0; i < 3; ++i) right();
    // The page is left with the video, the explanation and the music all still running.
    b.settle();
    ASSERT_EQ(fakes.made.size(), 1u);
    leave();
    EXPECT_FALSE(fakes.last().isOpen());
    EXPECT_EQ(voices(), 0u);
    // Twice the explanation's length, so its end would have been reported by now if anything still
    // listened for it.
    b.h.advance(kExplainMs * 2);
    EXPECT_EQ(traced(kExplanationEnded), 0) << "the explanation's end is no longer heard";
    // The trace belongs to a pause with the application; leaving the page ends the sounds without
    // going through it.
    EXPECT_EQ(traced("stopMusic"), 0);
}

}  // namespace
