#pragma once
// The document class of the home, unit and section pages, and the base of the content page: the page's
// children named by navigation names become buttons that hand their names to the shell.
#include <string>

#include "rt/MovieClip.h"

namespace textbook {

class Main;

class Page : public rt::MovieClip {
  public:
    void onConstructed() override;

    // Starts the page (wires its buttons); runs once the page is on the stage.
    virtual void init();
    // Tears the page down when it leaves the stage.
    virtual void removeSwf();
    // Tool carry-over from the shell after a page change; a navigation page ignores both.
    virtual void specialOne() {}
    virtual void specialTwo() {}

    // Whether a child's name makes it a navigation button.
    static bool isNavigationName(const std::string& name);
    // The shell, when this page was loaded by it; otherwise null.
    Main* shell() const;
    // Plays a new instance of a sound of the page movie's library; a missing one is traced.
    void playLibrarySound(const std::string& exportName);

  private:
    void setBtn();
    void removeBtn();
    void onPress(rt::Event& e);
    rt::Listener addedListener_;
    rt::Listener removedListener_;
    rt::Connections buttons_;  // presses and hovers of the navigation buttons
};

}  // namespace textbook
