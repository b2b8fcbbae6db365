#pragma once
// The stepper page ("custom15"): its optional `btn_up` and `btn_down` open the neighbouring sub-pages,
// and nothing else.
#include "shell/ActivityComponent.h"
#include "shell/SubPageStepping.h"

namespace textbook {

class Custom15 : public ActivityComponent {
  public:
    explicit Custom15(ContentPage& host);

    void init(const ActivityArgs& args) override;
    void exit() override;

  private:
    SubPageStepping stepping_;
};

}  // namespace textbook
