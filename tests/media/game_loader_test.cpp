// The game holder: a game movie of the package loaded into the page's box, fitted, never paused, and ended
// with every sound it runs when the page goes.
#include "media/GameLoader.h"

#include "SoundPages.h"
#include "rt/Domain.h"
#include "rt/Library.h"
#include "rt/MovieClip.h"

using namespace textbook;
using mediatest::SoundPageTest;
using testsupport::placement;
using testsupport::timeline;
using testsupport::wavBytes;

namespace {

constexpr double kBoxX = 10, kBoxY = 20;

// A game of that stage size: a backdrop over the whole stage, a timeline that plays on with a bound
// sound, and an exported sound that stands for what the game's own code plays.
std::vector<std::uint8_t> gameMovie(double w, double h) {
    // The tune lasts 20 s and the beep 8 s, longer than the tests let them run, so silence can't
    // come from a sound reaching its end. With 48 frames the ten ticks of the background test
    // don't wrap the timeline.
    testsupport::MovieBuilder g;
    g.stage(w, h)
        .frames(48)
        .rect("backdrop", w, h, 0x33AA55)
        .sound("tune", wavBytes(20000))
        .sound("beep", wavBytes(8000), "game_beep")
        .place("backdrop", "backdrop")
        .boundSound("tune");
    return g.bytes();
}

// The fixture for the game holder: a test writes the game file, shows a page whose mc_movie box is
// 800 by 600 before scaling, and looks at the box, the holder's loader and the loaded clip. The
// file has to be written first, because showing the page starts the load.
class GameLoaderTest : public SoundPageTest {
  protected:
    ContentPage* showGame(double boxScale = 1, const std::string& item = "g.movie") {
        auto m = contentPage("loadGame", item);
        m.rect("boxFace", 800, 600, 0xDDDDDD).clip("boxSym", timeline(1, {placement("boxFace")}));
        auto p = placement("boxSym", "mc_movie", kBoxX, kBoxY, 1, 1);
        p.transform.scaleX = p.transform.scaleY = boxScale;
        m.place(p);
        return show(m);
    }
    // A bare pointer into the page's own child: it needs a shown page and must not be kept past
    // leaving it.
    rt::MovieClip* box() { return b.page()->childAs<rt::MovieClip>("mc_movie").get(); }
    // Null until the holder has a loader with a loaded clip. The result shares ownership, so a
    // test that checks the game's release must drop it first.
    std::shared_ptr<rt::MovieClip> game() {
        auto* holder = component<GameLoader>();
        return holder && holder->loader() ? holder->loader()->contentClip() : nullptr;
    }
};

TEST_F(GameLoaderTest, TheGameIsFittedIntoTheBoxByTheSmallerRatio) {
    struct Case {
        double gameW, gameH, boxScale, factor, shownW, shownH;
    };
    // The factor is the smaller of the box's shown width over the game's and the same for the
    // heights. 1024 by 768 gives 800 / 1024 = 0.78125 both ways; 800 by 300 gives 1 and 2, so 1.
    // In the last case the box shows 400 by 300, which gives 1, and that replaces its scale of 0.5
    // instead of multiplying it.
    for (const auto& c : std::vector<Case>{{1024, 768, 1, 0.78125, 800, 600},
                                           {400, 300, 1, 2, 800, 600},
                                           {800, 300, 1, 1, 800, 300},
                                           {400, 300, 0.5, 1, 400, 300}}) {
        b.write("game/g.movie", gameMovie(c.gameW, c.gameH));
        ASSERT_TRUE(showGame(c.boxScale));
        auto* holder = component<GameLoader>();
        ASSERT_TRUE(holder && holder->loader());
        const auto& loader = holder->loader();
        EXPECT_DOUBLE_EQ(box()->scaleX(), c.factor) << c.gameW << "x" << c.gameH;
        EXPECT_DOUBLE_EQ(box()->scaleY(), c.factor);
        EXPECT_EQ(box()->x(), kBoxX);
        EXPECT_EQ(box()->y(), kBoxY);
        EXPECT_EQ(loader->parent(), box());
        EXPECT_EQ(loader->x(), 0);
        EXPECT_EQ(loader->y(), 0);
        // Measured in the page's coordinates, so the box's position and new scale are both
        // included; the loader itself stays at 0, 0 within the box.
        auto shown = loader->getBounds(b.page());
        EXPECT_DOUBLE_EQ(shown.x, kBoxX);
        EXPECT_DOUBLE_EQ(shown.y, kBoxY);
        EXPECT_NEAR(shown.width, c.shownW, 1e-9);
        EXPECT_NEAR(shown.height, c.shownH, 1e-9);
    }
}

TEST_F(GameLoaderTest, TheGameKeepsPlayingInTheBackground) {
    b.write("game/g.movie", gameMovie(400, 300));
    showGame();
    auto g = game();
    ASSERT_TRUE(g);
    b.h.ticks(5);
    EXPECT_TRUE(g->timelineSoundPlaying());
    b.h.player().deactivate();
    // Read after the deactivation, so that the five frames counted below all pass in the
    // background.
    int frame = g->currentFrame();
    b.h.ticks(5);
    EXPECT_EQ(g->currentFrame(), frame + 5);
    EXPECT_TRUE(g->timelineSoundPlaying()) << "a game is never paused";
    b.h.player().activate();
    EXPECT_TRUE(g->timelineSoundPlaying());
    EXPECT_TRUE(g->isPlaying());
}

TEST_F(GameLoaderTest, LeavingThePageSilencesTheGameAndItsOwnSounds) {
    b.write("game/g.movie", gameMovie(400, 300));
    showGame();
    auto g = game();
    ASSERT_TRUE(g);
    std::shared_ptr<rt::SoundChannel> own;
    {
        // What the game's own code plays belongs to the game.
        rt::DomainScope inGame(g->loaderInfo()->domain());
        // Played inside the game's domain scope, which ends with this block; the channel is kept
        // to see that teardown stops this sound too.
        own = g->loaderInfo()->library()->createSound("game_beep")->play();
    }
    b.h.ticks(2);
    // The bound tune and the beep.
    EXPECT_EQ(voices(), 2u);
    std::weak_ptr<rt::MovieClip> weakGame = g;
    // The test's own reference would keep the clip alive and make the expiry check below fail.
    g.reset();
    leave();
    EXPECT_EQ(voices(), 0u);
    EXPECT_FALSE(own->isPlaying());
    // More ticks and a second of clock, to catch a sound that starts again after the page has
    // gone.
    b.h.ticks(5);
    b.h.advance(1000);
    EXPECT_EQ(voices(), 0u);
    EXPECT_TRUE(weakGame.expired()) << "the unloaded game is let go";
}

TEST_F(GameLoaderTest, AMissingOrBrokenGameShowsNothingAndTracesNothing) {
    // The first file is never written; the second exists but holds plain text instead of a movie.
    for (const std::string item : {"none.movie", "junk.movie"}) {
        b.write("game/junk.movie", {'n', 'o', 't', ' ', 'a', ' ', 'm', 'o', 'v', 'i', 'e'});
        // Later lines are searched from this count on, so traces of the shell's start or of the
        // previous item don't matter.
        auto lines = b.h.traces().lines().size();
        ASSERT_TRUE(showGame(1, item));
        EXPECT_EQ(box()->numChildren(), 1) << item << ": only the box's own drawing";
        EXPECT_EQ(box()->scaleX(), 1);
        for (auto i = lines; i < b.h.traces().lines().size(); ++i)
            EXPECT_EQ(b.h.traces().lines()[i].find("Error"), std::string::npos) << b.h.traces().lines()[i];
        b.h.move(100, 520);  // a hover sound, which the teardown stops
        leave();
        EXPECT_EQ(voices(), 0u);
    }
}

TEST_F(GameLoaderTest, LeavingBeforeTheGameHasLoadedNeverShowsIt) {
    b.write("game/g.movie", gameMovie(400, 300));
    auto m = contentPage("loadGame", "g.movie");
    // Built by hand, since showGame() settles the book and the load would be over before the test
    // could step in.
    m.rect("boxFace", 800, 600)
        .clip("boxSym", timeline(1, {placement("boxFace")}))
        .place("boxSym", "mc_movie");
    b.write("page/5-1-1-7.movie", m.bytes());
    b.shell().changePage("content7");
    // The page shows on the next turn and starts loading the game, which completes on a turn after that;
    // the book is left in between.
    std::shared_ptr<rt::MovieClip> boxLeft;
    // Set inside the posted call and checked afterwards: if the turns ever ran in another order
    // the test would fail here instead of passing without having tested an unfinished load.
    bool wasLoading = false;
    b.h.player().post([&] {
        auto* holder = component<GameLoader>();
        wasLoading = holder && holder->loader() && holder->loader()->loading();
        // Holds the box beyond the end of its page, so that its children and scale can be checked
        // after the exit.
        boxLeft = b.page()->childAs<rt::MovieClip>("mc_movie");
        b.shell().exitALL();
    });
    b.settle();
    EXPECT_TRUE(wasLoading);
    EXPECT_TRUE(b.h.player().exitRequested());
    EXPECT_FALSE(b.page());
    ASSERT_TRUE(boxLeft);
    EXPECT_EQ(boxLeft->numChildren(), 1) << "the game never went into the box";
    EXPECT_EQ(boxLeft->scaleX(), 1);
    EXPECT_EQ(voices(), 0u);
}

TEST_F(GameLoaderTest, APageWithoutItsBoxShowsNoGameAndStillEndsIt) {
    b.write("game/g.movie", gameMovie(400, 300));
    ASSERT_TRUE(show(contentPage("loadGame", "g.movie")));
    auto* holder = component<GameLoader>();
    ASSERT_TRUE(holder && holder->loader());
    // The game is loaded all the same, which is why the clip exists below without a parent loader
    // on the stage and has to be released on leaving.
    EXPECT_FALSE(holder->loader()->parent()) << "nowhere to show it";
    auto g = game();
    ASSERT_TRUE(g);
    EXPECT_FALSE(g->stage());
    std::weak_ptr<rt::MovieClip> weakGame = g;
    g.reset();
    leave();
    EXPECT_TRUE(weakGame.expired());
}

}  // namespace
