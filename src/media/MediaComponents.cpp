#include "media/MediaComponents.h"

#include "media/Custom4.h"
#include "media/EventImport.h"
#include "media/GameLoader.h"
#include "media/MoviePlayer.h"
#include "media/MusicWithAni.h"
#include "media/PhotoViewer.h"
#include "media/PlayMusic.h"
#include "media/SwfPlayer.h"
#include "shell/ActivityComponent.h"

namespace textbook {

void registerMediaComponents(ComponentRegistry& registry) {
    registry.add<SwfPlayer>("loadSwf");
    registry.add<MoviePlayer>("loadVideo");
    registry.add<PhotoViewer>("PhotoViewer");
    registry.add<MusicWithAni>("MusicWithAni");
    registry.add<Custom4>("custom4");
    registry.add<PlayMusic>("playMusic");
    registry.add<EventImport>("EventImport");
    registry.add<GameLoader>("loadGame");
}

}  // namespace textbook
