#pragma once
// The music-clip player ("custom4"): the page's music clip `mc_music` plays as soon as the page shows,
// driven by the page's control bar and its volume pop-up; the volume starts at 1 on every page and is not
// handed to the shell.
#include <string>

#include "media/MusicBarPlayer.h"

namespace textbook {

class Custom4 : public MusicBarPlayer {
  public:
    explicit Custom4(ContentPage& host);
    ~Custom4() override;

    // Keeps the item name and plays the music.
    void init(const ActivityArgs& args) override;
    void init(const std::string& path);
    void exit() override;

  private:
    // MediaControlBar::Client
    void transport(const std::string& action) override;

    std::string _path;  // kept, never read
};

}  // namespace textbook
