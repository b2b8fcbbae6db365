#pragma once
// The answer-reveal page with an enlarged view ("custom18"): the answer button of "custom17", and
// `btn_mag`, which shows the page's panel `bigMc` at the frame the page author left it on, until the
// panel's own `closeBtn` hides it. The view and the answer are independent of each other.
#include "common/DetailPanel.h"
#include "exercises/reveal/Custom17.h"

namespace textbook {

class Custom18 : public Custom17 {
  public:
    explicit Custom18(ContentPage& host) : Custom17(host) {}

    bool viewShown() const { return big_.isOpen(); }

  protected:
    void initView() override;
    void exitView() override;

  private:
    DetailPanel big_;
};

}  // namespace textbook
