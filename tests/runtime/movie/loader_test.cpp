// Loading movies from bytes: later-turn completion, failures, classes, the library and unloading.
#include <gtest/gtest.h>

#include <algorithm>

#include "rt/ClassRegistry.h"
#include "rt/Library.h"
#include "rt/Loader.h"
#include "rt/MovieClip.h"
#include "rt/MoviePack.h"
#include "rt/Sound.h"
#include "rt/SoundChannel.h"
#include "support/Harness.h"
#include "support/MovieBuilder.h"

using namespace rt;
using testsupport::Harness;
using testsupport::MovieBuilder;

namespace {

// A page class whose start logic records what it found.
class ProbePage : public MovieClip {
  public:
    // Static because the loader creates the page itself, so a test has no instance to ask. It
    // outlives the page, which lets a test read the teardown entry after the unload, and it
    // carries over between tests unless SetUp clears it.
    static inline std::vector<std::string> log;
    void onConstructed() override {
        // Looking up the button here shows whether the timeline's children were already in place
        // when the class started.
        log.push_back(std::string("constructed, btn ") + (getChildByName("btn") ? "found" : "missing"));
        addEventListener(ev::addedToStage, [](Event&) { log.push_back("on stage"); });
        // loadedBy is asked at the moment of removal, not at construction, so the entry tells
        // whether the loader still held the page during its teardown.
        addEventListener(ev::removedFromStage, [this](Event&) {
            log.push_back(std::string("teardown, loaded by ") + (loadedBy(*this) ? "a loader" : "nobody"));
        });
    }
};

class ProbeTab : public MovieClip {
  public:
    static inline int made = 0;
    void onConstructed() override { ++made; }
};

// Only btnSym is placed on the page. tabSym stays in the library, so loading this movie makes no
// ProbeTab and every count in ProbeTab::made comes from a createObject call.
std::vector<std::uint8_t> pageMovie() {
    return MovieBuilder()
        .documentClass("ProbePage")
        .rect("box", 50, 20)
        .button("btnSym", "box")
        .clip("tabSym", testsupport::timeline(1, {testsupport::placement("box")}), "ProbeTab", "tapClass")
        .sound("snd", testsupport::wavBytes(2000), "sound_btn")
        .place("btnSym", "btn", 10, 10)
        .bytes();
}

class LoaderTest : public ::testing::Test {
  protected:
    // The names must be registered before any load, since the movie refers to its classes by these
    // strings. The registry is global, so TearDown takes them out again; the log and the counter
    // are static and need a reset for each test.
    void SetUp() override {
        ClassRegistry::global().add<ProbePage>("ProbePage");
        ClassRegistry::global().add<ProbeTab>("ProbeTab");
        ProbePage::log.clear();
        ProbeTab::made = 0;
    }
    void TearDown() override {
        ClassRegistry::global().remove("ProbePage");
        ClassRegistry::global().remove("ProbeTab");
    }
    Harness h;
};

}  // namespace

TEST_F(LoaderTest, CompletesOnALaterTurnAndBuildsArtworkBeforeTheClassStarts) {
    auto loader = make<Loader>();
    // The loader goes on the stage before the load, so the page receives addedToStage as soon as
    // it is attached and "on stage" enters the log.
    h.stage().addChild(loader);
    int complete = 0;
    loader->contentLoaderInfo().addEventListener(ev::complete, [&](Event&) { ++complete; });
    loader->loadBytes(pageMovie());
    EXPECT_EQ(complete, 0) << "never inside loadBytes";
    EXPECT_FALSE(loader->content());
    h.turn();
    EXPECT_EQ(complete, 1);
    ASSERT_TRUE(loader->contentClip());
    // The whole vector is compared, so this checks the order as well: the button exists first,
    // then the class starts, then the page reaches the stage.
    EXPECT_EQ(ProbePage::log, (std::vector<std::string>{"constructed, btn found", "on stage"}));
    EXPECT_EQ(loadedBy(*loader->content()), loader.get());
    // This is the movie's stage width, which pageMovie leaves to the builder, and not the
    // artwork's: the one placed button is 50 wide.
    EXPECT_DOUBLE_EQ(loader->contentLoaderInfo().width(), 800);
}

// Each case breaks at a different point, from bytes that are no archive to a sound archive naming
// a class nobody registered. All must end alike: one ioError on the next turn, no complete, no
// content and a non-empty error text.
TEST_F(LoaderTest, MalformedInputEndsInTheFailureEvent) {
    auto good = pageMovie();
    std::vector<std::uint8_t> truncated(good.begin(), good.begin() + good.size() / 2);
    // Apart from the width of 0 this document has what a small movie needs, so the failure comes
    // from the stage size.
    std::string json = R"({"format":1,"width":0,"height":600,"timeline":{"frames":1}})";
    auto zeroStage =
        movie::writeArchive({{"movie.json", std::vector<std::uint8_t>(json.begin(), json.end())}});
    auto unknownClass = MovieBuilder().documentClass("NoSuchClass").bytes();
    struct Case {
        const char* what;
        std::vector<std::uint8_t> bytes;
    };
    std::vector<Case> cases = {{"garbage", {1, 2, 3, 4, 5, 6, 7, 8}},
                               {"empty", {}},
                               {"truncated", truncated},
                               {"stage size 0", zeroStage},
                               {"unknown class", unknownClass}};
    for (auto& c : cases) {
        // A fresh loader for each case keeps the counts, the content and the error text of one
        // case out of the next.
        auto loader = make<Loader>();
        int failed = 0, complete = 0;
        loader->contentLoaderInfo().addEventListener(ev::ioError, [&](Event&) { ++failed; });
        loader->contentLoaderInfo().addEventListener(ev::complete, [&](Event&) { ++complete; });
        loader->loadBytes(c.bytes);
        EXPECT_EQ(failed, 0) << c.what << ": not inside the call";
        h.turn();
        EXPECT_EQ(failed, 1) << c.what;
        EXPECT_EQ(complete, 0) << c.what;
        EXPECT_FALSE(loader->content()) << c.what;
        EXPECT_FALSE(loader->contentLoaderInfo().error().empty()) << c.what;
    }
}

// Pictures and sounds are read from the archive when first used: a damaged sound does not stop the page
// from loading; asking for it gives a silent sound and one trace line. Checking the file finds it at once.
TEST_F(LoaderTest, ADamagedSoundIsFoundWhenItIsFirstUsed) {
    auto bytes = pageMovie();
    const std::string wave = "WAVE";
    // The tag can be found in the archive only because sounds are stored uncompressed. at[100]
    // counts from its W, and an XOR with a non-zero value is certain to change the byte.
    auto at = std::search(bytes.begin(), bytes.end(), wave.begin(), wave.end());
    ASSERT_NE(at, bytes.end()) << "sounds are stored as they are";
    at[100] ^= 0x55;  // inside the samples: the checksum no longer holds
    EXPECT_FALSE(movie::parseMovie(bytes).ok()) << "a whole check reads everything";

    auto loader = testsupport::loadOnStage(h.stage(), bytes);
    ASSERT_TRUE(loader->content()) << loader->contentLoaderInfo().error();
    EXPECT_EQ(h.traces().lines().size(), 0u);
    auto sound = loader->contentLoaderInfo().library()->createSound("sound_btn");
    // Damage does not show as a null sound. The caller gets an object whose hasData is false,
    // whereas a wrong name or kind gives null.
    ASSERT_TRUE(sound);
    EXPECT_FALSE(sound->hasData());
    ASSERT_EQ(h.traces().lines().size(), 1u);
    EXPECT_NE(h.traces().lines()[0].find("damaged"), std::string::npos) << h.traces().lines()[0];
    EXPECT_FALSE(loader->contentLoaderInfo().library()->createSound("sound_btn")->hasData());
    EXPECT_EQ(h.traces().lines().size(), 1u) << "said once";
}

// Abandoning happens in two ways here, by close and by a newer loadBytes on the same loader. The
// loader stays usable after close: of the three loads started, only the last one completes.
TEST_F(LoaderTest, AnAbandonedLoadNeverCompletes) {
    auto loader = make<Loader>();
    int complete = 0;
    loader->contentLoaderInfo().addEventListener(ev::complete, [&](Event&) { ++complete; });
    loader->loadBytes(pageMovie());
    loader->close();
    // Far more time than the single turn a load needs, so a completion that was merely late would
    // be counted too.
    h.advance(1000);
    EXPECT_EQ(complete, 0);
    loader->loadBytes(pageMovie());
    loader->loadBytes(pageMovie());  // the first of these is abandoned by the second
    h.turn();
    EXPECT_EQ(complete, 1);
}

TEST_F(LoaderTest, LibraryMakesANewInstancePerCallAndAWrongKindCountsAsMissing) {
    auto loader = testsupport::loadOnStage(h.stage(), pageMovie());
    auto lib = loader->contentLoaderInfo().library();
    ASSERT_TRUE(lib);
    // The lookup uses the exported name "tapClass", not the symbol's id "tabSym".
    auto a = lib->createObject("tapClass"), b = lib->createObject("tapClass");
    ASSERT_TRUE(a);
    EXPECT_NE(a, b);
    EXPECT_TRUE(std::dynamic_pointer_cast<ProbeTab>(a)) << "the symbol's bound class";
    // Two calls give exactly two, which also shows that loading the page made none.
    EXPECT_EQ(ProbeTab::made, 2);
    EXPECT_EQ(lib->kindOf("sound_btn"), Library::Kind::Sound);
    EXPECT_TRUE(lib->createSound("sound_btn"));
    EXPECT_FALSE(lib->createObject("sound_btn")) << "a sound is no display object";
    EXPECT_FALSE(lib->createSound("tapClass")) << "a clip is no sound";
    EXPECT_EQ(lib->kindOf("Sound_btn"), Library::Kind::Missing) << "case-sensitive";
}

TEST_F(LoaderTest, UnloadRunsTheTeardownFirstThenEndsTheMoviesListenersAndSounds) {
    auto loader = testsupport::loadOnStage(h.stage(), pageMovie());
    auto page = loader->contentClip();
    int stagePresses = 0;
    std::shared_ptr<SoundChannel> channel;
    {
        // The listener and the sound are made inside the movie's domain, which ties them to the
        // movie. The listener sits on the stage, which outlives the page, so removing the page
        // alone would leave it there.
        DomainScope scope(loader->contentLoaderInfo().domain());
        h.stage().addEventListener(ev::mouseDown, [&](Event&) { ++stagePresses; });
        channel = loader->contentLoaderInfo().library()->createSound("sound_btn")->play();
    }
    // The sound must still be running before the unload, or the later check that it stopped would
    // prove nothing.
    h.advance(100);
    EXPECT_TRUE(channel->isPlaying());
    std::weak_ptr<MovieClip> weakPage = page;
    // The local reference has to go first. While it lives, the weak pointer could not expire,
    // whatever the loader lets go.
    page.reset();
    loader->unloadAndStop();
    EXPECT_EQ(ProbePage::log.back(), "teardown, loaded by a loader") << "teardown while still loaded";
    EXPECT_FALSE(channel->isPlaying());
    // A press on the stage after the unload must not reach the listener added within the scope.
    h.press(5, 5);
    EXPECT_EQ(stagePresses, 0);
    EXPECT_FALSE(loader->content());
    EXPECT_TRUE(weakPage.expired()) << "nothing keeps the unloaded page alive";
}
