#pragma once
// One note tab of the whiteboard: a title the teacher can rename, a close button and the tab's note.
// Frame 1 is the unselected look, frame 2 the selected one; one tab of the whiteboard is selected.
#include <memory>
#include <string>

#include "rt/MovieClip.h"
#include "rt/TextField.h"

namespace textbook {

class tapClass : public rt::MovieClip {
  public:
    void onConstructed() override;

    // The selected tab of the whiteboard open now, or null.
    static std::shared_ptr<tapClass> nowTap();
    // Forgets the selected tab (a new whiteboard is being built).
    static void resetNowTap();

    // Selects (deselecting the selected tab first) or deselects this tab.
    void selected(bool on);
    bool isSelected() const { return currentFrame() == 2; }
    // Sets the title (title and editor) and the note; nothing else follows.
    void setContent(const std::string& title, const std::string& note);
    std::string title() const;
    // Sets the title and the editor's text.
    void setTitle(const std::string& title);
    bool renaming() const { return input_txt && input_txt->visible(); }

    // The tab's note.
    std::string textContent;

    // Author-placed children.
    std::shared_ptr<rt::TextField> name_txt;
    std::shared_ptr<rt::TextField> input_txt;
    std::shared_ptr<rt::DisplayObject> cls_btn;

    static constexpr double kLabelYSelected = 28.45, kLabelY = 22.45;
    static constexpr double kCloseYSelected = 27.75, kCloseY = 21.75;

  private:
    void onPress(rt::Event& e);
    void startRename();
    void commitRename();
    void placeLabels(double labelY, double closeY);
    rt::Listener renameListener_;
};

}  // namespace textbook
