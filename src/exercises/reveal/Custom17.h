#pragma once
// The answer-reveal page ("custom17"): the answer overlay `ansMc` stays hidden until the pupil presses the
// answer button `btn_ans`, which shows it (the button then stands on its third frame) and hides it again,
// each time with "sound_ans". The button shows frame 2 while the pointer is over it, except while the
// answer shows. `btn_up` and `btn_down` step to the neighbouring sub-page.
#include "common/AnswerToggle.h"
#include "shell/ActivityComponent.h"
#include "shell/SubPageStepping.h"

namespace rt {
class MovieClip;
}

namespace textbook {

class Custom17 : public ActivityComponent {
  public:
    explicit Custom17(ContentPage& host) : ActivityComponent(host) {}

    void init(const ActivityArgs& args) override;
    void exit() override;

    bool answerShown() const { return toggle_.shown(); }

  protected:
    // What a variant adds to the page between the stepping buttons and the answer button, and takes away
    // again when the page goes.
    virtual void initView() {}
    virtual void exitView() {}

  private:
    void onAnsOver(rt::MovieClip& btn);
    void onAnsOut(rt::MovieClip& btn);

    SubPageStepping stepping_;
    AnswerToggle toggle_;
    rt::Listener out_;
};

}  // namespace textbook
