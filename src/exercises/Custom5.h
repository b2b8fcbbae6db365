#pragma once
// The sticker sorting exercise ("custom5"): stickers pulled off the page's strip and dropped wholly inside
// the sorting area `hitMc` are judged against the answer set of the page's content name, staying with
// "sound_right" or going with "sound_wrong"; stickers dropped elsewhere go without a sound. With the
// answer toggle, which clears the stickers, sub-page stepping and, on "content4", the explanation sound.
#include <optional>
#include <string>
#include <vector>

#include "common/AnswerToggle.h"
#include "common/FeedbackSound.h"
#include "common/LibrarySounds.h"
#include "common/StickerFactory.h"
#include "common/StickerStrip.h"
#include "rt/Geometry.h"
#include "shell/ActivityComponent.h"
#include "shell/SubPageStepping.h"

namespace textbook {

class Custom5 : public ActivityComponent {
  public:
    explicit Custom5(ContentPage& host);

    void init(const ActivityArgs& args) override;
    void exit() override;
    bool offersPause() const override { return true; }
    void stopMusic() override;
    void continueMusic() override;

    // The sticker numbers accepted on a page of that content name; none on any other page.
    static std::optional<std::vector<std::string>> answerSet(const std::optional<std::string>& contentName);
    // Whether a sticker's box lies wholly inside the area, every edge first cut to a whole number; an edge
    // on the area's edge lies inside.
    static bool testLimit(const rt::Rect& sticker, const rt::Rect& area);

    const ExplanationSound& explanation() const { return explain_; }
    const StickerStrip& strip() const { return strip_; }
    const FeedbackSound& feedback() const { return _sc; }

  private:
    StickerFactory::Verdict onStageUp(rt::MovieClip& sticker);
    void removeNowMc(rt::MovieClip& sticker);

    StickerFactory stickers_;
    StickerStrip strip_;
    AnswerToggle answers_;
    SubPageStepping stepping_;
    ExplanationSound explain_;
    FeedbackSound _sc{FeedbackSound::Mode::Exclusive, MissingEnding::Cancel};
};

}  // namespace textbook
