#pragma once
// The whiteboard: the document class of the whiteboard movie. It fills its tabs from the teaching record
// when it opens, adds, scrolls and prints tabs, and hands every tab to the shell when it closes.
#include <memory>
#include <string>
#include <vector>

#include "rt/MovieClip.h"
#include "rt/TextField.h"
#include "shell/DocumentCheck.h"
#include "shell/TeachingRecord.h"

namespace textbook {

class tapClass;
class tapContainerClass;
class mainTextClass;
class scrollClass;

class whiteBoardMain : public rt::MovieClip, public DocumentCheck {
  public:
    // Forgets the parts of any earlier opening before this one's artwork is built.
    whiteBoardMain();

    void onConstructed() override;
    // The children that every whiteboard movie must have and that code works with (a tab strip holding
    // a tab, a note area with its field, the scroll bar, the five buttons and the print carrier), by name.
    std::string missingParts() const override;

    // The whiteboard open now, or null.
    static std::shared_ptr<whiteBoardMain> instance();

    // What the whiteboard holds, as text: its tabs' titles and notes (and any records no tab could take).
    std::size_t textBytes() const;
    // How large one of those texts, now `bytes` long, may grow within TeachingRecord::kMaxTextBytes.
    std::size_t roomFor(std::size_t bytes) const;

    // Author-placed children.
    std::shared_ptr<rt::DisplayObject> board;
    std::shared_ptr<tapContainerClass> tapContainer;
    std::shared_ptr<mainTextClass> mainText;
    std::shared_ptr<scrollClass> sb_bar;
    std::shared_ptr<rt::DisplayObject> add_btn, left_btn, right_btn, print_btn, close_wb;
    std::shared_ptr<rt::TextField> printTxt;

  private:
    void _init();
    void loadXml(std::vector<TeachingRecord::Record> records);
    void _clk(rt::Event& e);
    void printNote();
    void closeBoard();

    rt::Listener addedListener_;
    // Records of the teaching record that no tab could take (the movie had no tab symbol).
    std::vector<TeachingRecord::Record> unplaced_;
};

}  // namespace textbook
