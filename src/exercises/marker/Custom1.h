#pragma once
// The bounded drag marker ("custom1"): the pupil drags the page's marker `mc_drag`, its centre on the
// pointer, inside the marker bounds; nothing else happens.
#include "shell/ActivityComponent.h"

namespace textbook {

class Custom1 : public ActivityComponent {
  public:
    explicit Custom1(ContentPage& host);

    void init(const ActivityArgs& args) override;
    void exit() override;

  private:
    void onDown();
    void onUp();

    rt::Listener release_;
};

}  // namespace textbook
