#pragma once
// The answer-and-draw exercise ("AnsNDraw"): the page poses a question and the pupil answers on it with
// the pen, the area eraser and stickers; the answer button shows the answer and clears what the pupil
// made. Half a second after the start an explanation plays; `btn_vol` plays a second one, `goodBtn` a
// praise sound, and a music clip `sound_bgm` plays once. It is the one board that takes a tool carried
// over from the sub-page before (`specOne`: the brush, `specTwo`: the eraser, at the pointer).
#include "common/AnswerToggle.h"
#include "common/FeedbackSound.h"
#include "common/LibrarySounds.h"
#include "common/StickerFactory.h"
#include "drawing/DrawTools.h"
#include "rt/Player.h"
#include "shell/SubPageStepping.h"

namespace textbook {

class AnsNDraw : public DrawTools {
  public:
    explicit AnsNDraw(ContentPage& host);
    ~AnsNDraw() override;

    void init(const ActivityArgs& args) override;
    void exit() override;

    bool offersPause() const override { return true; }
    void stopMusic() override;
    void continueMusic() override;

    bool offersSpecOne() const override { return true; }
    bool offersSpecTwo() const override { return true; }
    void specOne() override;
    void specTwo() override;

    // What the tests and the trace read.
    bool explanationPlaying() const { return explain_.isPlaying(); }
    bool secondExplanationPlaying() const { return _isPlay; }
    bool musicPlaying() const { return _bgmPlay; }

  private:
    void findExplain();
    void onVolDown();
    void goodSnd();
    void wireStickers();

    StickerFactory stickers_;
    SubPageStepping stepping_;
    AnswerToggle answer_;
    FeedbackSound praise_{FeedbackSound::Mode::Exclusive, MissingEnding::Paste};
    ExplanationSound explain_;
    // The second explanation: one channel, kept position while the application is away.
    ExclusiveChannel second_{ExclusiveChannel::PauseMode::KeepPosition};
    bool _isPlay = false;
    MusicClip bgm_;
    bool _bgmPlay = false;
    rt::TimerHandle explainStart_;
    // The application is in the background; an explanation due meanwhile waits for its return.
    bool away_ = false;
    bool explainDue_ = false;
    bool ended_ = false;
};

}  // namespace textbook
