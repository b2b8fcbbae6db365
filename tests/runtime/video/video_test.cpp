// The video surface, and the scripted stream that component tests use in place of real files.
#include <gtest/gtest.h>

#include <typeinfo>

#include "rt/Renderer.h"
#include "rt/Stage.h"
#include "rt/Video.h"
#include "support/FakeVideoStream.h"
#include "support/Harness.h"

namespace {

using testsupport::FakeVideoStream;

TEST(Video, HasItsSizeBeforeAnyPictureAndIsNeverAPointerTarget) {
    testsupport::Harness h;
    auto standard = rt::make<rt::Video>();
    EXPECT_EQ(standard->width(), 320);
    EXPECT_EQ(standard->height(), 240);

    // Sized inside a holder the way pages do it: measured with the surface already inside, then set.
    auto holder = testsupport::box("holder", 0, 0, 400, 300);
    auto v = rt::make<rt::Video>(200, 100);
    holder->addChild(v);
    h.stage().addChild(holder);
    // The holder is 400 wide and the 200-wide surface lies within it, so the surface does not
    // affect the measurement. Setting the width to 400 then scales it by 400 / 200 = 2.
    v->setWidth(holder->width());
    EXPECT_EQ(v->scaleX(), 2);
    EXPECT_EQ(v->width(), 400);
    EXPECT_FALSE(v->isInteractive());
    // The point lies inside both the surface and the holder, so getting the holder back shows that
    // the hit test passes over the surface.
    EXPECT_EQ(h.player().hitTarget(20, 20), holder.get());
}

TEST(Video, ShowsTheAttachedStreamsPictureUntilCleared) {
    testsupport::Harness h;
    auto v = rt::make<rt::Video>();
    auto stream = std::make_shared<FakeVideoStream>();
    v->attachStream(stream);
    EXPECT_EQ(v->videoWidth(), 0);
    EXPECT_EQ(v->videoHeight(), 0);
    EXPECT_FALSE(v->picture());
    // Version 0 stands for "no picture"; a surface with a picture reports another number.
    EXPECT_EQ(v->pictureVersion(), 0u);

    stream->setPicture(160, 120, 0xFF336699);
    EXPECT_EQ(v->videoWidth(), 160);
    EXPECT_EQ(v->videoHeight(), 120);
    ASSERT_TRUE(v->picture());
    const auto version = v->pictureVersion();
    EXPECT_NE(version, 0u);

    // Clearing drops the picture but keeps the stream attached and its size readable, so the next
    // picture appears without a second attachStream.
    v->clear();
    EXPECT_FALSE(v->picture());
    EXPECT_EQ(v->pictureVersion(), 0u);
    EXPECT_EQ(v->videoWidth(), 160);
    // Same size as before, so the new version is what tells the two pictures apart. It must also
    // differ from the one before the clear, not start over from 0 and repeat it.
    stream->setPicture(160, 120, 0xFF000000);
    ASSERT_TRUE(v->picture());
    EXPECT_NE(v->pictureVersion(), version);

    // Detaching goes further than clear(): the size falls back to 0 as well.
    v->attachStream(nullptr);
    EXPECT_FALSE(v->picture());
    EXPECT_EQ(v->videoWidth(), 0);
}

TEST(Video, DrawsItsPictureStretchedOverItsRectangleAndRedrawsWhenItChanges) {
    testsupport::Harness h;
    auto holder = testsupport::box("holder", 0, 0, 60, 40, 0xFFFFFF);
    // At (10, 10) with size 40 x 20, the surface covers x from 10 to 50 and y from 10 to 30 of the
    // holder.
    auto v = rt::make<rt::Video>(40, 20);
    v->setX(10);
    v->setY(10);
    holder->addChild(v);
    auto stream = std::make_shared<FakeVideoStream>();
    v->attachStream(stream);
    const auto empty = rt::subtreeRenderVersion(*holder);
    EXPECT_EQ(rt::renderToImage(*holder, 60, 40).getPixel(30, 20), 0xFFFFFFFFu) << "nothing before a picture";

    // A 4 x 2 picture on a 40 x 20 surface is stretched ten times each way. The samples below lie
    // near two opposite corners and in the middle, so a picture drawn at its own size would fail.
    stream->setPicture(4, 2, 0xFF336699);
    EXPECT_NE(rt::subtreeRenderVersion(*holder), empty) << "a new picture asks for a new frame";
    auto image = rt::renderToImage(*holder, 60, 40);
    for (auto [x, y] : {std::pair{11, 11}, {30, 20}, {48, 28}}) EXPECT_EQ(image.getPixel(x, y), 0xFF336699u);
    EXPECT_EQ(image.getPixel(5, 5), 0xFFFFFFFFu);
    EXPECT_EQ(image.getPixel(52, 20), 0xFFFFFFFFu) << "the picture stays inside the surface";
}

TEST(Video, ShowsTheFirstPictureOfARealClip) {
    testsupport::Harness h;
    auto v = rt::make<rt::Video>();
    v->setSmoothing(true);
    auto stream = rt::VideoStream::create();
    v->attachStream(stream);
    stream->play(std::string(TEST_BINARY_DIR) + "/test-media/clip_1s.mp4");
    // Paused before the first turn: the clip's first picture must still arrive during that turn.
    stream->pause();
    h.turn();
    EXPECT_EQ(v->videoWidth(), 160);
    EXPECT_EQ(v->videoHeight(), 120);
    ASSERT_TRUE(v->picture());
    EXPECT_EQ(v->picture()->serial, v->pictureVersion());
}

TEST(FakeVideoStream, IsWhatCreateMakesWhileInstalled) {
    testsupport::Harness h;
    {
        // The fakes are in force for the lifetime of this object, so the block's end must bring
        // the real streams back.
        testsupport::FakeVideoStreams fakes;
        auto s = rt::VideoStream::create();
        ASSERT_EQ(fakes.made.size(), 1u);
        EXPECT_EQ(s.get(), &fakes.last());
    }
    auto real = rt::VideoStream::create();
    EXPECT_EQ(dynamic_cast<FakeVideoStream*>(real.get()), nullptr);
}

TEST(FakeVideoStream, DeliversItsScriptOnLaterTurnsAndNothingAfterClose) {
    testsupport::Harness h;
    auto s = std::make_shared<FakeVideoStream>();
    // Without a duration the metadata event still comes, but carries none, which the listener
    // below logs under a different text.
    s->duration.reset();
    s->seekDelayMs = 500;
    std::vector<std::string> log;
    s->addEventListener(rt::ev::videoStatus,
                        [&](rt::Event& e) { log.push_back(static_cast<rt::VideoStatusEvent&>(e).code); });
    s->addEventListener(rt::ev::videoMetadata, [&](rt::Event& e) {
        log.push_back(static_cast<rt::VideoMetaEvent&>(e).duration ? "metadata"
                                                                   : "metadata without duration");
    });

    s->play("v1.mp4");
    // play() itself delivers nothing; both events wait for the next turn.
    EXPECT_TRUE(log.empty());
    h.turn();
    EXPECT_EQ(log, (std::vector<std::string>{"play-started", "metadata without duration"}));

    h.advance(1000);
    s->seek(0.25);
    h.advance(400);
    // 1000 ms + 400 ms of playing: while the seek is pending, the clock runs on from the old
    // position.
    EXPECT_DOUBLE_EQ(s->time(), 1.4);  // the seek is still on its way
    h.advance(100);
    EXPECT_DOUBLE_EQ(s->time(), 0.25);

    // Queued but not yet delivered when the stream closes, so the log must stay at its two
    // entries.
    s->sendStatus("buffer-empty");
    s->close();
    h.advance(1000);
    EXPECT_EQ(log.size(), 2u);
    EXPECT_EQ(s->plays, (std::vector<std::string>{"v1.mp4"}));
    EXPECT_EQ(s->seeks, (std::vector<double>{0.25}));
    EXPECT_EQ(s->closes, 1);
}

}  // namespace
