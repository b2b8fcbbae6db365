/*
 * Builds a whiteboard movie by hand, puts it into a temporary book and gives tests a handle that
 * works the board through stage positions. The movie and the click points share the same
 * constants, so moving a part means changing both its placement and the point that hits it. Book
 * redirects the home and data folders before anything is written or started, so records land under
 * its own root. The accessors look the board up afresh on each call, because a closed and reopened
 * whiteboard is another object. strip(), area() and what builds on them need the whiteboard to be
 * the page shown.
 */
#pragma once
// A book with a whiteboard movie built like the demo book's, the shell started on it with a documents
// folder of its own, and the stage positions of the whiteboard's controls.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>

#include "rt/FakePrintBackend.h"
#include "rt/PrintJob.h"
#include "shell/Main.h"
#include "shell/mainTextClass.h"
#include "shell/scrollClass.h"
#include "shell/tapClass.h"
#include "shell/tapContainerClass.h"
#include "shell/whiteBoardMain.h"
#include "support/BookFixture.h"

namespace wb {

namespace mv = rt::movie;
using testsupport::placement;
using testsupport::timeline;

// Where things are on the stage.
inline constexpr double kStripX = 100, kStripY = 10, kAreaX = 40, kAreaY = 80, kBarX = 740, kBarY = 70;
inline constexpr double kAreaHeight = 430;  // 18 lines of 16 px text
struct Point {
    double x, y;
};
// Tabs stand 157.25 apart, so slot 1 is pressed at x 317.25. In the tab the point is (60, 16): on
// the face of both frames, which start at y 12 and y 6, and above the title at 22.45, so the press
// does not hit the title.
inline Point tabFace(int slot) {
    return {kStripX + slot * 157.25 + 60, kStripY + 16};
}
// In the tab this is (50, 38), inside the title's box of 10 to 110 by 22.45 to 46.45; the rename
// editor has the same box.
inline Point tabTitle(int slot) {
    return {kStripX + slot * 157.25 + 50, kStripY + 38};
}
// In the tab this is (135, 38), inside the 20 px cross that starts at (125, 21.75).
inline Point tabClose(int slot) {
    return {kStripX + slot * 157.25 + 135, kStripY + 38};
}
// The centres of the 100 by 40 buttons; whiteboardMovie() places each at its centre less 50 and
// 20.
inline constexpr Point kAdd{90, 570}, kLeft{200, 570}, kRight{310, 570}, kPrint{420, 570}, kClose{730, 570};
inline constexpr Point kArea{kAreaX + 300, kAreaY + 100};
// The centres of the 20 px arrows, which stand at y 0 and y 422 in the bar.
inline constexpr Point kUp{kBarX + 10, kBarY + 10}, kDown{kBarX + 10, kBarY + 432};

inline mv::TextSymbol textSymbol(double w, double h, mv::TextType type, bool multiline, double size = 16) {
    mv::TextSymbol t;
    t.width = w;
    t.height = h;
    t.type = type;
    t.multiline = multiline;
    t.wordWrap = multiline;
    t.selectable = type == mv::TextType::Input;
    t.size = size;
    return t;
}

// `exportTab` false leaves the tab symbol without its export name, so code cannot make tabs; the print
// carrier is `printWidth` by 500 at `printAt`.
inline std::vector<std::uint8_t> whiteboardMovie(double printWidth = 700, bool exportTab = true,
                                                 Point printAt = {0, 0}) {
    testsupport::MovieBuilder b;
    // Makes a one-look button: a rectangle called after the id with "Face" added, and the button
    // that shows it.
    auto button = [&](const std::string& id, std::uint32_t color) {
        b.rect(id + "Face", 100, 40, color).button(id, id + "Face");
    };
    // Instance names such as tapContainer, sb_bar and add_btn are the names under which the tests
    // find the parts as members of the board, so they must stay equal.
    b.documentClass("whiteBoardMain")
        .rect("paper", 800, 600, 0xFDFDF8)
        .clip("boardSym", timeline(1, {placement("paper")}))
        // A tab: the face differs by frame, the labels stay the same objects on both frames.
        .rect("tabFace", 150, 40, 0xCCCCCC)
        .rect("tabFaceSel", 150, 50, 0xFFFFFF)
        .text("titleSym", textSymbol(100, 24, mv::TextType::Dynamic, false))
        .text("editorSym", textSymbol(100, 24, mv::TextType::Input, false))
        .rect("crossFace", 20, 20, 0xAA3333)
        .button("crossSym", "crossFace");
    // The editor lies exactly over the title on both frames and starts hidden. It is built apart
    // because placement() has no argument for visibility.
    mv::Placement editor = placement("editorSym", "input_txt", 10, 22.45);
    editor.visible = false;
    // The class name stays even without the export name, so the one tab that stands in the strip
    // from the start still works when code cannot make more.
    b.clip("tabSym",
           timeline(2, {placement("tabFace", "", 0, 12, 1, 1), placement("tabFaceSel", "", 0, 6, 2, 2),
                        placement("titleSym", "name_txt", 10, 22.45), editor,
                        placement("crossSym", "cls_btn", 125, 21.75)}),
           "tapClass", exportTab ? "tapClass" : "")
        .clip("stripSym", timeline(1, {placement("tabSym")}), "tapContainerClass")
        .rect("areaPaper", 680, kAreaHeight, 0xFFFFFF)
        .text("areaSym", textSymbol(680, kAreaHeight, mv::TextType::Input, true))
        .clip("areaClip", timeline(1, {placement("areaPaper", "textMask"), placement("areaSym", "textArea")}),
              "mainTextClass")
        .rect("bgFace", 20, 100, 0x8899AA)
        .rect("bgFaceOver", 20, 100, 0x99AABB)
        .clip("bgSym",
              timeline(2, {placement("bgFace", "", 0, 0, 1, 1), placement("bgFaceOver", "", 0, 0, 2, 2)}))
        .rect("decalFace", 12, 4, 0x334455)
        .rect("decalFaceOver", 12, 4, 0x223344)
        .clip("decalSym", timeline(2, {placement("decalFace", "", 0, -2, 1, 1),
                                       placement("decalFaceOver", "", 0, -2, 2, 2)}))
        .clip("thumbSym", timeline(1, {placement("bgSym", "bg"), placement("decalSym", "decal", 4, 50)}))
        .rect("arrowFace", 20, 20, 0x556677)
        .button("arrowSym", "arrowFace");
    // The thumb starts 22 px down and the lower arrow stands at 422, which leaves the 400 px track
    // the scroll tests reckon with.
    mv::Placement thumb = placement("thumbSym", "sb_btn", 0, 22);
    b.clip("barSym",
           timeline(1, {placement("arrowSym", "sb_up"), thumb, placement("arrowSym", "sb_down", 0, 422)}),
           "scrollClass");
    button("addSym", 0x3FA34D);
    button("leftSym", 0x3D7DD8);
    button("rightSym", 0x3D7DD8);
    button("printSym", 0x8A5CC2);
    button("closeSym", 0xC0392B);
    auto carrier = textSymbol(printWidth, 500, mv::TextType::Dynamic, true, 20);
    carrier.color = 0x000000;
    carrier.background = 0xFFFFEE;
    b.text("carrierSym", carrier);
    mv::Placement bar = placement("barSym", "sb_bar", kBarX, kBarY);
    bar.visible = false;
    mv::Placement printTxt = placement("carrierSym", "printTxt", printAt.x, printAt.y);
    printTxt.visible = false;
    // printTxt is placed last, and the print test expects to find it again as the board's last
    // child.
    b.place("boardSym", "board")
        .place("stripSym", "tapContainer", kStripX, kStripY)
        .place("areaClip", "mainText", kAreaX, kAreaY)
        .place(bar)
        .place("addSym", "add_btn", kAdd.x - 50, kAdd.y - 20)
        .place("leftSym", "left_btn", kLeft.x - 50, kLeft.y - 20)
        .place("rightSym", "right_btn", kRight.x - 50, kRight.y - 20)
        .place("printSym", "print_btn", kPrint.x - 50, kPrint.y - 20)
        .place("closeSym", "close_wb", kClose.x - 50, kClose.y - 20)
        .place(printTxt);
    return b.bytes();
}

// Points an environment variable elsewhere while it lives.
class ScopedEnv {
  public:
    // The old value is copied into a string before setenv, which may invalidate what getenv
    // returned. `name` is kept as a pointer and must outlive the object; a literal does.
    ScopedEnv(const char* name, const std::string& value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        ::setenv(name, value.c_str(), 1);
    }
    // A variable that was not set is removed again; setting it to an empty value would not be the
    // same state.
    ~ScopedEnv() {
        if (old_)
            ::setenv(name_, old_->c_str(), 1);
        else
            ::unsetenv(name_);
    }

  private:
    const char* name_;
    std::optional<std::string> old_;
};

// A file that cannot be opened reads as an empty string, so a test that cares must check that the
// file exists.
inline std::string readFile(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

inline void writeFile(const std::filesystem::path& p, const std::string& content) {
    std::filesystem::create_directories(p.parent_path());
    // The stream is a temporary, closed at the end of the statement, so the file is complete when
    // the function returns.
    std::ofstream(p, std::ios::binary) << content;
}

// The standard book with the whiteboard movie, a documents folder inside the book's temporary folder and
// the fake printer.
class Book : public testsupport::BookFixture {
  public:
    // The base class is constructed first, so root() is ready for these initialisers, and the
    // variables are redirected before the body writes the book.
    explicit Book(double printWidth = 700, bool exportTab = true, Point printAt = {0, 0})
        : home_("HOME", (root() / "home").string()),
          config_("XDG_CONFIG_HOME", (root() / "config").string()),
          data_("XDG_DATA_HOME", (root() / "data").string()) {
        writeStandardBook();
        write("WhiteBoard.movie", whiteboardMovie(printWidth, exportTab, printAt));
        print = rt::FakePrintBackend::install();
    }
    // The backend factory is global; without this reset it would stay replaced after the book is
    // gone.
    ~Book() { rt::PrintJob::setBackendFactory(nullptr); }

    std::filesystem::path record() const { return root() / "home/Documents/demo_5.xml"; }
    std::filesystem::path recovery() const { return root() / "data/textbook/demo_5.xml"; }

    // From the home page: the home page's open_wb button.
    void openBoard() { pressButton(550, 520); }
    void closeBoard() { pressButton(kClose.x, kClose.y); }
    void click(Point p) { pressButton(p.x, p.y); }
    // The click gives the note area the focus, without which the text would not reach the selected
    // tab's note.
    void typeNote(const std::string& text) {
        click(kArea);
        h.player().textInput(text);
    }

    // Null when nothing is shown or the page is another one, as after closeBoard(). strip() and
    // area() do not check, so tests assert board() first.
    textbook::whiteBoardMain* board() { return dynamic_cast<textbook::whiteBoardMain*>(shownContent()); }
    rt::DisplayObject* shownContent() {
        auto& l = shell().shownLoader();
        return l ? l->content().get() : nullptr;
    }
    textbook::tapContainerClass& strip() { return *board()->tapContainer; }
    std::size_t tabCount() { return static_cast<std::size_t>(strip().tabCount()); }
    // The tab at a position as a display object (made for the asking when it is off view).
    std::shared_ptr<textbook::tapClass> tab(int position) { return strip().tabAt(position); }
    std::vector<std::string> titles() {
        std::vector<std::string> out;
        for (int i = 0; i < strip().tabCount(); ++i) out.push_back(strip().titleAt(i));
        return out;
    }
    std::vector<std::string> notes() {
        std::vector<std::string> out;
        for (int i = 0; i < strip().tabCount(); ++i) out.push_back(strip().noteAt(i));
        return out;
    }
    // The position of the selected tab; -1 unless exactly one tab is selected.
    int selectedIndex() {
        // Looking at the strip's children is enough: tabs off view need not be display objects,
        // but the selected one is. The count guards against two tabs that both look selected.
        int selected = 0;
        for (const auto& child : strip().children())
            if (auto* t = dynamic_cast<textbook::tapClass*>(child.get()); t && t->isSelected()) ++selected;
        // nowTap() is shared by the class, so its position is asked for only once exactly one tab
        // of this strip claims to be selected.
        return selected == 1 ? strip().positionOf(textbook::tapClass::nowTap().get()) : -1;
    }
    rt::TextField& area() { return *board()->mainText->textArea; }

    std::shared_ptr<rt::FakePrintLog> print;

  private:
    ScopedEnv home_, config_, data_;
};

}  // namespace wb
