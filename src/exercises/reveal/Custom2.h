#pragma once
// The magnifier picture page ("custom2"): a picture with hot spots ("touch" + N) that open the detail
// panel `bigMc` at frame N. On a page with `btn_mag` they open it only while the glass `mag` follows the
// pointer in place of the system pointer; on a page without it they open it at any time and no glass is
// used. `btn_mouse` ends the magnifier. The hot spots always take the press, also when it opens nothing.
#include "common/Magnifier.h"
#include "shell/ActivityComponent.h"
#include "shell/SubPageStepping.h"

namespace textbook {

class Custom2 : public ActivityComponent {
  public:
    explicit Custom2(ContentPage& host) : ActivityComponent(host) {}

    void init(const ActivityArgs& args) override;
    void exit() override;

    bool isMag() const { return magnifier_.isOn(); }

  private:
    void changeMag(const rt::Event& e);
    void changeMouse();

    Magnifier magnifier_;
    SubPageStepping stepping_;
};

}  // namespace textbook
