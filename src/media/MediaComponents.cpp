#include "media/MediaComponents.h"

#include "media/Custom4.h"
#include "media/EventImport.h"
#include "media/GameLoader.h"
#include "media/MoviePlayer.h"
#include "media/MusicWithAni.h"
#include "media/PhotoViewer.h"
#include "media/PlayMusic.h"
#include "media/SwfPlayer.h"
#include "shell/ComponentRegistry.h"

namespace textbook {

void registerMediaComponents(ComponentRegistry& registry) {
    using Files = KindStart::Files;
    // "loadSwf": an animation movie (or two, with a switch) played in the page's frame, with transport,
    // time bar, volume and full size.
    registry.add<SwfPlayer>("loadSwf", {"SWF", Files::SwfItems});
    // "loadVideo": a local video (or two), with the same controls.
    registry.add<MoviePlayer>("loadVideo", {"VIDEO", Files::VideoItems});
    // "PhotoViewer": a photo series stepped with arrows, a voice clip per photo, an item movie or video per
    // photo page, background music.
    registry.add<PhotoViewer>("PhotoViewer", {"photoViewer", Files::PhotoFile});
    // "MusicWithAni": the page's own music clip with an animation, a time bar and volume.
    registry.add<MusicWithAni>("MusicWithAni");
    // "custom4": a looping story sound.
    registry.add<Custom4>("custom4");
    // "playMusic": music clips with a time bar, played by their buttons.
    registry.add<PlayMusic>("playMusic");
    // "EventImport": sound buttons.
    registry.add<EventImport>("EventImport");
    // "loadGame": a game movie held in the page.
    registry.add<GameLoader>("loadGame", {"GAME", Files::GameFile});
}

}  // namespace textbook
