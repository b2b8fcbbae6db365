#pragma once
// The circle-the-answer game ("CircleGame"): after the explanation, a press on a right place ("rightAns" +
// s) shows its circle ("ans" + s) and sounds right, a press on a "wrongAns" clip sounds wrong, and the
// last right place found plays the end sound. `btn_ans` shows or hides every circle, `clearBtn` hides them
// and starts the count again.
#include "common/AnswerToggle.h"
#include "exercises/games/ExplanationFirstGame.h"

namespace rt {
class MovieClip;
}

namespace textbook {

class CircleGame : public ExplanationFirstGame {
  public:
    explicit CircleGame(ContentPage& host);

  private:
    void prepare() override;
    void wire() override;
    void unwire() override { answers_.exit(); }
    void right(const rt::MovieClip& place);
    void wrong();
    void showCircles(bool shown);
    void clear();

    AnswerToggle answers_;
};

}  // namespace textbook
