// A navigation button opens its page on the press; a person holds the button longer than the page takes to
// load, so the release comes over the new page. Nothing of that page acts on it: not a palette swatch or
// the shape button of a drawing board, not the whiteboard's scroll arrow.
#include <gtest/gtest.h>

#include "drawing/BoardPage.h"
#include "shell/Main.h"
#include "support/BookFixture.h"
#include "whiteboard/WhiteboardBook.h"

using Tool = textbook::DrawTools::Tool;

namespace {

// A press held on a button while the page it opens loads, then let go where it was.
void heldPress(testsupport::BookFixture& b, rt::Point at) {
    b.h.press(at.x, at.y);
    b.settle();
    b.h.release(at.x, at.y);
}

}  // namespace

TEST(ReleaseAfterPageChange, NothingOfTheDrawingBoardActsOnTheReleaseOfThePressThatOpenedIt) {
    struct Case {
        const char* what;
        rt::Point at;  // a release-acting child of the board, under the section page's content1 button
        std::function<bool(textbook::DrawBoard&)> untouched;
    };
    const std::vector<Case> cases = {
        {"a palette swatch", boardtest::box(1), [](auto& board) { return board.nowColor() == 0xFF0000; }},
        {"the shape button", boardtest::kShapeBtn,
         [](auto& board) { return board.nowTool() == Tool::Mouse; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        testsupport::BookFixture b;
        b.writeStandardBook();
        b.writePage("dir/section11.movie", {"Page", {{"content1", {c.at.x - 50, c.at.y - 20}}}, {}});
        b.write("page/5-1-1-1.movie", boardtest::boardPage().bytes());
        b.startShell();
        b.shell().changePage("section1");
        b.settle();

        heldPress(b, c.at);
        auto* page = dynamic_cast<textbook::ContentPage*>(b.page());
        ASSERT_TRUE(page);
        auto* board = dynamic_cast<textbook::DrawBoard*>(page->component());
        ASSERT_TRUE(board) << "the press opened the board";
        EXPECT_TRUE(c.untouched(*board)) << "the release of the press that opened the page";

        b.h.click(c.at.x, c.at.y);
        EXPECT_FALSE(c.untouched(*board)) << "the board's own click acts";
    }
}

TEST(ReleaseAfterPageChange, TheWhiteboardsScrollArrowLetsTheReleaseOfTheOpeningPressGo) {
    wb::Book b;
    std::string note;
    for (int i = 1; i <= 40; ++i) note += "line " + std::to_string(i) + "%aa%";
    wb::writeFile(b.record(), "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<recordText><sub1 name=\"1\">" +
                                  note + "</sub1></recordText>");
    // The home page's open_wb button lies over the scroll bar's lower arrow.
    b.writePage("HomePage.movie", {"Page", {{"open_wb", {wb::kDown.x - 50, wb::kDown.y - 20}}}, {}});
    b.startShell();

    heldPress(b, {wb::kDown.x, wb::kDown.y});
    ASSERT_TRUE(b.board());
    ASSERT_TRUE(b.board()->sb_bar->visible()) << "the note is longer than its area";
    EXPECT_EQ(b.area().scrollV(), 1);

    b.click(wb::kDown);
    EXPECT_EQ(b.area().scrollV(), 2) << "the arrow's own click scrolls";
}
