#pragma once
// The region-colouring activity ("opActivity"): once the pupil has picked the bucket or the eraser, its
// cursor clip follows the pointer, and a press on one of the page's regions colours it (its frame 2) or
// clears it (its frame 1). Two read-aloud buttons play two fixed library sounds.
#include <string>

#include "common/CursorClip.h"
#include "shell/ActivityComponent.h"

namespace textbook {

class OpActivity : public ActivityComponent {
  public:
    explicit OpActivity(ContentPage& host);

    void init(const ActivityArgs& args) override;
    void exit() override;

    // "", "bucket" or "eraser".
    const std::string& status() const { return _nowStatus; }

  private:
    void onItemDown(rt::Event& e);
    void onBtnDown(rt::Event& e);
    void onSoundDown(rt::Event& e);

    std::string _nowStatus;
    CursorClip bucket_, eraser_;
    rt::Connections conns_;
};

}  // namespace textbook
