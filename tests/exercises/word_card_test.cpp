// The word-card deck on a page shown by the shell: the stepping buttons by the card number, reading a card
// aloud, a card without its sound, and the reading paused and resumed with the application.
#include "exercises/WordCard.h"

#include "GamePages.h"
#include "support/TraceLines.h"

using namespace testsupport::lines;
using namespace textbook;
using exercisetest::GamePageTest;

namespace {

constexpr double kPrevX = 50, kNextX = 250, kReadX = 450, kButtonY = 300;
constexpr double kSound1Ms = 2000, kSound3Ms = 4000;

class WordCardTest : public GamePageTest {
  protected:
    WordCard* showDeck(int cards) {
        auto m = gamePage("wordTime");
        sound(m, "sound_1", kSound1Ms);
        sound(m, "sound_3", kSound3Ms);
        m.place("frames" + std::to_string(cards), "mc_card", 300, 100);
        m.place("frames1", "btn_prev", kPrevX, kButtonY)
            .place("frames1", "btn_next", kNextX, kButtonY)
            .place("frames1", "btn_read", kReadX, kButtonY);
        show(m);
        return component<WordCard>();
    }
    void prev() { pressAt(kPrevX, kButtonY); }
    void next() { pressAt(kNextX, kButtonY); }
    void read() { pressAt(kReadX, kButtonY); }
    // "p" and "n" for the stepping buttons that show.
    std::string buttons() {
        return std::string(clip("btn_prev").visible() ? "p" : "") + (clip("btn_next").visible() ? "n" : "");
    }
    const std::shared_ptr<rt::SoundChannel>& channel(WordCard& deck) { return deck.channel().channel(); }
};

TEST_F(WordCardTest, TheButtonsShowByTheCardNumberAndNeverStepPastTheEnds) {
    struct Case {
        int cards;
        std::string steps;  // "n" next, "p" previous, pressed where the buttons would be
        int card;
        std::string shown;
    };
    const Case cases[] = {
        {1, "", 1, ""},        // a single card shows neither button
        {1, "np", 1, ""},      // and hidden buttons take no presses
        {2, "", 1, "n"},       //
        {2, "n", 2, "p"},      //
        {2, "np", 1, "n"},     //
        {5, "nnn", 4, "pn"},   // a middle card shows both
        {5, "nnnn", 5, "p"},   // the last card hides next
        {5, "nnnnn", 5, "p"},  // a press where next was does nothing
        {5, "nnnnp", 4, "pn"},
    };
    for (const auto& c : cases) {
        auto* deck = showDeck(c.cards);
        ASSERT_TRUE(deck);
        for (char s : c.steps) s == 'n' ? next() : prev();
        EXPECT_EQ(deck->shownCard(), c.card) << c.cards << " cards, " << c.steps;
        EXPECT_EQ(clip("mc_card").currentFrame(), c.card) << c.cards << " cards, " << c.steps;
        EXPECT_EQ(buttons(), c.shown) << c.cards << " cards, " << c.steps;
    }
}

TEST_F(WordCardTest, ReadPlaysTheCardsSoundFromItsStartAndSteppingLetsItPlayOn) {
    auto* deck = showDeck(5);
    ASSERT_TRUE(deck);
    next();
    next();
    read();
    ASSERT_TRUE(channel(*deck)->isPlaying());
    EXPECT_EQ(deck->channel().current()->length(), kSound3Ms) << "card 3 reads sound_3";
    b.h.advance(1500);
    read();
    EXPECT_DOUBLE_EQ(channel(*deck)->position(), 0) << "a second press restarts it";
    EXPECT_EQ(voices(), 1u);
    b.h.advance(500);
    next();
    EXPECT_TRUE(channel(*deck)->isPlaying()) << "stepping does not stop the reading";
}

TEST_F(WordCardTest, ACardWithoutASoundSilencesTheEarlierOneAndResumesNothing) {
    auto* deck = showDeck(5);
    ASSERT_TRUE(deck);
    next();
    next();
    read();
    b.h.advance(1000);
    next();
    read();  // card 4 has no sound
    EXPECT_EQ(traced(noPlayWithout("sound_4")), 1);
    EXPECT_EQ(voices(), 0u) << "card 3's reading was stopped before the lookup";
    b.h.player().deactivate();
    b.h.player().activate();
    EXPECT_EQ(voices(), 0u) << "with no card sound the resume brings nothing back";
}

TEST_F(WordCardTest, PauseStopsTheReadingAndResumeGoesOnFromWhereItStopped) {
    auto* deck = showDeck(3);
    ASSERT_TRUE(deck);
    b.h.player().deactivate();
    b.h.player().activate();
    EXPECT_EQ(voices(), 0u) << "before any read press nothing is resumed";

    read();
    b.h.advance(700);
    b.h.player().deactivate();
    EXPECT_EQ(voices(), 0u);
    b.h.advance(5000);
    b.h.player().activate();
    ASSERT_TRUE(channel(*deck)->isPlaying());
    EXPECT_DOUBLE_EQ(channel(*deck)->position(), 700);

    // A reading that has ended stands at its end: a pause and resume after it is silent.
    b.h.advance(kSound1Ms);
    b.h.player().deactivate();
    b.h.player().activate();
    EXPECT_EQ(voices(), 0u);
    EXPECT_FALSE(channel(*deck)->isPlaying());
}

}  // namespace
