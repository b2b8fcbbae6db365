#pragma once
// The song page with timed pictures ("custom12"): the music clip `bgm` plays the song, and when it reaches
// its frames 278 and 354 the page's two pictures change ("changeView" on the host page, which any other
// dispatcher of that event sets off as well). The song pauses and resumes with the application; the page
// steps to its neighbouring sub-pages.
#include <memory>
#include <string>

#include "shell/ActivityComponent.h"
#include "shell/SubPageStepping.h"

namespace rt {
class MovieClip;
}

namespace textbook {

class Custom12 : public ActivityComponent {
  public:
    static constexpr int kFirstChange = 278;
    static constexpr int kSecondChange = 354;

    explicit Custom12(ContentPage& host);

    void init(const ActivityArgs& args) override;
    void exit() override;
    bool offersPause() const override { return true; }
    void stopMusic() override;
    void continueMusic() override;

    int count() const { return count_; }

  private:
    void bgmStep();
    void changeView1();
    std::shared_ptr<rt::MovieClip> clip(const std::string& name) const;

    int count_ = 1;
    std::string _nowTool = "mouse";  // the page has no tools, so a step carries none
    SubPageStepping stepping_;
};

}  // namespace textbook
