#pragma once
// A player with one input field on the stage at (100, 100), driven through the player's own input paths.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "rt/Keyboard.h"
#include "rt/TextField.h"
#include "support/Harness.h"

namespace texttest {

// Lines "1", "2", ... joined by LF.
inline std::string numberedLines(int n) {
    std::string s;
    for (int i = 1; i <= n; ++i) s += (i > 1 ? "\n" : "") + std::to_string(i);
    return s;
}

class FieldTest : public ::testing::Test {
  protected:
    static constexpr double kX = 100, kY = 100;

    FieldTest() {
        field->setType("input");
        field->setSize(300, 100);
        field->setX(kX);
        field->setY(kY);
        h.stage().addChild(field);
    }

    // A click near the field's top-left corner: focus, caret at 0.
    void focus() { h.click(kX + 3, kY + 5); }
    void key(int code, bool ctrl = false, bool shift = false) { h.player().keyDown(code, ctrl, shift); }
    void type(const std::string& s) { h.player().textInput(s); }

    testsupport::Harness h;
    std::shared_ptr<rt::TextField> field = rt::make<rt::TextField>();
};

}  // namespace texttest
